// Typing into the grid's current cell.
#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/ui/line_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/string_grid.h"

namespace sorvan {
namespace {

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void StringGrid::SetEditable(bool editable) {
    editable_ = editable;
    setAttribute(Qt::WA_InputMethodEnabled, editable);
    if (!editable) CloseEditor();
}

bool StringGrid::IsEditing() const {
    return editor_ && !editor_->isHidden();
}

void StringGrid::OpenEditor() {
    if (!editable_ || IsEditing() || !IsData(current_)) return;
    if (!editor_) {
        editor_ = new LineEdit(viewport());
        editor_->setFrame(false);
        editor_->installEventFilter(this);
        connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
            SetCell(Col(), Row(), ToText(text));
            emit CellEdited(current_);
        });
    }
    ScrollToCurrent();
    edit_start_ = Cell(Col(), Row());
    // Set even when the text is alike: that also empties the undo history, which holds the edits of the cell last
    // written in and must not take them back into this one.
    editor_->setText(ToQString(edit_start_));
    editor_->selectAll();
    editor_->show();
    PlaceEditor();
    editor_->setFocus();
}

void StringGrid::CloseEditor() {
    if (!IsEditing()) return;
    if (editor_->hasFocus()) setFocus();
    editor_->hide();
}

void StringGrid::ShowCellInEditor() {
    const Text& text = Cell(Col(), Row());
    if (ToText(editor_->text()) != text) editor_->setText(ToQString(text));
}

void StringGrid::PlaceEditor() {
    if (IsEditing()) editor_->setGeometry(CellRect(Col(), Row()));
}

bool StringGrid::EditByKey(QKeyEvent& event) {
    if (!editable_ || IsEditing()) return false;
    const bool types = event.key() == Qt::Key_Backspace || (!event.text().isEmpty() && event.text().front().isPrint());
    if (!types && event.key() != Qt::Key_F2 && !IsEnter(event.key())) return false;
    OpenEditor();
    if (types && IsEditing()) QCoreApplication::sendEvent(editor_, &event);
    return true;
}

void StringGrid::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() && event->preeditString().isEmpty()) return;
    OpenEditor();
    if (IsEditing()) QCoreApplication::sendEvent(editor_, event);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape && Cell(Col(), Row()) != edit_start_) {
            SetCell(Col(), Row(), edit_start_);
            emit CellEdited(current_);
        }
        if (IsEnter(key) || key == Qt::Key_Escape) {
            CloseEditor();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace sorvan
