#include "sorvanprint/page_printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#if defined(Q_OS_LINUX)
#include <dlfcn.h>
#endif

#include "platform/ui/qt_text.h"

namespace sorvanprint {
namespace {

using sorvan::operator""_t;

constexpr double kMarginMillimetres = 12;

QPageSize::PageSizeId SizeOf(Paper paper) {
    switch (paper) {
        case Paper::A5: return QPageSize::A5;
        case Paper::B4: return QPageSize::JisB4;
        case Paper::B5: return QPageSize::JisB5;
        case Paper::A4: break;
    }
    return QPageSize::A4;
}

// Qt hands a finished page to CUPS and drops its answer, so a queue that refuses the job would pass for printed.
// CUPS keeps the status of the thread's last request, which is that hand-over.
bool SpoolerRefusedTheJob() {
#if defined(Q_OS_LINUX)
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (cups == nullptr) return false;  // not printed through CUPS
    using LastError = int (*)();
    const auto last_error = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    constexpr int kLastSuccess = 0x00FF;  // IPP status codes up to here are successes
    const bool refused = last_error != nullptr && last_error() > kLastSuccess;
    dlclose(cups);
    return refused;
#else
    return false;
#endif
}

}  // namespace

QRect FitPage(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    const float scale = std::max(static_cast<float>(picture.width()) / static_cast<float>(area.width()),
                                 static_cast<float>(picture.height()) / static_cast<float>(area.height()));
    return {0, 0, static_cast<int>(static_cast<float>(picture.width()) / scale),
            static_cast<int>(static_cast<float>(picture.height()) / scale)};
}

PagePrinter::PagePrinter(const PrintTarget& target, Paper paper, Muki orientation)
    : target_(target), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (!target_.PdfFolder.empty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
    } else if (!target_.PrinterName.isEmpty()) {
        printer_->setPrinterName(target_.PrinterName);
    }
    const QPageLayout::Orientation turn = orientation == Muki::Tate ? QPageLayout::Portrait : QPageLayout::Landscape;
    const QPageSize size(SizeOf(paper));
    printer_->setPageLayout(QPageLayout(
        size, turn, QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));
    // A printer without the paper keeps its own, and its orientation too, without a word.
    const QPageLayout taken = printer_->pageLayout();
    paper_refused_ = !taken.pageSize().isEquivalentTo(size) || taken.orientation() != turn;
}

PagePrinter::~PagePrinter() = default;

QSize PagePrinter::PageSize() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
}

// Qt leaves a queue that it can't find, or a default printer that isn't there, to a PDF file or to no printer.
bool PagePrinter::HasPrinter() const {
    return printer_->outputFormat() == QPrinter::NativeFormat && !printer_->printerName().isEmpty() &&
           (target_.PrinterName.isEmpty() || printer_->printerName() == target_.PrinterName);
}

Text PagePrinter::PrintPage(const QImage& picture, const Text& title) {
    ++jobs_;
    if (!target_.PdfFolder.empty()) {
        printer_->setOutputFileName(sorvan::ToQString(target_.PdfFolder / (std::to_string(jobs_) + ".pdf")));
    } else if (!HasPrinter()) {
        return sorvan::Text("プリンタが見つかりません。"_t);
    }
    if (paper_refused_) return sorvan::Text("プリンタはこの用紙サイズと向きで印刷できません。"_t);
    printer_->setDocName(sorvan::ToQString(title.TrimRight()));
    QPainter painter;
    if (!painter.begin(printer_.get())) return sorvan::Text("印刷を始められません。"_t);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitPage(picture.size(), PageSize()), picture);
    if (!painter.end() || printer_->printerState() == QPrinter::Error ||
        (target_.PdfFolder.empty() && SpoolerRefusedTheJob())) {
        return sorvan::Text("印刷できませんでした。"_t);
    }
    return {};
}

}  // namespace sorvanprint
