/*
 * Checks the account voucher rules as plain functions: the tests fill fact structures by hand,
 * with no screen or database, and pass them with a kind's configuration to checkVoucher for a save
 * or checkEntry for one entry line. Both return either nothing, meaning accepted, or the first
 * refusal with its text and the control to focus. Further tests cover the summing of amounts, the
 * postings built from voucher rows, remarks that carry the voucher number, and the lock on
 * editing. Money is summed in whole ten-thousandths, so 0.1 counts as 1000, and posted amounts are
 * positive for credits and negative for debits.
 */
#include "accounts/AccountsError.h"
#include "accounts/LockRule.h"
#include "accounts/VoucherRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvex::test {
namespace {

using namespace accounts;

// The case tables keep the addresses of these configurations, so voucherKind has to return a
// reference to an object that outlives the test, not a temporary.
const VoucherKindConfig& jv() { return voucherKind(VoucherKind::Journal); }
const VoucherKindConfig& cp() { return voucherKind(VoucherKind::CashPayment); }
const VoucherKindConfig& cr() { return voucherKind(VoucherKind::CashReceipt); }

VoucherRow row(qint64 account, double amount, Side side, const QString& remarks = {})
{
    return {account, QStringLiteral("Account %1").arg(account), amount, side, remarks};
}

// Every check failing at once: each kind reports the first of its own order,
// and with that one mended, the next.
TEST(VoucherRules, EachKindRunsItsSaveChecksInItsOwnOrder)
{
    const QDate today(2026, 3, 10);
    VoucherFacts failing;
    failing.sessionChosen = false;
    failing.number = 0;
    failing.lineCount = 0;
    // In ten-thousandths: 1.0000 against 0.9000, so the balance check fails for the kind that has
    // one.
    failing.totals = VoucherTotals{10000, 9000};
    failing.date = today.addDays(1);   // after the work date ...
    failing.workDate = today;
    // The session starts on 15 March and the voucher is dated 11 March, with 10 March as the work
    // date. No real session looks like this, but it makes both date checks fail together, so their
    // order can be seen.
    failing.sessionFrom = today.addDays(5);   // ... and before the session's start

    const QString session = QStringLiteral("Please Select The Session");
    const QString number = QStringLiteral("Invalid or Missing V.No.");
    const QString lines = QStringLiteral("Sorry, Empty Detail Of Voucher Not Allowed....");
    const QString balance = QStringLiteral("Total Debit And Total Credit Amount Must Be Equal...");
    const QString future = QStringLiteral("Entry Date Can't Greater then Current Date...");
    const QString early = QStringLiteral("Entry Date Can't Less Than Current Session Start Date...");
    struct Case {
        const VoucherKindConfig* kind;
        QStringList order;
    };
    // The journal tests number, lines and balance before the dates. The cash kinds test the dates
    // straight after the session and have no balance check, so their totals stay unequal to the
    // end without a refusal.
    const Case cases[] = {
        {&jv(), {session, number, lines, balance, future, early}},
        {&cp(), {session, future, early, number, lines}},
        {&cr(), {session, future, early, number, lines}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->objectName.toStdString());
        VoucherFacts f = failing;
        QStringList seen;
        // Each turn mends just the fault that was reported, so the next call reveals the check
        // that comes after it. The loop ends when nothing is refused, and the texts collected are
        // then the order of the checks.
        while (const auto refusal = checkVoucher(*c.kind, f)) {
            seen << refusal->text;
            if (refusal->text == session)
                f.sessionChosen = true;
            else if (refusal->text == number)
                f.number = 14;
            else if (refusal->text == lines)
                f.lineCount = 2;
            else if (refusal->text == balance)
                f.totals = VoucherTotals{10000, 10000};
            else if (refusal->text == future)
                f.date = today.addDays(-1);
            else if (refusal->text == early)
                f.sessionFrom = f.date;
            // A refusal with an unknown text mends nothing and would repeat for ever. Six is the
            // number of different faults set up, so a seventh refusal stops the test.
            ASSERT_LE(seen.size(), 6);
        }
        EXPECT_EQ(seen, c.order);
    }
}

TEST(VoucherRules, SaveRefusalsNameTheirBoxAndFocus)
{
    VoucherFacts f;
    f.workDate = QDate(2026, 3, 10);
    f.sessionFrom = QDate(2026, 1, 1);
    f.date = f.workDate;
    f.sessionChosen = true;
    f.number = 3;
    f.lineCount = 1;
    // The totals differ by 0.01 and everything else passes, so the balance is the one possible
    // ground for refusal.
    f.totals = VoucherTotals{500, 400};
    auto r = checkVoucher(jv(), f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, QStringLiteral("Saving Validation"));
    EXPECT_EQ(r->focus, QStringLiteral("txt_AccountNo"));
    EXPECT_FALSE(checkVoucher(cp(), f)) << "a cash voucher has no balance check";

    f.totals = VoucherTotals{500, 500};
    // The totals now agree and the date is 31 December 2025, one day before the session starts,
    // which leaves the date as the only fault.
    f.date = f.sessionFrom.addDays(-1);
    r = checkVoucher(cr(), f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, QStringLiteral("Date Missing"));
    EXPECT_EQ(r->focus, QStringLiteral("dtp_Date"));
    // The first and last days pass.
    for (const QDate day : {f.sessionFrom, f.workDate}) {
        // Both ends of the range are allowed: a voucher may be dated on the session's first day or
        // on the work date itself.
        f.date = day;
        EXPECT_FALSE(checkVoucher(jv(), f));
    }
    // A row taken back into the entry line and not added again would be lost:
    // every kind refuses the save.
    f.takenBackHeld = true;
    // The loop above left the voucher dated on the work date and passing, so the row still held in
    // the entry line is the sole reason for these refusals.
    for (const VoucherKindConfig* kind : {&jv(), &cp(), &cr()}) {
        r = checkVoucher(*kind, f);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, QStringLiteral("First Clear the above entry...."));
        EXPECT_EQ(r->focus, QStringLiteral("txt_AccountNo"));
    }
}

TEST(VoucherRules, AmountsAreKeptToTheCentSoTotalsBalanceExactly)
{
    // 0.125 and 0.375 are exact in binary, so they are true ties between two cents, and a tie goes
    // to the even cent: 12.5 cents become 12 and 37.5 become 38. Rounding halves upward would give
    // 0.13 for the first.
    EXPECT_DOUBLE_EQ(voucherAmount(QStringLiteral("0.125")), 0.12);
    EXPECT_DOUBLE_EQ(voucherAmount(QStringLiteral("0.375")), 0.38);
    EXPECT_DOUBLE_EQ(voucherAmount(QStringLiteral("100.004")), 100);
    // The leading number is read and the text after it ignored; empty text counts as zero.
    EXPECT_DOUBLE_EQ(voucherAmount(QStringLiteral("12kg")), 12);
    EXPECT_DOUBLE_EQ(voucherAmount(QString()), 0);

    // 0.1 added thirty times is 3 exactly, as 0.1 + 0.2 against 0.3 is.
    std::vector<VoucherRow> rows;
    // Thirty debits of 1000 ten-thousandths make 30000, the same integer as the single credit of
    // 3. Adding 0.1 thirty times as a double would drift away from 3.
    for (int i = 0; i < 30; ++i)
        rows.push_back(row(110002 + i, 0.1, Side::Dr));
    rows.push_back(row(210001, 3, Side::Cr));
    VoucherTotals t = voucherTotals(rows);
    EXPECT_EQ(t.debitTenThousandths, t.creditTenThousandths);
    EXPECT_DOUBLE_EQ(t.debit(), 3);
    t = voucherTotals({row(1, 0.1, Side::Dr), row(2, 0.2, Side::Dr), row(3, 0.3, Side::Cr)});
    EXPECT_EQ(t.debitTenThousandths, t.creditTenThousandths);
    EXPECT_DOUBLE_EQ(voucherTotals({row(1, 150.5, Side::Dr), row(2, 49.5, Side::Dr)}).sum(), 200);
}

TEST(VoucherRules, EntryChecksInOrderWithTheKindsTexts)
{
    // The grid already holds 110002, so cases using that account reach the duplicate check, while
    // 110003 is new to it.
    const std::vector<VoucherRow> grid{row(110002, 100, Side::Dr)};
    struct Case {
        const VoucherKindConfig* kind;
        bool chosen;
        qint64 account;
        double amount;
        QString side;
        bool allowDuplicate;
        QString text;          // empty: the line is added
        VoucherRefusal::Icon icon;
        QString focus;
        bool clearAmount;
    };
    using Icon = VoucherRefusal::Icon;
    // The first row lacks account, amount and side together, and the account is reported first.
    // The duplicate rows use Cr although the grid's row is Dr: a repeated account is refused
    // whatever its side, unless duplicates are allowed. A missing amount asks for the box to be
    // cleared in the journal but not in the cash receipt.
    const Case cases[] = {
        {&jv(), false, 0, 0, {}, false, "Account Title is Missing...", Icon::Critical, "dbc_AccountTitle", false},
        {&cp(), false, 0, 5, {}, false, "Account Title is Missing", Icon::Critical, "dbc_AccountTitle", false},
        {&jv(), true, 110003, 0, "Dr", false, "Account Amount is Missing...", Icon::Information, "txt_Amount", true},
        {&cr(), true, 110003, 0, {}, false, "Account Amount is Missing", Icon::Information, "txt_Amount", false},
        {&jv(), true, 110003, 5, {}, false, "Dr or Cr Amount Choice is Missing", Icon::Plain, "Cbo_DrorCr", false},
        {&cp(), true, 110003, 5, {}, false, {}, Icon::Plain, {}, false},
        {&jv(), true, 110002, 5, "Cr", false, "This Account Name Transiction has Been Already Entered...",
         Icon::Information, "dbc_AccountTitle", false},
        {&cp(), true, 110002, 5, {}, false, "This Account Name Transiction has Been Already Entered...",
         Icon::Information, "dbc_AccountTitle", false},
        {&jv(), true, 110002, 5, "Cr", true, {}, Icon::Plain, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->objectName.toStdString() + " " + c.text.toStdString());
        EntryFacts f;
        f.accountChosen = c.chosen;
        f.accountNo = c.account;
        f.amount = c.amount;
        f.side = c.side;
        // The facts hold a pointer to the rows, not a copy, so the grid has to stay alive while
        // checkEntry runs.
        f.rows = &grid;
        f.allowDuplicate = c.allowDuplicate;
        const auto refusal = checkEntry(*c.kind, f);
        // For an accepted line the icon, focus and clearAmount columns are only fillers and are
        // not compared.
        if (c.text.isEmpty()) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, c.text);
        EXPECT_TRUE(refusal->title.isEmpty());
        EXPECT_EQ(refusal->icon, c.icon);
        EXPECT_EQ(refusal->focus, c.focus);
        EXPECT_EQ(refusal->clearAmount, c.clearAmount);
    }
}

TEST(VoucherRules, HostileAmountsAndRemarksAreRefusedNamingTheirBox)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString broken = QStringLiteral("Remarks holds a character that cannot be stored (a NUL or a broken "
                                          "Unicode character). Please type it again.");
    struct Case {
        double amount;
        QString remarks;
        QString text;   // empty: the line is added
        QString focus;
    };
    // The first row sits on both limits, the largest amount with two decimals below 1e12 and 255
    // characters of remarks, and passes. The next ones step just over or far beyond: 999999 times
    // 999999999 is nearly 1e15. In the last row 0xD800 is the first half of a surrogate pair with
    // no second half after it.
    const Case cases[] = {
        {999999999999.99, QString(255, QLatin1Char('r')), {}, {}},
        {1e12, {}, "Amount is too large: a figure must be below 1,000,000,000,000.", "txt_Amount"},
        {999999.0 * 999999999.0, {}, "Amount is too large: a figure must be below 1,000,000,000,000.", "txt_Amount"},
        {nan, {}, "Amount is not a number that can be stored.", "txt_Amount"},
        {std::numeric_limits<double>::infinity(), {}, "Amount is not a number that can be stored.", "txt_Amount"},
        {5, QString(256, QLatin1Char('r')), "Remarks can hold at most 255 characters; 256 were typed.",
         "txt_RemarksDetail"},
        {5, QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"), broken, "txt_RemarksDetail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EntryFacts f;
        f.accountChosen = true;
        f.accountNo = 110003;
        f.amount = c.amount;
        f.remarks = c.remarks;
        const auto refusal = checkEntry(cp(), f);
        // No refusal is compared as empty text and empty focus, so accepted and refused cases
        // share the same two checks.
        EXPECT_EQ(refusal ? refusal->text : QString(), c.text);
        EXPECT_EQ(refusal ? refusal->focus : QString(), c.focus);
    }

    // The header remarks, after the kind's own checks.
    VoucherFacts facts;
    facts.sessionChosen = true;
    facts.number = 1;
    facts.lineCount = 2;
    facts.totals = VoucherTotals{500, 500};
    facts.date = facts.workDate = facts.sessionFrom = QDate(2026, 3, 10);
    // U+0627 takes two bytes in UTF-8, yet the refusal speaks of 256, not 512: the limit counts
    // characters, not encoded bytes.
    facts.remarks = QString(256, QChar(0x0627));
    const auto refusal = checkVoucher(jv(), facts);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Remarks can hold at most 255 characters; 256 were typed."));
    EXPECT_EQ(refusal->focus, QStringLiteral("txt_RemarksMaster"));
    facts.remarks.chop(1);
    EXPECT_FALSE(checkVoucher(jv(), facts));

    // Sums in ten-thousandths are checked: rows that cannot be stored never wrap into a balance.
    EXPECT_THROW(voucherTotals({row(110002, 1e15, Side::Dr), row(110003, 1e15, Side::Cr)}), AccountsError);
    // NaN has no whole number of ten-thousandths, so it must raise an error instead of being
    // converted to some arbitrary integer.
    PostingLine unstorable;
    unstorable.amount = nan;
    EXPECT_THROW(imbalanceTenThousandths({unstorable}), AccountsError);
    // One line is 9999999999999900 ten-thousandths. Nine hundred of them make about 9.0e18, just
    // under the signed 64-bit limit of about 9.22e18; a thousand make about 1.0e19 and pass it.
    std::vector<PostingLine> many(900);
    for (PostingLine& line : many)
        line.amount = 999999999999.99;
    EXPECT_EQ(imbalanceTenThousandths(many), qint64(9999999999999900) * 900) << "a large sum that fits is exact";
    many.resize(1000, many.front());
    EXPECT_THROW(imbalanceTenThousandths(many), AccountsError) << "a sum past 64 bits is refused, never wrapped";
}

TEST(VoucherRules, CashVouchersPostTheCashSideOncePerRowOrOnceForAll)
{
    const std::vector<VoucherRow> rows{row(510001, 100, Side::Dr, QStringLiteral("rent")),
                                       row(510002, 50, Side::Dr, QStringLiteral("fuel"))};
    struct Expected {
        qint64 account;
        double amount;   // credits positive
        QString remarks;
    };
    // The sizes are compared first because the loop indexes both lists. A failed ASSERT leaves
    // only this lambda, so the later calls in the test still run.
    auto check = [](const std::vector<PostingLine>& lines, const std::vector<Expected>& expected) {
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].accountNo, expected[i].account) << i;
            EXPECT_DOUBLE_EQ(lines[i].amount, expected[i].amount) << i;
            EXPECT_EQ(lines[i].remarks, expected[i].remarks) << i;
        }
    };
    // With false, one cash line closes the voucher: 100 + 50 = 150 on the opposite side, carrying
    // the header remarks, so the postings sum to zero.
    check(voucherPostings(cp(), rows, {110001, false}, QStringLiteral("CP.V.No. 3")),
          {{510001, -100, "rent"}, {510002, -50, "fuel"}, {110001, 150, "CP.V.No. 3"}});
    // With true, each row is followed at once by its own cash line with the same amount reversed
    // and the row's remarks; the header remarks are not used.
    check(voucherPostings(cp(), rows, {110001, true}, QStringLiteral("CP.V.No. 3")),
          {{510001, -100, "rent"}, {110001, 100, "rent"}, {510002, -50, "fuel"}, {110001, 50, "fuel"}});
    // The receipt exchanges every side; blank header remarks name the voucher.
    check(voucherPostings(cr(), rows, {110001, false}, QStringLiteral("   ")),
          {{510001, 100, "rent"}, {510002, 50, "fuel"}, {110001, -150, "Cash Receipt Voucher"}});
    // Header remarks are trimmed before they go on the cash line.
    check(voucherPostings(cp(), rows, {110001, false}, QStringLiteral("  rent  ")),
          {{510001, -100, "rent"}, {510002, -50, "fuel"}, {110001, 150, "rent"}});
    // A journal voucher posts each row on its own side and nothing else.
    check(voucherPostings(jv(), {row(510001, 100, Side::Dr, "a"), row(210001, 100, Side::Cr, "b")}, {110001, false}, {}),
          {{510001, -100, "a"}, {210001, 100, "b"}});
}

TEST(VoucherRules, RemarksCarryTheNumberTheVoucherIsSavedUnder)
{
    // Remarks that are exactly the automatic text for the old number are rewritten for the new
    // one. With anything added, as in the third case, they count as typed and are kept.
    EXPECT_EQ(renumberedRemarks(jv(), QStringLiteral("JV.No. 14"), QStringLiteral("14"), QStringLiteral("15")),
              QStringLiteral("JV.No. 15"));
    EXPECT_EQ(renumberedRemarks(cp(), QStringLiteral("CP.V.No. 14"), QStringLiteral("14"), QStringLiteral("15")),
              QStringLiteral("CP.V.No. 15"));
    EXPECT_EQ(renumberedRemarks(jv(), QStringLiteral("JV.No. 14 rent"), QStringLiteral("14"), QStringLiteral("15")),
              QStringLiteral("JV.No. 14 rent"))
        << "typed remarks stay";
    // Blank line remarks become the kind's automatic text, with the number's leading zero dropped:
    // 015 gives 15. Typed remarks are only trimmed.
    EXPECT_EQ(lineRemarks(jv(), QStringLiteral("  "), QStringLiteral("015")), QStringLiteral("JV.No. 15"));
    EXPECT_EQ(lineRemarks(cr(), QStringLiteral(" rent "), QStringLiteral("15")), QStringLiteral("rent"));
    // The journal drops line breaks without putting a space in their place, so the two words join;
    // the cash payment keeps them.
    EXPECT_EQ(headerRemarksToSave(jv(), QStringLiteral("two\r\nlines")), QStringLiteral("twolines"));
    EXPECT_EQ(headerRemarksToSave(cp(), QStringLiteral("two\r\nlines")), QStringLiteral("two\r\nlines"));
}

// The account vouchers test the read-only mark first: it locks whatever the date.
TEST(VoucherRules, ReadOnlyLocksAVoucherOfAnyDay)
{
    const QDate today(2026, 12, 17);
    // Grants edit and delete alike, so in the table below a refusal can come only from the lock.
    const QString all = QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT");
    struct Case {
        bool readOnly;
        bool modifyBackDate;
        bool otherDay;
        bool allowed;
    };
    // In the first three rows the read-only mark wins even on the work date and even with
    // modifyBackDate. In the others an earlier day needs modifyBackDate, while the work date
    // itself is open without it.
    const Case cases[] = {
        {true, true, false, false},  {true, false, false, false}, {true, true, true, false},
        {false, true, true, true},   {false, false, false, true}, {false, false, true, false},
    };
    for (const Case& c : cases) {
        LockFacts f;
        f.voucherDate = c.otherDay ? today.addDays(-1) : today;
        f.workDate = today;
        f.readOnly = c.readOnly;
        f.modifyBackDate = c.modifyBackDate;
        f.readOnlyLocksAnyDay = true;
        const EditPermission p = editPermission(f, all);
        EXPECT_EQ(p.edit, c.allowed) << c.readOnly << c.modifyBackDate << c.otherDay;
        EXPECT_EQ(p.remove, c.allowed) << c.readOnly << c.modifyBackDate << c.otherDay;
    }
    // Nothing locks this voucher, so the rights text decides alone: EDIT is listed and DELETE is
    // not, which allows edit but not remove.
    LockFacts f;
    f.voucherDate = f.workDate = today;
    EXPECT_TRUE(editPermission(f, QStringLiteral("ALLOWED, EDIT")).edit);
    EXPECT_FALSE(editPermission(f, QStringLiteral("ALLOWED, EDIT")).remove);
}

} // namespace
} // namespace orvex::test
