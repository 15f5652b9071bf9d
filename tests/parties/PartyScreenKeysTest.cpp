/*
 * Works the four party screens the way a user at the keyboard does. A test puts areas and parties
 * into the database by SQL, opens a screen by its menu key, sends keys to the main window and then
 * reads the screen's widgets or the stored row. Since the keys go to the window, the focus decides
 * where they land, so the tests move it and check it before they type. Rows go in before the
 * screen that is to list them is opened, and one screen is closed with Esc before the next is
 * opened.
 */
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "DrawnColours.h"
#include "MenuHost.h"
#include "RecordMenuTest.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "parties/PartyScreens.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/RecordEntryScreen.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

namespace orvex::test {
namespace {

using ui::RecordEntryScreen;

// The party screens opened from the menu and worked by keys sent to the main window.
class PartyScreenKeysTest : public RecordMenuTest {
protected:
    // The order matters: the settings are read from the database, so that is set up first, and the
    // menu starts last, with the registration of the party screens handed to it.
    void SetUp() override
    {
        DbTest::SetUp();
        settings::loadAppSettings(db());
        startMenu(&parties::registerPartyScreens);
    }
    // The text is sent to the main window and not to a named box, so it lands in whatever has the
    // focus; put the focus there first.
    void type(const QString& text) { typeOnWindow(m_menu->main().windowHandle(), text); }

    // Codes count up from 1 in each test, as every test gets a new fixture. The AreaID is
    // returned, not the code, because Accounts.AreaID refers to it.
    qint64 area(const QString& name)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID, Discontinue) VALUES (?, ?, 1, 0)"),
            {++m_areaCode, name}, QStringLiteral("AreaID"));
    }
    // A party account under the parent, in the area (none: 0).
    void party(qint64 parent, qint64 number, const QString& title, qint64 areaId = 0)
    {
        // An area of 0 is bound as an empty QVariant and so stored as NULL. No opening row is
        // written for the account.
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                 " ParentAccount, AccountLevel, AreaID, Discontinue) VALUES (?, ?, 'ASSESTS',"
                                 " 'Detail', ?, 3, ?, 0)"),
                  {number, title, parent, areaId ? QVariant(areaId) : QVariant()});
    }

    int m_areaCode = 0;
};

// Each party screen draws its boxes in its own colour: the customer's light
// green, the supplier's light yellow, the salesman's light magenta, the
// transporter's light orange.
TEST_P(PartyScreenKeysTest, EachPartyScreenDrawsItsBoxesInItsColour)
{
    area(QStringLiteral("Market"));
    const struct {
        const char* menuKey;
        QColor colour;
    } cases[] = {
        {"mnuCustomerInfo", QColor(0xC0, 0xFF, 0xC0)},
        {"mnuSupplierInfo", QColor(0xFF, 0xFF, 0xC0)},
        {"mnuSalesmanInfo", QColor(0xFF, 0xC0, 0xFF)},
        {"mnuTransInfo", QColor(0xFF, 0xE0, 0xC0)},
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        RecordEntryScreen* screen = open(c.menuKey);
        ASSERT_NE(screen, nullptr);
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
        // These six boxes must be on all four screens, so a missing one fails the test. The three
        // names after them are checked only on a screen that has such a box.
        QStringList names{"txt_AccountNo", "txt_AccountTitle", "txt_AccountTitleUrdu", "txt_CellNo", "txt_Phone",
                          "txt_Remarks"};
        for (const char* onSome : {"dbc_Area", "txt_LiscNo", "txt_ComPercent"}) {
            if (screen->findChild<QWidget*>(QString::fromLatin1(onSome)))
                names << QString::fromLatin1(onSome);
        }
        for (const QString& name : names) {
            QWidget* box = screen->findChild<QWidget*>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            // Compared as names such as "#c0ffc0", which makes a failure readable.
            EXPECT_EQ(mostDrawnColour(box).name(), c.colour.name()) << name.toStdString();
        }
        // The yes is queued before the key, because Esc during Add puts its question at once; the
        // record is then dropped and the screen is back in Browse.
        boxes.answer(true);
        press(Qt::Key_Escape);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse);
        // In Browse the same key closes the screen, which clears the way for the next menu key.
        press(Qt::Key_Escape);
    }
}

// A text typed into the area chooser that names no area is cleared when the
// chooser is left; Down and Up back in it still choose an area, the first and
// the last, and the party is saved in the one chosen last.
TEST_P(PartyScreenKeysTest, ArrowsChooseAnAreaAfterATypedTextWasCleared)
{
    area(QStringLiteral("Market"));
    // Two areas are needed to tell the arrows apart: Market is the first in the list and Zone the
    // last.
    const qint64 zone = area(QStringLiteral("Zone"));
    ScriptedMessages boxes;
    for (const char* menuKey : {"mnuCustomerInfo", "mnuSupplierInfo"}) {
        SCOPED_TRACE(menuKey);
        RecordEntryScreen* screen = open(menuKey);
        ASSERT_NE(screen, nullptr);
        auto* chooser = screen->findChild<ui::DataCombo*>(QStringLiteral("dbc_Area"));
        ASSERT_NE(chooser, nullptr);
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
        ASSERT_EQ(focused(), QStringLiteral("dbc_Area"));
        // The first pass types "zz", loses it by tabbing out and back, and Down gives Market. The
        // second does the same with Market chosen, and Up gives Zone. The chooser therefore ends
        // on Zone, the area the saved row is checked for.
        for (const auto& [arrow, chosen] : {std::pair{Qt::Key_Down, "Market"}, std::pair{Qt::Key_Up, "Zone"}}) {
            type(QStringLiteral("zz"));
            keyToWindow(Qt::Key_Tab);
            keyToWindow(Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(focused(), QStringLiteral("dbc_Area"));
            ASSERT_EQ(chooser->currentText(), QString()) << "cleared on leaving";
            ASSERT_FALSE(chooser->hasChoice());
            keyToWindow(arrow);
            EXPECT_TRUE(chooser->hasChoice()) << "arrow " << arrow;
            EXPECT_EQ(chooser->currentText(), QString::fromLatin1(chosen)) << "arrow " << arrow;
        }
        // Enter moves from box to box. The bound of four stops the loop if the title is never
        // reached, and the check after it then reports that.
        for (int i = 0; i < 4 && focused() != u"txt_AccountTitle"; ++i)
            keyToWindow(Qt::Key_Return);
        ASSERT_EQ(focused(), QStringLiteral("txt_AccountTitle"));
        type(QStringLiteral("Arrow Party"));
        press(Qt::Key_S, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        // Both passes save the same title, so the parent account is what tells the customer's row
        // from the supplier's.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT AreaID FROM Accounts WHERE AccountTitle = 'Arrow Party'"
                                             " AND ParentAccount = ?"),
                              {parties::partyParent(QString::fromLatin1(menuKey) == u"mnuCustomerInfo"
                                                        ? parties::PartyKind::Customer
                                                        : parties::PartyKind::Supplier)})
                      .toLongLong(),
                  zone);
        press(Qt::Key_Escape);
    }
    // Covers both screens from opening to closing: neither the unknown area text nor the save may
    // raise a message.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// A customer's licence in the cleared state: an area without customers shows
// "." and today plus 365 days, as a new customer starts.
TEST_P(PartyScreenKeysTest, AnAreaWithoutCustomersShowsTheClearedLicence)
{
    // Market stays without customers and is the area the screen opens on; the one customer is put
    // in Zone.
    area(QStringLiteral("Market"));
    const qint64 zone = area(QStringLiteral("Zone"));
    const qint64 parent = parties::partyParent(parties::PartyKind::Customer);
    party(parent, parent + 50, QStringLiteral("Zone Traders"), zone);
    db().exec(QStringLiteral("UPDATE Accounts SET LiscNo = 'L-7', LiscDate = ? WHERE AccountNo = ?"),
              {QDate(2027, 3, 1), parent + 50});
    ScriptedMessages boxes;
    RecordEntryScreen* screen = open("mnuCustomerInfo");
    ASSERT_NE(screen, nullptr);
    auto* licence = screen->findChild<QLineEdit*>(QStringLiteral("txt_LiscNo"));
    auto* expiry = screen->findChild<ui::DateEdit*>(QStringLiteral("dtp_LiscDate"));
    ASSERT_TRUE(licence && expiry);
    // The count 0/0 shows that no record is displayed, so the licence values seen can only be
    // those of the cleared state.
    const auto expectCleared = [&](const char* when) {
        EXPECT_EQ(screen->statusText(), QStringLiteral("Record(s) : 0/0")) << when;
        EXPECT_EQ(licence->text(), QStringLiteral(".")) << when;
        EXPECT_EQ(expiry->value().toDate(), QDate::currentDate().addDays(365)) << when;
    };
    expectCleared("opened on Market");

    for (int i = 0; i < 6 && focused() != u"dbc_Area"; ++i)
        keyToWindow(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), QStringLiteral("dbc_Area"));
    // One step down from Market chooses Zone, and its customer is shown at once. The stored L-7
    // and 1 March 2027 differ from the cleared values, so anything left behind would show after
    // the step back up.
    keyToWindow(Qt::Key_Down);
    EXPECT_EQ(licence->text(), QStringLiteral("L-7")) << "Zone's customer";
    EXPECT_EQ(expiry->value().toDate(), QDate(2027, 3, 1));
    keyToWindow(Qt::Key_Up);
    expectCleared("back on Market");

    // A cancelled New in the empty area shows the cleared state again.
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(screen->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
    boxes.answer(true);
    press(Qt::Key_Escape);
    ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse);
    expectCleared("New cancelled");
    press(Qt::Key_Escape);
}

// End in a party list goes to its last party, Home to its first, and the
// list keeps its columns in sight; the boxes show the party reached.
TEST_P(PartyScreenKeysTest, EndAndHomeInAPartyListGoToTheLastAndFirstParty)
{
    const qint64 market = area(QStringLiteral("Market"));
    const struct {
        const char* menuKey;
        parties::PartyKind kind;
        // True puts the parties in Market; the salesmen are stored with a NULL area.
        bool inArea;
    } cases[] = {
        {"mnuCustomerInfo", parties::PartyKind::Customer, true},
        {"mnuSupplierInfo", parties::PartyKind::Supplier, true},
        {"mnuSalesmanInfo", parties::PartyKind::Salesman, false},
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        const qint64 parent = parties::partyParent(c.kind);
        // The numbers run from parent + 101 to parent + 130, clear of the low numbers a new
        // database already uses.
        for (int i = 1; i <= 30; ++i)
            party(parent, parent + 100 + i, QStringLiteral("Party %1").arg(i), c.inArea ? market : 0);
        RecordEntryScreen* screen = open(c.menuKey);
        ASSERT_NE(screen, nullptr);
        auto* grid = screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
        ASSERT_NE(grid, nullptr);
        for (int i = 0; i < 12 && QApplication::focusWidget() != grid; ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), grid) << "Tab reaches the list";
        // Row 0 is the heading, so thirty parties fill rows 1 to 30 and rows() is 31. The check
        // asks for at least 30, as the list may hold further parties.
        const int last = grid->rows() - 1;
        ASSERT_GE(last, 30);
        auto* title = screen->findChild<ui::MultiLineEdit*>(QStringLiteral("txt_AccountTitle"));
        ASSERT_NE(title, nullptr);

        // Home comes first so that End starts from a known row and has the whole list to cross.
        keyToWindow(Qt::Key_Home);
        EXPECT_EQ(grid->row(), 1);
        keyToWindow(Qt::Key_End);
        EXPECT_EQ(grid->row(), last);
        // End must move down the rows and not along to the last column, which could scroll the
        // first columns out of sight.
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << "the columns stay in sight";
        // Column 2 of the list holds the title, so this ties the boxes to the row reached by the
        // key.
        EXPECT_EQ(title->toPlainText(), grid->textMatrix(last, 2));
        keyToWindow(Qt::Key_Home);
        EXPECT_EQ(grid->row(), 1);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(title->toPlainText(), grid->textMatrix(1, 2));
        press(Qt::Key_Escape);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// TEST_P bodies run only with the parameters of an instantiation, which this line supplies for the
// fixture.
ORVEX_DB_TEST(PartyScreenKeysTest);

} // namespace
} // namespace orvex::test
