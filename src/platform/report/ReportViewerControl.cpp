/*
 * Puts a toolbar above a report preview and lets the user page, zoom, print and export. Two report
 * pointers matter: setReportSource only stores one, and viewReport hands it to the preview, whose
 * report is the one that paging, printing and exporting work on. Buttons and keys ask the preview
 * to change page; its pageChanged signal comes back to updatePageState, which refreshes the label
 * and buttons. Print and export first check for a shown report, then ask the action guard, and
 * only then choose a target.
 */
#include "ReportViewerControl.h"

#include "PrinterChoice.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportOutput.h"
#include "ReportPreview.h"

#include "platform/ui/CaptionNames.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/FormHelpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvex::report {

namespace {

// Serves as layout margin, pen width and preview line width, so that both focus frames match and
// the control's own frame has just the room it needs.
constexpr int kFocusFrame = 2;   // pixels

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// The default for m_printDialog. It changes the caller's printer in place and limits the page
// range to 1 to pageCount.
bool runPrintDialog(QPrinter& printer, int pageCount, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

ReportViewerControl::ReportViewerControl(QWidget* parent)
    : QWidget(parent), m_preview(new ReportPreview(this)), m_printDialog(runPrintDialog)
{
    setObjectName(QStringLiteral("CRViewer"));
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ViewerToolbar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);

    // Alt+P and Alt+X: no report screen uses P or X as an access key.
    m_print = makeButton(bar, QStringLiteral("cmd_Print"), QStringLiteral("&Print"), QStringLiteral("Print Report (Alt+P)"));
    m_export = makeButton(bar, QStringLiteral("cmd_Export"), QStringLiteral("E&xport PDF"),
                          QStringLiteral("Export Report to PDF (Alt+X)"));
    m_first = makeButton(bar, QStringLiteral("cmd_FirstPage"), QStringLiteral("|<"), QStringLiteral("First Page"));
    m_previous = makeButton(bar, QStringLiteral("cmd_PreviousPage"), QStringLiteral("<"), QStringLiteral("Previous Page"));
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lbl_Page"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_next = makeButton(bar, QStringLiteral("cmd_NextPage"), QStringLiteral(">"), QStringLiteral("Next Page"));
    m_last = makeButton(bar, QStringLiteral("cmd_LastPage"), QStringLiteral(">|"), QStringLiteral("Last Page"));
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cbo_Zoom"));
    ui::nameBox(m_zoomBox, QStringLiteral("Zoom"));
    // The first entry becomes the current one, which agrees with the preview's starting zoom,
    // FitWidth.
    m_zoomBox->addItem(QStringLiteral("Page Width"), ReportPreview::FitWidth);
    m_zoomBox->addItem(QStringLiteral("Whole Page"), ReportPreview::WholePage);
    for (int percent : {50, 75, 100, 110, 120, 150, 200, 300, 400})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);

    barLayout->addWidget(m_print);
    barLayout->addWidget(m_export);
    barLayout->addSpacing(12);
    barLayout->addWidget(m_first);
    barLayout->addWidget(m_previous);
    barLayout->addWidget(m_pageLabel);
    barLayout->addWidget(m_next);
    barLayout->addWidget(m_last);
    barLayout->addSpacing(12);
    barLayout->addWidget(m_zoomBox);
    barLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // Room for the frame that shows the control has the focus.
    layout->setContentsMargins(kFocusFrame, kFocusFrame, kFocusFrame, kFocusFrame);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    connect(m_first, &QToolButton::clicked, this, &ReportViewerControl::showFirstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportViewerControl::showPreviousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportViewerControl::showNextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportViewerControl::showLastPage);
    connect(m_print, &QToolButton::clicked, this, [this] { ui::guarded([this] { printReport(); }); });
    connect(m_export, &QToolButton::clicked, this, [this] { ui::guarded([this] { exportReport(); }); });
    // activated comes from the user's choice only, so setCurrentIndex() in setZoom does not set
    // the zoom a second time.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { m_preview->setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(m_preview, &ReportPreview::pageChanged, this, [this] { updatePageState(); });
    // Without the filter the scroll area would take Page Up and Page Down itself, for scrolling.
    m_preview->installEventFilter(this);
    m_preview->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_preview->setLineWidth(kFocusFrame);
    // A plain frame is drawn in the foreground role, which the page's dark
    // background would turn to Light: the focus colour goes to WindowText.
    m_preview->setForegroundRole(QPalette::WindowText);
    showPreviewFocus(false);
    // Starts with an empty label and the page, print and export buttons disabled, as no report is
    // shown yet.
    updatePageState();
}

// Only the colour of the frame changes with the focus, not its width; a change of width would
// resize the viewport and with it a fitted page. The preview's other palette entries stay as they
// are.
void ReportViewerControl::showPreviewFocus(bool focused)
{
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::WindowText, focused ? this->palette().color(QPalette::Highlight)
                                                   : this->palette().color(QPalette::Mid));
    m_preview->setPalette(palette);
    m_preview->update();
}

void ReportViewerControl::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrame));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path goes in by half the width: with 2 pixels, by 1,
    // which puts the whole stroke inside the layout margin.
    const double half = kFocusFrame / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

void ReportViewerControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ReportViewerControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// Answers true for a paging key even when the page cannot change, so on the last page Page Down is
// still used up and does not scroll.
bool ReportViewerControl::pageByKey(int key)
{
    switch (key) {
    case Qt::Key_PageDown:
        showNextPage();
        return true;
    case Qt::Key_PageUp:
        showPreviousPage();
        return true;
    case Qt::Key_Home:
        showFirstPage();
        return true;
    case Qt::Key_End:
        showLastPage();
        return true;
    default:
        return false;
    }
}

bool ReportViewerControl::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events are only noted here and still go on to the preview; a paging key is consumed.
    if (watched == m_preview && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showPreviewFocus(event->type() == QEvent::FocusIn);
    if (watched == m_preview && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
        pageByKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Gets keys pressed on the control itself and those its children ignore.
void ReportViewerControl::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && pageByKey(event->key()))
        return;
    QWidget::keyPressEvent(event);
}

// The preview keeps showing the former report until viewReport, so that one must stay alive until
// then.
void ReportViewerControl::setReportSource(const Report* report)
{
    m_source = report;
}

void ReportViewerControl::viewReport()
{
    try {
        m_preview->setReport(m_source);
    } catch (const ReportStopped&) {
        // The preview has emptied itself by now; dropping the source too leaves no pointer to the
        // report in either.
        m_source = nullptr;
        updatePageState();
        throw;
    }
    updatePageState();
}

void ReportViewerControl::setLayoutProgress(LayoutProgress progress)
{
    m_preview->setLayoutProgress(std::move(progress));
}

void ReportViewerControl::setZoom(int level)
{
    m_preview->setZoom(level);
    // Reads the level back because the preview may have limited it: 500 becomes 400 and finds its
    // entry, while 130 is added to the list as a new one.
    const int index = m_zoomBox->findData(m_preview->zoom());
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    else {
        m_zoomBox->addItem(QStringLiteral("%1%").arg(m_preview->zoom()), m_preview->zoom());
        m_zoomBox->setCurrentIndex(m_zoomBox->count() - 1);
    }
}

int ReportViewerControl::zoom() const
{
    return m_preview->zoom();
}

void ReportViewerControl::showFirstPage()
{
    m_preview->showPage(0);
}

void ReportViewerControl::showPreviousPage()
{
    m_preview->showPage(m_preview->currentPage() - 1);
}

void ReportViewerControl::showNextPage()
{
    m_preview->showPage(m_preview->currentPage() + 1);
}

void ReportViewerControl::showLastPage()
{
    m_preview->showPage(m_preview->pageCount() - 1);
}

int ReportViewerControl::currentPage() const
{
    return m_preview->report() ? m_preview->currentPage() + 1 : 0;
}

int ReportViewerControl::pageCount() const
{
    return m_preview->pageCount();
}

// False also covers no shown report and a guard that refuses; a failure to print is thrown, not
// returned.
bool ReportViewerControl::printReport()
{
    if (!m_preview->report())
        return false;
    if (m_actionGuard && !m_actionGuard())
        return false;
    if (!printToPdfFolder().isEmpty()) {
        printOnDefaultPrinter(*m_preview->report());
        return true;
    }
    // A chosen printer that has gone since leaves the dialog on the default
    // one, where the user sees it and can pick another.
    std::unique_ptr<QPrinter> printer = openPrinter(chosenPrinterName());
    if (!printer && !chosenPrinterName().isEmpty())
        printer = openPrinter(QString());
    // Still gives the dialog a printer to work on when openPrinter has none.
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set before the dialog, which may narrow the range; printOnPrinter then keeps to it.
    printer->setFromTo(1, pageCount());
    if (!m_printDialog || !m_printDialog(*printer, pageCount(), this))
        return false;
    printOnPrinter(*m_preview->report(), *printer);
    return true;
}

QString ReportViewerControl::exportReport(const QString& filePath)
{
    if (!m_preview->report())
        return {};
    if (m_actionGuard && !m_actionGuard())
        return {};
    QString path = filePath;
    // A path given by the caller is used as it stands. Only a name from the chooser gets the
    // ending: "Sales" becomes "Sales.pdf", and "Sales.PDF" is kept.
    if (path.isEmpty()) {
        path = ui::fileChooser().saveFile(this, QStringLiteral("Export Report"),
                                          m_preview->report()->designName() + QStringLiteral(".pdf"),
                                          QStringLiteral("PDF Files (*.pdf)"));
        if (path.isEmpty())
            return {};
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
    }
    exportToPdf(*m_preview->report(), path);
    return path;
}

void ReportViewerControl::updatePageState()
{
    const int count = m_preview->pageCount();
    const int page = currentPage();
    m_pageLabel->setText(count > 0 ? QStringLiteral("%1 of %2").arg(page).arg(count) : QString());
    // Without a report both numbers are 0 and neither comparison holds, so the four page buttons
    // are off, as they are on page 1 of 1. On page 1 of 3 only next and last are on.
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
    m_print->setEnabled(count > 0);
    m_export->setEnabled(count > 0);
}

} // namespace orvex::report
