#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// The process-wide settings state. Every screen reads it; loadAppSettings
// fills it from the configuration row, the current session, the company row,
// the modem port and the per-user toolbar option. Members carry the names of
// the columns they are loaded from.
struct AppSettings {
    // Accounts (AppConfig).
    qint64 gCash = 0;
    qint64 gEquityAccount = 0;
    qint64 gCGSAccount = 0;
    qint64 gSalemanParentAccount = 0;
    qint64 gCustomerParentAccount = 0;
    qint64 gSupplierParentAccount = 0;
    qint64 gTransporterParentAccount = 0;
    qint64 gPurchaseAccount = 0;
    qint64 gPurchaseExpenseAccount = 0;
    qint64 gPurchaseDiscountAccount = 0;
    qint64 gPurchaeSTaxAccount = 0;
    qint64 gPurchaseInvDiscAccount = 0;
    qint64 gSaleAccount = 0;
    qint64 gSaleExpenseAccount = 0;
    qint64 gSaleDiscountAccount = 0;
    qint64 gSaleSTaxAccount = 0;
    qint64 gSaleInvDiscAccount = 0;
    // Flags.
    bool gAllowDuplicateInAccountsVouchers = false;
    bool gAllowDuplicateInSystemVouchers = false;
    bool gAddEachDetailEntryInAccountVouchers = false;
    bool gModifyBackDateVouchers = false;
    bool gAutoPrintAccount = false;
    bool gAutoPrintSales = false;
    bool gAutoHideCompanyName = false;
    bool gHidePrvsBalance = false;
    // Styles.
    QString gDefaultOpeiningPrintStyle;
    QString gDefaultBalanceSheetReportStyle;
    QString gDefaultIncomeReportStyle;
    QString gDefaultCashBookReportStyle;
    QString gDefaultAcLedgerReportStyle;
    // List positions (0 = the first entry, -1 = none chosen).
    qint16 gDefaultPurchasePrintStyle = 0;
    qint16 gDefaultSalePrintStyle = 0;
    qint16 gDefaultPurchaseVoucher = 0;
    qint16 gDefaultSaleVoucher = 0;
    qint16 gDefaultItemForm = 0;
    qint16 gDisplayQTYinPrints = 0;
    qint16 gCheckStockQTY = 0;
    qint16 gShowParty = 0;
    qint16 gDefaultPaperSize = 0;
    qint16 gNextVNo = 0;
    // Texts.
    QString gSMSHeader;
    QString gSMSFooter;
    QString gWarranty;
    QString gBarCode;
    // Numbers (whole; a stored fraction is rounded half to even).
    qint32 gAddLess = 0;
    qint32 gDecimal = 0;
    qint32 gLabReportTopMargin = 0;
    qint32 gLabReportBotttomMargin = 0;

    // Current session.
    qint32 gSessionID = 0;
    QString gSessionTitle;
    QDate gSessionFrom;
    QDate gWorkDate;

    // Company record.
    QString gCompanyName;
    QString gLetterHeadFooter;
    QString gSTNNo;
    QString gNTNNo;

    // Modem.
    QString gSimNo;
    qint32 gInBoxLimit = 0;
    qint32 gOutBoxLimit = 0;
    qint32 gSentLimit = 0;
    qint32 gFailedLimit = 0;

    // Per-user option: 1 shows the main toolbar.
    qint16 gShowMyToolBar = 0;
};

// The settings in use.
const AppSettings& appSettings();
// Replaces them (tests, and whoever restores a state); tells appSettingsSignals().
void setAppSettings(const AppSettings& settings);

// Loads the settings state. The configuration columns are those of the
// field table (ConfigFields.h); a column without a value (a box emptied on
// the configuration screen) loads as empty, 0 or false, and the defaults
// apply when the configuration table has no row. The session, company and
// modem columns without a value keep what the state held. Throws DbError
// when a query fails or a value does not convert; the state in use is then
// left as it was. `today` is the work date. Tells appSettingsSignals().

void loadAppSettings(db::Connection& connection, const QDate& today);
// The same with today's date.
void loadAppSettings(db::Connection& connection);

// The same steps on a given state; on a failure the values loaded before it stay.
void loadAppSettingsInto(AppSettings& settings, db::Connection& connection, const QDate& today);

// The per-user toolbar option, section "Options", value "ShowMyToolBar".
int readShowMyToolBar();
void writeShowMyToolBar(bool show);

} // namespace orvex::settings
