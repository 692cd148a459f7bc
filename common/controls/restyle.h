// The body of a control's property setter.
#pragma once

#include <QWidget>

namespace sorvan {

// Repaints only when the value differs.
template <class T>
void Restyle(QWidget& control, T& property, const T& value) {
    if (property == value) return;
    property = value;
    control.update();
}

}  // namespace sorvan
