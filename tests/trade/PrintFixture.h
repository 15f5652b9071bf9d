/*
 * Saves a sale invoice with known figures and shapes it into a PrintJob, so that print tests can
 * compare rows, columns and pages with fixed values. SetUp() registers the screens, completes the
 * accounts, items, company and settings, and then saves the invoice through the document store.
 * Tests change m_settings, the database or m_invoice and call shape(), which hands the current
 * state to preparePrint(). The column lists are pieces that tests join into the full column order
 * of a design.
 */
#pragma once

#include "TradeStoreFixture.h"

#include "sales/SaleInvoiceScreens.h"
#include "trade/PrintShaper.h"
#include "trade/ScreenConfig.h"

#include <QBuffer>
#include <QImage>

namespace orvex::test {

// The leading columns the sale designs print, shared by the invoice and its returns.
inline const QStringList kSlipA = {"VoucherID", "VoucherDate", "VoucherNo", "BankAccountTitle", "Expense", "Discount",
                                   "ItemID", "ItemName", "Qty", "Rate", "ActualAmount", "CompanyLogo", "InUnit",
                                   "Warranty", "SaleTax", "AddLess"};
// Differs from kSlipA in two places: ItemNameUrdu stands for ItemName, and InUnit2 follows InUnit.
inline const QStringList kSlipB = {"VoucherID", "VoucherDate", "VoucherNo", "BankAccountTitle", "Expense", "Discount",
                                   "ItemID", "ItemNameUrdu", "Qty", "Rate", "ActualAmount", "CompanyLogo", "InUnit",
                                   "InUnit2", "Warranty", "SaleTax", "AddLess"};
// Stops just before the item name, so a test adds "ItemName" or "ItemNameUrdu" as the 12th column
// and then the line columns.
inline const QStringList kInvoiceHead = {"VoucherID", "VoucherDate", "VoucherNo", "BankAccountTitle",
                                         "PartyAddress", "Expense", "Discount", "BookedByName",
                                         "DeliveredByName", "ItemID", "ItemCode"};
inline const QStringList kInvoiceLine = {"BatchNo", "Qty", "Bonus", "Rate", "Amount", "STaxPercent", "SaleTax",
                                         "DiscPercent", "InvDiscount", "NetAmount", "CompanyLogo", "Warranty"};

// A saved standard sale invoice to print: a customer with address, contact
// number and licence, a salesman, a transporter and bill number, two items
// with Urdu names (oil taxed and discounted), expense, invoice discount,
// Add/Less, cash and a previous balance; the company with its logo and
// header picture.
class PrintTest : public TradeStoreTest {
protected:
    // SetUp() adds this account itself, whereas it only updates Customer and Salesman, which must
    // exist by then.
    static constexpr qint64 Transporter = 250101;

    void SetUp() override
    {
        TradeStoreTest::SetUp();
        // A skip raised in the base SetUp() returns from that function only; without this check
        // the code below would still run its database statements.
        if (IsSkipped())
            return;
        // Has to come before saveInvoice() and shape(), which rely on the registered screens.
        sales::registerSaleInvoiceConfigs();
        db().exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'Ali Traders', AccountTitleUrdu = ?, Remarks = 'Mall Road',"
                                 " CellNo = '0300-1234567', LiscNo = 'L-9', LiscDate = ? WHERE AccountNo = ?"),
                  {QString::fromUtf8("علی ٹریڈرز"), QDate(2027, 1, 31), Customer});
        db().exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'Saleem', AccountTitleUrdu = ?, CellNo = '0301-5'"
                                 " WHERE AccountNo = ?"),
                  {QString::fromUtf8("سلیم"), Salesman});
        addAccount(Transporter, 250000);
        db().exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'Fast Cargo' WHERE AccountNo = ?"), {Transporter});
        db().exec(QStringLiteral("UPDATE Items SET ItemNameUrdu = ? WHERE ItemID = ?"), {QString::fromUtf8("صابن"), m_soap});
        db().exec(QStringLiteral("UPDATE Items SET ItemNameUrdu = ? WHERE ItemID = ?"), {QString::fromUtf8("کھانے کا تیل"), m_oil});
        // The two pictures differ in colour, hence in bytes, so a test can tell the logo from the
        // header picture.
        m_logo = picture(Qt::darkBlue);
        m_headerImage = picture(Qt::darkGreen);
        // There is no WHERE clause: each company row gets the same pictures.
        db().exec(QStringLiteral("UPDATE CompanyInfo SET CompanyLogo = ?, HeaderImage = ?"), {m_logo, m_headerImage});
        m_settings.gCompanyName = QStringLiteral("Star Traders");
        m_settings.gLetterHeadFooter = QStringLiteral("Main Bazar, Lahore");
        m_settings.gWarranty = QStringLiteral("Six months warranty");
        m_invoice = saveInvoice();
    }

    // Returns PNG bytes. A new QImage has undefined pixels, so the fill also makes the content
    // predictable.
    static QByteArray picture(Qt::GlobalColor colour)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    const trade::ScreenConfig& saleInvoiceScreen() const
    {
        return trade::screenConfig(QStringLiteral("frm_SalesInvoice"));
    }

    // Soap 2 x 50 and oil 3 x 100 less 10 % plus 16 % tax: amount 400, tax
    // 48, item discount 30; expense 20, invoice discount 5, Add/Less 10: net
    // 443; cash 100 on a previous balance of 1000.
    qint64 saveInvoice(std::vector<trade::TradeLine> lines = {})
    {
        const ScreenSetup s = screenSetup("SI");
        // An empty list stands for the two standard lines, so an invoice without lines cannot be
        // saved through this helper.
        if (lines.empty())
            lines = {line(s, m_soap, 2, 50), taxedOil(s)};
        trade::TypedTotals typed;
        typed.expense = 20;
        typed.invDiscAmount = 5;
        typed.addLess = 10;
        typed.cash = 100;
        trade::DocumentValue d = document(s, std::move(lines), Customer, typed);
        d.header.bookedBy = Salesman;
        d.header.deliveredBy = Salesman;
        d.header.trans = Transporter;
        d.header.billNo = QStringLiteral("B7");
        trade::DocumentStore store(db(), s.store);
        const qint64 id = store.saveNew(d, context(*s.store.kind)).id;
        // Written straight to the voucher after saving, so the previous balance is 1000 whatever
        // the save stored.
        db().exec(QStringLiteral("UPDATE Voucher SET PrvBalance = 1000 WHERE VoucherID = ?"), {id});
        return id;
    }

    // Oil 3 x 100 in batch B2, less 10 % plus 16 % tax.
    trade::TradeLine taxedOil(const ScreenSetup& s) const
    {
        // The tax is taken on the full 300 and gives 48; on the 270 left after the discount it
        // would be 43.2. The line comes to 300 - 30 + 48 = 318.
        trade::TradeLine oil = line(s, m_oil, 3, 100);
        oil.batchNo = QStringLiteral("B2");
        oil.taxPercent = 16;
        oil.discPercent = 10;
        // Runs after the percentages are set, so that the line's amounts take them into account.
        trade::computeLine(s.store.model, oil, 2);
        return oil;
    }

    // The "Lab" sales category the walk-in documents are booked under.
    qint64 addLabCategory()
    {
        // Returns the new ComboID, which walk-in documents carry in header.trans; a second call
        // inserts a second row.
        return db().insertReturningId(QStringLiteral("INSERT INTO Combos (ComboCode, ComboName) VALUES (1, 'Lab')"),
                                      {}, QStringLiteral("ComboID"));
    }

    // The document shaped for printing by the screen's print settings.
    trade::PrintJob shapeOn(const trade::ScreenConfig& config, qint64 id, int style, bool hideCompany = false,
                            bool hidePrvs = false, int screenWidthTwips = 12000)
    {
        trade::PrintOptions options;
        options.voucherId = id;
        options.style = style;
        options.hideCompany = hideCompany;
        options.hidePrvsBalance = hidePrvs;
        const auto job =
            trade::preparePrint(db(), config.docKind(), config.print, options, m_settings, screenWidthTwips);
        // ADD_FAILURE() does not leave the function, so the caller gets an empty job instead of a
        // dereferenced empty optional, and its own checks go on to fail. Tests that expect nothing
        // to print call preparePrint() directly.
        if (!job)
            ADD_FAILURE() << "nothing to print";
        return job.value_or(trade::PrintJob{});
    }

    // The default width of 12000 twips lies below the 15000 above which the sale screens open the
    // viewer at a wider zoom.
    trade::PrintJob shape(int style, bool hideCompany = false, bool hidePrvs = false, int screenWidthTwips = 12000)
    {
        return shapeOn(saleInvoiceScreen(), m_invoice, style, hideCompany, hidePrvs, screenWidthTwips);
    }

    QByteArray m_logo;
    QByteArray m_headerImage;
    // Read at each shape() call, so a test may point it at another invoice.
    qint64 m_invoice = 0;
};

} // namespace orvex::test
