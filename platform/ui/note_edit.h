// An edit of several lines for a note that is saved in CP932.
#pragma once

#include <QPlainTextEdit>

namespace sorvan {

// Typed, pasted or dropped text with a character that CP932 lacks is refused whole, as the one-line edit refuses it,
// so that the note is never saved with "?" in its place.
class NoteEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace sorvan
