#include "trade/StockCheck.h"
#include "trade/Validation.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace trade;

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
    EntryCheck duplicateAllowed;
    duplicateAllowed.line = soap();
    duplicateAllowed.grid = &grid;
    duplicateAllowed.allowDuplicate = true;
    EXPECT_FALSE(checkEntry(duplicateAllowed));
    duplicateAllowed.line = other;
    duplicateAllowed.allowDuplicate = false;
    EXPECT_FALSE(checkEntry(duplicateAllowed));
}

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
        check.qtyFocus = QStringLiteral("txt_Packs");
        const auto refusal = checkEntry(check);
        const std::vector<TradeLine> lines{l};
        DocumentCheck saved = validDocument(lines);
        saved.model = LineModel::PackLoose18;
        const auto atSave = checkDocument(saved);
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
    EXPECT_FALSE(checkDocument(validDocument(lines)));
    DocumentCheck onTheEdges = validDocument(lines);
    onTheEdges.date = onTheEdges.sessionFrom;
    EXPECT_FALSE(checkDocument(onTheEdges)) << "the session's first day is allowed";
    DocumentCheck order = validDocument(none);
    order.kind = &docKind(DocKindId::SaleOrder);
    EXPECT_EQ(checkDocument(order)->text, QStringLiteral("Sorry, Empty Detail Of Order Not Allowed...."));
}

TEST(StockCheck, VerdictBySetting)
{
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
    a.bonus = 1;
    TradeLine b = soap(4, 1);
    TradeLine other = soap(50, 1);
    other.itemId = 8;
    const std::vector<TradeLine> grid{a, other, b};
    EXPECT_EQ(takenByOtherRows(grid, 3), 8);
    EXPECT_EQ(takenByOtherRows(grid, 3, 0), 4);
    const auto verdicts = checkAllRows(grid, 2, [](qint64 item) { return item == 3 ? 6.0 : 100.0; });
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].row, 2) << "the second soap row finds only 2 left";
    EXPECT_TRUE(checkAllRows(grid, 2, [](qint64) { return 100.0; }).empty());
}

} // namespace
} // namespace orvex::test
