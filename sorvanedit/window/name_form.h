// The name dialog of a new layout ("新規作成", with its orientation) and of a copy ("コピー").
#pragma once

#include <QDialog>

#include "platform/files.h"

class QLineEdit;
class QRadioButton;

namespace sorvanedit {

class TNameForm : public QDialog {
    Q_OBJECT

public:
    // A copy keeps the orientation of its source, so its dialog offers none.
    TNameForm(const sorvan::Path& data_folder, bool copy, QWidget* parent = nullptr);

    // The accepted name; empty when the dialog was cancelled.
    const sorvan::Text& NewName() const { return name_; }
    bool Tate() const;

private:
    void Accept();

    sorvan::Path data_folder_;
    QLineEdit* edit_ = nullptr;
    QRadioButton* tate_ = nullptr;
    sorvan::Text name_;
};

}  // namespace sorvanedit
