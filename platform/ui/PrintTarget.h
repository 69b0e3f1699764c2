#pragma once
#include <QtGui/QImage>

#include <memory>
#include <string>

class QPrinter;

namespace vsys {

struct PrintOptions {
    bool selection = false;   // offer "print selection"
    bool pageRange = false;   // offer page numbers
    bool printToFile = false; // offer "print to file"
};

// Where a print dialog's answer goes: a printer, or a PDF file.
class PrintTarget {
public:
    explicit PrintTarget(std::unique_ptr<QPrinter> printer);
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    static std::unique_ptr<PrintTarget> pdfFile(const std::string& path);

    QPrinter* printer() const { return m_printer.get(); }
    std::string pdfPath() const; // empty for a printer device

    // One page holding the image, scaled to fit the page with its aspect kept
    // and centred. False when the device cannot be opened or the image is empty.
    bool printImage(const QImage& image);

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace vsys
