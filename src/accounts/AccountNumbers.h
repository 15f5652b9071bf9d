#pragma once

#include <QString>
#include <QtGlobal>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// Account numbers are whole numbers of six digits; the trailing zeros of a
// group account's number make room for the accounts under it.

// The proposed number of a new detail account under `parent`: the highest
// child number (either nature) plus one, or the parent plus one when it has
// no child. Throws AccountsError when that number would leave the parent's
// range (110000 holds 110001 to 119999; a parent ending in no zero holds none).
qint64 nextDetailAccountNo(db::Connection& connection, qint64 parent);

// The proposed number of a new group account under `parent`: the highest
// child number plus the parent's step (10000 for five trailing zeros, 1000
// for four, ... 1 for one). 0 (no proposal: the user types the number) when
// the parent has no child, ends in no zero, or the next number would leave
// the parent's range.
qint64 nextGeneralAccountNo(db::Connection& connection, qint64 parent);

// The step between group accounts under a parent, from its trailing zeros
// (0 when it ends in no zero), and the first number past its range.
qint64 accountStep(qint64 parent);
qint64 accountRangeEnd(qint64 parent);

// Reads a typed account number: blanks at both ends are ignored, anything
// else that is not a whole number gives nothing (0).
qint64 parseAccountNo(const QString& text);

// The number when an account with it exists, otherwise 0. A text that is not
// a whole number matches no account.
qint64 accountNoValue(db::Connection& connection, const QString& text);
// The number in decimal when an account with it exists, otherwise empty.
QString accountNoText(db::Connection& connection, qint64 accountNo);
// The account's title; empty when there is no such account or no title.
QString accountTitleOf(db::Connection& connection, qint64 accountNo);
// The account's level in decimal; "2" when there is no such account or no level.
QString accountLevelOf(db::Connection& connection, qint64 accountNo);
// "L-2291, 31-Dec-2025": the licence number, ", " and the licence date, when
// the licence number has more than one character; otherwise empty.
QString liscNoText(db::Connection& connection, qint64 accountNo);

} // namespace orvex::accounts
