// What a printed PDF file says of itself, as the system's PDF tools read it.
#pragma once

#include <QProcess>
#include <QRegularExpression>

#include "platform/files.h"
#include "platform/ui/qt_text.h"

namespace sorvanprint {

struct PdfFacts {
    int Pages = 0;
    std::string Title;
    double WidthMm = 0;
    double HeightMm = 0;
};

inline PdfFacts ReadPdf(const sorvan::Path& file) {
    QProcess info;
    info.start("pdfinfo", {sorvan::ToQString(file)});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    PdfFacts facts;
    facts.Pages = QRegularExpression(R"(Pages:\s+(\d+))").match(text).captured(1).toInt();
    facts.Title = QRegularExpression(R"(Title:\s+(.*))").match(text).captured(1).trimmed().toStdString();
    const QRegularExpressionMatch size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(text);
    constexpr double kMmPerPoint = 25.4 / 72;
    facts.WidthMm = size.captured(1).toDouble() * kMmPerPoint;
    facts.HeightMm = size.captured(2).toDouble() * kMmPerPoint;
    return facts;
}

}  // namespace sorvanprint
