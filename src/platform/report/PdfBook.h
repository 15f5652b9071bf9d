#pragma once

#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;

namespace orvex::report {

class Report;

// One PDF file that several reports are written into, one after another,
// each from a new page. A report is laid out page by page as it is written,
// so that a caller may release it before the next one: the memory stays
// that of one report, however many are written.
class PdfBook {
public:
    explicit PdfBook(const QString& filePath);
    ~PdfBook();
    PdfBook(const PdfBook&) = delete;
    PdfBook& operator=(const PdfBook&) = delete;

    // Writes every page of the report. Throws ReportError when the file
    // cannot be written.
    void add(const Report& report);
    // Ends the file. Nothing is written when no report was added.
    void finish();

    int reportCount() const { return m_reports; }
    int pageCount() const { return m_pages; }

private:
    QString m_path;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_reports = 0;
    int m_pages = 0;
};

} // namespace orvex::report
