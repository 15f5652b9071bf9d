/*
 * Drives the report viewer window through its buttons, keys and zoom box, using small reports
 * built in memory. A test hands a report to the window, shows it, works the controls by object
 * name and reads back page texts, pixels or the text of a written PDF. Message boxes, file choices
 * and printers are scripted, and must be set up before the click that needs them. Print folder and
 * preview opener reach beyond a single window, so the code that sets them also puts them back or
 * clears them.
 */
#include "shell/frm_Main.h"
#include "PaperPrinters.h"
#include "PdfText.h"
#include "shell/frm_ReportViewer.h"

#include "platform/db/RecordSet.h"
#include "platform/report/DesignBuilder.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportViewerControl.h"
#include "platform/report/ShowInViewer.h"

#include "ScriptedFileChooser.h"
#include "ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::report;

using orvex::test::pdfText;

namespace {

// A title at the head, one row for each record and the page number at the foot. The row height of
// 30 largely decides how many lines fit on a page, and so whether 60 rows give the more than two
// pages that some tests need.
std::shared_ptr<const ReportDesign> linesDesign()
{
    DesignBuilder b(QStringLiteral("test_Lines"));
    b.columns({{QStringLiteral("Line"), ValueKind::Text}});
    b.pageHeader().height(20).text(QRectF(0, 0, 300, 16), reportTitle(), bold(12));
    b.detail().height(30).text(QRectF(0, 0, 300, 12), b.field(QStringLiteral("Line")));
    b.pageFooter().height(14).text(QRectF(0, 0, 200, 12), pageNumberText());
    return b.build();
}

std::unique_ptr<Report> numberedLines(int rows, const QString& title,
                                      std::shared_ptr<const ReportDesign> design = linesDesign())
{
    auto report = std::make_unique<Report>(std::move(design));
    std::vector<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data.push_back({QStringLiteral("Line %1").arg(i)});
    report->setDataSource(db::RecordSet::fromRows({"Line"}, std::move(data)));
    report->setReportTitle(title);
    return report;
}

template <typename T = QWidget>
T* child(QWidget* parent, const char* name)
{
    // EXPECT and not ASSERT, because the ASSERT macros cannot be used in a function that returns a
    // value. The name goes into the message, as the type alone would not tell which control is
    // absent.
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Sends a real mouse click instead of calling the slot, so a disabled button does not react.
void click(QWidget* parent, const char* name)
{
    QTest::mouseClick(child<QAbstractButton>(parent, name), Qt::LeftButton);
}

void processDeletes()
{
    // deleteLater() only posts an event, and processEvents() does not carry it out while no event
    // loop is running, as in a test body. So these events are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// What the preview shows right now, as pixels.
QImage shownImage(report::ReportViewerControl* control)
{
    return control->preview()->widget()->grab().toImage();
}

// Points "print on the default printer" at a folder for the test's length.
class PrintFolder {
public:
    // The earlier value is read here before the body overwrites it. The destructor restores it
    // even when an ASSERT leaves the test early, which matters because the environment belongs to
    // the whole process.
    PrintFolder() : m_saved(qgetenv("ORVEX_PRINT_TO_PDF_DIR"))
    {
        qputenv("ORVEX_PRINT_TO_PDF_DIR", m_dir.path().toUtf8());
    }
    ~PrintFolder() { qputenv("ORVEX_PRINT_TO_PDF_DIR", m_saved); }
    QStringList files() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QByteArray m_saved;
    // The folder is deleted with its files when this object goes, so printed files have to be read
    // before that.
    QTemporaryDir m_dir;
};

} // namespace

TEST(ReportViewer, ShowsTempWhenFirstShownAndPagesThroughIt)
{
    auto* viewer = new shell::frm_ReportViewer;
    viewer->setTemp(numberedLines(60, QStringLiteral("Sales Report")));
    EXPECT_FALSE(viewer->isVisible());   // setting Temp does not show the window
    viewer->resize(900, 700);
    viewer->show();
    EXPECT_EQ(viewer->windowTitle(), "Report Viewer");

    auto* control = viewer->CRViewer();
    EXPECT_EQ(control->objectName(), "CRViewer");
    const int pages = control->pageCount();
    // The exact count depends on the page size, so it is not fixed here. More than two are needed
    // for page 2 to be neither the first nor the last.
    ASSERT_GT(pages, 2);
    auto* label = child<QLabel>(viewer, "lbl_Page");
    EXPECT_EQ(label->text(), QStringLiteral("1 of %1").arg(pages));
    EXPECT_FALSE(child<QAbstractButton>(viewer, "cmd_PreviousPage")->isEnabled());
    EXPECT_TRUE(control->preview()->shownPage()->texts().contains("Line 1"));
    const QImage firstPage = shownImage(control);

    click(viewer, "cmd_NextPage");
    EXPECT_EQ(control->currentPage(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("2 of %1").arg(pages));
    const QStringList second = control->preview()->shownPage()->texts();
    EXPECT_FALSE(second.contains("Line 1"));
    EXPECT_TRUE(second.contains("Page 2 of " + QString::number(pages)));
    EXPECT_NE(shownImage(control), firstPage);

    click(viewer, "cmd_LastPage");
    EXPECT_EQ(control->currentPage(), pages);
    EXPECT_FALSE(child<QAbstractButton>(viewer, "cmd_NextPage")->isEnabled());
    EXPECT_TRUE(control->preview()->shownPage()->texts().contains("Line 60"));
    click(viewer, "cmd_PreviousPage");
    EXPECT_EQ(control->currentPage(), pages - 1);
    click(viewer, "cmd_FirstPage");
    EXPECT_EQ(control->currentPage(), 1);
    // The same pixels as at the start show that the first page itself is back, not just its
    // number.
    EXPECT_EQ(shownImage(control), firstPage);
    delete viewer;
}

TEST(ReportViewer, ZoomChangesTheShownSizeAndTheViewerFillsTheWindow)
{
    shell::frm_ReportViewer viewer;
    viewer.setTemp(numberedLines(3, QStringLiteral("Zoom")));
    viewer.resize(800, 600);
    viewer.show();
    auto* control = viewer.CRViewer();
    ReportPreview* preview = control->preview();
    EXPECT_EQ(control->geometry(), viewer.rect());

    control->setZoom(1);
    const double fitted = preview->scale();
    // Zoom 1 means page width: the scaled page fills the viewport less 28 pixels. In a viewport
    // 778 wide, a page of 595 points gets a scale near 1.26, which makes it 750 wide.
    EXPECT_NEAR(fitted * viewer.temp()->pageSizePoints().width(), preview->viewport()->width() - 28, 2);
    const QSize fittedSheet = preview->widget()->size();

    control->setZoom(50);
    // Other zooms are percentages of the true size, with 72 points to the inch: at 96 dots per
    // inch, 50 gives 96 / 72 * 0.5, about 0.667.
    EXPECT_NEAR(preview->scale(), preview->logicalDpiY() / 72.0 * 0.5, 1e-9);
    const QSize halfSheet = preview->widget()->size();
    EXPECT_LT(halfSheet.width(), fittedSheet.width());
    control->setZoom(120);
    // 120 is 2.4 times 50, so the sheet must be well over about twice as wide. A half sheet of 425
    // asks for more than 820.
    EXPECT_GT(preview->widget()->width(), 2 * halfSheet.width() - 30);
    EXPECT_EQ(child<QComboBox>(&viewer, "cbo_Zoom")->currentText(), "120%");

    // Choosing from the zoom box does the same as setting the zoom.
    auto* zoomBox = child<QComboBox>(&viewer, "cbo_Zoom");
    zoomBox->setCurrentIndex(zoomBox->findText("50%"));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it.
    emit zoomBox->activated(zoomBox->currentIndex());
    EXPECT_EQ(preview->widget()->size(), halfSheet);

    // The page width follows the window.
    control->setZoom(1);
    // Only the window's width changes, so the larger scale below comes from the width alone.
    viewer.resize(1000, 600);
    EXPECT_EQ(control->geometry(), viewer.rect());
    EXPECT_GT(preview->scale(), fitted);
}

TEST(ReportViewer, EscClosesFromAnyControlAndReleasesTheReport)
{
    auto design = linesDesign();
    // A weak pointer does not keep the design alive. The local owner is moved into the report
    // below, so the design expires when the window lets go of its report.
    std::weak_ptr<const ReportDesign> watch = design;
    // QPointer turns null when the window is destroyed, which is how the test sees that it closed
    // and was deleted.
    QPointer<shell::frm_ReportViewer> viewer = new shell::frm_ReportViewer;
    viewer->setTemp(numberedLines(3, QStringLiteral("Esc"), std::move(design)));
    viewer->show();
    EXPECT_FALSE(watch.expired());

    QTest::keyClick(child(viewer, "cbo_Zoom"), Qt::Key_A);
    QTest::keyClick(viewer->CRViewer()->preview(), Qt::Key_PageDown);
    processDeletes();
    ASSERT_TRUE(viewer);   // other keys leave it open

    // The key goes to the zoom box, a control with key handling of its own, and must still close
    // the window.
    QTest::keyClick(child(viewer, "cbo_Zoom"), Qt::Key_Escape);
    processDeletes();
    EXPECT_FALSE(viewer);
    EXPECT_TRUE(watch.expired());   // the report went with the window
}

TEST(ReportViewer, EachPreviewIsAMaximizedChildWindowOfTheMainWindowWithItsOwnReport)
{
    shell::frm_Main main;
    main.resize(1000, 800);
    main.show();
    shell::installReportViewer();

    shell::frm_ReportViewer* first = shell::openReportViewer(numberedLines(2, QStringLiteral("First")), 1);
    // A widget inside an MDI area has its QMdiSubWindow as parent.
    auto* firstWindow = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(firstWindow, nullptr);
    EXPECT_TRUE(firstWindow->isMaximized());
    // Takes the other way in: through the opener installed above instead of a direct call. Both
    // must give a child window with its own report and zoom.
    report::showInViewer(numberedLines(2, QStringLiteral("Second")), 120);
    // The list comes in order of creation by default, so index 1 is the second preview.
    const QList<QMdiSubWindow*> windows = main.mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    auto* second = qobject_cast<shell::frm_ReportViewer*>(windows.at(1)->widget());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(windows.at(0)->widget(), first);
    EXPECT_TRUE(windows.at(1)->isMaximized());
    EXPECT_EQ(first->temp()->reportTitle(), "First");
    EXPECT_EQ(second->temp()->reportTitle(), "Second");
    EXPECT_EQ(first->CRViewer()->zoom(), 1);
    EXPECT_EQ(second->CRViewer()->zoom(), 120);
    EXPECT_TRUE(second->CRViewer()->preview()->shownPage()->texts().contains("Second"));

    QTest::keyClick(second->CRViewer()->preview(), Qt::Key_Escape);
    processDeletes();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea()->subWindowList().at(0)->widget(), first);
    // Takes the installed opener out, so that it does not stay behind for later tests. With none
    // set, asking for a preview throws.
    report::setReportViewerOpener({});
    EXPECT_THROW(report::showInViewer(numberedLines(1, QStringLiteral("Nowhere"))), ReportError);
}

TEST(ReportViewer, ExportAndPrintWriteThePagesAsPdf)
{
    test::ScriptedMessages messages;
    test::ScriptedFileChooser chooser;
    PrintFolder folder;
    QTemporaryDir exportDir;
    shell::frm_ReportViewer viewer;
    viewer.setTemp(numberedLines(30, QStringLiteral("Stock Report")));
    viewer.show();
    const QString pageCount = QString::number(viewer.CRViewer()->pageCount());

    // The name has no extension; the viewer adds .pdf, so the file to read is stock.pdf.
    const QString exported = exportDir.filePath(QStringLiteral("stock"));
    chooser.answer(exported);
    click(&viewer, "cmd_Export");
    const QString text = pdfText(exported + ".pdf");
    EXPECT_TRUE(text.contains("Stock Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Line 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Line 30")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page " + pageCount + " of " + pageCount)) << text.toStdString();

    chooser.answer(QString());   // cancelled: nothing written, nothing said
    click(&viewer, "cmd_Export");
    // The one file is the earlier export.
    EXPECT_EQ(QDir(exportDir.path()).entryList(QDir::Files).size(), 1);

    // The folder does not exist, so the file cannot be created. That this gives the first box of
    // the test also shows that the two clicks before it said nothing.
    chooser.answer(exportDir.filePath(QStringLiteral("missing/folder/out.pdf")));
    click(&viewer, "cmd_Export");
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastText().contains("cannot be written")) << messages.lastText().toStdString();

    click(&viewer, "cmd_Print");   // into the print folder, without a dialog
    const QStringList printed = folder.files();
    ASSERT_EQ(printed.size(), 1);
    // Printing must give the same text as the export. The count below is still 1, so printing
    // raised no box.
    EXPECT_EQ(pdfText(folder.filePath(printed.at(0))), text);
    EXPECT_EQ(messages.boxes().size(), 1);
}

// Print opens the print dialog on the printer chosen for the run and prints
// the pages picked there; a cancelled dialog prints nothing; a chosen
// printer removed since leaves the dialog on the system's default.
TEST(ReportViewer, PrintOpensTheDialogOnTheChosenPrinter)
{
    test::ScriptedMessages messages;
    // The empty name stands for the system's default printer. Removed Printer, chosen further
    // down, is not among the names.
    test::PaperPrinters paper({QString(), QStringLiteral("Counter Printer")});
    shell::frm_ReportViewer viewer;
    viewer.setTemp(numberedLines(60, QStringLiteral("Stock Report")));
    viewer.show();
    const int pages = viewer.CRViewer()->pageCount();
    ASSERT_GT(pages, 2);
    QString dialogPrinter;
    bool accept = false;
    // Takes the place of the print dialog: it notes the printer it was opened on, picks page 2
    // alone and returns accept. That is captured by reference, so the test can switch from
    // cancelling to printing between clicks.
    viewer.CRViewer()->setPrintDialog([&](QPrinter& printer, int pageCount, QWidget*) {
        dialogPrinter = printer.outputFileName();
        EXPECT_EQ(pageCount, pages);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return accept;
    });

    setChosenPrinterName(QStringLiteral("Counter Printer"));
    click(&viewer, "cmd_Print");   // cancelled
    EXPECT_EQ(paper.asked(), QStringList{QStringLiteral("Counter Printer")});
    // The printers write to files, so the file name tells on which one the dialog was opened.
    EXPECT_EQ(dialogPrinter, paper.opened().at(0));
    EXPECT_TRUE(paper.printed().isEmpty());

    accept = true;
    click(&viewer, "cmd_Print");
    ASSERT_EQ(paper.asked().size(), 2);
    EXPECT_EQ(paper.asked().at(1), QStringLiteral("Counter Printer"));
    EXPECT_EQ(dialogPrinter, paper.opened().at(1));
    const QString printed = pdfText(paper.opened().at(1));
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 2 of %1").arg(pages))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Page 1 of"))) << "only the pages picked";

    setChosenPrinterName(QStringLiteral("Removed Printer"));
    click(&viewer, "cmd_Print");
    // The first two clicks asked once each, so mid(2) holds what the third asked: first the chosen
    // name, then the empty one for the default.
    EXPECT_EQ(paper.asked().mid(2), (QStringList{QStringLiteral("Removed Printer"), QString()}));
    EXPECT_EQ(dialogPrinter, paper.opened().last());
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.lastText().toStdString();
}

// With no report there are no pages, so both buttons are disabled. printReport() is also called
// directly, past the disabled button, and must then return false.
TEST(ReportViewer, WithoutTempTheWindowShowsNothingAndStaysUsable)
{
    shell::frm_ReportViewer viewer;
    viewer.show();
    EXPECT_EQ(viewer.CRViewer()->pageCount(), 0);
    EXPECT_FALSE(child<QAbstractButton>(&viewer, "cmd_Print")->isEnabled());
    EXPECT_FALSE(child<QAbstractButton>(&viewer, "cmd_Export")->isEnabled());
    EXPECT_FALSE(viewer.CRViewer()->printReport());
}
