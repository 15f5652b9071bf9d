/*
 * Writes reports into one PDF through a single writer and painter that stay open between calls.
 * The first add() creates both, so a book without reports makes no file; later calls only switch
 * the paper. finish() ends the painter and reports a failure to do so.
 */
#include "PdfBook.h"

#include "PagePainter.h"
#include "Paginator.h"
#include "Report.h"
#include "ReportError.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace orvex::report {

namespace {

QPageLayout pageLayoutOf(const Report& report)
{
    return QPageLayout(report.pageSize(),
                       report.design().paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

PdfBook::PdfBook(const QString& filePath) : m_path(filePath) {}

PdfBook::~PdfBook()
{
    // A book dropped without finish() is ended here while its writer still exists, but a failed
    // end goes unreported.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PdfBook::add(const Report& report)
{
    if (!m_writer) {
        m_writer = std::make_unique<QPdfWriter>(m_path);
        m_writer->setResolution(300);
        m_writer->setCreator(QStringLiteral("Orvex"));
        m_writer->setTitle(report.reportTitle());
        m_writer->setPageLayout(pageLayoutOf(report));
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get()))
            throw ReportError(QStringLiteral("The PDF file %1 cannot be written.").arg(m_path));
        usePointCoordinates(*m_painter);
    } else {
        // The next report's pages take its own paper.
        m_writer->setPageLayout(pageLayoutOf(report));
    }
    Paginator paginator(report);
    while (paginator.hasNextPage()) {
        const LaidOutPage page = paginator.nextPage();
        // The painter's begin() already opened the first page. As m_pages runs on across reports,
        // two reports of 2 and 3 pages call newPage() four times.
        if (m_pages > 0 && !m_writer->newPage())
            throw ReportError(QStringLiteral("The PDF file %1 cannot be written.").arg(m_path));
        paintPage(*m_painter, page);
        ++m_pages;
    }
    ++m_reports;
}

void PdfBook::finish()
{
    if (m_painter && m_painter->isActive() && !m_painter->end())
        throw ReportError(QStringLiteral("The PDF file %1 cannot be written.").arg(m_path));
}

} // namespace orvex::report
