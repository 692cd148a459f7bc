#include "platform/ui/line_edit.h"

#include <QValidator>

namespace sorvan {
namespace {

QString WithoutLineBreaks(QString text) {
    return text.remove(u'\r').remove(u'\n');
}

class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        position = static_cast<int>(WithoutLineBreaks(input.left(position)).size());
        input = WithoutLineBreaks(input);
        return Acceptable;
    }
};

}  // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new OneLineValidator(this));
}

}  // namespace sorvan
