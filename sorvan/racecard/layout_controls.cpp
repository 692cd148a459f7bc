#include "sorvan/racecard/layout_controls.h"

#include <QComboBox>
#include <QHBoxLayout>

#include "platform/ui/qt_text.h"
#include "sorvan/racecard/data/runner_order.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/windows/file_errors.h"

namespace sorvan {
namespace {

TGradationSwitch* MakeSwitch(const QString& name, TextView caption) {
    auto* control = new TGradationSwitch(caption);
    control->setObjectName(name);
    control->setFixedSize(44, 20);
    control->setFocusPolicy(Qt::NoFocus);
    control->SetWakuColor(palette::kRule);
    control->SetUpGradationEndColor(palette::kWindow);
    control->SetUpShadowColor(palette::kRule);
    control->SetDownGradationStartColor(Rgb(150, 190, 255));
    control->SetDownGradationEndColor(palette::kSelection);
    control->SetDownShadowColor(palette::kAccent);
    return control;
}

}  // namespace

LayoutControls::LayoutControls(const AppState& state)
    : state_(state), BX_Denma(new QComboBox), GS_Kotei(MakeSwitch("GS_Kotei", "固定"_t)) {
    BX_Denma->setObjectName("BX_Denma");
    BX_Denma->setMaxVisibleItems(16);
    ReadLayoutList();
    choice_.Grid.ScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(BX_Denma);
    row->addSpacing(4);
    row->addWidget(GS_Kotei);
    row->addSpacing(4);
    for (int number = 0; const TextView caption : {"馬番"_t, "着順"_t, "人気"_t}) {
        TGradationSwitch* control = MakeSwitch(QString("GS_DenmaJyun%1").arg(number + 1), caption);
        row->addWidget(GS_DenmaJyun.at(static_cast<std::size_t>(number)) = control);
        connect(control, &QAbstractButton::pressed, this, [this, order = static_cast<OrderMode>(number++)] {
            Choose([&](LayoutChoice& choice) { choice.Order = order; });
        });
    }

    connect(GS_Kotei, &QAbstractButton::clicked, this,
            [this] { Choose([](LayoutChoice& choice) { choice.Grid.Kotei = !choice.Grid.Kotei; }); });
    connect(BX_Denma, &QComboBox::activated, this, [this](int index) {
        const Text& name = names_.at(static_cast<std::size_t>(index));
        if (name == choice_.Name) return;
        Choose([&](LayoutChoice& choice) {
            choice.Name = name;
            choice.Grid.Kotei = true;
        });
        ShowLayoutName();
    });
}

void LayoutControls::Choose(const std::function<void(LayoutChoice&)>& change) {
    if (state_.IsBusy()) return;
    LayoutChoice choice = choice_;
    change(choice);
    emit Chosen(choice);
}

void LayoutControls::Show(LayoutChoice choice, OrderMode order, const RaceCardModel& model) {
    choice_ = std::move(choice);
    if (!choice_.Order) choice_.Order = order;
    ShowLayoutName();
    GS_Kotei->SetDown(choice_.Grid.Kotei);
    for (int number = 0; TGradationSwitch * control : GS_DenmaJyun) {
        const auto mode = static_cast<OrderMode>(number++);
        control->setEnabled(IsOrderAvailable(model, mode));
        control->SetDown(mode == order);
    }
}

void LayoutControls::PassOverLayout() {
    const auto next = std::ranges::find(names_, choice_.Name) + 1;
    choice_.Name = next == names_.end() ? names_.front() : *next;
}

void LayoutControls::ReadLayoutList() {
    Lines names;
    if (ReportFileErrors([&] { names = ListLayouts(state_.Roots); })) {
        const auto chosen = std::ranges::find(names_, choice_.Name);
        if (chosen != names_.end() && std::ranges::find(names, choice_.Name) == names.end()) {
            names.insert(names.begin() + std::min(chosen - names_.begin(), std::ssize(names)), choice_.Name);
        }
        if (names != names_) {
            names_ = std::move(names);
            BX_Denma->clear();
            for (const Text& name : names_) BX_Denma->addItem(ToQString(name));
            if (choice_.Name.IsEmpty() && HasLayouts()) choice_.Name = names_.front();
            ShowLayoutName();
        }
    }
    BX_Denma->setEnabled(HasLayouts());
}

void LayoutControls::ShowLayoutName() {
    BX_Denma->setCurrentIndex(static_cast<int>(std::ranges::find(names_, choice_.Name) - names_.begin()));
}

}  // namespace sorvan
