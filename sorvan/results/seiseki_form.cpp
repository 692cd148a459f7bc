#include "sorvan/results/seiseki_form.h"

#include <QEvent>

#include <algorithm>

#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/results/result_view.h"
#include "sorvan/state/history.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/stepped_box.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {

TSeisekiForm::TSeisekiForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Seiseki),
      GP_SeisekiMenu(MakeMenuStrip("GP_SeisekiMenu", 27)),
      BX_SeisekiKaisai(new SteppedBox(services.State, "SeisekiKaisai", 16)),
      BX_SeisekiRace(new SteppedBox(services.State, "SeisekiRace", 20)),
      view_(new ResultView(services)),
      SG_IkouSeiseki(new LaterRacesGrid(services)) {
    setObjectName("SeisekiForm");
    setWindowIcon(GetIcon("seiseki"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    BuildToolbar();
    view_->AddSecondGrid(SG_IkouSeiseki);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(GP_SeisekiMenu);
    layout->addWidget(view_, 0, Qt::AlignLeft);
    Enlarge({.FontPrefixes = "BX_ SG_", .SizePrefixes = "BX_ GP_ UD_"});

    connect(view_, &ResultView::Resized, this, &TSeisekiForm::FitToContent);
    connect(BX_SeisekiKaisai, &SteppedBox::Chosen, this, &TSeisekiForm::BX_SeisekiKaisaiChange);
    connect(BX_SeisekiRace, &SteppedBox::Chosen, this, &TSeisekiForm::BX_SeisekiRaceChange);
}

void TSeisekiForm::BuildToolbar() {
    QLayout& strip = *GP_SeisekiMenu->layout();
    strip.setSpacing(2);
    strip.addWidget(BX_SeisekiKaisai);
    strip.addWidget(BX_SeisekiRace);
    SB_Ravelo = AddButton("SB_Ravelo", " Ravelo", "ravelo", &TSeisekiForm::SB_RaveloClick);
    SB_Comment = AddButton("SB_Comment", "ｺﾒﾝﾄ"_t, "comment", &TSeisekiForm::SB_CommentClick);
    SB_Denma = AddButton("SB_Denma", "出馬"_t, "denma", &TSeisekiForm::SB_DenmaClick);
    SB_Kaisai = AddButton("SB_Kaisai", "開催"_t, "kaisai", &TSeisekiForm::SB_KaisaiClick);
    SB_Album = AddButton("SB_Album", "ｱﾙﾊﾞﾑ"_t, "album", &TSeisekiForm::SB_AlbumClick);

    SB_IkouSeiseki = MakeSpeedButton("SB_IkouSeiseki", "以降の成績"_t);
    SB_IkouSeiseki->setCheckable(true);
    strip.addWidget(SB_IkouSeiseki);
    connect(SB_IkouSeiseki, &QAbstractButton::clicked, this, &TSeisekiForm::SB_IkouSeisekiClick);
}

QToolButton* TSeisekiForm::AddButton(const QString& name, TextView caption, const QString& icon,
                                     void (TSeisekiForm::*command)()) {
    QToolButton* button = MakeSpeedButton(name, caption, icon);
    GP_SeisekiMenu->layout()->addWidget(button);
    connect(button, &QAbstractButton::clicked, this,
            UnlessBusy(services_.State, [this, command] { (this->*command)(); }));
    return button;
}

void TSeisekiForm::Load(const WindowContent& content) {
    AppState& state = services_.State;
    {
        const BusyScope busy(state);
        RaceResult result = LoadRaceResult(services_.Store, content.LinkData);
        view_->DrawRaceResult(result, content.MarkKettoNums);
        result_ = std::move(result);
        IkouReady = false;
        state.AlbumRaceKey = ShownKey();
        setWindowTitle(ToQString(GetResultCaption(result_.Race())));
        EnableButtons();
        SetKaisaiList();
        FitToContent();
    }
    if (state.Settings.SeisekiComment && !state.IsBusy()) SB_CommentClick();
    AddHistory(state, HistoryKind::Result, result_.ResultRace);
}

void TSeisekiForm::changeEvent(QEvent* event) {
    ToolWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) services_.State.AlbumRaceKey = ShownKey();
}

void TSeisekiForm::EnableButtons() {
    const Navigator& windows = services_.Windows;
    const RaceLine race = result_.Race();
    BX_SeisekiKaisai->setVisible(race.Key().IsChuo());
    SB_Ravelo->setEnabled(windows.CanPlayRace() && HasReplay(race));
    SB_Comment->setEnabled(windows.CanOpen(SubWindowKind::Comment));
    SB_Denma->setEnabled(!IsLocalOrOverseas(race));
    SB_Kaisai->setEnabled(windows.CanOpen(SubWindowKind::Kaisai) && race.Key().IsChuo() && !IsLocalOrOverseas(race));
    SB_Album->setEnabled(windows.CanOpen(SubWindowKind::Album));
    SB_IkouSeiseki->setChecked(false);
}

void TSeisekiForm::FitToContent() {
    const int toolbar_width = GP_SeisekiMenu->layout()->sizeHint().width();
    setFixedSize(std::max(view_->width(), toolbar_width), GP_SeisekiMenu->minimumHeight() + view_->height());
}

void TSeisekiForm::SetKaisaiList() {
    const Text day_key = GetResultDayKey(result_.Race());
    days_ = ListResultDays(services_.Store, result_.Race());
    BX_SeisekiKaisai->SetItems(CaptionsOf(days_));
    BX_SeisekiKaisai->SetIndex(IndexOf(days_, day_key));
    FillRacePicker(KeyAt(days_, BX_SeisekiKaisai->Index()));
    BX_SeisekiRace->SetIndex(IndexOf(races_, ShownKey()));
}

void TSeisekiForm::FillRacePicker(TextView day_key) {
    races_ = ListResultRaces(services_.Store, day_key);
    BX_SeisekiRace->SetItems(CaptionsOf(races_));
}

// The race at the same place in the other day's list, or else its last one.
void TSeisekiForm::BX_SeisekiKaisaiChange() {
    const int race_index = BX_SeisekiRace->Index();
    const Text day_key = KeyAt(days_, BX_SeisekiKaisai->Index());
    FillRacePicker(day_key);
    if (const CheckedPath file = services_.Store.Paths().RaceDay(day_key); file && !FileExists(*file)) {
        ShowMessage("ファイルが見つかりません。\n\n"_t + ToText(*file));
    }
    if (races_.empty()) return;
    BX_SeisekiRace->SetIndex(race_index);
    BX_SeisekiRaceChange();
}

void TSeisekiForm::BX_SeisekiRaceChange() {
    const FoundRace race = FindResultRace(services_.Store, KeyAt(races_, BX_SeisekiRace->Index()));
    if (!race.Refusal.IsEmpty()) {
        // The pickers go on naming the race shown, when it is of the day listed.
        const auto shown = std::ranges::find(races_, ShownKey(), &Choice::Key);
        if (shown != races_.end()) BX_SeisekiRace->SetIndex(static_cast<int>(shown - races_.begin()));
        return ShowMessage(race.Refusal);
    }
    Show({.LinkData = race.Line});
}

void TSeisekiForm::SB_RaveloClick() {
    services_.Windows.PlayRace(ShownKey(), view_->Grid().MarkKettoNums());
}

void TSeisekiForm::SB_CommentClick() {
    services_.Windows.OpenWindow({SubWindowKind::Comment, result_.ResultRace, result_.ResultUma});
}

void TSeisekiForm::SB_DenmaClick() {
    const TextView kind = result_.Race().DataKubun();
    services_.Windows.OpenRaceCard(
        {.RaceKey = ShownKey(), .ResultsFinal = kind == "6" || kind == "7", .MayDownload = kind != "7"});
}

void TSeisekiForm::SB_KaisaiClick() {
    services_.Windows.OpenWindow({SubWindowKind::Kaisai, ShownKey()});
}

void TSeisekiForm::SB_AlbumClick() {
    services_.Windows.OpenWindow({.Kind = SubWindowKind::Album, .RaceData = {ShownKey()}});
}

// The button always ends up telling which grid is shown.
void TSeisekiForm::SB_IkouSeisekiClick() {
    if (!services_.State.IsBusy()) {
        const bool wanted = SB_IkouSeiseki->isChecked();
        if (wanted && !IkouReady) {
            IkouReady = ReportFileErrors([this] {
                const BusyScope busy(services_.State);
                SG_IkouSeiseki->SetResult(result_, view_->Grid());
            });
        }
        view_->ShowSecondGrid(wanted && IkouReady);
    }
    SB_IkouSeiseki->setChecked(!SG_IkouSeiseki->isHidden());
}

}  // namespace sorvan
