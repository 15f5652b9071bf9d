/*
 * Checks which vouchers searchVouchers returns for a filter, in what order, and which amount and
 * titles it lists for them. SetUp writes a small fixed set of vouchers in two sessions, line by
 * line. One test then runs a table of filters over that set, and the other reads the columns of
 * the current session's vouchers. The expected lists name every match, so a voucher added to SetUp
 * can change several cases at once.
 */
#include "VoucherFixture.h"

#include "accounts/VoucherSearch.h"

namespace orvex::test {
namespace {

using namespace accounts;

class VoucherSearchTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be tested here before
        // the database is used.
        if (IsSkipped())
            return;
        m_current = sessionId();
        m_other = addSession(QStringLiteral("Old Year"), QDate(2025, 1, 1), QDate(2025, 12, 31));
        // JV-2 is dated a day before JV-1, so an order by number alone would not give the expected
        // lists.
        journal(QStringLiteral("JV-2"), m_day.addDays(-1), m_current, 40);
        journal(QStringLiteral("JV-1"), m_day, m_current, 500);
        journal(QStringLiteral("JV-10"), m_day, m_current, 25);
        // The number JV-1 exists in both sessions, which lets the cases show whether the session
        // filter works.
        journal(QStringLiteral("JV-1"), QDate(2025, 6, 1), m_other, 7);
        // A cash payment of 300 and 200 with one total cash line, and one
        // with a cash line per row on an earlier cash account.
        const qint64 one = addVoucher(QStringLiteral("CP-1"), m_day, m_current);
        addLine(one, 410004, 300, QStringLiteral("Dr"));
        addLine(one, 410005, 200, QStringLiteral("Dr"));
        addLine(one, 110001, 500, QStringLiteral("Cr"));
        const qint64 two = addVoucher(QStringLiteral("CP-2"), m_day, m_current);
        for (const double amount : {300.0, 200.0}) {
            addLine(two, 410004, amount, QStringLiteral("Dr"));
            addLine(two, 110002, amount, QStringLiteral("Cr"));
        }
        // A voucher that is neither a journal nor a cash payment; among the filters tested it
        // turns up only when the prefix is empty.
        const qint64 sale = addVoucher(QStringLiteral("SI-1"), m_day, m_current);
        addLine(sale, 130002, 90, QStringLiteral("Dr"));
        addLine(sale, 310001, 90, QStringLiteral("Cr"));
        db().exec(QStringLiteral("UPDATE Voucher SET Remarks = 'opening cash' WHERE VoucherNo = 'JV-2'"));
    }

    void journal(const QString& number, const QDate& date, qint64 session, double amount)
    {
        const qint64 id = addVoucher(number, date, session);
        addLine(id, 410004, amount, QStringLiteral("Dr"));
        addLine(id, 130002, amount, QStringLiteral("Cr"));
    }

    // A fixed day keeps the date cases independent of the day the tests run.
    const QDate m_day{2026, 3, 10};
    qint64 m_current = 0;
    qint64 m_other = 0;
};

TEST_P(VoucherSearchTest, FiltersByPrefixAndNumberDatesAndSession)
{
    const std::optional<QDate> none;
    // An empty from or to sets no limit on that side, except that a from date alone means just
    // that day.
    struct Case {
        const char* what;
        QString prefix;
        QString number;
        bool currentSession;
        std::optional<QDate> from;
        std::optional<QDate> to;
        QStringList found;   // VoucherNo in the window's order
    };
    // Without a number the prefix matches the start, so JV-1 also finds JV-10; with a number the
    // two together must be the whole voucher number, so JV- and 1 find JV-1 only. Results come by
    // date first, which puts JV-2 of the day before ahead of JV-1. If % and _ worked as LIKE
    // wildcards, JV-% and J_- would each find the journals instead of nothing.
    const Case cases[] = {
        {"the kind in the session, any date", "JV-", "", true, none, none, {"JV-2", "JV-1", "JV-10"}},
        {"a prefix contained", "JV-1", "", true, none, none, {"JV-1", "JV-10"}},
        {"prefix and number: that voucher", "JV-", "1", true, none, none, {"JV-1"}},
        {"every session", "JV-", "1", false, none, none, {"JV-1", "JV-1"}},
        {"no prefix: every kind of the day", "", "", true, m_day, m_day, {"CP-1", "CP-2", "JV-1", "JV-10", "SI-1"}},
        {"a from date alone: that day", "JV-", "", true, m_day.addDays(-1), none, {"JV-2"}},
        {"a range, both days in", "JV-", "", true, m_day.addDays(-1), m_day, {"JV-2", "JV-1", "JV-10"}},
        {"a range with nothing in it", "JV-", "", true, m_day.addDays(1), m_day.addDays(9), {}},
        {"the other kind", "CP-", "", true, none, none, {"CP-1", "CP-2"}},
        {"letter case ignored", "jv-1", "", true, none, none, {"JV-1", "JV-10"}},
        {"letter case ignored with a number", "jv-", "10", true, none, none, {"JV-10"}},
        {"a % typed is a character", "JV-%", "", true, none, none, {}},
        {"an _ typed is a character", "J_-", "", true, none, none, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoucherSearchFilter filter;
        filter.prefix = c.prefix;
        filter.number = c.number;
        // A session id left unset means every session.
        if (c.currentSession)
            filter.sessionId = m_current;
        filter.from = c.from;
        filter.to = c.to;
        const db::RecordSet rows = searchVouchers(db(), filter, QStringLiteral("Star Traders"));
        QStringList found;
        for (int r = 0; r < rows.recordCount(); ++r)
            found << rows.value(r, QStringLiteral("VoucherNo")).toString();
        EXPECT_EQ(found, c.found);
    }
}

// The amount listed is the voucher's amount: a journal of 500 on each side
// lists 500, a cash payment of 300 and 200 lists 500 however its cash lines
// were stored.
TEST_P(VoucherSearchTest, ListsEachVoucherWithItsAmountSessionAndRemarks)
{
    VoucherSearchFilter filter;
    // The session has to be set here: the other session's JV-1 of 7 shares its key in the hash
    // below, and one amount would replace the other.
    filter.sessionId = m_current;
    const db::RecordSet rows = searchVouchers(db(), filter, QStringLiteral("Star Traders"));
    QHash<QString, double> amounts;
    for (int r = 0; r < rows.recordCount(); ++r) {
        amounts.insert(rows.value(r, QStringLiteral("VoucherNo")).toString(),
                       rows.value(r, QStringLiteral("NetAmount")).toDouble());
        // The title is the text passed in the call, repeated on each row.
        EXPECT_EQ(rows.value(r, QStringLiteral("BusinessUnitTitle")).toString(), QStringLiteral("Star Traders"));
        EXPECT_EQ(rows.value(r, QStringLiteral("SessionID")).toLongLong(), m_current);
        EXPECT_EQ(rows.value(r, QStringLiteral("SessionTitle")).toString(), QString::number(today().year()));
    }
    EXPECT_DOUBLE_EQ(amounts.value(QStringLiteral("JV-1")), 500);
    EXPECT_DOUBLE_EQ(amounts.value(QStringLiteral("CP-1")), 500);
    // CP-2 has two cash lines, 300 and 200, against two debits of the same amounts. Its amount is
    // one side, 500; adding up both sides would give 1000.
    EXPECT_DOUBLE_EQ(amounts.value(QStringLiteral("CP-2")), 500);
    EXPECT_DOUBLE_EQ(amounts.value(QStringLiteral("SI-1")), 90);
    // Row 0 is JV-2, the earliest by date and the voucher that was given remarks.
    EXPECT_EQ(rows.value(0, QStringLiteral("MasterRemarks")).toString(), QStringLiteral("opening cash"));
}

ORVEX_DB_TEST(VoucherSearchTest);

} // namespace
} // namespace orvex::test
