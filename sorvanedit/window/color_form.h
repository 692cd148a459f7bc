// The colour dialog: the layout's colours that depend on the data, a category at a time, each changed by a click.
#pragma once

#include <QDialog>

#include "sorvanedit/model/layout_model.h"

class QComboBox;
class QListWidget;

namespace sorvanedit {

class TColorForm : public QDialog {
    Q_OBJECT

public:
    TColorForm(LayoutModel& model, QWidget* parent = nullptr);

private:
    void ShowCategory(int category);
    void EditColor(int row);

    LayoutModel& model_;
    QComboBox* categories_ = nullptr;
    QListWidget* rows_ = nullptr;
    // The first and last index of the category shown; -1 before one is.
    int first_ = -1;
    int last_ = -1;
};

}  // namespace sorvanedit
