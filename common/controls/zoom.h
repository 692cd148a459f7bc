// Enlarging a window's fonts and controls as the user has set. Controls are chosen by the prefix of their names.
#pragma once

#include <QStringList>

class QWidget;

namespace sorvan {

struct Zoom {
    int FontPlus = 0;  // points
    float GridScale = 1;
    float CtrlScale = 1;
};

constexpr int Scaled(int pixels, float scale) {
    return static_cast<int>(static_cast<float>(pixels) * scale);
}

// A prefix is the name up to its first "_". It need only occur in a list, so "GP_" admits "P_", too.
struct ZoomRules {
    QString FontPrefixes = "BB_ BX_ GB_ GP_ GS_ L_ P_ RP_ SE_ SG_";
    QString SizePrefixes = "B_ BB_ BX_ GB_ GP_ GS_ I_ L_ P_ RP_ SE_ UD_";
    // Object names of the exceptions.
    QStringList Keep = {};
    QStringList KeepSizeOf = {};
    QStringList KeepChildrenOf = {};
};

// Enlarges the font of one control, but not of the controls that stand on it. Tab strips keep theirs.
void SetControlFont(QWidget& control, const QString& prefixes, int font_plus);

// Call once, when the window is built. In a layout a control's size limits are scaled; elsewhere its size and top.
void ApplyZoom(QWidget& window, const Zoom& zoom, const ZoomRules& rules = {});

}  // namespace sorvan
