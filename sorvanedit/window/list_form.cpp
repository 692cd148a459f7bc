#include "sorvanedit/window/list_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/model/layout_list.h"
#include "sorvanedit/window/name_form.h"

namespace sorvanedit {

using namespace sorvan;

TListForm::TListForm(const Path& data_folder, QWidget* parent) : QDialog(parent), data_folder_(data_folder) {
    setObjectName("TListForm");
    setWindowTitle(QString::fromUtf8("出馬表リスト"));
    all_ = new QListWidget;
    all_->setObjectName("LB_All");
    list_ = new QListWidget;
    list_->setObjectName("LB_List");
    // A little air between the names, whose full-width brackets would touch otherwise.
    for (QListWidget* names : {all_, list_}) names->setSpacing(1);
    const auto button = [this](const char* name, const char* text, const char* hint, auto handler) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(name);
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(button("SB_ListAdd", "＞", "リストに追加", [this] { Move(all_, list_); }));
    middle->addWidget(button("SB_ListDelete", "＜", "リストから削除", [this] { Move(list_, all_); }));
    middle->addStretch();
    auto* order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(button("SB_ListTop", "↑↑", "一番上に移動", [this] { Reorder(0); }));
    order->addWidget(button("SB_ListUp", "↑", "上と入れ替え", [this] { Reorder(list_->currentRow() - 1); }));
    order->addWidget(button("SB_ListDown", "↓", "下と入れ替え", [this] { Reorder(list_->currentRow() + 1); }));
    order->addWidget(button("SB_ListBottom", "↓↓", "一番下に移動", [this] { Reorder(list_->count()); }));
    order->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QString::fromUtf8("未登録の出馬表")));
    left->addWidget(all_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QString::fromUtf8("登録されている出馬表")));
    right->addWidget(list_);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);
    lists->addLayout(order);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("B_Copy", "コピー", "出馬表をコピー", &TListForm::Copy));
    buttons->addWidget(button("B_Delete", "削除", "出馬表を削除", &TListForm::Delete));
    buttons->addStretch();
    QPushButton* close = button("B_Close", "閉じる", "出馬表リストを閉じる", [this] { accept(); });
    // Enter in either list closes the dialog: it would otherwise press the first button, which moves a layout.
    close->setDefault(true);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(560, 360);
    for (QListWidget* names : {all_, list_})
        connect(names, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    ReadList();
}

// A button stays greyed while it has no layout to work on, so that a click on it never passes unnoticed.
void TListForm::UpdateButtons() {
    const bool unlisted = all_->currentItem() != nullptr;
    const int row = list_->currentItem() != nullptr ? list_->currentRow() : -1;
    for (const char* name : {"B_Copy", "B_Delete", "SB_ListAdd"}) findChild<QPushButton*>(name)->setEnabled(unlisted);
    findChild<QPushButton*>("SB_ListDelete")->setEnabled(row >= 0);
    for (const char* name : {"SB_ListTop", "SB_ListUp"}) findChild<QPushButton*>(name)->setEnabled(row > 0);
    for (const char* name : {"SB_ListDown", "SB_ListBottom"})
        findChild<QPushButton*>(name)->setEnabled(row >= 0 && row < list_->count() - 1);
}

namespace {

// A listed layout whose file has gone is left out of the list when it is written next.
void ReportMissing(const std::vector<Path>& files) {
    for (const Path& file : files)
        ShowMessage("ファイルが見つかりません。\nリストから除外します。\n\n"_t + ToText(file));
}

}  // namespace

void TListForm::ReadList() {
    all_->clear();
    list_->clear();
    std::vector<Path> missing;
    try {
        for (const Text& name : ListLayouts(data_folder_, &missing)) list_->addItem(ToQString(name));
        for (const Text& name : UnlistedLayouts(data_folder_)) all_->addItem(ToQString(name));
    } catch (const FileError& error) {
        // The list is not written over with what could be read of it.
        read_ = false;
        all_->clear();
        list_->clear();
        UpdateButtons();
        ShowMessage(Text::FromUtf8(error.what()));
        return;
    }
    read_ = true;
    ReportMissing(missing);
    if (all_->count() > 0) all_->setCurrentRow(0);
    if (list_->count() > 0) list_->setCurrentRow(0);
    UpdateButtons();
}

void TListForm::WriteList() {
    if (!read_) return;
    Lines names;
    for (int i = 0; i < list_->count(); ++i) names.push_back(ToText(list_->item(i)->text()));
    std::vector<Path> missing;
    try {
        SaveLayoutList(data_folder_, names, &missing);
    } catch (const FileError& error) {
        ShowMessage(Text::FromUtf8(error.what()));
    }
    ReportMissing(missing);
}

void TListForm::done(int result) {
    WriteList();
    QDialog::done(result);
}

void TListForm::Move(QListWidget* from, QListWidget* to) {
    const int row = from->currentRow();
    if (row < 0) return;
    to->addItem(from->takeItem(row));
    to->setCurrentRow(to->count() - 1);
    // The next name takes the place; after the last, nothing stays selected.
    from->setCurrentRow(row < from->count() ? row : -1);
    UpdateButtons();
}

void TListForm::Reorder(int target) {
    const int row = list_->currentRow();
    if (row < 0) return;
    QListWidgetItem* moved = list_->takeItem(row);
    target = std::max(target, 0);
    if (target < list_->count()) {
        list_->insertItem(target, moved);
    } else {
        list_->addItem(moved);
    }
    list_->setCurrentItem(moved);
    UpdateButtons();
}

void TListForm::Copy() {
    if (all_->currentItem() == nullptr) return;
    TNameForm dialog(data_folder_, true, this);
    if (dialog.exec() != QDialog::Accepted || dialog.NewName().IsEmpty()) return;
    if (CopyLayout(data_folder_, ToText(all_->currentItem()->text()), dialog.NewName()) != ListResult::Done) {
        ShowMessage("ファイルコピーに失敗しました。"_t);
        return;
    }
    WriteList();
    ReadList();
}

void TListForm::Delete() {
    if (all_->currentItem() == nullptr) return;
    const Text name = ToText(all_->currentItem()->text());
    if (IsInstalledLayout(name)) {
        ShowMessage("この出馬表設定は、削除できません。"_t);
        return;
    }
    SetMessageCaption("確認"_t);
    const bool yes = AskYesNo(name + " を削除してもよろしいですか？"_t, Answer::No);
    SetMessageCaption("Quillet 出馬表エディタ"_t);
    if (!yes) return;
    if (DeleteLayout(data_folder_, name) != ListResult::Done) ShowMessage("ファイルの削除に失敗しました。"_t);
    // What was registered and ordered so far is kept, as at a copy, rather than read back as it was last written.
    WriteList();
    ReadList();
}

}  // namespace sorvanedit
