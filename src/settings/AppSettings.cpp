#include "AppSettings.h"

#include "AppSettingsSignals.h"
#include "ConfigFields.h"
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

void loadConfiguration(AppSettings& s, db::Connection& connection)
{
    const db::RecordSet rs = connection.query(QStringLiteral("SELECT * FROM AppConfig ORDER BY AppConfigID"));
    for (const ConfigField& field : configFields()) {
        if (!field.loaded())
            continue;
        // Without a row the fixed defaults apply. A column without a value is
        // a box the configuration screen left empty: it takes effect as empty
        // (0, false, empty text) rather than keeping what an earlier load read.
        storeConfigValue(s, field, rs.isEmpty() ? field.valueWhenNoRow : rs.field(QLatin1String(field.column)));
    }
    // Cash sales and purchases post to gCash: an emptied cash box must not
    // leave it at account 0.
    if (s.gCash == 0)
        s.gCash = CashAccountNo;
}

[[noreturn]] void badValue(const char* column, const QVariant& value)
{
    throw db::DbError(QStringLiteral("The configuration value %1 = \"%2\" is not valid.")
                          .arg(QString::fromLatin1(column), value.toString()));
}

// Whole number in [low, high], a fraction rounded half to even.
qint64 toWhole(const char* column, const QVariant& value, double low, double high)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        badValue(column, value);
    const double rounded = std::nearbyint(number);
    if (rounded < low || rounded > high)
        badValue(column, value);
    return qint64(rounded);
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
        // With several sessions flagged, the newest: the one the session
        // choosers of the screens preselect.
        QStringLiteral("SELECT * FROM SessionInfo WHERE CurrentSession = 1 ORDER BY SessionID DESC"));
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
    // A database not yet brought up to date has no ports: no number.
    if (!connection.tableExists(QStringLiteral("Ports"))) {
        s.gSimNo.clear();
        return;
    }
    // The modem is the first port by key; an unordered read may give another.
    const db::RecordSet rs =
        connection.query(QStringLiteral("SELECT SimNo FROM Ports ORDER BY PortID LIMIT 1"));
    if (rs.isEmpty())
        s.gSimNo.clear();
    else if (const QVariant v = rs.field(QStringLiteral("SimNo")); !v.isNull())
        s.gSimNo = v.toString();
}

} // namespace

const AppSettings& appSettings() { return current(); }

void setAppSettings(const AppSettings& settings)
{
    current() = settings;
    emit appSettingsSignals().loaded();
}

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
    // Read into a copy and replace the state at once: a failed load leaves the
    // settings in use as they were, never half of each.
    AppSettings loaded = current();
    loadAppSettingsInto(loaded, connection, today);
    setAppSettings(loaded);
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
