#include "sorvan/shell/settings/option_pages.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>

#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/shell/settings/data_sharing.h"
#include "sorvan/shell/settings/settings_panel.h"
#include "sorvan/state/product.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

constexpr int kLargestFusenFont = 20;

QFont FusenFont(const Options& options) {
    const int style = options.FusenFontStyle;
    QFont font = ToQFont({options.FusenFontName, 9, (style & kFusenBold) != 0});
    font.setPointSize(std::clamp(options.FusenFontSize, 1, kLargestFusenFont));
    font.setItalic(style & kFusenItalic);
    font.setUnderline(style & kFusenUnderline);
    font.setStrikeOut(style & kFusenStrikeOut);
    return font;
}

void ChooseFusenFont(QWidget& parent, Options& options) {
    const QFont before = FusenFont(options);
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, before, &parent, {}, QFontDialog::MonospacedFonts);
    if (!accepted) return;
    // The dialog shows the stand-in for a face that isn't installed.
    if (font.family() != before.family()) options.FusenFontName = ToText(font.family());
    options.FusenFontSize = std::clamp(font.pointSize(), 1, kLargestFusenFont);
    options.FusenFontStyle = font.bold() * kFusenBold | font.italic() * kFusenItalic |
                             font.underline() * kFusenUnderline | font.strikeOut() * kFusenStrikeOut;
}

// Qt's font dialog has no colours, so these have a button of their own.
void AddFusenFont(OptionRows rows, const OptionPage& page) {
    auto* sample = MakeNamed<QPushButton>("E_FusenFont");
    sample->setAutoDefault(false);
    TGradationButton* color = MakeSettingsButton("GB_FusenColor", "色"_t);
    color->setFixedWidth(32);
    rows.Row("※付箋のフォント"_t, {sample, color})->layout()->setSpacing(2);

    Options& work = page.Work;
    const auto show = [sample, &work] {
        sample->setText(ToQString(work.FusenFontName));
        sample->setFont(FusenFont(work));
        QPalette colors = sample->palette();
        colors.setColor(QPalette::ButtonText, ToQColor(work.FusenFontColor));
        sample->setPalette(colors);
    };
    show();
    QObject::connect(sample, &QAbstractButton::clicked, [=, &work] {
        ChooseFusenFont(*sample, work);
        show();
    });
    QObject::connect(color, &QAbstractButton::clicked, [=, &work, &state = page.Shared.State] {
        work.FusenFontColor = ChooseColor(*sample, state, work.FusenFontColor).value_or(work.FusenFontColor);
        show();
    });
}

}  // namespace

void BuildBasicPage(const OptionPage& page) {
    Options& o = page.Work;
    OptionRows windows = page.LeftRows().Group(" ウインドウ "_t);
    windows.Check("BB_WindowSize", "ウインドウの位置・サイズを記憶する"_t, o.WindowSize);
    windows.Check("BB_GridWidth", "グリッドの幅を記憶する"_t, o.GridWidth);
    windows.Check("BB_Message", "完了メッセージを表示する"_t, o.ShowMessage);

    OptionRows sizes = page.RightRows().Group(" 表示サイズ "_t);
    sizes.Number("GridSize", "※グリッドサイズ表示倍率"_t, o.GridSizePercent, {100, 200, 2});
    sizes.Number("Ctrl", "※コントロールサイズ表示倍率"_t, o.CtrlSizePercent, {100, 200, 2});
    sizes.Number("Font", "※増加フォントサイズ"_t, o.FontPlusSetting, {0, 10});
    sizes.Check("BB_DenmaSize", "※サイズ設定を出馬表に適用する"_t, o.DenmaSizeSetting);
}

namespace {

// What the sharing box has done during one showing of the window.
struct SharingChoice {
    bool SharingClicked = false;
    Path Folder;  // of the Brantic that was picked
};

void ConvertWithBranticStore(const Services& services, const Path& brantic_folder) {
    ShowMessage("データ量によっては、コンバートには数分の時間がかかる場合があります。\n完了までお待ち下さい。"_t);
    // The own store comes back on every way out, so that nothing is later written into Brantic's by mistake.
    struct OwnRoot {
        Folders& Roots;
        Path Root = Roots.DataRoot;
        ~OwnRoot() { Roots.DataRoot = Root; }
    } own{services.State.Roots};
    own.Roots.DataRoot = Folders::BranticStore(brantic_folder);
    const BusyScope busy(services.State);
    ConvertBranticData(services, brantic_folder);
}

// Whether the folder is one whose data can be shared, telling the user why not. A usable one is the choice, and its
// data may be converted.
bool TakeBranticFolder(const Services& services, const Path& folder, SharingChoice& choice) {
    if (ToPath(ToText(folder)) != folder) {
        // The folder is kept in a CP932 file, and a name that it doesn't spell as it is would be lost at the next
        // start.
        ShowMessage(
            Format("Branticをインストールしたフォルダの名前に、{}で扱えない文字が含まれているため、"
                   "データ共用を設定できません。\n\n{}",
                   ProductName, FolderText(folder)));
        return false;
    }
    switch (JudgeBranticFolder(folder)) {
        case BranticData::NotEnabled:
            ShowMessage(Format("Brantic（Ver2.14以降）の設定ウインドウで、{}とのデータ共用をチェックして下さい。",
                               ProductName));
            return false;
        case BranticData::NoData:
            ShowMessage(
                "Branticのデータがないため、データ共用を設定できません。\n"
                "Branticのデータベースモードで、データのセットアップを行って下さい。"_t);
            return false;
        case BranticData::Usable: break;
    }
    choice.Folder = folder;
    ShowMessage(
        Format("Branticと{}のデータ共用を設定しました。\n今後、通常蓄積データのダウンロードは、{}"
               "でのみ行うことができます。",
               ProductName, ProductName));
    if (AskYesNo(Format("Branticの馬券帳、お気に入り馬データを{}用データにコンバートしますか？", ProductName),
                 Answer::Yes, MessageIcon::Information)) {
        ConvertWithBranticStore(services, folder);
    }
    return true;
}

// Sharing is set up only when the window stores the choice; here the user picks Brantic, and may convert its data.
void BB_KyouyouClick(const Services& services, GlyphCheckBox& box, SharingChoice& choice) {
    choice.SharingClicked = true;
    AppState& state = services.State;
    if (state.IsBusy() || !box.isChecked() || state.Roots.Kyouyou) return;
    ShowMessage(
        Format("Branticとのデータ共用を設定します。\nBranticをインストールしたフォルダにある「Brantic.exe」を選択して"
               "下さい。\n\n※データ共用には、Branticのデータベースモードでデータのセットアップを行い、"
               "Brantic（Ver2.14以降）の設定ウインドウで、{}とのデータ共用をチェックしておく必要があります。",
               ProductName));
    const Path usual = Path("C:/Program Files") / "Brantic";
    const Path start = FolderExists(usual) ? usual : state.Roots.ProgramFolder;
    const QString file = QFileDialog::getOpenFileName(box.window(), ToQString("Brantic.exe"_t), ToQString(start),
                                                      "Brantic (Brantic.exe)");
    const Path folder = ToPath(file).parent_path();
    if (file.isEmpty() || !TakeBranticFolder(services, folder, choice)) {
        box.setChecked(false);
    } else {
        // The choice can now only be stored.
        if (auto* cancel = box.window()->findChild<QWidget*>("GB_Cancel")) cancel->setEnabled(false);
    }
    if (box.isChecked()) box.setEnabled(false);
    // With sharing, past results come from Brantic's store.
    if (auto* months = box.window()->findChild<QWidget*>("SE_KakoData"))
        months->parentWidget()->setEnabled(!box.isChecked());
}

void StoreSharing(const Services& services, GlyphCheckBox& box, const SharingChoice& choice) {
    Folders& roots = services.State.Roots;
    if (!choice.SharingClicked || box.isChecked() == roots.Kyouyou) return;
    if (!ApplySharingSwitch(roots, choice.Folder, box.isChecked())) box.setChecked(false);
    roots.Kyouyou = box.isChecked();
    roots.BranticFolder = roots.Kyouyou ? choice.Folder : Path();
    roots.DataRoot = roots.StoreInUse();
    // Brantic may have changed its store since the program last read it.
    services.Store.CheckFilesAgain();
}

}  // namespace

void AddDataGroup(OptionRows rows, TextView caption, Options& options, const Services& services, StoreSteps& steps) {
    OptionRows group = rows.Group(caption, "GX_Data");
    auto* sharing = MakeNamed<GlyphCheckBox>("BB_Kyouyou", "Branticとデータを共用"_t);
    sharing->setChecked(services.State.Roots.Kyouyou);
    auto choice = std::make_shared<SharingChoice>();
    QObject::connect(sharing, &QAbstractButton::clicked, sharing,
                     [services, sharing, choice] { BB_KyouyouClick(services, *sharing, *choice); });
    steps.push_back([services, sharing, choice] { StoreSharing(services, *sharing, *choice); });
    group.Row({}, {sharing});
    group.Check("BB_Hanro", "坂路調教データをダウンロード"_t, options.HanroDownload);
    group.Check("BB_Odds", "確定オッズデータをダウンロード"_t, options.OddsDownload);
}

void BuildDataPage(const OptionPage& page) {
    Options& o = page.Work;
    AddDataGroup(page.LeftRows(), " 通常データ "_t, o, page.Shared, page.Steps);

    OptionRows flash = page.RightRows().Group(" 速報データ "_t);
    flash.Check("BB_AutoDownload", "自動ダウンロード"_t, o.AutoDownload);
    flash.Check("BB_SokuhouInfo", "自動ダウンロード状況を表示"_t, o.SokuhouInfo);
    flash.Check("BB_Jikei", "時系列オッズをダウンロード"_t, o.JikeiDownload);
    flash.Check("BB_JikeiDelete", "古い時系列データを自動で削除"_t, o.JikeiDelete);
}

void BuildDenmaPage(const OptionPage& page) {
    Options& o = page.Work;
    OptionRows view = page.LeftRows().Group(" 表示 "_t);
    view.Choice("BX_DenmaIro", "過去成績色分け初期"_t, o.DenmaIro,
                {"通常", "同一レース・すべて", "同一レース・選択", "同一レース・マウス下", "芝/ダート/障害", "競馬場",
                 "直線平坦/坂", "同距離/近距離/別距離", "同クラス/上クラス/下クラス", "限定/混合", "脚質", "馬場状態"});
    view.Choice("BX_Odds", "オッズ初期表示"_t, o.OddsKind,
                {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"});
    AddFusenFont(view, page);
    view.Check("BB_JoukenChihou", "条件別成績に地方競走成績を含む"_t, o.JoukenChihou);
    view.Check("BB_Kako", "過去の結果に前走成績を表示"_t, o.KakoZensou);

    OptionRows panels = page.RightRows().Group(" パネル "_t);
    panels.Check("BB_DenmaMemo", "メモを表示"_t, o.DenmaPanel[0]);
    panels.Check("BB_DenmaTouhyou", "投票入力を表示"_t, o.DenmaPanel[1]);
    panels.Check("BB_DenmaNinkiOdds", "人気順オッズを表示"_t, o.DenmaPanel[2]);
    panels.Check("BB_DenmaJikei", "時系列オッズを表示"_t, o.DenmaPanel[3]);

    OptionRows comments = page.RightRows().Group(" コメント "_t);
    comments.Check("BB_DenmaCommentView", "選択したレースのコメントを表示"_t, o.DenmaCommentView);
    comments.Check("BB_DenmaComment", "コメントがある過去成績を強調"_t, o.DenmaComment);
    comments.Number("DenmaComment", {}, o.DenmaCommentCount, {.Min = 1, .Max = 127, .Unit = "走前までチェック"_t});
}

void BuildSeisekiPage(const OptionPage& page) {
    Options& o = page.Work;
    OptionRows results = page.LeftRows().Group(" 成績 "_t);
    results.Check("BB_SeisekiMulti", "成績ウインドウを複数開く"_t, o.SeisekiMulti);
    results.Check("BB_SeisekiComment", "成績と同時にコメントウインドウを開く"_t, o.SeisekiComment);
    results.Check("BB_SeisekiMovie", "Ravelo再生と同時に成績ウインドウを開く"_t, o.SeisekiMovie);
    results.Choice("BX_IkouSeiseki", "「以降の成績」表示数"_t, o.IkouSeiseki,
                   {"次走のみ", "２走後まで", "３走後まで", "４走後まで", "５走後まで", "６走後まで", "７走後まで",
                    "８走後まで", "９走後まで", "10走後まで"},
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

    OptionRows horses = page.RightRows().Group(" 競走馬 "_t);
    horses.Check("BB_UmaMulti", "競走馬ウインドウを複数開く"_t, o.UmaMulti);
    horses.Check("BB_SaveUmaTab", "競走馬ウインドウの表示ページを記憶する"_t, o.SaveUmaTab);
    horses.Check("BB_SerchKinsin", "「兄弟馬」で近親馬を検索する"_t, o.SerchKinsin);
}

void BuildTouhyouPage(const OptionPage& page) {
    Options& o = page.Work;
    OptionRows bets = page.LeftRows().Group(" 投票 "_t);
    bets.Check("BB_IPATYoyaku", "IPAT投票予約を行う"_t, o.IPATYoyaku);
    bets.Check("BB_ViewTouhyouYoyaku", "投票予約後、投票ウインドウを表示"_t, o.ViewTouhyouYoyaku);
    bets.Check("BB_OddsHikaku", "オッズ比較ウインドウを表示"_t, o.OddsHikaku);
    bets.Number("IPATWait", "自動投票入力ウエイト"_t, o.IPATWait, {10, kLongestIPATWait});
    page.LeftRows()
        .Group(" 馬券帳 "_t)
        .Choice("BX_BakenchouUpdateType", {}, o.BakenchouUpdate,
                {"同じ買い目がある場合は金額を加算する", "同じ買い目がある場合は上書きする"});

    const NumberRange hundreds_of_yen{.Min = 0, .Max = 32767, .Unit = "00円"_t};
    OptionRows amounts = page.RightRows().Group(" 金額 "_t);
    amounts.Number("Kingaku", "初期購入額"_t, o.Kingaku, hundreds_of_yen);
    amounts.Number("Haibun", "初期配分資金 合計額"_t, o.Haibun, hundreds_of_yen);
    amounts.Number("Tani", "金額上下単位"_t, o.Tani, hundreds_of_yen);
}

void BuildRaveloPage(const OptionPage& page) {
    Options& o = page.Work;
    OptionRows video = page.LeftRows().Group(" レース映像 "_t);
    GlyphCheckBox* linked = video.Check("BB_JRV", "JRAレーシングビュアーにリンク"_t, o.JRV);
    // Made in the order in which they stand, which Tab follows: the left column first.
    std::vector<QWidget*> need_link = {
        video.Check("BB_JRVHigh", "高解像度版を再生する"_t, o.JRVHigh),
        video.Check("BB_JRVPatroll", "パトロールビデオをチェックする"_t, o.JRVPatroll),
        video.Check("BB_JRVDouitu", "同一レースの出走馬を上に表示"_t, o.JRVDouitu),
        video.Number("JRVMax", "※同時再生数"_t, o.JRVMaxSetting, {1, 2}),
        video.Number("JPEG", "JPEG画質(%)"_t, o.JpegQuality, {50, 100}),
        video.Choice("BX_JRVLink", {}, o.JRVCtrlClick,
                     {"Ctrlキー+クリックでのみ再生する", "Ctrlキー+クリックで再生しない"}),
    };
    OptionRows running = page.RightRows().Group(" 位置取り "_t);
    GlyphCheckBox* positions = running.Check("BB_JRVPosition", "位置取りを表示"_t, o.JRVPosition);
    need_link.push_back(positions);
    const std::vector<QWidget*> need_positions = {
        running.Check("BB_JRVPositionTime", "タイム・距離を表示"_t, o.JRVPositionTime),
        running.Check("BB_JRVPositionVector", "１角、４角で進行方向を変える"_t, o.JRVPositionVector),
        running.Choice("BX_JRVPositionInterval", "更新頻度"_t, o.JRVPositionInterval,
                       {"1秒間に 1回", "1秒間に 2回", "1秒間に 4回", "1秒間に 5回", "1秒間に10回", "1秒間に20回"},
                       {1, 2, 4, 5, 10, 20}, 4),
    };

    const auto enable = [=] {
        for (QWidget* control : need_link) control->setEnabled(linked->isChecked());
        for (QWidget* control : need_positions) control->setEnabled(linked->isChecked() && positions->isChecked());
    };
    enable();
    for (GlyphCheckBox* box : {linked, positions}) QObject::connect(box, &QAbstractButton::clicked, enable);
}

void BuildEtcPage(const OptionPage& page) {
    Options& o = page.Work;
    Lines groups{"すべてのグループ"};
    for (const GroupeRecord& groupe : page.Shared.State.Groupe) groups.push_back(groupe.Name);

    OptionRows general = page.LeftRows().Group(" その他 "_t);
    general.Check("BB_NitteiReset", "最新開催日の日程を表示"_t, o.NitteiReset);
    general.Check("BB_AutoSave", "メモ・コメントを自動で保存"_t, o.AutoSave);
    general.InvertedCheck("BB_VersionCheck", "最新バージョンをチェックする"_t, o.NoVersionCheck);
    general.Choice("BX_Groupe", "注目馬初期表示ｸﾞﾙｰﾌﾟ"_t, o.CheckGroupe, groups);
    general.Choice("BX_HanroKikan", "坂路調教期間初期"_t, o.HanroKikan,
                   {"すべて表示", "過去30日以内", "過去60日以内", "過去90日以内", "過去180日以内", "過去270日以内",
                    "過去１年以内", "過去２年以内", "過去３年以内", "前走以後", "２走前以後", "３走前以後",
                    "４走前以後", "５走前以後", "10走前以後"});

    OptionRows history = page.RightRows().Group(" 履歴に保存するデータ "_t);
    history.Check("BB_History1", "出馬表"_t, o.HistoryKind[0]);
    history.Check("BB_History2", "成績"_t, o.HistoryKind[1]);
    history.Check("BB_History3", "競走馬"_t, o.HistoryKind[2]);
    history.Check("BB_History4", "Ravelo", o.HistoryKind[3]);

    OptionRows printing = page.RightRows().Group(" 印刷 "_t);
    printing.Check("BB_PrintHigh", "高品質版を印刷する"_t, o.PrintHigh);
    printing.Check("BB_PrintKakudai", "用紙サイズいっぱいに拡大する"_t, o.PrintKakudai);
}

}  // namespace sorvan
