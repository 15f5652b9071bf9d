#include "PurchaseScreenParts.h"

namespace orvex::purchases {

using namespace trade;

ScreenConfig purchaseScreen(const QString& objectName, const QString& caption, const QString& heading, DocKindId kind)
{
    ScreenConfig c;
    c.objectName = objectName;
    c.caption = caption;
    c.heading = heading;
    c.kind = kind;
    c.texts = tradeScreenTexts();

    HeaderConfig& h = c.header;
    h.partyCaption = QStringLiteral("Supplier Party Name :-");
    h.focusOrder = {QStringLiteral("dtp_Date"),      QStringLiteral("txt_VNo"),     QStringLiteral("cmd_GO"),
                    QStringLiteral("txt_AccountNo"), QStringLiteral("dbc_Account"), QStringLiteral("txt_Remarks")};
    h.focusAfterPartyLookup = QStringLiteral("txt_Remarks");
    h.newFocus = QStringLiteral("txt_AccountNo");
    h.newFocusPreset = h.newFocus;   // purchases preset no party
    h.escTarget = QStringLiteral("txt_Expense");

    EntryConfig& e = c.entry;
    e.model = LineModel::Standard13;
    e.fill = ItemFill::PurchaseUnit;
    e.hintLabels = false;
    e.geometry = {150, 6700, 720, 6150};
    e.cellEditing = {{{LineRole::Batch, 16, false}, {LineRole::Qty, 8, true}}, true, true};

    TotalsConfig& t = c.totals;
    t.rules = {TotalsPolicy::Plain, InvDisc::AmountOnly, CashBox::Editable, false, 0};
    t.addLessVisible = false;
    t.invDiscFilter = BoxFilter::PointTolerant;

    PrintConfig& p = c.print;
    p.family = PrintFamily::Purchase4;
    p.styles = printStyleTexts(p.family);
    p.hideCompany = false;
    p.hidePrvsBalance = false;
    p.page = PageRule::PaperSize;
    p.wideZoom = 120;
    p.order = PrintOrder::Entry;
    p.slipPartyPrefix = QStringLiteral("M/s: ");
    p.shapeRow = shapePurchaseRow;
    return c;
}

void shapePurchaseRow(const PrintSourceRow& source, int, ShapedRow& row)
{
    QStringList address;
    for (const char* column : {"BankAccountAddress", "BankAccountContactNo"}) {
        const QString part = source.text(QString::fromLatin1(column));
        if (!part.isEmpty())
            address << part;
    }
    row.set(QStringLiteral("PartyAddress"), address.join(QStringLiteral("\r\n")));
    // The supplier as its chooser lists it: the title, and the area when it has one.
    QString supplier = source.text(QStringLiteral("BankAccountTitle"));
    if (!source.value(QStringLiteral("AreaID")).isNull())
        supplier += QLatin1Char(' ') + source.text(QStringLiteral("AreaName"));
    supplier = supplier.trimmed();
    for (const auto& [sales, purchase] :
         {std::pair{"BookedByName", "BookedBy"}, std::pair{"DeliveredByName", "DeliveredBy"}}) {
        row.set(QString::fromLatin1(sales), supplier);
        row.rename(QString::fromLatin1(sales), QString::fromLatin1(purchase));
    }
}

} // namespace orvex::purchases
