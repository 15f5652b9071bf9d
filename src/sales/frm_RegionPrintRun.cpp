/*
 * Takes a bulk print from the click to the closing text. printListedInvoices collects the ids,
 * checks the right, settles the destination and hands over to printRun, whose callback moves the
 * progress bar and lets the window process events after each invoice. Because events run in the
 * middle of printing, setRunning brackets the run: it switches the starting controls off and keeps
 * m_printing set until the end. m_stopRequested is read after each invoice and ends the run.
 */
#include "frm_RegionPrint.h"

#include "RegionInvoicePrint.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "settings/AppSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// The print run: every listed invoice in grid order, one report at a time,
// with its progress shown and a stop between two invoices.

namespace orvex::sales {

void frm_RegionPrint::printListedInvoices()
{
    // Events are processed during a run, so this can be entered again while one is going; the
    // second call does nothing.
    if (m_printing)
        return;
    const std::vector<qint64> ids = listedIds();
    if (ids.empty()) {
        ui::messages().info(QStringLiteral("Sorry, No invoices Selected to Print...."),
                            QStringLiteral("Saving Validation"));
        if (m_party->isEnabled())
            m_party->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The right is read again: it may have been taken away since the screen opened.
    if (!mayPrintInvoices(m_connection))
        return;
    // The entries of the combo box must stand in the order of the BulkDestination values, as the
    // position is cast straight to the enum.
    const auto destination = static_cast<BulkDestination>(m_destination->currentIndex());
    QString pdfPath;
    if (destination == BulkDestination::PdfFile) {
        pdfPath = ui::fileChooser().saveFile(this, QStringLiteral("Save the Invoices As"),
                                             QDir::home().filePath(QStringLiteral("invoices.pdf")),
                                             QStringLiteral("PDF files (*.pdf)"));
        if (pdfPath.isEmpty())
            return;
    }
    std::unique_ptr<BulkInvoiceOutput> output = bulkInvoiceOutput(destination, pdfPath);
    setRunning(true);
    bool finished = false;
    // A stopped run comes back from printRun as false, without an exception, so finish() is still
    // called for the invoices already put out.
    ui::guarded([&] {
        finished = printRun(ids, *output);
        output->finish();
    });
    setRunning(false);
    const int total = int(ids.size());
    // Both %1 marks take the total, so 12 ids give "12 of 12 invoices printed". A stop after the
    // fifth gives "Stopped at 5 of 12 invoices", the 5 read from the progress bar.
    m_runText->setText(finished ? QStringLiteral("%1 of %1 invoices printed").arg(total)
                                : QStringLiteral("Stopped at %1 of %2 invoices").arg(m_progress->value()).arg(total));
    // Closing waits for the event loop, so this function has returned before the screen goes.
    if (m_closeAfterRun)
        QTimer::singleShot(0, this, [this] { ui::closeScreen(this); });
}

bool frm_RegionPrint::printRun(const std::vector<qint64>& ids, BulkInvoiceOutput& output)
{
    RegionPrintOptions options;
    options.style = m_style->currentIndex();
    options.hideCompany = m_hideCompany->isChecked();
    if (!m_from->isNull())
        options.from = m_from->date();
    m_progress->setRange(0, int(ids.size()));
    m_progress->setValue(0);
    const int done = printInvoices(m_connection, ids, options, settings::appSettings(), output,
                                   [this](int done, bool printed) {
                                       if (!printed)
                                           ui::messages().info(QStringLiteral("No Data Found To Preview Report...."),
                                                               QStringLiteral("Preview Report"));
                                       m_progress->setValue(done);
                                       // Between two invoices the window answers: Stop, a repaint, a
                                       // move. No transaction is open and the controls that start work
                                       // are off.
                                       QCoreApplication::processEvents();
                                       return !m_stopRequested;
                                   });
    return done == int(ids.size());
}

void frm_RegionPrint::setRunning(bool running)
{
    m_printing = running;
    // Cleared at both ends, so a stop asked for in one run cannot end the next.
    m_stopRequested = false;
    for (QWidget* w : std::as_const(m_filters))
        w->setEnabled(!running);
    m_show->setEnabled(!running);
    m_print->setEnabled(!running);
    m_close->setEnabled(!running);
    m_grid->setEnabled(!running);
    m_stop->setVisible(running);
    m_stop->setEnabled(running);
    // After the run the bar stays visible if it has moved, showing the point reached; at 0 it is
    // hidden.
    m_progress->setVisible(running || m_progress->value() > 0);
    if (running) {
        m_runText->clear();
        m_stop->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace orvex::sales
