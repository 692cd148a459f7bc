#include "sorvan/media/video/jrv_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "common/controls/cell_text.h"
#include "common/controls/panels.h"
#include "common/controls/window_shape.h"
#include "common/controls/zoom.h"
#include "common/racecard/layout_colors.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/silks/paint/silks_picture.h"
#include "common/silks/silks_code.h"
#include "common/text/race_name.h"
#include "platform/http/http_get.h"
#include "platform/player/video_player.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/string_grid.h"
#include "sorvan/media/video/capture_frame.h"
#include "sorvan/media/video/position_strip.h"
#include "sorvan/state/history.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/small_services.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr QSize kFirstSize{640, 480};
constexpr int kSilksCell = 32;
constexpr int kCaptureMargin = 48;  // the player's controls below the picture, left out of a first frame
constexpr std::chrono::milliseconds kPatrolTimeOut{5'000};
constexpr int kStopRounds = 10'000;

bool IsPlaying(PlayerState state) {
    return state >= PlayerState::Playing && state <= PlayerState::Waiting;
}

// The list's columns: the place with the order past the post after it, the frame and horse numbers with the slot after
// them, the horse's name, and its silks.
constexpr int kPlaceCol = 0;
constexpr int kNumberCol = 1;
constexpr int kNameCol = 2;
constexpr int kSilksCol = 3;

constexpr Color kHeadingTop = Rgb(32, 80, 255);
constexpr Color kHeadingBottom = Rgb(143, 191, 255);
constexpr Color kUnplacedBack = Rgb(128, 128, 128);
constexpr Color kNotStartedBack = Rgb(167, 167, 167);
constexpr Color kMarkedBack = Rgb(160, 224, 255);
// Where the texts stand from a cell's left edge, before the grid's scale.
constexpr int kHeadingInset = 2;
constexpr int kPlaceInset = 3;
constexpr int kNameInset = 4;
constexpr int kNumbersInset = 5;  // which the outlined numbers take unscaled
// The box around the frame and horse numbers: its left and right edges, and how far it stands above and below them.
constexpr int kNumbersBoxLeft = 3;
constexpr int kNumbersBoxRight = 20;
constexpr int kNumbersBoxMargin = 2;

// A runner's cell is lined along its top, down either side where asked, and under the list's last row.
void DrawCellLines(QPainter& painter, const QRect& rect, bool left, bool right, bool last_row) {
    FillRect(painter, {0, 0, rect.width(), 1}, kBlack);
    if (left) FillRect(painter, {0, 0, 1, rect.height()}, kBlack);
    if (right) FillRect(painter, {rect.width() - 1, 0, 1, rect.height()}, kBlack);
    if (last_row) FillRect(painter, {0, rect.height() - 1, rect.width(), 1}, kBlack);
}

// The heading of a column, in shadowed white on a blue gradation. The name's heading runs on over the silks with no
// line between them.
void PaintHeading(QPainter& painter, const QRect& rect, int col, const Text& text, const Font& font, float scale) {
    DrawGradation(painter, rect, {kHeadingTop, kHeadingBottom}, GradientDirection::TopToBottom);
    FillRect(painter, {0, 0, rect.width(), 1}, kWhite);
    if (col != kSilksCol) FillRect(painter, {0, 0, 1, rect.height()}, kWhite);
    if (col != kNameCol) FillRect(painter, {rect.width() - 1, 0, 1, rect.height()}, kBlack);
    const Font& caption = font.WithBold(true);
    const QPoint at(Scaled(kHeadingInset, scale), GetTextMargin(rect.height(), caption) + 1);
    DrawTextAt(painter, at + QPoint(1, 1), text, caption, kBlack);
    DrawTextAt(painter, at, text, caption, kWhite);
}

// The further down the field a runner came past the post, the darker the blue behind its place; from the fifteenth
// on they share the darkest.
Color PlaceColor(int order_past_post) {
    const int shade = std::max(16 - order_past_post, 1);
    return Rgb(2 * shade, 8 * shade, 16 * shade - 1);
}

// A runner's place, or grey for one without a place.
void PaintPlace(QPainter& painter, const QRect& rect, const Text& text, const Font& font, float scale) {
    if (text.IsEmpty()) {
        FillRect(painter, rect, kUnplacedBack);
        return FrameRect(painter, rect, kBlack);
    }
    FillRect(painter, rect, PlaceColor(text.Field(3, 2).ToInt()));
    FrameRect(painter, rect, kBlack);
    DrawOutlineText(painter, {Scaled(kPlaceInset, scale), GetTextMargin(rect.height(), font)}, text.Left(2),
                    font.WithBold(true), {kWhite, kBlack});
}

// The frame number over the horse number, boxed, on the frame's colour: in black on the light frames 1 and 5, in white
// outlined in black on the others. A runner without a frame shows neither number.
void PaintNumbers(QPainter& painter, const QRect& rect, const Text& text, int wakuban, const Font& font, float scale,
                  bool last_row) {
    const Color fill = GetWakuColor(wakuban);
    FillRect(painter, rect, fill);
    DrawCellLines(painter, rect, true, false, last_row);
    const int line_height = font.Height();
    const int margin = std::max((rect.height() - 2 * line_height) / 2, 0);
    Color box = fill;
    if (wakuban != 0) {
        const bool light = wakuban == 1 || wakuban == 5;
        box = light ? kBlack : kWhite;
        const QPoint waku_at(light ? Scaled(kNumbersInset, scale) : kNumbersInset, margin);
        const QPoint uma_at(waku_at.x(), 2 * margin + line_height);
        if (light) {
            DrawTextAt(painter, waku_at, text.Left(2), font, kBlack);
            DrawTextAt(painter, uma_at, text.Field(3, 2), font, kBlack);
        } else {
            DrawOutlineText(painter, waku_at, text.Left(2), font.WithBold(true), {kWhite, kBlack});
            DrawOutlineText(painter, uma_at, text.Field(3, 2), font.WithBold(true), {kWhite, kBlack});
        }
    }
    FrameRect(painter,
              RectFromEdges(Scaled(kNumbersBoxLeft, scale), margin - kNumbersBoxMargin, Scaled(kNumbersBoxRight, scale),
                            margin + line_height + kNumbersBoxMargin),
              box);
}

// Grey behind a runner withdrawn before the start, light blue behind a marked one.
Color RunnerBack(const VideoRunner& runner) {
    return runner.NotStarted ? kNotStartedBack : runner.Marked ? kMarkedBack : kWhite;
}

// Both windows take the size that the user gave either, which may carry one past the screen's edge from its place.
void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const int left = std::max(std::min(window.x(), room.x() + room.width() - window.width()), room.x());
    const int top = std::max(std::min(window.y(), room.y() + room.height() - window.height()), room.y());
    if (left == window.x() && top == window.y()) return;
    TakeAsPlaced(window, {left, top, left + window.width(), top + window.height()});
    window.move(left, top);
}

}  // namespace

TJRVForm::TJRVForm(const Services& services, int slot)
    : services_(services),
      Slot(slot),
      P_Back(new QWidget(this)),
      GP_JRVMenu(MakeMenuStrip("GP_JRVMenu", 26)),
      GP_RaceName(new TGradationPanelN),
      PM_Patroll(new QMenu(this)),
      SG_JRV(new StringGrid),
      P_Player(new QWidget),
      I_Position(new QLabel),
      WMP(new VideoPlayer),
      P_Capture(new CaptureFrame(P_Back)),
      PosTimer(new QTimer(this)) {
    setObjectName("JRVForm");
    setWindowFlag(Qt::Window);
    setWindowIcon(GetIcon("ravelo"));
    setMinimumSize(WindowPlaces::kSmallestVideo.Width, WindowPlaces::kSmallestVideo.Height);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    P_Back->setObjectName("P_Back");
    MakeTightLayout(*this, QBoxLayout::TopToBottom)->addWidget(P_Back);

    BuildToolbar();
    GP_RaceName->setObjectName("GP_RaceName");
    GP_RaceName->setFixedHeight(23);
    GP_RaceName->SetColors({kWhite, Rgb(200, 214, 240)});
    GP_RaceName->SetGradationVector(false);
    QFont bold = GP_RaceName->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    GP_RaceName->setFont(bold);
    connect(GP_RaceName, &Panel::DoubleClicked, this, &TJRVForm::GP_RaceNameDblClick);

    auto* position = new QWidget;
    position->setObjectName("P_Position");
    position->setFixedHeight(PositionStrip::kHeight);
    position->setAutoFillBackground(true);
    position->setPalette(QPalette(Qt::black));
    I_Position->setObjectName("I_Position");
    I_Position->setAlignment(Qt::AlignCenter);
    MakeTightLayout(*position, QBoxLayout::TopToBottom)->addWidget(I_Position);
    WMP->setObjectName("WMP");
    WMP->SetStretchToFit(true);
    P_Player->setObjectName("P_Player");
    QBoxLayout* player = MakeTightLayout(*P_Player, QBoxLayout::TopToBottom);
    player->addWidget(position);
    player->addWidget(WMP, 1);

    BuildList();
    QBoxLayout* back = MakeTightLayout(*P_Back, QBoxLayout::TopToBottom);
    back->addWidget(GP_JRVMenu);
    back->addWidget(GP_RaceName);
    QBoxLayout* body = new QBoxLayout(QBoxLayout::LeftToRight);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(P_Player, 1);
    body->addWidget(SG_JRV);
    back->addLayout(body, 1);

    ApplyZoom(*this, services_.Enlargement(),
              {.FontPrefixes = "GB_ GP_ GS_ P_ SG_", .SizePrefixes = "GB_ GP_ GS_ P_", .Keep = {"P_Capture"}});

    connect(WMP, &VideoPlayer::Failed, this, [this](const QString& address) { PlayerFailed(address); });
    connect(P_Capture, &CaptureFrame::Moved, this, &TJRVForm::StoreCaptureArea);
    P_Capture->installEventFilter(this);
    connect(PosTimer, &QTimer::timeout, this, &TJRVForm::PosTimerTimer);

    resize(kFirstSize);
    BoundsReady = true;
}

TJRVForm::~TJRVForm() = default;

void TJRVForm::BuildToolbar() {
    QLayout& strip = *GP_JRVMenu->layout();
    strip.setSpacing(0);
    SB_Denma = AddButton("SB_Denma", "出馬表"_t, 72, &TJRVForm::SB_DenmaClick);
    SB_Seiseki = AddButton("SB_Seiseki", " 成 績 "_t, 72, &TJRVForm::SB_SeisekiClick);
    SB_Comment = AddButton("SB_Comment", " ｺﾒﾝﾄ"_t, 72, &TJRVForm::SB_CommentClick);
    strip.addItem(new QSpacerItem(4, 0));
    SB_Capture = AddButton("SB_Capture", "ｷｬﾌﾟﾁｬ"_t, 72, &TJRVForm::SB_CaptureClick);
    SB_CaptureSize = AddButton("SB_CaptureSize", "ｷｬﾌﾟﾁｬｻｲｽﾞ設定"_t, 114, nullptr);
    SB_CaptureSize->setCheckable(true);
    // Refused while busy, the button comes up again: down, it would stand for a frame that is not shown.
    ConnectTick(*SB_CaptureSize, services_.State, [this](bool) { SB_CaptureSizeClick(); });
    strip.addItem(new QSpacerItem(4, 0));
    SB_Patroll = MakeSpeedButton("SB_Patroll", "ﾊﾟﾄﾛｰﾙﾋﾞﾃﾞｵ"_t);
    SB_Patroll->setFixedWidth(99);
    strip.addWidget(SB_Patroll);
    connect(SB_Patroll, &QAbstractButton::clicked, this, &TJRVForm::SB_PatrollClick);

    PM_Patroll->setObjectName("PM_Patroll");
    MI_Patroll = PM_Patroll->addAction(ToQString("パトロールビデオ(&P)"_t));
    MI_PatrollAll = PM_Patroll->addAction(ToQString("全周パトロール(&A)"_t));
    MI_Normal = PM_Patroll->addAction(ToQString("通常レース映像(&R)"_t));
    MI_Patroll->setObjectName("MI_Patroll");
    MI_PatrollAll->setObjectName("MI_PatrollAll");
    MI_Normal->setObjectName("MI_Normal");
    for (const auto& [item, index] : {std::pair{MI_Patroll, 0}, {MI_PatrollAll, 1}, {MI_Normal, 2}}) {
        connect(item, &QAction::triggered, this, [this, index = index] { MI_PatrollClick(index); });
    }
}

QToolButton* TJRVForm::AddButton(const QString& name, TextView caption, int width, void (TJRVForm::*command)()) {
    QToolButton* button = MakeSpeedButton(name, caption);
    button->setFixedWidth(width);
    GP_JRVMenu->layout()->addWidget(button);
    if (command == nullptr) return button;
    connect(button, &QAbstractButton::clicked, this,
            UnlessBusy(services_.State, [this, command] { (this->*command)(); }));
    return button;
}

void TJRVForm::BuildList() {
    SetUpList(*SG_JRV, "SG_JRV", {"着"_t, "番"_t, "馬名"_t, ""}, services_);
    const float scale = services_.Look().GridScale;
    SG_JRV->SetDefaultRowHeight(Scaled(30, scale));
    SG_JRV->setFrameShape(QFrame::NoFrame);
    SG_JRV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG_JRV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_JRV->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    SG_JRV->SetPaintHook([this](const CellPaint& cell) { SG_JRVDrawCell(cell); });
    connect(SG_JRV, &StringGrid::DoubleClicked, this, [this] { SG_JRVDblClick(); });
    // Enter opens the chosen runner's horse as a double click does, so that one is opened without the mouse.
    SG_JRV->SetKeyHook([this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        SG_JRVDblClick();
        return true;
    });
    connect(SG_JRV, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (mouse.Button == Qt::LeftButton) {
            SelectMark = true;
        } else if (SelectMark) {
            SelectMark = false;
            SG_JRV->Repaint();
        }
    });
    connect(SG_JRV, &StringGrid::ColResized, this, [this] { FitWidth(); });
}

void TJRVForm::SetJRV(const VideoHandOver& hand_over) {
    race_ = TakeHandOver(hand_over.RaceData);
    VideoUrl = hand_over.Address;
    loaded_ = true;
    ++races_handed_;
    AppState& state = services_.State;
    if (state.Settings.WindowSize && state.Places.JRVRect[static_cast<std::size_t>(Slot)] != kBoundsNotStored) {
        const Bounds& stored = state.Places.JRVRect[static_cast<std::size_t>(Slot)];
        SetFormBounds(*this,
                      {{stored.Left, stored.Top, stored.Left + state.Places.JRVSize.Width,
                        stored.Top + state.Places.JRVSize.Height}},
                      {minimumSize(), kNoSizeLimit});
        KeepOnScreen(*this);
    }

    setWindowTitle(ToQString("Ravelo " + GetRaceNameShort(race_.RaceLine, {.WithKai = true, .WithGrade = true})));
    heading_ = VideoRaceHeading(race_.RaceLine);
    GP_RaceName->SetCaption(heading_);
    PatrolMode = false;
    SelectMark = false;
    const std::string address = ToQString(VideoUrl).toStdString();
    if (WMP->Url() == address) {
        WMP->Restart();
    } else {
        WMP->SetUrl(address);
    }

    SB_Denma->setEnabled(race_.IsCentral());
    PatrolExists = {};
    ShowPatrolItems();
    CheckRaceVideo();

    silks_.clear();
    for (const VideoRunner& runner : race_.Slots) {
        const bool drawn = race_.IsCentral() && !runner.Line.IsEmpty();
        const Text code = drawn ? ParseFukushoku(RunnerLine(runner.Line).Fukushoku()) : Text();
        silks_.push_back(drawn ? GetSilksImage(code, kSilksCell - 2) : QImage());
    }
    FillList();
    if (state.Settings.HistoryKind[static_cast<std::size_t>(HistoryKind::Video)]) {
        AddHistory(state, HistoryKind::Video, race_.RaceLine);
    }

    PosTimer->stop();
    strip_ = PositionStrip::Prepare(race_, state.Settings);
    I_Position->parentWidget()->setVisible(strip_ != nullptr);
    I_Position->clear();
    blank_width_ = -1;
    if (strip_) PosTimer->start(strip_->IntervalMs());
}

void TJRVForm::FillList() {
    const std::vector<int> order = ListOrder(race_, services_.State.Settings.JRVDouitu);
    // A row for every slot, an empty one too, so that the last runners aren't left below the list's end.
    SG_JRV->ClearRows(1);
    SG_JRV->SetRowCount(static_cast<int>(order.size()) + 1);
    SG_JRV->SetRowHeight(0, Scaled(16, services_.Look().GridScale));
    for (std::size_t i = 0; i < order.size(); ++i) {
        SG_JRV->SetRowCells(static_cast<int>(i) + 1, RowTexts(race_, order[i]));
    }
    SG_JRV->SetTopRow(1);
    SG_JRV->Repaint();
    FitWidth();
}

void TJRVForm::FitWidth() {
    int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int col = 0; col < SG_JRV->ColCount(); ++col) width += SG_JRV->ColWidth(col);
    const int player = P_Player->width();
    SG_JRV->setFixedWidth(width);
    if (!SG_JRV->isVisible() || !isVisible()) return;
    resize(player + width, height());
    KeepOnScreen(*this);
}

void TJRVForm::CheckRaceVideo() {
    const int round = ++patrol_round_;
    const Text& site = services_.State.Video.JRVPatrolSite;
    const TextView race_key = RaceLine(race_.RaceLine).RaceKey();
    if (!services_.State.Settings.JRVPatroll || site.IsEmpty() || !MayHavePatrolVideo(race_key)) return;
    for (const PatrolKind kind : kPatrolKinds) {
        const HttpRequest request{.Address = ToQString(PatrolAddress(site, race_key, kind)).toStdString(),
                                  .Agent = "Quillet",
                                  .TimeOut = kPatrolTimeOut};
        HttpGetLater(request, *this, [this, round, kind](const std::optional<std::string>& answer) {
            if (round != patrol_round_) return;
            PatrolExists.Of(kind) = answer && NamesPatrolVideo(*answer);
            ShowPatrolItems();
        });
    }
}

void TJRVForm::ShowPatrolItems() {
    SB_Patroll->setEnabled(PatrolExists.Any());
    MI_Patroll->setVisible(PatrolExists.Side);
    MI_PatrollAll->setVisible(PatrolExists.AllRound);
}

void TJRVForm::SG_JRVDrawCell(const CellPaint& cell) const {
    QPainter& painter = cell.Painter;
    const QRect& rect = cell.Rect;
    const Font& font = SG_JRV->CellFont();
    const float scale = services_.Look().GridScale;
    const Text& text = SG_JRV->Cell(cell.Col, cell.Row);
    const bool last_row = cell.Row == SG_JRV->RowCount() - 1;

    if (cell.Row == 0) return PaintHeading(painter, rect, cell.Col, text, font, scale);
    if (cell.Col == kPlaceCol) return PaintPlace(painter, rect, text, font, scale);
    const int slot = SlotOfRow(SG_JRV->Cell(kNumberCol, cell.Row));
    if (slot < 0 || slot >= static_cast<int>(race_.Slots.size()) ||
        race_.Slots[static_cast<std::size_t>(slot)].Line.IsEmpty()) {
        return FillRect(painter, rect, kWhite);
    }
    const VideoRunner& runner = race_.Slots[static_cast<std::size_t>(slot)];
    if (cell.Col == kNumberCol) {
        return PaintNumbers(painter, rect, text, RunnerLine(runner.Line).Wakuban(), font, scale, last_row);
    }
    FillRect(painter, rect, RunnerBack(runner));
    // The runner picked with the left button, which the strip then picks out as well, is framed twice in red around
    // its name.
    if (cell.Col == kNameCol && cell.Selected && SelectMark) {
        FrameRect(painter, rect, kRed);
        FrameRect(painter, rect.adjusted(1, 1, -1, -1), kRed);
    } else {
        DrawCellLines(painter, rect, true, cell.Col == kSilksCol, last_row);
    }
    if (cell.Col == kNameCol) {
        DrawTextAt(painter, {Scaled(kNameInset, scale), GetTextMargin(rect.height(), font)}, text, font, kBlack);
        return;
    }
    const QImage& silks = silks_[static_cast<std::size_t>(slot)];
    if (silks.isNull()) return;
    // Silks stand in the middle of a row tall enough for them and at the top of a shorter one.
    const int top = rect.height() > kSilksCell - 1 ? (rect.height() - silks.height()) / 2 : 0;
    painter.drawImage(QPoint(0, top), silks);  // as wide as the column
}

int TJRVForm::PickedSlot() const {
    return SelectMark && SG_JRV->Row() >= 1 ? SlotOfRow(SG_JRV->Cell(kNumberCol, SG_JRV->Row())) : -1;
}

void TJRVForm::SG_JRVDblClick() {
    if (services_.State.IsBusy() || SG_JRV->Row() < 1) return;
    const int slot = SlotOfRow(SG_JRV->Cell(kNumberCol, SG_JRV->Row()));
    if (slot < 0 || slot >= static_cast<int>(race_.Slots.size())) return;
    const Text& line = race_.Slots[static_cast<std::size_t>(slot)].Line;
    if (!line.IsEmpty()) services_.Windows.OpenWindow({SubWindowKind::Uma, RunnerLine(line).UmaKey()});
}

void TJRVForm::GP_RaceNameDblClick() {
    SG_JRV->setVisible(!SG_JRV->isVisible());
}

// The browser gets the video that failed: the race's, or the patrol video chosen. The player may fail before the window
// is activated: the question still goes over it, lest the window stay behind the one that opened it.
void TJRVForm::PlayerFailed(const QString& address) {
    const Text question = "この映像は再生できません。\nブラウザで開きますか？\n\n"_t + ToText(address);
    const BoxesOver over(*this);
    if (AskYesNo(question, Answer::Yes)) OpenUrlOrSay(ToText(QString::fromStdString(WMP->Url())));
}

void TJRVForm::PosTimerTimer() {
    if (!strip_) return;
    const PlayerState state = WMP->State();
    const auto show = [this](const QImage& picture) {
        I_Position->setPixmap(QPixmap::fromImage(picture));
        blank_width_ = -1;
    };
    if (state == PlayerState::Stopped || state == PlayerState::Buffering) strip_->Clear();
    // A stopped player clears the strip on every tick: one that is black already, at its width, is left as it is.
    if (strip_->TakeClear() && blank_width_ != I_Position->width()) {
        show(PositionStrip::Blank(I_Position->width(), I_Position->devicePixelRatioF()));
        blank_width_ = I_Position->width();
    }
    const bool scanning = state == PlayerState::ScanForward || state == PlayerState::ScanReverse;
    if (state != PlayerState::Playing && !scanning) return;
    if (PatrolMode && WMP->Url().find("p.asx") != std::string::npos) return;
    const StripTick tick{
        .Position = WMP->PositionString(), .Scanning = scanning, .Patrol = PatrolMode, .Highlighted = PickedSlot()};
    strip_->SetDensity(I_Position->devicePixelRatioF());
    if (strip_->Tick(tick)) show(strip_->Picture(I_Position->width()));
}

void TJRVForm::SB_DenmaClick() {
    const RaceLine race(race_.RaceLine);
    const TextView kind = race.DataKubun();
    if (kind == "A" || kind == "B") return;
    services_.Windows.OpenRaceCard(
        {.RaceKey = race.RaceKey(), .ResultsFinal = kind == "6" || kind == "7", .MayDownload = kind != "7"});
}

void TJRVForm::SB_SeisekiClick() {
    services_.Windows.OpenWindow({.Kind = SubWindowKind::Seiseki,
                                  .Key = RaceLine(race_.RaceLine).RaceKey(),
                                  .MarkKettoNums = race_.MarkedHorseIds()});
}

void TJRVForm::SB_CommentClick() {
    services_.Windows.OpenWindow({SubWindowKind::Comment, race_.RaceLine, race_.RunnerLines()});
}

void TJRVForm::SB_PatrollClick() {
    PM_Patroll->popup(SB_Patroll->mapToGlobal(QPoint(0, SB_Patroll->height())));
}

void TJRVForm::MI_PatrollClick(int item) {
    const Text& site = services_.State.Video.JRVPatrolSite;
    const TextView race_key = RaceLine(race_.RaceLine).RaceKey();
    Text address = VideoUrl;
    PatrolMode = item != 2;
    if (item == 0) address = PatrolAddress(site, race_key, PatrolKind::Side);
    if (item == 1) address = PatrolAddress(site, race_key, PatrolKind::AllRound);
    if (strip_) strip_->Clear();
    WMP->SetUrl(ToQString(address).toStdString());
}

// While the program is busy the capture frame stays where it is, as the window's commands wait.
bool TJRVForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched == P_Capture && mouse && services_.State.IsBusy()) return true;
    return QWidget::eventFilter(watched, event);
}

void TJRVForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit Activated(Slot);
}

// A move keeps the bounds that the window had before it.
void TJRVForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!BoundsReady || !isVisible() || windowState() != Qt::WindowNoState) return;
    // Bounds left by a larger screen are kept until the user moves the window.
    if (const Bounds kept = BoundsToRemember(*this); kept != GetWindowBounds(*this)) {
        services_.State.Places.JRVRect[static_cast<std::size_t>(Slot)] = kept;
        return;
    }
    const QPoint before = event->oldPos();
    services_.State.Places.JRVRect[static_cast<std::size_t>(Slot)] = {before.x(), before.y(), before.x() + width(),
                                                                      before.y() + height()};
}

void TJRVForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (strip_) strip_->Clear();
    if (BoundsReady && isVisible() && windowState() == Qt::WindowNoState) RememberSize();
}

// The size that a window is shown at is seen too, also one that the user never changed: it is the size that both
// windows take for their next race, and the one saved.
void TJRVForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (windowState() == Qt::WindowNoState) RememberSize();
}

void TJRVForm::RememberSize() {
    const Bounds bounds = BoundsToRemember(*this);
    services_.State.Places.JRVSize = {bounds.Width(), bounds.Height()};
}

void TJRVForm::CloseForGood() {
    closing_for_good_ = true;
    close();
}

void TJRVForm::closeEvent(QCloseEvent* event) {
    PosTimer->stop();
    // A player may take its time to leave the playing states; after enough rounds the window closes anyway. The rounds
    // let in the program's own close, which takes the window with it, and the user's clicks: a race asked for then
    // keeps the window open to play it.
    const QPointer<TJRVForm> alive(this);
    const int races_before = races_handed_;
    for (int round = 0; round < kStopRounds && IsPlaying(WMP->State()); ++round) {
        QCoreApplication::processEvents();
        if (!alive) return;
        if (races_handed_ != races_before && !closing_for_good_) return event->ignore();
        WMP->Stop();
    }
    WMP->Stop();
    SaveGridWidths(*this, services_.State);
    if (closing_for_good_) return event->accept();
    I_Position->clear();
    blank_width_ = -1;
    if (strip_) strip_->Clear();
    loaded_ = false;
    event->accept();
    emit Hidden(Slot);
}

}  // namespace sorvan
