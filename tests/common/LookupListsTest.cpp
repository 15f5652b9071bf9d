/*
 * Tests the search lists from which a user picks an account, item, company, rack, category,
 * network or batch. SetUp fills the database with rows chosen to be shown, filtered out or joined
 * to nothing; a test then tells ScriptedSearchList which row to pick, or to close, and calls the
 * search function. That order matters, because the function returns only once the list has been
 * answered. Afterwards the recorded list is checked for its set-up through expectShape and for its
 * rows through numbers and texts, and the returned value is compared with the id or code that the
 * list's return field promises.
 */
#include "DbTest.h"
#include "ScriptedSearchList.h"

#include "common/LookupLists.h"

#include <QMap>

#include <functional>

namespace orvex::test {
namespace {

using common::ItemFilter;

// A NULL becomes an empty string and is kept, so positions still match the rows.
QStringList texts(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out << v.toString();
    return out;
}

// A value that is not a number becomes 0 rather than being left out, so a wrong column shows up as
// a mismatch.
QList<qint64> numbers(const QVariantList& values)
{
    QList<qint64> out;
    for (const QVariant& v : values)
        out << v.toLongLong();
    return out;
}

// Holds the sample rows and the ids that the database gave them. Since the ids are not fixed,
// expected results use the members, while codes and account numbers are chosen here and can be
// written out in the tests.
class LookupListsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Inserted first, because the account below needs its id.
        m_area = db().insertReturningId(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Saddar', 1)"),
                                        {}, QStringLiteral("AreaID"));
        // Customers under 130000: one with an area, one without, one whose
        // area row is missing, one discontinued.
        addAccount(130002, "Bilal Traders", m_area, 0);
        // A null QVariant stores NULL: this customer has no area at all, which the list must tell
        // apart from the one below, whose area id 999 matches no Area row.
        addAccount(130003, "Zafar Store", QVariant(), 0);
        addAccount(130004, "Lost Area Mart", 999, 0);
        addAccount(130005, "Closed Shop", QVariant(), 1);
        // A supplier whose type holds an apostrophe.
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                 " ParentAccount, AccountLevel) VALUES (230002, 'O''Hara & Sons', 'SUPPLIER''S', 'Detail',"
                                 " 230000, 3)"));

        // Items get no type of their own in addItem. The type in an ItemFilter is that of the
        // item's group, so type 1 stands for the three items under Soaps and type 2 for Tallow.
        m_group = insertId("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'Soaps', 1)", "GroupID");
        m_otherGroup = insertId("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (2, 'Raw Stock', 2)", "GroupID");
        m_company = insertId("INSERT INTO Company (CompanyCode, CompanyName) VALUES (1, 'Lever')", "CompanyID");
        m_oldCompany = insertId("INSERT INTO Company (CompanyCode, CompanyName, Discontinue) VALUES (2, 'Gone Co', 1)",
                                "CompanyID");
        m_rack = insertId("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'Front')", "RackID");
        m_oldRack = insertId("INSERT INTO Rack (RackCode, RackName, Discontinue) VALUES (2, 'Back', 1)", "RackID");
        m_soap = addItem(1001, "8961000000011", "Lux Soap", m_group, m_company, m_rack, 0);
        // NULL barcode and a discontinued rack: neither may make the item drop out of the list.
        m_noBarcode = addItem(1002, QVariant(), "Safeguard", m_group, m_company, m_oldRack, 0);
        // Discontinued, like its company. Unlike accounts, companies and racks, items stay in
        // their list when they are discontinued, and this row proves it.
        m_oldItem = addItem(1003, "8961000000035", "Old Soap", m_group, m_oldCompany, m_rack, 1);
        // No company and no rack, so the item appears only if those tables are joined in a way
        // that keeps items without a match.
        m_rawItem = addItem(2001, "8961000000042", "Tallow", m_otherGroup, QVariant(), QVariant(), 0);

        // Active reads the other way round from its name: the list shows the rows with 0, Retail
        // and Export, and leaves out Wholesale, which has 1.
        insertId("INSERT INTO Combos (ComboCode, ComboName, Active, Type) VALUES (1, 'Retail', 0, 0)", "ComboID");
        insertId("INSERT INTO Combos (ComboCode, ComboName, Active, Type) VALUES (2, 'Wholesale', 1, 0)", "ComboID");
        insertId("INSERT INTO Combos (ComboCode, ComboName, Active, Type) VALUES (3, 'Export', 0, 1)", "ComboID");
    }

    qint64 insertId(const char* sql, const char* id)
    {
        return db().insertReturningId(QString::fromUtf8(sql), {}, QString::fromUtf8(id));
    }

    void addAccount(qint64 number, const char* title, const QVariant& area, int discontinue)
    {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                 " ParentAccount, AccountLevel, AreaID, Discontinue)"
                                 " VALUES (?, ?, 'ASSESTS', 'Detail', 130000, 3, ?, ?)"),
                  {number, QString::fromUtf8(title), area, discontinue});
    }

    // Group, company and rack are QVariants so that a null one stores NULL instead of an id of 0.
    // Returns the ItemID, which is not the same as the code passed in.
    qint64 addItem(int code, const QVariant& barcode, const char* name, const QVariant& group,
                   const QVariant& company, const QVariant& rack, int discontinue)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, SRate, PRate, GroupID, CompanyID, RackID,"
                           " Discontinue) VALUES (?, ?, ?, 10, 8, ?, ?, ?, ?)"),
            {code, barcode, QString::fromUtf8(name), group, company, rack, discontinue}, QStringLiteral("ItemID"));
    }

    // Batch stock as documents leave it: item lines of the current session
    // on the configured purchase (in) and sale (out) accounts. A batch sold
    // out, a line of an earlier session and one on another account show no
    // stock.
    void postBatchStock()
    {
        // The accounts are read from the configuration and not written out, because the stock
        // query counts only lines on the accounts configured there.
        const db::RecordSet config = db().query(QStringLiteral("SELECT PurchaseAccount, SaleAccount FROM AppConfig"));
        const qint64 purchases = config.field(QStringLiteral("PurchaseAccount")).toLongLong();
        const qint64 sales = config.field(QStringLiteral("SaleAccount")).toLongLong();
        // A missing setting reads as 0, and the lines would then be posted where no stock is
        // counted. A failed ASSERT leaves this function only, and it compiles only because the
        // function returns void.
        ASSERT_NE(purchases, 0);
        ASSERT_NE(sales, 0);
        const qint64 current =
            db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")).toLongLong();
        const qint64 earlier = db().insertReturningId(
            QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, CurrentSession) VALUES (9, 'Old', 0)"),
            {}, QStringLiteral("SessionID"));
        // Expected stock: B-1 has 15 in and 3 out, so 12; B-2 keeps 3; S-1 keeps 7; B-0 has 4 in
        // and 4 out and must vanish from the list. B-9 and B-8 below are kept out by their account
        // and their session.
        const qint64 bought = document("PI-1", current);
        line(bought, purchases, "Dr", m_soap, "B-1", 15);
        line(bought, purchases, "Dr", m_soap, "B-2", 3);
        line(bought, purchases, "Dr", m_noBarcode, "S-1", 7);
        line(bought, purchases, "Dr", m_soap, "B-0", 4);
        const qint64 sold = document("SI-1", current);
        line(sold, sales, "Cr", m_soap, "B-1", 3);
        line(sold, sales, "Cr", m_soap, "B-0", 4);
        line(document("JV-1", current), 999999, "Dr", m_soap, "B-9", 50);
        // The number PI-1 is used again on purpose: the same voucher number in another session
        // must not be mixed up with the current one.
        line(document("PI-1", earlier), purchases, "Dr", m_soap, "B-8", 20);
    }

    // All documents carry the same date, so only SessionID separates the earlier session from the
    // current one.
    qint64 document(const char* number, qint64 session)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, ?)"),
            {QDate(2024, 3, 1), QString::fromLatin1(number), session}, QStringLiteral("VoucherID"));
    }

    // The amount is ten times the quantity, so a query that summed the wrong column would give 120
    // for B-1 and not 12.
    void line(qint64 voucher, qint64 account, const char* side, qint64 item, const char* batch, double qty)
    {
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, ItemID, BatchNo,"
                                 " Qty) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {voucher, account, qty * 10, QString::fromLatin1(side), item, QString::fromLatin1(batch), qty});
    }

    // The series table belongs to the SMS work; a stand-in until it exists.
    void provideMobileSeries()
    {
        // Creates the table only where the schema lacks it, but adds the rows at each call, so
        // call it once in a test.
        if (!db().tableExists(QStringLiteral("MobileSeries")))
            db().exec(QStringLiteral("CREATE TABLE MobileSeries (City VARCHAR(30), Network VARCHAR(30),"
                                     " SeriesCode VARCHAR(20))"));
        const QString insert = QStringLiteral("INSERT INTO MobileSeries (City, Network, SeriesCode) VALUES (?, ?, ?)");
        // Jazz is entered for two cities, so the network list has to reduce its three rows to two
        // names.
        db().exec(insert, {QStringLiteral("Lahore"), QStringLiteral("Jazz"), QStringLiteral("0300")});
        db().exec(insert, {QStringLiteral("Karachi"), QStringLiteral("Jazz"), QStringLiteral("0301")});
        db().exec(insert, {QStringLiteral("Lahore"), QStringLiteral("Zong"), QStringLiteral("0310")});
    }

    // Ids of the rows made in SetUp, 0 until then.
    qint64 m_area = 0, m_group = 0, m_otherGroup = 0, m_company = 0, m_oldCompany = 0, m_rack = 0, m_oldRack = 0;
    qint64 m_soap = 0, m_noBarcode = 0, m_oldItem = 0, m_rawItem = 0;
};

// What a search list is expected to look like. Columns are in display order with their widths in
// twips; a width of 0 belongs to a column that is carried for its value, such as an id or the
// search text.
struct ListShape {
    const char* caption;
    std::vector<std::pair<const char*, int>> columns;
    const char* returnField;
    const char* searchField;
    const char* orderField;
    int fontSize;   // 0: not set
};

// Compares a recorded list with the expected shape. Caption, columns, fields and font differ from
// list to list, while size and search mode are the same for all of them and so are fixed here.
void expectShape(const ui::SearchList& list, const ListShape& shape)
{
    EXPECT_EQ(list.listCaption(), QString::fromUtf8(shape.caption));
    EXPECT_EQ(list.listHeight(), 10500);
    EXPECT_EQ(list.listWidth(), 14750);
    EXPECT_EQ(list.searchMode(), 2);
    // Stops here when the counts differ, because the loop below reads both lists by the same
    // index.
    ASSERT_EQ(list.columns().size(), qsizetype(shape.columns.size()));
    for (size_t i = 0; i < shape.columns.size(); ++i) {
        EXPECT_EQ(list.columns().at(qsizetype(i)).field, QString::fromUtf8(shape.columns[i].first));
        // The header is the field name itself, so a column renamed in a query changes what the
        // user reads.
        EXPECT_EQ(list.columns().at(qsizetype(i)).header, QString::fromUtf8(shape.columns[i].first));
        EXPECT_EQ(list.columns().at(qsizetype(i)).widthTwips, shape.columns[i].second);
    }
    EXPECT_EQ(list.returnField(), QString::fromUtf8(shape.returnField));
    EXPECT_EQ(list.searchField(), QString::fromUtf8(shape.searchField));
    EXPECT_EQ(list.orderField(), QString::fromUtf8(shape.orderField));
    if (shape.fontSize > 0) {
        EXPECT_EQ(list.listFont().pointSize(), shape.fontSize);
    }
}

// Each list: its set-up, the rows its query gives, and the column it hands back.
TEST_P(LookupListsTest, AccountListsShowDetailAccountsInUseWithTheirArea)
{
    ScriptedSearchList user;
    user.pick(QStringLiteral("AccountNo"), 130002);
    // Nature 0 asks for detail accounts, and 130000 limits the list to the accounts under that
    // parent.
    EXPECT_EQ(common::searchAccountByNo(db(), 0, {}, {130000}).toLongLong(), 130002);
    expectShape(user.last().list, {"Account No Search List ...",
                                   {{"AccountNo", 1600}, {"AccountTitle", 8500}, {"AccountType", 3800}},
                                   "AccountNo", "AccountNo", "AccountNo", 14});
    // 130001 is not one of the fixture's accounts but comes with the database. 130005 is missing
    // because it is discontinued.
    EXPECT_EQ(numbers(user.column(QStringLiteral("AccountNo"))), (QList<qint64>{130001, 130002, 130003, 130004}));
    // The area name is added to the title after a space. With no area the title stays as it is;
    // with an area id that finds no row the space is still added, hence "Lost Area Mart " with a
    // blank at its end.
    EXPECT_EQ(texts(user.column(QStringLiteral("AccountTitle"))),
              (QStringList{QStringLiteral("Cash Sale"), QStringLiteral("Bilal Traders Saddar"),
                           QStringLiteral("Zafar Store"), QStringLiteral("Lost Area Mart ")}));

    user.pick(QStringLiteral("AccountTitle"), QStringLiteral("Zafar Store"));
    // The row is picked by its title, but the value handed back is the account number, as the
    // return field says.
    EXPECT_EQ(common::searchAccountByTitle(db(), 0, {}, {130000}).toLongLong(), 130003);
    expectShape(user.last().list, {"Account No Search List ...",
                                   {{"AccountTitle", 8500}, {"AccountType", 3800}, {"AccountNo", 1600}},
                                   "AccountNo", "AccountTitle", "AccountTitle", 14});
    // Ordered by title.
    EXPECT_EQ(texts(user.column(QStringLiteral("AccountTitle"))).first(), QStringLiteral("Bilal Traders Saddar"));

    // Group accounts for nature 1; types with a quote are values, not SQL.
    user.close();
    // Closing the list does not lose its rows: they are recorded when it is shown, so they can be
    // checked without a pick.
    common::searchAccountByNo(db(), 1);
    EXPECT_TRUE(numbers(user.column(QStringLiteral("AccountNo"))).contains(130000));
    EXPECT_FALSE(numbers(user.column(QStringLiteral("AccountNo"))).contains(130002));
    user.pick(QStringLiteral("AccountNo"), 230002);
    EXPECT_EQ(common::searchAccountByTitle(db(), 0, {QStringLiteral("SUPPLIER'S")}).toLongLong(), 230002);
    // One row only, so the apostrophe was compared as part of the type and did not widen the
    // condition.
    EXPECT_EQ(user.last().rows.recordCount(), 1);
    // Without parents every detail account in use is listed.
    user.close();
    common::searchAccountByNo(db());
    EXPECT_TRUE(numbers(user.column(QStringLiteral("AccountNo"))).contains(230002));
    EXPECT_FALSE(numbers(user.column(QStringLiteral("AccountNo"))).contains(130005));
}

TEST_P(LookupListsTest, ItemListsSearchCodeNameAndBarcode)
{
    ScriptedSearchList user;
    user.pick(QStringLiteral("Code"), 1002);
    // This list returns the item's code, while the one by name further down returns its ItemID. A
    // caller that swaps one search for the other has to expect a different kind of value.
    EXPECT_EQ(common::searchItemByCode(db(), ItemFilter{1, {}, {}, {}}).toLongLong(), 1002);
    expectShape(user.last().list,
                {"Items Codes Search List ...",
                 {{"ItemID", 0}, {"Code", 1000}, {"ItemName", 6000}, {"SRate", 1400}, {"PRate", 0}, {"Groups", 2000},
                  {"Company", 2000}, {"Rack", 1500}, {"reSearch", 0}},
                 "Code", "reSearch", "Code", 14});
    // Type 1 only, discontinued items included, by code.
    EXPECT_EQ(numbers(user.column(QStringLiteral("Code"))), (QList<qint64>{1001, 1002, 1003}));
    // The search text is the code, a space and the barcode, which lets the user type either into
    // one box.
    const QStringList search = texts(user.column(QStringLiteral("reSearch")));
    EXPECT_EQ(search.at(0), QStringLiteral("1001 8961000000011"));
    // An item without a barcode is still found by its code.
    EXPECT_EQ(search.at(1), QStringLiteral("1002 "));
    EXPECT_TRUE(ui::searchMatches(search.at(1), QStringLiteral("1002"), 2));
    // The typed digits are the end of the barcode, so mode 2 has to find text inside the value and
    // not just at its start.
    EXPECT_TRUE(ui::searchMatches(search.at(0), QStringLiteral("000011"), 2));
    EXPECT_EQ(texts(user.column(QStringLiteral("Groups"))).first(), QStringLiteral("Soaps"));

    user.pick(QStringLiteral("ItemName"), QStringLiteral("Tallow"));
    EXPECT_EQ(common::searchItemByName(db()).toLongLong(), m_rawItem);
    expectShape(user.last().list,
                {"Items Name Search List ...",
                 {{"ItemName", 6000}, {"ItemID", 0}, {"SRate", 1400}, {"PRate", 0}, {"Code", 1000}, {"Groups", 2000},
                  {"Company", 2000}, {"Rack", 1500}, {"reSearch", 0}},
                 "ItemID", "reSearch", "ItemName", 14});
    // Without a filter Tallow of type 2 is listed too, and so is the discontinued Old Soap. The
    // order is by name: by code, Safeguard (1002) would come before Old Soap (1003).
    EXPECT_EQ(texts(user.column(QStringLiteral("ItemName"))),
              (QStringList{QStringLiteral("Lux Soap"), QStringLiteral("Old Soap"), QStringLiteral("Safeguard"),
                           QStringLiteral("Tallow")}));
    // Here the search text begins with the item's name instead of its code. It must not turn NULL
    // for want of a barcode, or Safeguard could never be found.
    EXPECT_TRUE(texts(user.column(QStringLiteral("reSearch"))).contains(QStringLiteral("Safeguard ")));
}

TEST_P(LookupListsTest, ItemFiltersNarrowByGroupCompanyAndRack)
{
    struct Case {
        const char* name;
        ItemFilter filter;
        QList<qint64> expectCodes;
    };
    // Different filters must all hold, while ids within one filter are alternatives. In the last
    // case Safeguard falls out by its rack, Old Soap by its company and Tallow by its type, which
    // leaves 1001. An empty filter sets no condition, and Tallow, which has no rack, is matched by
    // no rack filter.
    const Case cases[] = {
        {"no filter", {}, {1001, 1002, 1003, 2001}},
        {"type", {1, {}, {}, {}}, {1001, 1002, 1003}},
        {"group", {std::nullopt, {m_otherGroup}, {}, {}}, {2001}},
        {"company", {std::nullopt, {}, {m_oldCompany}, {}}, {1003}},
        {"rack", {std::nullopt, {}, {}, {m_rack}}, {1001, 1003}},
        {"two racks", {std::nullopt, {}, {}, {m_rack, m_oldRack}}, {1001, 1002, 1003}},
        {"all together", {1, {m_group}, {m_company}, {m_rack}}, {1001}},
    };
    ScriptedSearchList user;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.close();
        // The list is closed, so nothing is returned; the rows it showed are still there for the
        // next check.
        EXPECT_FALSE(common::searchItemByCode(db(), c.filter).isValid());
        EXPECT_EQ(numbers(user.column(QStringLiteral("Code"))), c.expectCodes);
    }
}

TEST_P(LookupListsTest, SmallListsShowRowsInUse)
{
    // The list is opened through a function so that it runs inside the loop, after the pick for
    // that case has been set. The expected value is a function as well and is looked up after the
    // list has closed.
    struct Case {
        const char* name;
        std::function<QVariant()> show;
        ListShape shape;
        const char* pickColumn;
        QVariant pickValue;
        std::function<QVariant()> expectReturn;
        QStringList expectShown;   // the first column, in order
    };
    // Gone Co, Back and Wholesale are in the tables but in none of the expected rows, as they are
    // not in use. The last case has to make the MobileSeries rows before its query can run.
    const std::vector<Case> cases = {
        {"companies", [&] { return common::searchCompany(db()); },
         {"Companies Name Search List ...", {{"CompanyName", 9500}, {"CompanyID", 0}, {"CompanyCode", 2500}},
          "CompanyID", "CompanyName", "CompanyName", 14},
         "CompanyName", QStringLiteral("Lever"), [&] { return QVariant(m_company); }, {QStringLiteral("Lever")}},
        {"racks", [&] { return common::searchRack(db()); },
         {"Racks Search List ...", {{"RackName", 9500}, {"RackID", 0}, {"RackCode", 2500}}, "RackID", "RackName",
          "RackName", 14},
         "RackName", QStringLiteral("Front"), [&] { return QVariant(m_rack); }, {QStringLiteral("Front")}},
        {"categories of type 0", [&] { return common::searchCombo(db(), {0}); },
         {"Combos Search List ...", {{"ComboName", 9500}, {"ComboID", 0}, {"ComboCode", 2500}}, "ComboID",
          "ComboName", "ComboName", 14},
         "ComboName", QStringLiteral("Retail"),
         [&] { return db().scalar(QStringLiteral("SELECT ComboID FROM Combos WHERE ComboName = 'Retail'")); },
         {QStringLiteral("Retail")}},
        {"categories of every type", [&] { return common::searchCombo(db()); },
         {"Combos Search List ...", {{"ComboName", 9500}, {"ComboID", 0}, {"ComboCode", 2500}}, "ComboID",
          "ComboName", "ComboName", 14},
         "ComboName", QStringLiteral("Export"),
         [&] { return db().scalar(QStringLiteral("SELECT ComboID FROM Combos WHERE ComboName = 'Export'")); },
         {QStringLiteral("Export"), QStringLiteral("Retail")}},
        {"networks", [&] { provideMobileSeries(); return common::searchNetwork(db()); },
         {"Network Search List ...", {{"Network", 6000}}, "Network", "Network", "Network", 0}, "Network",
         QStringLiteral("Zong"), [] { return QVariant(QStringLiteral("Zong")); },
         {QStringLiteral("Jazz"), QStringLiteral("Zong")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new one for each case, so that the count of 1 below refers to this list alone.
        ScriptedSearchList user;
        user.pick(QString::fromUtf8(c.pickColumn), c.pickValue);
        const QVariant chosen = c.show();
        // Without a list shown there would be no last() to look at, so the case must end here.
        ASSERT_EQ(user.shownCount(), 1);
        expectShape(user.last().list, c.shape);
        EXPECT_TRUE(db::sameValue(chosen, c.expectReturn())) << chosen.toString().toStdString();
        // The first column is also the one each list is sorted by, so this checks the order too:
        // Export comes before Retail although its code is 3 and Retail's is 1.
        EXPECT_EQ(texts(user.column(user.last().list.columns().first().field)), c.expectShown);
    }
}

TEST_P(LookupListsTest, BatchListShowsTheBatchesOfTheChosenItem)
{
    // Has to run before the search, because SetUp posts no vouchers and the list would be empty.
    postBatchStock();
    ScriptedSearchList user;
    user.pick(QStringLiteral("BatchNo"), QStringLiteral("B-2"));
    EXPECT_EQ(common::searchBatchStock(db(), {m_soap}).toString(), QStringLiteral("B-2"));
    expectShape(user.last().list,
                {"Items Name Search List ...",
                 {{"ItemName", 6000}, {"ItemID", 0}, {"BatchNo", 2500}, {"StockQty", 1500}, {"ItemCode", 1500},
                  {"GroupName", 2000}},
                 "BatchNo", "ItemName", "ItemName", 14});
    // Refers to the rows of the latest list, so all reads through it are done before the next
    // search shows another.
    const db::RecordSet& soap = user.last().rows;
    ASSERT_EQ(soap.recordCount(), 2);
    // The list is ordered by item name, which is the same for both rows, so the order of the
    // batches is open. The map compares them by batch number instead.
    QMap<QString, double> stock;
    for (int r = 0; r < soap.recordCount(); ++r) {
        EXPECT_EQ(soap.value(r, QStringLiteral("ItemName")).toString(), QStringLiteral("Lux Soap"));
        EXPECT_EQ(soap.value(r, QStringLiteral("ItemCode")).toInt(), 1001);
        EXPECT_EQ(soap.value(r, QStringLiteral("GroupName")).toString(), QStringLiteral("Soaps"));
        stock.insert(soap.value(r, QStringLiteral("BatchNo")).toString(),
                     soap.value(r, QStringLiteral("StockQty")).toDouble());
    }
    EXPECT_EQ(stock, (QMap<QString, double>{{QStringLiteral("B-1"), 12}, {QStringLiteral("B-2"), 3}}));

    // Without an item: the batches of every item.
    user.close();
    // An empty list of ids means no condition on the item, not "no items".
    common::searchBatchStock(db(), common::idList(QString()));
    // B-1 and B-2 of Lux Soap and S-1 of Safeguard; the sold-out B-0 is not counted.
    EXPECT_EQ(user.last().rows.recordCount(), 3);
}

// A list closed without a choice, or one that fails, hands back an empty
// value, never the value of the list before.
TEST_P(LookupListsTest, NoChoiceGivesAnEmptyValue)
{
    // A rack is really chosen first, so that there is an earlier value which a closed list could
    // wrongly hand back.
    ScriptedSearchList user;
    user.pick(QStringLiteral("RackName"), QStringLiteral("Front"));
    EXPECT_EQ(common::searchRack(db()).toLongLong(), m_rack);
    user.close();
    const QVariant closed = common::searchRack(db());
    EXPECT_FALSE(closed.isValid());
    // Callers that read the result as a number get 0 from the empty value.
    EXPECT_EQ(closed.toDouble(), 0.0);

    user.pick(QStringLiteral("RackName"), QStringLiteral("Front"));
    EXPECT_EQ(common::searchRack(db()).toLongLong(), m_rack);
    // The item lists read this view, so dropping it makes the next search fail in its query. No
    // item list can open after this, so it belongs at the end of the test.
    db().exec(QStringLiteral("DROP VIEW vw_Items"));
    user.pick(QStringLiteral("Code"), 1001);
    EXPECT_FALSE(common::searchItemByCode(db()).isValid());
    // The three are Front, the closed list and Front again; the pick of 1001 was never used.
    EXPECT_EQ(user.shownCount(), 3) << "a failing list is never shown";
}

// Ids are separated by commas, and blanks around them are ignored. Text that is not a whole number
// yields no id, so nothing but numbers can reach a query from here.
TEST(LookupIdListTest, ReadsWholeNumbersOnly)
{
    EXPECT_EQ(common::idList(QStringLiteral("12")), (QList<qint64>{12}));
    EXPECT_EQ(common::idList(QStringLiteral(" 3, 7 ,9")), (QList<qint64>{3, 7, 9}));
    EXPECT_EQ(common::idList(QStringLiteral("1) OR (1=1")), (QList<qint64>{}));
    EXPECT_EQ(common::idList(QString()), (QList<qint64>{}));
}

ORVEX_DB_TEST(LookupListsTest);

} // namespace
} // namespace orvex::test
