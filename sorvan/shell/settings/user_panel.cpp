// Adding, renaming and choosing users.

#include <QComboBox>
#include <QGridLayout>

#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/shell/settings/panels.h"
#include "sorvan/state/product.h"
#include "sorvan/state/users.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

class UserPanel : public SettingsPanel {
public:
    explicit UserPanel(const Folders& folders);
    bool Store() override;

private:
    void BX_UserChange() { E_UserName->setText(BX_User->currentText()); }
    void GB_AddUserClick();
    void GB_RenameUserClick();

    const Folders& folders_;
    std::vector<User> users_;
    QComboBox* BX_User = MakeNamed<QComboBox>("BX_User");
    QLineEdit* E_UserName = MakeNamed<LineEdit>("E_UserName");
};

UserPanel::UserPanel(const Folders& folders) : folders_(folders), users_(ReadUsers(folders)) {
    setObjectName("P_User");
    TGradationButton* add = MakeSettingsButton("GB_AddUser", "追加"_t);
    TGradationButton* rename = MakeSettingsButton("GB_RenameUser", "変更"_t);
    BX_User->setMinimumWidth(260);
    BX_User->setMaxVisibleItems(15);
    E_UserName->setMaxLength(20);

    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeLabel("使用するユーザー（要再起動）"_t), 0, 0);
    layout->addWidget(BX_User, 1, 0);
    layout->addWidget(add, 1, 1);
    layout->addWidget(MakeLabel("ユーザー名"_t), 2, 0);
    layout->addWidget(E_UserName, 3, 0);
    layout->addWidget(rename, 3, 1);

    for (const User& user : users_) {
        BX_User->addItem(ToQString(user.Name));
        if (user.Current) BX_User->setCurrentIndex(BX_User->count() - 1);
    }
    BX_UserChange();
    connect(BX_User, &QComboBox::activated, this, &UserPanel::BX_UserChange);
    connect(add, &QAbstractButton::clicked, this, &UserPanel::GB_AddUserClick);
    connect(rename, &QAbstractButton::clicked, this, &UserPanel::GB_RenameUserClick);

    if (users_.empty()) {
        ShowMessage(Format("ユーザー設定データがありません。\n{}を再起動して下さい。", ProductName));
        setEnabled(false);
    }
}

void UserPanel::GB_AddUserClick() {
    if (users_.size() >= kMaxUsers) return ShowMessage("これ以上、追加できません。"_t);
    users_.push_back({NewUserId(folders_, users_), "新規ユーザー"_t});
    BX_User->addItem(ToQString(users_.back().Name));
    BX_User->setCurrentIndex(BX_User->count() - 1);
    BX_UserChange();
}

void UserPanel::GB_RenameUserClick() {
    if (!CheckTypedText(E_UserName->text())) return;
    const Text name = ToText(E_UserName->text());
    if (name.Trim().IsEmpty()) return;
    users_.at(BX_User->currentIndex()).Name = name;
    BX_User->setItemText(BX_User->currentIndex(), ToQString(name));
}

bool UserPanel::Store() {
    for (int index = 0; User & user : users_) {
        user.Current = index++ == BX_User->currentIndex();
        MakeFolders(FolderOfUser(folders_, user.Id));
    }
    SaveUsers(folders_, users_);
    ShowMessage(Format("ユーザーを切り替えた場合は、{}を再起動して下さい。", ProductName));
    return true;
}

}  // namespace

SettingsPanel* MakeUserPanel(const Services& services) {
    return new UserPanel(services.State.Roots);
}

}  // namespace sorvan
