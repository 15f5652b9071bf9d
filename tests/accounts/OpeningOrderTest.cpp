// The order tick of the opening balances grid, worked by keys on the screen
// opened from its menu entry: figures typed and not yet saved go with their
// accounts into the new order and are saved from there.
#include "ButtonClickWait.h"
#include "MenuHost.h"
#include "PostingFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "accounts/AccountsScreens.h"
#include "accounts/OpeningBalances.h"
#include "accounts/frm_AccountsOpening.h"
#include "platform/ui/FocusMovement.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <map>

namespace orvex::test {
namespace {

using accounts::frm_AccountsOpening;

// Three accounts whose titles come first and in the reverse order of their
// numbers.
constexpr qint64 kAbbas = 130023;
constexpr qint64 kBilal = 130022;
constexpr qint64 kChaudhry = 130021;

// The three accounts sort one way by title and the other way by number, so a reorder that does
// nothing cannot pass. The screen belongs to the host; this class only watches it through
// m_screen.
class OpeningOrderTest : public PostingTest, protected ScreenDriver {
protected:
    // Base classes are constructed before members, so the driver gets a function that reads
    // m_screen when called, not the pointer itself.
    OpeningOrderTest() : ScreenDriver([this] { return m_screen.data(); }) {}

    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested again
        // before the database is used.
        if (IsSkipped())
            return;
        // The settings have to be loaded before the session ID is read from them; the opening rows
        // and the later checks all use that ID.
        settings::loadAppSettings(db());
        s = settings::appSettings().gSessionID;
        for (const auto& [number, title] : {std::pair{kAbbas, "AAA Abbas Traders"}, std::pair{kBilal, "AAB Bilal Store"},
                                            std::pair{kChaudhry, "AAC Chaudhry Sons"}}) {
            db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount,"
                                     " AccountLevel) VALUES (?, ?, 'Detail', 130000, 3)"),
                      {number, QString::fromLatin1(title)});
            setOpening(number, s, 0);
        }
        signInAdministrator(db());
        m_host = std::make_unique<MenuHost>(db(), &accounts::registerAccountsScreens);
    }
    void TearDown() override
    {
        // The host was built on db(), so it goes before the base fixture is torn down.
        m_host.reset();
        PostingTest::TearDown();
    }

    // Keys go where the keyboard sends them: the main window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key is sent to the window and not to a chosen widget, so it reaches whatever holds
        // the focus. A misplaced focus therefore fails the test.
        QTest::keyClick(m_host->main().windowHandle(), key, modifiers);
    }
    void typeKeys(const QString& text) { typeOnWindow(m_host->main().windowHandle(), text); }
    void tabTo(const QString& name)
    {
        // Twenty Tabs are the limit, so a control that cannot be reached ends in the assertion
        // below and not in an endless loop.
        for (int i = 0; i < 20 && focused() != name; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(focused(), name);
    }

    QStringList gridKeys()
    {
        QStringList keys;
        // Row 0 is the heading in textMatrix, so accounts start at row 1, with their number in
        // column 0.
        for (int r = 1; r < grid()->rows(); ++r)
            keys << grid()->textMatrix(r, 0);
        return keys;
    }
    QStringList keysByNumber()
    {
        QStringList keys = gridKeys();
        // Compares as numbers, because as text "1000" would come before "999".
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        return keys;
    }
    QStringList keysByTitle()
    {
        const db::RecordSet rows = accounts::openingGridRows(db(), s, false);
        QStringList keys;
        for (int r = 0; r < rows.recordCount(); ++r)
            keys << rows.value(r, QStringLiteral("AccountNo")).toString();
        return keys;
    }
    // Debit and Credit of every account as the grid shows them.
    std::map<QString, std::pair<QString, QString>> figures()
    {
        std::map<QString, std::pair<QString, QString>> shown;
        // Keyed by account and not by row, so two snapshots are equal when each account kept its
        // figures, whatever order the rows are in.
        for (int r = 1; r < grid()->rows(); ++r)
            shown[grid()->textMatrix(r, 0)] = {grid()->textMatrix(r, 3), grid()->textMatrix(r, 4)};
        return shown;
    }
    double column(qint64 account, const char* name)
    {
        // A column name cannot be a bound parameter, so it is put into the text; callers pass
        // literals. The account and session are bound.
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?")
                        .arg(QLatin1String(name)),
                    {account, s})
            .toDouble();
    }

    qint64 s = 0;
    std::unique_ptr<MenuHost> m_host;
    // A QPointer turns null when the widget is destroyed, which is how the test sees at the end
    // that Esc closed the screen.
    QPointer<QWidget> m_screen;
};

TEST_P(OpeningOrderTest, TypedFiguresFollowTheirAccountsIntoEachOrderAndAreSaved)
{
    ScriptedMessages boxes;
    m_screen = m_host->open(QStringLiteral("mnuAccOpeningBal"));
    ASSERT_TRUE(m_screen) << boxes.lastText().toStdString();
    auto* screen = qobject_cast<frm_AccountsOpening*>(m_screen.data());
    ASSERT_NE(screen, nullptr);
    // Lets the event loop run, so that work queued by opening is done before the grid is read.
    QTest::qWait(20);
    auto* orderBy = child<QCheckBox>("Chk_OrderBy");
    ASSERT_FALSE(orderBy->isChecked());
    ASSERT_EQ(gridKeys(), keysByTitle());
    ASSERT_EQ(gridKeys().mid(0, 3),
              (QStringList{QString::number(kAbbas), QString::number(kBilal), QString::number(kChaudhry)}));

    // The answer has to be scripted before the key, since a question raised by Edit is answered
    // while the key is being handled.
    boxes.answer(true);
    press(Qt::Key_E, Qt::AltModifier);
    // A button's shortcut animates the press and clicks a moment later, so the mode would be read
    // too early without this wait.
    waitForButtonClick();
    ASSERT_EQ(screen->mode(), frm_AccountsOpening::Edit);
    ASSERT_EQ(focused(), QStringLiteral("Grid"));
    // Empties the record, so the checks in the loop below see only messages raised by typing or
    // reordering.
    boxes.clear();

    // The first three rows: a debit, a debit, a credit; a fourth opened and
    // left by Esc keeps its old text.
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    ASSERT_EQ(grid()->currentColumn(), 3);
    press(Qt::Key_0);   // opens the editor on the cell
    ASSERT_EQ(focused(), QStringLiteral("txt_Grid"));
    typeKeys(QStringLiteral("150"));
    // Down stores the figure and carries the open editor to the same column of the next account,
    // so typing simply goes on.
    press(Qt::Key_Down);
    typeKeys(QStringLiteral("275.5"));
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    typeKeys(QStringLiteral("90"));
    press(Qt::Key_Down);
    typeKeys(QStringLiteral("7"));
    // Esc drops the 7 and closes only the editor; the screen stays in Edit.
    press(Qt::Key_Escape);
    ASSERT_EQ(focused(), QStringLiteral("Grid"));
    ASSERT_EQ(screen->mode(), frm_AccountsOpening::Edit);

    auto typed = figures();
    // The 0 that opened the editor leaves no digit behind: the cell reads 150, not 0150.
    ASSERT_EQ(typed[QString::number(kAbbas)], std::pair(QStringLiteral("150"), QStringLiteral("0")));
    ASSERT_EQ(typed[QString::number(kBilal)], std::pair(QStringLiteral("275.5"), QStringLiteral("0")));
    ASSERT_EQ(typed[QString::number(kChaudhry)], std::pair(QStringLiteral("0"), QStringLiteral("90")));
    const QString netDebit = box("txt_NetDebit")->text();
    const QString netCredit = box("txt_NetCredit")->text();
    // 150 + 275.5 = 425.5, the two debits.
    ASSERT_EQ(netDebit, QStringLiteral("425.5"));

    struct Step {
        bool ticked;
        const char* what;
    };
    // Goes there, back and there again, so figures must survive both directions. It ends ticked,
    // which is why the saved grid is expected by number.
    for (const Step& step : {Step{true, "ticked"}, Step{false, "cleared"}, Step{true, "ticked again"}}) {
        SCOPED_TRACE(step.what);
        tabTo(QStringLiteral("Chk_OrderBy"));
        press(Qt::Key_Space);
        ASSERT_EQ(orderBy->isChecked(), step.ticked);
        EXPECT_EQ(gridKeys(), step.ticked ? keysByNumber() : keysByTitle());
        // Compares the whole grid, including the untouched accounts, with the snapshot taken
        // before the first tick.
        EXPECT_EQ(figures(), typed) << "each account keeps its typed figures";
        EXPECT_EQ(box("txt_NetDebit")->text(), netDebit);
        EXPECT_EQ(box("txt_NetCredit")->text(), netCredit);
        EXPECT_EQ(screen->mode(), frm_AccountsOpening::Edit);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    }

    // Update saves what the reordered grid holds.
    press(Qt::Key_U, Qt::AltModifier);
    waitForButtonClick();
    ASSERT_EQ(screen->mode(), frm_AccountsOpening::Browse) << boxes.lastText().toStdString();
    EXPECT_DOUBLE_EQ(column(kAbbas, "OpeningBal"), 150);
    EXPECT_DOUBLE_EQ(column(kAbbas, "DrAmount"), 150);
    EXPECT_DOUBLE_EQ(column(kBilal, "OpeningBal"), 275.5);
    // A credit is typed as a positive 90 but saved as -90, in OpeningBal and in CrAmount alike.
    EXPECT_DOUBLE_EQ(column(kChaudhry, "OpeningBal"), -90);
    EXPECT_DOUBLE_EQ(column(kChaudhry, "CrAmount"), -90);
    // Exactly the three typed accounts may be non-zero; a fourth would mean the abandoned 7 was
    // saved or a figure went to the wrong row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ? AND OpeningBal <> 0"),
                          {s})
                  .toInt(),
              3)
        << "no other account got a figure";

    // Browsing, the tick reads the saved figures in the other order.
    EXPECT_EQ(gridKeys(), keysByNumber());
    tabTo(QStringLiteral("Chk_OrderBy"));
    press(Qt::Key_Space);
    EXPECT_FALSE(orderBy->isChecked());
    EXPECT_EQ(gridKeys(), keysByTitle());
    const auto saved = figures();
    // Uses at(), which throws for an account that is not there, where operator[] would quietly add
    // an empty pair.
    for (const qint64 account : {kAbbas, kBilal, kChaudhry})
        EXPECT_EQ(saved.at(QString::number(account)), typed.at(QString::number(account))) << account;

    press(Qt::Key_Escape);
    // A widget closed with deleteLater lives until its DeferredDelete event is handled, so the
    // event is delivered here before m_screen is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_screen) << "Esc closes the screen";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(OpeningOrderTest);

} // namespace
} // namespace orvex::test
