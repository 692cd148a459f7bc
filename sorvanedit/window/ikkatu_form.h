// The bulk settings dialog: what the user ticks is applied to every table and to the selected or all items.
#pragma once

#include <QDialog>

class QFormLayout;
class QPushButton;

#include "sorvanedit/model/bulk_settings.h"

namespace sorvanedit {

class TIkkatuForm : public QDialog {
    Q_OBJECT

public:
    TIkkatuForm(bool items_selected, QWidget* parent = nullptr);

    BulkSettings Settings() const;

private:
    void AddTableRows(QFormLayout& form);
    void AddItemChoice(QFormLayout& form, bool items_selected);
    void AddItemRows(QFormLayout& form);
    void AddButtons(QFormLayout& form);
    // A colour panel: a click offers the colour dialog with its colour.
    QPushButton* ColorPanel(const char* name, sorvan::Color color);
    sorvan::Color PanelColor(const char* name) const;
};

}  // namespace sorvanedit
