/*
 * Drives the document store through saving, loading, updating, removing and finding trade
 * documents, and checks the rows left in the database. The fixture builds a document for each
 * screen family, and the shared comparison helpers check what comes back field by field. Besides
 * the round trip, the tests cover numbering and remarks, the previous balance, refused or failing
 * saves that must leave nothing behind, and two connections saving at once. Several expected
 * numbers and row counts depend on what was saved earlier in the same test, so the order of the
 * saves matters.
 */
#include "TradeStoreFixture.h"

#include <limits>

#include "accounts/DocumentSave.h"
#include "platform/ui/RecordNavigator.h"

#include <latch>
#include <set>
#include <thread>

namespace orvex::test {
namespace {

using namespace trade;

// The checks are non-fatal, so one run reports each field that differs, with the place given in
// where. The doubles are compared with the few-ulp tolerance of EXPECT_DOUBLE_EQ, which leaves no
// room for a difference of a cent.
void expectSameLine(const TradeLine& got, const TradeLine& want, const std::string& where)
{
    EXPECT_EQ(got.itemId, want.itemId) << where;
    EXPECT_EQ(got.code, want.code) << where;
    EXPECT_EQ(got.title, want.title) << where;
    EXPECT_EQ(got.batchNo, want.batchNo) << where;
    EXPECT_EQ(got.expiry, want.expiry) << where;
    EXPECT_DOUBLE_EQ(got.qty, want.qty) << where;
    EXPECT_DOUBLE_EQ(got.bonus, want.bonus) << where;
    EXPECT_DOUBLE_EQ(got.rate, want.rate) << where;
    EXPECT_DOUBLE_EQ(got.amount, want.amount) << where;
    EXPECT_DOUBLE_EQ(got.taxPercent, want.taxPercent) << where;
    EXPECT_DOUBLE_EQ(got.taxAmount, want.taxAmount) << where;
    EXPECT_DOUBLE_EQ(got.discPercent, want.discPercent) << where;
    EXPECT_DOUBLE_EQ(got.discAmount, want.discAmount) << where;
    EXPECT_DOUBLE_EQ(got.net, want.net) << where;
    EXPECT_DOUBLE_EQ(got.pSize, want.pSize) << where;
    EXPECT_DOUBLE_EQ(got.packs, want.packs) << where;
    EXPECT_DOUBLE_EQ(got.lose, want.lose) << where;
    EXPECT_DOUBLE_EQ(got.packRate, want.packRate) << where;
    EXPECT_DOUBLE_EQ(got.fQty, want.fQty) << where;
    EXPECT_DOUBLE_EQ(got.fat, want.fat) << where;
}

// Suits only families that store the full set of amounts; expectRoundTrip picks a narrower
// comparison for the others.
void expectSameTotals(const Totals& got, const Totals& want, const std::string& where)
{
    EXPECT_EQ(got.count, want.count) << where;
    EXPECT_DOUBLE_EQ(got.amount, want.amount) << where;
    EXPECT_DOUBLE_EQ(got.tax, want.tax) << where;
    EXPECT_DOUBLE_EQ(got.itemDiscount, want.itemDiscount) << where;
    EXPECT_DOUBLE_EQ(got.expense, want.expense) << where;
    EXPECT_DOUBLE_EQ(got.gross, want.gross) << where;
    EXPECT_DOUBLE_EQ(got.invDiscount, want.invDiscount) << where;
    EXPECT_DOUBLE_EQ(got.net, want.net) << where;
    EXPECT_DOUBLE_EQ(got.cash, want.cash) << where;
    EXPECT_DOUBLE_EQ(got.addLess, want.addLess) << where;
}

// Adds to the trade store fixture a sample document per family and the comparison of a loaded
// document with the one sent. Which fields are filled and compared follows the column flags of the
// screen's setup, so a new column needs a value in familyDocument and a check in expectRoundTrip.
class DocumentStoreTest : public TradeStoreTest {
protected:
    // One document per screen family, each filling the columns only its
    // family keeps: walk-in names and category, pack sizes, loose units and
    // expiry, fat, the stock reference, the source invoice.
    DocumentValue familyDocument(const ScreenSetup& s)
    {
        const QString n = QString::fromLatin1(s.name);
        const EntryModel model = s.store.entryModel;
        // Two lines with different items and figures, so a load that swaps or merges lines is
        // noticed.
        std::vector<TradeLine> lines{line(s, m_soap, 2, 50), line(s, m_nails, 3, 12.5)};
        TypedTotals typed;
        typed.expense = 20;
        typed.invDiscAmount = 5;
        typed.cash = 30;
        // The side of the trade picks the party: a sale kind gets the customer, the rest the
        // supplier. The stock and order branches below set their own party whatever the money side
        // says.
        qint64 party = s.store.kind->money == MoneySet::Sale ? Customer : Supplier;
        if (model == EntryModel::SalePack || model == EntryModel::PurchasePack) {
            lines[0].lose = 5;
            lines[0].expiry = QDate(2027, 6, 30);
            lines[0].taxPercent = 5;
            lines[0].discPercent = 10;
            // The line was already computed from its first figures, so it has to be computed again
            // after an input changes. Without this its amounts would be stale, and the totals
            // would be built from them.
            computeLine(s.store.model, lines[0], 2);
            typed.master = DiscountMaster::Percent;
            typed.invDiscPercent = 2;
        } else if (model == EntryModel::PurchaseFat) {
            // Only the first line carries fat figures and its rate is replaced as well; the second
            // stays a plain line, so the family is also tested with a line that leaves those
            // columns unused.
            lines[0].fQty = 37;
            lines[0].fat = 4.3;
            lines[0].rate = 1000;
            computeLine(s.store.model, lines[0], 2);
        } else if (model == EntryModel::Stock) {
            party = Supplier;
        } else if (s.store.kind->isOrder()) {
            party = Customer;
        } else {
            // Reached by the standard sale and purchase families and the walk-in sale. Tax and
            // bonus sit on one line and the discount on the other, so a value stored against the
            // wrong line fails the comparison.
            lines[0].bonus = 1;
            lines[0].taxPercent = 16;
            lines[1].discPercent = 10;
            computeLine(s.store.model, lines[0], 2);
            computeLine(s.store.model, lines[1], 2);
            // A negative figure, so that the sign has to survive the round trip too.
            typed.addLess = -3;
            if (model == EntryModel::SaleWalkIn) {
                typed.master = DiscountMaster::Percent;
                typed.invDiscPercent = 4;
            }
        }
        DocumentValue d = document(s, lines, party, typed);
        DocumentHeaderValue& h = d.header;
        h.remarks = QStringLiteral("Delivered to the shop");
        if (s.store.columns.people) {
            h.bookedBy = Salesman;
            // An order is given no deliverer, and the 0 is expected back from load as it was sent.
            h.deliveredBy = s.store.kind->isOrder() ? 0 : Salesman;
        }
        if (s.store.columns.billNo)
            h.billNo = QStringLiteral("B-77");
        // One header field serves two uses: the walk-in family keeps the key of the category made
        // in SetUp there, the other families with this column a fixed number.
        if (s.store.columns.trans)
            h.trans = model == EntryModel::SaleWalkIn ? m_category : 250001;
        if (s.store.columns.names) {
            h.customerName = QStringLiteral("Ahmad");
            h.fatherName = QStringLiteral("Karim");
        }
        // The stock reference travels in customerName, the same field that holds the walk-in
        // customer's name. It is set after the names, so it would replace the name if a setup ever
        // had both columns.
        if (s.store.columns.refNo)
            h.customerName = QStringLiteral("GRN 5");
        // Only the two return screens name a source invoice. No invoice numbered 12 has to exist:
        // the number is kept as given.
        if (n == u"SR" || n == u"PR")
            h.sourceNo = n == u"SR" ? QStringLiteral("SI-12") : QStringLiteral("PI-12");
        return d;
    }

    void SetUp() override
    {
        // The base set-up has to run first, since the insert below needs its database. The
        // category's key comes from the database, so familyDocument must not be called before this
        // is done.
        TradeStoreTest::SetUp();
        m_category = db().insertReturningId(
            QStringLiteral("INSERT INTO Combos (ComboCode, ComboName) VALUES (3, 'Walk-in')"), {},
            QStringLiteral("ComboID"));
    }

    // What a screen sends back when the loaded document is saved again unchanged.
    static DocumentValue asEntered(const LoadedDocument& loaded, const DocumentValue& original)
    {
        // Header and lines are the loaded ones, so a field that load loses would be lost again by
        // the update and show in the second comparison. The totals are the original ones, because
        // some families do not read all of them back.
        DocumentValue d;
        d.header = loaded.header;
        d.lines = loaded.lines;
        d.totals = original.totals;
        return d;
    }

    void expectRoundTrip(const ScreenSetup& s, const DocumentValue& sent, const LoadedDocument& got,
                         const std::string& where)
    {
        // The remarks are left out of this comparison because the store may replace them: a
        // walk-in sale gets the preset text in place of the one typed.
        const DocumentHeaderValue& h = got.header;
        EXPECT_EQ(got.entryModel, s.store.entryModel) << where;
        EXPECT_EQ(h.date, sent.header.date) << where;
        EXPECT_EQ(h.party, sent.header.party) << where;
        EXPECT_EQ(h.bookedBy, sent.header.bookedBy) << where;
        EXPECT_EQ(h.deliveredBy, sent.header.deliveredBy) << where;
        EXPECT_EQ(h.trans, sent.header.trans) << where;
        EXPECT_EQ(h.billNo, sent.header.billNo) << where;
        EXPECT_EQ(h.customerName, sent.header.customerName) << where;
        EXPECT_EQ(h.fatherName, sent.header.fatherName) << where;
        EXPECT_EQ(h.sourceNo, sent.header.sourceNo) << where;
        // Fatal, because the loop below indexes got.lines by the size of the sent lines. It leaves
        // only this helper; the calling test goes on.
        ASSERT_EQ(got.lines.size(), sent.lines.size()) << where;
        for (std::size_t i = 0; i < sent.lines.size(); ++i)
            expectSameLine(got.lines[i], sent.lines[i], where + " line " + std::to_string(i));
        // Three depths of comparison: the full totals where the family has all the amount columns,
        // expense, discount and net where it has the stock ones, and just the amount for the rest.
        // A family without a column for the discount percent must load it as 0, whatever was
        // typed.
        if (s.store.columns.amounts) {
            expectSameTotals(got.totals, sent.totals, where);
            EXPECT_DOUBLE_EQ(got.invDiscPercent, s.store.columns.invDiscPercent ? sent.totals.invDiscPercent : 0)
                << where;
        } else if (s.store.columns.stockAmounts) {
            EXPECT_DOUBLE_EQ(got.totals.expense, sent.totals.expense) << where;
            EXPECT_DOUBLE_EQ(got.totals.invDiscount, sent.totals.invDiscount) << where;
            EXPECT_DOUBLE_EQ(got.totals.net, sent.totals.net) << where;
        } else {
            EXPECT_DOUBLE_EQ(got.totals.amount, sent.totals.amount) << where;
        }
    }

    qint64 m_category = 0;
};

// Saved, read back, updated unchanged and read back again, every family
// keeps its own columns, and every posted document balances.
TEST_P(DocumentStoreTest, EachFamilyKeepsItsColumnsThroughSaveAndUpdate)
{
    // The names share one database and nothing is cleared between them, so the documents add up to
    // the counts checked after the loop: ten vouchers and one order.
    for (const char* name : {"SI", "SI3", "SI2", "SR", "PI", "PI3", "PI2", "PR", "STR", "STI", "SO"}) {
        SCOPED_TRACE(name);
        const ScreenSetup s = screenSetup(name);
        DocumentStore store(db(), s.store);
        const DocumentValue sent = familyDocument(s);
        const SavedTradeDocument saved = store.saveNew(sent, context(*s.store.kind));

        const std::optional<LoadedDocument> first = store.load(saved.id);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->number, saved.number);
        expectRoundTrip(s, sent, *first, "saved");

        // The loaded document is sent back, not the original, so the pair load and update is
        // tested as a screen uses it.
        store.update(saved.id, asEntered(*first, sent), context(*s.store.kind));
        const std::optional<LoadedDocument> second = store.load(saved.id);
        ASSERT_TRUE(second.has_value());
        expectRoundTrip(s, sent, *second, "updated");

        if (!s.store.kind->isOrder()) {
            // Two item lines must give at least three posting rows, since the other side of the
            // entry needs a row of its own. Orders are skipped because they post nothing.
            EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"),
                                  {saved.id}).toInt(), int(sent.lines.size()));
            EXPECT_EQ(imbalance(saved.id), 0) << "debits equal credits";
        }
    }
    EXPECT_EQ(count(QStringLiteral("Voucher")), 10);
    EXPECT_EQ(count(QStringLiteral("Orders")), 1);
}

// Clears the stored family of a saved document and expects load to work it out from the filled
// columns. This relies on familyDocument filling the columns that tell the families apart; leaving
// out the loose units or the fat, for example, would take away what the inference goes by.
TEST_P(DocumentStoreTest, RowsSavedWithoutEntryModelAreGivenTheirFamilyByTheirColumns)
{
    const std::pair<const char*, EntryModel> cases[] = {
        {"SI", EntryModel::SaleStd},          {"SI3", EntryModel::SaleWalkIn},   {"SI2", EntryModel::SalePack},
        {"PI", EntryModel::PurchaseStd},      {"PI3", EntryModel::PurchaseFat},  {"PI2", EntryModel::PurchasePack},
        {"STR", EntryModel::Stock},
    };
    for (const auto& [name, family] : cases) {
        SCOPED_TRACE(name);
        const ScreenSetup s = screenSetup(name);
        DocumentStore store(db(), s.store);
        const qint64 id = store.saveNew(familyDocument(s), context(*s.store.kind)).id;
        // Proves that the save wrote the family itself, so that the NULL set next is what forces
        // the inference.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT EntryModel FROM Voucher WHERE VoucherID = ?"), {id}).toInt(),
                  static_cast<int>(family));
        db().exec(QStringLiteral("UPDATE Voucher SET EntryModel = NULL WHERE VoucherID = ?"), {id});
        // Any screen of the prefix reads it: the standard one of the kind here.
        const ScreenSetup reader = screenSetup(s.store.kind->money == MoneySet::Sale ? "SI" : "PI");
        // The reader has the columns of the standard screen but the kind of the saved document.
        // For STR this means a standard sale or purchase setup, chosen by the kind's money side,
        // that still looks for stock documents.
        StoreConfig readerConfig = reader.store;
        readerConfig.kind = s.store.kind;
        EXPECT_EQ(DocumentStore(db(), readerConfig).load(id)->entryModel, family);
    }
}

// Needs no database, so it is a plain test outside the fixture. The cases fix the order of
// precedence: a valid stored value, then stock, then pack, then fat on the purchase side or
// walk-in on the sale side, and the standard family when nothing matches.
TEST(InferEntryModel, StoredValueFirstThenPackFatWalkInColumns)
{
    // The stored 4 wins although the pack flag is set and the money side is a sale, both of which
    // contradict it.
    EXPECT_EQ(inferEntryModel(QVariant(4), true, false, false, MoneySet::Sale, false), EntryModel::PurchaseFat);
    EXPECT_EQ(inferEntryModel(QVariant(9), false, false, false, MoneySet::Sale, false), EntryModel::SaleStd)
        << "a value out of range is inferred";
    const QVariant none;
    EXPECT_EQ(inferEntryModel(none, true, true, true, MoneySet::Sale, true), EntryModel::Stock);
    EXPECT_EQ(inferEntryModel(none, true, true, true, MoneySet::Purchase, false), EntryModel::PurchasePack);
    EXPECT_EQ(inferEntryModel(none, false, true, true, MoneySet::Purchase, false), EntryModel::PurchaseFat);
    // The same three flags as the line above with only the money side changed: a sale passes over
    // the fat flag and lets the walk-in flag decide, while a purchase does the reverse.
    EXPECT_EQ(inferEntryModel(none, false, true, true, MoneySet::Sale, false), EntryModel::SaleWalkIn);
    EXPECT_EQ(inferEntryModel(none, false, false, true, MoneySet::Purchase, false), EntryModel::PurchaseStd);
}

// Another workstation saved the number shown at New: the document takes the
// next one, and its preset remark and every posting remark say so.
TEST_P(DocumentStoreTest, RemarkAndLinesCarryTheNumberTheSaveTook)
{
    // SI and SI3 draw from one number series. The SI pass uses 1 and 2 and the SI3 pass 3 and 4,
    // which is why the documents after the loop are numbered 5 and 6; changing this list changes
    // those expectations.
    for (const char* name : {"SI", "SI3", "STR", "SO"}) {
        SCOPED_TRACE(name);
        const ScreenSetup s = screenSetup(name);
        const QString prefix = s.store.kind->remarkPrefix;
        auto other = openSecondConnection();
        const QString shown =
            DocumentStore(*other, s.store).saveNew(familyDocument(s), context(*s.store.kind)).number;

        DocumentValue mine = familyDocument(s);
        // Imitates a screen that still shows the number taken meanwhile, both in the number field
        // and inside the preset remark. If the other connection saved 1, this document must end up
        // as 2 in both places.
        mine.header.number = shown;
        mine.header.remarks = prefix + shown;
        DocumentStore store(db(), s.store);
        const SavedTradeDocument saved = store.saveNew(mine, context(*s.store.kind));
        const QString taken = QString::number(shown.toInt() + 1);
        ASSERT_EQ(saved.number, taken);
        EXPECT_EQ(store.load(saved.id)->header.remarks, prefix + taken);
        if (s.store.kind->isOrder())
            continue;
        const db::RecordSet lines =
            db().query(QStringLiteral("SELECT Remarks FROM VoucherDetails WHERE VoucherID = ?"), {saved.id});
        ASSERT_GT(lines.recordCount(), 0);
        const QString base = prefix + taken;
        for (int r = 0; r < lines.recordCount(); ++r) {
            const QString remark = lines.value(r, 0).toString();
            // A posting remark is the preset alone or the preset followed by a comma and more
            // text. Asking for the comma keeps a remark with number 21 from passing for number 2.
            EXPECT_TRUE(remark == base || remark.startsWith(base + QStringLiteral(", "))) << remark.toStdString();
        }
    }

    // A typed remark stays; the walk-in screens write the preset whatever was shown.
    const ScreenSetup si = screenSetup("SI");
    DocumentValue typed = familyDocument(si);
    // Starts like a preset but goes on, so it counts as typed text and must not be rewritten to
    // the number the save takes.
    typed.header.remarks = QStringLiteral("SI.No. 1 for Ali");
    DocumentStore siStore(db(), si.store);
    const qint64 typedId = siStore.saveNew(typed, context(*si.store.kind)).id;
    EXPECT_EQ(siStore.load(typedId)->header.remarks, QStringLiteral("SI.No. 1 for Ali"));
    // The header keeps the typed words while the posting rows still carry the number taken, so no
    // row may have a remark that starts otherwise.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"
                                         " AND Remarks NOT LIKE 'SI.No. 5%'"),
                          {typedId}).toInt(),
              0);
    const ScreenSetup walkIn = screenSetup("SI3");
    DocumentValue forced = familyDocument(walkIn);
    forced.header.remarks = QStringLiteral("anything");
    DocumentStore walkInStore(db(), walkIn.store);
    const qint64 forcedId = walkInStore.saveNew(forced, context(*walkIn.store.kind)).id;
    EXPECT_EQ(walkInStore.load(forcedId)->header.remarks, QStringLiteral("SI.No. 6"));
}

TEST_P(DocumentStoreTest, SourceNumberIsNullWhenNoSourceWasGiven)
{
    const ScreenSetup s = screenSetup("SR");
    DocumentStore store(db(), s.store);
    DocumentValue none = familyDocument(s);
    // Blanks alone count as no source, and the column must hold NULL for them, not an empty or
    // blank text.
    none.header.sourceNo = QStringLiteral("  ");
    const qint64 withoutId = store.saveNew(none, context(*s.store.kind)).id;
    const qint64 withId = store.saveNew(familyDocument(s), context(*s.store.kind)).id;
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT SVoucherNo FROM Voucher WHERE VoucherID = ?"), {withoutId}).isNull());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SVoucherNo FROM Voucher WHERE VoucherID = ?"), {withId}).toString(),
              QStringLiteral("SI-12"));
}

// The previous balance is the saved party's over the session, read inside
// the save; an update leaves the document's own lines out.
TEST_P(DocumentStoreTest, PreviousBalanceIsTheSavedPartysWithoutTheDocumentItself)
{
    setOpening(Customer, 100);
    setOpening(OtherCustomer, -20);
    const ScreenSetup s = screenSetup("SI");
    DocumentStore store(db(), s.store);
    const SaveContext ctx = context(*s.store.kind);
    // One soap at 50 on top of the opening 100 makes the 150 expected below as the next invoice's
    // previous balance.
    const DocumentValue earlier = document(s, {line(s, m_soap, 1, 50)}, Customer);
    store.saveNew(earlier, ctx);   // the customer owes 150 now

    const DocumentValue invoice = document(s, {line(s, m_soap, 2, 40)}, Customer);
    const qint64 id = store.saveNew(invoice, ctx).id;
    const auto stored = [&] {
        return db().scalar(QStringLiteral("SELECT PrvBalance FROM Voucher WHERE VoucherID = ?"), {id}).toDouble();
    };
    EXPECT_DOUBLE_EQ(stored(), 150);
    // The invoice of 2 at 40 is already posted, so without an id to leave out the balance is 150 +
    // 80 = 230. Passing the id takes its own 80 off again.
    EXPECT_DOUBLE_EQ(store.previousBalance(Customer, ctx), 230) << "the label while entering counts every line";
    EXPECT_DOUBLE_EQ(store.previousBalance(Customer, ctx, id), 150);

    // The quantity changes to 3, so the document's own lines now come to 120. Had the old or the
    // new lines been counted, the stored balance would be 230 or 270 instead of 150.
    store.update(id, document(s, {line(s, m_soap, 3, 40)}, Customer), ctx);
    EXPECT_DOUBLE_EQ(stored(), 150) << "the updated document leaves itself out";
    store.update(id, document(s, {line(s, m_soap, 3, 40)}, OtherCustomer), ctx);
    EXPECT_DOUBLE_EQ(stored(), -20) << "the party saved, not the one shown before";
    EXPECT_DOUBLE_EQ(store.load(id)->prvBalance, -20);
}

// Another workstation deleted the document while it was being edited: the
// update says so and writes nothing, not even orphan lines.
TEST_P(DocumentStoreTest, UpdateOfADocumentDeletedElsewhereIsRefusedAndWritesNothing)
{
    // One posting kind and one order, because the two keep their header and lines in different
    // tables.
    for (const char* name : {"SI", "SO"}) {
        SCOPED_TRACE(name);
        const ScreenSetup s = screenSetup(name);
        DocumentStore store(db(), s.store);
        const DocumentValue doc = familyDocument(s);
        const qint64 id = store.saveNew(doc, context(*s.store.kind)).id;
        // A second document that nobody deletes, to show that the refused update and the removal
        // elsewhere leave its lines alone.
        const qint64 kept = store.saveNew(doc, context(*s.store.kind)).id;
        auto other = openSecondConnection();
        DocumentStore(*other, s.store).remove(id);

        EXPECT_THROW(store.update(id, doc, context(*s.store.kind)), accounts::DocumentGoneError);
        // The refusal must also end the transaction, or the connection would carry it into the
        // next save.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_FALSE(store.load(id).has_value());
        const QString lines = s.store.kind->isOrder()
                                  ? QStringLiteral("SELECT COUNT(*) FROM OrderDetails WHERE OrderID = ?")
                                  : QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?");
        EXPECT_EQ(db().scalar(lines, {id}).toInt(), 0);
        EXPECT_EQ(store.load(kept)->lines.size(), doc.lines.size());

        store.remove(kept);
        EXPECT_FALSE(store.load(kept).has_value());
        EXPECT_EQ(db().scalar(lines, {kept}).toInt(), 0);
    }
    // The sum over the four tables catches header or line rows left behind by either pass, since
    // each document made here has been removed.
    EXPECT_EQ(count(QStringLiteral("Voucher")) + count(QStringLiteral("VoucherDetails")) +
                  count(QStringLiteral("Orders")) + count(QStringLiteral("OrderDetails")),
              0);
}

// The third posting line fails in the database: nothing of the invoice
// remains, the items keep their rates, and the number is not used up.
TEST_P(DocumentStoreTest, AFailureAtTheThirdPostingLineLeavesNothing)
{
    // The trigger texts below repeat this number as a literal, so the two have to be changed
    // together.
    constexpr qint64 Refused = 999999;
    // PostgreSQL needs a function for the trigger to call, while the other database raises the
    // error in the trigger body. Both use the same message, which the check on the error relies
    // on.
    if (backend() == db::Backend::Postgres) {
        db().exec(QStringLiteral("CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN"
                                 " RAISE EXCEPTION 'line refused'; END $$ LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON VoucherDetails FOR EACH ROW"
                                 " WHEN (NEW.AccountNo = 999999) EXECUTE FUNCTION refuse_line()"));
    } else {
        db().exec(QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON VoucherDetails"
                                 " WHEN NEW.AccountNo = 999999 BEGIN SELECT RAISE(ABORT, 'line refused'); END"));
    }
    const ScreenSetup s = screenSetup("PI");
    DocumentStore store(db(), s.store);
    TradeLine taxed = line(s, m_soap, 2, 10);
    // Without a tax percent there would be no tax line, the refused account would not be used, and
    // the save would succeed.
    taxed.taxPercent = 5;
    computeLine(s.store.model, taxed, 2);
    const DocumentValue doc = document(s, {taxed, line(s, m_oil, 1, 30)}, Supplier);
    SaveContext ctx = context(*s.store.kind);
    ctx.accounts.tax = Refused;   // lines: soap, oil, then the tax line

    try {
        store.saveNew(doc, ctx);
        FAIL() << "saved";
    } catch (const accounts::DocumentSaveError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("line refused"))) << error.message().toStdString();
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("Voucher")), 0);
    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 0);
    // The rate is back at 0, so the change the purchase makes to its items is undone together with
    // the document's rows.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT PRate2 FROM Items WHERE ItemID = ?"), {m_soap}).toDouble(), 0);

    // With the real tax account the trigger's condition no longer matches, so the same document
    // saves, and it gets number 1 because the failed attempt took none.
    ctx.accounts.tax = context(*s.store.kind).accounts.tax;
    EXPECT_EQ(store.saveNew(doc, ctx).number, QStringLiteral("1"));
}

// Totals that disagree with the lines, or a negative net (which posts no
// party line), would leave the books out of balance: neither save nor update
// writes such a document.
TEST_P(DocumentStoreTest, ADocumentThatWouldNotBalanceIsNeverWritten)
{
    const ScreenSetup s = screenSetup("SI");
    DocumentStore store(db(), s.store);
    const SaveContext ctx = context(*s.store.kind);
    const DocumentValue sound = document(s, {line(s, m_soap, 2, 50)}, Customer);
    const qint64 id = store.saveNew(sound, ctx).id;
    const int linesBefore = count(QStringLiteral("VoucherDetails"));

    DocumentValue stale = sound;
    // The lines still come to 100 while the net says 101, so debits and credits would differ by 1.
    stale.totals.net += 1;
    DocumentValue negative = sound;
    // These totals agree with each other, 100 less 150 being -50, so it is the sign of the net
    // that has to be refused here.
    negative.totals.invDiscount = 150;
    negative.totals.net = -50;
    for (const DocumentValue* bad : {&stale, &negative}) {
        EXPECT_THROW(store.saveNew(*bad, ctx), accounts::DocumentSaveError);
        EXPECT_THROW(store.update(id, *bad, ctx), accounts::DocumentSaveError);
    }
    EXPECT_EQ(count(QStringLiteral("Voucher")), 1);
    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), linesBefore);
    EXPECT_DOUBLE_EQ(store.load(id)->totals.net, 100);
}

// A line too large for the money columns, or a figure that is not a number,
// never reaches the books: the cents arithmetic refuses it instead of wrapping,
// and the store says what it refused. Texts past their column are refused
// alike on both databases.
TEST_P(DocumentStoreTest, FiguresAndTextsTheColumnsCannotHoldAreNeverWritten)
{
    const ScreenSetup s = screenSetup("SI");
    DocumentStore store(db(), s.store);
    const SaveContext ctx = context(*s.store.kind);
    const DocumentValue sound = document(s, {line(s, m_soap, 2, 50)}, Customer);
    const qint64 id = store.saveNew(sound, ctx).id;
    const int linesBefore = count(QStringLiteral("VoucherDetails"));

    // 999,999 times 999,999,999 is close to 1,000,000,000,000,000, about a thousand times the
    // limit named in the message.
    DocumentValue huge = document(s, {line(s, m_soap, 999999, 999999999)}, Customer);
    DocumentValue notANumber = sound;
    // NaN makes any greater-than or less-than test false, so a check against an upper limit alone
    // would let it pass; it needs a check and a message of its own.
    notANumber.lines[0].amount = std::numeric_limits<double>::quiet_NaN();
    notANumber.totals.net = notANumber.totals.gross = std::numeric_limits<double>::quiet_NaN();
    DocumentValue longRemarks = sound;
    // One character more than the column holds, so the limit is tested right at its edge.
    longRemarks.header.remarks = QString(256, QLatin1Char('r'));
    DocumentValue brokenBill = sound;
    // Half of a surrogate pair standing alone is not valid Unicode text and has no UTF-8 form.
    brokenBill.header.billNo = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B");
    const std::pair<const DocumentValue*, QString> cases[] = {
        {&huge, QStringLiteral("An amount is too large: a figure must be below 1,000,000,000,000.")},
        {&notANumber, QStringLiteral("An amount is not a number that can be stored.")},
        {&longRemarks, QStringLiteral("Remarks can hold at most 255 characters; 256 were typed.")},
        {&brokenBill, QStringLiteral("BillNo holds a character that cannot be stored")},
    };
    for (const auto& [bad, message] : cases) {
        // Each bad document is tried as a new save and as an update of the sound one, since either
        // way could write it. A wrongly accepted one is recorded without stopping, so the
        // remaining cases still run.
        for (const bool update : {false, true}) {
            try {
                if (update)
                    store.update(id, *bad, ctx);
                else
                    store.saveNew(*bad, ctx);
                ADD_FAILURE() << "written: " << message.toStdString();
            } catch (const accounts::DocumentSaveError& error) {
                EXPECT_TRUE(error.message().contains(message)) << error.message().toStdString();
            }
        }
    }
    EXPECT_EQ(count(QStringLiteral("Voucher")), 1);
    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), linesBefore);
    EXPECT_DOUBLE_EQ(store.load(id)->totals.net, 100);
}

// Two workstations save invoices to one customer at the same moment: every
// invoice has its own number, its remarks carry it, and each previous balance
// counts exactly the invoices numbered before it.
TEST_P(DocumentStoreTest, ConcurrentSavesNeverShareANumberAndChainTheirBalances)
{
    constexpr int PerWorkstation = 12;
    const ScreenSetup s = screenSetup("SI");
    const DocumentValue doc = document(s, {line(s, m_soap, 1, 10)}, Customer);
    const SaveContext ctx = context(*s.store.kind);
    // Both threads open their connection before they wait here, so the time that takes does not
    // keep the saves from overlapping.
    std::latch start(2);
    // Each thread writes to its own list and the lists are read after both joins, so no lock is
    // needed.
    std::vector<std::string> errors[2];
    auto workstation = [&](int which) {
        auto connection = db::Connection::open(database().settings());
        DocumentStore store(*connection, s.store);
        start.arrive_and_wait();
        for (int i = 0; i < PerWorkstation; ++i) {
            try {
                store.saveNew(doc, ctx);
            } catch (const std::exception& error) {
                errors[which].push_back(error.what());
            }
        }
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errors[0].empty() && errors[1].empty()) << (errors[0].empty() ? errors[1] : errors[0]).front();

    const db::RecordSet rows = db().query(QStringLiteral("SELECT VoucherID, VoucherNo, Remarks, PrvBalance FROM Voucher"));
    ASSERT_EQ(rows.recordCount(), 2 * PerWorkstation);
    std::set<QString> numbers;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString voucherNo = rows.value(r, 1).toString();
        // Cuts off the three characters of the SI- prefix, so SI-7 gives 7. Each invoice is for
        // 10, so number 7 must show a previous balance of 60; a save that read the balance before
        // another one committed would show less.
        const int n = voucherNo.mid(3).toInt();
        numbers.insert(voucherNo);
        EXPECT_EQ(rows.value(r, 2).toString(), QStringLiteral("SI.No. %1").arg(n));
        EXPECT_DOUBLE_EQ(rows.value(r, 3).toDouble(), 10.0 * (n - 1)) << voucherNo.toStdString();
        EXPECT_EQ(imbalance(rows.value(r, 0).toLongLong()), 0);
    }
    // A set drops duplicates, so a size of 24 means that no number was given twice.
    EXPECT_EQ(int(numbers.size()), 2 * PerWorkstation);
}

// The navigator walks the kind's documents of every session; the jump reads
// the number as a whole number and prefers the current session, then the
// latest document.
TEST_P(DocumentStoreTest, NavigatorAndJumpFindTheKindsDocumentsInEverySession)
{
    const ScreenSetup s = screenSetup("SI");
    DocumentStore store(db(), s.store);
    const SaveContext ctx = context(*s.store.kind);
    const DocumentValue doc = document(s, {line(s, m_soap, 1, 10)}, Customer);
    const qint64 first = store.saveNew(doc, ctx).id;   // SI-1
    for (int i = 0; i < 4; ++i)
        store.saveNew(doc, ctx);                      // SI-2 .. SI-5
    // The older session is filled last, so its documents have the higher keys. That separates
    // choosing by session from choosing the latest document.
    const qint64 old = addSession(7);
    SaveContext oldCtx = ctx;
    oldCtx.sessionId = old;
    const qint64 oldFirst = store.saveNew(doc, oldCtx).id;   // SI-1 of the old session, a higher id
    const qint64 oldSecond = store.saveNew(doc, oldCtx).id;  // SI-2 there
    const ScreenSetup sr = screenSetup("SR");
    DocumentStore(db(), sr.store).saveNew(document(sr, {line(sr, m_soap, 1, 10)}, Customer), context(*sr.store.kind));

    ui::NavigationState state;
    state.baseSql = store.navigatorSql();
    state.baseParams = store.navigatorParams();
    ASSERT_TRUE(ui::navigateRecord(db(), store.navigatorTable(), store.navigatorKey(), state, ui::NavigateRefresh));
    EXPECT_EQ(state.recordCount, 7) << "every SI document, no return";
    // A refresh lands on the last document of the kind. The return saved after it has a higher key
    // and must not be picked.
    EXPECT_EQ(state.currentId, oldSecond);

    EXPECT_EQ(store.findByNumber(QStringLiteral("01"), m_session), first);
    EXPECT_EQ(store.findByNumber(1, old), oldFirst);
    // The old session has no number 5, so the search falls back to the current one. The next check
    // rules out that both calls merely returned 0 for not found.
    EXPECT_EQ(store.findByNumber(5, old), store.findByNumber(QStringLiteral("5"), m_session));
    EXPECT_NE(store.findByNumber(5, old), 0);
    EXPECT_EQ(store.findByNumber(QStringLiteral("9"), m_session), 0);
    EXPECT_EQ(store.findByNumber(QStringLiteral("0"), m_session), 0);

    // Two of the number in another session: the latest.
    const qint64 again = db().insertReturningId(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, 'SI-2', ?)"), {m_today, old},
        QStringLiteral("VoucherID"));
    // Three documents now carry number 2 and none belongs to the session asked for, so the one
    // with the highest key is expected.
    EXPECT_EQ(store.findByNumber(2, 999), again);
}

TEST_P(DocumentStoreTest, OrdersAreNumberedPerSessionAndNavigatedOverOrders)
{
    const ScreenSetup s = screenSetup("SO");
    DocumentStore store(db(), s.store);
    const DocumentValue doc = familyDocument(s);
    store.saveNew(doc, context(*s.store.kind));
    SaveContext old = context(*s.store.kind);
    old.sessionId = addSession(7);
    // The other session starts again at 1, and the save after it continues the current session
    // with 2, so neither session disturbs the other's count.
    EXPECT_EQ(store.saveNew(doc, old).number, QStringLiteral("1"));
    EXPECT_EQ(store.saveNew(doc, context(*s.store.kind)).number, QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("Voucher")), 0) << "an order posts nothing";

    ui::NavigationState state;
    state.baseSql = store.navigatorSql();
    state.baseParams = store.navigatorParams();
    ui::navigateRecord(db(), store.navigatorTable(), store.navigatorKey(), state, ui::NavigateRefresh);
    EXPECT_EQ(state.recordCount, 3);
    // Holds because the current session's second order was saved last, which makes it the one a
    // refresh lands on.
    EXPECT_EQ(store.findByNumber(QStringLiteral("2"), m_session), state.currentId);
}

TEST_P(DocumentStoreTest, DetailAccountsInUse)
{
    const ScreenSetup s = screenSetup("SI");
    DocumentStore store(db(), s.store);
    EXPECT_TRUE(store.isDetailAccount(Customer));
    EXPECT_FALSE(store.isDetailAccount(130000)) << "a group";
    EXPECT_FALSE(store.isDetailAccount(0));
    db().exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = ?"), {Customer});
    // The account was found usable a moment ago and changed by direct SQL since, so the answer has
    // to be read afresh and not remembered by the store.
    EXPECT_FALSE(store.isDetailAccount(Customer));
}

ORVEX_DB_TEST(DocumentStoreTest);

} // namespace
} // namespace orvex::test
