// Prints page pictures, each fitted to the paper and each as a print job of its own.
#pragma once

#include <QImage>
#include <QRect>

#include <memory>

#include "platform/files.h"
#include "sorvanprint/print_list.h"

class QPrinter;

namespace sorvanprint {

enum class Paper { A4, A5, B4, B5 };

// Where the pages go. The system's default printer, unless a queue or a folder of PDF files is named.
struct PrintTarget {
    QString PrinterName;
    Path PdfFolder;  // each job becomes "1.pdf", "2.pdf" and so on
};

// The picture's place on the printable area: its proportions kept, at the top left, as large as fits.
QRect FitPage(QSize picture, QSize area);

class PagePrinter {
public:
    // The paper, its orientation and margins of 12 mm; once for a run.
    PagePrinter(const PrintTarget& target, Paper paper, Muki orientation);
    ~PagePrinter();

    // The printable area in the printer's pixels.
    QSize PageSize() const;
    // Empty, or what went wrong.
    [[nodiscard]] Text PrintPage(const QImage& picture, const Text& title);

private:
    // The queue asked for, or the system's default printer, is there to take the job.
    bool HasPrinter() const;

    PrintTarget target_;
    std::unique_ptr<QPrinter> printer_;
    int jobs_ = 0;
    bool paper_refused_ = false;
};

}  // namespace sorvanprint
