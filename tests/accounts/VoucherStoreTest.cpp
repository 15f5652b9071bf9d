#include "VoucherFixture.h"

#include "accounts/DocumentSave.h"

#include <latch>
#include <random>
#include <set>
#include <thread>

namespace orvex::test {
namespace {

using namespace accounts;

class VoucherStoreTest : public VoucherTest {};

// Random vouchers of every kind, with one cash line per row and with one for
// the whole voucher, saved and then rewritten: every stored voucher balances
// to the cent, and its rows are stored as keyed.
TEST_P(VoucherStoreTest, EverySavedVoucherBalances)
{
    std::mt19937 random(20260310);
    const qint64 accountsInUse[] = {110002, 130002, 410004, 410005, 410006, 210001, 310001};
    auto amount = [&] {
        // Cents, with now and then an amount that needs the cent rounding.
        return voucherAmount(QString::number(std::uniform_int_distribution<int>(1, 5000000)(random) / 1000.0, 'f', 3));
    };
    auto randomRows = [&](VoucherKind kind) {
        std::vector<VoucherRow> rows;
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < count; ++i)
            rows.push_back(row(accountsInUse[random() % std::size(accountsInUse)], amount(),
                               kind == VoucherKind::CashReceipt ? Side::Cr : Side::Dr));
        if (kind == VoucherKind::Journal) {
            // The credits make up the debits, split at random.
            qint64 left = voucherTotals(rows).debitTenThousandths / 100;   // in cents
            while (left > 0) {
                const qint64 part = left == 1 ? 1 : std::uniform_int_distribution<qint64>(1, left)(random);
                rows.push_back(row(accountsInUse[random() % std::size(accountsInUse)], double(part) / 100, Side::Cr));
                left -= part;
            }
        }
        return rows;
    };

    int saved = 0;
    for (const bool eachRow : {false, true}) {
        changeSettings([&](settings::AppSettings& s) { s.gAddEachDetailEntryInAccountVouchers = eachRow; });
        for (const VoucherKind kind : allVoucherKinds()) {
            const VoucherStore store(db(), voucherKind(kind));
            for (int i = 0; i < 8; ++i) {
                const std::vector<VoucherRow> rows = randomRows(kind);
                const SavedDocument doc = store.saveNew(draft(rows, QStringLiteral("  ")), context());
                SCOPED_TRACE(doc.voucherNo.toStdString());
                ++saved;
                EXPECT_EQ(imbalanceCents(doc.voucherId), 0);
                const std::size_t cashLines = kind == VoucherKind::Journal ? 0 : eachRow ? rows.size() : 1;
                EXPECT_EQ(lines(doc.voucherId).size(), rows.size() + cashLines);
                // Shown again, the rows are the rows keyed, in their order.
                const auto loaded = store.load(doc.voucherId);
                ASSERT_TRUE(loaded);
                ASSERT_EQ(loaded->rows.size(), rows.size());
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    EXPECT_EQ(loaded->rows[r].accountNo, rows[r].accountNo);
                    EXPECT_DOUBLE_EQ(loaded->rows[r].amount, rows[r].amount);
                    EXPECT_EQ(loaded->rows[r].side, rows[r].side);
                }
                if (i % 2 == 0) {
                    store.update(doc.voucherId, draft(randomRows(kind)), context());
                    EXPECT_EQ(imbalanceCents(doc.voucherId), 0) << "after an update";
                }
            }
        }
    }
    EXPECT_EQ(saved, 48);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toInt(), saved);
}

// The number is taken again inside the save: another workstation saved the
// number shown meanwhile. Remarks preset from the shown number follow.
TEST_P(VoucherStoreTest, ASaveTakesTheNextFreeNumberAndItsRemarksFollow)
{
    const VoucherStore store(db(), voucherKind(VoucherKind::CashPayment));
    const QString shown = nextVoucherNo(db(), QStringLiteral("CP"), context().numbering);
    ASSERT_EQ(shown, QStringLiteral("1"));
    {
        auto other = openSecondConnection();
        VoucherStore(*other, voucherKind(VoucherKind::CashPayment))
            .saveNew(draft({row(410004, 5, Side::Dr, QStringLiteral("CP.V.No. 1"))}, QStringLiteral("CP.V.No. 1")),
                     context());
    }
    const SavedDocument doc = store.saveNew(
        draft({row(410004, 100, Side::Dr, QStringLiteral("CP.V.No. 1")), row(410005, 50, Side::Dr, QStringLiteral("fuel"))},
              QStringLiteral("CP.V.No. 1"), shown),
        context());
    EXPECT_EQ(doc.voucherNo, QStringLiteral("CP-2"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {doc.voucherId}).toString(),
              QStringLiteral("CP.V.No. 2"));
    const std::vector<Line> expected{{410004, "Dr", 100, "CP.V.No. 2"},
                                     {410005, "Dr", 50, "fuel"},
                                     {110001, "Cr", 150, "CP.V.No. 2"}};
    EXPECT_EQ(lines(doc.voucherId), expected);
}

// The store itself never writes a journal voucher that does not balance to
// the cent, whatever the screen let through.
TEST_P(VoucherStoreTest, AJournalThatDoesNotBalanceIsNeverStored)
{
    const VoucherStore store(db(), voucherKind(VoucherKind::Journal));
    EXPECT_THROW(store.saveNew(draft({row(410004, 100.01, Side::Dr), row(130002, 100, Side::Cr)}), context()),
                 DocumentSaveError);
    const SavedDocument doc = store.saveNew(draft({row(410004, 100, Side::Dr), row(130002, 100, Side::Cr)}), context());
    EXPECT_EQ(doc.voucherNo, QStringLiteral("JV-1"));
    EXPECT_THROW(store.update(doc.voucherId, draft({row(410004, 100, Side::Dr)}), context()), DocumentSaveError);
    EXPECT_EQ(lines(doc.voucherId).size(), 2u) << "the stored lines stay";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toInt(), 1);
}

// Another workstation deleted the voucher while it was being edited here.
TEST_P(VoucherStoreTest, AnUpdateOfAVoucherDeletedMeanwhileIsRefused)
{
    const VoucherStore store(db(), voucherKind(VoucherKind::Journal));
    const SavedDocument doc = store.saveNew(draft({row(410004, 10, Side::Dr), row(130002, 10, Side::Cr)}), context());
    openSecondConnection()->exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {doc.voucherId});
    EXPECT_THROW(store.update(doc.voucherId, draft({row(410004, 20, Side::Dr), row(130002, 20, Side::Cr)}), context()),
                 DocumentGoneError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toInt(), 0) << "no orphan lines";
}

// A cash voucher saved while 110001 was the cash account, shown and edited
// after the cash account became 110002: its old cash lines are not taken for
// rows, and the edit keeps its cash side on the account it used.
TEST_P(VoucherStoreTest, ACashVoucherOfAnEarlierCashAccountShowsAndRepostsItsRows)
{
    changeSettings([](settings::AppSettings& s) { s.gAddEachDetailEntryInAccountVouchers = true; });
    const VoucherStore store(db(), voucherKind(VoucherKind::CashReceipt));
    const SavedDocument doc = store.saveNew(
        draft({row(130002, 300, Side::Cr, QStringLiteral("a")), row(410004, 200, Side::Cr, QStringLiteral("b"))}),
        context());
    changeSettings([](settings::AppSettings& s) {
        s.gCash = 110002;
        s.gAddEachDetailEntryInAccountVouchers = false;
    });

    auto loaded = store.load(doc.voucherId);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->rows.size(), 2u);
    EXPECT_EQ(loaded->rows[0].accountNo, 130002);
    EXPECT_EQ(loaded->rows[1].accountNo, 410004);
    EXPECT_EQ(loaded->cashAccount, 110001);

    VoucherDraft edited = draft(loaded->rows, QStringLiteral("receipts"));
    edited.rows[1].amount = 250;
    store.update(doc.voucherId, edited, context());
    const std::vector<Line> expected{{130002, "Cr", 300, "a"}, {410004, "Cr", 250, "b"}, {110001, "Dr", 550, "receipts"}};
    EXPECT_EQ(lines(doc.voucherId), expected);

    // A new voucher uses the cash account configured now.
    const SavedDocument next = store.saveNew(draft({row(130002, 5, Side::Cr)}), context());
    EXPECT_EQ(lines(next.voucherId).back().account, 110002);
}

// Lines come back in the order they were keyed, whatever their accounts;
// a line whose account is gone still shows, without a title.
TEST_P(VoucherStoreTest, LinesShowInTheirSavedOrder)
{
    const VoucherStore store(db(), voucherKind(VoucherKind::Journal));
    const SavedDocument doc =
        store.saveNew(draft({row(410006, 10, Side::Dr), row(130002, 4, Side::Cr), row(110002, 5, Side::Dr),
                             row(410004, 11, Side::Cr)}),
                      context());
    db().exec(QStringLiteral("DELETE FROM Accounts WHERE AccountNo = 410004"));
    const auto loaded = store.load(doc.voucherId);
    ASSERT_TRUE(loaded);
    std::vector<qint64> order;
    for (const VoucherRow& r : loaded->rows)
        order.push_back(r.accountNo);
    EXPECT_EQ(order, (std::vector<qint64>{410006, 130002, 110002, 410004}));
    EXPECT_EQ(loaded->rows[0].title, QStringLiteral("Electricity"));
    EXPECT_TRUE(loaded->rows[3].title.isEmpty());
}

TEST_P(VoucherStoreTest, GoFindsTheNumberOfTheKindInTheSession)
{
    const VoucherStore journal(db(), voucherKind(VoucherKind::Journal));
    const std::vector<VoucherRow> rows{row(410004, 1, Side::Dr), row(130002, 1, Side::Cr)};
    SavedDocument seven;
    for (int i = 0; i < 7; ++i)
        seven = journal.saveNew(draft(rows), context());
    const SavedDocument payment = save(VoucherKind::CashPayment, {row(410004, 1, Side::Dr)});
    const qint64 session = sessionId();
    EXPECT_EQ(journal.findByNumber(7, session), seven.voucherId);
    EXPECT_EQ(journal.findByNumber(7.5, session), 0);
    EXPECT_EQ(journal.findByNumber(0, session), 0);
    EXPECT_EQ(journal.findByNumber(7, session + 1), 0);
    EXPECT_EQ(journal.findByNumber(8, session), 0);

    EXPECT_TRUE(journal.belongsHere(seven.voucherId, session));
    EXPECT_TRUE(journal.belongsHere(seven.voucherId, std::nullopt));
    EXPECT_FALSE(journal.belongsHere(seven.voucherId, session + 1));
    EXPECT_FALSE(journal.belongsHere(payment.voucherId, session));
}

// Two workstations save journal vouchers at the same moment: no number is
// shared and none is skipped.
TEST_P(VoucherStoreTest, ConcurrentSavesNeverShareANumber)
{
    constexpr int kPerWorkstation = 20;
    const VoucherDraft voucher = draft({row(410004, 10, Side::Dr), row(130002, 10, Side::Cr)});
    const VoucherSaveContext saveContext = context();
    std::latch start(2);
    std::vector<QString> errors[2];
    auto workstation = [&](int which) {
        auto connection = db::Connection::open(database().settings());
        const VoucherStore store(*connection, voucherKind(VoucherKind::Journal));
        start.arrive_and_wait();
        for (int i = 0; i < kPerWorkstation; ++i) {
            try {
                store.saveNew(voucher, saveContext);
            } catch (const std::exception& error) {
                errors[which].push_back(QString::fromUtf8(error.what()));
            }
        }
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errors[0].empty() && errors[1].empty())
        << (errors[0].empty() ? errors[1] : errors[0]).front().toStdString();
    const db::RecordSet numbers = db().query(QStringLiteral("SELECT VoucherNo FROM Voucher"));
    std::set<QString> distinct;
    for (int r = 0; r < numbers.recordCount(); ++r)
        distinct.insert(numbers.value(r, 0).toString());
    EXPECT_EQ(numbers.recordCount(), 2 * kPerWorkstation);
    EXPECT_EQ(int(distinct.size()), 2 * kPerWorkstation);
    EXPECT_TRUE(distinct.count(QStringLiteral("JV-%1").arg(2 * kPerWorkstation)));
}

ORVEX_DB_TEST(VoucherStoreTest);

} // namespace
} // namespace orvex::test
