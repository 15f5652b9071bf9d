/*
 * Builds the table that ties each configuration column to its AppSettings member, its screen
 * control and its default, and converts values between the database and the settings. Small
 * builder functions make the entries, buildFields lists them and configFields keeps the one copy,
 * made on first use. storeConfigValue turns a database value into the member's type, and
 * configValue gives it back as a QVariant. Both choose the conversion by the type of the member
 * pointer, so a new column with a member type already handled needs only a table entry.
 */
#include "ConfigFields.h"

#include "platform/db/DbError.h"

#include <cmath>
#include <limits>

namespace orvex::settings {

namespace {

using S = AppSettings;

QString t(const char* text) { return QString::fromUtf8(text); }

// The order of the entries matters to position(): the place of a text in the list is the number
// stored for it.
QStringList list(std::initializer_list<const char*> entries)
{
    QStringList out;
    for (const char* e : entries)
        out << t(e);
    return out;
}

// The builders fill ConfigField by position, so their braces must follow the order of its members.
// Only accounts name a button; the 10 stands where text() puts its maximum length.
ConfigField account(const char* column, qint64 S::*member, qint64 whenNoRow, const char* control,
                    const char* caption, const char* button)
{
    return {column, ConfigKind::Account, member, QVariant(whenNoRow), control, t(caption), {}, 10, button};
}

ConfigField flag(const char* column, bool S::*member, const char* control, const char* caption)
{
    return {column, ConfigKind::Flag, member, QVariant(false), control, t(caption), {}, 0, nullptr};
}

// The setting holds the chosen text itself, not its position, so rewording an entry in choices
// leaves values already saved without a match in the list.
ConfigField style(const char* column, QString S::*member, const char* whenNoRow, const char* control,
                  const char* caption, QStringList choices)
{
    return {column, ConfigKind::StyleText, member, QVariant(t(whenNoRow)), control, t(caption), std::move(choices),
            0, nullptr};
}

// The setting holds the zero-based position in choices: for DefaultPaperSize, 0 is "A4" and 1 is
// "Letter". New entries therefore belong at the end, since inserting one earlier changes what
// saved numbers mean. Without a row the first entry applies.
ConfigField position(const char* column, qint16 S::*member, const char* control, const char* caption,
                     QStringList choices)
{
    return {column, ConfigKind::ListIndex, member, QVariant(0), control, t(caption), std::move(choices), 0, nullptr};
}

ConfigField text(const char* column, QString S::*member, const char* whenNoRow, const char* control,
                 const char* caption, int maxLength)
{
    return {column, ConfigKind::Text, member, QVariant(t(whenNoRow)), control, t(caption), {}, maxLength, nullptr};
}

// Made through text(), so both share ConfigKind::Text and this one differs only in the multiLine
// mark.
ConfigField multiLineText(const char* column, QString S::*member, const char* whenNoRow, const char* control,
                          const char* caption, int maxLength)
{
    ConfigField field = text(column, member, whenNoRow, control, caption, maxLength);
    field.multiLine = true;
    return field;
}

// Shares its name with the converter number(field, value) below; the arguments tell them apart.
ConfigField number(const char* column, qint32 S::*member, const char* control, const char* caption)
{
    return {column, ConfigKind::Number, member, QVariant(0), control, t(caption), {}, 20, nullptr};
}

// loadConfiguration stores the fields in this order, so with several bad values the first in the
// table is the one reported. Two entries are written out by hand: DefaultAcLedgerReportStyle keeps
// its value in a text member although its kind is an index, hence the default "0" as text, and the
// backup folder has no member, so its value never reaches AppSettings.
std::vector<ConfigField> buildFields()
{
    return {
        account("Cash", &S::gCash, 110001, "txt_CashAccount", "Cash in Hand A/c", "cmd_CashAccount"),
        account("EquityAccount", &S::gEquityAccount, 0, "txt_EquityAccount", "Equity A/c", "Cmd_EquityAccount"),
        account("CGSAccount", &S::gCGSAccount, 0, "txt_CGSAccount", "Cost of Goods A/c ", "Cmd_CGSAccount"),
        account("SalemanParentAccount", &S::gSalemanParentAccount, 0, "txt_SalemanParentAccount",
                "Salesman Parent A/c", "Cmd_SalemanParentAccount"),
        account("CustomerParentAccount", &S::gCustomerParentAccount, 0, "txt_CustomerParentAccount",
                "Customer Parent A/c", "Cmd_CustomerParentAccount"),
        account("SupplierParentAccount", &S::gSupplierParentAccount, 0, "txt_SupplierParentAccount",
                "Supplier Parent A/c", "Cmd_SupplierParentAccount"),
        account("TransporterParentAccount", &S::gTransporterParentAccount, 0, "txt_TransporterParentAccount",
                "Transporters Parent A/c", "Cmd_TransporterParentAccount"),
        account("PurchaseAccount", &S::gPurchaseAccount, 0, "txt_PurchaseAccount", "Purchase A/c",
                "Cmd_PurchaseAccount"),
        account("PurchaseExpenseAccount", &S::gPurchaseExpenseAccount, 0, "txt_PurchaseExpenseAccount",
                "Purchase Exp. A/c", "Cmd_PurchaseExpenseAccount"),
        account("PurchaseDiscountAccount", &S::gPurchaseDiscountAccount, 0, "txt_PurchaseDiscountAccount",
                "Purchase Disc. A/c", "Cmd_PurchaseDiscountAccount"),
        account("PurchaeSTaxAccount", &S::gPurchaeSTaxAccount, 0, "txt_PurchaeSTaxAccount", "Purchase S.Tax A/c",
                "Cmd_PurchaeSTaxAccount"),
        account("PurchaseInvDiscAccount", &S::gPurchaseInvDiscAccount, 0, "txt_PurchaseInvDiscAccount",
                "Purchase Invoice Disc. A/c", "Cmd_PurchaseInvDiscAccount"),
        account("SaleAccount", &S::gSaleAccount, 0, "txt_SaleAccount", "Sales A/c", "Cmd_SaleAccount"),
        account("SaleExpenseAccount", &S::gSaleExpenseAccount, 0, "txt_SaleExpenseAccount", "Sales Expense A/c ",
                "Cmd_SaleExpenseAccount"),
        account("SaleDiscountAccount", &S::gSaleDiscountAccount, 0, "txt_SaleDiscountAccount", "Sales Discount A/c",
                "Cmd_SaleDiscountAccount"),
        account("SaleSTaxAccount", &S::gSaleSTaxAccount, 0, "txt_SaleSTaxAccount", "Sales S.Tax A/c ",
                "Cmd_SaleSTaxAccount"),
        account("SaleInvDiscAccount", &S::gSaleInvDiscAccount, 0, "txt_SaleInvDiscAccount",
                "Sales Invoice Discount A/c", "Cmd_SaleInvDiscAccount"),

        flag("AllowDuplicateInAccountsVouchers", &S::gAllowDuplicateInAccountsVouchers,
             "Chk_AllowDuplicateInAccountsVouchers", "Allow Duplicate Entry in Accounts Vouchers"),
        flag("AllowDuplicateInSystemVouchers", &S::gAllowDuplicateInSystemVouchers,
             "Chk_AllowDuplicateInSystemVouchers", "Allow Duplicate in Inventory Vouchers"),
        flag("AddEachDetailEntryInAccountVouchers", &S::gAddEachDetailEntryInAccountVouchers,
             "Chk_AddEachDetailEntryInAccountVouchers", "Add Each Detail Entry in Account Vouchers"),
        flag("ModifyBackDateVouchers", &S::gModifyBackDateVouchers, "Chk_ModifyBackDateVouchers",
             "Modify Back Date Vouchers"),
        flag("AutoPrintAccount", &S::gAutoPrintAccount, "Chk_AutoPrintAccount", "Auto Print Account in Account Vouchers"),
        flag("AutoPrintSales", &S::gAutoPrintSales, "Chk_AutoPrintSales", "Auto Print in Inventory Vouchers"),
        flag("AutoHideCompanyName", &S::gAutoHideCompanyName, "Chk_AutoHideCompanyName",
             "Auto Hide Company Name in Inventory Vouchers"),
        flag("HidePrvsBalance", &S::gHidePrvsBalance, "Chk_HidePrvsBalance", "Hide Prvs Balance in Inventory Vouchers"),

        style("DefaultOpeiningPrintStyle", &S::gDefaultOpeiningPrintStyle, "Style-1", "Cbo_OpeningPrintStyle",
              "Default Opening Print Style", list({"Style-1", "Style-2"})),
        style("DefaultBalanceSheetReportStyle", &S::gDefaultBalanceSheetReportStyle, "Style A",
              "Cbo_DefaultBalanceSheetReportStyle", "Default Bal.Sheet Style", list({"Style A", "Style F"})),
        style("DefaultIncomeReportStyle", &S::gDefaultIncomeReportStyle, "Style A", "Cbo_DefaultIncomeReportStyle",
              "Default Inc.State. Style", list({"Style A", "Style F"})),
        style("DefaultCashBookReportStyle", &S::gDefaultCashBookReportStyle, "Style A",
              "Cbo_DefaultCashBookReportStyle", "Default Cash Book Style",
              list({"Style A", "Style B", "Style C", "Style D"})),
        {"DefaultAcLedgerReportStyle", ConfigKind::LedgerIndex, &S::gDefaultAcLedgerReportStyle, QVariant(t("0")),
         "Cbo_DefaultAcLedgerReportStyle", t("Default A/c Ledger Style"), list({"Ledger A", "Ledger B"}), 0,
         nullptr},
        position("DefaultPurchasePrintStyle", &S::gDefaultPurchasePrintStyle, "Cbo_DefaultPurchasePrintStyle",
                 "Default Purchase Print Style",
                 list({"English Slip", "Urdu Slip", "Invoice Print", "Warranty Print"})),
        position("DefaultSalePrintStyle", &S::gDefaultSalePrintStyle, "Cbo_DefaultSalePrintStyle",
                 "Default Sales Print Style",
                 list({"English Slip", "Urdu Slip", "Invoice Print A", "Warranty Print A", "Invoice Print B",
                       "Warranty Print B", "Urdu Invoice A"})),
        position("DefaultPurchaseVoucher", &S::gDefaultPurchaseVoucher, "Cbo_DefaultPurchaseVoucher",
                 "Default Purchae Voucher", list({"Purchase Voucher 1", "Purchase Voucher 2", "Purchase Voucher 3"})),
        position("DefaultSaleVoucher", &S::gDefaultSaleVoucher, "Cbo_DefaultSaleVoucher", "Default Sale Voucher",
                 list({"Sale Voucher 1", "Sale Voucher 2", "Sale Voucher 3", "Sale Voucher 4"})),
        position("DefaultItemForm", &S::gDefaultItemForm, "Cbo_DefaultItemForm", "Default Item Info. Form",
                 list({"Item Form 1", "Item Form 2"})),
        position("DisplayQTYinPrints", &S::gDisplayQTYinPrints, "Cbo_DisplayQTYinPrints", "Dispaly Quantity in Prints",
                 list({"LOOSE QTY", "PACKS QTY"})),
        position("CheckStockQTY", &S::gCheckStockQTY, "Cbo_CheckStockQTY", "Check Quantity in Sales",
                 list({"NO QTY CHECK", "DISPLAY MSG", "STOP ENTRY"})),
        position("ShowParty", &S::gShowParty, "Cbo_ShowParty", "Show Party in Sales",
                 list({"SHOW NO PARTY", "SHOW CASH PARTY"})),
        position("DefaultPaperSize", &S::gDefaultPaperSize, "Cbo_DefaultPaperSize", "Default Paper Size",
                 list({"A4", "Letter"})),
        position("NextVNo", &S::gNextVNo, "Cbo_NextVNo", "Next Voucher No ", list({"Yearly", "Monthly", "Daily"})),

        multiLineText("SMSHeader", &S::gSMSHeader, "Alert!", "txt_SMSHeader", "SMS Header", 150),
        multiLineText("SMSFooter", &S::gSMSFooter, "", "txt_SMSFooter", "SMS Footer", 150),
        multiLineText("Warranty", &S::gWarranty, "", "txt_Warranty", "Warranty Text :", 786),
        // No screen writes the barcode setting; it is loaded only.
        text("BarCode", &S::gBarCode, "", nullptr, {}, 20),

        number("AddLess", &S::gAddLess, "txt_AddLess", "Add/Less"),
        number("Decimal", &S::gDecimal, "txt_Decimal", "Decimal"),
        number("LabReportTopMargin", &S::gLabReportTopMargin, "txt_LabReportTopMargin", "Report Top - Bottom Margin"),
        number("LabReportBotttomMargin", &S::gLabReportBotttomMargin, "txt_LabReportBotttomMargin",
               "Report Top - Bottom Margin"),

        {kBackupFolderColumn, ConfigKind::Text, std::monostate{}, QVariant(), "txt_BackupAlias", t("Backup Folder"),
         {}, 255, nullptr},
    };
}

[[noreturn]] void badValue(const ConfigField& field, const QVariant& value)
{
    throw db::DbError(QStringLiteral("The configuration value %1 = \"%2\" is not valid.")
                          .arg(QLatin1String(field.column), value.toString()));
}

// The finite test matters because text such as "nan" or "inf" converts without an error. NaN would
// also slip through both range comparisons in wholeNumber, and casting it to an integer is
// undefined.
double number(const ConfigField& field, const QVariant& value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        badValue(field, value);
    return n;
}

// A whole number in [low, high]; a fraction is rounded to the nearest whole
// number, a half going to the even neighbour.
double wholeNumber(const ConfigField& field, const QVariant& value, double low, double high)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(number(field, value));
    // Tested after rounding, as the rounded number is what gets cast: for a qint16 member 32767.4
    // becomes 32767 and passes, while 32767.5 becomes 32768 and is refused.
    if (rounded < low || rounded > high)
        badValue(field, value);
    return rounded;
}

} // namespace

const std::vector<ConfigField>& configFields()
{
    // Built once and not changed afterwards, so the pointers that configField returns into it stay
    // valid while the program runs.
    static const std::vector<ConfigField> fields = buildFields();
    return fields;
}

// Searches from the front and ignores case; an unknown name gives nullptr, which the caller must
// test for.
const ConfigField* configField(const QString& column)
{
    for (const ConfigField& field : configFields()) {
        if (column.compare(QLatin1String(field.column), Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

// A null becomes 0, false or empty text, whatever valueWhenNoRow says; that default applies only
// when the caller passes it as stored, as loadConfiguration does for an empty table. A value that
// does not convert throws before the assignment, so the member keeps what it had.
void storeConfigValue(AppSettings& settings, const ConfigField& field, const QVariant& stored)
{
    const bool none = stored.isNull();
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            // The member's type decides the branch, not field.kind. It has to be if constexpr: the
            // lambda is compiled once for each type the variant can hold, and assigning a QString
            // to a number, for one, would not compile. A std::monostate matches no branch, so
            // nothing is stored.
            if constexpr (std::is_same_v<M, qint64 AppSettings::*>) {
                // The limit lies just below 2^53 (9,007,199,254,740,992), up to which a double
                // holds every whole number exactly, so an account number comes through the
                // conversion unchanged.
                settings.*member = none ? 0 : qint64(wholeNumber(field, stored, -9.0e15, 9.0e15));
            } else if constexpr (std::is_same_v<M, bool AppSettings::*>) {
                // Any number but 0 counts as true, without rounding: -1 and 0.5 both switch the
                // flag on. The text "true" is not a number and throws.
                settings.*member = none ? false : number(field, stored) != 0;
            } else if constexpr (std::is_same_v<M, qint16 AppSettings::*>) {
                // Checked against the range of the type, not the length of choices, so the -1 that
                // means no entry chosen passes.
                settings.*member = none ? qint16(0)
                                        : qint16(wholeNumber(field, stored, std::numeric_limits<qint16>::min(),
                                                             std::numeric_limits<qint16>::max()));
            } else if constexpr (std::is_same_v<M, qint32 AppSettings::*>) {
                settings.*member = none ? 0
                                        : qint32(wholeNumber(field, stored, std::numeric_limits<qint32>::min(),
                                                             std::numeric_limits<qint32>::max()));
            } else if constexpr (std::is_same_v<M, QString AppSettings::*>) {
                // Taken as it stands, with no trimming and no check against choices or the maximum
                // length.
                settings.*member = none ? QString() : stored.toString();
            }
        },
        field.member);
}

// The QVariant carries the member's own type: a list position comes back as a qint16, the account
// 110001 as a qint64.
QVariant configValue(const AppSettings& settings, const ConfigField& field)
{
    return std::visit(
        [&](auto member) -> QVariant {
            using M = decltype(member);
            // A field without a member, such as the backup folder, gives an invalid QVariant. The
            // test has to be constexpr because settings.*member cannot be compiled for
            // std::monostate.
            if constexpr (std::is_same_v<M, std::monostate>)
                return {};
            else
                return QVariant::fromValue(settings.*member);
        },
        field.member);
}

} // namespace orvex::settings
