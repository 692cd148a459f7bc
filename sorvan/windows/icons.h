// The program's icons, and the flat buttons that carry them.
#pragma once

#include <QIcon>
#include <QToolButton>

#include "platform/text.h"

namespace sorvan {

// By the name of its file in icons/, without ".svg". It is drawn anew for each size and screen density.
QIcon GetIcon(const QString& name);

// With the icon, if there is one, before the caption.
QToolButton* MakeSpeedButton(const QString& object_name, TextView caption, const QString& icon = {});

}  // namespace sorvan
