#pragma once

#include "common/TextRules.h"

#include <optional>

#include "platform/db/RecordSet.h"

#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// One accounting session as the session screen writes it. The program never
// writes SessionFrom, SessionTo or CurrentSession: the database sets them.
struct SessionRecord {
    qint64 id = 0;
    qint64 code = 0;
    QString title;
    bool discontinue = false;
    QString remarks;
};

enum class SessionProblem {
    None,
    CodeMissing,      // " Please Enter The Session Code "
    TitleMissing,     // " Please Enter The Session Title "
    TitleTaken,       // "Session Name or Title Already Exists"
    CodeTaken,        // "Session Code Already Exists" (update only)
};

// The screen's text for a problem, and the box title it goes under.
QString sessionProblemText(SessionProblem problem);
QString sessionProblemTitle(SessionProblem problem);

// The record query the navigator works on (table SessionInfo, key SessionID).
QString sessionRecordQuery();
// SessionID, SessionTitle and Remarks of every session, by title.
db::RecordSet sessionGridRows(db::Connection& connection);

// The highest code plus one; 1 when there is none.
qint64 nextSessionCode(db::Connection& connection);

// The text as stored: line breaks removed, then blanks at both ends.
QString cleanSessionText(const QString& text);

// Checks before a save (the record's id is 0) or an update: a code above 0,
// a title, and a title (any letter case, blanks at the ends ignored) and, on
// update, a code that no other session has.
SessionProblem checkSession(db::Connection& connection, const SessionRecord& record);

// Each in a transaction of its own; the texts are cleaned. Returns the new id.
// The first text of the record, as stored, that its column cannot hold
// (common/TextRules); none when all can. The writes below throw
// common::TextRefusedError for it.
std::optional<common::TextRefusal> sessionTextRefusal(const SessionRecord& record);

qint64 insertSession(db::Connection& connection, const SessionRecord& record);
void updateSession(db::Connection& connection, const SessionRecord& record);
void deleteSession(db::Connection& connection, qint64 sessionId);

} // namespace orvex::settings
