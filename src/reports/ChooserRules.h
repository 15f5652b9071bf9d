#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace orvex::db {
class Connection;
class RecordSet;
}

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::reports {

enum class StylePreset;

// The style list's position at the first activation among the style texts;
// `position` is the one StylePreset::First takes.
int presetStyleIndex(StylePreset preset, const settings::AppSettings& s, const QStringList& styles,
                     int position = 0);

// The To date after the user changes From: a From after the To carries the
// To along; otherwise the To goes back to the work date, but never before
// From.
QDate toAfterFromChange(const QDate& from, const QDate& to, const QDate& workDate);

// The dates a session choice puts in the pickers: the chosen session's first
// and last day (a missing date gives today), or the session start setting and
// the work date when nothing is chosen.
std::pair<QDate, QDate> sessionChoiceDates(db::Connection& connection, std::optional<qint64> session,
                                           const QDate& sessionFrom, const QDate& workDate);

// The session list: the current sessions, highest key first.
db::RecordSet sessionRows(db::Connection& connection);
// The group accounts of the subsidiary sheet: General accounts below the top
// level, not discontinued, by title.
db::RecordSet groupAccountRows(db::Connection& connection);
// The accounts of the ledger: detail accounts not discontinued, each title
// followed by a blank and its area's name when it has an area; by title.
db::RecordSet ledgerAccountRows(db::Connection& connection);
// Every session, current or not, highest key first.
db::RecordSet allSessionRows(db::Connection& connection);
// Detail accounts not discontinued by their plain titles; by title.
db::RecordSet plainAccountRows(db::Connection& connection);

} // namespace orvex::reports
