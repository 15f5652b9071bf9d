#include "AppSettings.h"

#include "NewDatabaseSeed.h"
#include "platform/db/Connection.h"

#include <QSettings>

#include <cmath>
#include <limits>

namespace orvex::settings {

namespace {

AppSettings& current()
{
    static AppSettings state;
    return state;
}

struct AccountColumn {
    const char* column;
    qint64 AppSettings::*variable;
    qint64 whenNoRow;
};

struct FlagColumn {
    const char* column;
    bool AppSettings::*variable;
};

struct TextColumn {
    const char* column;
    QString AppSettings::*variable;
    const char* whenNoRow;
};

struct ListColumn {
    const char* column;
    qint16 AppSettings::*variable;
};

struct NumberColumn {
    const char* column;
    qint32 AppSettings::*variable;
};

const AccountColumn kAccounts[] = {
    {"Cash", &AppSettings::gCash, CashAccountNo},
    {"EquityAccount", &AppSettings::gEquityAccount, 0},
    {"CGSAccount", &AppSettings::gCGSAccount, 0},
    {"SalemanParentAccount", &AppSettings::gSalemanParentAccount, 0},
    {"CustomerParentAccount", &AppSettings::gCustomerParentAccount, 0},
    {"SupplierParentAccount", &AppSettings::gSupplierParentAccount, 0},
    {"TransporterParentAccount", &AppSettings::gTransporterParentAccount, 0},
    {"PurchaseAccount", &AppSettings::gPurchaseAccount, 0},
    {"PurchaseExpenseAccount", &AppSettings::gPurchaseExpenseAccount, 0},
    {"PurchaseDiscountAccount", &AppSettings::gPurchaseDiscountAccount, 0},
    {"PurchaeSTaxAccount", &AppSettings::gPurchaeSTaxAccount, 0},
    {"PurchaseInvDiscAccount", &AppSettings::gPurchaseInvDiscAccount, 0},
    {"SaleAccount", &AppSettings::gSaleAccount, 0},
    {"SaleExpenseAccount", &AppSettings::gSaleExpenseAccount, 0},
    {"SaleDiscountAccount", &AppSettings::gSaleDiscountAccount, 0},
    {"SaleSTaxAccount", &AppSettings::gSaleSTaxAccount, 0},
    {"SaleInvDiscAccount", &AppSettings::gSaleInvDiscAccount, 0},
};

const FlagColumn kFlags[] = {
    {"AllowDuplicateInAccountsVouchers", &AppSettings::gAllowDuplicateInAccountsVouchers},
    {"AllowDuplicateInSystemVouchers", &AppSettings::gAllowDuplicateInSystemVouchers},
    {"AddEachDetailEntryInAccountVouchers", &AppSettings::gAddEachDetailEntryInAccountVouchers},
    {"ModifyBackDateVouchers", &AppSettings::gModifyBackDateVouchers},
    {"AutoPrintAccount", &AppSettings::gAutoPrintAccount},
    {"AutoPrintSales", &AppSettings::gAutoPrintSales},
    {"AutoHideCompanyName", &AppSettings::gAutoHideCompanyName},
    {"HidePrvsBalance", &AppSettings::gHidePrvsBalance},
};

const TextColumn kStyles[] = {
    {"DefaultOpeiningPrintStyle", &AppSettings::gDefaultOpeiningPrintStyle, "Style-1"},
    {"DefaultBalanceSheetReportStyle", &AppSettings::gDefaultBalanceSheetReportStyle, "Style A"},
    {"DefaultIncomeReportStyle", &AppSettings::gDefaultIncomeReportStyle, "Style A"},
    {"DefaultCashBookReportStyle", &AppSettings::gDefaultCashBookReportStyle, "Style A"},
    {"DefaultAcLedgerReportStyle", &AppSettings::gDefaultAcLedgerReportStyle, "0"},
};

const ListColumn kLists[] = {
    {"DefaultPurchasePrintStyle", &AppSettings::gDefaultPurchasePrintStyle},
    {"DefaultSalePrintStyle", &AppSettings::gDefaultSalePrintStyle},
    {"DefaultPurchaseVoucher", &AppSettings::gDefaultPurchaseVoucher},
    {"DefaultSaleVoucher", &AppSettings::gDefaultSaleVoucher},
    {"DefaultItemForm", &AppSettings::gDefaultItemForm},
    {"DisplayQTYinPrints", &AppSettings::gDisplayQTYinPrints},
    {"CheckStockQTY", &AppSettings::gCheckStockQTY},
    {"ShowParty", &AppSettings::gShowParty},
    {"DefaultPaperSize", &AppSettings::gDefaultPaperSize},
    {"NextVNo", &AppSettings::gNextVNo},
};

const TextColumn kTexts[] = {
    {"SMSHeader", &AppSettings::gSMSHeader, "Alert!"},
    {"SMSFooter", &AppSettings::gSMSFooter, ""},
    {"Warranty", &AppSettings::gWarranty, ""},
    {"BarCode", &AppSettings::gBarCode, ""},
};

const NumberColumn kNumbers[] = {
    {"AddLess", &AppSettings::gAddLess},
    {"Decimal", &AppSettings::gDecimal},
    {"LabReportTopMargin", &AppSettings::gLabReportTopMargin},
    {"LabReportBotttomMargin", &AppSettings::gLabReportBotttomMargin},
};

[[noreturn]] void badValue(const char* column, const QVariant& value)
{
    throw db::DbError(QStringLiteral("The configuration value %1 = \"%2\" is not valid.")
                          .arg(QString::fromLatin1(column), value.toString()));
}

double toNumber(const char* column, const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        badValue(column, value);
    return number;
}

// Whole number in [low, high], a fraction rounded half to even.
qint64 toWhole(const char* column, const QVariant& value, double low, double high)
{
    const double rounded = std::nearbyint(toNumber(column, value));
    if (rounded < low || rounded > high)
        badValue(column, value);
    return qint64(rounded);
}

void loadConfiguration(AppSettings& s, db::Connection& connection)
{
    const db::RecordSet rs = connection.query(QStringLiteral("SELECT * FROM AppConfig ORDER BY AppConfigID"));
    if (rs.isEmpty()) {
        for (const AccountColumn& c : kAccounts)
            s.*c.variable = c.whenNoRow;
        for (const FlagColumn& c : kFlags)
            s.*c.variable = false;
        for (const TextColumn& c : kStyles)
            s.*c.variable = QString::fromLatin1(c.whenNoRow);
        for (const ListColumn& c : kLists)
            s.*c.variable = 0;
        for (const TextColumn& c : kTexts)
            s.*c.variable = QString::fromLatin1(c.whenNoRow);
        for (const NumberColumn& c : kNumbers)
            s.*c.variable = 0;
        return;
    }

    const auto value = [&rs](const char* column) { return rs.field(QString::fromLatin1(column)); };
    for (const AccountColumn& c : kAccounts) {
        const QVariant v = value(c.column);
        if (!v.isNull())
            s.*c.variable = toWhole(c.column, v, -9.0e15, 9.0e15);
    }
    // Cash sales and purchases post to gCash: an emptied cash box must not
    // leave it at account 0.
    if (s.gCash == 0)
        s.gCash = CashAccountNo;
    for (const FlagColumn& c : kFlags) {
        const QVariant v = value(c.column);
        if (!v.isNull())
            s.*c.variable = toNumber(c.column, v) != 0;
    }
    for (const TextColumn& c : kStyles) {
        const QVariant v = value(c.column);
        if (!v.isNull())
            s.*c.variable = v.toString();
    }
    for (const ListColumn& c : kLists) {
        const QVariant v = value(c.column);
        if (!v.isNull())
            s.*c.variable = qint16(toWhole(c.column, v, std::numeric_limits<qint16>::min(),
                                           std::numeric_limits<qint16>::max()));
    }
    for (const TextColumn& c : kTexts) {
        const QVariant v = value(c.column);
        if (!v.isNull())
            s.*c.variable = v.toString();
    }
    for (const NumberColumn& c : kNumbers) {
        const QVariant v = value(c.column);
        if (!v.isNull())
            s.*c.variable = qint32(toWhole(c.column, v, std::numeric_limits<qint32>::min(),
                                           std::numeric_limits<qint32>::max()));
    }
}

QDate dateOnly(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString();
    const QDate date = value.toDate();
    return date.isValid() ? date : QDate::fromString(text.left(10), Qt::ISODate);
}

void loadSession(AppSettings& s, db::Connection& connection, const QDate& today)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT * FROM SessionInfo WHERE CurrentSession = 1 ORDER BY SessionID"));
    if (rs.isEmpty()) {
        s.gSessionID = 1;
        s.gSessionTitle = QStringLiteral("%1 - %2").arg(today.year()).arg(today.year() + 1);
        s.gSessionFrom = today;
        return;
    }
    if (const QVariant id = rs.field(QStringLiteral("SessionID")); !id.isNull())
        s.gSessionID = qint32(toWhole("SessionID", id, std::numeric_limits<qint32>::min(),
                                      std::numeric_limits<qint32>::max()));
    if (const QVariant title = rs.field(QStringLiteral("SessionTitle")); !title.isNull())
        s.gSessionTitle = title.toString();
    const QVariant from = rs.field(QStringLiteral("SessionFrom"));
    const QDate fromDate = from.isNull() ? QDate() : dateOnly(from);
    s.gSessionFrom = fromDate.isValid() ? fromDate : today;
}

void loadCompany(AppSettings& s, db::Connection& connection)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT CompanyName, LetterHeadFooter, STNNo, NTNNo FROM CompanyInfo ORDER BY CompanyInfoID"));
    const std::pair<const char*, QString AppSettings::*> columns[] = {
        {"CompanyName", &AppSettings::gCompanyName},
        {"LetterHeadFooter", &AppSettings::gLetterHeadFooter},
        {"STNNo", &AppSettings::gSTNNo},
        {"NTNNo", &AppSettings::gNTNNo},
    };
    for (const auto& [column, variable] : columns) {
        if (rs.isEmpty()) {
            s.*variable = QString();
        } else if (const QVariant v = rs.field(QString::fromLatin1(column)); !v.isNull()) {
            s.*variable = v.toString();
        }
    }
}

void loadModemNumber(AppSettings& s, db::Connection& connection)
{
    // The modem ports arrive with the SMS screens; until then there is no number.
    if (!connection.tableExists(QStringLiteral("Ports"))) {
        s.gSimNo.clear();
        return;
    }
    const db::RecordSet rs = connection.query(QStringLiteral("SELECT * FROM Ports"));
    if (rs.isEmpty())
        s.gSimNo.clear();
    else if (const QVariant v = rs.field(QStringLiteral("SimNo")); !v.isNull())
        s.gSimNo = v.toString();
}

} // namespace

const AppSettings& appSettings() { return current(); }

void setAppSettings(const AppSettings& settings) { current() = settings; }

void loadAppSettingsInto(AppSettings& s, db::Connection& connection, const QDate& today)
{
    loadConfiguration(s, connection);
    loadSession(s, connection, today);
    s.gWorkDate = today;
    loadCompany(s, connection);
    loadModemNumber(s, connection);
    s.gInBoxLimit = s.gOutBoxLimit = s.gSentLimit = s.gFailedLimit = 5000;
    s.gShowMyToolBar = qint16(readShowMyToolBar());
}

void loadAppSettings(db::Connection& connection, const QDate& today)
{
    loadAppSettingsInto(current(), connection, today);
}

void loadAppSettings(db::Connection& connection) { loadAppSettings(connection, QDate::currentDate()); }

int readShowMyToolBar()
{
    QSettings store;
    bool ok = false;
    const int value = store.value(QStringLiteral("Options/ShowMyToolBar"), 0).toInt(&ok);
    return ok ? value : 0;
}

void writeShowMyToolBar(bool show)
{
    QSettings store;
    store.setValue(QStringLiteral("Options/ShowMyToolBar"), show ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace orvex::settings
