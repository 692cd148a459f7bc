// A pair of arrows that steps a number, alone or beside a numeric edit.
#pragma once

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "platform/ui/numeric_edit.h"

namespace sorvan {

enum class Arrow { Up, Down };

// A new one runs from 0 to 100 in steps of 1. Setters emit nothing.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    void SetIncrement(int increment) { increment_ = increment; }
    // Always within the range. With a buddy that holds a number, it is that number.
    int Position() const;
    void SetPosition(int position);
    // The edit shows the position, and its arrow keys step it. It takes no number above the range.
    void SetBuddy(NumericEdit* edit);

    QSize sizeHint() const override { return {16, 20}; }

signals:
    // After each step, also one that the range has stopped. Repeats while the arrow is held.
    void Clicked(sorvan::Arrow arrow);
    // The user has let go of the arrow.
    void Released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect ArrowRect(Arrow arrow) const;
    void Step(Arrow arrow);
    void LetGo();

    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int position_ = 0;
    std::optional<Arrow> held_;
    QBasicTimer repeat_;
    QPointer<NumericEdit> buddy_;
};

}  // namespace sorvan
