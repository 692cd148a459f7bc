#include "sorvanprint/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "common/controls/cell_text.h"
#include "common/controls/panels.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/string_grid.h"

namespace sorvanprint {
namespace {

using namespace sorvan;

constexpr int kColumnWidth = 256;
constexpr int kRowHeight = 18;
constexpr int kShownRows = 14;
constexpr int kRowsBeforeAList = 5;
constexpr Color kHeading{0x8C6419};
constexpr Color kPrintingRow{0xC56A31};

template <class Control, class... Arguments>
Control* Named(const char* name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

// Empty once the page is printed or passed over; else what went wrong.
Text PrintListedPage(PagePrinter& printer, const PrintPage& page) {
    // A page that can't be read or is damaged is told, never passed over as though it had been printed.
    const Text unreadable("印刷データを読み込めません。"_t);
    std::optional<StampedContent> read;
    try {
        read = ReadStampedFile(page.Bitmap);
    } catch (const FileError&) {
        return unreadable;
    }
    // Gone since the list was read, or rendered anew for another race of the same course and number, which a later
    // list names: never printed under this one's title.
    if (!read || read->Stamp != page.Stamp) return {};
    const QImage picture =
        QImage::fromData(reinterpret_cast<const uchar*>(read->Content.data()), static_cast<int>(read->Content.size()));
    return picture.isNull() ? unreadable : printer.PrintPage(picture, page.Label);
}

}  // namespace

TextView PrintProgramTitle() {
    return "Quillet 印刷"_t;
}

TMainForm::TMainForm(const Path& program_folder, PrintTarget target, QWidget* parent)
    : QWidget(parent), ProgramFolder(program_folder), target_(std::move(target)) {
    setObjectName("MainForm");
    setWindowTitle(ToQString(PrintProgramTitle()));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    GP_Menu = Named<TGradationPanelN>("GP_Menu", this);
    GP_Menu->SetColors({kWhite, kSilver});
    GP_Menu->SetGradationWakuColor(kGray);
    GP_Menu->SetGradationVector(false);
    SB_Print = Named<QToolButton>("SB_Print", GP_Menu);
    SB_Print->setText(ToQString(" 印刷開始"_t));
    SB_Print->setAutoRaise(true);
    BX_PaperSize = Named<QComboBox>("BX_PaperSize", GP_Menu);
    BX_PaperSize->addItems({"A4", "A5", "B4", "B5"});
    BX_Muki = Named<QComboBox>("BX_Muki", GP_Menu);
    BX_Muki->addItems({ToQString("横"_t), ToQString("縦"_t)});
    auto* row = new QHBoxLayout(GP_Menu);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(4);
    row->addWidget(SB_Print);
    row->addSpacing(8);
    row->addWidget(new QLabel(ToQString("用紙サイズ"_t), GP_Menu));
    row->addWidget(BX_PaperSize);
    row->addSpacing(4);
    row->addWidget(new QLabel(ToQString("印刷の向き"_t), GP_Menu));
    row->addWidget(BX_Muki);
    row->addStretch();

    SG_Print = Named<StringGrid>("SG_Print", this);
    SG_Print->setFont(ToQFont({.Face = GothicFace()}));
    SG_Print->SetColCount(1);
    SG_Print->SetRowCount(kRowsBeforeAList);
    SG_Print->SetFixedRows(1);
    SG_Print->SetDefaultRowHeight(kRowHeight);
    SG_Print->SetColWidth(0, kColumnWidth);
    SG_Print->SetSelectionMode(GridSelection::Row);
    SG_Print->SetCell(0, 0, "レース名"_t);
    SG_Print->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Print->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG_Print->SetSelectHook([this](GridCell) { return !Printing; });
    SG_Print->SetPaintHook([this](const CellPaint& cell) { SG_PrintDrawCell(cell); });
    connect(SB_Print, &QToolButton::clicked, this, [this] {
        if (!Printing) SB_PrintClick();
    });

    const int bar = SG_Print->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frames = 2 * SG_Print->frameWidth();
    const int width = std::max(kColumnWidth + bar + frames, GP_Menu->sizeHint().width());
    const int menu_height = GP_Menu->sizeHint().height();
    const int grid_height = kShownRows * kRowHeight + frames;
    GP_Menu->setGeometry(0, 0, width, menu_height);
    SG_Print->setGeometry(0, menu_height, width, grid_height);
    // The column fills the list, also where the menu makes the window wider than the column asks.
    SG_Print->SetColWidth(0, width - bar - frames);
    setFixedSize(width, menu_height + grid_height);
}

void TMainForm::LoadPrintList() {
    if (Printing) return;
    for (int row = 1; row < SG_Print->RowCount(); ++row) SG_Print->SetCell(0, row, {});
    bool read = false;
    try {
        ListStamp = GetFileStamp(PrintListFile(ProgramFolder));
        PrintList = sorvanprint::LoadPrintList(ProgramFolder);
        ToldFault.Clear();
        read = true;
    } catch (const FileError& error) {
        PrintList.clear();
        // The box itself takes the activation and gives it back, which reads the list again.
        if (const Text fault = Text::FromUtf8(error.what()); fault != ToldFault) {
            ToldFault = fault;
            ShowMessage(fault, MessageIcon::Warning);
        }
    }
    for (int row = 1; const PrintPage& page : PrintList) SG_Print->SetCell(0, row++, page.Label);
    // A list handed over anew brings its orientation; the one that the user chose for the list shown stays, as the
    // window is left for another and come back to. A list that could not be read has brought none yet, also when it
    // is read at the next try unchanged.
    if (read && (!Oriented || OrientedStamp != ListStamp)) {
        BX_Muki->setCurrentIndex(!PrintList.empty() && PrintList.back().Orientation == Muki::Tate ? 1 : 0);
        Oriented = true;
        OrientedStamp = ListStamp;
    }
    SB_Print->setEnabled(!PrintList.empty());
    if (PrintList.empty()) {
        SG_Print->SetCell(0, 1, "印刷データがありません。"_t);
    } else {
        SG_Print->SetRowCount(static_cast<int>(PrintList.size()) + 1);
    }
    SG_Print->Repaint();
}

void TMainForm::SetControls(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{SB_Print, BX_PaperSize, BX_Muki}) {
        control->setEnabled(enabled);
    }
}

void TMainForm::SB_PrintClick() {
    Printing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetControls(false);
    const auto paper = static_cast<Paper>(std::max(BX_PaperSize->currentIndex(), 0));
    PagePrinter printer(target_, paper, BX_Muki->currentIndex() == 1 ? Muki::Tate : Muki::Yoko);
    Text failure;
    for (int row = 1; row <= std::ssize(PrintList) && failure.IsEmpty(); ++row) {
        SG_Print->SetRow(row);
        SG_Print->Repaint();
        QApplication::processEvents();
        if (Ending) break;
        const PrintPage& page = PrintList[static_cast<std::size_t>(row - 1)];
        if (const Text error = PrintListedPage(printer, page); !error.IsEmpty()) {
            failure = error + "\n\n" + page.Label.TrimRight();
        }
    }
    SetControls(true);
    QApplication::restoreOverrideCursor();
    Printing = false;
    if (!failure.IsEmpty()) {
        SG_Print->Repaint();
        ShowMessage(failure, MessageIcon::Warning);
    }
    // At the session's end the window goes, whatever the run came to.
    if (Ending) {
        close();
        return;
    }
    if (!failure.IsEmpty()) return;
    // The main program may have handed over other pages meanwhile: they are shown, not dropped with the window.
    if (GetFileStamp(PrintListFile(ProgramFolder)) != ListStamp) return LoadPrintList();
    close();
}

void TMainForm::EndSession() {
    if (std::exchange(Ending, true)) return;
    CloseBoxesUnseen();
    // After the box that may be open has unwound; a run closes the window itself once its page is handed over.
    QTimer::singleShot(0, this, [this] {
        if (!Printing) close();
    });
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) LoadPrintList();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (Printing) return event->ignore();
    QWidget::closeEvent(event);
    emit Closed();
}

void TMainForm::SG_PrintDrawCell(const CellPaint& cell) const {
    QPainter& painter = cell.Painter;
    const Font& font = SG_Print->CellFont();
    const QRect& rect = cell.Rect;
    const TextView text = SG_Print->Cell(cell.Col, cell.Row);
    if (cell.Fixed) {
        FillRect(painter, rect, kHeading);
        FillRect(painter, {rect.left(), rect.top(), rect.width(), 1}, kWhite);
        FillRect(painter, {rect.left(), rect.top(), 1, rect.height()}, kWhite);
        FillRect(painter, {rect.left(), rect.bottom(), rect.width(), 1}, kBlack);
        FillRect(painter, {rect.right(), rect.top(), 1, rect.height()}, kBlack);
        const Font& bold = font.WithBold(true);
        DrawTextAt(painter, rect.topLeft() + QPoint(3, 3), text, bold, kBlack);
        DrawTextAt(painter, rect.topLeft() + QPoint(2, 2), text, bold, kWhite);
        return;
    }
    const bool printed_now = Printing && cell.Selected;
    FillRect(painter, rect, printed_now ? kPrintingRow : kWhite);
    DrawTextAt(painter, rect.topLeft() + QPoint(4, 2), text, font, printed_now ? kWhite : kBlack);
}

}  // namespace sorvanprint
