// Captioned panels: the gradient panel of headers and bars, and the round panel of status lines.
#pragma once

#include <QWidget>

#include "common/controls/palette.h"
#include "common/controls/restyle.h"
#include "platform/text.h"

namespace sorvan {

// A flat area that can hold other controls and reports the mouse. Only its subclasses draw the caption.
class Panel : public QWidget {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr) : QWidget(parent) {}

    const Text& Caption() const { return caption_; }
    void SetCaption(Text caption);
    Color BackColor() const { return color_; }
    void SetColor(Color color) { Restyle(*this, color_, color); }
    Color FontColor() const { return font_color_; }
    void SetFontColor(Color color) { Restyle(*this, font_color_, color); }

    // A caption may be cut short, but not in height.
    QSize minimumSizeHint() const override;

signals:
    void Clicked();
    void DoubleClicked();
    void MousePressed(QMouseEvent* event);
    // While a button is held, or always after setMouseTracking(true).
    void MouseMoved(QMouseEvent* event);
    void MouseReleased(QMouseEvent* event);

protected:
    // Room for the layout, or else for the caption with `margins` around it.
    QSize SizeForCaption(QSize margins) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Text caption_;
    Color color_ = palette::kWindow;
    Color font_color_ = kBlack;
    bool clicking_ = false;
};

class TGradationPanelN : public Panel {
    Q_OBJECT

public:
    explicit TGradationPanelN(QWidget* parent = nullptr) : Panel(parent) {}

    Gradient Colors() const { return colors_; }
    void SetColors(Gradient colors);
    void SetGradationStartColor(Color color) { Restyle(*this, colors_.Start, color); }
    void SetGradationEndColor(Color color) { Restyle(*this, colors_.End, color); }
    void SetGradationWakuColor(Color color) { Restyle(*this, waku_color_, color); }
    // True: left to right. False: top to bottom.
    void SetGradationVector(bool across) { Restyle(*this, across_, across); }
    void SetGradationBevel(bool framed) { Restyle(*this, framed_, framed); }

    QSize sizeHint() const override { return SizeForCaption({16, 10}); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Gradient colors_{kBlue, kWhite};
    Color waku_color_ = kBlack;
    bool across_ = true;
    bool framed_ = true;
};

class TRoundPanel : public Panel {
    Q_OBJECT

public:
    explicit TRoundPanel(QWidget* parent = nullptr) : Panel(parent) {}

    void SetWakuColor(Color color) { Restyle(*this, waku_color_, color); }
    // The diameter of the corners.
    void SetRoundSize(int size) { Restyle(*this, round_size_, size); }

    QSize sizeHint() const override { return SizeForCaption({32, 10}); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color waku_color_ = kBlack;
    int round_size_ = 5;
};

}  // namespace sorvan
