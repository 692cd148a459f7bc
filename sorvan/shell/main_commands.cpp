// What the items of the main window's menus do.

#include <QApplication>

#include <cstdlib>

#include "platform/jvlink/jvlink.h"
#include "platform/process.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/up_down.h"
#include "sorvan/betting/baken_form.h"
#include "sorvan/betting/odds_form.h"
#include "sorvan/betting/touhyou_form.h"
#include "sorvan/media/replay_start.h"
#include "sorvan/media/video/jrv_form.h"
#include "sorvan/profiles/ck_forms.h"
#include "sorvan/profiles/uma_form.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/results/henkou_form.h"
#include "sorvan/results/kaisai_form.h"
#include "sorvan/results/laptime_form.h"
#include "sorvan/results/seiseki_form.h"
#include "sorvan/results/seiseki_list_form.h"
#include "sorvan/shell/main_form.h"
#include "sorvan/shell/program.h"
#include "sorvan/shell/schedule/schedule_screen.h"
#include "sorvan/shell/settings/option_form.h"
#include "sorvan/state/product.h"
#include "sorvan/usernotes/album_form.h"
#include "sorvan/usernotes/check_form.h"
#include "sorvan/usernotes/comment_form.h"
#include "sorvan/usernotes/image_form.h"
#include "sorvan/usernotes/memo_form.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

void ForceExit() {
    const Text question = Format(
        "{}を強制終了します。\n変更した設定、メモ等の保存していないデータは失われます。\n"
        "エラーにより、正常に終了できない場合に使用して下さい。\n\n強制終了してもよろしいですか？",
        ProductName);
    if (AskYesNo(question, Answer::No, MessageIcon::Information)) std::_Exit(kExitRefused);
}

void ShowJVLinkSettings(JVLink& jvlink) {
    constexpr int kRefused = -100;
    if (jvlink.JVSetUIProperties() == kRefused)
        ShowMessage("パラメータが不正、またはレジストリへの保存に失敗しました。"_t);
}

}  // namespace

void TMainForm::PlayRace(TextView race_key, TextView horse_ids) {
    if (videos_.IsUsed()) return videos_.PlayRace(race_key, horse_ids);
    PlayReplay(services_, race_key);
}

void TMainForm::RegisterWindows() {
    opener_.Register<TSeisekiForm>(SubWindowKind::Seiseki);
    opener_.Register<TSeisekiListForm>(SubWindowKind::SeisekiList);
    opener_.Register<THenkouForm>(SubWindowKind::Henkou);
    opener_.Register<TLaptimeForm>(SubWindowKind::Laptime);
    opener_.Register<TUmaForm>(SubWindowKind::Uma);
    opener_.Register<TCKListForm>(SubWindowKind::CKList);
    opener_.Register<TCKDataForm>(SubWindowKind::CKData);
    opener_.Register<TKaisaiForm>(SubWindowKind::Kaisai);
    opener_.Register<TCommentForm>(SubWindowKind::Comment);
    opener_.Register<TCheckForm>(SubWindowKind::Check);
    opener_.Register<TAlbumForm>(SubWindowKind::Album);
    opener_.Register<TImageForm>(SubWindowKind::Image);
    opener_.Register<TBakenForm>(SubWindowKind::Baken);
    opener_.Register<TOddsForm>(SubWindowKind::Odds);
    opener_.Register<TTouhyouForm>(SubWindowKind::Touhyou);
    opener_.Register(SubWindowKind::Memo,
                     [this](const Services& services) -> ToolWindow* { return new TMemoForm(services, *P_DenmaBack); });
}

void TMainForm::ConnectUnlessBusy(const QString& item, std::function<void()> command) {
    menus_.Connect(item, UnlessBusy(state_, std::move(command)));
}

void TMainForm::ConnectToolWindowCommands() {
    const auto connect_if_built = [this](const QString& item, SubWindowKind kind, std::function<void()> command) {
        if (CanOpen(kind)) ConnectUnlessBusy(item, std::move(command));
    };

    const std::pair<const char*, WindowRequest> plain_commands[] = {
        {"MI_IPAT", {SubWindowKind::Touhyou}},
        {"MI_Baken", {SubWindowKind::Baken}},
        {"MI_Album", {SubWindowKind::Album}},
        {"MI_Kishu", {SubWindowKind::CKList, "KS"}},
        {"MI_Choukyoushi", {SubWindowKind::CKList, "CH"}},
        {"MI_Laptime", {SubWindowKind::Laptime, "Lap"}},
    };
    for (const auto& [item, request] : plain_commands) {
        connect_if_built(item, request.Kind, [this, request = request] { OpenWindow(request); });
    }

    connect_if_built("MI_Henkou", SubWindowKind::Henkou, [this] {
        RefreshTodaySchedule();
        if (state_.Settings.AutoDownload) RequestReload(SubWindowKind::Henkou);
        OpenWindow({SubWindowKind::Henkou});
    });
    connect_if_built("MI_Kaisaibunseki", SubWindowKind::Kaisai, [this] {
        OpenWindow({SubWindowKind::Kaisai, state_.DenmaRaceKey});
    });
    connect_if_built("MI_Chumoku", SubWindowKind::Check, [this] {
        if (FileExists(GroupeFile(state_.Roots))) return OpenWindow({SubWindowKind::Check});
        ShowMessage(Format("注目馬グループデータがありません。\n{}を再起動して下さい。", ProductName));
    });
}

void TMainForm::OpenSettings(SettingsMode mode) {
    const bool shared = state_.Roots.Kyouyou;
    const Path data_root = state_.Roots.DataRoot;
    TOptionForm(services_, mode, mode == SettingsMode::Version ? jvlink_.Version() : Text(), this).exec();
    if (mode == SettingsMode::SetUp) Download(DownloadKind::Setup);
    if (mode != SettingsMode::Option) return;
    // The bet panel's arrows step by the unit at once.
    if (auto* stake = P_DenmaBack->findChild<UpDown*>("UD_Kingaku"))
        stake->SetIncrement(std::max(state_.Settings.Tani, 1));
    // Another store has another schedule: its years are listed when the schedule is next shown.
    if (state_.Roots.DataRoot != data_root) GP_Nittei->ClearYears();
    // Back on the own store.
    if (shared && !state_.Roots.Kyouyou) ShowSchedule();
    // The colours may have changed. A window's own update would pass over its grids, which are opaque.
    P_DenmaBack->RefreshColors();
    for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

void TMainForm::ConnectSettingsCommands() {
    const std::pair<const char*, SettingsMode> modes[] = {
        {"MI_KihonSettei", SettingsMode::Option}, {"MI_User", SettingsMode::User},
        {"MI_IPATSettei", SettingsMode::IPAT},    {"MI_Template", SettingsMode::Template},
        {"MI_Version", SettingsMode::Version},
    };
    for (const auto& [item, mode] : modes) ConnectUnlessBusy(item, [this, mode = mode] { OpenSettings(mode); });
    ConnectUnlessBusy("MI_JVLinkSettei", [this] { ShowJVLinkSettings(jvlink_); });
    ConnectUnlessBusy("MI_Forder", [this] { OpenOrSay(state_.Roots.ProgramFolder); });
    if (const Path editor = ProgramFile(state_.Roots.EditorFolder, "SorvanEdit"); FileExists(editor)) {
        ConnectUnlessBusy("MI_Editor", [editor] { StartOrSay(editor); });
    }
}

void TMainForm::ConnectViewCommands() {
    const auto connect_toggle = [this](const QString& name, bool& shown, std::function<void()> apply) {
        QAction& item = menus_.Item(name);
        item.setCheckable(true);
        item.setChecked(shown);
        apply();
        menus_.Connect(name, [&item, &shown, apply] {
            shown = item.isChecked();
            apply();
        });
    };
    Options& options = state_.Settings;
    connect_toggle("MI_ToolbarView", options.ToolbarView, [&] { menus_.Toolbar().setVisible(options.ToolbarView); });
    connect_toggle("MI_DenmaMenuView", options.DenmaMenuView,
                   [&] { P_DenmaBack->ShowMenuStrip(options.DenmaMenuView); });

    // The tool windows and the race videos.
    const auto every_window = [this] {
        std::vector<QWidget*> windows;
        std::ranges::copy(opener_.OpenWindows(), std::back_inserter(windows));
        std::ranges::copy(videos_.ShownWindows(), std::back_inserter(windows));
        return windows;
    };
    ConnectUnlessBusy("MI_WindowMinimized", [every_window] {
        for (QWidget* window : every_window()) window->showMinimized();
    });
    ConnectUnlessBusy("MI_WindowNormal", [every_window] {
        for (QWidget* window : every_window()) window->showNormal();
    });
    ConnectUnlessBusy("MI_WindowClose", [every_window] {
        for (QWidget* window : every_window()) window->close();
    });
}

// These work even while the program is busy.
void TMainForm::ConnectHelpCommands() {
    menus_.Connect("MI_Manual", [this] { OpenOrSay(state_.Roots.ProgramFolder / "Manual" / "Index.html"); });
    const std::pair<const char*, const char*> links[] = {
        {"MI_Link1", "MakerSite"}, {"MI_Link2", "DataLabSite"}, {"MI_Link3", "VideoSite"}};
    for (const auto& [item, key] : links) {
        const Text address = ServiceValue(state_.Deploy, key);
        if (!address.IsEmpty()) menus_.Connect(item, [address] { OpenUrlOrSay(address); });
    }
    menus_.Connect("MI_Exit", ForceExit);
}

}  // namespace sorvan
