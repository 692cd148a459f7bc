// An edit for text that becomes one line of a file, or one field of a form.
#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace sorvan {

// Qt's own edit keeps the line breaks of pasted text, and doesn't show them. This one drops them, and refuses what
// the file could not keep as it was typed: a character that CP932 lacks, or more bytes than the field holds.
class LineEdit : public QLineEdit {
public:
    explicit LineEdit(QWidget* parent = nullptr);
    explicit LineEdit(const QString& text, QWidget* parent = nullptr);

    // In CP932 bytes; 0 is no limit.
    void SetMaxBytes(int bytes) { form_.MaxBytes = bytes; }
    // For a field that holds a number: full-width digits, as an input method gives them, become half-width.
    void SetHalfWidth(bool half_width) { form_.HalfWidth = half_width; }

    struct Form {
        int MaxBytes = 0;
        bool HalfWidth = false;
    };

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PasteAsReadBack();

    Form form_;
};

// Edits the cells of a view, such as a table of names, in a LineEdit.
class LineEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new LineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
};

}  // namespace sorvan
