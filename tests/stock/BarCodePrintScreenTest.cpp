/*
 * Drives the sticker printing screen by keys and reads the outcome back from its fields, its
 * message boxes, the reports it shows and the PDF it prints. The fixture signs in and puts two
 * items into the test database but leaves m_screen empty, so a test has to open the screen,
 * directly or from its menu entry, before it looks up a control. From there a list goes from the
 * entry line into the grid and on to labels, with the sheet style setting the limit on the way.
 */
#include "BarcodeReader.h"
#include "ItemToolFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/DataCombo.h"
#include "stock/frm_BarCodePrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

class BarCodePrintScreenTest : public ItemToolTest, protected ScreenDriver {
protected:
    // The screen is made later, inside each test, so the driver gets a function that reads
    // m_screen at the time of the call. While this base is being built m_screen does not exist
    // yet, so the function may only be called after construction.
    BarCodePrintScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        ItemToolTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so it has to be asked for
        // here before the database is used.
        if (IsSkipped())
            return;
        signInAsAdministrator(db());
        captureShownReports();
        // Three numbers tell an item apart: 7 is the code typed on the screen, 1007 is what the
        // bars hold, and the returned id is what the item combo is bound to.
        soap = addItem(7, QStringLiteral("Soap"), 120, 100, QStringLiteral("1007"));
        oil = addItem(8, QStringLiteral("Oil"), 12.5, 10, QStringLiteral("1008"));
        // With 12.6 in stock, cutting off and rounding give different answers: the screen has to
        // propose 12, not 13.
        buy(soap, 12.6);
    }

    void open()
    {
        m_screen = std::make_unique<stock::frm_BarCodePrint>(db());
        m_screen->show();
        m_screen->activateWindow();
        // Focus checks and key events depend on an active window, so nothing goes on before that.
        // The ASSERT leaves only open(), not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void alt(Qt::Key key)
    {
        // The shortcut goes to the screen, not to a field, so it does not matter where the focus
        // is.
        QTest::keyClick(m_screen.get(), key, Qt::AltModifier);
        waitForButtonClick();
    }
    // Code, then the count, each left with Enter; Enter in the count adds.
    void enterLine(const QString& code, const QString& count)
    {
        type(box("txt_Code"), code);
        QTest::keyClick(focused(), Qt::Key_Return);
        // The count is addressed by name, so the item combo between the two fields is not stepped
        // through here. The typed text replaces what the field held, including the proposed stock.
        type(box("txt_QtyUsed"), count);
        QTest::keyClick(box("txt_QtyUsed"), Qt::Key_Return);
    }
    QString total() { return box("txt_Total")->text(); }

    qint64 soap = 0;
    qint64 oil = 0;
    std::unique_ptr<stock::frm_BarCodePrint> m_screen;
};

// Follows one list on the "56" sheet: 49.5 of Soap, 6.5 of Oil to fill it, then Soap taken back.
// Each step starts from the state the one before it left, so a changed count or a missing Alt+R
// shifts the later totals.
TEST_P(BarCodePrintScreenTest, AListIsBuiltByKeysUpToTheSheetAndTakenBack)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Bar Code Stickers Printing"));
    EXPECT_EQ(child<QComboBox>("Cbo_Sheet")->currentText(), QStringLiteral("56"));
    EXPECT_FALSE(child<QCheckBox>("chk_AutoPrint")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("Chk_Company")->isChecked());
    EXPECT_TRUE(total().isEmpty());
    EXPECT_EQ(focused(), box("txt_Code"));

    // The code chooses the item and proposes its stock in whole units.
    type(box("txt_Code"), QStringLiteral("7"));
    EXPECT_EQ(child<ui::DataCombo>("dbc_Item")->currentText(), QStringLiteral("Soap"));
    EXPECT_EQ(box("txt_QtyUsed")->text(), QStringLiteral("12"));
    // An unknown code empties the item and the count and stays.
    type(box("txt_Code"), QStringLiteral("99"));
    EXPECT_TRUE(child<ui::DataCombo>("dbc_Item")->currentText().isEmpty());
    EXPECT_TRUE(box("txt_QtyUsed")->text().isEmpty());
    EXPECT_EQ(box("txt_Code")->text(), QStringLiteral("99"));
    // Item and count are both empty at this point, yet the message names the item, so that check
    // comes before the one on the count.
    QTest::keyClick(box("txt_Code"), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(box("txt_QtyUsed"), Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Item Name is Missing"));

    enterLine(QStringLiteral("7"), QStringLiteral("0"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Item No. Of Sticker Printing Quantity is Missing"));
    // Letters never reach the count; a point always does.
    type(box("txt_QtyUsed"), QStringLiteral("4x9.5"));
    EXPECT_EQ(box("txt_QtyUsed")->text(), QStringLiteral("49.5"));
    QTest::keyClick(box("txt_QtyUsed"), Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->textMatrix(1, 2), QStringLiteral("Soap"));
    EXPECT_EQ(total(), QStringLiteral("49.5"));
    EXPECT_EQ(focused(), box("txt_Code"));

    enterLine(QStringLiteral("7"), QStringLiteral("1"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Product has Been Already Entered..."));
    alt(Qt::Key_R);
    enterLine(QStringLiteral("8"), QStringLiteral("7"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("You can Add only 56 No. Of Stickers for this Sheet Style..."));
    // The refused line is still in the entry fields, so only its count is typed again. 49.5 + 7 =
    // 56.5 was over the limit, while 49.5 + 6.5 = 56 just meets it.
    type(box("txt_QtyUsed"), QStringLiteral("6.5"));
    QTest::keyClick(box("txt_QtyUsed"), Qt::Key_Return);
    EXPECT_EQ(total(), QStringLiteral("56")) << "a full sheet passes";

    // Taking a row back needs an empty entry line.
    type(box("txt_Code"), QStringLiteral("7"));
    grid()->setFocus();
    // Soap was entered first and stands in row 1; rows() counts one row more than there are
    // entries.
    grid()->setCurrentCell(0, 1);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("First Clear the above entry...."));
    alt(Qt::Key_R);
    grid()->setFocus();
    grid()->setCurrentCell(0, 1);
    QTest::keyClick(grid(), Qt::Key_Space);
    // The row returns to the entry fields with its code, item and count, and its share leaves the
    // total: 56 - 49.5 = 6.5.
    EXPECT_EQ(box("txt_Code")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<ui::DataCombo>("dbc_Item")->boundValue().toLongLong(), soap);
    EXPECT_EQ(box("txt_QtyUsed")->text(), QStringLiteral("49.5"));
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(total(), QStringLiteral("6.5"));
}

// Opened from its menu entry, the screen names the key that takes a row of
// the list back, as the other grids name theirs, and the key does it.
TEST_P(BarCodePrintScreenTest, TheListNamesItsTakeBackKey)
{
    ScriptedMessages boxes;
    m_screen = openFromMenu<stock::frm_BarCodePrint>(db(), QStringLiteral("mnuItemsBarCode"));
    ASSERT_NE(m_screen, nullptr);
    auto* hint = child<QLabel>("lbl_GridKeys");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Space: take the row back"));
    EXPECT_EQ(grid()->statusTip(), hint->text());

    // Keys sent to the window reach whichever widget has the focus, so this test also fails when
    // the focus is not where a user would expect it.
    QWindow* window = m_screen->windowHandle();
    typeOnWindow(window, QStringLiteral("8"));
    // The first Enter leaves the code for the item, the second leaves the item for the count.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Return);
    typeOnWindow(window, QStringLiteral("3"));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2);
    // Ten steps bound the search, so a grid that Tab cannot reach ends in the failed ASSERT below
    // and not in an endless loop.
    for (int i = 0; i < 10 && focused() != grid(); ++i)
        QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(focused(), grid());
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(box("txt_Code")->text(), QStringLiteral("8"));
    EXPECT_EQ(box("txt_QtyUsed")->text(), QStringLiteral("3"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // The line just taken back is still in the entry fields, and Escape closes the screen all the
    // same.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(m_screen->isVisible());
}

TEST_P(BarCodePrintScreenTest, PrintsOneLabelPerCountAndRefusesAnOverfullSheet)
{
    ScriptedMessages boxes;
    open();
    alt(Qt::Key_P);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Data Found To Preview Report...."));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Preview Report"));

    auto* sheet = child<QComboBox>("Cbo_Sheet");
    sheet->setCurrentIndex(2);   // "65"
    enterLine(QStringLiteral("7"), QStringLiteral("2.5"));
    enterLine(QStringLiteral("8"), QStringLiteral("3.5"));
    alt(Qt::Key_P);
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->designName(), QStringLiteral("rpt_BarCodeA"));
    EXPECT_EQ(shown[0]->reportTitle(), QStringLiteral("Product Barcode Report"));
    EXPECT_EQ(shown[0]->parameter(1).toString(), settings::appSettings().gCompanyName);
    // Halves go to the even neighbour: 2.5 gives 2 labels and 3.5 gives 4. Cutting off would give
    // 2 + 3, rounding up 3 + 4. Rows 0 and 1 are Soap and rows 2 to 5 are Oil, so row 5 below is
    // the last Oil label.
    ASSERT_EQ(shown[0]->rowCount(), 2 + 4);
    EXPECT_EQ(shown[0]->data().value(0, 2).toString(), QStringLiteral("1007"));
    EXPECT_EQ(shown[0]->data().value(5, 1).toString(), QStringLiteral("Rs.12.5/-"));

    // Printed at once into the PDF folder: the bars scan back.
    child<QCheckBox>("chk_AutoPrint")->setChecked(true);
    const QDir folder(report::printToPdfFolder());
    // The folder may hold PDFs from earlier runs, so the new file is found by taking the names
    // listed before from those listed after.
    const QStringList before = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    alt(Qt::Key_P);
    QStringList after = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QString& file : before)
        after.removeAll(file);
    ASSERT_EQ(after.size(), 1);
    // Laid out as the preview showed it: each label's bars are read alone.
    const QList<QStringList> pages =
        readPrintedBarcodes(folder.filePath(after.first()), report::layoutReport(*shown[0].report));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first(), (QStringList{"1007", "1007", "1008", "1008", "1008", "1008"}));

    // A list of 60 on "65", then "56" chosen: refused, naming "56".
    alt(Qt::Key_R);
    grid()->setFocus();
    grid()->setCurrentCell(0, 1);
    QTest::keyClick(grid(), Qt::Key_Space);
    // Soap's code and item are back in the entry line, so only the count changes: 56.5 + 3.5 = 60,
    // which "65" still allows.
    type(box("txt_QtyUsed"), QStringLiteral("56.5"));
    QTest::keyClick(box("txt_QtyUsed"), Qt::Key_Return);
    EXPECT_EQ(box("txt_Total")->text(), QStringLiteral("60"));
    sheet->setCurrentIndex(1);
    // Cleared so that the text checked next can only come from this print. The limit is tested
    // again at printing, because the style can change after the lines were accepted.
    boxes.clear();
    alt(Qt::Key_P);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("You can Add only 56 No. Of Stickers for this Sheet Style..."));
    EXPECT_TRUE(takeShownReports().empty());
}

// A TEST_P suite has nothing to run until it is instantiated, so the fixture needs this line.
ORVEX_DB_TEST(BarCodePrintScreenTest);

} // namespace
} // namespace orvex::test
