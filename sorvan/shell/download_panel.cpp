#include "sorvan/shell/download_panel.h"

#include <QApplication>

#include "common/controls/progress_bar.h"
#include "common/controls/window_shape.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/message_box.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

constexpr int kWidth = 480;
constexpr int kCorner = 10;
constexpr int kMargin = 10;
constexpr int kInnerWidth = kWidth - 2 * kMargin;
// The two labels of a full panel stand side by side below its caption.
constexpr int kLabelTop = 24;
constexpr int kLabelHeight = 22;
constexpr int kLabelGap = 4;
constexpr int kLabel1Width = 260;
constexpr int kLabel2Width = kInnerWidth - kLabel1Width - kLabelGap;
constexpr int kBarHeight = 10;
// In the top right corner, beside the caption.
constexpr int kCancelWidth = 54;
constexpr QRect kCancelBox{kWidth - kMargin - kCancelWidth, 3, kCancelWidth, 18};

struct Shape {
    int Height;
    int BarTop;
};

// The bar stands below the labels of a full panel, and right below the caption otherwise; a banner is only as high as
// its caption.
Shape ShapeOf(PanelForm form) {
    if (form == PanelForm::Full) return {65, 50};
    return {form == PanelForm::Banner ? 21 : 37, 22};
}

}  // namespace

DownloadPanel::DownloadPanel(QWidget& area)
    : area_(area),
      RP_Download(MakeNamed<TRoundPanel>("RP_Download", area.window())),
      RP_Label1(MakeNamed<TRoundPanel>("RP_Label1", RP_Download)),
      RP_Label2(MakeNamed<TRoundPanel>("RP_Label2", RP_Download)),
      GP_Progress(MakeNamed<TGradationProgressBar>("GP_Progress", RP_Download)),
      BB_Chushi(MakeNamed<GlyphCheckBox>("BB_Chushi", "中止"_t, RP_Download)) {
    RP_Download->hide();
    RP_Download->SetRoundSize(kCorner);
    SetRoundRegion(*RP_Download, kCorner);
    for (TRoundPanel* const panel : {RP_Download, RP_Label1, RP_Label2}) {
        panel->SetColor(palette::kAccent);
        panel->SetFontColor(kWhite);
        panel->SetWakuColor(palette::kTitle.End);
    }
    RP_Label1->setGeometry(kMargin, kLabelTop, kLabel1Width, kLabelHeight);
    RP_Label2->setGeometry(kMargin + kLabel1Width + kLabelGap, kLabelTop, kLabel2Width, kLabelHeight);
    GP_Progress->SetColor(palette::kPaper);
    GP_Progress->SetProgressColor(palette::kProgress.Start);
    GP_Progress->SetGradationColor(palette::kProgress.End);

    QPalette colors = BB_Chushi->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        colors.setColor(group, QPalette::WindowText, Qt::white);
    colors.setColor(QPalette::Disabled, QPalette::WindowText, Qt::lightGray);
    BB_Chushi->setPalette(colors);
    BB_Chushi->setGeometry(kCancelBox);
    area_.installEventFilter(this);
}

void DownloadPanel::ShowDownloadPanel(PanelForm form, TextView caption) {
    const Shape shape = ShapeOf(form);
    RP_Download->resize(kWidth, shape.Height);
    RP_Download->SetCaption(caption);
    for (TRoundPanel* const label : {RP_Label1, RP_Label2}) {
        label->SetCaption({});
        label->setVisible(form == PanelForm::Full);
    }
    GP_Progress->setGeometry(kMargin, shape.BarTop, kInnerWidth, kBarHeight);
    SetBar(0, 100);
    BB_Chushi->setVisible(form == PanelForm::Full || form == PanelForm::CancellableBar);
    BB_Chushi->setEnabled(true);
    UncheckCancel();

    Centre();
    RP_Download->raise();
    RP_Download->setVisible(form != PanelForm::Hidden);
}

void DownloadPanel::Centre() {
    RP_Download->move(area_.x() + (area_.width() - kWidth) / 2,
                      area_.y() + (area_.height() - RP_Download->height()) / 2);
}

bool DownloadPanel::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) Centre();
    return false;
}

void DownloadPanel::Hide() {
    RP_Download->hide();
}

void DownloadPanel::SetCaption(TextView caption) {
    RP_Download->SetCaption(caption);
}

void DownloadPanel::SetLabel1(TextView label) {
    RP_Label1->SetCaption(label);
}

void DownloadPanel::SetLabel2(TextView label) {
    RP_Label2->SetCaption(label);
}

void DownloadPanel::SetBar(int position, int maximum) {
    GP_Progress->SetMax(maximum);
    GP_Progress->Reset(position);
}

void DownloadPanel::SetWorkingCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void DownloadPanel::ProcessMessages() {
    QApplication::processEvents();
}

bool DownloadPanel::IsCancelled() const {
    return BB_Chushi->isChecked();
}

void DownloadPanel::UncheckCancel() {
    BB_Chushi->setChecked(false);
}

void DownloadPanel::Cancel() {
    if (RP_Download->isVisible() && BB_Chushi->isVisible() && BB_Chushi->isEnabled()) BB_Chushi->setChecked(true);
}

void DownloadPanel::DisableCancel() {
    BB_Chushi->setEnabled(false);
}

void DownloadPanel::ShowMessage(TextView message) {
    sorvan::ShowMessage(message);
}

bool DownloadPanel::Ask(TextView question) {
    return AskYesNo(question);
}

void DownloadPanel::OpenPage(TextView address) {
    OpenUrlOrSay(address);
}

std::intptr_t DownloadPanel::WindowHandle() const {
    return static_cast<std::intptr_t>(area_.window()->winId());
}

}  // namespace sorvan
