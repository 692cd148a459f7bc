// A caption panel painted with a gradient or with stripes, with a framed edge and window-button glyphs at its right
// end. The glyphs are only pictures: they do nothing when clicked.
#pragma once

#include "common/controls/panels.h"

namespace sorvanprint {

using sorvan::Color;

class TGradationPanelBL : public sorvan::Panel {
    Q_OBJECT

public:
    explicit TGradationPanelBL(QWidget* parent = nullptr);

    void SetGradationStartColor(Color color) { Set(start_, color); }  // also the second stripe's colour
    void SetGradationEndColor(Color color) { Set(end_, color); }      // also the first stripe's colour
    void SetGradationWakuColor(Color color) { Set(waku_, color); }
    void SetGradationVector(bool across) { Set(across_, across); }  // false: from top to bottom
    void SetGradationBevel(bool framed) { Set(framed_, framed); }
    void SetIconClose(bool shown) { Set(icon_close_, shown); }
    void SetIconMaximize(bool shown) { Set(icon_maximize_, shown); }
    void SetIconMinimize(bool shown) { Set(icon_minimize_, shown); }
    void SetABorderLine(bool striped) { Set(striped_, striped); }
    void SetAShadow(bool shadowed) { Set(shadowed_, shadowed); }
    void SetACenter(bool centred) { Set(centred_, centred); }
    void SetABorderSize(int size) { Set(stripe_, size); }

    int ABorderSize() const { return stripe_; }
    // Where the caption begins.
    int CaptionLeft() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class Value>
    void Set(Value& member, Value value) {
        if (member == value) return;
        member = value;
        update();
    }
    void PaintBackground(QPainter& painter);
    void PaintGlyphs(QPainter& painter, int right, int top, Color ink);

    Color start_ = sorvan::kBlack;
    Color end_ = sorvan::kBlack;
    Color waku_ = sorvan::kBlack;
    bool across_ = true;
    bool framed_ = true;
    bool icon_close_ = true;
    bool icon_maximize_ = true;
    bool icon_minimize_ = true;
    bool striped_ = false;
    bool shadowed_ = true;
    bool centred_ = false;
    int stripe_ = 4;
};

}  // namespace sorvanprint
