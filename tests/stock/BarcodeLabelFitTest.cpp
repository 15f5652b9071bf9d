/*
 * Checks that a barcode is printed only where its bars stay readable, from the width rule up to
 * the finished PDF. The first test asks the width functions alone; the database tests feed items
 * with codes of growing length through label rows, report, layout and PDF and scan the bars back;
 * the screen test does the same by keys, with one code that cannot fit. The fixtures build on each
 * other, and items keeps the order of kCodes, so items[3] is the item with the 30-character code.
 */
#include "BarcodeReader.h"
#include "ItemToolFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "platform/report/BarcodePainter.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/DataCombo.h"
#include "reportlib/Cls_Orvex.h"
#include "stock/LabelSheets.h"
#include "stock/frm_BarCodePrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

// Handed to barcodeModules() and barcodeFits() as the kind of bars to measure.
constexpr int kCode128 = 20;

// Codes of 4, 13, 20 and 30 characters, the longest the item screen takes;
// letters and digits mixed, so that the bars are as wide as such codes get.
const QStringList kCodes = {QStringLiteral("K7Q2"), QStringLiteral("K7Q2M9X4T1R8Z"),
                            QStringLiteral("K7Q2M9X4T1R8Z5W3P6N0"),
                            QStringLiteral("K7Q2M9X4T1R8Z5W3P6N0H4J8V2C6Bq")};

// 30 characters whose every other one needs a shift of the code set: twice
// the bars of plain letters.
QString shiftedCode() { return QStringLiteral("a\u00e9").repeated(15); }

TEST(BarcodeFit, TheNarrowestBarIsAPrinterDotAndTheQuietZoneGivesWayFirst)
{
    const QString longest = kCodes.last();
    const int modules = report::barcodeModules(longest, kCode128);
    // A Code 128 symbol is 11 modules wide, so thirty characters alone take 330, before the start,
    // check and stop symbols.
    ASSERT_GT(modules, 300);
    // The limit is worked out from the module count, so the two checks below sit exactly on it and
    // one printer dot under it, whatever the size of a dot.
    const double oneDot = modules * report::kPrinterDot;
    EXPECT_TRUE(report::barcodeFits(longest, kCode128, oneDot)) << "no quiet zone left, one dot a bar";
    EXPECT_FALSE(report::barcodeFits(longest, kCode128, oneDot - report::kPrinterDot));
    // Has as many characters as the longest plain code but needs more bars, so its length alone
    // does not tell whether it fits: 96 is too narrow and 140 is enough.
    EXPECT_FALSE(report::barcodeFits(shiftedCode(), kCode128, 96));
    EXPECT_TRUE(report::barcodeFits(shiftedCode(), kCode128, 140));
    // The width of 500 is ample, so the refusal comes from the character and not from the room.
    EXPECT_FALSE(report::barcodeFits(QString(QChar(0x0627)), kCode128, 500)) << "no bars for an Urdu letter";
    EXPECT_EQ(report::barcodeModules(QString(), kCode128), 0);
}

// Adds one item per code length for the tests here and for the screen fixture derived from it. The
// item codes 10 to 13 leave 20 free for the item with the shifted code.
class BarcodeFitDbTest : public ItemToolTest {
protected:
    void SetUp() override
    {
        ItemToolTest::SetUp();
        if (IsSkipped())
            return;
        for (int i = 0; i < kCodes.size(); ++i)
            items << addItem(10 + i, QStringLiteral("Item %1").arg(kCodes[i].size()), 100 + i, 90, kCodes[i]);
    }

    QList<qint64> items;
};

// Takes one label of each code through the same stages for each sheet style. Comparing the whole
// list with kCodes also proves the order of the labels and that none is missing or doubled.
TEST_P(BarcodeFitDbTest, EveryCodeLengthScansAt300DpiOnEverySheet)
{
    std::vector<stock::LabelEntry> entries;
    for (const qint64 item : items)
        entries.push_back({item, 1});
    QTemporaryDir dir;
    for (const stock::SheetStyle& sheet : stock::sheetStyles()) {
        SCOPED_TRACE(sheet.text.toStdString());
        EXPECT_TRUE(stock::unprintableLabels(db(), entries, sheet).empty());
        auto report = reportlib::gReports().make(sheet.design);
        report->setDataSource(stock::labelRows(db(), entries, sheet, {QStringLiteral("BC"), {}, false}));
        report->setReportTitle(QStringLiteral("Product Barcode Report"));
        // The layout tells the reader where each label lies on the page, so it has to come from
        // the same report that is exported.
        const std::vector<report::LaidOutPage> pages = report::layoutReport(*report);
        // Named after the sheet, so each style writes its own file; QTemporaryDir removes them all
        // at the end of the test.
        const QString pdf = dir.filePath(sheet.text + QStringLiteral(".pdf"));
        report::exportToPdf(*report, pdf);
        QStringList scanned;
        // The pages are joined because the sheets may differ in how many labels they hold; only
        // the sequence counts.
        for (const QStringList& page : readPrintedBarcodes(pdf, pages, 300))
            scanned << page;
        EXPECT_EQ(scanned, kCodes);
    }
}

TEST_P(BarcodeFitDbTest, ACodeTooLongForTheSheetIsNamedAndLeftOut)
{
    const qint64 shifted = addItem(20, QStringLiteral("Crepe"), 50, 40, shiftedCode());
    // The refused item stands between two good ones and asks for two labels, yet it has to be
    // named once: the result goes by item, not by label.
    const std::vector<stock::LabelEntry> entries = {{items[0], 1}, {shifted, 2}, {items[3], 1}};
    for (const char* sheet : {"65", "96"}) {
        const std::vector<stock::UnprintableLabel> refused =
            stock::unprintableLabels(db(), entries, *stock::sheetStyle(QString::fromLatin1(sheet)));
        ASSERT_EQ(refused.size(), 1u) << sheet;
        EXPECT_EQ(refused[0].itemId, shifted);
        EXPECT_EQ(refused[0].barCode, shiftedCode());
    }
    // The same entries pass on these three styles, so the refusal depends on the sheet and not on
    // the code alone.
    for (const char* sheet : {"33", "56", "9999"})
        EXPECT_TRUE(stock::unprintableLabels(db(), entries, *stock::sheetStyle(QString::fromLatin1(sheet))).empty())
            << sheet;
}

// Puts the screen on top of the items with the long codes. Unlike a lookup by name, its helpers
// walk by Tab and Enter and check each stop, so a broken tab order fails here as well.
class BarcodeFitScreenTest : public BarcodeFitDbTest, protected ScreenDriver {
protected:
    BarcodeFitScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        BarcodeFitDbTest::SetUp();
        if (IsSkipped())
            return;
        signInAsAdministrator(db());
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void tabTo(QWidget* target)
    {
        // Thirty steps bound the walk, so a control that Tab never reaches fails in the ASSERT
        // below.
        for (int i = 0; i < 30 && focused() != target; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_EQ(focused(), target);
    }
    // Code, then the count, each left with Enter; Enter in the count adds.
    void enterLine(const QString& code, const QString& count)
    {
        tabTo(box("txt_Code"));
        // Selects what the field holds, so the typed code replaces it and is not added to it.
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), code);
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), child<ui::DataCombo>("dbc_Item"));
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), box("txt_QtyUsed"));
        // Choosing an item can already have put a proposed count here, so it is selected and typed
        // over.
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), count);
        QTest::keyClick(focused(), Qt::Key_Return);
    }

    std::unique_ptr<stock::frm_BarCodePrint> m_screen;
};

TEST_P(BarcodeFitScreenTest, PrintSaysWhichCodesCannotFitAndPrintsTheOthers)
{
    // Added before the screen opens, under code 20, which is typed below.
    const qint64 shifted = addItem(20, QStringLiteral("Crepe"), 50, 40, shiftedCode());
    ASSERT_GT(shifted, 0);
    ScriptedMessages boxes;
    m_screen = openFromMenu<stock::frm_BarCodePrint>(db(), QStringLiteral("mnuItemsBarCode"));
    ASSERT_NE(m_screen, nullptr);

    // The "96" sheet, two places down the style list.
    auto* sheet = child<QComboBox>("Cbo_Sheet");
    tabTo(sheet);
    QTest::keyClick(sheet, Qt::Key_Down);
    QTest::keyClick(sheet, Qt::Key_Down);
    ASSERT_EQ(sheet->currentText(), QStringLiteral("96"));
    // Code 20 has the bars that do not fit and code 13 is items[3] with the 30-character code.
    // Both go into the list; the fit is only judged when printing.
    enterLine(QStringLiteral("20"), QStringLiteral("2"));
    enterLine(QStringLiteral("13"), QStringLiteral("3"));
    ASSERT_EQ(grid()->rows(), 3) << boxes.lastText().toStdString();

    auto* autoPrint = child<QCheckBox>("chk_AutoPrint");
    tabTo(autoPrint);
    QTest::keyClick(autoPrint, Qt::Key_Space);
    ASSERT_TRUE(autoPrint->isChecked());
    const QDir folder(report::printToPdfFolder());
    const QStringList before = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // Empties the record, so the count of one below covers this print alone.
    boxes.clear();
    QTest::keyClick(m_screen.get(), Qt::Key_P, Qt::AltModifier);
    waitForButtonClick();

    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().at(0).kind, ScriptedMessages::Kind::Warning);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("These barcodes cannot be printed readable on a label of the \"96\" sheet "
                                               "style and are left out; the other labels are printed:\n") +
                                    shiftedCode() + QStringLiteral("  Crepe"));
    QStringList after = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QString& file : before)
        after.removeAll(file);
    ASSERT_EQ(after.size(), 1);
    // The labels printed are the other item's, and they scan.
    const stock::SheetStyle& style = *stock::sheetStyle(QStringLiteral("96"));
    // With automatic printing the test has no shown report to lay out, so it builds the one
    // expected: three labels of items[3] and none of the refused item. If a refused label had
    // still taken a place, the bars would not lie where this layout looks for them.
    auto report = reportlib::gReports().make(style.design);
    report->setDataSource(
        stock::labelRows(db(), {{items[3], 3}}, style, {settings::appSettings().gBarCode, {}, false}));
    const QList<QStringList> pages = readPrintedBarcodes(folder.filePath(after.first()), report::layoutReport(*report), 300);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first(), QStringList(3, kCodes[3]));
    // The refused entry stays as well: two entries and the one extra row make 3.
    EXPECT_EQ(grid()->rows(), 3) << "the list stays for another print";
}

ORVEX_DB_TEST(BarcodeFitDbTest);
// The derived fixture forms a suite of its own and needs its own line; the tests of its base are
// not run again under it.
ORVEX_DB_TEST(BarcodeFitScreenTest);

} // namespace
} // namespace orvex::test
