/*
 * Works the account transfer screen with key strokes and mouse clicks on a test database, then
 * checks the message boxes, the linked fields and the balances left behind. SetUp() stores two
 * vouchers on kFrom and open() shows the screen; the tests then reach its widgets by object name
 * through ScreenDriver, while ScriptedMessages answers and records the boxes. Settings and login
 * are shared state outside the fixture, so the settings are loaded before a screen is built. The
 * last test goes through the screen registry instead, where the rights of the login decide whether
 * a screen is made.
 */
#include "MenuScreens.h"
#include "PostingFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "accounts/AccountsScreens.h"
#include "accounts/Balances.h"
#include "accounts/frm_AccountTransferData.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/DateEdit.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvex::test {
namespace {

constexpr qint64 kFrom = 130005;
constexpr qint64 kTo = 130006;

class PostingTransferScreenTest : public PostingTest, protected ScreenDriver {
protected:
    // The base is built before m_screen exists, so the lambda captures only this and reads the
    // pointer at each call; it yields the screen once open() has made one.
    PostingTransferScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip in the base SetUp() returns from that function alone, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        settings::loadAppSettings(db());
        s = settings::appSettings().gSessionID;
        addAccount(kFrom, 130000);
        addAccount(kTo, 130000);
        // Both vouchers are dated on the first day of the session, the date the screen offers in
        // dtp_From when it opens. They leave kFrom with two lines and a balance of 200 - 50 = 150,
        // the figures the first test counts on.
        const qint64 doc = addVoucher(QStringLiteral("SI-1"), settings::appSettings().gSessionFrom, s);
        addLine(doc, kFrom, 200, QStringLiteral("Dr"));
        addLine(doc, 310001, 200, QStringLiteral("Cr"));
        const qint64 receipt = addVoucher(QStringLiteral("CR-1"), settings::appSettings().gSessionFrom, s);
        addLine(receipt, kFrom, 50, QStringLiteral("Cr"));
        addLine(receipt, 110001, 50, QStringLiteral("Dr"));
    }

    void open()
    {
        m_screen = std::make_unique<accounts::frm_AccountTransferData>(db());
        m_screen->show();
        m_screen->activateWindow();
        // Key strokes need an active window. A failed ASSERT here leaves open() only, and the
        // calling test runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    void typeNumber(const char* name, qint64 number)
    {
        QLineEdit* box = child<QLineEdit>(name);
        box->setFocus();
        // Selecting the old text first makes the new digits replace it; one test types into
        // txt_AccountNoTo three times.
        box->selectAll();
        QTest::keyClicks(box, QString::number(number));
    }
    void transfer() { QTest::mouseClick(child<QPushButton>("cmd_Transfer"), Qt::LeftButton); }
    // An account for which no balance comes back reads as 0, the same as one that nets to zero.
    double balance(qint64 account) { return accounts::accountBalance(db(), account, QDate(), s, true).value_or(0); }

    qint64 s = 0;
    std::unique_ptr<accounts::frm_AccountTransferData> m_screen;
};

// Goes through the refusals in turn (no account, the same account twice, a group account) before
// the one valid pair, which is first declined and then confirmed.
TEST_P(PostingTransferScreenTest, MovesThePostingsAfterAskingAndSaysHowManyMoved)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Transfer Account Data"));
    EXPECT_EQ(child<ui::DataCombo>("dbc_Session")->boundValue().toLongLong(), s);
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), settings::appSettings().gSessionFrom);

    transfer();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions."));
    typeNumber("txt_AccountNo", kFrom);
    typeNumber("txt_AccountNoTo", kFrom);
    transfer();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Account Title "
                                               "To Transfer Transactions."));
    typeNumber("txt_AccountNoTo", 130000);   // a group account chooses nothing
    EXPECT_FALSE(child<ui::DataCombo>("dbc_AccountTitleTo")->hasChoice());

    typeNumber("txt_AccountNoTo", kTo);
    EXPECT_DOUBLE_EQ(balance(kFrom), 150);
    boxes.clear();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    boxes.answer(false);
    transfer();
    EXPECT_DOUBLE_EQ(balance(kFrom), 150) << "No changes nothing";

    boxes.clear();
    boxes.answer(true);
    transfer();
    // One box asks and the second reports. The ASSERT also guards the at(1) below, which needs two
    // entries.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(1).title, QStringLiteral("Transfer Data Confirmation"));
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral(" Have Been Successfully Transfered........  ")));
    // Only the two lines on kFrom move, one from each voucher; their counter lines on 310001 and
    // 110001 stay where they are.
    EXPECT_TRUE(boxes.lastText().endsWith(QStringLiteral("2 Posting Line(s) Moved.")));
    EXPECT_DOUBLE_EQ(balance(kFrom), 0);
    EXPECT_DOUBLE_EQ(balance(kTo), 150);
    EXPECT_TRUE(child<QPushButton>("cmd_Transfer")->isEnabled());
}

// In these cases the to-date becomes the later of the from-date and the work date: three days
// ahead pulls it along, ten days back returns it to the work date. Clearing the from-date clears
// it too.
TEST_P(PostingTransferScreenTest, FromDateMovesTheToDate)
{
    ScriptedMessages boxes;
    open();
    auto* from = child<ui::DateEdit>("dtp_From");
    auto* to = child<ui::DateEdit>("dtp_To");
    const QDate work = settings::appSettings().gWorkDate;
    from->setDate(work.addDays(3));
    EXPECT_EQ(to->date(), work.addDays(3));
    from->setDate(work.addDays(-10));
    EXPECT_EQ(to->date(), work);
    from->setNull();
    EXPECT_TRUE(to->isNull());
}

TEST_P(PostingTransferScreenTest, OpensOnlyForALoginThatMayAdministerIt)
{
    ui::ScreenRegistry registry;
    accounts::registerAccountsScreens(registry);
    // createForMenu() is handed no connection, so the process-wide one is set for this test. It
    // points at the fixture's database and is reset to null at the end.
    db::setProcessConnection(&db());
    const QString key = QStringLiteral("mnuAccTransferData");
    ScriptedMessages boxes;

    // A clerk with every other right but none on this command.
    signInWithLetters(db(), {{key, QLatin1Char('N')}}, QLatin1Char('Q'));
    EXPECT_EQ(createForMenu(registry, key), nullptr);
    EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());
    settings::clearCurrentLogin();
    // Clearing the record makes sure the text checked next comes from the second refusal, since
    // both refusals read the same.
    boxes.clear();
    EXPECT_EQ(createForMenu(registry, key), nullptr);
    EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

    signInAsAdministrator(db());
    boxes.clear();
    std::unique_ptr<QWidget> screen(createForMenu(registry, key));
    EXPECT_NE(qobject_cast<accounts::frm_AccountTransferData*>(screen.get()), nullptr);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // The screen is destroyed while the process connection is still set.
    screen.reset();
    db::setProcessConnection(nullptr);
}

ORVEX_DB_TEST(PostingTransferScreenTest);

} // namespace
} // namespace orvex::test
