// The version dialog: the program's title and version.
#pragma once

#include <QDialog>

#include "platform/text.h"

namespace sorvanedit {

class TVersionForm : public QDialog {
    Q_OBJECT

public:
    TVersionForm(sorvan::TextView title, sorvan::TextView version, QWidget* parent = nullptr);
};

}  // namespace sorvanedit
