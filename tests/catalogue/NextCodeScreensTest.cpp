/*
 * Opens catalogue screens from the menu, sends simulated keys to the main window, and compares the
 * boxes, the screen's mode, the messages and the database with what is expected. The tests cover
 * the code that New offers or refuses at its upper limits, an edit of an item with an over-long
 * code, and where Urdu titles are drawn. A shared fixture signs in, builds the menu host and keeps
 * the open screen in m_screen. A test that opens several screens calls leave() between them,
 * because leave() expects no subwindow to remain.
 */
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "DrawnColours.h"
#include "MenuHost.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "catalogue/CatalogueScreens.h"
#include "catalogue/CodeTitleRules.h"
#include "catalogue/CodeTitleScreen.h"
#include "catalogue/ItemScreen.h"
#include "catalogue/MasterDataScreens.h"
#include "common/TextRules.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>

namespace orvex::test {
namespace {

using catalogue::ItemForm;
using ui::RecordEntryScreen;

// The screens that offer the next code, opened from the menu as the clerk
// does; New, Save and Esc go to the main window as keys.
class NextCodeScreensTest : public DbTest, protected ScreenDriver {
protected:
    // The lambda reads m_screen at each call, so the driver follows whichever screen open() stored
    // last. The pointer itself could not be passed, because this base is constructed before
    // m_screen is initialised.
    NextCodeScreensTest() : ScreenDriver([this] { return m_screen; }) {}

    void SetUp() override
    {
        // The base set-up comes first, as the sign-in and the menu host below both work on db().
        DbTest::SetUp();
        signInAsAdministrator(db());
        m_menu = std::make_unique<MenuHost>(db(), &catalogue::registerCatalogueScreens);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the menu host was given db(), so it goes before the base class
        // takes the database down.
        m_menu.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    // A failed ASSERT returns from this helper only; the calling test carries on.
    void open(const char* menuKey)
    {
        m_screen = m_menu->open(QString::fromLatin1(menuKey));
        ASSERT_NE(m_screen, nullptr) << menuKey;
        // Runs the event loop for 20 ms, so that events queued by the opening are handled before
        // the first key.
        QTest::qWait(20);
    }
    // Null when no screen is open or when the open one is not a RecordEntryScreen, so call it only
    // between open() and leave().
    RecordEntryScreen* screen() const { return qobject_cast<RecordEntryScreen*>(m_screen); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to the window, not to a chosen widget, so shortcuts and the current focus
        // decide who receives it, as with a real keyboard.
        QTest::keyClick(m_menu->main().windowHandle(), key, modifiers);
        waitForButtonClick();
    }
    // Esc leaves the screen.
    void leave()
    {
        press(Qt::Key_Escape);
        // Deletion asked for with deleteLater() waits for the event loop; sending those events
        // here makes sure a closed subwindow is gone before the list is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_menu->main().mdiArea()->subWindowList().isEmpty()) << "Esc closes the screen";
        m_screen = nullptr;
    }
    qint64 count(const QString& table)
    {
        // An identifier cannot be a bound parameter, so the name is joined into the statement;
        // pass only table names fixed in code.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    std::unique_ptr<MenuHost> m_menu;
    // Borrowed, not owned: open() sets it, and leave() clears it once the screen is closed.
    QWidget* m_screen = nullptr;
};

// Every text the box held while the test ran.
QStringList* watch(QLineEdit* box)
{
    // Records changes only from this call on; text already in the box is not in the list. The list
    // is deleted with the box, so read it before leave().
    auto* seen = new QStringList;
    QObject::connect(box, &QLineEdit::textChanged, box, [seen](const QString& text) { *seen << text; });
    QObject::connect(box, &QObject::destroyed, [seen] { delete seen; });
    return seen;
}

class ItemNextCodeTest : public NextCodeScreensTest {
protected:
    void SetUp() override
    {
        NextCodeScreensTest::SetUp();
        // The returned row ids, not the codes of 1, are what item() stores as references.
        m_group = db().insertReturningId(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName) VALUES (1, 'Soaps')"),
                                         {}, QStringLiteral("GroupID"));
        m_company = db().insertReturningId(
            QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (1, 'Brand')"), {},
            QStringLiteral("CompanyID"));
        m_rack = db().insertReturningId(QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'Shelf')"), {},
                                        QStringLiteral("RackID"));
    }

    // The name also serves as the bar code.
    void item(qint64 code, const QString& name)
    {
        db().exec(QStringLiteral("INSERT INTO Items (ItemCode, ItemName, BarCode, InUnit, PRate, SRate, GroupID,"
                                 " CompanyID, RackID) VALUES (?, ?, ?, 1, 1, 1, ?, ?, ?)"),
                  {code, name, name, m_group, m_company, m_rack});
    }
    // Ctrl+I opens the item screen the setting chooses.
    void openItems(ItemForm form)
    {
        // Changes one field of the current settings and writes the whole set back, so the others
        // keep their values. It must happen before open(), as the screen is chosen on opening.
        settings::AppSettings s = settings::appSettings();
        s.gDefaultItemForm = form == ItemForm::Simple ? 0 : 1;
        settings::setAppSettings(s);
        open("mnuItemsInfo");
    }

    qint64 m_group = 0, m_company = 0, m_rack = 0;
};

// New offers the highest code plus one only when the code box (9
// characters) and the column (32 bits) hold it whole; otherwise it says so
// and the screen stays on the item it showed, nothing saved.
TEST_P(ItemNextCodeTest, NewRefusesACodeTheBoxOrTheColumnCannotHold)
{
    const QString tooLarge = QStringLiteral("Item Code is too large: a code must be below 1,000,000,000.");
    struct Case {
        ItemForm form;
        // 64 bits wide, so that adding one to 2147483647 gives 2147483648 instead of overflowing.
        qint64 highest;
        QString refusal;    // empty: the next code is offered and saved
    };
    // Both limits give the same message because the box's is the lower: 999999998 + 1 = 999999999
    // still has 9 digits, while 999999999 + 1 = 1000000000 has 10.
    const Case cases[] = {
        {ItemForm::Simple, 2147483647, tooLarge},   // the column's last code
        {ItemForm::Full, 2147483647, tooLarge},
        {ItemForm::Full, 1000000000, tooLarge},     // the column holds it, the box does not
        {ItemForm::Simple, 999999999, tooLarge},    // the next is the first of 10 digits
        {ItemForm::Full, 999999998, {}},            // the last the box shows whole
        {ItemForm::Simple, 41, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        SCOPED_TRACE(c.form == ItemForm::Simple ? "simple" : "full");
        // Leaves the case's own item as the only one, so its code is the highest and the later
        // count of 1 holds.
        db().exec(QStringLiteral("DELETE FROM Items"));
        item(c.highest, QStringLiteral("Highest"));
        ScriptedMessages boxes;
        openItems(c.form);
        QLineEdit* code = box("txt_Code");
        ASSERT_NE(code, nullptr);
        // A QLineEdit cuts text to its maximum length: at 9 characters, 2147483647 would read
        // 214748364.
        EXPECT_EQ(code->text(), QString::number(c.highest)) << "a stored code is shown whole";
        const QStringList* seen = watch(code);
        const QString next = QString::number(c.highest + 1);

        press(Qt::Key_N, Qt::AltModifier);
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
            EXPECT_EQ(boxes.lastText(), c.refusal);
            EXPECT_EQ(boxes.boxes().last().title, common::textRefusalTitle());
            EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse);
            EXPECT_EQ(code->text(), QString::number(c.highest)) << "the item shown stays";
            // Looks through the texts held since New was pressed, as a cut code shown briefly and
            // then replaced would escape the check above. With a limit of 9, 2147483648 would
            // appear as 214748364.
            EXPECT_FALSE(seen->contains(next.left(code->maxLength()))) << "never a cut code";
            EXPECT_EQ(count(QStringLiteral("Items")), 1);
        } else {
            ASSERT_EQ(screen()->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
            EXPECT_EQ(code->text(), next);
            type(box("txt_Title"), QStringLiteral("Rose"));
            press(Qt::Key_S, Qt::AltModifier);
            EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
            // Reads the stored row by its new name, so the number saved is checked as well as the
            // number shown: 41 gives 42.
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemCode FROM Items WHERE ItemName = 'Rose'")).toLongLong(),
                      c.highest + 1);
        }
        leave();
    }
}

// An item whose code is longer than the box (kept from before) is shown
// whole, and an edit writes its code back unchanged.
TEST_P(ItemNextCodeTest, EditKeepsACodeLongerThanTheBox)
{
    item(2147483647, QStringLiteral("Highest"));
    ScriptedMessages boxes;
    // Queued before Alt+E, since the question comes up while that key is being handled.
    boxes.answer(true);   // "Are you sure you want to Edit this Record..."
    openItems(ItemForm::Simple);
    EXPECT_EQ(box("txt_Code")->text(), QStringLiteral("2147483647"));
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(screen()->mode(), RecordEntryScreen::Edit) << boxes.lastText().toStdString();
    // Checked again because entering Edit could refill the box or restore its limit, and the
    // shortened code would then be saved.
    EXPECT_EQ(box("txt_Code")->text(), QStringLiteral("2147483647"));
    type(box("txt_Title"), QStringLiteral("Renamed"));
    press(Qt::Key_U, Qt::AltModifier);
    ASSERT_EQ(screen()->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    const db::RecordSet stored = db().query(QStringLiteral("SELECT ItemCode, ItemName FROM Items"));
    // One row means the edit changed the item in place and did not add a second.
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored.field(QStringLiteral("ItemName")).toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(stored.field(QStringLiteral("ItemCode")).toLongLong(), 2147483647);
    leave();
}

ORVEX_DB_TEST(ItemNextCodeTest);

// The code-and-title screens of the catalogue, through the one design.
class CodeTitleNextCodeTest : public NextCodeScreensTest {};

// Each screen is tried on both sides of the 32-bit limit: above 2147483647 the next code is
// refused, above 2147483646 the next is 2147483647 and is saved.
TEST_P(CodeTitleNextCodeTest, NewRefusesACodeTheColumnCannotHold)
{
    struct Screen {
        const char* menuKey;
        catalogue::CodeTitleScreenConfig (*config)();
    };
    const Screen screens[] = {
        {"mnuRegionInfo", &catalogue::regionScreen},     {"mnuAreaInfo", &catalogue::areaScreen},
        {"mnuCompaniesInfo", &catalogue::companyScreen}, {"mnuRacksInfo", &catalogue::rackScreen},
        {"mnuCategoryInfo", &catalogue::categoryScreen}, {"mnuGroupInfo1", &catalogue::groupScreen},
    };
    // Areas are numbered within the region chosen.
    const qint64 region = db().insertReturningId(
        QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (1, 'North')"), {}, QStringLiteral("RegionID"));
    for (const Screen& s : screens) {
        // A separate copy from the function, so the region id filled in below serves this test's
        // own statements and its insertRecord call; the screen is opened through the menu.
        catalogue::CodeTitleScreenConfig config = s.config();
        catalogue::CodeTitleTable& table = config.table;
        SCOPED_TRACE(s.menuKey);
        for (catalogue::ScopeTerm& term : table.scope) {
            if (term.column == QLatin1String("RegionID"))
                term.value = region;
        }
        const QString caption = common::captionOf(config.codeLabel);
        for (const qint64 highest : {qint64(2147483647), qint64(2147483646)}) {
            SCOPED_TRACE(highest);
            // Columns, marks and values grow together, one of each per term, or the statement
            // would not match its values. With RegionID as the only extra term, there are three
            // columns, "?, ?, ?" and three values.
            QString columns = table.code + QStringLiteral(", ") + table.name;
            QString marks = QStringLiteral("?, ?");
            QVariantList values{highest, QStringLiteral("Highest")};
            for (const QList<catalogue::ScopeTerm>* terms : {&table.scope, &table.insertValues}) {
                for (const catalogue::ScopeTerm& term : *terms) {
                    columns += QStringLiteral(", ") + term.column;
                    marks += QStringLiteral(", ?");
                    values << term.value;
                }
            }
            db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table.table, columns, marks), values);
            // Counted after the insert and compared later, not set against a fixed number, because
            // Region also holds 'North'.
            const qint64 before = count(table.table);
            ScriptedMessages boxes;
            open(s.menuKey);
            // The temporary byte array lives until the end of this statement, which is long enough
            // for box() to read the name.
            QLineEdit* code = box(config.codeBoxName.toLatin1().constData());
            ASSERT_NE(code, nullptr);
            const QStringList* seen = watch(code);

            press(Qt::Key_N, Qt::AltModifier);
            if (highest == 2147483647) {
                ASSERT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
                EXPECT_EQ(boxes.lastText(), caption + QStringLiteral(" is too large: a code must be below 2,147,483,648."));
                EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse);
                EXPECT_EQ(code->text(), QStringLiteral("2147483647")) << "the row shown stays";
                EXPECT_FALSE(seen->contains(QStringLiteral("2147483648")));
                // Nor does a save from another workstation number a row beyond
                // the column.
                const catalogue::CodeTitleSave saved =
                    catalogue::insertRecord(db(), table, {0, 2147483647, QStringLiteral("Other"), {}, false, {}});
                // The call asks for 2147483647, which the row inserted above already holds; the
                // next number up would not fit the column, so a refusal is expected and the count
                // must stay.
                EXPECT_EQ(saved.problem, catalogue::CodeTitleProblem::TextRefused);
                // Tests for a refusal before reading it, so that a missing one fails the
                // comparison and is not dereferenced.
                EXPECT_EQ(saved.textRefusal ? saved.textRefusal->column : QString(), table.code);
                EXPECT_EQ(count(table.table), before);
            } else {
                ASSERT_EQ(screen()->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
                EXPECT_EQ(code->text(), QStringLiteral("2147483647"));
                type(box(config.titleBoxName.toLatin1().constData()), QStringLiteral("Last"));
                press(Qt::Key_S, Qt::AltModifier);
                EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
                EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'Last'")
                                          .arg(table.code, table.table, table.name))
                              .toLongLong(),
                          2147483647);
            }
            leave();
            // Without this, the first pass's 2147483647 would still be the highest code in the
            // second. Only the two test names are removed, so 'North' stays for the areas.
            db().exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN ('Highest', 'Last')").arg(table.table, table.name));
        }
    }
}

ORVEX_DB_TEST(CodeTitleNextCodeTest);

// The Urdu title box of the code-and-title screens, opened from the menu.
class UrduTitleScreensTest : public NextCodeScreensTest {
protected:
    // The columns of the box where its text is drawn, inside its frame:
    // first and last; {-1, -1} when nothing is drawn.
    static std::pair<int, int> inkColumns(QLineEdit* box)
    {
        const QImage image = box->grab().toImage();
        // The commonest colour is taken as the background; text is whatever differs from it
        // enough.
        const QRgb ground = mostDrawnColour(image);
        const int margin = 4;
        int first = -1, last = -1;
        for (int x = margin; x < image.width() - margin; ++x) {
            for (int y = margin; y < image.height() - margin; ++y) {
                const QRgb p = image.pixel(x, y);
                // Compares grey levels from 0 to 255: on white (255), black differs by 255 and
                // counts, while a faint edge of 240 differs by 15 and does not.
                if (qAbs(qGray(p) - qGray(ground)) > 30) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One such pixel settles the column. As x only rises, first keeps the leftmost
                    // column and last ends on the rightmost.
                    break;
                }
            }
        }
        return {first, last};
    }

    static void expectAtRightEdge(QLineEdit* box, const char* when)
    {
        SCOPED_TRACE(when);
        // Without AlignAbsolute, Qt mirrors left and right in a right-to-left layout, and
        // AlignRight would then mean the left edge.
        EXPECT_TRUE(box->alignment().testFlag(Qt::AlignAbsolute));
        EXPECT_TRUE(box->alignment().testFlag(Qt::AlignRight));
        QApplication::processEvents();
        const auto [first, last] = inkColumns(box);
        ASSERT_GE(first, 0) << "nothing drawn";
        // Both ends are checked, as long text could reach the right edge from anywhere. In a box
        // 200 wide, the text must start beyond 100 and end beyond 184.
        EXPECT_GT(first, box->width() / 2) << "the text starts at " << first << " of " << box->width();
        EXPECT_GT(last, box->width() - 16) << "the text ends at " << last << " of " << box->width();
    }
};

// Urdu typed through the Urdu keyboard stands at the box's right edge while
// it is typed, and so when the record is shown again after the save.
TEST_P(UrduTitleScreensTest, TypedUrduStandsAtTheRightEdgeWhileTypingAndWhenShownAgain)
{
    // One set of messages spans all three screens, so the final check proves that none of them
    // raised a box.
    ScriptedMessages boxes;
    for (const char* menuKey : {"mnuRegionInfo", "mnuCompaniesInfo", "mnuRacksInfo"}) {
        SCOPED_TRACE(menuKey);
        open(menuKey);
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen()->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
        typeOnWindow(m_menu->main().windowHandle(), QStringLiteral("North"));
        press(Qt::Key_Return);
        // Taken from the focus, not looked up by name, so the test also proves that Return moves
        // on to the Urdu box.
        auto* urdu = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(urdu, nullptr);
        ASSERT_EQ(urdu->objectName(), QStringLiteral("txt_TitleUrdu"));
        typeOnWindow(m_menu->main().windowHandle(), QStringLiteral("lahor"));
        // Five keys give five letters in order: l U+0644, a U+0627, h U+06BE, o U+06C1, r U+0631.
        EXPECT_EQ(urdu->text(), QStringLiteral("\u0644\u0627\u06BE\u06C1\u0631"));
        expectAtRightEdge(urdu, "typing");

        press(Qt::Key_S, Qt::AltModifier);
        ASSERT_EQ(screen()->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        EXPECT_EQ(urdu->text(), QStringLiteral("\u0644\u0627\u06BE\u06C1\u0631"));
        expectAtRightEdge(urdu, "shown again");
        leave();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(UrduTitleScreensTest);

} // namespace
} // namespace orvex::test
