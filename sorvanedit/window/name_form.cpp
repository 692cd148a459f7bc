#include "sorvanedit/window/name_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/model/layout_list.h"

namespace sorvanedit {

using namespace sorvan;

TNameForm::TNameForm(const Path& data_folder, bool copy, QWidget* parent) : QDialog(parent), data_folder_(data_folder) {
    setObjectName("TNameForm");
    setWindowTitle(QString::fromUtf8(copy ? "コピー" : "新規作成"));
    auto* name = new LineEdit;
    name->setObjectName("E_Name");
    name->SetMaxBytes(20);
    edit_ = name;
    auto* yoko = new QRadioButton(QString::fromUtf8("横書き"));
    yoko->setObjectName("RB_Yoko");
    yoko->setChecked(true);
    tate_ = new QRadioButton(QString::fromUtf8("縦書き"));
    tate_->setObjectName("RB_Tate");
    yoko->setEnabled(!copy);
    tate_->setEnabled(!copy);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(yoko);
    orientation->addWidget(tate_);
    orientation->addStretch();
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("B_OK");
    ok->setDefault(true);
    buttons->addButton(QString::fromUtf8("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName("B_Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &TNameForm::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QString::fromUtf8("名前（全角10文字まで）"), edit_);
    form->addRow(orientation);
    form->addRow(buttons);
    setMinimumWidth(320);
}

bool TNameForm::Tate() const {
    return tate_->isChecked();
}

// A name that won't do is said why, and the dialog stays open.
void TNameForm::Accept() {
    const Text typed(LeftWholeCharacters(ToText(edit_->text()).View().Trim(), 20));
    if (const Text fault = NameFault(data_folder_, typed); !fault.IsEmpty()) {
        ShowMessage(fault);
        return;
    }
    name_ = typed;
    accept();
}

}  // namespace sorvanedit
