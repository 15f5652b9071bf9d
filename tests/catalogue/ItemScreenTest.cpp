/*
 * Drives the item screen, its search window and some other record screens with clicks and
 * keystrokes, then compares what the boxes show with what the tables hold. The tests seed rows,
 * open a screen and let ScriptedMessages record the message boxes and supply the answers. The
 * search window takes a caller widget and a callback: it disables the caller while open, then
 * enables it again and either hands over the picked item or, when cancelled, nothing. Tests that
 * use a work area of their own set it as the child window area and take it back at the end. The
 * last fixture starts the menu and switches between screens there.
 */
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "RecordMenuTest.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ShopMasterData.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "accounts/AccountsScreens.h"
#include "catalogue/CatalogueScreens.h"
#include "parties/PartyScreens.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"

#include "catalogue/ItemScreen.h"
#include "catalogue/frm_SearchWindowSystem.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/ScreenFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace orvex::test {
namespace {

using catalogue::ItemForm;
using catalogue::ItemScreen;
using ui::RecordEntryScreen;

// Seeds two groups, a company and a rack. The group names sort against their codes (Soaps is 1,
// Oils is 2), so a test can tell a list sorted by name from one sorted by code.
class ItemScreenTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below already use db().
        DbTest::SetUp();
        m_soaps = insert(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName) VALUES (1, 'Soaps')"), "GroupID");
        m_oils = insert(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName) VALUES (2, 'Oils')"), "GroupID");
        m_brand = insert(QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (1, 'Brand')"),
                         "CompanyID");
        m_shelf = insert(QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'Shelf')"), "RackID");
    }

    // Runs a complete INSERT without parameters; key names the id column whose new value is
    // returned.
    qint64 insert(const QString& sql, const char* key)
    {
        return db().insertReturningId(sql, {}, QString::fromLatin1(key));
    }
    // The barcode is the code as text, and the pack is 12 at rates 100 and 150. Company, rack and
    // loose rates are not given, so the full form will not save such an item again until a company
    // and a rack are chosen.
    qint64 item(qint64 group, int code, const QString& name)
    {
        return db().insertReturningId(QStringLiteral("INSERT INTO Items (ItemCode, ItemName, BarCode, InUnit, PRate,"
                                                     " SRate, GroupID) VALUES (?, ?, ?, 12, 100, 150, ?)"),
                                      {code, name, QString::number(code), group}, QStringLiteral("ItemID"));
    }

    // Shows the screen as a window of its own and points m_ui at it, so group() and box() work
    // afterwards. Pass false for waitActive when the screen is expected to close itself, since
    // waiting for it to become active would then fail.
    void open(ItemForm form, bool waitActive = true)
    {
        m_screen = std::make_unique<ItemScreen>(db(), form);
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        if (!waitActive)
            return;
        m_screen->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the focus checks would
        // have nothing to look at. A failed ASSERT in a helper leaves only the helper, not the
        // test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    ui::DataCombo* group() const { return m_ui.child<ui::DataCombo>("dbc_Group"); }
    QLineEdit* box(const char* name) const { return m_ui.box(name); }

    qint64 m_soaps = 0, m_oils = 0, m_brand = 0, m_shelf = 0;
    // Declared before m_ui so that the driver is destroyed first, while the screen it points to
    // still exists.
    std::unique_ptr<ItemScreen> m_screen;
    ScreenDriver m_ui;
};

// The message comes up while the screen is being opened, so the scripted boxes have to be in place
// before open().
TEST_P(ItemScreenTest, WithoutGroupsTheScreenSaysSoAndCloses)
{
    db().exec(QStringLiteral("DELETE FROM Groups"));
    ScriptedMessages boxes;
    open(ItemForm::Full, false);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Group is Defined. Please First Make At least One Group."));
    // Gives the event loop a turn, so that a close the screen has queued can take effect.
    QTest::qWait(10);
    EXPECT_FALSE(m_screen->isVisible());
}

// The full form: a new item with its loose rates worked out while typing,
// refusals, an edit that moves the item to another group, find by code and
// a delete.
TEST_P(ItemScreenTest, FullFormKeepsItems)
{
    // Olive has code and barcode 7 in Oils. That one row serves the numbering, the barcode clash,
    // the search by code and the delete further down.
    const qint64 oil = item(m_oils, 7, QStringLiteral("Olive"));
    ScriptedMessages boxes;
    open(ItemForm::Full);
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("frm_ItemsInfo2"));
    EXPECT_EQ(group()->currentText(), QStringLiteral("Oils")) << "the first group by name";
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Olive"));
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 1/1"));
    // Choosing a group while browsing loads that group's items. Soaps has none, so the count is
    // 0/0, the pack size shows its default of 1, and Search and Edit have nothing to work on.
    group()->setBoundValue(m_soaps);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 0/0"));
    EXPECT_EQ(box("txt_InUnit")->text(), QStringLiteral("1"));
    EXPECT_FALSE(m_ui.button("cmd_Search")->isEnabled());
    EXPECT_FALSE(m_ui.button("cmd_Edit")->isEnabled());

    // cmd_New has two roles: while browsing it starts a new record, and during an entry or an edit
    // the same button saves. The later clicks on it in this test are attempts to save.
    m_ui.click("cmd_New");
    EXPECT_EQ(box("txt_Code")->text(), QStringLiteral("8")) << "numbered over every item group";
    EXPECT_EQ(box("txt_BarCode")->text(), QStringLiteral("8"));
    // The offered number cannot be typed over while adding; the code box serves for searching once
    // the screen is browsing again.
    EXPECT_FALSE(box("txt_Code")->isEnabled());
    m_ui.type(box("txt_Title"), QStringLiteral("Rose"));
    // The item shown before had no company or rack to take over.
    m_ui.click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please Select a Valid Company"));
    m_ui.child<ui::DataCombo>("dbc_Company")->setBoundValue(m_brand);
    m_ui.child<ui::DataCombo>("dbc_Rack")->setBoundValue(m_shelf);
    // The loose rates follow as soon as pack size and pack rates are typed, before any save: 100 /
    // 12 = 8.3333 and 150 / 12 = 12.5.
    m_ui.type(box("txt_InUnit"), QStringLiteral("12"));
    m_ui.type(box("txt_PRate"), QStringLiteral("100"));
    m_ui.type(box("txt_SRate"), QStringLiteral("150"));
    EXPECT_EQ(box("txt_PRate2")->text(), QStringLiteral("8.3333"));
    EXPECT_EQ(box("txt_SRate2")->text(), QStringLiteral("12.5"));
    // The second point, the minus, the dollar sign and the space are dropped, which leaves 1, the
    // first point, 5 and 0.
    m_ui.type(box("txt_PRate"), QStringLiteral("1.5.-$ 0"));
    EXPECT_EQ(box("txt_PRate")->text(), QStringLiteral("1.50")) << "digits and one point only";
    // The rate has to return to 100, because the stored PRate2 is checked below; 1.50 / 12 would
    // give 0.125.
    m_ui.type(box("txt_PRate"), QStringLiteral("100"));
    // A pack size of 0 is refused.
    m_ui.type(box("txt_InUnit"), QStringLiteral("0"));
    m_ui.click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Item In Units "));
    // A refusal puts the focus in the box at fault, so the clerk can correct it at once.
    EXPECT_EQ(QApplication::focusWidget(), box("txt_InUnit"));
    m_ui.type(box("txt_InUnit"), QStringLiteral("12"));
    // A barcode another item has, in any group, is refused.
    m_ui.type(box("txt_BarCode"), QStringLiteral("7"));
    m_ui.click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Bar Code Already Exists"));
    m_ui.type(box("txt_BarCode"), QStringLiteral("8"));
    m_ui.click("cmd_New");
    // Being back in Browse is the sign that the save went through; after a refusal the screen
    // stays in its entry mode, and the last message explains why.
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    const db::RecordSet rose = db().query(QStringLiteral("SELECT * FROM Items WHERE ItemName = 'Rose'"));
    ASSERT_EQ(rose.recordCount(), 1);
    EXPECT_EQ(rose.field(QStringLiteral("GroupID")).toLongLong(), m_soaps);
    EXPECT_EQ(rose.field(QStringLiteral("CompanyID")).toLongLong(), m_brand);
    EXPECT_EQ(rose.field(QStringLiteral("RackID")).toLongLong(), m_shelf);
    EXPECT_DOUBLE_EQ(rose.field(QStringLiteral("PRate2")).toDouble(), 8.3333);
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Rose"));
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 1/1"));
    EXPECT_TRUE(m_ui.button("cmd_Search")->isEnabled());

    // Find by code: only within the chosen group.
    boxes.clear();
    // Code 7 does exist, but in Oils, while the chosen group is Soaps.
    m_ui.type(box("txt_Code"), QStringLiteral("7"));
    m_ui.click("cmd_GO");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry.. Item Code Not Found..."));
    // An empty code gets a message of its own, different from the one for a code that is not
    // found.
    box("txt_Code")->clear();
    m_ui.click("cmd_GO");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Invalid Item Code..."));

    // Edit starts without a question; another group moves the item there.
    boxes.clear();
    m_ui.click("cmd_Edit");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Edit);
    // During an edit the group box sets the item's new group instead of loading another group's
    // items; the save then writes it.
    group()->setBoundValue(m_oils);
    m_ui.click("cmd_New");
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GroupID FROM Items WHERE ItemName = 'Rose'")).toLongLong(), m_oils);
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Rose"));
    // rows() counts the heading row too: one heading plus Olive and Rose makes 3.
    EXPECT_EQ(m_ui.grid()->rows(), 3) << "the list of the group the item went to";

    m_ui.type(box("txt_Code"), QStringLiteral("7"));
    m_ui.click("cmd_GO");
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Olive"));
    // A successful search moves the focus to Edit, ready for the next step.
    EXPECT_EQ(QApplication::focusWidget(), m_ui.button("cmd_Edit"));

    // Delete: an item used in a document is kept; otherwise the neighbour shows.
    db().exec(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES ('2024-01-01', 'PI-1', 1)"));
    // The voucher was inserted without asking for its id, so the highest one is read back to
    // attach the detail row to it.
    const qint64 voucher = db().scalar(QStringLiteral("SELECT MAX(VoucherID) FROM Voucher")).toLongLong();
    // This row refers to Olive, which is enough for the screen to refuse the delete.
    db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, DrOrCr, ItemID) VALUES (?, 1, 'Dr', ?)"),
              {voucher, oil});
    boxes.clear();
    m_ui.click("cmd_Delete");
    // The refusal must be the sole box, with no question before or after it. It is an ASSERT
    // because last() on an empty list is not allowed.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Critical);
    // With the voucher gone Olive counts as unused, and the same click now asks before deleting.
    db().exec(QStringLiteral("DELETE FROM Voucher"));
    // The answer is set before the click, because the question comes up and is answered while the
    // click is still being handled.
    boxes.answer(true);
    m_ui.click("cmd_Delete");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Rose"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 1);
}

// The full form takes names of 75 characters, Latin and Urdu; the row holds
// them whole on either database, on insert and on update.
TEST_P(ItemScreenTest, FullLengthNamesAreStoredWhole)
{
    ScriptedMessages boxes;
    open(ItemForm::Full);
    group()->setBoundValue(m_soaps);
    m_ui.click("cmd_New");
    m_ui.child<ui::DataCombo>("dbc_Company")->setBoundValue(m_brand);
    m_ui.child<ui::DataCombo>("dbc_Rack")->setBoundValue(m_shelf);
    const QString typed = QStringLiteral("Antibacterial Family Soap 0123456789").repeated(3);   // 108 characters
    m_ui.type(box("txt_Title"), typed);
    // The box cuts what is typed at 75 characters, so 33 of the 108 are lost before the save. The
    // ASSERT confirms the cut, as the comparisons with the row rest on it.
    const QString name = typed.left(75);
    ASSERT_EQ(box("txt_Title")->text(), name);
    // 100 letters are typed and 75 kept. The box turns Latin keys into Urdu letters, and the first
    // one, s, becomes U+0633.
    m_ui.type(box("txt_TitleUrdu"), QStringLiteral("sabun").repeated(20));
    // The expected text is read from the box, so the test does not need to repeat the keyboard's
    // mapping.
    const QString urdu = box("txt_TitleUrdu")->text();
    ASSERT_EQ(urdu.size(), 75);
    ASSERT_EQ(urdu.at(0), QChar(0x0633)) << "typed through the Urdu keyboard";
    m_ui.click("cmd_New");
    ASSERT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();

    // Reads the row anew on each call, once after the insert and once after the update. The group
    // is enough to find it, since it is the one item in Soaps.
    const auto stored = [&] {
        return db().query(QStringLiteral("SELECT ItemName, ItemNameUrdu FROM Items WHERE GroupID = ?"), {m_soaps});
    };
    db::RecordSet row = stored();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(QStringLiteral("ItemName")).toString(), name);
    EXPECT_EQ(row.field(QStringLiteral("ItemNameUrdu")).toString(), urdu);

    m_ui.click("cmd_Edit");
    // 75 characters again, but different ones, so a row left as it was would be noticed. Typing
    // the title also overwrites the Urdu name, which is why both columns are expected to hold this
    // text.
    const QString renamed = QStringLiteral("Z").repeated(75);
    m_ui.type(box("txt_Title"), renamed);
    m_ui.click("cmd_New");
    ASSERT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    row = stored();
    EXPECT_EQ(row.field(QStringLiteral("ItemName")).toString(), renamed);
    EXPECT_EQ(row.field(QStringLiteral("ItemNameUrdu")).toString(), renamed) << "the title is copied while typed";
}

// Unlike the full form, this one asks before an edit starts. It has no loose rate boxes, yet the
// save brings the loose rate into line with the pack: 60 / 12 = 5.
TEST_P(ItemScreenTest, SimpleFormAsksBeforeEditing)
{
    item(m_soaps, 3, QStringLiteral("Rose"));
    ScriptedMessages boxes;
    open(ItemForm::Simple);
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("frm_ItemsInfo"));
    EXPECT_EQ(m_screen->findChild<QLineEdit*>(QStringLiteral("txt_BarCode")), nullptr);
    group()->setBoundValue(m_soaps);
    // The yes is prepared before the click; the edit below depends on the question being
    // confirmed.
    boxes.answer(true);
    m_ui.click("cmd_Edit");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
    m_ui.type(box("txt_PRate"), QStringLiteral("0"));
    m_ui.click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Item Purchase Rate"));
    m_ui.type(box("txt_PRate"), QStringLiteral("60"));
    m_ui.click("cmd_New");
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse);
    // The table holds a single item, so the query needs no condition.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT PRate2 FROM Items")).toDouble(), 5);
}

// The item search window picks an item back into the item screen, which
// switches to the item's group; Cancel leaves the screen as it was.
TEST_P(ItemScreenTest, SearchWindowHandsThePickBack)
{
    item(m_soaps, 3, QStringLiteral("Rose"));
    const qint64 olive = item(m_oils, 7, QStringLiteral("Olive"));
    item(m_oils, 8, QStringLiteral("Mustard"));
    ScriptedMessages boxes;
    open(ItemForm::Full);
    group()->setBoundValue(m_soaps);
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Rose"));

    // Cancelled: nothing changes, the screen is usable again.
    m_ui.click("cmd_Search");
    // A QPointer becomes null when its window is deleted, so it can be tested later where a plain
    // pointer would dangle.
    QPointer<catalogue::frm_SearchWindowSystem> window = m_screen->searchWindow();
    ASSERT_TRUE(window);
    // The caller is disabled while the search is open, which keeps the clerk from changing the
    // record underneath it.
    EXPECT_FALSE(m_screen->isEnabled());
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Cmd_Cancel")), Qt::LeftButton);
    // Lets the events that follow the click run before the caller is checked.
    QApplication::processEvents();
    EXPECT_TRUE(m_screen->isEnabled());
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Rose"));

    m_ui.click("cmd_Search");
    window = m_screen->searchWindow();
    ASSERT_TRUE(window);
    // A second driver, aimed at the search window; m_ui stays with the item screen.
    ScreenDriver search(window);
    search.child<ui::DataCombo>("dbc_Group")->setBoundValue(m_oils);
    // Typing a code selects the matching item in the item chooser without a further step.
    search.type(search.box("txt_ItemCode"), QStringLiteral("7"));
    EXPECT_EQ(search.child<ui::DataCombo>("dbc_Item")->boundValue().toLongLong(), olive);
    search.click("cmd_Show");
    EXPECT_EQ(window->statusText(), QStringLiteral("1 Items Found."));
    // A code that is not a number finds nothing and fails nothing.
    search.type(search.box("txt_ItemCode"), QStringLiteral("7x"));
    // The text stays in the box as typed, while the choice left from code 7 is dropped.
    EXPECT_FALSE(search.child<ui::DataCombo>("dbc_Item")->hasChoice());
    EXPECT_EQ(search.box("txt_ItemCode")->text(), QStringLiteral("7x"));
    search.type(search.box("txt_ItemCode"), QStringLiteral("7"));
    search.click("cmd_Show");
    // Clicks the row whose column 2, the item name, reads Olive. That click is the pick: it closes
    // the search and goes back to the item screen.
    search.clickGridRow(2, QStringLiteral("Olive"));
    QApplication::processEvents();
    EXPECT_TRUE(m_screen->isEnabled());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(group()->currentText(), QStringLiteral("Oils"));
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Olive"));
    // The heading plus Olive and Mustard: the whole group was loaded, not just the picked item.
    EXPECT_EQ(m_ui.grid()->rows(), 3);
}

// Filters: a discontinued item is not offered by the item chooser but Show
// lists it; Clear empties the results and the filters; a click before Show
// picks nothing.
TEST_P(ItemScreenTest, SearchWindowFilters)
{
    item(m_soaps, 3, QStringLiteral("Rose"));
    const qint64 lily = item(m_soaps, 4, QStringLiteral("Lily"));
    item(m_oils, 7, QStringLiteral("Olive"));
    db().exec(QStringLiteral("UPDATE Items SET Discontinue = 1 WHERE ItemID = ?"), {lily});
    db().exec(QStringLiteral("UPDATE Items SET CompanyID = ?, RackID = ? WHERE ItemName = 'Rose'"), {m_brand, m_shelf});
    ScriptedMessages boxes;
    // The search window needs no item screen, just a widget to disable and a callback, so a bare
    // QWidget is enough here.
    QWidget caller;
    bool picked = false;
    auto* window = new catalogue::frm_SearchWindowSystem(db(), &caller, [&](qint64, qint64) { picked = true; });
    // A key press may close the window and delete it, so whether it still exists is asked through
    // the QPointer.
    QPointer<catalogue::frm_SearchWindowSystem> alive(window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_FALSE(caller.isEnabled());
    ScreenDriver search(window);
    EXPECT_EQ(window->statusText(), QStringLiteral("Ready"));
    // Return in the grid picks the current row once there are results; with no rows it must
    // neither pick nor close the window.
    search.grid()->setFocus();
    QTest::keyClick(search.grid(), Qt::Key_Return);
    EXPECT_TRUE(alive) << "nothing to pick before Show";

    search.child<ui::DataCombo>("dbc_Group")->setBoundValue(m_soaps);
    EXPECT_EQ(search.child<ui::DataCombo>("dbc_Item")->count(), 1) << "Lily is discontinued";
    search.click("cmd_Show");
    EXPECT_EQ(window->statusText(), QStringLiteral("2 Items Found."));
    // The filters narrow each other. Rose is the one item with this company and rack, so Lily
    // drops out and 2 becomes 1.
    search.child<ui::DataCombo>("dbc_Company")->setBoundValue(m_brand);
    search.child<ui::DataCombo>("dbc_Rack")->setBoundValue(m_shelf);
    search.click("cmd_Show");
    EXPECT_EQ(window->statusText(), QStringLiteral("1 Items Found."));
    EXPECT_EQ(search.grid()->textMatrix(1, 2), QStringLiteral("Rose"));
    // Column 9 shows the pack size, written as 12 by item() and displayed without decimals.
    EXPECT_EQ(search.grid()->textMatrix(1, 9), QStringLiteral("12"));

    search.click("cmd_Clear");
    // The heading row alone is left.
    EXPECT_EQ(search.grid()->rows(), 1);
    EXPECT_EQ(search.child<ui::DataCombo>("dbc_Group")->currentText(), QString());
    EXPECT_EQ(window->statusText(), QStringLiteral("Ready..."));
    // With the filters gone Show lists all three items of both groups, the discontinued Lily among
    // them.
    search.click("cmd_Show");
    EXPECT_EQ(window->statusText(), QStringLiteral("3 Items Found."));

    // Escape closes the window like a cancel: the caller is enabled again and the callback is not
    // run.
    QTest::keyClick(search.grid(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(caller.isEnabled());
    EXPECT_FALSE(picked);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// Opened from an item screen of the main window's work area, the search
// window is a child window of that area, centred in it; a pick comes back to
// the item screen; the window closes with the item screen.
TEST_P(ItemScreenTest, SearchWindowIsAChildWindowThatClosesWithItsCaller)
{
    item(m_soaps, 3, QStringLiteral("Rose"));
    item(m_oils, 7, QStringLiteral("Olive"));
    ScriptedMessages boxes;
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    // From here on child windows open inside this area instead of as windows of their own.
    ui::setChildWindowArea(&area);
    auto* screen = new ItemScreen(db(), ItemForm::Full);
    QMdiSubWindow* screenWindow = area.addSubWindow(screen);
    // Closing the child window then deletes it together with the item screen inside, which the
    // second half of the test depends on.
    screenWindow->setAttribute(Qt::WA_DeleteOnClose);
    screenWindow->show();
    ScreenDriver(screen).click("cmd_Search");

    QPointer<catalogue::frm_SearchWindowSystem> window = screen->searchWindow();
    ASSERT_TRUE(window);
    // A widget placed in a QMdiArea is wrapped in a QMdiSubWindow, so the frame to measure is the
    // parent, not the search window itself.
    auto* searchWindow = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(searchWindow, nullptr);
    EXPECT_EQ(searchWindow->mdiArea(), &area);
    EXPECT_TRUE(searchWindow->isVisible());
    // The viewport is the part of the area in which child windows lie, so the centre is worked out
    // from its size and not from the 1400 by 900 of the area.
    const QSize client = area.viewport()->size();
    EXPECT_EQ(searchWindow->pos(), QPoint((client.width() - searchWindow->width()) / 2,
                                          (client.height() - searchWindow->height()) / 2));
    EXPECT_FALSE(screen->isEnabled());
    ScreenDriver(window.data()).click("cmd_Show");
    ScreenDriver(window.data()).clickGridRow(2, QStringLiteral("Rose"));
    // Qt holds back deleteLater() until control returns to an event loop, and processEvents()
    // alone need not run it. Sending the DeferredDelete events directly makes the closed window go
    // now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    // The item screen's own child window is the one that remains.
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(ScreenDriver(screen).box("txt_Title")->text(), QStringLiteral("Rose")) << "the pick came back";

    ScreenDriver(screen).click("cmd_Search");
    window = screen->searchWindow();
    ASSERT_TRUE(window);
    ScreenDriver(window.data()).click("cmd_Show");
    screenWindow->close();   // the item screen's close box
    // Two rounds are made: the first deletes the closed item screen, the events in between let the
    // search window react to that, and the second deletes whatever this reaction has queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "the search window went with its caller";
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // The setting is wider than this test while area is a local, so it is taken back before area
    // is destroyed.
    ui::setChildWindowArea(nullptr);
}

// However the caller goes (closed in its child window, closed on its own,
// deleted), a row picked afterwards is handed to nobody, and the window
// closes.
TEST_P(ItemScreenTest, SearchWindowDropsThePickOfAGoneCaller)
{
    item(m_soaps, 3, QStringLiteral("Rose"));
    ScriptedMessages boxes;
    // Each way gets the caller itself; the first and the last act on its parent, the child window
    // around it.
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"its child window closed", [](QWidget* caller) { caller->parentWidget()->close(); }},
        {"closed on its own", [](QWidget* caller) { ui::closeScreen(caller); }},
        {"deleted", [](QWidget* caller) { delete caller->parentWidget(); }},
    };
    for (const auto& [what, goAway] : ways) {
        SCOPED_TRACE(what);
        // Each round needs an area and a caller of its own, since every one of the ways ends with
        // the caller gone.
        QMdiArea area;
        area.resize(1400, 900);
        area.show();
        ui::setChildWindowArea(&area);
        auto* caller = new QWidget;
        area.addSubWindow(caller)->setAttribute(Qt::WA_DeleteOnClose);
        caller->parentWidget()->show();
        // Counts the calls of the callback; it has to be 0 at the end of each round.
        int picks = 0;
        auto* opened = new catalogue::frm_SearchWindowSystem(db(), caller, [&](qint64, qint64) { ++picks; });
        QPointer<catalogue::frm_SearchWindowSystem> window(opened);
        ui::showChildWindow(opened);
        ScreenDriver search(opened);
        search.click("cmd_Show");
        // The heading and Rose. Without a row to pick, the rest of the round would prove nothing.
        ASSERT_EQ(search.grid()->rows(), 2);

        goAway(caller);
        // The window may already have gone with its caller; the QPointer is then null and the pick
        // is left out.
        if (window) {   // pick at once, before anything else runs
            // setCurrentCell() counts the data rows from 0, while rows() and textMatrix() count
            // the heading as row 0, so this is Rose and not the heading.
            search.grid()->setCurrentCell(0, 2);
            QTest::keyClick(search.grid(), Qt::Key_Space);
            // Shows that the key really selected a row; otherwise 0 calls could simply mean that
            // nothing was picked.
            EXPECT_EQ(window->selectedId().has_value(), true);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(picks, 0);
        EXPECT_FALSE(window);
        // Taken back in each round, because the area ends with the loop body.
        ui::setChildWindowArea(nullptr);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// Show is the default button: Enter in a field runs it, until the grid has
// had the focus; from then on Enter moves the focus on. Enter on another
// button clicks that button.
TEST_P(ItemScreenTest, ShowStopsBeingTheDefaultButtonOnceTheGridHadTheFocus)
{
    item(m_soaps, 3, QStringLiteral("Rose"));
    item(m_oils, 7, QStringLiteral("Olive"));
    ScriptedMessages boxes;
    QWidget caller;
    caller.show();
    // The callback is empty, as this test makes no pick.
    auto* window = new catalogue::frm_SearchWindowSystem(db(), &caller, {});
    QPointer<catalogue::frm_SearchWindowSystem> alive(window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ScreenDriver search(window);
    auto* group = search.child<ui::DataCombo>("dbc_Group");
    EXPECT_TRUE(window->showIsDefault());
    EXPECT_TRUE(search.button("cmd_Show")->isDefault());

    // Return belongs to the focused button even while Show is the default. Clear leaves "Ready..."
    // with dots, which sets it apart from the "Ready" of a window just opened.
    search.button("cmd_Clear")->setFocus();
    QTest::keyClick(search.button("cmd_Clear"), Qt::Key_Return);
    EXPECT_EQ(window->statusText(), QStringLiteral("Ready...")) << "the focused button, not Show";

    group->setFocus();
    // The key goes to whichever widget holds the focus, which for a combo box may be an inner part
    // instead of the combo itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->statusText(), QStringLiteral("2 Items Found."));
    // Running Show moves the focus to the grid, and that is what ends its time as the default
    // button.
    EXPECT_EQ(QApplication::focusWidget(), search.grid());
    EXPECT_FALSE(window->showIsDefault());
    EXPECT_FALSE(search.button("cmd_Show")->isDefault());

    // Clearing resets the status text, so a Show that ran by mistake would be visible, but it does
    // not make Show the default again.
    search.click("cmd_Clear");
    group->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->statusText(), QStringLiteral("Ready...")) << "Show did not run";
    // Enter now acts like a step to the next field: from the group to the company, and from the
    // code box to the item chooser.
    EXPECT_EQ(QApplication::focusWidget(), search.child<ui::DataCombo>("dbc_Company"));
    search.box("txt_ItemCode")->setFocus();
    QTest::keyClick(search.box("txt_ItemCode"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), search.child<ui::DataCombo>("dbc_Item")) << "nothing chosen";
    EXPECT_EQ(window->statusText(), QStringLiteral("Ready..."));
    // Closing the window directly has to enable the caller as well.
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(caller.isEnabled());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(ItemScreenTest);

// A record half typed on a screen of the main window, another screen opened
// from the menu, then the first one's menu entry again: the focus is back in
// the box the clerk typed in, and a stray Enter moves on from there rather
// than saving.
class RecordSwitchTest : public RecordMenuTest {
protected:
    // The shop data goes in before the settings are loaded and the menu is started, so both find
    // it there. The three registrations cover the screens that the cases open from the menu.
    void SetUp() override
    {
        DbTest::SetUp();
        addShopMasterData(db());
        settings::loadAppSettings(db());
        startMenu([](ui::ScreenRegistry& registry) {
            catalogue::registerCatalogueScreens(registry);
            parties::registerPartyScreens(registry);
            accounts::registerAccountsScreens(registry);
        });
    }
    // A table name cannot be bound as a parameter, so it is joined into the statement; the callers
    // pass literals from their case table.
    qint64 count(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong();
    }
};

// Each case names the menu entry, the table that would gain a row if the stray Enter saved, and
// the box that New puts the focus in. The screen is left and reopened twice, first while browsing
// and then with a title half typed.
TEST_P(RecordSwitchTest, AStrayEnterAfterASwitchSavesNoHalfTypedRecord)
{
    struct Case {
        const char* menuKey;
        const char* table;
        const char* typedBox;
    };
    const Case cases[] = {
        {"mnuItemsInfo", "Items", "txt_Title"},
        {"mnuRegionInfo", "Region", "txt_Title"},
        {"mnuSalesmanInfo", "Accounts", "txt_AccountTitle"},
    };
    ScriptedMessages boxes;
    QMdiArea* area = m_menu->main().mdiArea();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuKey);
        // Compared again after the Enter; the seeded tables need not be empty.
        const qint64 before = count(c.table);
        RecordEntryScreen* screen = open(c.menuKey);
        ASSERT_NE(screen, nullptr);
        // A switch while browsing first: New takes the focus on the way back.
        ASSERT_NE(open("mnuGeneralCOA"), nullptr);
        // Opening the same entry again must return the existing screen, not a second one, or the
        // typed text would be out of reach.
        ASSERT_EQ(open(c.menuKey), screen);
        EXPECT_EQ(focused(), QStringLiteral("cmd_New")) << "browsing, New takes the focus";
        // Alt+N presses New from the keyboard, so the focus moves as it would for a clerk who does
        // not use the mouse.
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Add);
        ASSERT_EQ(focused(), QString::fromLatin1(c.typedBox));
        // The keys go to the window, not to a chosen widget, so they land wherever the focus
        // really is.
        typeOnWindow(QApplication::focusWidget()->window()->windowHandle(), QStringLiteral("Half Typed"));

        ASSERT_NE(open("mnuGeneralCOA"), nullptr);
        // Makes sure that the first screen has lost its place as the active one; without that the
        // return below would test nothing.
        ASSERT_NE(ui::screenOf(area->activeSubWindow()), screen);
        ASSERT_EQ(open(c.menuKey), screen);
        ASSERT_EQ(ui::screenOf(area->activeSubWindow()), screen);
        EXPECT_EQ(focused(), QString::fromLatin1(c.typedBox)) << "the focus is where the clerk left it";
        EXPECT_EQ(ui::boxText(QApplication::focusWidget()), QStringLiteral("Half Typed"));
        // The focused box is not assumed to be a QLineEdit, so selection and cursor are checked
        // only where it is one. A selected text would be replaced by the next key typed.
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            EXPECT_FALSE(line->hasSelectedText()) << "a return selects nothing: the next key goes on after the text";
            EXPECT_EQ(line->cursorPosition(), line->text().size());
        }

        // Sent through the window like the typing above, so the focus decides what Enter does. The
        // row count, the mode and the absence of a message together show that no save was even
        // tried.
        keyToWindow(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(count(c.table), before) << "nothing saved";
        EXPECT_EQ(screen->mode(), RecordEntryScreen::Add);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

        // Esc cancels the entry and then leaves the screen; Esc leaves the chart.
        boxes.answer(true);
        // The yes prepared above confirms giving up the entry, and the screen returns to Browse
        // without closing.
        press(Qt::Key_Escape);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse);
        boxes.clear();
        // One Escape for the record screen and one for the chart. The deferred deletes run after
        // each, so the first window is gone before the next key is sent.
        for (int left = 2; left > 0; --left) {
            press(Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // An empty area also gives the next case a fresh start, with no screen left over from this
        // one.
        ASSERT_TRUE(area->subWindowList().isEmpty()) << "Esc leaves both screens";
    }
}

ORVEX_DB_TEST(RecordSwitchTest);

} // namespace
} // namespace orvex::test
