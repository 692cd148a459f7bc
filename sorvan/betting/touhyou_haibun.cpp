// The reservation window's distribution panel: the combinations of the chosen reservations, a fund spread over them,
// and the single reservations that they become.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <unordered_map>

#include "common/controls/grid_cells.h"
#include "common/controls/grid_layout.h"
#include "platform/ui/message_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/betting/touhyou_form.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace haibun_column;

constexpr int kPanelHeight = 200;
constexpr int kButtonWidth = 56;
constexpr int kMethodButtonWidth = 52;
constexpr int kButtonHeight = 22;
constexpr int kControlsMargin = 6;
constexpr int kLineSpacing = 6;
constexpr int kUnitsWidth = 56;
constexpr int kGap = 4;
constexpr int kPickerBytes = 14;
constexpr int kEmptyListRows = 2;  // the heading and one blank row, as the list stands with no combinations

// The ways of spreading the fund, known by the captions that a click hands on; a gap sets the two that first stake
// each row to pay the whole fund back apart from the two that don't.
struct MethodButton {
    const char* Name;
    const char* Caption;
    bool GapBefore = false;
};
constexpr MethodButton kMethodButtons[] = {{"GB_HaibunKintou", "均等"},
                                           {"GB_HaibunHaraimodosi", "払戻し"},
                                           {"GB_HaibunMotogaesi", "元返し", true},
                                           {"GB_HaibunMotoKintou", "＋均等"}};

TGradationButton* MakePanelButton(const QString& name, TextView caption, int width = kButtonWidth) {
    auto* button = MakeNamed<TGradationButton>(name, caption);
    button->setFixedSize(width, kButtonHeight);
    return button;
}

QLabel* MakeLabel(const QString& name, TextView caption) {
    auto* label = MakeNamed<QLabel>(name, ToQString(caption));
    return label;
}

// The fund and the single stake: an up-down beside its edit, in units of 100 yen.
std::pair<UpDown*, NumericEdit*> MakeUnits(const QString& name, int position, int step) {
    auto* edit = MakeNamed<NumericEdit>("SE_" + name, NumberFormat{.Digits = 5});
    edit->setFixedWidth(kUnitsWidth);
    auto* arrows = MakeNamed<UpDown>("UD_" + name);
    arrows->SetRange(0, kMaxUnits);
    arrows->SetBuddy(edit);
    arrows->SetIncrement(std::max(step, 1));
    arrows->SetPosition(position);
    return {arrows, edit};
}

// A line of the controls from the left, a null among them standing for a small gap.
QHBoxLayout* MakeLine(std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    for (QWidget* widget : widgets) {
        if (widget == nullptr) {
            line->addSpacing(kGap);
        } else {
            line->addWidget(widget);
        }
    }
    line->addStretch(1);
    return line;
}

}  // namespace

QWidget* TTouhyouForm::BuildHaibunPanel() {
    P_Haibun = MakeNamed<QWidget>("P_Haibun");
    QWidget* controls = BuildHaibunControls();
    BuildHaibunList();

    QBoxLayout* layout = MakeTightLayout(*P_Haibun, QBoxLayout::LeftToRight);
    layout->addWidget(controls, 1);
    layout->addWidget(SG_Haibun);
    P_Haibun->setFixedHeight(kPanelHeight);
    P_Haibun->hide();
    return P_Haibun;
}

QWidget* TTouhyouForm::BuildHaibunControls() {
    const Options& settings = services_.State.Settings;
    auto* controls = new QWidget;
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(kControlsMargin, kControlsMargin, kControlsMargin, kControlsMargin);
    grid->setVerticalSpacing(kLineSpacing);

    auto* GB_HaibunSet = MakePanelButton("GB_HaibunSet", "決定"_t);
    auto* GB_HaibunClose = MakePanelButton("GB_HaibunClose", "閉じる"_t);
    auto* GB_HaibunReset = MakePanelButton("GB_HaibunReset", "ﾘｾｯﾄ"_t);
    auto* GB_HaibunDelete = MakePanelButton("GB_HaibunDelete", "削除"_t);
    auto* GB_KobetuSet = MakePanelButton("GB_KobetuSet", "セット"_t);
    std::tie(UD_Sikin, SE_Sikin) = MakeUnits("Sikin", settings.Haibun, settings.Tani);
    std::tie(UD_Kobetu, SE_Kobetu) = MakeUnits("Kobetu", settings.Kingaku, settings.Tani);
    L_Zankin = MakeLabel("L_Zankin", {});
    BX_Haibun = MakePicker("BX_Haibun", kPickerBytes);
    BX_Haibun->addItem(ToQString("低オッズを優先"_t));
    BX_Haibun->addItem(ToQString("高オッズを優先"_t));
    BX_Haibun->setCurrentIndex(std::clamp(settings.HaibunType, 0, 1));

    int row = 0;
    grid->addLayout(MakeLine({GB_HaibunSet, GB_HaibunClose}), row++, 0);
    grid->addLayout(MakeLine({MakeLabel("L_Touhyou1", "合計資金"_t), nullptr, UD_Sikin, SE_Sikin,
                              MakeLabel("L_Touhyou3", "00円"_t)}),
                    row++, 0);
    grid->addWidget(L_Zankin, row++, 0);
    grid->addLayout(MakeLine({MakeLabel("L_Touhyou2", "個別"_t), nullptr, UD_Kobetu, SE_Kobetu,
                              MakeLabel("L_Touhyou4", "00円"_t), nullptr, nullptr, GB_KobetuSet}),
                    row++, 0);
    grid->addLayout(MakeLine({GB_HaibunReset, GB_HaibunDelete}), row++, 0);
    grid->addLayout(BuildHaibunMethods(), row++, 0);
    grid->addWidget(BX_Haibun, row++, 0);
    grid->setRowStretch(row, 1);  // the lines keep to the top of a taller panel

    const AppState& state = services_.State;
    connect(GB_HaibunSet, &QAbstractButton::clicked, this, [this] { GB_HaibunSetClick(); });
    connect(GB_HaibunClose, &QAbstractButton::clicked, this, UnlessBusy(state, [this] { GB_HaibunCloseClick(); }));
    connect(GB_HaibunReset, &QAbstractButton::clicked, this, UnlessBusy(state, [this] { GB_HaibunResetClick(); }));
    connect(GB_HaibunDelete, &QAbstractButton::clicked, this, UnlessBusy(state, [this] { GB_HaibunDeleteClick(); }));
    const auto kobetu_edit = UnlessBusy(state, [this] {
        if (const std::optional<int> units = SE_Kobetu->Value()) SetKobetu(*units);
    });
    connect(SE_Kobetu, &QLineEdit::textEdited, this, kobetu_edit);
    connect(GB_KobetuSet, &QAbstractButton::clicked, this, kobetu_edit);
    connect(UD_Kobetu, &UpDown::Clicked, this,
            UnlessBusy(state, [this] { SetKobetu(static_cast<std::int16_t>(UD_Kobetu->Position())); }));
    connect(UD_Sikin, &UpDown::Clicked, this, [this] { SetZankin(); });
    connect(SE_Sikin, &QLineEdit::textEdited, this, [this] { SetZankin(); });
    connect(BX_Haibun, &QComboBox::activated, this, [this](int index) { services_.State.Settings.HaibunType = index; });
    return controls;
}

QHBoxLayout* TTouhyouForm::BuildHaibunMethods() {
    auto* methods = new QHBoxLayout;
    methods->setSpacing(0);
    for (const MethodButton& method : kMethodButtons) {
        TGradationButton* button = MakePanelButton(method.Name, Text::FromUtf8(method.Caption), kMethodButtonWidth);
        if (method.GapBefore) methods->addSpacing(kGap);
        methods->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] { GB_HaibunKintouClick(button->Caption()); });
    }
    methods->addStretch(1);
    return methods;
}

void TTouhyouForm::BuildHaibunList() {
    SetUpList(*SG_Haibun, "SG_Haibun", {"日付", "ﾚｰｽ名", "種別", "買い目", "金額", "ｵｯｽﾞ", "払戻し", ""}, services_);
    SG_Haibun->SetSelectionMode(GridSelection::RowRange);
    SG_Haibun->SetRowCount(kEmptyListRows);
    SG_Haibun->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FitGrid(*SG_Haibun);
    SG_Haibun->SetOuterWidth(SG_Haibun->width() + GetScrollBarExtent(*this));
    SG_Haibun->SetOuterHeight(kPanelHeight);
    SG_Haibun->SetPaintHook([this](const CellPaint& cell) { SG_TouhyouListDrawCell(*SG_Haibun, cell); });
    connect(SG_Haibun, &StringGrid::MousePressed, this, &TTouhyouForm::SG_HaibunMouseDown);
}

bool TTouhyouForm::HaibunOpen() const {
    return P_Haibun->isVisibleTo(this);
}

int TTouhyouForm::Sikin() const {
    return SE_Sikin->Value() ? UD_Sikin->Position() : 0;
}

std::vector<HaibunRow> TTouhyouForm::HaibunGridRows() const {
    std::vector<HaibunRow> rows;
    if (!HaibunOpen()) return rows;
    for (int row = 1; row < SG_Haibun->RowCount(); ++row) {
        HaibunRow cells = SG_Haibun->RowCells(row);
        cells.resize(kCount);
        rows.push_back(std::move(cells));
    }
    return rows;
}

void TTouhyouForm::PutHaibunRows(const std::vector<HaibunRow>& rows) {
    SG_Haibun->ClearRows(1);
    for (int row = 1; const HaibunRow& cells : rows) SG_Haibun->SetRowCells(row++, cells);
    SG_Haibun->SetRowCount(std::max(static_cast<int>(rows.size()) + 1, 2));
    SG_Haibun->SetCell(kDate, 0, Format("({}点)　日付", rows.size()));
    SG_Haibun->Repaint();
}

void TTouhyouForm::ShowHaibun(bool shown) {
    P_Haibun->setVisible(shown);
    if (!shown) L_Zankin->clear();
    adjustSize();
}

void TTouhyouForm::GB_HaibunClick() {
    if (services_.State.IsBusy()) return;
    const BusyScope busy(services_.State);
    std::vector<HaibunRow> rows = HaibunGridRows();
    const GridRange selection = SG_TouhyouList->Selection();
    // Rows of one race share its runners, made once.
    std::unordered_map<Text, TouhyouRace, TextHash, std::equal_to<>> races;
    const auto race_of = [&](const Text& race_key) -> const TouhyouRace& {
        auto found = races.find(race_key);
        if (found == races.end()) {
            const Lines race = services_.Store.GetRaceData(race_key);
            found = races
                        .try_emplace(race_key, race.empty() ? TouhyouRace{}
                                                            : MakeTouhyouRace(race.front(),
                                                                              Lines(race.begin() + 1, race.end()), {}))
                        .first;
        }
        return found->second;
    };
    for (int row = selection.First.Row; row <= selection.Last.Row; ++row) {
        std::optional<TouhyouRecord> record = GetTouhyouRecord(row);
        // Only what is reserved takes part: the other statuses stay as they are through the distribution.
        if (!record || record->Status != static_cast<std::uint8_t>(TouhyouStatus::Yoyaku)) continue;
        const Text line = services_.Store.GetRecord(OddsKind(*record), record->RaceKey);
        if (line.IsEmpty()) {
            ShowMessage("オッズデータがありません。"_t);
            continue;
        }
        const int offset = RowOffset(SG_TouhyouList->Cell(touhyou_column::kDate, row));
        std::vector<HaibunRow> made = HaibunRows(*record, offset, line, race_of(record->RaceKey));
        if (made.empty()) continue;
        std::ranges::move(made, std::back_inserter(rows));
        record->Status = static_cast<std::uint8_t>(TouhyouStatus::Haibun);
        PutTouhyouRecord(*record, row);
        SG_TouhyouList->SetCell(touhyou_column::kStatus, row, StatusText(record->Status));
        haibun_members_.push_back(offset);
    }
    if (rows.empty()) return;
    SG_TouhyouList->Repaint();
    PutHaibunRows(rows);
    ShowHaibun(true);
    SetZankin();
}

void TTouhyouForm::GB_HaibunCloseClick() {
    const BusyScope busy(services_.State);
    for (int row = 1; row < SG_TouhyouList->RowCount(); ++row) {
        std::optional<TouhyouRecord> record =
            SG_TouhyouList->Cell(touhyou_column::kDate, row).IsEmpty() ? std::nullopt : GetTouhyouRecord(row);
        if (!record || record->Status != static_cast<std::uint8_t>(TouhyouStatus::Haibun)) continue;
        record->Status = static_cast<std::uint8_t>(TouhyouStatus::Yoyaku);
        PutTouhyouRecord(*record, row);
        SG_TouhyouList->SetCell(touhyou_column::kStatus, row, StatusText(record->Status));
    }
    haibun_members_.clear();
    SG_TouhyouList->Repaint();
    ShowHaibun(false);
    SetTouhyouTotal();
}

void TTouhyouForm::GB_HaibunResetClick() {
    std::vector<HaibunRow> rows = HaibunGridRows();
    ResetHaibun(rows);
    PutHaibunRows(rows);
    SetZankin();
}

void TTouhyouForm::GB_HaibunDeleteClick() {
    std::vector<HaibunRow> rows = HaibunGridRows();
    const GridRange selection = SG_Haibun->Selection();
    const int first = std::max(selection.First.Row, 1) - 1;
    const int last = std::min(selection.Last.Row, static_cast<int>(rows.size()));
    if (last <= first) return;
    if (static_cast<int>(rows.size()) - (last - first) < 1) return GB_HaibunCloseClick();
    rows.erase(rows.begin() + first, rows.begin() + last);
    PutHaibunRows(rows);
    SG_Haibun->SetRow(std::min(first + 1, static_cast<int>(rows.size())));
    SetZankin();
}

void TTouhyouForm::SetKobetu(long long units) {
    std::vector<HaibunRow> rows = HaibunGridRows();
    const GridRange selection = SG_Haibun->Selection();
    for (int row = selection.First.Row; row <= selection.Last.Row; ++row) {
        if (row >= 1 && row <= static_cast<int>(rows.size()))
            SetHaibunStake(rows[static_cast<std::size_t>(row - 1)], units);
    }
    PutHaibunRows(rows);
    SetZankin();
}

void TTouhyouForm::GB_HaibunKintouClick(TextView caption) {
    if (services_.State.IsBusy()) return;
    const std::optional<HaibunMethod> method = HaibunMethodOf(caption);
    if (!method) return;
    if (Sikin() == 0) return ShowMessage("合計資金を入力して下さい。"_t);
    const BusyScope busy(services_.State);
    std::vector<HaibunRow> rows = HaibunGridRows();
    Distribute(rows, *method, Sikin(), BX_Haibun->currentIndex() == 1);
    PutHaibunRows(rows);
    SetZankin();
}

void TTouhyouForm::SetZankin() {
    if (!HaibunOpen()) return;
    L_Zankin->setText(ToQString(ZankinText(Zankin(HaibunGridRows(), Sikin()))));
    SG_Haibun->Repaint();
}

void TTouhyouForm::GB_HaibunSetClick() {
    if (services_.State.IsBusy()) return;
    const std::vector<HaibunRow> rows = HaibunGridRows();
    const auto staked = [](const HaibunRow& row) { return StakeOf(row) > 0; };
    if (std::ranges::none_of(rows, staked)) return ShowMessage("購入金額を入力して下さい。"_t);
    if (!std::ranges::all_of(rows, staked) &&
        !AskYesNo("金額が0円の買い目は削除されますが、よろしいですか？"_t, Answer::No)) {
        return;
    }
    const BusyScope busy(services_.State);
    // The list row that each distribution row came from, by its first cell; the last of equal cells wins.
    std::unordered_map<Text, int, TextHash, std::equal_to<>> list_rows;
    for (int list_row = 1; list_row < SG_TouhyouList->RowCount(); ++list_row)
        list_rows.insert_or_assign(SG_TouhyouList->Cell(touhyou_column::kDate, list_row), list_row);
    Text last_key;
    TouhyouRace race;
    for (const HaibunRow& row : rows) {
        if (!staked(row)) continue;
        const auto found = list_rows.find(row[kDate]);
        const std::optional<TouhyouRecord> source =
            found == list_rows.end() ? std::nullopt : GetTouhyouRecord(found->second);
        if (!source) {
            ShowMessage("データの取得に失敗しました。"_t);
            continue;
        }
        if (source->RaceKey != last_key) {
            const Lines lines = services_.Store.GetRaceData(source->RaceKey);
            race = lines.empty() ? TouhyouRace{}
                                 : MakeTouhyouRace(lines.front(), Lines(lines.begin() + 1, lines.end()), {});
            last_key = source->RaceKey;
        }
        TouhyouStream_.Append(SingleReservation(*source, row, race));
    }
    // Only the reservations of this distribution are replaced; others waiting without a stake stay.
    for (const int offset : haibun_members_) {
        std::optional<TouhyouRecord> record = TouhyouStream_.Get(offset);
        if (!record || record->Status != static_cast<std::uint8_t>(TouhyouStatus::Haibun)) continue;
        record->Status = static_cast<std::uint8_t>(TouhyouStatus::Replaced);
        TouhyouStream_.Put(offset, *record);
    }
    haibun_members_.clear();
    ShowRows();
    SortGrid(*SG_TouhyouList, touhyou_column::kPost, SortOrder::Ascending);
    ShowHaibun(false);
    SetTouhyouTotal();
    SetTouhyouButtons();
}

void TTouhyouForm::SG_HaibunMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) return GridHeaderMouseDown(*SG_Haibun, mouse, services_.Layout());
    if (mouse.Button != Qt::LeftButton || mouse.Cell.Row != 0 || mouse.Cell.Col < 0) return;
    const int col = mouse.Cell.Col;
    bool& ascending = HaibunSortAsc.at(static_cast<std::size_t>(col));
    HaibunSortCol = col;
    std::vector<HaibunRow> rows = HaibunGridRows();
    SortHaibun(rows, col, ascending);
    ascending = !ascending;
    PutHaibunRows(rows);
}

}  // namespace sorvan
