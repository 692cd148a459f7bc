#include "platform/ui/line_edit.h"

#include <QValidator>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

// Composed first, so that a character typed as a base and a combining mark is kept when CP932 has it whole.
QString AsOneLine(const QString& text) {
    QString line = text.normalized(QString::NormalizationForm_C);
    return line.remove(u'\r').remove(u'\n');
}

class OneLineValidator : public QValidator {
public:
    OneLineValidator(const int& max_bytes, QObject* parent) : QValidator(parent), max_bytes_(max_bytes) {}

    State validate(QString& input, int& position) const override {
        position = static_cast<int>(AsOneLine(input.left(position)).size());
        input = AsOneLine(input);
        if (!HoldsInCp932(input)) return Invalid;
        if (max_bytes_ > 0 && ToText(input).Length() > max_bytes_) return Invalid;
        return Acceptable;
    }

private:
    const int& max_bytes_;
};

}  // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new OneLineValidator(max_bytes_, this));
}

LineEdit::LineEdit(const QString& text, QWidget* parent) : LineEdit(parent) {
    setText(text);
}

}  // namespace sorvan
