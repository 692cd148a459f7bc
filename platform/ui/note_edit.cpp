#include "platform/ui/note_edit.h"

#include <QKeyEvent>
#include <QMimeData>

#include "platform/ui/qt_text.h"

namespace sorvan {

// What is kept is inserted as it will read back.
void NoteEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = ComposeMarks(event->text());
    if (!HoldsInCp932(text)) return event->accept();
    if (AsReadBack(text) == event->text()) return QPlainTextEdit::keyPressEvent(event);
    QKeyEvent read_back(event->type(), event->key(), event->modifiers(), AsReadBack(text), event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&read_back);
    event->setAccepted(read_back.isAccepted());
}

// What is being composed stays shown; only a commit that CP932 can't hold is dropped.
void NoteEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = ComposeMarks(event->commitString());
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    if (HoldsInCp932(commit)) {
        if (AsReadBack(commit) == event->commitString()) return QPlainTextEdit::inputMethodEvent(event);
        kept.setCommitString(AsReadBack(commit), event->replacementStart(), event->replacementLength());
    }
    QPlainTextEdit::inputMethodEvent(&kept);
}

void NoteEdit::insertFromMimeData(const QMimeData* source) {
    const QString text = ComposeMarks(source->text());
    if (text.isEmpty() || !HoldsInCp932(text)) return;
    insertPlainText(AsReadBack(text));
}

}  // namespace sorvan
