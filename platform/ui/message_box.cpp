#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"

namespace sorvan {
namespace {

MessageScript* running_script = nullptr;
bool unseen = false;
QPointer<QWidget> boxes_over;

Text& MessageCaption() {
    static Text caption;
    return caption;
}

// The windows that were active, the latest last. A few are enough to find one still shown once a chain of dialogs has
// closed.
constexpr std::size_t kMostActiveBefore = 8;
std::vector<QPointer<QWidget>>& ActiveBefore() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void NoteActiveWindow(QWindow* window) {
    if (window == nullptr) return;
    const QWidgetList tops = QApplication::topLevelWidgets();
    const auto found = std::ranges::find(tops, window, &QWidget::windowHandle);
    if (found == tops.end()) return;
    std::vector<QPointer<QWidget>>& windows = ActiveBefore();
    std::erase_if(windows, [&](const QPointer<QWidget>& known) { return known.isNull() || known == *found; });
    windows.emplace_back(*found);
    if (windows.size() > kMostActiveBefore) windows.erase(windows.begin());
}

struct Choice {
    Answer Meaning;
    QMessageBox::StandardButton Button;
    const char* Label;
};

constexpr Choice kOk{Answer::Yes, QMessageBox::Ok, "OK"};
constexpr Choice kYes{Answer::Yes, QMessageBox::Yes, "はい(&Y)"};
constexpr Choice kNo{Answer::No, QMessageBox::No, "いいえ(&N)"};
constexpr Choice kCancel{Answer::Cancel, QMessageBox::Cancel, "キャンセル"};

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// No window is active at the start, just after a dialog has closed, or while the user works in another program. After
// a dialog the box belongs over the window that opened it, not over the main window.
QWidget* WindowBelow() {
    if (boxes_over && boxes_over->isVisible()) return boxes_over;
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    const std::vector<QPointer<QWidget>>& before = ActiveBefore();
    for (auto window = before.rbegin(); window != before.rend(); ++window) {
        if (*window && (*window)->isVisible() && !(*window)->isMinimized()) return *window;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible() && !window->isMinimized()) return window;
    }
    return nullptr;
}

// The messages come broken into lines. Qt would break them again at 500 pixels.
void MakeRoomForLines(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (label == nullptr) return;
    const int longest_line = label->fontMetrics().size(0, box.text()).width() + label->fontMetrics().maxWidth();
    label->setMinimumWidth(std::min(longest_line, box.screen()->availableSize().width() / 2));
    // The face draws "_" below its descent, where the label would cut it off on the last line.
    const int text_height = label->heightForWidth(label->minimumWidth());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumHeight((text_height > 0 ? text_height : label->sizeHint().height()) +
                            label->fontMetrics().height() / 4);
}

// A script runs in tests without windows, too.
QWidget* ScriptedWindowBelow() {
    return QApplication::instance() != nullptr ? WindowBelow() : nullptr;
}

// The choice that Enter takes: the first when the default is none of them.
Answer DefaultOf(std::initializer_list<Choice> choices, Answer default_answer) {
    const bool offered = std::ranges::find(choices, default_answer, &Choice::Meaning) != choices.end();
    return offered ? default_answer : std::data(choices)[0].Meaning;
}

// How a box may be left other than by its buttons.
enum class Closing {
    LastChoice,  // Escape and the close box take the last choice
    Buttons,     // they do nothing: only a button answers
};

class Box : public QMessageBox {
public:
    Box(QWidget* parent, Closing closing) : QMessageBox(parent), closing_(closing) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (closing_ == Closing::Buttons && event->matches(QKeySequence::Cancel)) return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (closing_ == Closing::Buttons) return event->ignore();
        QMessageBox::closeEvent(event);
    }

private:
    Closing closing_;
};

Answer RunBox(TextView text, MessageIcon icon, std::initializer_list<Choice> choices, Answer default_answer,
              Closing closing) {
    // On the heap, because the window below may be destroyed while the box is open.
    const QPointer<QMessageBox> box = new Box(WindowBelow(), closing);
    box->setWindowTitle(ToQString(MessageCaption()));
    box->setIcon(ToQtIcon(icon));
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQString(text).remove(u'\r'));
    MakeRoomForLines(*box);
    for (const Choice& choice : choices) {
        QPushButton* button = box->addButton(choice.Button);
        button->setText(choice.Label);
        button->setIcon({});
        if (choice.Meaning == DefaultOf(choices, default_answer)) box->setDefaultButton(button);
        box->setEscapeButton(button);
    }
    const ScopedCursor arrow(Qt::ArrowCursor);
    const int pressed = box->exec();
    delete box;
    const auto* chosen = std::ranges::find(choices, pressed, &Choice::Button);
    return (chosen == choices.end() ? chosen - 1 : chosen)->Meaning;
}

Answer Ask(TextView text, MessageIcon icon, std::initializer_list<Choice> choices, Answer default_answer,
           Closing closing = Closing::LastChoice) {
    if (!running_script && unseen) {
        std::cerr << text << '\n';
        return std::data(choices)[choices.size() - 1].Meaning;
    }
    if (!running_script) return RunBox(text, icon, choices, default_answer, closing);
    running_script->Record(text, ScriptedWindowBelow());
    return running_script->NextAnswer(DefaultOf(choices, default_answer));
}

}  // namespace

void FollowActiveWindows() {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &NoteActiveWindow);
}

void SetMessageCaption(TextView caption) {
    MessageCaption() = caption;
}

void ShowMessage(TextView text, MessageIcon icon) {
    if (running_script) {
        running_script->Record(text, ScriptedWindowBelow());
    } else if (unseen) {
        std::cerr << text << '\n';
    } else {
        RunBox(text, icon, {kOk}, kOk.Meaning, Closing::LastChoice);
    }
}

void CloseBoxesUnseen() {
    unseen = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) box->reject();
    }
}

void ShowBoxesAgain() {
    unseen = false;
}

bool AskYesNo(TextView text, Answer default_answer, MessageIcon icon) {
    return Ask(text, icon, {kYes, kNo}, default_answer) == Answer::Yes;
}

Answer AskYesNoCancel(TextView text, Answer default_answer, MessageIcon icon) {
    return Ask(text, icon, {kYes, kNo, kCancel}, default_answer);
}

bool AskToSave(TextView text, MessageIcon icon) {
    if (unseen) return true;
    // A box left by Escape or its close box has said neither: taken for no, it would throw away what was typed.
    const bool yes = Ask(text, icon, {kYes, kNo}, Answer::Yes, Closing::Buttons) == Answer::Yes;
    return yes || unseen;  // a box that the session's end closed was not answered
}

BoxesOver::BoxesOver(QWidget& window) : previous_(std::exchange(boxes_over, &window)) {}

BoxesOver::~BoxesOver() {
    boxes_over = previous_;
}

MessageScript::MessageScript(std::initializer_list<Answer> answers)
    : previous_(std::exchange(running_script, this)), unseen_before_(unseen) {
    for (const Answer answer : answers) WillAnswer(answer);
}

MessageScript::~MessageScript() {
    running_script = previous_;
    unseen = unseen_before_;
}

void MessageScript::Record(TextView text, QWidget* below) {
    messages_.emplace_back(text);
    last_below_ = below;
    if (look_) look_(text);
}

Lines MessageScript::TakeMessages() {
    return std::exchange(messages_, {});
}

Answer MessageScript::NextAnswer(Answer default_answer) {
    if (answers_.empty()) return Answer::Cancel;
    const Scripted answer = answers_.front();
    answers_.pop_front();
    return answer.Default ? default_answer : answer.Given;
}

}  // namespace sorvan
