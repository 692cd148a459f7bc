// The gradient push button, and the switch that stays down to show which of a group is chosen.
#pragma once

#include <QAbstractButton>

#include "common/controls/palette.h"
#include "common/controls/restyle.h"
#include "platform/text.h"
#include "platform/ui/double_click.h"

namespace sorvan {

// The frame, edges and caption that both share. Connect clicked.
class GradationButtonBase : public QAbstractButton {
    Q_OBJECT

public:
    Text Caption() const;
    void SetCaption(TextView caption);
    void SetFontColor(Color color) { Restyle(*this, font_color_, color); }
    // "Waku" is the one-pixel frame.
    void SetWaku(bool framed) { Restyle(*this, framed_, framed); }
    void SetWakuColor(Color color) { Restyle(*this, waku_color_, color); }

    // 64 x 20, or what the caption needs.
    QSize sizeHint() const override;

protected:
    struct Face {
        Gradient Colors = palette::kBar;
        Color Light = kWhite;
        Color Shadow = kBlack;
    };

    GradationButtonBase(TextView caption, QWidget* parent);
    void PaintFace(Face face, bool sunken);
    // The second press of a double click is no second click: a command must not run twice for one double click.
    // A press that only follows a click elsewhere is a click of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    DoubleClickWatch double_click_;
    Color font_color_ = kBlack;
    Color waku_color_ = kBlack;
    bool framed_ = true;
};

class TGradationButton : public GradationButtonBase {
    Q_OBJECT

public:
    explicit TGradationButton(TextView caption = {}, QWidget* parent = nullptr)
        : GradationButtonBase(caption, parent) {}

    void SetGradationStartColor(Color color) { Restyle(*this, face_.Colors.Start, color); }
    void SetGradationEndColor(Color color) { Restyle(*this, face_.Colors.End, color); }
    void SetLightColor(Color color) { Restyle(*this, face_.Light, color); }
    void SetShadowColor(Color color) { Restyle(*this, face_.Shadow, color); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Face face_;
};

// A click doesn't move it: the window sets Down.
class TGradationSwitch : public GradationButtonBase {
    Q_OBJECT

public:
    explicit TGradationSwitch(TextView caption = {}, QWidget* parent = nullptr);

    bool Down() const { return isChecked(); }
    void SetDown(bool down) { setChecked(down); }

    void SetUpGradationStartColor(Color color) { Restyle(*this, up_.Colors.Start, color); }
    void SetUpGradationEndColor(Color color) { Restyle(*this, up_.Colors.End, color); }
    void SetUpLightColor(Color color) { Restyle(*this, up_.Light, color); }
    void SetUpShadowColor(Color color) { Restyle(*this, up_.Shadow, color); }
    void SetDownGradationStartColor(Color color) { Restyle(*this, down_.Colors.Start, color); }
    void SetDownGradationEndColor(Color color) { Restyle(*this, down_.Colors.End, color); }
    void SetDownShadowColor(Color color) { Restyle(*this, down_.Shadow, color); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    Face up_;
    Face down_;
};

}  // namespace sorvan
