#include "sorvan/betting/touhyou_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "common/controls/cell_text.h"
#include "common/controls/grid_cells.h"
#include "common/controls/grid_layout.h"
#include "common/controls/progress_bar.h"
#include "platform/ui/canvas.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/betting/ipat_run.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/small_services.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace touhyou_column;

constexpr int kListHeight = 200;
constexpr int kShownKumiBytes = 54;
constexpr int kRunningBrowserHeight = 320;

const Text& ReadFailure() {
    static const Text text = "IPAT投票予約の取得に、失敗しました。"_t;
    return text;
}

TGradationButton* MakeMenuButton(const QString& name, TextView caption, int width) {
    auto* button = MakeNamed<TGradationButton>(name, caption);
    button->SetGradationStartColor(Rgb(2, 159, 216));
    button->SetGradationEndColor(Rgb(25, 100, 140));
    button->SetLightColor(Rgb(150, 225, 255));
    button->SetShadowColor(Rgb(25, 100, 140));
    button->SetFontColor(kWhite);
    button->setFont(ToQFont({.Bold = true}));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(width, 20);
    return button;
}

Color StatusColor(std::uint8_t status) {
    switch (static_cast<TouhyouStatus>(status)) {
        case TouhyouStatus::Yoyaku: return Rgb(0, 0, 255);
        case TouhyouStatus::Horyu: return Rgb(0, 128, 0);
        case TouhyouStatus::Touhyou: return Rgb(207, 136, 34);
        case TouhyouStatus::Shippai: return Rgb(255, 0, 0);
        case TouhyouStatus::Haibun: return Rgb(128, 64, 208);
        default: return Rgb(128, 128, 128);
    }
}

bool IsFinished(std::uint8_t status) {
    return status >= static_cast<std::uint8_t>(TouhyouStatus::Sakujo) &&
           status <= static_cast<std::uint8_t>(TouhyouStatus::Shimekiri);
}

// The first 54 bytes, without half a character at the end.
int ShownKumiBytes(TextView kumi) {
    return kumi.Length() < kShownKumiBytes ? kWholeText : LeftWholeCharacters(kumi, kShownKumiBytes).Length();
}

const char* const kChuui =
    "[ IPAT投票支援機能について ]\n\n"
    "・IPAT投票支援機能は、入力された投票内容に従ってIPAT投票の入力を行います。\n\n"
    "・自動投票（買い目の自動決定、条件指定による自動投票など）は行えません。\n\n"
    "・IPAT投票ページの構成が変更された場合、正しく入力が行えなくなる可能性があります。\n\n"
    "・最終確認ページで合計金額を入力して、「投票」ボタンをクリックすると投票内容が送信されます。\n"
    "　送信後の変更・キャンセルは行えませんので、必ず投票内容をご確認下さい。\n\n"
    "・IPAT情報を設定すると、加入者情報を入力せずにIPATで馬券を購入する事ができるようになります。\n"
    "　不特定多数の方が利用可能なパソコンには設定を行わない様ご注意いただき\n"
    "　ご利用の方ご自身の責任で厳重に管理して下さい。\n\n"
    "・本機能の利用によって発生した、いかなる損害につきましても、作者は一切の責任を負いません。\n\n"
    "以上、予めご了承いただいた上で、ご利用下さい。";

}  // namespace

TTouhyouForm::TTouhyouForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Touhyou),
      GP_TouhyouMenu(MakeMenuStrip("GP_TouhyouMenu", 28)),
      GB_IPAT(MakeMenuButton("GB_IPAT", "IPAT投票"_t, 64)),
      GB_Zandaka(MakeMenuButton("GB_Zandaka", "残高確認"_t, 64)),
      GB_Odds(MakeMenuButton("GB_Odds", "ｵｯｽﾞ更新"_t, 64)),
      GB_Haibun(MakeMenuButton("GB_Haibun", "資金配分"_t, 64)),
      GB_Chuui(MakeMenuButton("GB_Chuui", "注意事項"_t, 72)),
      GP_YoyakuInfo(MakeNamed<TGradationPanelN>("GP_YoyakuInfo")),
      SG_TouhyouList(new StringGrid),
      SG_Haibun(new StringGrid),
      P_IPAT(MakeNamed<QWidget>("P_IPAT")) {
    setObjectName("TouhyouForm");
    setWindowTitle(ToQString("IPAT投票支援"_t));
    setWindowIcon(GetIcon("touhyou_on"));
    // Its size comes from its layout: it can be made small, not large.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    ListSortAsc.fill(true);
    HaibunSortAsc.fill(true);

    BuildMenu();
    GP_YoyakuInfo->SetColors({Rgb(2, 159, 216), Rgb(25, 100, 140)});
    GP_YoyakuInfo->SetGradationVector(false);
    GP_YoyakuInfo->SetGradationBevel(false);
    GP_YoyakuInfo->SetFontColor(kWhite);
    GP_YoyakuInfo->setFont(ToQFont({.Points = 11, .Bold = true}));
    GP_YoyakuInfo->SetCaption("合計 予約数"_t);
    GP_YoyakuInfo->setFixedHeight(25);

    SetUpList(*SG_TouhyouList, "SG_TouhyouList", {"日付", "ﾚｰｽ名", "発走", "種別", "買い目", "金額", "ｵｯｽﾞ", "ｽﾃｰﾀｽ"},
              services);
    SG_TouhyouList->SetSelectionMode(GridSelection::RowRange);
    SG_TouhyouList->SetRowCount(2);
    SG_TouhyouList->SetBackColor(kWhite);
    SG_TouhyouList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FitGrid(*SG_TouhyouList);
    SG_TouhyouList->SetOuterWidth(SG_TouhyouList->width() + GetScrollBarExtent(*this));
    SG_TouhyouList->SetOuterHeight(kListHeight);
    SG_TouhyouList->SetPaintHook([this](const CellPaint& cell) { SG_TouhyouListDrawCell(*SG_TouhyouList, cell); });
    connect(SG_TouhyouList, &StringGrid::MousePressed, this, &TTouhyouForm::SG_TouhyouListMouseDown);

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(GP_TouhyouMenu);
    layout->addWidget(GP_YoyakuInfo);
    layout->addWidget(SG_TouhyouList);
    layout->addWidget(BuildHaibunPanel());
    layout->addWidget(P_IPAT, 1);
    P_IPAT->hide();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Enlarge({.FontPrefixes = "BX_ GB_ GP_ L_ P_ SE_ SG_", .SizePrefixes = "BB_ BX_ GB_ GP_ L_ P_ SE_ UD_"});

    run_ = std::make_unique<IpatRun>(services, *this, *P_IPAT);
    connect(run_.get(), &IpatRun::Ended, this, &TTouhyouForm::IpatEnded);
    LoadList();
    SetTouhyouTotal();
}

TTouhyouForm::~TTouhyouForm() = default;

void TTouhyouForm::BuildMenu() {
    QBoxLayout* bar = static_cast<QBoxLayout*>(GP_TouhyouMenu->layout());
    bar->setContentsMargins(4, 0, 8, 0);
    for (TGradationButton* button : {GB_IPAT, GB_Zandaka, GB_Odds}) bar->addWidget(button);
    bar->addSpacing(4);
    bar->addWidget(GB_Haibun);
    bar->addSpacing(4);
    const std::pair<const char*, const char*> statuses[] = {
        {"GB_Yoyaku", "予約"},      {"GB_Keep", "保留"},      {"GB_Delete", "削除"},
        {"GB_YoyakuAll", "全予約"}, {"GB_KeepAll", "全保留"}, {"GB_DeleteAll", "全削除"},
    };
    for (const auto& [name, caption] : statuses) {
        TGradationButton* button = MakeMenuButton(name, Text::FromUtf8(caption), 50);
        bar->addWidget(button);
        status_buttons_.push_back(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] { GB_YoyakuClick(button->Caption()); });
    }
    bar->addStretch(1);
    bar->addSpacing(8);
    GB_Chuui->SetGradationStartColor(kRed);
    GB_Chuui->SetGradationEndColor(kRed);
    GB_Chuui->SetShadowColor(Rgb(162, 52, 0));
    bar->addWidget(GB_Chuui);

    connect(GB_IPAT, &QAbstractButton::clicked, this, [this] { GB_IPATClick(); });
    connect(GB_Zandaka, &QAbstractButton::clicked, this, [this] { GB_ZandakaClick(); });
    connect(GB_Odds, &QAbstractButton::clicked, this, [this] { GB_OddsClick(); });
    connect(GB_Haibun, &QAbstractButton::clicked, this, [this] { GB_HaibunClick(); });
    connect(GB_Chuui, &QAbstractButton::clicked, this,
            UnlessBusy(services_.State, [] { ShowMessage(Text::FromUtf8(kChuui)); }));
}

std::optional<TouhyouRecord> TTouhyouForm::GetTouhyouRecord(int row) const {
    if (row < 1 || row >= SG_TouhyouList->RowCount()) return std::nullopt;
    const Text& cell = SG_TouhyouList->Cell(kDate, row);
    if (cell.IsEmpty()) return std::nullopt;
    const int offset = RowOffset(cell);
    if (offset < 0) return std::nullopt;
    std::optional<TouhyouRecord> record = TouhyouStream_.Get(offset);
    if (!record) ShowMessage(ReadFailure());
    return record;
}

bool TTouhyouForm::PutTouhyouRecord(const TouhyouRecord& record, int row) {
    if (row < 1 || row >= SG_TouhyouList->RowCount() || SG_TouhyouList->Cell(kDate, row).IsEmpty()) return false;
    TouhyouStream_.Put(std::max(RowOffset(SG_TouhyouList->Cell(kDate, row)), 0), record);
    return true;
}

void TTouhyouForm::MarkUnbooked(int row) {
    if (row < 1 || row >= SG_TouhyouList->RowCount() || SG_TouhyouList->Cell(kDate, row).IsEmpty()) return;
    TouhyouStream_.MarkUnbooked(std::max(RowOffset(SG_TouhyouList->Cell(kDate, row)), 0));
}

bool TTouhyouForm::SaveList() {
    if (list_unreadable_) return true;
    // What the list took from an inbox that is still there leaves it with this save.
    const bool saved = ReportFileErrors(
        [this] { SaveReservations(services_.State.Roots.UserFolder, TouhyouStream_.Kept(), inbox_taken_); });
    if (saved) inbox_taken_ = 0;
    return saved;
}

void TTouhyouForm::LoadList() {
    const Path& user = services_.State.Roots.UserFolder;
    // An inbox that couldn't be dropped is still there: what of it the list holds isn't taken in again.
    if (!ReportFileErrors([&] { RecoverReservations(user); })) {
        ReportFileErrors([&] { inbox_taken_ = InboxBytesInList(user); });
    }
    std::optional<std::string> bytes;
    try {
        bytes = ReadFile(ReservationFile(user));
    } catch (const FileError& error) {
        // Whatever the window ends with, this file stays as it is: the list goes into the inbox instead.
        list_unreadable_ = true;
        ShowException(error);
    }
    SG_TouhyouList->ClearRows(1);
    SG_TouhyouList->SetRowCount(2);
    if (bytes) {
        const LoadedRecords loaded = LoadTouhyouBytes(TouhyouStream_, *bytes, IsFutureTime);
        if (loaded.Broken) ShowMessage(ReadFailure());
    }
    ShowRows();
}

// The rows in stream order, or the placeholder of an empty list.
void TTouhyouForm::ShowRows() {
    SG_TouhyouList->ClearRows(1);
    int row = 1;
    for (const auto& [offset, record] : TouhyouStream_.All()) {
        if (record.Status == static_cast<std::uint8_t>(TouhyouStatus::Replaced)) continue;
        SG_TouhyouList->SetRowCells(row++, TouhyouRowCells(record, offset));
    }
    SG_TouhyouList->SetRowCount(std::max(row, 2));
    if (row == 1) SG_TouhyouList->SetCell(kKumi, 1, NoReservations());
    SG_TouhyouList->Repaint();
}

void TTouhyouForm::Load(const WindowContent&) {
    MergeInbox();
    SetTouhyouTotal();
    SetTouhyouButtons();
}

void TTouhyouForm::MergeInbox() {
    const Path& user = services_.State.Roots.UserFolder;
    std::optional<std::string> inbox;
    if (!ReportFileErrors([&] { inbox = ReadFile(InboxFile(user)); }) || !inbox) return;
    if (inbox->size() <= inbox_taken_) return;
    const bool empty_list = SG_TouhyouList->Cell(kDate, 1).Trim().IsEmpty();
    int row = SG_TouhyouList->RowCount() - (empty_list ? 1 : 0);
    const LoadedRecords loaded =
        LoadTouhyouBytes(TouhyouStream_, std::string_view(*inbox).substr(inbox_taken_), IsFutureTime);
    for (const int offset : loaded.Offsets)
        SG_TouhyouList->SetRowCells(row++, TouhyouRowCells(*TouhyouStream_.Get(offset), offset));
    if (!loaded.Offsets.empty()) SG_TouhyouList->SetRowCount(row);
    if (loaded.Broken) ShowMessage(ReadFailure());
    SG_TouhyouList->Repaint();
    // The list is on disk before the inbox goes, in one change; while that can't be, the inbox stays and only what
    // comes behind it is taken in later.
    const bool saved =
        !list_unreadable_ && ReportFileErrors([&] { SaveReservations(user, TouhyouStream_.Kept(), inbox->size()); });
    inbox_taken_ = saved ? 0 : inbox->size();
}

void TTouhyouForm::SetTouhyouTotal() {
    std::vector<Lines> rows;
    for (int row = 1; row < SG_TouhyouList->RowCount(); ++row) rows.push_back(SG_TouhyouList->RowCells(row));
    totals_ = CountTotals(rows);
    GP_YoyakuInfo->SetCaption(TotalsCaption(totals_));
    SetVoteEnabled(totals_.CanVote());
    services_.Windows.ShowReservationLamp(totals_.Pending);
}

void TTouhyouForm::SetVoteEnabled(bool enabled) {
    // Without a start page IPAT isn't used, and neither button can work.
    const bool used = run_ && !run_->StartPage().IsEmpty();
    GB_IPAT->setEnabled(used && enabled);
    GB_Zandaka->setEnabled(used);
}

void TTouhyouForm::SetTouhyouButtons() {
    const bool listed = !SG_TouhyouList->Cell(kDate, 1).IsEmpty();
    GB_Odds->setEnabled(!TouhyouStream_.IsEmpty());
    GB_Haibun->setEnabled(!TouhyouStream_.IsEmpty());
    for (TGradationButton* button : status_buttons_) button->setEnabled(listed);
}

void TTouhyouForm::closeEvent(QCloseEvent* event) {
    if (services_.State.Busy) return event->ignore();
    const Path& user = services_.State.Roots.UserFolder;
    const std::string kept = TouhyouStream_.Kept();
    bool saved = false;
    if (list_unreadable_) {
        // The list that couldn't be read is left for the user; this one waits in the inbox, with what came since.
        MergeInbox();
        saved = ReportFileErrors([&] { SaveFile(InboxFile(user), TouhyouStream_.Kept()); });
    } else {
        saved = SaveList();
    }
    // The list on screen is all there is of the changes made in it: it stays unless the user lets them go.
    if (!saved && !AskYesNo("投票予約を保存できませんでした。\n保存せずに、閉じますか？"_t, Answer::No))
        return event->ignore();
    services_.Windows.ShowReservationLamp(!kept.empty() || FileExists(InboxFile(user)));
    ToolWindow::closeEvent(event);
}

void TTouhyouForm::GB_YoyakuClick(TextView caption) {
    if (services_.State.IsBusy()) return;
    const BusyScope busy(services_.State);
    const bool all = caption.StartsWith("全"_t);
    const TextView word = all ? caption.From(3) : caption;
    const StatusAction action = word == "予約"_t   ? StatusAction::Yoyaku
                                : word == "保留"_t ? StatusAction::Keep
                                                   : StatusAction::Delete;
    const GridRange selection = SG_TouhyouList->Selection();
    bool written = false;
    for (int row = 1; row < SG_TouhyouList->RowCount(); ++row) {
        if (SG_TouhyouList->Cell(kDate, row).IsEmpty()) continue;
        std::optional<TouhyouRecord> record = GetTouhyouRecord(row);
        if (!record) break;
        if (!all && (row < selection.First.Row || row > selection.Last.Row)) continue;
        const std::optional<std::uint8_t> status = StatusAfter(action, record->Status);
        if (!status) continue;
        record->Status = *status;
        PutTouhyouRecord(*record, row);
        SG_TouhyouList->SetCell(kStatus, row, StatusText(*status));
        written = true;
    }
    if (!written) return;
    SetTouhyouTotal();
    SG_TouhyouList->Repaint();
}

void TTouhyouForm::GB_IPATClick() {
    StartRun(IpatMode::Vote);
}

void TTouhyouForm::GB_ZandakaClick() {
    StartRun(IpatMode::Balance);
}

void TTouhyouForm::StartRun(IpatMode mode) {
    const bool vote = mode == IpatMode::Vote;
    if (services_.State.IsBusy()) return;
    if (vote && totals_.Amount > 1'000'000)
        return ShowMessage("合計金額が、１回の購入限度額（100万円）を超えています。"_t);
    if (vote && totals_.Count > kMostEnteredBets)
        return ShowMessage("投票予約件数が、１回の最大数（50件）を超えています。"_t);
    if (HaibunOpen()) return ShowMessage("「決定」か「閉じる」をクリックして、資金配分を終了して下さい。"_t);
    if (vote) {
        bool reserved = false;
        for (int row = 1; row < SG_TouhyouList->RowCount(); ++row)
            reserved |= SG_TouhyouList->Cell(kStatus, row).Contains("予約"_t);
        if (!reserved) return ShowMessage("投票予約がありません。"_t);
        // Reserved rows first, each status in the order of the races.
        SortGrid(*SG_TouhyouList, kPost, SortOrder::Ascending);
        SortGrid(*SG_TouhyouList, kStatus, SortOrder::Descending);
        SG_TouhyouList->Repaint();
        run_->Progress().SetMax(totals_.Count);
        run_->Progress().Reset(0);
    }
    run_->Progress().setVisible(vote);
    // The window goes to the top of the screen, with the pages shown under the list as they are filled in.
    move(x(), GetWorkArea().Top);
    P_IPAT->setFixedHeight(kRunningBrowserHeight);
    P_IPAT->show();
    adjustSize();
    run_->StartIpat(mode);
    if (run_->IsIdle()) IpatEnded(false);
}

void TTouhyouForm::StopWork() {
    run_->Stop();
}

void TTouhyouForm::IpatEnded(bool kept) {
    if (kept) {
        // Down to the taskbar, for the user to go on in IPAT's pages.
        const int frame = frameGeometry().height() - height();
        P_IPAT->setFixedHeight(
            std::max(GetWorkArea().Bottom - frameGeometry().top() - frame - (height() - P_IPAT->height()),
                     kRunningBrowserHeight));
    } else {
        P_IPAT->hide();
        SetTouhyouTotal();
    }
    adjustSize();
}

void TTouhyouForm::GB_OddsClick() {
    if (services_.State.IsBusy()) return;
    const BusyScope busy(services_.State);
    Lines keys;
    for (const auto& [offset, record] : TouhyouStream_.All()) {
        if (std::ranges::find(keys, record.RaceKey) == keys.end()) keys.push_back(record.RaceKey);
    }
    if (keys.empty()) return;
    services_.Windows.FetchRaceDay({.RaceKeys = keys, .TimeSeries = false, .MayShowBanner = false});
    for (int row = 1; row < SG_TouhyouList->RowCount(); ++row) {
        if (SG_TouhyouList->Cell(kDate, row).IsEmpty()) continue;
        std::optional<TouhyouRecord> record = GetTouhyouRecord(row);
        if (!record || record->Points != 1) continue;
        const Text line = services_.Store.GetRecord(OddsKind(*record), record->RaceKey);
        const Lines race =
            record->BetType == ToCode(BetType::Wakuren) ? services_.Store.GetRaceData(record->RaceKey) : Lines();
        const Text odds = RefreshedOdds(
            *record, line,
            race.empty() ? TouhyouRace{} : MakeTouhyouRace(race.front(), Lines(race.begin() + 1, race.end()), {}));
        if (odds.IsEmpty()) continue;
        record->Odds = odds.View().Trim().ToInt(0);
        PutTouhyouRecord(*record, row);
        SG_TouhyouList->SetCell(kOdds, row, OddsCellText(record->Odds));
    }
    SG_TouhyouList->Repaint();
}

void TTouhyouForm::SG_TouhyouListDrawCell(const StringGrid& grid, const CellPaint& cell) const {
    const bool list = &grid == SG_TouhyouList;
    if (!list && cell.Col == haibun_column::kUnits) return;
    const GridLook look = services_.Look();
    CellStyle style{.SortCol = list ? ListSortCol : HaibunSortCol};
    const Text& text = grid.Cell(cell.Col, cell.Row);
    if (cell.Col == kDate) style.TextMode = kShownDate;
    if (list && cell.Col == kPost) style.TextMode = TextAfter(kPostKey);
    if (list && cell.Col == kKumi) style.TextMode = ShownKumiBytes(text);
    // Stakes, odds and payouts stand whole, however large.
    style.Whole = list ? cell.Col == kStake || cell.Col == kOdds
                       : cell.Col >= haibun_column::kStake && cell.Col <= haibun_column::kPayout;
    if (!cell.Fixed && list && !TouhyouStream_.IsEmpty()) {
        const int offset = RowOffset(grid.Cell(kDate, cell.Row));
        const std::optional<TouhyouRecord> record = offset < 0 ? std::nullopt : TouhyouStream_.Get(offset);
        if (!record) {
            FillRect(cell.Painter, cell.Rect, kWhite);
            return;
        }
        if (cell.Col == kStatus) {
            const QRect& rect = cell.Rect;
            FillRect(cell.Painter, {0, 0, rect.width(), rect.height() - 1}, StatusColor(record->Status));
            FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kWhite);
            const QPoint at{Scaled(3, look.GridScale), GetTextMargin(rect.height(), grid.CellFont())};
            DrawOutlineText(cell.Painter, at, text, grid.CellFont().WithBold(true), {});
            if (cell.Row == grid.RowCount() - 1) FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack);
            return;
        }
        if (IsFinished(record->Status)) style.Fill = Rgb(224, 224, 224);
        style.HighlightSelected = record->Status != static_cast<std::uint8_t>(TouhyouStatus::Torikeshi) &&
                                  record->Status != static_cast<std::uint8_t>(TouhyouStatus::Shimekiri);
    } else if (!cell.Fixed && !list && cell.Col == haibun_column::kPayout) {
        const long long payout = text.View().Trim().ToInt(0);
        if (payout != 0 && payout < static_cast<long long>(Sikin()) * 100) style.Ink = kRed;
    }
    DrawGridCell(grid, cell, look, style);
    DrawListRules(grid, cell);
}

void TTouhyouForm::SG_TouhyouListMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) return GridHeaderMouseDown(*SG_TouhyouList, mouse, services_.Layout());
    if (mouse.Button != Qt::LeftButton || mouse.Cell.Row != 0 || mouse.Cell.Col < 0) return;
    const int col = mouse.Cell.Col;
    bool& ascending = ListSortAsc.at(static_cast<std::size_t>(col));
    ListSortCol = col;
    SortGrid(*SG_TouhyouList, col, ascending ? SortOrder::Ascending : SortOrder::Descending,
             [col](TextView a, TextView b) { return CompareListCells(col, a, b); });
    ascending = !ascending;
    SG_TouhyouList->Repaint();
}

}  // namespace sorvan
