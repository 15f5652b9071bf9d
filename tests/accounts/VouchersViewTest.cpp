/*
 * Checks what the VW_Vouchers view returns by writing rows with plain SQL and reading them back
 * through the view, so the joins and computed columns are tested apart from the code that saves
 * documents. SetUp lays down the master data and keeps the generated ids in fields; addInvoice
 * then writes a two-line invoice that points at that data, and the tests select from the view by
 * voucher id. The master data has to exist before addInvoice is called, because the invoice refers
 * to the accounts and the item by number or id.
 */
#include "PostingFixture.h"

#include <QStringList>

namespace orvex::test {
namespace {

// The columns the prints, the source-invoice loads and the reports read from
// VW_Vouchers.
const QStringList kColumns{
    // document
    "VoucherID", "VoucherNo", "VoucherDate", "SessionID", "ReadOnly", "EntryModel", "MasterRemarks", "SVoucherNo",
    "BillNo", "CustomerName", "FatherName", "Expense", "SaleTax", "TotalAmount", "Discount", "InvDiscPercent",
    "InvDiscount", "NetAmountM", "Cash", "AddLess", "PrvBalance",
    // party
    "BankAccountID", "BankAccountTitle", "BankAccountTitleUrdu", "BankAccountAddress", "BankAccountContactNo",
    "LiscNo", "LiscDate", "AreaID", "AreaName", "RegionID", "RegionName",
    // people, transporter, category
    "BookedByID", "BookedByName", "BookedByNameUrdu", "BookedByCellNo", "DeliveredByID", "DeliveredByName",
    "DeliveredByNameUrdu", "DeliveredByCellNo", "TransID", "TransName", "TransNameUrdu", "ComboName",
    // line
    "VoucherDetailID", "AccountNo", "AccountTitle", "ParentAccount", "DrOrCr", "Amount", "ActualAmount", "Debit",
    "Credit", "Remarks", "BatchNo", "ExpiryDate", "Qty", "Bonus", "Rate", "STaxPercent", "STaxAmount",
    "DiscPercent", "DiscAmount", "NetAmount", "PSize", "Packs", "Lose", "PackRate", "FQTY", "FAT",
    // item
    "ItemID", "ItemCode", "ItemName", "ItemNameUrdu", "InUnit", "GroupID", "GroupName"};

// Builds on PostingTest, which supplies the connection, the session and the helpers for accounts,
// vouchers and lines. What is added here are the optional links of a voucher: party details, area
// and region, item group, and category.
class VouchersViewTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be checked
        // again here before the database is used.
        if (IsSkipped())
            return;
        // Parents go in before children: the area row stores this region's id, as the item row
        // further down stores its group's id.
        const qint64 region = db().insertReturningId(
            QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (1, 'North')"), {}, QStringLiteral("RegionID"));
        area = db().insertReturningId(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Saddar', ?)"),
                                      {region}, QStringLiteral("AreaID"));
        regionId = region;
        // Integer division drops the last three digits to give the parent account: 130005 / 1000 *
        // 1000 is 130000, the ParentAccount expected on the party line.
        for (const qint64 n : {qint64(130005), qint64(510001), qint64(510002), qint64(450001)})
            addAccount(n, n / 1000 * 1000);
        // The party gets a phone but no cell number here, which is why the invoice test expects
        // the phone as its contact number.
        db().exec(QStringLiteral("UPDATE Accounts SET AccountTitleUrdu = ?, Remarks = ?, Phone = ?, LiscNo = ?,"
                                 " LiscDate = ?, AreaID = ? WHERE AccountNo = 130005"),
                  {QStringLiteral("علی"), QStringLiteral("Mall Road"), QStringLiteral("042-111"), QStringLiteral("L-9"),
                   QDate(2027, 1, 31), area});
        db().exec(QStringLiteral("UPDATE Accounts SET CellNo = '0300-1' WHERE AccountNo = 510001"));
        const qint64 group = db().insertReturningId(
            QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'Soaps', 1)"), {}, QStringLiteral("GroupID"));
        item = db().insertReturningId(QStringLiteral("INSERT INTO Items (ItemCode, ItemName, ItemNameUrdu, InUnit, GroupID)"
                                                     " VALUES (7, 'Soap', 'صابن', 12, ?)"),
                                      {group}, QStringLiteral("ItemID"));
        // TransID on a voucher can hold this id or an account number such as 450001; the tests use
        // one of each.
        combo = db().insertReturningId(QStringLiteral("INSERT INTO Combos (ComboCode, ComboName) VALUES (1, 'Walk-in')"), {},
                                       QStringLiteral("ComboID"));
    }

    // A sale invoice: one item line, one party line.
    qint64 addInvoice(const QVariant& transId)
    {
        // The header amounts agree with the item line of 100: 100 + 10 expense - 3 discount - 2
        // invoice discount = 105, which is also what the party is debited.
        const qint64 id = db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks, BankAccountID, BookedByID,"
                           " DeliveredByID, TransID, Expense, Discount, InvDiscount, NetAmount, Cash, AddLess,"
                           " PrvBalance, EntryModel) VALUES (?, 'SI-4', ?, 'SI.No. 4', 130005, 510001, 510002, ?,"
                           " 10, 3, 2, 105, 50, 0, 40, 1)"),
            {QDate(2026, 3, 10), sessionId(), transId}, QStringLiteral("VoucherID"));
        // Two pieces at 50 make 100. With 12 to a pack that is 0 packs and 2 loose, and a pack
        // rate of 12 * 50 = 600. This line is inserted before the party line, so ordering by
        // VoucherDetailID puts it in row 0.
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks, ItemID, BatchNo,"
                                 " Qty, Bonus, Rate, NetAmount, PSize, Packs, Lose, PackRate) VALUES"
                                 " (?, 310001, 100, 'Cr', 'SI.No. 4, Soap - 2 @ 50', ?, 'B1', 2, 1, 50, 100, 12, 0, 2, 600)"),
                  {id, item});
        // Remarks and ItemID are left out on purpose: the view has to fill in the document's
        // remarks and still return a line that has no item.
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, 130005, 105, 'Dr')"),
                  {id});
        return id;
    }

    // These ids are generated by the database, so the tests compare with the stored values rather
    // than with fixed numbers.
    qint64 area = 0;
    qint64 regionId = 0;
    qint64 item = 0;
    qint64 combo = 0;
};

TEST_P(VouchersViewTest, EveryLineCarriesItsHeaderPartyPeopleAndItem)
{
    const qint64 id = addInvoice(450001);
    // Naming every column makes the query itself fail if the view lacks one, including those with
    // no check of their own below.
    const db::RecordSet rows = db().query(QStringLiteral("SELECT ") + kColumns.join(QStringLiteral(", ")) +
                                              QStringLiteral(" FROM VW_Vouchers WHERE VoucherID = ? ORDER BY VoucherDetailID"),
                                          {id});
    // Two rows for two stored lines also shows that the joins neither drop nor repeat a line.
    ASSERT_EQ(rows.recordCount(), 2);
    const auto at = [&](int row, const char* column) { return rows.value(row, QString::fromLatin1(column)); };

    // Header, party and people belong to the document, so both lines must carry the same values.
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(at(r, "VoucherNo").toString(), QStringLiteral("SI-4"));
        EXPECT_EQ(at(r, "VoucherDate").toDate(), QDate(2026, 3, 10));
        EXPECT_EQ(at(r, "MasterRemarks").toString(), QStringLiteral("SI.No. 4"));
        EXPECT_EQ(at(r, "EntryModel").toInt(), 1);
        // The header's net amount has its own name because the line has a NetAmount too: 105 here
        // against 100 on the item line.
        EXPECT_DOUBLE_EQ(at(r, "NetAmountM").toDouble(), 105);
        EXPECT_DOUBLE_EQ(at(r, "Expense").toDouble(), 10);
        EXPECT_DOUBLE_EQ(at(r, "PrvBalance").toDouble(), 40);
        EXPECT_EQ(at(r, "BankAccountTitle").toString(), QStringLiteral("Account 130005"));
        EXPECT_EQ(at(r, "BankAccountTitleUrdu").toString(), QStringLiteral("علی"));
        EXPECT_EQ(at(r, "BankAccountAddress").toString(), QStringLiteral("Mall Road"));
        EXPECT_EQ(at(r, "BankAccountContactNo").toString(), QStringLiteral("042-111")) << "the phone without a cell number";
        EXPECT_EQ(at(r, "LiscDate").toDate(), QDate(2027, 1, 31));
        EXPECT_EQ(at(r, "AreaID").toLongLong(), area);
        EXPECT_EQ(at(r, "AreaName").toString(), QStringLiteral("Saddar"));
        EXPECT_EQ(at(r, "RegionID").toLongLong(), regionId);
        EXPECT_EQ(at(r, "BookedByName").toString(), QStringLiteral("Account 510001"));
        EXPECT_EQ(at(r, "BookedByCellNo").toString(), QStringLiteral("0300-1"));
        EXPECT_EQ(at(r, "DeliveredByName").toString(), QStringLiteral("Account 510002"));
        EXPECT_EQ(at(r, "TransName").toString(), QStringLiteral("Account 450001"));
        // 450001 is an account, so TransID gives a transporter's name and no category.
        EXPECT_TRUE(at(r, "ComboName").isNull());
    }

    // The item line.
    EXPECT_EQ(at(0, "AccountNo").toLongLong(), 310001);
    EXPECT_EQ(at(0, "DrOrCr").toString(), QStringLiteral("Cr"));
    EXPECT_DOUBLE_EQ(at(0, "ActualAmount").toDouble(), 100);
    EXPECT_DOUBLE_EQ(at(0, "Credit").toDouble(), 100);
    EXPECT_DOUBLE_EQ(at(0, "Debit").toDouble(), 0);
    EXPECT_EQ(at(0, "Remarks").toString(), QStringLiteral("SI.No. 4, Soap - 2 @ 50"));
    EXPECT_EQ(at(0, "ItemID").toLongLong(), item);
    EXPECT_EQ(at(0, "ItemCode").toLongLong(), 7);
    EXPECT_EQ(at(0, "ItemNameUrdu").toString(), QStringLiteral("صابن"));
    EXPECT_DOUBLE_EQ(at(0, "InUnit").toDouble(), 12);
    EXPECT_EQ(at(0, "GroupName").toString(), QStringLiteral("Soaps"));
    EXPECT_DOUBLE_EQ(at(0, "PackRate").toDouble(), 600);
    EXPECT_DOUBLE_EQ(at(0, "Lose").toDouble(), 2);

    // The party line: no item, the document's remarks, the debit side.
    EXPECT_TRUE(at(1, "ItemID").isNull());
    EXPECT_TRUE(at(1, "ItemName").isNull());
    EXPECT_EQ(at(1, "AccountTitle").toString(), QStringLiteral("Account 130005"));
    EXPECT_EQ(at(1, "ParentAccount").toLongLong(), 130000);
    EXPECT_EQ(at(1, "Remarks").toString(), QStringLiteral("SI.No. 4"));
    EXPECT_DOUBLE_EQ(at(1, "Debit").toDouble(), 105);
    EXPECT_DOUBLE_EQ(at(1, "Credit").toDouble(), 0);
}

TEST_P(VouchersViewTest, ACategoryInTransIdIsNamedAndADocumentWithoutPartyKeepsItsLines)
{
    const qint64 walkIn = addInvoice(combo);
    // The ItemID condition leaves only the invoice's item line, so the scalar reads a single row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ComboName FROM VW_Vouchers WHERE VoucherID = ? AND ItemID IS NOT NULL"),
                          {walkIn})
                  .toString(),
              QStringLiteral("Walk-in"));

    // This voucher is given no party. Both its lines must still come back, which requires the view
    // to keep a voucher whose party lookup finds nothing.
    const qint64 journal = addVoucher(QStringLiteral("JV-1"), QDate(2026, 3, 11), sessionId());
    addLine(journal, 110001, 5, QStringLiteral("Dr"));
    addLine(journal, 130005, 5, QStringLiteral("Cr"));
    // No ordering is needed, since the values checked come from the header and are the same on
    // either line.
    const db::RecordSet rows = db().query(
        QStringLiteral("SELECT BankAccountTitle, EntryModel, Debit, Credit FROM VW_Vouchers WHERE VoucherID = ?"), {journal});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_TRUE(rows.value(0, QStringLiteral("BankAccountTitle")).isNull());
    EXPECT_TRUE(rows.value(0, QStringLiteral("EntryModel")).isNull()) << "documents saved without an entry model";
}

// The party's contact number is its cell number when one is written, else its
// phone: a cell number stored empty or blank does not hide the phone.
TEST_P(VouchersViewTest, TheContactNumberIsTheCellNumberElseThePhone)
{
    // One invoice serves all the cases: the contact number is read from the party's account at
    // query time, so changing account 130005 is enough.
    const qint64 id = addInvoice(450001);
    struct Case {
        QVariant cell;
        QVariant phone;
        QVariant contact;
    };
    // A null of string type, distinct from the empty and blank strings that are also tried below.
    const QVariant none(QMetaType::fromType<QString>());
    const Case cases[] = {
        {QStringLiteral("0300-7"), QStringLiteral("042-111"), QStringLiteral("0300-7")},
        {none, QStringLiteral("042-111"), QStringLiteral("042-111")},
        {QStringLiteral(""), QStringLiteral("042-111"), QStringLiteral("042-111")},
        {QStringLiteral("   "), QStringLiteral("042-111"), QStringLiteral("042-111")},
        {QStringLiteral("0300-7"), none, QStringLiteral("0300-7")},
        {QStringLiteral(""), none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(("cell \"" + c.cell.toString() + "\", phone \"" + c.phone.toString() + "\"").toStdString());
        db().exec(QStringLiteral("UPDATE Accounts SET CellNo = ?, Phone = ? WHERE AccountNo = 130005"), {c.cell, c.phone});
        const QVariant contact = db().scalar(
            QStringLiteral("SELECT BankAccountContactNo FROM VW_Vouchers WHERE VoucherID = ? AND ItemID IS NOT NULL"), {id});
        // Null and empty text both convert to an empty string, so the null state is compared
        // separately; the last case, with an empty cell number and no phone, expects a null.
        EXPECT_EQ(contact.isNull(), c.contact.isNull());
        EXPECT_EQ(contact.toString(), c.contact.toString());
    }
}

ORVEX_DB_TEST(VouchersViewTest);

} // namespace
} // namespace orvex::test
