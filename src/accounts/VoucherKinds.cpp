/*
 * Builds the settings of the three hand-keyed vouchers once and hands them out by reference, so
 * the screens read their captions, grid columns, check order and search mode from one place.
 * journal() and cash() fill the values, and voucherKind() keeps the results in a static array
 * indexed by the enum value. The two lookups walk allVoucherKinds() and return pointers into that
 * same array, so what they return stays valid for as long as the program runs and may be held by
 * reference.
 */
#include "VoucherKinds.h"

namespace orvex::accounts {

namespace {

VoucherKindConfig journal()
{
    VoucherKindConfig c;
    c.kind = VoucherKind::Journal;
    c.objectName = QStringLiteral("frm_JournalVoucher");
    c.caption = QStringLiteral(" Journal Voucher");
    c.heading = QStringLiteral("Journal Voucher");
    c.menuKey = QStringLiteral("mnuAccJV");
    c.prefix = QStringLiteral("JV");
    c.remarkPrefix = QStringLiteral("JV.No. ");
    c.remarksLabel = QStringLiteral("Remarks :");
    c.numberLabel = QStringLiteral("&V.No :");
    c.hasSide = true;
    // The captions must stand in the order in which VoucherLinesPanel::gridCells() lists its
    // cells. The first column has width 0, so it holds a value without showing it.
    c.gridHeader = {QStringLiteral("ID"),      0,    1, QStringLiteral("Acc. No."),      1155, 4,
                    QStringLiteral("Account Title"), 4860, 1, QStringLiteral("Amount"), 1320, 4,
                    QStringLiteral("Dr/Cr"),   780,  4, QStringLiteral("Remarks"),       6000, 1};
    c.accountMissing = QStringLiteral("Account Title is Missing...");
    c.amountMissing = QStringLiteral("Account Amount is Missing...");
    c.amountEmptiedOnRefusal = true;
    // Balance is checked here because the lines carry both sides; the cash kinds leave it out,
    // since their cash account takes the opposite side on saving.
    c.checks = {VoucherCheck::Session, VoucherCheck::Number, VoucherCheck::Lines, VoucherCheck::Balance,
                VoucherCheck::NotAfterToday, VoucherCheck::NotBeforeSession};
    c.removeLineBreaks = true;
    c.printTitle = QStringLiteral("JOURNAL VOUCHER");
    c.searchMode = 4;
    c.searchCaption = QStringLiteral("Search Window - Journal Vouchers");
    c.searchWithoutVouchers = true;
    // With 20 grid rows, header included, 20 is above 17 and the first visible row becomes 20 - 16
    // = 4; with 17 rows nothing scrolls.
    c.browseGrid = {120, 6000, 17, 16};
    c.entryGrid = {720, 5400, 14, 13};
    return c;
}

// One builder serves both cash kinds; `payment` picks the values that differ, and the rest is
// shared.
VoucherKindConfig cash(VoucherKind kind)
{
    const bool payment = kind == VoucherKind::CashPayment;
    VoucherKindConfig c;
    c.kind = kind;
    c.objectName = payment ? QStringLiteral("frm_CashPaymentVoucher") : QStringLiteral("frm_CashReceiptVoucher");
    c.heading = payment ? QStringLiteral("Cash Payment Voucher") : QStringLiteral("Cash Receipt Voucher");
    // The caption is derived from the heading, as are cashRemarks and printTitle below, so the
    // heading has to be set before them.
    c.caption = QLatin1Char(' ') + c.heading;
    c.menuKey = payment ? QStringLiteral("mnuAccCPV") : QStringLiteral("mnuAccCRV");
    c.prefix = payment ? QStringLiteral("CP") : QStringLiteral("CR");
    c.remarkPrefix = c.prefix + QStringLiteral(".V.No. ");
    c.remarksLabel = QStringLiteral("Remrarks :");
    c.numberLabel = QStringLiteral("V.No :");
    c.hasSide = false;
    // A payment debits the accounts keyed in its rows and a receipt credits them. The print query
    // also filters on this side.
    c.rowSide = payment ? Side::Dr : Side::Cr;
    c.cashRemarks = c.heading;
    c.gridHeader = {QStringLiteral("Account"),       0,    4, QStringLiteral("Acc. No."), 1080, 4,
                    QStringLiteral("Account Title"), 5310, 1, QStringLiteral("Amount"),   1215, 4,
                    QStringLiteral("Remarks"),       6210, 1};
    c.accountMissing = QStringLiteral("Account Title is Missing");
    c.amountMissing = QStringLiteral("Account Amount is Missing");
    c.amountEmptiedOnRefusal = false;
    c.checks = {VoucherCheck::Session, VoucherCheck::NotAfterToday, VoucherCheck::NotBeforeSession,
                VoucherCheck::Number, VoucherCheck::Lines};
    c.copyRemarksToLine = true;
    c.printStyles = {QStringLiteral("Style-1"), QStringLiteral("Style-2")};
    c.printTitle = c.heading;
    // Modes must differ between kinds, because voucherKindOfSearchMode() returns the first match.
    c.searchMode = payment ? 0 : 1;
    c.searchCaption = payment ? QStringLiteral("Search Window - Cash Payment Vouchers")
                              : QStringLiteral("Search Window - Cash Receipt Vouchers");
    c.searchWithoutVouchers = false;
    c.browseGrid = {150, 5865, 16, 15};
    c.entryGrid = {780, 5175, 14, 13};
    return c;
}

} // namespace

QString sideText(Side side) { return side == Side::Dr ? QStringLiteral("Dr") : QStringLiteral("Cr"); }

Side otherSide(Side side) { return side == Side::Dr ? Side::Cr : Side::Dr; }

const VoucherKindConfig& voucherKind(VoucherKind kind)
{
    // The entries must stand in the order of the VoucherKind enumerators, because the enum value
    // is the index: CashReceipt is 2 and reads the third entry. A new kind needs its entry at the
    // matching place.
    static const VoucherKindConfig configs[] = {journal(), cash(VoucherKind::CashPayment),
                                                cash(VoucherKind::CashReceipt)};
    return configs[static_cast<int>(kind)];
}

const std::vector<VoucherKind>& allVoucherKinds()
{
    // Both lookups below go through this list, so a kind left out of it could not be found by
    // screen name or search mode.
    static const std::vector<VoucherKind> kinds{VoucherKind::Journal, VoucherKind::CashPayment,
                                                VoucherKind::CashReceipt};
    return kinds;
}

const VoucherKindConfig* voucherKindOfScreen(const QString& objectName)
{
    for (const VoucherKind kind : allVoucherKinds())
        if (voucherKind(kind).objectName == objectName)
            return &voucherKind(kind);
    return nullptr;
}

// Modes 0, 1 and 4 give a kind; 2, for example, gives nullptr, so callers must test the result.
const VoucherKindConfig* voucherKindOfSearchMode(int mode)
{
    for (const VoucherKind kind : allVoucherKinds())
        if (voucherKind(kind).searchMode == mode)
            return &voucherKind(kind);
    return nullptr;
}

} // namespace orvex::accounts
