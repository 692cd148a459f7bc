// The layout list: which layouts the race card offers, in which order, and copies and deletions of layout files.
#pragma once

#include <QDialog>

#include "platform/files.h"

class QListWidget;

namespace sorvanedit {

class TListForm : public QDialog {
    Q_OBJECT

public:
    TListForm(const sorvan::Path& data_folder, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void ReadList();
    void WriteList();
    void Move(QListWidget* from, QListWidget* to);
    void Reorder(int target);
    void UpdateButtons();
    void Copy();
    void Delete();

    sorvan::Path data_folder_;
    QListWidget* all_ = nullptr;
    QListWidget* list_ = nullptr;
    bool read_ = false;  // the list as stored is shown
};

}  // namespace sorvanedit
