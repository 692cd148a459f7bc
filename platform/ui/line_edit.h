// An edit for text that becomes one line of a file, or one field of a form.
#pragma once

#include <QLineEdit>

namespace sorvan {

// Qt's own edit keeps the line breaks of pasted text, and doesn't show them. This one drops them.
class LineEdit : public QLineEdit {
public:
    explicit LineEdit(QWidget* parent = nullptr);
};

}  // namespace sorvan
