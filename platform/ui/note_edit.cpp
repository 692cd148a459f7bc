#include "platform/ui/note_edit.h"

#include <QKeyEvent>
#include <QMimeData>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

// Composed first, so that a base and a combining mark that CP932 has as one character are kept.
QString Composed(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

}  // namespace

void NoteEdit::keyPressEvent(QKeyEvent* event) {
    if (!HoldsInCp932(Composed(event->text()))) return event->accept();
    QPlainTextEdit::keyPressEvent(event);
}

// What is being composed stays shown; only a commit that CP932 can't hold is dropped.
void NoteEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (HoldsInCp932(Composed(event->commitString()))) return QPlainTextEdit::inputMethodEvent(event);
    QInputMethodEvent without_commit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&without_commit);
}

void NoteEdit::insertFromMimeData(const QMimeData* source) {
    const QString text = Composed(source->text());
    if (text.isEmpty() || !HoldsInCp932(text)) return;
    insertPlainText(text);
}

}  // namespace sorvan
