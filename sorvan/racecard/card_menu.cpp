#include "sorvan/racecard/card_menu.h"

#include <QActionGroup>

#include "platform/ui/qt_text.h"
#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/windows/busy.h"

namespace sorvan {
namespace {

struct ModeItem {
    const char* Name;
    const char* Caption;
};

// In the order of IrowakeMode.
constexpr ModeItem kModeItems[kIrowakeModeCount] = {
    {"MI_IroNormal", "通常(&N)"},
    {"MI_IroDouitu", "同一レース・すべて(&A)"},
    {"MI_IroSelect", "同一レース・選択(&E)"},
    {"MI_IroMouse", "同一レース・マウス下(&M)"},
    {"MI_IroTrack", "芝/ダート/障害(&T)"},
    {"MI_IroJyou", "競馬場(&J)"},
    {"MI_IroSaka", "直線平坦/坂(&F)"},
    {"MI_IroKyori", "同距離/近距離/別距離(&D)"},
    {"MI_IroClass", "同クラス/上クラス/下クラス(&C)"},
    {"MI_IroGentei", "限定/混合(&G)"},
    {"MI_IroKyakusitu", "脚質(&K)"},
    {"MI_IroBaba", "馬場状態(&B)"},
    {"MI_IroTimesa", "タイム差(&S)"},
};

QAction* AddItem(QMenu& menu, const char* name, TextView caption) {
    QAction* item = menu.addAction(ToQString(caption));
    item->setObjectName(name);
    return item;
}

QMenu& AddSubmenu(QMenu& menu, const char* name, TextView caption) {
    QMenu* submenu = menu.addMenu(ToQString(caption));
    submenu->menuAction()->setObjectName(name);
    return *submenu;
}

}  // namespace

CardMenu::CardMenu(const Services& services, QWidget* parent) : QMenu(parent), services_(services) {
    setObjectName("PM_Denma");
    Options& settings = services_.State.Settings;

    MI_RaceSim = AddCommand("MI_RaceSim", "レースシミュレーション(&R)..."_t, &CardMenu::SimulationChosen);
    addSeparator();
    MI_Check = AddCommand("MI_Check", "注目馬に追加(&H)"_t, &CardMenu::WatchChosen);
    addSeparator();
    MI_AddFusen = AddCommand("MI_AddFusen", "付箋メモを追加(&A)"_t, &CardMenu::AddFusenChosen);
    MI_DeleteFusen = AddCommand("MI_DeleteFusen", "付箋メモを削除(&D)"_t, &CardMenu::DeleteFusenChosen);
    MI_DeleteImage = AddCommand("MI_DeleteImage", "貼付画像を削除(&I)"_t, &CardMenu::DeleteImageChosen);
    addSeparator();
    QAction* check_color = AddSwitch(*this, "MI_CheckColor", "注目馬の色分け(&H)"_t, settings.CheckColorView);
    connect(check_color, &QAction::triggered, this, &CardMenu::CheckColorSwitched);
    AddColoringItems();
    addSeparator();
    AddLinkItems();
    MI_YosouKaime = AddSwitch(*this, "MI_YosouKaime", "予想買い目を表示(&Y)"_t, settings.YosouKaime);
    connect(MI_YosouKaime, &QAction::triggered, this, &CardMenu::YosouKaimeSwitched);
    addSeparator();
    MI_DenmaAlbum = AddCommand("MI_DenmaAlbum", "全過去レースの画像を検索(&M)..."_t, &CardMenu::AlbumChosen);
    MI_Kaisai = AddCommand("MI_Kaisai", "開催分析(&K)..."_t, &CardMenu::KaisaiChosen);
}

QAction* CardMenu::AddCommand(const char* name, TextView caption, void (CardMenu::*signal)()) {
    QAction* item = AddItem(*this, name, caption);
    connect(item, &QAction::triggered, this, UnlessBusy(services_.State, [this, signal] { emit(this->*signal)(); }));
    return item;
}

QAction* CardMenu::AddSwitch(QMenu& menu, const char* name, TextView caption, bool& setting) {
    QAction* item = AddItem(menu, name, caption);
    item->setCheckable(true);
    connect(this, &QMenu::aboutToShow, item, [item, &setting] { item->setChecked(setting); });
    connect(item, &QAction::triggered, this, [&setting](bool checked) { setting = checked; });
    return item;
}

void CardMenu::AddColoringItems() {
    QMenu& submenu = AddSubmenu(*this, "MI_Irowake", "過去成績の色分け(&C)"_t);
    modes_ = new QActionGroup(this);
    for (int number = 0; const ModeItem& row : kModeItems) {
        QAction* item = modes_->addAction(AddItem(submenu, row.Name, Text::FromUtf8(row.Caption)));
        item->setCheckable(true);
        const auto mode = static_cast<IrowakeMode>(number++);
        connect(item, &QAction::triggered, this,
                UnlessBusy(services_.State, [this, mode] { emit ColoringChosen(mode); }));
    }
    MI_IrowakeSet = AddItem(*this, "MI_IrowakeSet", "同一レース色分け 設定/解除(&S)"_t);
    MI_IrowakeSet->setCheckable(true);
    MI_IrowakeReset = AddCommand("MI_IrowakeReset", "同一レース色分け 全解除(&R)"_t, &CardMenu::PicksCleared);
}

void CardMenu::AddLinkItems() {
    QMenu& submenu = AddSubmenu(*this, "MI_Link", "過去成績リンク(&L)"_t);
    Options& settings = services_.State.Settings;
    AddSwitch(submenu, "MI_LinkSeiseki", "成績(&R)"_t, settings.LinkSeiseki);
    MI_LinkDouga = AddSwitch(submenu, "MI_LinkDouga", "Ravelo(&M)", settings.LinkDouga);
    MI_LinkComment = AddSwitch(submenu, "MI_LinkComment", "コメント(&C)"_t, settings.LinkComment);
    MI_LinkKaisai = AddSwitch(submenu, "MI_LinkKaisai", "開催分析(&K)"_t, settings.LinkKaisai);
}

void CardMenu::Offer(const TDenmaForm& card, int slot, FusenMenuState notes, Opener opener, QPoint global_position) {
    FusenPoint = global_position;
    MI_DeleteFusen->setEnabled(notes.NoteCurrent);
    MI_DeleteImage->setEnabled(notes.PictureCurrent || (opener == OnGrid && notes.AnyPicture));
    const IrowakeMode mode = card.Highlights.Coloring.Mode;
    modes_->actions().at(static_cast<int>(mode))->setChecked(true);
    MI_IrowakeSet->setEnabled(mode == IrowakeMode::Select);
    MI_IrowakeReset->setEnabled(mode == IrowakeMode::Select);
    MI_Check->setEnabled(slot >= 0);
    MI_YosouKaime->setEnabled(card.Model.YosouReady);
    MI_RaceSim->setEnabled(CanSimulate(card.Model));

    const Navigator& windows = services_.Windows;
    MI_LinkDouga->setEnabled(windows.CanPlayRace());
    MI_LinkComment->setEnabled(windows.CanOpen(SubWindowKind::Comment));
    MI_LinkKaisai->setEnabled(windows.CanOpen(SubWindowKind::Kaisai));
    MI_Kaisai->setEnabled(windows.CanOpen(SubWindowKind::Kaisai) && slot >= 0);
    MI_DenmaAlbum->setEnabled(windows.CanOpen(SubWindowKind::Album));
    popup(global_position);
}

}  // namespace sorvan
