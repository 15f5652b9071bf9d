/*
 * Serves the walk-in sale screens at two points: it finds the names and category saved under an
 * earlier reference number, and it rewrites a row for print so that those names appear on the
 * invoice. The lookup is a single query that gives nothing when no document matches. The print
 * side returns a function that keeps copies of the two labels and picks its layout from the style
 * index passed with the row.
 */
#include "WalkInHooks.h"

#include "platform/db/Connection.h"
#include "trade/DocumentValue.h"

namespace orvex::sales {

namespace {

// The style indices of the sale print list the walk-in shaping knows.
constexpr int kInvoicePrintA = 2;
constexpr int kWarrantyPrintB = 5;
constexpr int kUrduInvoice = 6;

const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

std::optional<trade::WalkInFill> fillFromRefNo(db::Connection& connection, const QString& refNo)
{
    // A blank number would match documents saved with a blank BillNo. Only this test trims; the
    // query compares the text as typed.
    if (refNo.trimmed().isEmpty())
        return std::nullopt;
    // A walk-in document is one saved by a walk-in screen, or, from before
    // the screen was recorded, one that carries walk-in names.
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT CustomerName, FatherName, TransID FROM Voucher"
                       " WHERE BillNo = ? AND (VoucherNo LIKE ? OR VoucherNo LIKE ?)"
                       " AND (EntryModel = ? OR (EntryModel IS NULL"
                       " AND (COALESCE(CustomerName, '') <> '' OR COALESCE(FatherName, '') <> '')))"
                       " ORDER BY VoucherID DESC LIMIT 1"),
        {refNo, QStringLiteral("SI-%"), QStringLiteral("SR-%"), static_cast<int>(trade::EntryModel::SaleWalkIn)});
    if (rs.isEmpty())
        return std::nullopt;
    // A null column becomes an empty string.
    const auto text = [&rs](const char* column) {
        const QVariant v = rs.field(QString::fromLatin1(column));
        return v.isNull() ? QString() : v.toString();
    };
    trade::WalkInFill fill;
    fill.customerName = text("CustomerName");
    fill.fatherName = text("FatherName");
    const QVariant category = rs.field(QStringLiteral("TransID"));
    // 0 stands for no category.
    fill.category = category.isNull() ? 0 : category.toLongLong();
    return fill;
}

trade::PrintRowShaper walkInPrintShaper(const QString& nameLabel, const QString& fatherLabel)
{
    return [nameLabel, fatherLabel](const trade::PrintSourceRow& source, int style, trade::ShapedRow& row) {
        if (style < kInvoicePrintA)
            return;   // the slips print as every sale screen's
        const QString stored = source.text(QStringLiteral("BillNo"));
        // An order of lines that relies on a reference still gets a visible mark: an empty number
        // prints as a dot.
        const QString refNo = stored.isEmpty() ? QStringLiteral(".") : stored;
        const QString category = source.text(QStringLiteral("ComboName"));
        const QString names = nameLabel + source.text(QStringLiteral("CustomerName")) + kLineBreak + fatherLabel +
                              source.text(QStringLiteral("FatherName"));
        // Styles 2 and 6 give the two salesman columns to the reference number and category. The
        // others keep the salesmen there, so number and category go into the address block, above
        // and below the names.
        if (style == kInvoicePrintA || style == kUrduInvoice) {
            row.set(QStringLiteral("PartyAddress"), names);
            row.set(QStringLiteral("BookedByName"), refNo);
            row.set(QStringLiteral("DeliveredByName"), category);
        } else {
            row.set(QStringLiteral("PartyAddress"), QStringLiteral("Ref.No: ") + refNo + kLineBreak + names +
                                                        kLineBreak + QStringLiteral("Category: ") + category);
            row.set(QStringLiteral("BookedByName"), source.text(QStringLiteral("BookedByName")));
            row.set(QStringLiteral("DeliveredByName"), source.text(QStringLiteral("DeliveredByName")));
        }
        // Styles below 2 have already returned, so this covers 2 to 5; style 6 gets neither
        // column.
        if (style <= kWarrantyPrintB) {
            row.set(QStringLiteral("BatchNo"), source.text(QStringLiteral("BatchNo")));
            row.add(QStringLiteral("InvDiscPercent"), source.number(QStringLiteral("InvDiscPercent")));
        }
    };
}

} // namespace orvex::sales
