#include "platform/ui/numeric_edit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace sorvan {
namespace {

QRegularExpression PatternOf(NumberFormat format) {
    QString pattern = QString(format.Signed ? "-?" : "") + QString("[0-9]{0,%1}").arg(format.Digits);
    if (format.Decimals > 0) pattern += QString(R"((\.[0-9]{0,%1})?)").arg(format.Decimals);
    return QRegularExpression(pattern);
}

bool IsPlainDigits(const QString& text) {
    return std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<int> ValueOf(const QString& text, NumberFormat format) {
    // Plain digits, as typing leaves them, are read at once: an edit asks for its value at every keystroke.
    constexpr qsizetype kPlainDigits = 9;
    if (!text.isEmpty() && text.size() <= kPlainDigits && IsPlainDigits(text)) {
        std::int64_t value = 0;
        for (const QChar c : text) value = value * 10 + (c.unicode() - u'0');
        for (int decimal = 0; decimal < format.Decimals; ++decimal) value *= 10;
        if (value <= std::numeric_limits<int>::max()) return static_cast<int>(value);
    }
    const QString number = text.trimmed();
    if (std::ranges::none_of(number, [](QChar c) { return c.isDigit(); })) return {};
    const QString decimals = number.section(u'.', 1).leftJustified(format.Decimals, u'0', true);
    bool readable = false;
    const int value = (number.section(u'.', 0, 0) + decimals).toInt(&readable);
    return readable ? std::optional(value) : std::nullopt;
}

// Full-width digits as half-width ones, without line breaks.
QString AsTyped(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).remove(u'\r').remove(u'\n');
}

class NumberValidator : public QRegularExpressionValidator {
public:
    NumberValidator(NumberFormat format, const int& maximum, QObject* parent)
        : QRegularExpressionValidator(PatternOf(format), parent), format_(format), maximum_(maximum) {}

    // A number copied from elsewhere comes with blanks or a line break around it, which are dropped.
    // Typing puts no line break in, so one came with a paste, which ends at `position`. A break with text on either
    // side of it there is two lines, as two cells of a table, which would run together into a number neither held.
    State validate(QString& input, int& position) const override {
        if (IsPlainDigits(input)) {
            // Nothing to drop or to turn into half width; the position stays, as far as the text reaches.
            const auto size = static_cast<int>(input.size());
            if (position < 0 || position > size) position = size;
        } else {
            const QString before = input.left(position).trimmed();
            if (before.contains(u'\r') || before.contains(u'\n')) return Invalid;
            const QString head = AsTyped(input.left(position));
            const QString text = AsTyped(input);
            const auto leading =
                static_cast<int>(std::ranges::find_if_not(text, [](QChar c) { return c.isSpace(); }) - text.begin());
            input = text.trimmed();
            position = std::clamp(static_cast<int>(head.size()) - leading, 0, static_cast<int>(input.size()));
        }
        const State state = QRegularExpressionValidator::validate(input, position);
        if (state != Invalid && ValueOf(input, format_).value_or(0) > maximum_) return Invalid;
        return state;
    }

private:
    NumberFormat format_;
    const int& maximum_;
};

}  // namespace

NumericEdit::NumericEdit(NumberFormat format, QWidget* parent) : QLineEdit(parent), format_(format) {
    setValidator(new NumberValidator(format, maximum_, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

std::optional<int> NumericEdit::Value() const {
    return ValueOf(text(), format_);
}

void NumericEdit::SetMaximum(int maximum) {
    maximum_ = maximum;
}

void NumericEdit::SetValue(int value) {
    QString digits = QString::number(std::llabs(value)).rightJustified(format_.Decimals + 1, u'0');
    if (format_.Decimals > 0) digits.insert(digits.size() - format_.Decimals, u'.');
    ShowText(value < 0 ? u'-' + digits : digits);
}

void NumericEdit::ShowText(const QString& shown) {
    if (shown != text()) setText(shown);
}

void NumericEdit::ForgetTyping() {
    if (isUndoAvailable() || isRedoAvailable()) setText(text());
}

QSize NumericEdit::sizeHint() const {
    const int characters = format_.Digits + format_.Decimals + (format_.Decimals > 0) + format_.Signed;
    return {fontMetrics().horizontalAdvance(QString(characters, u'0')) + 12, QLineEdit::sizeHint().height()};
}

// A digit or a backspace typed alone is the edit's own before it can be a shortcut, as a line edit answers once it has
// matched the key against every standard shortcut of the platform, which costs more than the rest of the keystroke.
bool NumericEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
        if (key->modifiers() == Qt::NoModifier && (digit || key->key() == Qt::Key_Backspace)) {
            key->accept();
            return QWidget::event(event);
        }
    }
    return QLineEdit::event(event);
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    if (const auto value = Value(); value && format_.Decimals > 0) SetValue(*value);
    QLineEdit::focusOutEvent(event);
}

}  // namespace sorvan
