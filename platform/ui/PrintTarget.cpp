/*
 * Wraps a QPrinter, either a device or a PDF file, and prints one image per call as a single page.
 */
#include "platform/ui/PrintTarget.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

namespace vsys {

PrintTarget::PrintTarget(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) { }

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the full
// type to delete it.
PrintTarget::~PrintTarget() = default;

std::unique_ptr<PrintTarget> PrintTarget::pdfFile(const std::string& path)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set explicitly so that a path without a .pdf suffix still produces PDF.
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(path));
    return std::make_unique<PrintTarget>(std::move(p));
}

std::string PrintTarget::pdfPath() const
{
    if (!m_printer || m_printer->outputFormat() != QPrinter::PdfFormat)
        return {};
    return m_printer->outputFileName().toStdString();
}

bool PrintTarget::printImage(const QImage& image)
{
    if (!m_printer || image.isNull())
        return false;
    if (m_printer->outputFormat() == QPrinter::PdfFormat && m_printer->outputFileName().isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        return false;
    const QRect page = painter.viewport();
    // A 1000 x 500 image on a 2000 x 3000 page becomes 2000 x 1000, placed 1000 down.
    QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.x() + (page.width() - fitted.width()) / 2, page.y() + (page.height() - fitted.height()) / 2,
        fitted.width(), fitted.height());
    painter.drawImage(target, image);
    return painter.end();
}

} // namespace vsys
