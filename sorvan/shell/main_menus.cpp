#include "sorvan/shell/main_menus.h"

#include <QMenuBar>
#include <QToolButton>

#include "platform/ui/fonts.h"
#include "sorvan/windows/icons.h"

namespace sorvan {
namespace {

enum class Entry { Menu, Item, ItemAfterLine };

struct MenuRow {
    Entry Kind;
    const char* Name;
    const char* Caption;
};

constexpr MenuRow kMenuRows[] = {
    {Entry::Menu, "MI_Main", "メイン(&M)"},
    {Entry::Item, "MI_Download", "通常データダウンロード(&D)"},
    {Entry::Item, "MI_Sokuhou", "速報データダウンロード(&S)"},
    {Entry::ItemAfterLine, "MI_Nittei", "日程(&N)"},
    {Entry::Item, "MI_Henkou", "変更情報(&H)..."},
    {Entry::ItemAfterLine, "MI_IPAT", "IPAT投票(&P)..."},
    {Entry::Item, "MI_Baken", "馬券帳(&B)..."},
    {Entry::ItemAfterLine, "MI_Close", "終了(&X)"},

    {Entry::Menu, "MI_Data", "データ(&D)"},
    {Entry::Item, "MI_Chumoku", "注目馬(&H)..."},
    {Entry::Item, "MI_Album", "アルバム(&M)..."},
    {Entry::ItemAfterLine, "MI_Kishu", "騎手(&K)..."},
    {Entry::Item, "MI_Choukyoushi", "調教師(&C)..."},
    {Entry::ItemAfterLine, "MI_Kaisaibunseki", "開催分析(&R)..."},
    {Entry::Item, "MI_Laptime", "基準ラップタイム(&L)..."},

    {Entry::Menu, "MI_History", "履歴(&H)"},
    {Entry::Item, "MI_HistoryClear", "履歴を消去(&C)"},

    {Entry::Menu, "MI_Settei", "設定(&O)"},
    {Entry::Item, "MI_KihonSettei", "基本設定(&O)..."},
    {Entry::Item, "MI_User", "ユーザー追加・切替(&U)..."},
    {Entry::ItemAfterLine, "MI_IPATSettei", "IPAT情報設定(&P)..."},
    {Entry::Item, "MI_JVLinkSettei", "JV-Link設定(&L)..."},
    {Entry::ItemAfterLine, "MI_Editor", "出馬表エディタ(&E)..."},
    {Entry::Item, "MI_Template", "コメントテンプレート(&T)..."},
    {Entry::ItemAfterLine, "MI_Forder", "インストール先フォルダ(&F)"},

    {Entry::Menu, "MI_Window", "ウインドウ(&W)"},
    {Entry::Item, "MI_ToolbarView", "メニュー表示(&M)"},
    {Entry::Item, "MI_DenmaMenuView", "出馬表メニュー表示"},
    {Entry::ItemAfterLine, "MI_WindowMinimized", "すべて最小化(&A)"},
    {Entry::Item, "MI_WindowNormal", "すべて元のサイズに戻す(&R)"},
    {Entry::Item, "MI_WindowClose", "すべて閉じる(&L)"},

    {Entry::Menu, "MI_Help", "ヘルプ(&H)"},
    {Entry::Item, "MI_Manual", "マニュアル(&M)..."},
    {Entry::ItemAfterLine, "MI_Link1", "Pelmora-Net(&U)..."},
    {Entry::Item, "MI_Link2", "JRA-VAN Data Lab.(&L)..."},
    {Entry::Item, "MI_Link3", "JRAﾚｰｼﾝｸﾞﾋﾞｭｱｰ(&J)..."},
    {Entry::ItemAfterLine, "MI_Exit", "強制終了(&Z)"},
    {Entry::ItemAfterLine, "MI_Version", "バージョン情報(&V)..."},
};

// Every button is as wide, whatever its caption, with its large icon above the caption.
constexpr int kButtonWidth = 62;
constexpr QSize kButtonIcon{24, 24};

struct ButtonRow {
    const char* Name;
    const char* Caption;
    const char* Icon;
    const char* MenuItem;
    bool EndsGroup = false;
};

constexpr ButtonRow kButtonRows[] = {
    {"SB_Download", "ﾀﾞｳﾝﾛｰﾄﾞ", "download", "MI_Download", true},
    {"SB_Nittei", " 日 程 ", "nittei", "MI_Nittei"},
    {"SB_Henkou", " 変更情報 ", "henkou_off", "MI_Henkou", true},
    {"SB_Touhyou", "IPAT投票", "touhyou_off", "MI_IPAT"},
    {"SB_Baken", " 馬券帳", "baken", "MI_Baken", true},
    {"SB_Check", " 注目馬", "check_off", "MI_Chumoku"},
    {"SB_Kishu", " 騎 手 ", "kishu", "MI_Kishu"},
    {"SB_Choukyousi", " 調教師 ", "choukyoushi", "MI_Choukyoushi"},
    {"SB_Kaisai", "開催分析", "kaisai", "MI_Kaisaibunseki"},
    {"SB_Album", "アルバム", "album", "MI_Album", true},
    {"SB_Settei", " 設 定 ", "settei", "MI_KihonSettei"},
    {"SB_Manual", " ﾏﾆｭｱﾙ ", "manual", "MI_Manual"},
};

struct LampRow {
    const char* Button;
    const char* Off;
    const char* On;
};

constexpr LampRow kLampRows[] = {
    {"SB_Touhyou", "touhyou_off", "touhyou_on"},
    {"SB_Henkou", "henkou_off", "henkou_on"},
    {"SB_Check", "check_off", "check_on"},
};

}  // namespace

MainMenus::MainMenus(QMainWindow& window) : PS_Toolbar(new QToolBar(&window)) {
    BuildMenuBar(*window.menuBar());
    BuildToolbar();
    window.addToolBar(PS_Toolbar);
    window.setContextMenuPolicy(Qt::NoContextMenu);  // Qt's own would hide the toolbar behind the settings' back
}

void MainMenus::BuildMenuBar(QMenuBar& bar) {
    QMenu* menu = nullptr;
    for (const MenuRow& row : kMenuRows) {
        QAction* item = nullptr;
        if (row.Kind == Entry::Menu) {
            menu = bar.addMenu(row.Caption);
            item = menu->menuAction();
        } else {
            if (row.Kind == Entry::ItemAfterLine) menu->addSeparator();
            item = menu->addAction(row.Caption);
            item->setEnabled(false);
        }
        item->setObjectName(row.Name);
        items_.insert(row.Name, item);
    }
}

void MainMenus::BuildToolbar() {
    PS_Toolbar->setObjectName("PS_Toolbar");
    PS_Toolbar->setMovable(false);
    for (const ButtonRow& row : kButtonRows) {
        QToolButton* button = MakeSpeedButton(row.Name, Text::FromUtf8(row.Caption), row.Icon);
        button->setIconSize(kButtonIcon);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFont(ToQFont({}));
        button->setFixedWidth(kButtonWidth);
        QAction* place = PS_Toolbar->addWidget(button);
        if (row.EndsGroup) PS_Toolbar->addSeparator();

        QAction* item = &Item(row.MenuItem);
        place->setEnabled(false);
        QObject::connect(item, &QAction::enabledChanged, place, &QAction::setEnabled);
        QObject::connect(button, &QToolButton::clicked, item, &QAction::trigger);
    }
}

void MainMenus::Connect(const QString& name, std::function<void()> handler) {
    QAction& item = Item(name);
    QObject::connect(&item, &QAction::triggered, std::move(handler));
    item.setEnabled(true);
}

void MainMenus::SetButtonIcon(Lamp lamp, bool on) {
    const LampRow& row = kLampRows[static_cast<std::size_t>(lamp)];
    PS_Toolbar->findChild<QToolButton*>(row.Button)->setIcon(GetIcon(on ? row.On : row.Off));
}

}  // namespace sorvan
