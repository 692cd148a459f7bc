// Modal messages and questions over the active window. Their texts are never read as markup.
#pragma once

#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>

#include "platform/text.h"

namespace sorvan {

enum class MessageIcon { None, Information, Question, Warning, Error };
enum class Answer { Yes, No, Cancel };

// The title of every box.
void SetMessageCaption(TextView caption);
// Once, with the application: a box then also knows which window was active before a dialog that has closed.
void FollowActiveWindows();

void ShowMessage(TextView text, MessageIcon icon = MessageIcon::Information);
// True for yes. Closing the box means no.
bool AskYesNo(TextView text, Answer default_answer = Answer::Yes, MessageIcon icon = MessageIcon::Question);
// Closing the box means cancel.
Answer AskYesNoCancel(TextView text, Answer default_answer = Answer::Yes, MessageIcon icon = MessageIcon::Question);
// Whether to save what the user has typed, yes by default. Only its buttons answer it: Escape and the close box leave
// it open. Yes too once boxes close unseen, also for the box that is open then: nobody was there to say no.
bool AskToSave(TextView text, MessageIcon icon = MessageIcon::Question);

// From then on no box opens, and those open are closed: each counts as closed (OK, no or cancel) and its text goes to
// the error output. For the end of the session, which waits for nobody.
void CloseBoxesUnseen();
// Boxes open again: the session's end has passed and the program is still there, and so may be its user.
void ShowBoxesAgain();

// While it lives, boxes open over this window, also before its activation has arrived: for a window that has news as
// soon as it is shown, which would otherwise go over the window that opened it and leave it behind that one.
class BoxesOver {
public:
    explicit BoxesOver(QWidget& window);
    ~BoxesOver();
    BoxesOver(const BoxesOver&) = delete;
    BoxesOver& operator=(const BoxesOver&) = delete;

private:
    QPointer<QWidget> previous_;
};

// While it lives no box opens: texts are recorded, and questions get the preset answers, then Cancel (no). An end of
// the session meanwhile (CloseBoxesUnseen) lasts only as long as it does.
class MessageScript {
public:
    MessageScript(std::initializer_list<Answer> answers = {});
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void WillAnswer(Answer answer) { answers_.push_back({.Given = answer}); }
    // The next question is answered as Enter would answer its box: with its default button.
    void WillPressEnter() { answers_.push_back({.Default = true}); }
    // Messages and questions, oldest first.
    const Lines& Messages() const { return messages_; }
    Lines TakeMessages();

    // The window over which the last box would have opened.
    QWidget* LastWindowBelow() const { return last_below_; }
    // Called with each text as its box would open, to look at the screen behind it.
    void WhileShown(std::function<void(TextView)> look) { look_ = std::move(look); }

    void Record(TextView text, QWidget* below);
    Answer NextAnswer(Answer default_answer);

private:
    MessageScript* previous_;
    bool unseen_before_;
    struct Scripted {
        Answer Given = Answer::Cancel;
        bool Default = false;
    };
    std::deque<Scripted> answers_;
    Lines messages_;
    QPointer<QWidget> last_below_;
    std::function<void(TextView)> look_;
};

}  // namespace sorvan
