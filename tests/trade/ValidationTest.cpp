/*
 * Pins down the refusals that entry lines, whole documents and stock checks give, without using a
 * database. The validation tests walk tables of cases: each case takes a line or document, usually
 * a sound one with a change made to it, and compares the resulting message character by character,
 * often with its title and focus. soap() supplies the line and validDocument() the document. The
 * checks take pointers to grids, lines and headers, so the values built in a test have to live
 * until the check has run.
 */
#include "trade/StockCheck.h"
#include "trade/Validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace orvex::test {
namespace {

using namespace trade;

// Gives item 3 with computed figures; the defaults make 2 at 50, an amount of 100. Tests that
// overwrite a field afterwards do not compute again, so the other figures stay as they were.
TradeLine soap(double qty = 2, double rate = 50)
{
    TradeLine l;
    l.itemId = 3;
    l.title = QStringLiteral("Soap");
    l.qty = qty;
    l.rate = rate;
    computeLine(LineModel::Standard13, l, 2);
    return l;
}

// The grid already holds item 3, so the cases without quantity and without rate are duplicates
// too. That they get the quantity and rate messages shows that both are checked before the
// duplicate.
TEST(EntryValidation, FirstFailureWinsWithItsWordsAndFocus)
{
    const std::vector<TradeLine> grid{soap()};
    struct Case {
        const char* what;
        TradeLine line;
        bool allowDuplicate;
        const char* text;
        const char* title;
        MessageIcon icon;
        const char* focus;
    };
    TradeLine noItem = soap();
    noItem.itemId = 0;
    TradeLine other = soap();
    other.itemId = 9;
    // The amount of 0 is refused as a missing rate although the rate is 1. Item 9 is not in the
    // grid, so the line is no duplicate.
    TradeLine tiny = soap(0.001, 1);   // rounds to an amount of 0
    tiny.itemId = 9;
    const Case cases[] = {
        {"no item", noItem, false, " Product Title is Missing", "", MessageIcon::Critical, "dbc_Item"},
        {"no quantity", soap(0, 50), false, "Product Quantity is Missing", "", MessageIcon::Information, "txt_Qty"},
        {"no rate", soap(2, 0), false, "Product Rate is Missing", "Missing Informtion", MessageIcon::Critical,
         "txt_Rate"},
        {"an amount that rounds to nothing", tiny, false, "Product Rate is Missing", "Missing Informtion",
         MessageIcon::Critical, "txt_Rate"},
        {"duplicate", soap(), false, "This Product has Been Already Entered...", "", MessageIcon::Information,
         "dbc_Item"},
    };
    for (const Case& c : cases) {
        EntryCheck check;
        check.line = c.line;
        check.grid = &grid;
        check.allowDuplicate = c.allowDuplicate;
        const auto refusal = checkEntry(check);
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(refusal->title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(refusal->icon, c.icon) << c.what;
        EXPECT_EQ(refusal->focus, QString::fromLatin1(c.focus)) << c.what;
    }
    // The other side of the duplicate rule: item 3 passes when duplicates are allowed, and item 9
    // passes without that because the grid does not hold it.
    EntryCheck duplicateAllowed;
    duplicateAllowed.line = soap();
    duplicateAllowed.grid = &grid;
    duplicateAllowed.allowDuplicate = true;
    EXPECT_FALSE(checkEntry(duplicateAllowed));
    duplicateAllowed.line = other;
    duplicateAllowed.allowDuplicate = false;
    EXPECT_FALSE(checkEntry(duplicateAllowed));
}

// Figures past what the money columns hold to the cent, and texts their
// columns cannot hold, are refused at entry naming the box, never wrapped.
TEST(EntryValidation, FiguresAndBatchesTheColumnsCannotHoldAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString tooLarge = QStringLiteral(" is too large: a figure must be below 1,000,000,000,000.");
    const QString notANumber = QStringLiteral(" is not a number that can be stored.");
    TradeLine batch = soap();
    batch.batchNo = QString(21, QLatin1Char('b'));
    TradeLine brokenBatch = soap();
    // 0xDFFF is the second half of a surrogate pair standing alone, which makes the text invalid
    // Unicode.
    brokenBatch.batchNo = QStringLiteral("B") + QChar(0xDFFF);
    TradeLine nanAmount = soap();
    nanAmount.amount = nan;
    TradeLine hugeBonus = soap();
    // Exactly the limit is already refused, because a figure has to be below it; the largest line
    // in the table, at 999,999,999,999.99, passes.
    hugeBonus.bonus = 1e12;
    TradeLine hugeTax = soap();
    hugeTax.taxAmount = -inf;
    struct Case {
        const char* what;
        TradeLine line;
        QString text;   // empty: the line is added
        const char* focus;
    };
    // In the first case both figures are within the limit but their product is about 10^15, so the
    // amount is named. In the second the rate and the amount are both 10^12, and the rate is named
    // because it is checked first. The infinite quantity is named ahead of its amount in the same
    // way.
    const Case cases[] = {
        {"999,999 x 999,999,999", soap(999999, 999999999), "Amount" + tooLarge, "txt_Rate"},
        {"a rate past the limit", soap(1, 1e12), "Rate" + tooLarge, "txt_Rate"},
        {"an infinite quantity", soap(inf, 5), "Qty" + notANumber, "txt_Qty"},
        {"a rate that is not a number", soap(2, nan), "Rate" + notANumber, "txt_Rate"},
        {"an amount that is not a number", nanAmount, "Amount" + notANumber, "txt_Rate"},
        {"a bonus past the limit", hugeBonus, "Bonus" + tooLarge, "txt_Qty"},
        {"an infinite tax", hugeTax, "S.Tax Amount" + notANumber, "txt_Rate"},
        {"the largest line", soap(1, 999999999999.99), {}, ""},
        {"a batch past its column", batch, "Batch # can hold at most 20 characters; 21 were typed.", "txt_BatchNo"},
        {"a broken batch", brokenBatch,
         "Batch # holds a character that cannot be stored (a NUL or a broken Unicode character). Please type it again.",
         "txt_BatchNo"},
    };
    for (const Case& c : cases) {
        EntryCheck check;
        check.line = c.line;
        const auto refusal = checkEntry(check);
        // An accepted line is compared as an empty string, which lets one table hold refused and
        // accepted cases. Qt treats null and empty strings as equal, so QString() also matches an
        // empty focus.
        EXPECT_EQ(refusal ? refusal->text : QString(), c.text) << c.what;
        EXPECT_EQ(refusal ? refusal->focus : QString(), QString::fromLatin1(c.focus)) << c.what;
        // The same line in a document is refused at the save too.
        const std::vector<TradeLine> lines{c.line};
        // Fills just enough for a document that passes with a sound line, so the line decides the
        // result. The focus is not compared, because a line refused at the save points at the
        // grid, as the pack test below shows.
        DocumentCheck document;
        document.kind = &docKind(DocKindId::SaleInvoice);
        document.number = 1;
        document.party = 900;
        document.lines = &lines;
        document.accounts = {1, 2, 3, 4, 5, 6, 7};
        const auto atSave = checkDocument(document);
        EXPECT_EQ(atSave ? atSave->text : QString(), c.text) << c.what;
    }
}

// The baseline that the document cases start from. It keeps a pointer to lines, so the caller must
// pass a vector that outlives the check. Fixed dates make the result independent of the day the
// test runs, and the date equals the work date, the last day allowed. The accounts are numbered 1
// to 7 so that a case can single one out by its number.
DocumentCheck validDocument(const std::vector<TradeLine>& lines)
{
    DocumentCheck c;
    c.kind = &docKind(DocKindId::SaleInvoice);
    c.date = QDate(2026, 12, 17);
    c.workDate = QDate(2026, 12, 17);
    c.sessionFrom = QDate(2026, 7, 1);
    c.number = 4;
    c.party = 900;
    c.requireBookedBy = true;
    c.bookedBy = 40;
    c.lines = &lines;
    c.totals = computeTotals(lines, {}, {TotalsPolicy::SaleGross, InvDisc::AmountOnly, CashBox::Editable, true, 2});
    c.accounts = {1, 2, 3, 4, 5, 6, 7};
    return c;
}

// A pack line is charged for what it counts: each part it charges needs its
// rate, and packs need a pack size to be counted at all.
TEST(EntryValidation, PackLinesChargeOnlyWhatTheyCount)
{
    // With a size of 12, one pack at pack rate 0 is refused even though a loose rate of 5 is
    // given. With no size, 2 packs would count 2 x 0 = 0 units, so they are refused with or
    // without loose units beside them, while 3 loose units alone pass. The last case counts 2 x 12
    // + 3 = 27 units and passes on its pack rate, without a loose rate.
    const struct {
        const char* what;
        double pSize, packs, lose, packRate, looseRate;
        const char* text;   // empty: the line is sound
    } cases[] = {
        {"a loose rate with no pack rate prices no pack", 12, 1, 0, 0, 5, "Product Rate is Missing"},
        {"packs of no size", 0, 2, 0, 60, 5, "This Product has no Pack Size: enter its Quantity in Lose only..."},
        {"packs of no size beside loose units", 0, 2, 3, 60, 5,
         "This Product has no Pack Size: enter its Quantity in Lose only..."},
        {"loose units of an item with no pack size", 0, 0, 3, 60, 5, ""},
        {"packs and loose units", 12, 2, 3, 60, 0, ""},
    };
    for (const auto& c : cases) {
        TradeLine l;
        l.itemId = 3;
        l.pSize = c.pSize;
        l.packs = c.packs;
        l.lose = c.lose;
        l.packRate = c.packRate;
        l.rate = c.looseRate;
        computeLine(LineModel::PackLoose18, l, 2);
        EntryCheck check;
        check.model = LineModel::PackLoose18;
        check.line = l;
        // Names the box that gets the focus when the quantity is at fault; the tests above leave
        // it unset and get txt_Qty.
        check.qtyFocus = QStringLiteral("txt_Packs");
        const auto refusal = checkEntry(check);
        const std::vector<TradeLine> lines{l};
        DocumentCheck saved = validDocument(lines);
        saved.model = LineModel::PackLoose18;
        const auto atSave = checkDocument(saved);
        // An empty text marks a line that both checks must accept. The message after EXPECT_FALSE
        // is evaluated only when the expectation fails, so the refusal is dereferenced only when
        // there is one.
        if (*c.text == 0) {
            EXPECT_FALSE(refusal) << c.what << ": " << refusal->text.toStdString();
            EXPECT_FALSE(atSave) << c.what << ": " << atSave->text.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->text, QString::fromLatin1(c.text)) << c.what;
        ASSERT_TRUE(atSave) << c.what;
        EXPECT_EQ(atSave->text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(atSave->focus, QStringLiteral("Grid")) << c.what;
        if (c.pSize == 0)
            EXPECT_EQ(refusal->focus, QStringLiteral("txt_Packs")) << c.what;
    }
}

TEST(DocumentValidation, FirstFailureWinsInTheOrderTheUserMeetsThem)
{
    const std::vector<TradeLine> lines{soap()};
    // The case lambdas store the addresses of none and zeroLine in the check, so both are named
    // variables that live through the loop.
    const std::vector<TradeLine> none;
    const std::vector<TradeLine> zeroLine{soap(0, 5)};
    struct Case {
        const char* what;
        std::function<void(DocumentCheck&)> change;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"entry line in use", [](DocumentCheck& c) { c.entryLineInUse = true; }, "First Clear the above entry....",
         "Saving Validation"},
        {"date after the work date", [](DocumentCheck& c) { c.date = c.workDate.addDays(1); },
         "Entry Date Can't Greater then Current Date...", "Date Missing"},
        {"date before the session", [](DocumentCheck& c) { c.date = c.sessionFrom.addDays(-1); },
         "Entry Date Can't Less Than Current Session Start Date...", "Date Missing"},
        {"no number", [](DocumentCheck& c) { c.number = 0; }, "Invalid or Missing V.No.", "Saving Validation"},
        {"no party", [](DocumentCheck& c) { c.party = 0; }, "Please SELECT a Valid Customer Party Name...",
         "Saving Validation"},
        {"no booked-by", [](DocumentCheck& c) { c.bookedBy = 0; }, "Please SELECT a Valid Booked By Person Name...",
         "Saving Validation"},
        {"no delivered-by where required",
         [](DocumentCheck& c) {
             c.requireDeliveredBy = true;
             c.deliveredBy = 0;
         },
         "Please SELECT a Valid Delivered By Person Name...", "Saving Validation"},
        {"no line", [&](DocumentCheck& c) { c.lines = &none; }, "Sorry, Empty Detail Of Voucher Not Allowed....",
         "Saving Validation"},
        {"a line of quantity 0", [&](DocumentCheck& c) { c.lines = &zeroLine; }, "Product Quantity is Missing", ""},
        {"negative net", [](DocumentCheck& c) { c.totals.net = -1; }, "Net Amount can't be negative",
         "Saving Validation"},
        {"sale account unset", [](DocumentCheck& c) { c.accounts.item = 0; }, "Setting SaleAccount is not configured",
         "Saving Validation"},
        {"expense account unset with an Add/Less",
         [](DocumentCheck& c) {
             c.totals.addLess = 3;
             c.accounts.expense = 0;
         },
         "Setting SaleExpenseAccount is not configured", "Saving Validation"},
        {"cash account not a detail account", [](DocumentCheck& c) {
             c.party = 130001;
             // Turns down account 6 alone. The message names Cash, so number 6 is the cash
             // account, and being set is not enough for it: it must also be a detail account.
             c.isDetailAccount = [](qint64 account) { return account != 6; };
         },
         "Setting Cash is not configured", "Saving Validation"},
    };
    for (const Case& c : cases) {
        DocumentCheck check = validDocument(lines);
        c.change(check);
        const auto refusal = checkDocument(check);
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(refusal->title, QString::fromLatin1(c.title)) << c.what;
    }
    // The unchanged document passes, so each refusal above comes from its case's change.
    EXPECT_FALSE(checkDocument(validDocument(lines)));
    DocumentCheck onTheEdges = validDocument(lines);
    // The first day of the session is inside the range; the other end, the work date, is covered
    // by the unchanged document above.
    onTheEdges.date = onTheEdges.sessionFrom;
    EXPECT_FALSE(checkDocument(onTheEdges)) << "the session's first day is allowed";
    DocumentCheck order = validDocument(none);
    // The kind supplies the noun: an empty sale invoice is reported as a Voucher, an empty sale
    // order as an Order.
    order.kind = &docKind(DocKindId::SaleOrder);
    EXPECT_EQ(checkDocument(order)->text, QStringLiteral("Sorry, Empty Detail Of Order Not Allowed...."));
}

TEST(DocumentValidation, HeaderTextsAndTotalsTheColumnsCannotHoldAreRefused)
{
    const std::vector<TradeLine> lines{soap()};
    const QString broken = QStringLiteral(" holds a character that cannot be stored (a NUL or a broken Unicode "
                                          "character). Please type it again.");
    struct Case {
        const char* what;
        std::function<void(DocumentCheck&, DocumentHeaderValue&)> change;
        QString text;   // empty: the document may be written
        QString focus;
    };
    // The limit on figures holds for negative values too, so an expense of -5e12 is too large. A
    // net of NaN needs its own refusal: NaN < 0 is false, so a rule against negative nets alone
    // would let it through.
    const Case cases[] = {
        {"remarks at their length", [](DocumentCheck&, DocumentHeaderValue& h) { h.remarks = QString(255, 'r'); },
         {}, {}},
        {"remarks past their length", [](DocumentCheck&, DocumentHeaderValue& h) { h.remarks = QString(256, 'r'); },
         "Remarks can hold at most 255 characters; 256 were typed.", "txt_Remarks"},
        {"an order's remarks past theirs",
         [](DocumentCheck& c, DocumentHeaderValue& h) {
             // The limit depends on the kind: 101 characters fit the 255 of a sale invoice but not
             // the 100 of an order.
             c.kind = &docKind(DocKindId::SaleOrder);
             h.remarks = QString(101, 'r');
         },
         "Remarks can hold at most 100 characters; 101 were typed.", "txt_Remarks"},
        {"a bill number by its caption",
         [](DocumentCheck& c, DocumentHeaderValue& h) {
             // The caption names the field in the message once its ampersand and trailing colon
             // are dropped, so the box is reported as Bill No.
             c.textCaptions.insert(QStringLiteral("BillNo"), QStringLiteral("Bill &No :"));
             h.billNo = QString(16, '1');
         },
         "Bill No can hold at most 15 characters; 16 were typed.", "txt_BillNo"},
        {"a stock reference in its own box",
         [](DocumentCheck& c, DocumentHeaderValue& h) {
             // Caption and focus are both looked up by the field name, so a screen that shows this
             // field under another label gets a refusal naming its own label and box.
             c.textCaptions.insert(QStringLiteral("CustomerName"), QStringLiteral("Ref. No :"));
             c.textFocus.insert(QStringLiteral("CustomerName"), QStringLiteral("txt_RefNo"));
             // 0xD800 opens a surrogate pair, but B follows instead of the second half, so the
             // text is broken in the middle.
             h.customerName = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B");
         },
         "Ref. No" + broken, "txt_RefNo"},
        {"a father's name with a NUL",
         [](DocumentCheck&, DocumentHeaderValue& h) { h.fatherName = QStringLiteral("A") + QChar(0) + 'B'; },
         "Father Name" + broken, "txt_FatherName"},
        {"a source number past its length",
         [](DocumentCheck&, DocumentHeaderValue& h) { h.sourceNo = QStringLiteral("SI-") + QString(18, '9'); },
         "Source No can hold at most 20 characters; 21 were typed.", "txt_SVNo"},
        {"cash past the limit", [](DocumentCheck& c, DocumentHeaderValue&) { c.totals.cash = 1e12; },
         "Cash is too large: a figure must be below 1,000,000,000,000.", "txt_CashPaid"},
        {"a net that is not a number",
         [](DocumentCheck& c, DocumentHeaderValue&) { c.totals.net = std::numeric_limits<double>::quiet_NaN(); },
         "Net Amount is not a number that can be stored.", "txt_InvDiscAmount"},
        {"an expense past the limit", [](DocumentCheck& c, DocumentHeaderValue&) { c.totals.expense = -5e12; },
         "Expense is too large: a figure must be below 1,000,000,000,000.", "txt_Expense"},
    };
    for (const Case& c : cases) {
        DocumentHeaderValue header;
        DocumentCheck check = validDocument(lines);
        check.header = &header;
        c.change(check, header);
        const auto refusal = checkDocument(check);
        EXPECT_EQ(refusal ? refusal->text : QString(), c.text) << c.what;
        EXPECT_EQ(refusal ? refusal->focus : QString(), c.focus) << c.what;
    }
}

TEST(StockCheck, VerdictBySetting)
{
    // The arguments are the setting, the stock at hand, the quantity wanted and the item name.
    // With 5 in stock, 5 pass and 6 do not: setting 1 asks and setting 2 refuses. Settings 0 and 3
    // let 6 through with nothing in stock.
    EXPECT_EQ(stockVerdict(1, 5, 5, QStringLiteral("Soap")).kind, StockVerdict::Pass) << "exactly enough";
    const StockVerdict ask = stockVerdict(1, 5, 6, QStringLiteral("Soap"));
    EXPECT_EQ(ask.kind, StockVerdict::Ask);
    EXPECT_EQ(ask.text, QStringLiteral("There is InSufficent Stock Qty For This Item [ Soap ] \r\n Do You Want To "
                                       "Stock Out This Product in Negative Stock..."));
    const StockVerdict refuse = stockVerdict(2, 5, 6, QStringLiteral("Soap"));
    EXPECT_EQ(refuse.kind, StockVerdict::Refuse);
    EXPECT_EQ(refuse.text, QStringLiteral("There is InSufficent Stock Qty For This Item [ Soap ] "));
    EXPECT_EQ(stockVerdict(0, 0, 6, QStringLiteral("Soap")).kind, StockVerdict::Pass);
    EXPECT_EQ(stockVerdict(3, 0, 6, QStringLiteral("Soap")).kind, StockVerdict::Pass);
}

TEST(StockCheck, RowsOfOneItemShareItsStock)
{
    TradeLine a = soap(3, 1);
    // A bonus leaves the stock too, so this row takes 3 + 1 = 4.
    a.bonus = 1;
    TradeLine b = soap(4, 1);
    TradeLine other = soap(50, 1);
    other.itemId = 8;
    const std::vector<TradeLine> grid{a, other, b};
    EXPECT_EQ(takenByOtherRows(grid, 3), 8);
    // Leaving out row 0 removes its 4 from the 8, so a row does not count against itself.
    EXPECT_EQ(takenByOtherRows(grid, 3, 0), 4);
    // Rows are served in grid order. Of the 6 in stock the first soap row takes 4 and passes; the
    // second wants 4 and finds 2, so it alone is reported. The row of item 8 between them draws on
    // its own stock of 100.
    const auto verdicts = checkAllRows(grid, 2, [](qint64 item) { return item == 3 ? 6.0 : 100.0; });
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].row, 2) << "the second soap row finds only 2 left";
    EXPECT_TRUE(checkAllRows(grid, 2, [](qint64) { return 100.0; }).empty());
}

} // namespace
} // namespace orvex::test
