#include "sorvan/racecard_panels/sankou_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>

#include "common/records/race_line.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/logic/card_links.h"
#include "sorvan/racecard/logic/card_texts.h"
#include "sorvan/racecard/logic/page_defaults.h"
#include "sorvan/racecard_panels/data/course_surface.h"
#include "sorvan/racecard_panels/sankou_grid.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

QComboBox* MakeList(const QString& name, const Lines& items, int bytes) {
    QComboBox* box = MakePicker(name, bytes);
    for (const Text& item : items) box->addItem(ToQString(item));
    box->setMaxVisibleItems(21);
    return box;
}

QCheckBox* MakeTick(const QString& name, TextView caption) {
    auto* box = new QCheckBox(ToQString(caption));
    box->setObjectName(name);
    return box;
}

QToolButton* MakeSwitch(const QString& name, TextView caption) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(ToQString(caption));
    button->setCheckable(true);
    return button;
}

void SetTicked(QCheckBox* box, bool ticked) {
    box->setChecked(ticked);
}

void SetItem(QComboBox* box, int item) {
    box->setCurrentIndex(item < box->count() ? item : -1);
}

}  // namespace

SankouPage::SankouPage(const Services& services, RunnerList& runners)
    : services_(services),
      SG_DenmaS(runners),
      P_SankouS(new QWidget),
      L_SankouNone(new QLabel(ToQString("　　　　　該当するレースは、ありません"_t))),
      SG_Sankou(new SankouGrid(services)) {
    setObjectName("P_Sankou");
    P_SankouS->setObjectName("P_SankouS");
    MakeTightLayout(*P_SankouS, QBoxLayout::TopToBottom);
    L_SankouNone->setObjectName("L_SankouNone");
    L_SankouNone->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_SankouNone->setMargin(8);

    auto* results = new QWidget;
    auto* stack = new QStackedLayout(results);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(SG_Sankou);
    stack->addWidget(L_SankouNone);

    QBoxLayout* column = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    column->addWidget(BuildFilters());
    QBoxLayout* row = MakeTightLayout(*new QWidget, QBoxLayout::LeftToRight);
    row->addWidget(P_SankouS);
    row->addWidget(results, 1);
    column->addWidget(row->parentWidget(), 1);
    SG_Sankou->hide();

    ConnectFilters();
    ConnectRunnerList();
    ConnectTemplates();
    SetSankouList({});
    ApplyZoom(*this, services.Enlargement());
}

QWidget* SankouPage::BuildFilters() {
    auto* menu = new QWidget;
    menu->setObjectName("GP_SankouMenu");
    auto* rows = new QVBoxLayout(menu);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    rows->addLayout(first);
    rows->addLayout(second);
    for (QHBoxLayout* line : {first, second}) line->setSpacing(4);

    first->addWidget(BX_SankouJiku = MakeList("BX_SankouJiku", {"全馬"}, 22));
    first->addWidget(BB_SankouSelect = MakeTick("BB_SankouSelect", "選択馬のみ"_t));
    first->addSpacing(8);
    first->addWidget(GS_Zenkyori = MakeSwitch("GS_Zenkyori", "全距離"_t));
    first->addWidget(GS_Doukyori = MakeSwitch("GS_Doukyori", "同距離"_t));
    first->addWidget(GS_Kinkyori = MakeSwitch("GS_Kinkyori", "近距離"_t));
    first->addWidget(BX_SankouKyori = MakePicker("BX_SankouKyori", 8));
    BX_SankouKyori->setMaxVisibleItems(20);
    first->addSpacing(8);
    first->addWidget(BB_SankouDou = MakeTick("BB_SankouDou", "同"_t));
    first->addWidget(BB_SankouSiba = MakeTick("BB_SankouSiba", "芝"_t));
    first->addWidget(BB_SankouDirt = MakeTick("BB_SankouDirt", "ダ"_t));
    first->addWidget(BB_SankouShougai = MakeTick("BB_SankouShougai", "障"_t));
    first->addSpacing(8);
    const std::array<std::pair<const char*, TextView>, 4> goings{{{"BB_SankouRyou", "良"_t},
                                                                  {"BB_SankouYayaomo", "稍"_t},
                                                                  {"BB_SankouOmo", "重"_t},
                                                                  {"BB_SankouFuryou", "不"_t}}};
    for (std::size_t going = 0; going < goings.size(); ++going) {
        first->addWidget(BB_SankouBaba[going] = MakeTick(goings[going].first, goings[going].second));
    }
    first->addStretch();

    second->addWidget(BX_SankouJyou = MakeList("BX_SankouJyou", GetSankouJyouItems(), 6));
    second->addWidget(BX_SankouClass = MakeList("BX_SankouClass", GetSankouClassItems(), 12));
    second->addWidget(BX_SankouKako = MakeList("BX_SankouKako", GetSankouKakoItems(), 14));
    second->addWidget(BX_SankouChaku = MakeList("BX_SankouChaku", GetSankouChakuItems(), 8));
    second->addWidget(BX_SankouNinki = MakeList("BX_SankouNinki", GetSankouNinkiItems(), 12));
    second->addWidget(BX_SankouSa = MakeList("BX_SankouSa", GetSankouSaItems(), 11));
    second->addSpacing(8);
    second->addWidget(BX_SankouList = MakePicker("BX_SankouList", 20));
    second->addWidget(GB_SankouSave = new QPushButton(ToQString("保存"_t)));
    second->addWidget(GB_SankouDelete = new QPushButton(ToQString("削除"_t)));
    GB_SankouSave->setObjectName("GB_SankouSave");
    GB_SankouDelete->setObjectName("GB_SankouDelete");
    second->addStretch();
    return menu;
}

void SankouPage::ConnectFilters() {
    const AppState& state = services_.State;
    for (QComboBox* box :
         {BX_SankouJiku, BX_SankouJyou, BX_SankouClass, BX_SankouKako, BX_SankouChaku, BX_SankouNinki, BX_SankouSa}) {
        ConnectChoice(*box, state, [this] { SetSankou(); });
    }
    for (QCheckBox* box : {BB_SankouSelect, BB_SankouDou, BB_SankouSiba, BB_SankouDirt, BB_SankouShougai}) {
        ConnectTick(*box, state, [this](bool) { SetSankou(); });
    }
    for (QCheckBox* box : BB_SankouBaba) ConnectTick(*box, state, [this](bool) { SetSankou(); });
    ConnectChoice(*BX_SankouKyori, state, [this] {
        GS_Zenkyori->setChecked(BX_SankouKyori->currentIndex() == 0);
        GS_Doukyori->setChecked(false);
        GS_Kinkyori->setChecked(false);
        SetSankou();
    });
    for (QToolButton* button : {GS_Zenkyori, GS_Doukyori, GS_Kinkyori}) {
        connect(button, &QToolButton::clicked, this, [this, button] {
            if (services_.State.IsBusy()) return button->setChecked(!button->isChecked());
            ChooseSwitch(button);
            BX_SankouKyori->setCurrentIndex(BX_SankouKyori->count() > 0 ? 0 : -1);
            SetSankou();
        });
    }
}

void SankouPage::ChooseSwitch(QToolButton* down) {
    for (QToolButton* button : {GS_Zenkyori, GS_Doukyori, GS_Kinkyori}) button->setChecked(button == down);
}

void SankouPage::ConnectRunnerList() {
    connect(&SG_DenmaS, &StringGrid::Clicked, this, [this](GridCell cell) {
        if (!IsShown() || services_.State.IsBusy() || model_ == nullptr) return;
        // A runner shown as 取消 is no axis, as on the training tab.
        if (cell.Row >= 1 && cell.Row <= model_->RunnerCount() && !IsShownScratched(model_->Runner(cell.Row - 1))) {
            BX_SankouJiku->setCurrentIndex(cell.Row);
        }
        SetSankou();
    });
    connect(&SG_DenmaS, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (!IsShown() || services_.State.IsBusy() || mouse.Button != Qt::RightButton || mouse.Cell.Row < 1) return;
        BX_SankouJiku->setCurrentIndex(0);
        SetSankou();
    });
}

bool SankouPage::IsShown() const {
    return SG_DenmaS.parentWidget() == P_SankouS;
}

SankouFilter SankouPage::ReadFilter() const {
    SankouFilter filter{
        .Jiku = std::max(BX_SankouJiku->currentIndex(), 0),
        .SelectOnly = BB_SankouSelect->isChecked(),
        .Switch = GS_Zenkyori->isChecked()   ? SankouKyori::All
                  : GS_Kinkyori->isChecked() ? SankouKyori::Near
                                             : SankouKyori::Same,
        .KyoriItem = BX_SankouKyori->currentIndex(),
        .Kyori = ToText(BX_SankouKyori->currentText()).View().Left(4).ToInt(),
        .Dou = BB_SankouDou->isChecked(),
        .Siba = BB_SankouSiba->isChecked(),
        .Dirt = BB_SankouDirt->isChecked(),
        .Shougai = BB_SankouShougai->isChecked(),
        .Jyou = BX_SankouJyou->currentIndex(),
        .Class = BX_SankouClass->currentIndex(),
        .Kako = BX_SankouKako->currentIndex(),
        .Chaku = BX_SankouChaku->currentIndex(),
        .Ninki = BX_SankouNinki->currentIndex(),
        .Sa = BX_SankouSa->currentIndex(),
    };
    for (std::size_t going = 0; going < filter.Baba.size(); ++going) {
        filter.Baba[going] = BB_SankouBaba[going]->isChecked();
    }
    return filter;
}

void SankouPage::ShowFilter(const SankouFilter& filter) {
    ChooseSwitch(filter.Switch == SankouKyori::All    ? GS_Zenkyori
                 : filter.Switch == SankouKyori::Near ? GS_Kinkyori
                                                      : GS_Doukyori);
    SetItem(BX_SankouJyou, filter.Jyou);
    SetTicked(BB_SankouDou, filter.Dou);
    SetTicked(BB_SankouSiba, filter.Siba);
    SetTicked(BB_SankouDirt, filter.Dirt);
    SetTicked(BB_SankouShougai, filter.Shougai);
    for (std::size_t going = 0; going < filter.Baba.size(); ++going)
        SetTicked(BB_SankouBaba[going], filter.Baba[going]);
    SetItem(BX_SankouKyori, filter.KyoriItem);
    SetItem(BX_SankouChaku, filter.Chaku);
    SetItem(BX_SankouNinki, filter.Ninki);
    SetItem(BX_SankouKako, filter.Kako);
    SetItem(BX_SankouClass, filter.Class);
    SetItem(BX_SankouSa, filter.Sa);
}

void SankouPage::RaceLoaded(const RaceCardModel& model, BetMarks /*marks*/) {
    model_ = &model;
    memo_.Forget();
    BX_SankouJiku->clear();
    for (const Text& item : GetSankouJikuItems(model)) BX_SankouJiku->addItem(ToQString(item));
    BX_SankouJiku->setCurrentIndex(0);
    BX_SankouKyori->clear();
    const SankouSurfaces surfaces = GetSankouSurfaces(model);
    ShowFilter({.Switch = SankouKyori::Same,
                .KyoriItem = -1,
                .Siba = surfaces.Siba,
                .Dirt = surfaces.Dirt,
                .Shougai = surfaces.Shougai});
    SG_Sankou->SetRows({}, {}, {});
    SG_Sankou->hide();
}

bool SankouPage::Enter(const RaceCardModel& model) {
    if (model_ != &model) RaceLoaded(model, BetMarks::Keep);
    memo_.Forget();
    SG_DenmaS.MoveInto(*P_SankouS, RunnerList::Beside::Sankou);
    P_SankouS->layout()->addWidget(&SG_DenmaS);
    // The tab is filled also when the chosen set can't be read, with the filters as they stand.
    if (BX_SankouList->currentIndex() > 0) LoadSankouTemplate();
    SetSankou();
    return true;
}

void SankouPage::SetSankou() {
    if (model_ == nullptr || services_.State.IsBusy()) return;
    const RaceCardModel& model = *model_;
    SankouResult result;
    {
        const BusyScope busy(services_.State);
        GB_SankouSave->setEnabled(true);
        HoldSurfacesToTheRace(model);
        const bool listing = BX_SankouKyori->count() == 0;
        if (!ReportFileErrors([&] {
                result = sorvan::SetSankou(services_.Store, model, ReadFilter(), listing,
                                           services_.State.Settings.KinkyoriTable, memo_);
            })) {
            return ClearResults();
        }
        if (listing) {
            for (const Text& item : result.Distances) BX_SankouKyori->addItem(ToQString(item));
            BX_SankouKyori->setCurrentIndex(0);
        }
        SetSankouSeiseki(result.Counts);
        const int axis = BX_SankouJiku->currentIndex();
        // The item as the card spells it: the box's text would spell some extension characters with other codes.
        const Lines items = GetSankouJikuItems(model);
        const Text axis_item = axis > 0 && axis < std::ssize(items) ? items[static_cast<std::size_t>(axis)] : Text();
        SG_DenmaS.SetMarks({.AxisChosen = axis > 0});
        if (axis > 0) SG_DenmaS.SetRow(axis);
        const bool found = !result.Rows.empty();
        SG_Sankou->SetRows(result.Rows, axis_item, JoinCardHorseIds(model));
        SG_Sankou->setVisible(found);
        L_SankouNone->setVisible(!found);
        if (found) SG_Sankou->raise();
    }
}

void SankouPage::HoldSurfacesToTheRace(const RaceCardModel& model) {
    const bool dou = BB_SankouDou->isChecked();
    for (QCheckBox* box : {BB_SankouSiba, BB_SankouDirt, BB_SankouShougai}) box->setEnabled(!dou);
    if (!dou) return;
    const CourseSurface surface = CourseSurfaceOf(RaceLine(model.RaLine).TrackCode());
    BB_SankouSiba->setChecked(surface == CourseSurface::Turf);
    BB_SankouDirt->setChecked(surface == CourseSurface::Dirt);
    BB_SankouShougai->setChecked(surface == CourseSurface::Jump);
}

// Nothing found under the filter before stands under this one: neither its races nor the counts.
void SankouPage::ClearResults() {
    SG_Sankou->SetRows({}, {}, {});
    SG_Sankou->hide();
    L_SankouNone->hide();
    for (int row = 1; row < SG_DenmaS.RowCount(); ++row) SG_DenmaS.SetCell(RunnerList::kFukusho, row, {});
    SG_DenmaS.Repaint();
}

void SankouPage::SetSankouSeiseki(const std::vector<SankouCount>& counts) {
    for (int slot = 0; slot < std::ssize(counts); ++slot) {
        SG_DenmaS.SetCell(RunnerList::kFukusho, slot + 1, FormatSankouCount(counts[static_cast<std::size_t>(slot)]));
    }
    SG_DenmaS.Repaint();
}

}  // namespace sorvan
