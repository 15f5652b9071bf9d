#include "ChooserRules.h"

#include "ReportScreenConfig.h"
#include "settings/AppSettings.h"

#include "accounts/Balances.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

QDate toAfterFromChange(const QDate& from, const QDate& to, const QDate& workDate)
{
    if (to.isValid() && from > to)
        return from;
    return std::max(from, workDate);
}

std::pair<QDate, QDate> sessionChoiceDates(db::Connection& connection, std::optional<qint64> session,
                                           const QDate& sessionFrom, const QDate& workDate)
{
    if (!session)
        return {sessionFrom, workDate};
    return {accounts::sessionDate(connection, *session, false).date(),
            accounts::sessionDate(connection, *session, true).date()};
}

db::RecordSet sessionRows(db::Connection& connection)
{
    return connection.query(QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo"
                                           " WHERE CurrentSession = 1 ORDER BY SessionID DESC"));
}

db::RecordSet groupAccountRows(db::Connection& connection)
{
    return connection.query(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts"
                                           " WHERE Discontinue = 0 AND AccountNature = 'General'"
                                           " AND ParentAccount <> 0"
                                           " ORDER BY UPPER(COALESCE(AccountTitle, '')), AccountNo"));
}

int presetStyleIndex(StylePreset preset, const settings::AppSettings& s, int count)
{
    if (preset != StylePreset::LedgerSetting)
        return 0;
    const QString text = s.gDefaultAcLedgerReportStyle.trimmed();
    const int index = text == QLatin1String("1") ? 1 : 0;
    return index < count ? index : 0;
}

db::RecordSet ledgerAccountRows(db::Connection& connection)
{
    return connection.query(QStringLiteral("SELECT Accounts.AccountNo,"
                                           " Accounts.AccountTitle || COALESCE(' ' || Area.AreaName, '') AS AccountTitle"
                                           " FROM Accounts LEFT OUTER JOIN Area ON Area.AreaID = Accounts.AreaID"
                                           " WHERE Accounts.Discontinue = 0 AND Accounts.AccountNature = 'Detail'"
                                           " ORDER BY UPPER(COALESCE(Accounts.AccountTitle, '')), Accounts.AccountNo"));
}

} // namespace orvex::reports
