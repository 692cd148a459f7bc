// The bulk settings dialog: what the user ticks is applied to every table and to the selected or all items.
#pragma once

#include <QDialog>

#include "sorvanedit/model/bulk_settings.h"

namespace sorvanedit {

class TIkkatuForm : public QDialog {
    Q_OBJECT

public:
    TIkkatuForm(bool items_selected, QWidget* parent = nullptr);

    BulkSettings Settings() const;
};

}  // namespace sorvanedit
