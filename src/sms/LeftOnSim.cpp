/*
 * Keeps the notes in ComLeftOnSim about messages that may still lie on a SIM after they were
 * stored. A note is written by noteLeftOnSim; a later read fetches the notes with leftOnSim,
 * narrows them to one message with notesOf, and may complete or delete them. Written and sought
 * values are both built by noteFor, so that the exact text comparisons hold.
 */
#include "LeftOnSim.h"

#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"

#include <algorithm>
#include <iterator>

namespace orvex::sms {

namespace {

// The modem's time to the second, as text: compared exactly on both
// databases, whatever either does with a time's zone.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Only the pair goes: "12\r\n34" becomes "1234", while a lone CR or LF stays. It is used for the
// numbers; a message's body keeps its line breaks.
QString withoutCrLf(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    return text;
}

// A text bound as it is: a null QString would bind as NULL.
QString notNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// No text field may be null: in SQL an equals test against NULL does not hold, so kSameNote would
// not find such a row again.
LeftNote noteFor(const SimIdentity& sim, const modem::ListedMessage& message)
{
    return {notNull(withoutCrLf(sim.typedNo)), notNull(sim.imsi),          message.index,
            notNull(withoutCrLf(message.sender)), notNull(message.stamp.toString(kTimeFormat)), notNull(message.text)};
}

// The note's fields after the SIM's, in the order the statements bind them.
QVariantList messageFields(const LeftNote& note)
{
    return {note.index, note.fromNo, note.modemTime, note.body};
}

const QString kSameNote = QStringLiteral(
    "SimNo = ? AND Imsi = ? AND SimIndex = ? AND FromNo = ? AND ModemTime = ? AND Body = ?");

} // namespace

QList<LeftNote> leftOnSim(db::Connection& connection, const SimIdentity& sim)
{
    const QString select =
        QStringLiteral("SELECT SimNo, Imsi, SimIndex, FromNo, ModemTime, Body FROM ComLeftOnSim");
    // Without an IMSI the SIM cannot be told apart, so all notes are returned. With one, the notes
    // that have no IMSI come along too, as they may be this SIM's.
    const db::RecordSet rows = sim.imsi.isEmpty()
                                   ? connection.query(select)
                                   : connection.query(select + QStringLiteral(" WHERE Imsi = ? OR Imsi = ''"), {sim.imsi});
    QList<LeftNote> out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append({rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toInt(),
                    rows.value(r, 3).toString(), rows.value(r, 4).toString(), rows.value(r, 5).toString()});
    return out;
}

QList<LeftNote> notesOf(const QList<LeftNote>& left, const modem::ListedMessage& message)
{
    // The SIM's fields are left empty and are not compared, so a note still matches after the
    // typed number was corrected.
    const LeftNote wanted = noteFor({}, message);
    QList<LeftNote> out;
    std::copy_if(left.begin(), left.end(), std::back_inserter(out), [&wanted](const LeftNote& l) {
        return l.index == wanted.index && l.fromNo == wanted.fromNo && l.modemTime == wanted.modemTime &&
               l.body == wanted.body;
    });
    return out;
}

LeftNote noteLeftOnSim(db::Connection& connection, const SimIdentity& sim, const modem::ListedMessage& message)
{
    const LeftNote note = noteFor(sim, message);
    connection.exec(QStringLiteral("INSERT INTO ComLeftOnSim (SimNo, Imsi, SimIndex, FromNo, ModemTime, Body)"
                                   " VALUES (?, ?, ?, ?, ?, ?)"),
                    QVariantList{note.simNo, note.imsi} + messageFields(note));
    return note;
}

LeftNote keepWithSim(db::Connection& connection, const SimIdentity& sim, const LeftNote& note)
{
    // Only a note without an IMSI is completed; one that has an IMSI keeps it, even if it differs.
    if (sim.imsi.isEmpty() || !note.imsi.isEmpty())
        return note;
    // The new IMSI is bound first, for SET; the six values after it are the old note's, its IMSI
    // still empty, for the WHERE.
    connection.exec(QStringLiteral("UPDATE ComLeftOnSim SET Imsi = ? WHERE ") + kSameNote,
                    QVariantList{sim.imsi, note.simNo, note.imsi} + messageFields(note));
    // The returned note must carry the new IMSI, or forgetNotes would look for the row under its
    // old values and delete nothing.
    LeftNote kept = note;
    kept.imsi = sim.imsi;
    return kept;
}

// All six fields must match, so another SIM's note at the same index stays. An empty list runs no
// statement.
void forgetNotes(db::Connection& connection, const QList<LeftNote>& notes)
{
    for (const LeftNote& note : notes)
        connection.exec(QStringLiteral("DELETE FROM ComLeftOnSim WHERE ") + kSameNote,
                        QVariantList{note.simNo, note.imsi} + messageFields(note));
}

} // namespace orvex::sms
