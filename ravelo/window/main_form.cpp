#include "ravelo/window/main_form.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "common/text/text_helpers.h"
#include "platform/ui/double_click.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "platform/ui/wait_cursor.h"
#include "ravelo/window/gradation_panel.h"

namespace ravelo {

using namespace sorvan;

namespace {

constexpr TextView VersionText = "1.05a";
constexpr TextView kReplayFile = "ravelo.dat";
constexpr TextView kSettingsFile = "ravelo_cfg.dat";

// The window's colours, 0x00BBGGRR: the green of the bar's frame, its labels, the hot button and the version box,
// the two ends of the gradient panels, and the blues that take their places in the main program's own scheme.
constexpr int kFrameGreen = 4418885;
constexpr int kLightGreen = 12248227;
constexpr int kDarkGreen = 7780719;
constexpr int kSchemeBlue = 9200665;
constexpr int kSchemeLightBlue = 14196482;
// The ground of the settings panel.
constexpr int kOptionGreen = 6007891;

QColor FromBgr(int value) {
    return QColor(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
}

std::optional<std::string> ReadIfThere(const Path& file) {
    if (!FileExists(file)) return std::nullopt;
    return ReadFile(file);
}

}  // namespace

// The four buttons of the top bar, drawn by hand so that they don't flicker while the race runs: each cell is
// composed in MenuCell and copied in one piece.
class MenuButtons : public QWidget {
    Q_OBJECT

public:
    explicit MenuButtons(QWidget* parent) : QWidget(parent), MenuCell(ButtonWidth, 22, QImage::Format_RGB32) {
        setMouseTracking(true);
        setFixedSize(4 * ButtonWidth, 22);
    }

    // "1" for each button that reacts.
    void SetMask(const QString& mask) {
        if (ButtonMask == mask) return;
        ButtonMask = mask;
        if (HotButton != -1 && !Enabled(HotButton)) HotButton = -1;
        update();
    }
    void SetHotColour(QColor colour) { hot_colour_ = colour; }

    // A negative x is off every button.
    void SG_MenuBtnMouseMove(int x) {
        if (PressedButton == -1) return;
        const int column = ColumnAt(x);
        if (column != -1) {
            if (column == HotButton || PressedButton != -2) return;
            HotButton = Enabled(column) ? column : -1;
            if (HotButton == -1) ButtonDown = false;
        } else {
            if (HotButton == -1) return;
            HotButton = -1;
            ButtonDown = false;
        }
        if (isActiveWindow()) update();
    }

signals:
    // The caption of the button pressed and released: "終了", "再生", "停止" or "設定".
    void Clicked(const QString& caption);

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int column = 0; column < 4; ++column) {
            SG_MenuBtnDrawCell(column);
            painter.drawImage(ButtonWidth * column, 0, MenuCell);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override { SG_MenuBtnMouseMove(PointerX(*event)); }
    void leaveEvent(QEvent*) override {
        double_click_.Leave();
        SG_MenuBtnMouseMove(-1);
    }
    void mousePressEvent(QMouseEvent* event) override {
        double_click_.Press(*event);
        press_column_ = ColumnAt(PointerX(*event));
        if (event->button() == Qt::LeftButton) SG_MenuBtnMouseDown();
    }
    // The second press of a double click is no press of its own, as on the view: the stop button would take back the
    // pause that the first click made. A press that only follows a click elsewhere, the neighbouring button's just
    // across their edge too, is one of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!double_click_.IsSecondPress(*event) || ColumnAt(PointerX(*event)) != press_column_) mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        SG_MenuBtnMouseMove(PointerX(*event));
        SG_MenuBtnMouseUp();
    }

private:
    static constexpr int ButtonWidth = 56;
    static inline const QString kCaptions[4] = {QString::fromUtf8("終了"), QString::fromUtf8("再生"),
                                                QString::fromUtf8("停止"), QString::fromUtf8("設定")};

    bool Enabled(int column) const { return column >= 0 && column < 4 && ButtonMask[column] == '1'; }
    static int ColumnAt(int x) { return x >= 0 && x < 4 * ButtonWidth ? x / ButtonWidth : -1; }

    // A held button follows the pointer until it leaves the strip on any side: above or below it is off every
    // button as much as beside it, so that a press taken off the button before the release does nothing.
    int PointerX(const QMouseEvent& event) const {
        const QPoint at = event.position().toPoint();
        return rect().contains(at) ? at.x() : -1;
    }

    void SG_MenuBtnMouseDown() {
        PressedButton = HotButton;
        if (Enabled(HotButton)) ButtonDown = true;
    }
    void SG_MenuBtnMouseUp() {
        if (PressedButton != HotButton) {
            PressedButton = -2;
            return;
        }
        PressedButton = -2;
        if (ButtonDown) {
            ButtonDown = false;
            update();
        }
        if (Enabled(HotButton)) emit Clicked(kCaptions[HotButton]);
    }

    // Rows y1 to y2 and columns x1 to x2 of MenuCell, neither end included, in bands from the top colour down.
    void PaintMenuGradient(QColor top, QColor bottom, int x1, int y1, int x2, int y2) {
        QPainter painter(&MenuCell);
        const int extent = y2 - y1;
        const int band = std::max(extent / 255, 1);
        const auto channel = [&](int from, int to, int l) { return l * (to - from) / extent + from; };
        for (int l = 0; l < extent; l += band) {
            const QColor colour(channel(top.red(), bottom.red(), l), channel(top.green(), bottom.green(), l),
                                channel(top.blue(), bottom.blue(), l));
            painter.fillRect(QRect(x1, y1 + l, x2 - x1, std::min(band, extent - l)), colour);
        }
    }

    void SG_MenuBtnDrawCell(int column) {
        const bool hot = column == HotButton && isActiveWindow();
        const bool held = hot && ButtonDown;
        QColor shadow = QColor(0xC0, 0xC0, 0xC0);
        QColor caption = Qt::black;
        {
            QPainter p(&MenuCell);
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(0, 0, ButtonWidth - 1, 21);
            if (!Enabled(column)) {
                p.fillRect(QRect(QPoint(2, 2), QPoint(ButtonWidth - 3, 19)), FromBgr(9408399));
            } else if (hot) {
                p.fillRect(held ? QRect(QPoint(2, 2), QPoint(ButtonWidth - 2, 20))
                                : QRect(QPoint(2, 2), QPoint(ButtonWidth - 3, 19)),
                           hot_colour_);
                shadow = hot_colour_;
                caption = Qt::white;
            }
        }
        if (Enabled(column) && !hot) PaintMenuGradient(Qt::white, QColor(0xC0, 0xC0, 0xC0), 2, 8, ButtonWidth - 2, 20);
        QPainter p(&MenuCell);
        p.setPen(Qt::black);
        if (held) {
            p.drawLine(1, 1, ButtonWidth, 1);
            p.drawLine(1, 1, 1, 22);
        } else {
            p.drawLine(0, 21, ButtonWidth, 21);
            p.drawLine(ButtonWidth - 1, 0, ButtonWidth - 1, 21);
        }
        const Font& font = GetFont({.Points = 9, .Bold = true});
        const Text text = ToText(kCaptions[column]);
        const int x = (ButtonWidth - font.Width(text)) / 2 + (held ? 1 : 0);
        const int y = held ? 6 : 5;
        p.setPen(shadow);
        font.Draw(p, QPoint(x + 1, y + 1), text);
        p.setPen(caption);
        font.Draw(p, QPoint(x, y), text);
    }

    int HotButton = -1;       // under the pointer
    int PressedButton = -2;   // where the left button went down; -1 off the buttons, -2 no press
    bool ButtonDown = false;  // the hot button is held
    QString ButtonMask = "1111";
    QImage MenuCell;
    QColor hot_colour_ = FromBgr(kFrameGreen);
    DoubleClickWatch double_click_;
    int press_column_ = -1;  // of the last press
};

// The race view: shows the last frame, and the banner while the race is paused.
class RaceImage : public QWidget {
    Q_OBJECT

public:
    RaceImage(QWidget* parent, const QImage& frame, const Race& race) : QWidget(parent), frame_(frame), race_(race) {
        setFixedSize(kViewWidth, kViewHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

signals:
    void Clicked();
    void Moved();

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, frame_);
        if (race_.Paused()) PaintPauseBanner(painter);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        if (!std::exchange(second_press_, false) && rect().contains(event->position().toPoint())) emit Clicked();
    }
    // The second press of a double click is no click of its own: it would pause the race that the first one started,
    // or close the window over the result table that the first one brought. A press that only follows a click on the
    // buttons is a click of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        second_press_ = double_click_.IsSecondPress(*event);
        if (!second_press_) mousePressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override { double_click_.Press(*event); }
    void leaveEvent(QEvent*) override { double_click_.Leave(); }
    void mouseMoveEvent(QMouseEvent*) override { emit Moved(); }

private:
    const QImage& frame_;
    const Race& race_;
    DoubleClickWatch double_click_;
    bool second_press_ = false;
};

TMainForm::TMainForm(const Path& program_folder, std::uint32_t seed)
    : ProgramFolder(program_folder), random_(seed), FrameBitmap(kViewWidth, kViewHeight, QImage::Format_RGB32) {
    setObjectName("MainForm");
    FrameBitmap.fill(Qt::black);
    BuildControls();
    // Made before FormCreate, as a box that it shows lets events through.
    idle_ = new QTimer(this);
    idle_->setSingleShot(true);
    idle_->setTimerType(Qt::PreciseTimer);
    connect(idle_, &QTimer::timeout, this, &TMainForm::IdleTick);
    FormCreate();
    // The list drops down over the view; frames go on once it has closed.
    CB_Focus->view()->installEventFilter(this);
}

TMainForm::~TMainForm() = default;

namespace {

// The top bar over the race view, which fills the rest of the window.
constexpr int kMenuHeight = 41;

// A caption on a green ground, as the bar's and the settings' labels are.
QLabel* GreenLabel(QWidget* parent, const char* name, const char* caption, QRect place, const QFont& font) {
    QLabel* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setFont(font);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, FromBgr(kFrameGreen));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

}  // namespace

void TMainForm::BuildControls() {
    setFixedSize(kViewWidth, kMenuHeight + kViewHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    const QFont label_font = ToQFont({.Points = 11, .Bold = true});

    BuildMenuBar(label_font);
    I_Main = new RaceImage(this, FrameBitmap, race_);
    I_Main->setObjectName("I_Main");
    I_Main->move(0, kMenuHeight);
    connect(I_Main, &RaceImage::Clicked, this, &TMainForm::I_MainClick);
    connect(I_Main, &RaceImage::Moved, this, &TMainForm::GP_MenuMouseMove);
    BuildOptionPanel(label_font);
}

// The buttons, the focus list and the view size.
void TMainForm::BuildMenuBar(const QFont& label_font) {
    GP_Menu = new TGradationPanel(this);
    GP_Menu->setObjectName("GP_Menu");
    GP_Menu->setGeometry(0, 0, kViewWidth, kMenuHeight);
    GP_Menu->SetGradationVector(false);
    GP_Menu->SetGradationStartColor(FromBgr(kLightGreen));
    GP_Menu->SetGradationEndColor(FromBgr(kDarkGreen));
    GP_Menu->SetGradationWakuColor(FromBgr(kFrameGreen));
    GP_Menu->SetIconClose(false);
    GP_Menu->SetIconMaximize(false);
    GP_Menu->SetIconMinimize(false);

    SG_MenuBtn = new MenuButtons(GP_Menu);
    SG_MenuBtn->setObjectName("SG_MenuBtn");
    SG_MenuBtn->move(4, 9);
    connect(SG_MenuBtn, &MenuButtons::Clicked, this, &TMainForm::MenuClicked);

    L_PaceInfo = GreenLabel(GP_Menu, "L_PaceInfo", " ﾌｫｰｶｽ", {233, 7, 256, 26}, label_font);
    CB_Focus = new QComboBox(GP_Menu);
    CB_Focus->setObjectName("CB_Focus");
    CB_Focus->setGeometry(296, 9, 177, 22);
    connect(CB_Focus, &QComboBox::activated, this, &TMainForm::CB_FocusChange);
    Label1 = GreenLabel(GP_Menu, "Label1", " ｻｲｽﾞ", {496, 7, 97, 26}, label_font);
    SE_Size = new NumericEdit({.Digits = 2}, GP_Menu);
    SE_Size->setObjectName("SE_Size");
    SE_Size->setGeometry(544, 9, 25, 22);
    UD_Size = new UpDown(GP_Menu);
    UD_Size->setObjectName("UD_Size");
    UD_Size->setGeometry(569, 9, 16, 22);
    UD_Size->SetRange(kMinViewSize, kMaxViewSize);
    UD_Size->SetBuddy(SE_Size);
}

// The settings panel over the race view, hidden until the user opens it: the check boxes, the wait and the version
// box.
void TMainForm::BuildOptionPanel(const QFont& label_font) {
    P_Option = new QWidget(this);
    P_Option->setObjectName("P_Option");
    P_Option->setGeometry(112, 104, 385, 249);
    P_Option->setAutoFillBackground(true);
    QPalette option = P_Option->palette();
    option.setColor(QPalette::Window, FromBgr(kOptionGreen));
    option.setColor(QPalette::WindowText, Qt::white);
    P_Option->setPalette(option);
    P_Option->hide();
    GP_Option = new TGradationPanel(P_Option);
    GP_Option->setObjectName("GP_Option");
    GP_Option->setGeometry(1, 1, 383, 24);
    GP_Option->SetCaption(QString::fromUtf8("設定"));
    GP_Option->SetGradationStartColor(FromBgr(kDarkGreen));
    GP_Option->SetGradationEndColor(FromBgr(kLightGreen));
    GP_Option->SetIconMaximize(false);
    GP_Option->SetIconMinimize(false);
    GP_Option->setFont(label_font);
    connect(GP_Option, &TGradationPanel::Pressed, this, &TMainForm::GP_OptionMouseDown);
    const auto check = [&](const char* name, const char* caption, int y) {
        QCheckBox* box = new QCheckBox(QString::fromUtf8(caption), P_Option);
        box->setObjectName(name);
        box->move(16, y);
        box->setFont(label_font);
        box->setPalette(option);
        box->adjustSize();
        return box;
    };
    CB_Close = check("CB_Close", "終了確認を行う", 36);
    CB_Denma = check("CB_Denma", "スタート前に出走馬名表を表示する", 56);
    CB_DefaultFocus = check("CB_DefaultFocus", "選択馬を初期フォーカスにする", 76);
    CB_Umaban = check("CB_Umaban", "馬名に馬番を追加して表示する", 96);
    // The commentary names the horses as the box says when each line is made.
    connect(CB_Umaban, &QCheckBox::clicked, this, [this](bool on) { race_.Choice.NumberedNames = on; });
    Label3 = GreenLabel(P_Option, "Label3", " ｳｴｲﾄ", {17, 120, 120, 24}, label_font);
    SE_Wait = new NumericEdit({.Digits = 4}, P_Option);
    SE_Wait->setObjectName("SE_Wait");
    SE_Wait->setGeometry(72, 121, 41, 22);
    UD_Wait = new UpDown(P_Option);
    UD_Wait->setObjectName("UD_Wait");
    UD_Wait->setGeometry(113, 121, 16, 22);
    UD_Wait->SetRange(0, kMaxWait);
    UD_Wait->SetBuddy(SE_Wait);
    BuildVersionPanel(option, label_font);
}

// The version box at the foot of the settings, under its own heading: the version, the maker of the replay file and
// a notice that the replay is an estimate.
void TMainForm::BuildVersionPanel(const QPalette& option, const QFont& label_font) {
    GP_Version = new TGradationPanel(P_Option);
    GP_Version->setObjectName("GP_Version");
    GP_Version->setGeometry(1, 150, 383, 24);
    GP_Version->SetCaption(QString::fromUtf8("バージョン情報"));
    GP_Version->SetGradationStartColor(FromBgr(kDarkGreen));
    GP_Version->SetGradationEndColor(FromBgr(kLightGreen));
    GP_Version->SetIconClose(false);
    GP_Version->SetIconMaximize(false);
    GP_Version->SetIconMinimize(false);
    GP_Version->setFont(label_font);
    connect(GP_Version, &TGradationPanel::Pressed, this, &TMainForm::GP_OptionMouseDown);
    P_Version = new QWidget(P_Option);
    P_Version->setObjectName("P_Version");
    P_Version->setGeometry(8, 180, 369, 62);
    P_Version->setAutoFillBackground(true);
    QPalette version = option;
    version.setColor(QPalette::Window, FromBgr(kFrameGreen));
    P_Version->setPalette(version);
    L_Version = new QLabel(P_Version);
    L_Version->setObjectName("L_Version");
    L_Version->setGeometry(8, 6, 353, 18);
    L_SoftInfo = new QLabel(P_Version);
    L_SoftInfo->setObjectName("L_SoftInfo");
    L_SoftInfo->setGeometry(8, 24, 353, 18);
    QLabel* notice = new QLabel(QString::fromUtf8("レースの再現は、成績データから推定したものです"), P_Version);
    notice->setObjectName("Label2");
    notice->setGeometry(8, 42, 353, 18);
    notice->setAlignment(Qt::AlignRight);
    L_SoftInfo->setTextFormat(Qt::PlainText);  // the replay file names its maker
    for (QLabel* l : {L_Version, L_SoftInfo, notice}) {
        l->setFont(label_font);
        l->setPalette(version);
    }
}

void TMainForm::ApplyScheme() {
    if (!race_.OwnScheme) return;
    GP_Menu->SetGradationStartColor(Qt::white);
    GP_Menu->SetGradationEndColor(QColor(0xC0, 0xC0, 0xC0));
    GP_Menu->SetGradationWakuColor(Qt::black);
    for (TGradationPanel* panel : {GP_Option, GP_Version}) {
        panel->SetGradationStartColor(FromBgr(kSchemeBlue));
        panel->SetGradationEndColor(FromBgr(kSchemeLightBlue));
    }
    const QColor colour = FromBgr(kSchemeBlue);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{L_PaceInfo, Label1, Label3, L_SoftInfo, P_Option, P_Version}) {
        QPalette p = widget->palette();
        p.setColor(QPalette::Window, colour);
        widget->setPalette(p);
    }
    SG_MenuBtn->SetHotColour(colour);
}

void TMainForm::FormCreate() {
    if (std::exchange(started_, true)) {
        // Played again: with what the user has set since the start.
        settings_ = CurrentSettings();
    } else {
        ReadFiles();
    }
    CB_Close->setChecked(settings_.Choice.CloseQuestion);
    CB_Denma->setChecked(settings_.Choice.RunnersTable);
    CB_DefaultFocus->setChecked(settings_.Choice.DefaultFocus);
    CB_Umaban->setChecked(settings_.Choice.NumberedNames);
    UD_Wait->SetPosition(settings_.WaitTime);
    UD_Size->SetPosition(settings_.ViewSize);

    race_ = SetUpRace(replay_file_, settings_.Choice, random_);
    race_.ViewSize = settings_.ViewSize;
    ApplyScheme();
    if (race_.Faulty) {
        SetMessageCaption("エラー"_t);
        ShowMessage(replay_unread_.IsEmpty() ? "ravelo.dat の内容に、誤りがあります。"_t : replay_unread_.View());
        CloseRequested = true;
    }
    setWindowTitle(ToQString(race_.Title));
    CB_Focus->clear();
    for (const Text& item : race_.FocusItems) CB_Focus->addItem(ToQString(item));
    CB_Focus->setMaxVisibleItems(race_.RunnerCount + 1);
    CB_Focus->setCurrentIndex(race_.InitialFocus);
    CB_Focus->setEnabled(true);
    SE_Size->setEnabled(true);
    UD_Size->setEnabled(true);
    SG_MenuBtn->SetMask("1111");
    sheets_ready_ = false;
}

void TMainForm::ReadFiles() {
    try {
        settings_ = ReadSettings(ReadIfThere(ProgramFolder / ToPath(kSettingsFile)));
    } catch (const FileError& error) {
        // The race plays with the settings as they stand.
        settings_unread_ = true;
        SetMessageCaption("Ravelo");
        ShowMessage(Text::FromUtf8(error.what()), MessageIcon::Error);
    }
    try {
        replay_file_ = ReadIfThere(ProgramFolder / ToPath(kReplayFile));
    } catch (const FileError& error) {
        replay_file_ = std::string();
        replay_unread_ = Text::FromUtf8(error.what());
    }
}

void TMainForm::FormActivate() {
    if (sheets_ready_) return;
    const WaitCursor busy;
    try {
        const Path pictures = ProgramFolder / "Img";
        Lines fuku;
        for (const Path& file : {ProgramFolder / "Data" / "Fuku.dat", ProgramFolder / "Fuku.dat"}) {
            if (FileExists(file)) {
                fuku = ReadLines(file);
                break;
            }
        }
        sheets_ = ComposeSheets(pictures, race_, fuku);
        sheets_ready_ = true;
        idle_->start(0);
    } catch (const FileError& error) {
        SetMessageCaption("Ravelo");
        ShowMessage(Text::FromUtf8(error.what()), MessageIcon::Error);
    }
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

// The frame period is waited out by the timer, so that the program sleeps instead of spinning. A frame that took longer
// than its period is followed at once. Nothing to do, the loop sleeps until the user ends what it waits for.
void TMainForm::IdleTick() {
    QElapsedTimer clock;
    clock.start();
    if (!AppIdle()) return;
    const qint64 period = paced_ ? race_.FrameTime + settings_.WaitTime : 0;
    idle_->start(static_cast<int>(std::max<qint64>(0, period - clock.elapsed())));
}

void TMainForm::Resume() {
    if (sheets_ready_ && !closing_ && !idle_->isActive()) idle_->start(0);
}

bool TMainForm::FramesDue() const {
    return idle_->isActive();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CB_Focus->view() && event->type() == QEvent::Hide) Resume();
    return QWidget::eventFilter(watched, event);
}

bool TMainForm::AppIdle() {
    if (CloseRequested && !closing_) {
        close();
        return false;
    }
    if (!sheets_ready_) return false;
    if (race_.Paused()) I_Main->update();
    if (CB_Focus->view()->isVisible() || OptionShown || IsWaiting(race_)) return false;

    if (race_.SizeEnabled) race_.ViewSize = UD_Size->Position();
    const QImage& paths = sheets_.MapBitmap;
    const Frame frame = Advance(race_, random_, [&paths](int x, int y) {
        const QRgb pixel = paths.pixel(x, y);
        return static_cast<std::uint32_t>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
    });
    view_.Paint(FrameBitmap, race_, frame, sheets_);
    if (!race_.SizeEnabled && SE_Size->isEnabled()) {
        UD_Size->SetPosition(kMaxViewSize);
        SE_Size->setEnabled(false);
        UD_Size->setEnabled(false);
    }
    if (!race_.FocusEnabled) CB_Focus->setEnabled(false);
    if (frame.MenuChanged) SG_MenuBtn->SetMask("1101");
    I_Main->repaint();
    emit FramePainted();
    return true;
}

// The press and release of an enabled button, chosen by its caption.
void TMainForm::MenuClicked(const QString& caption) {
    if (caption == QString::fromUtf8("終了")) {
        close();
    } else if (caption == QString::fromUtf8("再生")) {
        race_.Stopped = false;
        if (race_.State == kEnded) {
            idle_->stop();
            FormCreate();
            FormActivate();
        } else if (race_.State != kResultTable) {
            if (ClickView(race_, false)) close();
        }
    } else if (caption == QString::fromUtf8("停止")) {
        race_.Stopped = !race_.Stopped;
    } else if (caption == QString::fromUtf8("設定")) {
        ShowOptions();
    }
    I_Main->update();
    Resume();
}

void TMainForm::GP_MenuMouseMove() {
    SG_MenuBtn->SG_MenuBtnMouseMove(-1);
}

void TMainForm::I_MainClick() {
    if (ClickView(race_, true)) close();
    I_Main->update();
    Resume();
}

void TMainForm::CB_FocusChange(int item) {
    ChooseFocus(race_, item);
    Resume();
}

void TMainForm::ShowOptions() {
    L_Version->setText(ToQString(" Ravelo.exe Ver"_t + VersionText));
    const Text producer = ZenkakuSpaceTrim(race_.ProducerLine).Trim();
    L_SoftInfo->setText(
        ToQString(producer.IsEmpty() ? Text(" データ作成：不明"_t) : " データ作成："_t + race_.ProducerLine));
    P_Option->show();
    P_Option->raise();
    OptionShown = true;
}

void TMainForm::GP_OptionMouseDown(QPoint at) {
    const int from_right = GP_Option->width() - at.x();
    if (from_right < 8 || from_right > 20) return;
    settings_.WaitTime = UD_Wait->Position();
    P_Option->hide();
    OptionShown = false;
    Resume();
}

Settings TMainForm::CurrentSettings() const {
    Settings settings = settings_;
    settings.Choice = {CB_Close->isChecked(), CB_Denma->isChecked(), CB_DefaultFocus->isChecked(),
                       CB_Umaban->isChecked()};
    // After the turn into the straight the size shows 16, which isn't the user's.
    if (race_.State == kRunnersTable || race_.State == kBend) {
        settings.ViewSize = SE_Size->Value().value_or(settings_.ViewSize);
    }
    return settings;
}

void TMainForm::EndSession() {
    if (std::exchange(ending_, true)) return;
    CloseBoxesUnseen();
    // After the box that may be open has unwound.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose(*event);
}

void TMainForm::FormClose(QCloseEvent& event) {
    // No frame runs behind the question; taken back, it leaves the settings as open as they were.
    const bool options_shown = std::exchange(OptionShown, true);
    if (!CloseRequested && !ending_ && CB_Close->isChecked()) {
        SetMessageCaption("確認"_t);
        if (!AskYesNo("終了します。"_t)) {
            OptionShown = options_shown;
            event.ignore();
            Resume();
            return;
        }
    }
    closing_ = true;
    idle_->stop();
    const Path replay = ProgramFolder / ToPath(kReplayFile);
    try {
        if (!settings_unread_) SaveFile(ProgramFolder / ToPath(kSettingsFile), WriteSettings(CurrentSettings()));
    } catch (const FileError& error) {
        SetMessageCaption("Ravelo");
        ShowMessage(Text::FromUtf8(error.what()), MessageIcon::Error);
    }
    if (FileExists(replay)) RemoveFile(replay);
    event.accept();
}

}  // namespace ravelo

#include "main_form.moc"
