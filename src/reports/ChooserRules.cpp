/*
 * Holds the rules behind the report screens' choosers: which dates the pickers take after a
 * change, which style is selected first, and which rows the session and account lists offer. The
 * date and style rules work only on the values passed in, so they need no screen. The list
 * functions each run one fixed query and hand back its record set, with the key in the first
 * column and the title in the second.
 */
#include "ChooserRules.h"

#include "ReportScreenConfig.h"
#include "settings/AppSettings.h"

#include "accounts/Balances.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace orvex::reports {

QDate toAfterFromChange(const QDate& from, const QDate& to, const QDate& workDate)
{
    // With a To of 10 January, a From of 15 January gives 15 January. An invalid To skips this
    // test and is replaced below.
    if (to.isValid() && from > to)
        return from;
    // An earlier To is not kept: From 5, To 10 and work date 20 January give 20 January. If the
    // work date lies before From, From wins.
    return std::max(from, workDate);
}

std::pair<QDate, QDate> sessionChoiceDates(db::Connection& connection, std::optional<qint64> session,
                                           const QDate& sessionFrom, const QDate& workDate)
{
    if (!session)
        return {sessionFrom, workDate};
    // The flag picks the end of the session: false for its first day, true for its last.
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
    // A null title sorts as an empty text, letter case is ignored, and the number settles equal
    // titles.
    return connection.query(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts"
                                           " WHERE Discontinue = 0 AND AccountNature = 'General'"
                                           " AND ParentAccount <> 0"
                                           " ORDER BY UPPER(COALESCE(AccountTitle, '')), AccountNo"));
}

int presetStyleIndex(StylePreset preset, const settings::AppSettings& s, const QStringList& styles, int position)
{
    int index = 0;
    switch (preset) {
    case StylePreset::First:
        index = std::max(0, position);
        break;
    case StylePreset::LedgerSetting:
        index = s.gDefaultAcLedgerReportStyle.trimmed() == QLatin1String("1") ? 1 : 0;
        break;
    case StylePreset::CashBookSetting:
        // The setting holds a style's text here, not a position. indexOf gives -1 for a text not
        // in the list, which becomes the first style.
        index = std::max(0, int(styles.indexOf(s.gDefaultCashBookReportStyle)));
        break;
    }
    // A position past the end of a shorter list falls back to the first style. An empty list also
    // gives 0, so check for that before using the result as an index.
    return index < styles.size() ? index : 0;
}

db::RecordSet ledgerAccountRows(db::Connection& connection)
{
    // The outer join keeps accounts without an area. Joining a null to a text gives null, so
    // COALESCE wraps the blank and the area name together; otherwise such an account would lose
    // its title. The order uses the account's own title, without the area.
    return connection.query(QStringLiteral("SELECT Accounts.AccountNo,"
                                           " Accounts.AccountTitle || COALESCE(' ' || Area.AreaName, '') AS AccountTitle"
                                           " FROM Accounts LEFT OUTER JOIN Area ON Area.AreaID = Accounts.AreaID"
                                           " WHERE Accounts.Discontinue = 0 AND Accounts.AccountNature = 'Detail'"
                                           " ORDER BY UPPER(COALESCE(Accounts.AccountTitle, '')), Accounts.AccountNo"));
}

db::RecordSet allSessionRows(db::Connection& connection)
{
    return connection.query(QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID DESC"));
}

db::RecordSet plainAccountRows(db::Connection& connection)
{
    return connection.query(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts"
                                           " WHERE Discontinue = 0 AND AccountNature = 'Detail'"
                                           " ORDER BY UPPER(COALESCE(AccountTitle, '')), AccountNo"));
}

} // namespace orvex::reports
