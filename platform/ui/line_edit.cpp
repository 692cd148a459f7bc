#include "platform/ui/line_edit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

// Composed first, so that a character typed as a base and a combining mark is kept when CP932 has it whole; a number
// is folded to its half-width form.
QString AsOneLine(const QString& text, bool half_width) {
    QString line = half_width ? text.normalized(QString::NormalizationForm_KC) : ComposeMarks(text);
    return line.remove(u'\r').remove(u'\n');
}

class OneLineValidator : public QValidator {
public:
    OneLineValidator(const LineEdit::Form& form, QObject* parent) : QValidator(parent), form_(form) {}

    State validate(QString& input, int& position) const override {
        position = static_cast<int>(AsOneLine(input.left(position), form_.HalfWidth).size());
        input = AsOneLine(input, form_.HalfWidth);
        if (!HoldsInCp932(input)) return Invalid;
        if (form_.MaxBytes > 0 && ToText(input).Length() > form_.MaxBytes) return Invalid;
        // Each character that CP932 holds reads back as one, so the cursor keeps its place.
        input = AsReadBack(input);
        return Acceptable;
    }

private:
    const LineEdit::Form& form_;
};

}  // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new OneLineValidator(form_, this));
}

LineEdit::LineEdit(const QString& text, QWidget* parent) : LineEdit(parent) {
    setText(text);
}

// What is typed goes in as it reads back, so that the check finds nothing to change: a change there would take the
// edit's undo steps with it.
void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste && !isReadOnly()) {
        PasteAsReadBack();
        return event->accept();
    }
    const QString typed = event->text();
    if (!HoldsInCp932(typed) || AsReadBack(typed) == typed) return QLineEdit::keyPressEvent(event);
    QKeyEvent read_back(event->type(), event->key(), event->modifiers(), AsReadBack(typed), event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&read_back);
    event->setAccepted(read_back.isAccepted());
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!HoldsInCp932(commit) || AsReadBack(commit) == commit) return QLineEdit::inputMethodEvent(event);
    QInputMethodEvent read_back(event->preeditString(), event->attributes());
    read_back.setCommitString(AsReadBack(commit), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&read_back);
    event->setAccepted(read_back.isAccepted());
}

// The menu's paste goes the same way as the keys'.
void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* const menu = createStandardContextMenu();
    for (QAction* const action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste")) continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, &LineEdit::PasteAsReadBack);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Pasted text goes in as the check would leave it, so that the paste is undone as a step like any other.
void LineEdit::PasteAsReadBack() {
    const QString line = AsOneLine(QGuiApplication::clipboard()->text(), form_.HalfWidth);
    if (line.isEmpty() && !hasSelectedText()) return;
    // A move of the cursor ends the undo step of what was typed before, as Qt's own paste does.
    if (!hasSelectedText() && cursorPosition() > 0) {
        cursorBackward(false);
        cursorForward(false);
    }
    insert(HoldsInCp932(line) ? AsReadBack(line) : line);
}

}  // namespace sorvan
