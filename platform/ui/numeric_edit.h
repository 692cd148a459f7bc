// A one-line edit that accepts only a number.
#pragma once

#include <QLineEdit>

#include <limits>
#include <optional>

#include "platform/text.h"

namespace sorvan {

struct NumberFormat {
    int Digits = 5;  // before the point
    int Decimals = 0;
    bool Signed = false;
};

// Full-width digits are taken as their half-width forms. Connect textEdited for the user's own changes.
class NumericEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit NumericEdit(NumberFormat format = {}, QWidget* parent = nullptr);

    // In units of the last decimal: with two decimals, "99.5" is 9950. Empty while there is no digit.
    std::optional<int> Value() const;
    // A keystroke or paste that would make the value larger is refused, so that the edit never shows more than its
    // up-down takes.
    void SetMaximum(int maximum);
    void SetValue(int value);
    // As setText, but an edit that shows the text already is left as it is: a line edit lays its text out anew at
    // each setText, which a window that loads many edits at once would pay for each time.
    void ShowText(const QString& text);
    // Empties the undo history, keeping the text: for an edit that goes on to show the value of another record, whose
    // typing must not be undone into this one.
    void ForgetTyping();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    NumberFormat format_;
    int maximum_ = std::numeric_limits<int>::max();
};

}  // namespace sorvan
