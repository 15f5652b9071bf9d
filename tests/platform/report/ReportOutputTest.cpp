/*
 * Checks what a report puts out as PDF, on paper and as painted images. One helper builds a small
 * item-list design and another fills it with predictable rows; the output tests print or export
 * that report and read the text back from the PDF. The painting tests draw into an image and count
 * dark pixels or edges. Because the scale between points and pixels is known, an item's rectangle
 * tells where its ink should be. Printing depends on process-wide state, namely the
 * ORVEX_PRINT_TO_PDF_DIR variable and the chosen printer, which must be set before printOut is
 * called.
 */
#include "platform/report/BarcodePainter.h"
#include "PaperPrinters.h"
#include "PdfText.h"
#include "platform/report/DesignBuilder.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Paginator.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportOutput.h"

#include "platform/db/RecordSet.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex::report;
using orvex::db::RecordSet;

using orvex::test::pdfText;

namespace {

// The columns are bound by name, while the company comes in as parameter 1, which itemReport must
// fill under the same number. The 40-point detail band leaves room for the 30-point barcode, its
// tallest item.
std::shared_ptr<const ReportDesign> itemListDesign()
{
    DesignBuilder b(QStringLiteral("test_Items"));
    b.columns({{QStringLiteral("Name"), ValueKind::Text},
               {QStringLiteral("UrduName"), ValueKind::Text},
               {QStringLiteral("Code"), ValueKind::Text}});
    b.parameters({{QStringLiteral("Company"), ValueKind::Text}});
    b.pageHeader().height(20).text(QRectF(0, 0, 400, 18), parameter(1), bold(14));
    b.detail().height(40)
        .text(QRectF(0, 0, 150, 14), b.field(QStringLiteral("Name")))
        .text(QRectF(160, 0, 150, 20), b.field(QStringLiteral("UrduName")), urdu())
        .barcode(QRectF(320, 0, 150, 30), b.field(QStringLiteral("Code")));
    b.pageFooter().height(14).text(QRectF(0, 0, 200, 12), pageNumberText());
    return b.build();
}

std::unique_ptr<Report> itemReport(int rows = 2)
{
    auto report = std::make_unique<Report>(itemListDesign());
    std::vector<QVariantList> data;
    // Counts from 1, so the row number shows in the texts: itemReport(3) ends with "Basmati Rice
    // 3" and the code 89643. The values must stand in the order of the column names passed to
    // fromRows.
    for (int i = 1; i <= rows; ++i)
        data.push_back({QStringLiteral("Basmati Rice %1").arg(i), QStringLiteral("چاول"), QStringLiteral("8964%1").arg(i)});
    report->setDataSource(RecordSet::fromRows({"Name", "UrduName", "Code"}, std::move(data)));
    report->setParameter(1, QStringLiteral("Star Traders"));
    return report;
}

// An image of 72 dots per inch: one pixel per point.
QImage pointImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // 72 dots per inch divided by 0.0254 metres per inch is 2834.6, rounded to 2835. Tests can
    // therefore paint here without usePointCoordinates and use an item's rectangle directly as
    // pixels.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    return image;
}

// The page painted at four pixels a point, to look at its ink.
QImage paintedFourTimesLarger(const LaidOutPage& page)
{
    // Pixel size and resolution grow by the same factor, so the page keeps its size in points
    // while each point covers 4 by 4 pixels. Callers must multiply layout rectangles by 4 before
    // cutting them out of this image.
    QImage image = pointImage(page.size.toSize() * 4);
    image.setDotsPerMeterX(4 * 2835);
    image.setDotsPerMeterY(4 * 2835);
    QPainter painter(&image);
    usePointCoordinates(painter);
    paintPage(painter, page);
    painter.end();
    return image;
}

// A pixel counts when its grey value is below 128, so white paper (255) and the pale edges of
// smoothed letters are left out.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// Runs a test with the environment variable and the settings file set aside.
class ScopedPrintSettings {
public:
    // The variable is read in the initialiser, before the body removes it. The settings path
    // affects QSettings objects created from then on, so a test must declare this object before it
    // touches a print setting.
    ScopedPrintSettings() : m_saved(qgetenv("ORVEX_PRINT_TO_PDF_DIR"))
    {
        qunsetenv("ORVEX_PRINT_TO_PDF_DIR");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    }
    ~ScopedPrintSettings() { qputenv("ORVEX_PRINT_TO_PDF_DIR", m_saved); }

private:
    QByteArray m_saved;
    QTemporaryDir m_settingsDir;
};

} // namespace

TEST(ReportOutput, PdfHoldsThePrintedTexts)
{
    QTemporaryDir dir;
    const auto report = itemReport(3);
    const QString path = dir.filePath(QStringLiteral("items.pdf"));
    exportToPdf(*report, path);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Star Traders"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Basmati Rice 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
}

TEST(ReportOutput, PdfToAFolderThatCannotBeMadeFails)
{
    const auto report = itemReport();
    // /proc is a virtual file system on Linux in which no folder can be created, even by root, so
    // the export fails whatever rights the test runs with.
    EXPECT_THROW(exportToPdf(*report, QStringLiteral("/proc/no-such-folder/x.pdf")), ReportError);
}

TEST(ReportOutput, PrintingGoesIntoThePdfFolderOfTheEnvironment)
{
    const QString folder = qEnvironmentVariable("ORVEX_PRINT_TO_PDF_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ORVEX_PRINT_TO_PDF_DIR is not set";
    const auto report = itemReport();
    const QString first = report->printOut();
    const QString second = report->printOut();
    // Printing the same report twice must give two files, or the second print would overwrite the
    // first. Each file must also lie directly in the folder, not in one below it.
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
        EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Basmati Rice 1")));
    }
}

TEST(ReportOutput, PrintToPdfSettingIsUsedWithoutTheEnvironmentVariable)
{
    ScopedPrintSettings scope;
    QTemporaryDir dir;
    // Just the temporary parent exists at this point, so the file found below also shows that
    // printing creates the folder.
    const QString folder = dir.filePath(QStringLiteral("prints"));
    setPrintToPdfFolder(folder);
    EXPECT_EQ(printToPdfFolder(), folder);
    const QString path = itemReport()->printOut();
    EXPECT_TRUE(path.startsWith(folder));
    EXPECT_TRUE(QFileInfo::exists(path));

    setPrintToPdfFolder(QString());
    EXPECT_TRUE(printToPdfFolder().isEmpty());
    // Clearing the setting sends printing back to the printers. The error can be checked just
    // where there is no default printer; elsewhere this call would put a report on paper.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_THROW(itemReport()->printOut(), ReportError);
    }
}

// Printing at once goes to the printer chosen for the run, else to the
// system's default; a chosen printer that is not installed is an error, not
// a print on another printer.
TEST(ReportOutput, PrintingAtOnceUsesTheChosenPrinter)
{
    struct Case {
        const char* what;
        QString chosen;
        QStringList installed;   // empty: any printer
        bool prints;
    };
    // An empty name in the installed list stands for the system's default. {QString()} offers the
    // default alone, so asking for Counter Printer fails; a list with just Counter Printer has no
    // default, so an empty choice fails.
    const Case cases[] = {
        {"nothing chosen: the system's default", QString(), {}, true},
        {"a chosen printer", QStringLiteral("Counter Printer"), {}, true},
        {"a chosen printer since removed", QStringLiteral("Counter Printer"), {QString()}, false},
        {"no printer at all", QString(), {QStringLiteral("Counter Printer")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round makes its own paper printers and sets the choice again, so the last case,
        // with its empty name, is not run with the Counter Printer of the case before.
        orvex::test::PaperPrinters paper(c.installed);
        setChosenPrinterName(c.chosen);
        const auto report = itemReport();
        if (c.prints) {
            // On paper there is no file to name, so printOut returns an empty string, where a
            // print to PDF returns the file's path.
            EXPECT_EQ(report->printOut(), QString());
            EXPECT_TRUE(pdfText(paper.opened().value(0)).contains(QStringLiteral("Basmati Rice 1")));
        } else {
            // Caught by hand rather than with EXPECT_THROW because the message must match too: it
            // names the missing printer, or says there is no default when none was chosen.
            try {
                report->printOut();
                ADD_FAILURE() << "printed";
            } catch (const ReportError& error) {
                const QString expected = c.chosen.isEmpty()
                    ? QStringLiteral("No default printer is installed.")
                    : QStringLiteral("The printer Counter Printer is not installed.");
                EXPECT_EQ(QString::fromUtf8(error.what()), expected);
            }
            EXPECT_TRUE(paper.printed().isEmpty());
        }
        // One request, under the chosen name: a failed request is not followed by a try at the
        // default printer.
        EXPECT_EQ(paper.asked(), QStringList{c.chosen});
    }
}

// The print-to-PDF folder wins over any printer, chosen or not.
TEST(ReportOutput, PrintFolderWinsOverTheChosenPrinter)
{
    orvex::test::PaperPrinters paper;
    QTemporaryDir dir;
    setChosenPrinterName(QStringLiteral("Counter Printer"));
    qputenv("ORVEX_PRINT_TO_PDF_DIR", dir.path().toUtf8());
    const QString path = itemReport()->printOut();
    // The variable belongs to the whole process, so it is removed before the checks. Left set, it
    // would send the prints of later tests into a temporary folder that no longer exists.
    qunsetenv("ORVEX_PRINT_TO_PDF_DIR");
    EXPECT_TRUE(path.startsWith(dir.path()));
    EXPECT_TRUE(paper.asked().isEmpty());
}

TEST(ReportOutput, UrduTextUsesANastaliqFaceAndIsDrawn)
{
    // QFontInfo describes the face the system really matched, where QFont would merely repeat the
    // family asked for. A missing Urdu font therefore shows up here as a fallback family.
    const QFontInfo info(reportFont(urdu()));
    EXPECT_TRUE(info.family().contains(QLatin1String("Nastaliq")) || info.family().contains(QLatin1String("Naskh")))
        << info.family().toStdString();

    // The page is put together by hand with one item, so a failure here points to the painter or
    // the font and not to the layout.
    LaidOutPage page;
    page.size = QSizeF(200, 60);
    PlacedItem item;
    item.rect = QRectF(10, 10, 180, 40);
    item.text = QStringLiteral("چاول");
    item.style = urdu(20);
    page.items.push_back(item);
    QImage image = pointImage(QSize(200, 60));
    QPainter painter(&image);
    paintPage(painter, page);
    painter.end();
    EXPECT_GT(darkPixels(image), 30);
}

TEST(ReportOutput, BarcodesAreDrawnAsBars)
{
    EXPECT_TRUE(canEncodeBarcode(QStringLiteral("89641"), 20));
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintBarcode(painter, QRectF(0, 0, 300, 60), QStringLiteral("89641"), 20);
    painter.end();
    // Row 30 crosses the bars at half height, and each change between dark and light counts as one
    // edge. A solid block would give two at most, while more than 20 edges need at least eleven
    // separate bars.
    int edges = 0;
    for (int x = 1; x < image.width(); ++x)
        edges += (qGray(image.pixel(x, 30)) < 128) != (qGray(image.pixel(x - 1, 30)) < 128) ? 1 : 0;
    EXPECT_GT(edges, 20);
}

TEST(ReportOutput, ScreenPaintingMatchesTheLaidOutPage)
{
    const auto report = itemReport();
    // Keeps its own copy of the first page, because find returns a pointer that is used after this
    // statement, when the list of pages may be gone.
    const auto page = layoutReport(*report).front();
    QImage image = pointImage(page.size.toSize());
    QPainter painter(&image);
    paintPage(painter, page);
    painter.end();
    const PlacedItem* name = page.find(QStringLiteral("Basmati Rice 1"));
    ASSERT_NE(name, nullptr);
    // Rounds outward to whole pixels, so ink at the rim of the cell is not lost.
    QImage cell = image.copy(name->rect.toAlignedRect());
    EXPECT_GT(darkPixels(cell), 20);
}

// An amount wider than its column: set smaller while that helps, never
// wrapped and never cut, since a cut amount reads as another amount.
TEST(ReportOutput, AmountsWiderThanTheirColumnAreSetSmallerAndNeverCut)
{
    DesignBuilder b(QStringLiteral("test_Amounts"));
    b.columns({{QStringLiteral("Amount"), ValueKind::Text}});
    // The band is 14 points high, so the second row lies 14 below the first, and the baseline
    // check adds that 14. A cell set smaller has a smaller ascent, so its top must move down by
    // the difference.
    b.detail().height(14).text(QRectF(200, 0, 45, 12), b.field(QStringLiteral("Amount")), plain(8, Align::Right));
    const auto report = std::make_unique<Report>(b.build());
    // One amount for each outcome in the 45-point column: the first fits at size 8, the second
    // fits once set smaller, and the third is still too wide at size 4.
    const QStringList amounts{"12.30", "1,461,781,920.85", "123,456,789,012,345,678,901.25"};
    std::vector<QVariantList> rows;
    for (const QString& amount : amounts)
        rows.push_back({amount});
    report->setDataSource(RecordSet::fromRows({"Amount"}, std::move(rows)));
    const auto page = layoutReport(*report).front();

    std::vector<const PlacedItem*> cells;
    for (const QString& amount : amounts) {
        cells.push_back(page.find(amount));
        ASSERT_NE(cells.back(), nullptr) << amount.toStdString();
        EXPECT_FALSE(cells.back()->wraps);
    }
    EXPECT_EQ(cells[0]->style.size, 8);
    EXPECT_LT(cells[1]->style.size, 8);
    EXPECT_LE(textWidth(amounts[1], cells[1]->style), 45);
    // On the baseline of its line, not above it.
    EXPECT_NEAR(cells[1]->rect.top() + textAscent(cells[1]->style),
                cells[0]->rect.top() + 14 + textAscent(cells[0]->style), 0.01);
    EXPECT_EQ(cells[2]->style.size, 4);                                      // half size at the least

    const QImage image = paintedFourTimesLarger(page);
    const auto inPixels = [](const QRectF& points) {
        return QRectF(points.topLeft() * 4, points.size() * 4).toAlignedRect();
    };
    const QRectF tooLong = cells[2]->rect;
    // Right-aligned text that does not fit runs out over the left edge. This strip is the 40
    // points before the cell, 160 pixels in the image; ink in it shows that the long amount is not
    // clipped at the cell, and the same strip beside the fitted amount must be blank.
    const QRectF leftOfTheCell(tooLong.left() - 40, tooLong.top(), 40, tooLong.height());
    EXPECT_GT(darkPixels(image.copy(inPixels(leftOfTheCell))), 20);   // runs over to the left, uncut
    const QRectF leftOfTheFitted(cells[1]->rect.left() - 40, cells[1]->rect.top(), 40, cells[1]->rect.height());
    EXPECT_EQ(darkPixels(image.copy(inPixels(leftOfTheFitted))), 0);
}

// An indented title that wraps keeps its indent on the next line.
TEST(ReportOutput, IndentedGrowingTextKeepsItsIndentWhenItWraps)
{
    DesignBuilder b(QStringLiteral("test_Indent"));
    b.columns({{QStringLiteral("Title"), ValueKind::Text}});
    b.detail().height(12).growingText(QRectF(0, 0, 120, 11), b.field(QStringLiteral("Title")), plain(8));
    const auto report = std::make_unique<Report>(b.build());
    // The six leading spaces are the indent, and the title is too wide for the 120-point cell, so
    // it has to wrap.
    const QString title = QStringLiteral("      Messrs Rehman Brothers General Traders and Commission Agents");
    report->setDataSource(RecordSet::fromRows({"Title"}, {{title}}));
    const auto page = layoutReport(*report).front();
    const PlacedItem* cell = page.find(title);
    ASSERT_NE(cell, nullptr);
    const double indent = textWidth(QStringLiteral("      "), plain(8));
    EXPECT_NEAR(cell->hangingIndent, indent, 0.01);
    // At least two lines are needed, or the loop below would check nothing but the first line.
    EXPECT_GE(cell->rect.height(), 2 * lineHeight(plain(8)) - 0.01);

    const QImage image = paintedFourTimesLarger(page);
    // Every line, the wrapped ones too, starts at the indent.
    const double line = lineHeight(plain(8));
    // The half point of slack keeps rounding in the added line heights from dropping the last
    // line.
    for (double top = cell->rect.top(); top + line <= cell->rect.bottom() + 0.5; top += line) {
        // Stops half a point, or two pixels, short of the text, since rounding outward to whole
        // pixels could otherwise take in the edge of the first letter.
        const QRectF before(cell->rect.left(), top, indent - 0.5, line);
        const QRectF after(cell->rect.left() + indent, top, 40, line);
        const auto inPixels = [](const QRectF& points) {
            return QRectF(points.topLeft() * 4, points.size() * 4).toAlignedRect();
        };
        EXPECT_EQ(darkPixels(image.copy(inPixels(before))), 0) << top;
        EXPECT_GT(darkPixels(image.copy(inPixels(after))), 20) << top;
    }
}
