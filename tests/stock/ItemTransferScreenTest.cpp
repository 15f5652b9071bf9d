/*
 * Drives the item transfer screen with typed codes, access keys and scripted message answers, then
 * checks both the texts it shows and the item lines left in the database. The screen is normally
 * opened by its menu key, through the same gate as the main window's menu, and its fields are
 * found by object name. An answer is scripted before the click that raises the question, because
 * the box is answered while the click is handled. Within a test the steps build on each other:
 * codes typed earlier stay in the screen for later transfers.
 */
#include "MenuScreens.h"
#include "ItemToolFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/RightsCheck.h"
#include "stock/StockScreens.h"
#include "stock/frm_ProductTransferData.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

const QString kMenuKey = QStringLiteral("mnuItemTransferData");

// Soap starts with three lines: 10 in and 4 out on the work date, and 5 in the day after. With the
// default dates two of them are in range, which is where the counts of 2 moved and 1 left come
// from.
class ItemTransferScreenTest : public ItemToolTest, protected ScreenDriver {
protected:
    // The driver is given a function and not a pointer, because m_screen is still null here and is
    // set later by open().
    ItemTransferScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        ItemToolTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here before the database is used.
        if (IsSkipped())
            return;
        // The gate checks the login when the screen is created, so signing in has to come before
        // open().
        signInAsAdministrator(db());
        soap = addItem(7, QStringLiteral("Soap"), 50, 40);
        soapNew = addItem(8, QStringLiteral("Soap New"), 50, 40);
        // The screen's To date starts at the work date, so lines dated on this day sit on the edge
        // of the range and show that the edge is included.
        const QDate day = settings::appSettings().gWorkDate;
        addItemLine(addDocument(QStringLiteral("PI-1"), day), soap, 10);
        addItemLine(addDocument(QStringLiteral("SI-1"), day), soap, 4, 0, false);
        // Dated after the work date: outside the default dates.
        addItemLine(addDocument(QStringLiteral("PI-2"), day.addDays(1)), soap, 5);
    }

    void open()
    {
        m_screen = openFromMenu<stock::frm_ProductTransferData>(db(), kMenuKey);
        ASSERT_NE(m_screen, nullptr);
    }

    // Types a code and leaves the box with Enter, as the user does.
    void typeCode(const char* name, const QString& code)
    {
        QLineEdit* box = child<QLineEdit>(name);
        box->setFocus();
        // The new code has to replace the old one: typing 7 after 99 must give 7 and not a longer
        // number.
        box->selectAll();
        QTest::keyClicks(box, code);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Alt+T, the button's access key: its click follows a moment later.
    void transfer()
    {
        QTest::keyClick(m_screen.get(), Qt::Key_T, Qt::AltModifier);
        // Without this wait the checks after transfer() would read the messages and the database
        // before the click had been handled.
        waitForButtonClick();
    }

    qint64 soap = 0;
    qint64 soapNew = 0;
    std::unique_ptr<stock::frm_ProductTransferData> m_screen;
};

// Goes through the refusals in the order the screen makes them (no item to move from, no item to
// move to, the same item twice), then answers No, then Yes, then transfers once more.
TEST_P(ItemTransferScreenTest, MovesTheChosenLinesAfterAskingAndSaysHowManyMoved)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Transfer Products Data"));
    // The session and both dates are filled in on opening. The test never changes them, so the
    // later counts rest on these defaults.
    EXPECT_EQ(child<ui::DataCombo>("dbc_Session")->boundValue().toLongLong(), sessionId());
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), settings::appSettings().gSessionFrom);
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), settings::appSettings().gWorkDate);
    EXPECT_EQ(QApplication::focusWidget(), child<ui::DataCombo>("dbc_AccountTitle")) ;

    transfer();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Pleases Select A Valid Item Title From to Transfer its Transactions."));
    typeCode("txt_AccountNo", QStringLiteral("7"));
    EXPECT_EQ(child<ui::DataCombo>("dbc_AccountTitle")->currentText(), QStringLiteral("Soap"));
    EXPECT_EQ(QApplication::focusWidget(), button("cmd_Transfer")) << "Enter after a known code";
    transfer();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Pleases Select A Valid Item Title To Transfer Transactions."));
    typeCode("txt_AccountNoTo", QStringLiteral("99"));   // no such item
    EXPECT_FALSE(child<ui::DataCombo>("dbc_AccountTitleTo")->hasChoice());
    // An unknown code leaves the name box without a choice and puts the focus there, where a known
    // code fills the name in.
    EXPECT_EQ(QApplication::focusWidget(), child<ui::DataCombo>("dbc_AccountTitleTo"));
    typeCode("txt_AccountNoTo", QStringLiteral("7"));
    transfer();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Item Title To "
                                               "Transfer Transactions."));

    // The to-code is read as a number: leading zeros name item 8.
    typeCode("txt_AccountNoTo", QStringLiteral("008"));
    EXPECT_EQ(child<ui::DataCombo>("dbc_AccountTitleTo")->currentText(), QStringLiteral("Soap New"));
    // Earlier refusals are dropped so that the size check counts the boxes of the next transfer
    // alone.
    boxes.clear();
    boxes.answer(false);
    transfer();
    // One box means that No ended it: the question was asked and no result followed.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().at(0).text,
              QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria \n \n Of Item  "
                             " [ 7  -  Soap ]  \n \n To Item   [ 8  -  Soap New ]  \n2 Item Line(s) will be moved."));
    EXPECT_EQ(linesOf(soap), 3) << "No changes nothing";

    boxes.clear();
    boxes.answer(true);
    transfer();
    // Box 0 is the question and box 1 the result, so the result is read at index 1.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(1).title, QStringLiteral("Transfer Data Confirmation"));
    EXPECT_EQ(boxes.boxes().at(1).text,
              QStringLiteral(" All The Items Transactions In Given Criteria.....\n \n Of  Item   [ 7  -  Soap ]   \n  \n"
                             " Have Been Successfully Transfered........  \n \n To Item   [ 8  -  Soap New ]    \n"
                             "2 Item Line(s) Moved."));
    EXPECT_EQ(linesOf(soap), 1) << "the line dated after the work date stays";
    // Both directions move with their lines: 10 in and 4 out give Soap New 6, and Soap keeps the 5
    // of the later line. Together that is still the 11 Soap had before.
    EXPECT_DOUBLE_EQ(stockOf(soapNew), 10 - 4);
    EXPECT_DOUBLE_EQ(stockOf(soap), 5);
    EXPECT_TRUE(button("cmd_Transfer")->isEnabled());
    EXPECT_TRUE(button("cmd_Close")->isEnabled());

    // The same choices again: nothing left to move, and it says so.
    boxes.clear();
    boxes.answer(true);
    transfer();
    // The Yes is still needed with nothing left to move; the second box is then an error in place
    // of the confirmation.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(1).kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Item Line Found In Given Criteria To Transfer."));
    EXPECT_EQ(linesOf(soap), 1);
}

// Chooses the first item by name instead of by code, and checks how a change of the From date
// carries over to the To date before a transfer without dates.
TEST_P(ItemTransferScreenTest, ItemsChosenByNameThroughTheLookupAndCoupledDates)
{
    ScriptedMessages boxes;
    ScriptedSearchList lookups;
    open();
    auto* fromItem = child<ui::DataCombo>("dbc_AccountTitle");
    fromItem->setFocus();
    // How the lookup ends is scripted before F1, since the key press itself opens it and waits for
    // its outcome.
    lookups.close();
    QTest::keyClick(fromItem, Qt::Key_F1);
    EXPECT_FALSE(fromItem->hasChoice()) << "a lookup closed without a choice chooses nothing";
    // The pick is made by ItemID, so the code 7 that then appears in the code box has been filled
    // in from the chosen item.
    lookups.pick(QStringLiteral("ItemID"), soap);
    QTest::keyClick(fromItem, Qt::Key_F1);
    EXPECT_EQ(fromItem->boundValue().toLongLong(), soap);
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("7"));

    auto* dateFrom = child<ui::DateEdit>("dtp_From");
    auto* dateTo = child<ui::DateEdit>("dtp_To");
    const QDate work = settings::appSettings().gWorkDate;
    // A From date past the To date pulls it along: with To on the work date, From at +3 days gives
    // To at +3. From at -10 days then brings To back to the work date, and an empty From empties
    // To.
    dateFrom->setDate(work.addDays(3));
    EXPECT_EQ(dateTo->date(), work.addDays(3));
    dateFrom->setDate(work.addDays(-10));
    EXPECT_EQ(dateTo->date(), work);
    dateFrom->setNull();
    EXPECT_TRUE(dateTo->isNull());

    // No date limit: the line after the work date moves too.
    typeCode("txt_AccountNoTo", QStringLiteral("8"));
    boxes.clear();
    boxes.answer(true);
    transfer();
    ASSERT_EQ(boxes.boxes().size(), 2);
    // Three lines now: the two on the work date and the one a day later. The default dates gave 2
    // for the same item.
    EXPECT_TRUE(boxes.boxes().at(0).text.endsWith(QStringLiteral("\n3 Item Line(s) will be moved.")))
        << boxes.boxes().at(0).text.toStdString();
    EXPECT_TRUE(boxes.lastText().endsWith(QStringLiteral("3 Item Line(s) Moved."))) << boxes.lastText().toStdString();
    EXPECT_EQ(linesOf(soap), 0);
}

// The right is checked twice, once by the gate on opening and once by the screen at Transfer, and
// a login can change between the two.
TEST_P(ItemTransferScreenTest, OpensOnlyForALoginThatMayAdministerItAndAsksAgainAtTransfer)
{
    // The registry and the process connection are set up by hand because a null screen is an
    // expected result here, while open() would fail on it.
    ui::ScreenRegistry registry;
    stock::registerStockScreens(registry);
    db::setProcessConnection(&db());
    ScriptedMessages boxes;

    signInWithLetters(db(), {{kMenuKey, QLatin1Char('N')}}, QLatin1Char('Q'));
    EXPECT_EQ(createForMenu(registry, kMenuKey), nullptr);
    EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

    signInAsAdministrator(db());
    boxes.clear();
    std::unique_ptr<QWidget> screen(createForMenu(registry, kMenuKey));
    EXPECT_NE(qobject_cast<stock::frm_ProductTransferData*>(screen.get()), nullptr);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    screen.reset();
    db::setProcessConnection(nullptr);

    // The rights taken away while the screen is open: Transfer is refused.
    open();
    typeCode("txt_AccountNo", QStringLiteral("7"));
    typeCode("txt_AccountNoTo", QStringLiteral("8"));
    // The login changes after both items are chosen, so the refusal can come from nothing but the
    // rights. Yes is scripted so that a question, if asked, would not be what stopped the move.
    signInWithLetters(db(), {{kMenuKey, QLatin1Char('N')}}, QLatin1Char('Q'));
    boxes.clear();
    boxes.answer(true);
    transfer();
    EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());
    EXPECT_EQ(linesOf(soap), 3);
}

// Ties each menu key to the object name of the screen it opens. Comparing names avoids including
// the header of each tool.
TEST_P(ItemTransferScreenTest, EveryItemToolOpensFromItsMenuKey)
{
    ui::ScreenRegistry registry;
    stock::registerStockScreens(registry);
    db::setProcessConnection(&db());
    ScriptedMessages boxes;
    const std::pair<const char*, const char*> tools[] = {
        {"mnuItemRateView", "frm_ProductRatesInfo"},
        {"mnuItemsRateUpdater", "frm_ItemRateUpdater"},
        {"mnuItemTransferData", "frm_ProductTransferData"},
        {"mnuItemsBarCode", "frm_BarCodePrint"},
    };
    for (const auto& [key, screen] : tools) {
        std::unique_ptr<QWidget> opened(createForMenu(registry, QString::fromLatin1(key)));
        ASSERT_NE(opened, nullptr) << key;
        EXPECT_EQ(opened->objectName(), QString::fromLatin1(screen));
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    db::setProcessConnection(nullptr);
}

// The lines are deleted before the items, so that none is left naming an item that has gone.
TEST_P(ItemTransferScreenTest, RefusesToOpenWithoutItems)
{
    db().exec(QStringLiteral("DELETE FROM VoucherDetails"));
    db().exec(QStringLiteral("DELETE FROM Items"));
    ScriptedMessages boxes;
    // Built directly, since open() also expects the window to become active, which a screen that
    // refuses to open need not do.
    m_screen = std::make_unique<stock::frm_ProductTransferData>(db());
    m_screen->show();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Item is  Defined. Please First Make At least One Item."));
}

ORVEX_DB_TEST(ItemTransferScreenTest);

} // namespace
} // namespace orvex::test
