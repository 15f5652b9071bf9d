/*
 * Checks the rate update first by calling its plan and run directly, then through the screen that
 * asks, shows progress and closes. The run looks up the latest pack rate on purchase and on sale
 * invoices, plans a change per item and writes the pack rates in one transaction, leaving the
 * loose rates alone. Both fixtures share the same documents, and a test ends by asking whether the
 * items are wholly updated or wholly untouched. A rate that is too large is refused while
 * planning, before the transaction has written anything.
 */
#include "ItemToolFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "common/FigureRules.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/RightsWords.h"
#include "stock/RateUpdaterRun.h"
#include "stock/frm_ItemRateUpdater.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

// Soap was bought at 35, then 40, then on the latest day on a line without a
// pack rate; sold at 60 and, later the same day, at 65; a sale return at 99
// never counts. Oil was only sold (310). Milk has no invoice. Sugar was bought
// in an earlier session (120), in one document on two lines (118, then 121).
class RateUpdaterTest : public ItemToolTest {
protected:
    void SetUp() override
    {
        ItemToolTest::SetUp();
        if (IsSkipped())
            return;
        const qint64 s = sessionId();
        const qint64 old = addSession(QStringLiteral("Old"), QDate(2020, 1, 1), QDate(2020, 12, 31));
        // The items are added in this order so that their ids rise from Soap to Sugar; the plan is
        // checked by position and relies on it.
        soap = addPackItem(7, QStringLiteral("Soap"));
        oil = addPackItem(8, QStringLiteral("Oil"));
        milk = addPackItem(9, QStringLiteral("Milk"));
        sugar = addPackItem(10, QStringLiteral("Sugar"));
        addItemLine(addDocument(QStringLiteral("PI-1"), QDate(2026, 3, 1), s), soap, 1, 35);
        addItemLine(addDocument(QStringLiteral("PI-2"), QDate(2026, 3, 5), s), soap, 1, 40);
        // The latest purchase has a pack rate of 0 and is passed over, so the 40 of 5 March counts
        // and not this line.
        addItemLine(addDocument(QStringLiteral("PI-3"), QDate(2026, 3, 9), s), soap, 1, 0);
        addItemLine(addDocument(QStringLiteral("SI-1"), QDate(2026, 3, 6), s), soap, 1, 60, false);
        // Two sales on one day: the document added later wins, so 65 and not 60.
        const qint64 laterSameDay = addDocument(QStringLiteral("SI-2"), QDate(2026, 3, 6), s);
        addItemLine(laterSameDay, soap, 1, 65, false);
        addItemLine(laterSameDay, oil, 1, 310, false);
        // Both returns are dated after the invoices of their own direction, so they would win if
        // counted. The prefix of the document number keeps them out, not the account or the side
        // of the line.
        addItemLine(addDocument(QStringLiteral("SR-1"), QDate(2026, 3, 8), s), soap, 1, 99);
        addItemLine(addDocument(QStringLiteral("PR-1"), QDate(2026, 3, 8), s), soap, 1, 98, false);
        // The number PI-1 is used in both sessions. The search goes across sessions, so Sugar gets
        // its rate from here, and the later of the two lines decides: 121.
        const qint64 oldPurchase = addDocument(QStringLiteral("PI-1"), QDate(2020, 5, 5), old);
        addItemLine(oldPurchase, sugar, 1, 118);
        addItemLine(oldPurchase, sugar, 1, 121);
    }

    // Pack rates 1 and 2, loose rates 0.5 and 0.25: what the run must leave.
    qint64 addPackItem(int code, const QString& name)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, PRate, SRate, PRate2, SRate2, InUnit, GroupID)"
                           " VALUES (?, ?, ?, 1, 2, 0.5, 0.25, 12, ?)"),
            {code, QString::number(code), name, m_group}, QStringLiteral("ItemID"));
    }

    struct Rates {
        double pRate, sRate, pRate2, sRate2;
        // Exact comparison of doubles is fine here: whole numbers, 0.5 and 0.25 are stored without
        // rounding.
        bool operator==(const Rates&) const = default;
    };
    Rates rates(qint64 item)
    {
        const db::RecordSet r =
            db().query(QStringLiteral("SELECT PRate, SRate, PRate2, SRate2 FROM Items WHERE ItemID = ?"), {item});
        return {r.value(0, QStringLiteral("PRate")).toDouble(), r.value(0, QStringLiteral("SRate")).toDouble(),
                r.value(0, QStringLiteral("PRate2")).toDouble(), r.value(0, QStringLiteral("SRate2")).toDouble()};
    }
    void expectUpdated()
    {
        // A side without an invoice keeps its old rate: Oil keeps the purchase rate 1, Sugar the
        // sale rate 2, and Milk both.
        EXPECT_EQ(rates(soap), (Rates{40, 65, 0.5, 0.25}));
        EXPECT_EQ(rates(oil), (Rates{1, 310, 0.5, 0.25}));
        EXPECT_EQ(rates(milk), (Rates{1, 2, 0.5, 0.25}));
        EXPECT_EQ(rates(sugar), (Rates{121, 2, 0.5, 0.25}));
    }
    void expectUntouched()
    {
        for (const qint64 item : {soap, oil, milk, sugar})
            EXPECT_EQ(rates(item), (Rates{1, 2, 0.5, 0.25}));
    }

    qint64 soap = 0, oil = 0, milk = 0, sugar = 0;
};

TEST_P(RateUpdaterTest, ThePlanTakesEachItemsLatestPackRateInvoiceLine)
{
    // Items without a usable rate are absent from the result instead of being listed with 0, so a
    // missing entry can mean "keep the rate".
    const QHash<qint64, double> purchase = stock::latestPackRates(db(), QStringLiteral("PI-"));
    EXPECT_EQ(purchase, (QHash<qint64, double>{{soap, 40}, {sugar, 121}}));
    const QHash<qint64, double> sale = stock::latestPackRates(db(), QStringLiteral("SI-"));
    EXPECT_EQ(sale, (QHash<qint64, double>{{soap, 65}, {oil, 310}}));

    // Every item, in ItemID order: Milk has no rate and keeps its own.
    const std::vector<stock::RateChange> plan = stock::planRateUpdate(db());
    // The plan has an entry for Milk too, so its size is 4 while three updates are planned. The
    // size is asserted because the entries are read by index next.
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].itemId, soap);
    EXPECT_EQ(plan[1].itemId, oil);
    EXPECT_FALSE(plan[1].purchaseRate.has_value());
    EXPECT_EQ(plan[2].itemId, milk);
    EXPECT_FALSE(plan[2].changesRates());
    EXPECT_EQ(plan[3].itemId, sugar);
    EXPECT_EQ(stock::plannedUpdates(plan), 3);
    EXPECT_FALSE(stock::rateUpdateRefusal(plan));

    EXPECT_EQ(stock::applyRateUpdate(db()), 3);
    expectUpdated();
}

TEST_P(RateUpdaterTest, AFailureRollsTheWholeRunBack)
{
    int calls = 0;
    // The callback is told how many items are done, counting from 1. Throwing at the second of
    // four stops the run part way, where a run that committed item by item could leave Soap
    // changed.
    EXPECT_ANY_THROW(stock::applyRateUpdate(db(), [&](int done, int, const QString&) {
        ++calls;
        if (done == 2)
            throw std::runtime_error("stopped");
    }));
    EXPECT_EQ(calls, 2);
    // Unchanged rates alone would not show that the transaction was ended as well.
    EXPECT_FALSE(db().inTransaction());
    expectUntouched();
}

TEST_P(RateUpdaterTest, ALatestRateTheItemScreenWouldRefuseStopsTheRunBeforeAnythingIsWritten)
{
    // 5e12 is over the limit of 1e12. Milk has no other invoice, so this is its latest sale rate.
    addItemLine(addDocument(QStringLiteral("SI-9"), QDate(2026, 3, 9)), milk, 1, 5e12, false);
    const std::vector<stock::RateChange> plan = stock::planRateUpdate(db());
    // With no refusal this compares an empty text and fails, where reading the value directly
    // would throw.
    EXPECT_EQ(stock::rateUpdateRefusal(plan).value_or(QString()),
              QStringLiteral("The latest sale rate of Milk is too large: a figure must be below 1,000,000,000,000."));
    int calls = 0;
    // The run makes the same check itself, so a caller that skips the refusal question is still
    // stopped. No progress call means that it stopped before the first item.
    EXPECT_THROW(stock::applyRateUpdate(db(), [&](int, int, const QString&) { ++calls; }), common::FigureRefusedError);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(db().inTransaction());
    expectUntouched();
}

// Takes over the documents and the helpers of the fixture above; the tests written for that
// fixture are not run again here.
class RateUpdaterScreenTest : public RateUpdaterTest, protected ScreenDriver {
protected:
    RateUpdaterScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        RateUpdaterTest::SetUp();
        if (IsSkipped())
            return;
        signInAsAdministrator(db());
    }

    void open()
    {
        m_screen = openFromMenu<stock::frm_ItemRateUpdater>(db(), QStringLiteral("mnuItemsRateUpdater"));
        ASSERT_NE(m_screen, nullptr);
    }
    void start()
    {
        QTest::keyClick(m_screen.get(), Qt::Key_S, Qt::AltModifier);
        waitForButtonClick();
    }

    std::unique_ptr<stock::frm_ItemRateUpdater> m_screen;
};

// Answers No first to see that nothing is written, then Yes with a watcher connected to the
// progress signal.
TEST_P(RateUpdaterScreenTest, StartAsksWithTheCountAndRunsWithoutYieldingInsideItsTransaction)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Items Rate Updater Patch"));
    EXPECT_EQ(child<QLabel>("lbl_Progress")->text(), QStringLiteral("Items Last Purchase Sale Rate Updation Patch..."));
    EXPECT_EQ(child<ui::DataCombo>("dbc_Session")->boundValue().toLongLong(), sessionId());

    boxes.answer(false);
    start();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are You Sure..... You Want to Run Auto Updater of Items Purchase Sales "
                                               "Rate Patch.....\n3 Item(s) will be updated."));
    expectUntouched();

    // Events posted during the run wait until it has ended; closing is
    // refused. The progress counts every item, Milk without a rate too.
    int progressed = 0;
    bool eventRanInside = false;
    bool closedInside = false;
    // Sender and receiver are in one thread, so this is called directly from within the run and
    // sees its open transaction and the bar as they are at that moment.
    QObject::connect(m_screen.get(), &stock::frm_ItemRateUpdater::progressed, m_screen.get(), [&](int done, int total) {
        ++progressed;
        EXPECT_EQ(total, 4);
        EXPECT_TRUE(db().inTransaction());
        EXPECT_EQ(child<QProgressBar>("ProgressBar1")->value(), done);
        // close() returns true if the window did close, so one success in any step would stay
        // recorded.
        closedInside = closedInside || m_screen->close();
        // A timer of 0 fires as soon as events are handled. Had the run handled events between
        // items, this would find the transaction still open.
        QTimer::singleShot(0, [&] { eventRanInside = eventRanInside || db().inTransaction(); });
    });
    boxes.clear();
    boxes.answer(true);
    start();
    // Gives the queued timers time to fire before the flag is read, and while the local variables
    // they refer to still exist.
    QTest::qWait(20);
    // Progress counts four items while the closing message says 3 updated: Milk is passed but not
    // changed.
    EXPECT_EQ(progressed, 4);
    EXPECT_EQ(child<QProgressBar>("ProgressBar1")->maximum(), 4);
    EXPECT_FALSE(closedInside);
    EXPECT_FALSE(eventRanInside);
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" All The Products Rates Updations In Given Criteria Have Been Posted "
                                               "Successfully.....\n3 Item(s) Updated."));
    expectUpdated();
    EXPECT_FALSE(m_screen->isVisible()) << "the screen closes after a run";
}

TEST_P(RateUpdaterScreenTest, AnAbsurdLatestRateIsRefusedBeforeTheQuestion)
{
    // 2e12 is over the limit, and Milk has no other purchase to fall back on.
    addItemLine(addDocument(QStringLiteral("PI-9"), QDate(2026, 3, 9)), milk, 1, 2e12);
    ScriptedMessages boxes;
    open();
    // Yes is scripted although no question is expected: had one come, the run would have gone on
    // and there would be more than one box.
    boxes.answer(true);
    start();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().at(0).kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("The latest purchase rate of Milk is too large: a figure must be below "
                                               "1,000,000,000,000.\nNo rate has been updated."));
    expectUntouched();
    // After a refusal the screen stays open, unlike after a run, and Alt+C has to close it.
    EXPECT_TRUE(m_screen->isVisible());
    QTest::keyClick(m_screen.get(), Qt::Key_C, Qt::AltModifier);
    waitForButtonClick();
    EXPECT_FALSE(m_screen->isVisible());
}

TEST_P(RateUpdaterScreenTest, RefusesWithoutASessionOrWithoutTheRight)
{
    ScriptedMessages boxes;
    open();
    auto* session = child<ui::DataCombo>("dbc_Session");
    session->clearChoice();
    start();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Pleases Select A Valid Session to Post its Transactions."));
    EXPECT_EQ(QApplication::focusWidget(), session);

    // The session is put back so that the missing right is the one reason left for a refusal.
    session->setBoundValue(sessionId());
    // A clerk who may open the screen but not edit.
    signInWithLetters(db(), {{QStringLiteral("mnuItemsRateUpdater"), QLatin1Char('E')}}, QLatin1Char('N'));
    boxes.clear();
    start();
    // A single box shows that the right is checked before the question is asked.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Edit));
    expectUntouched();
}

ORVEX_DB_TEST(RateUpdaterTest);
ORVEX_DB_TEST(RateUpdaterScreenTest);

} // namespace
} // namespace orvex::test
