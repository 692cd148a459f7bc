// The replay program's own caption panel: a two-colour gradient with an optional frame, a shadowed caption and,
// at its right end, the window glyphs (drawn only; the owner handles presses on them).
#pragma once

#include <QWidget>

namespace ravelo {

class TGradationPanel : public QWidget {
    Q_OBJECT

public:
    explicit TGradationPanel(QWidget* parent = nullptr);

    void SetGradationStartColor(QColor colour) { Set(start_, colour); }
    void SetGradationEndColor(QColor colour) { Set(end_, colour); }
    void SetGradationWakuColor(QColor colour) { Set(frame_, colour); }
    void SetGradationVector(bool left_to_right) { Set(left_to_right_, left_to_right); }
    void SetGradationBevel(bool framed) { Set(framed_, framed); }
    void SetIconClose(bool shown) { Set(close_, shown); }
    void SetIconMaximize(bool shown) { Set(maximise_, shown); }
    void SetIconMinimize(bool shown) { Set(minimise_, shown); }
    void SetCaption(const QString& caption) { Set(caption_, caption); }

signals:
    void Pressed(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Repaints only for a new value.
    template <class T>
    void Set(T& member, const T& value) {
        if (member == value) return;
        member = value;
        update();
    }

    QColor start_ = QColor(0, 0, 255);
    QColor end_ = Qt::white;
    QColor frame_ = Qt::black;
    bool left_to_right_ = true;
    bool framed_ = true;
    bool close_ = true;
    bool maximise_ = true;
    bool minimise_ = true;
    QString caption_;
};

}  // namespace ravelo
