#pragma once

#include <QDate>
#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// How documents are numbered: within the session, and by the setting NextVNo
// also within the working date's month (1) or day (2). The callers pass the
// current settings (gSessionID, gNextVNo, gWorkDate).
struct NumberingScope {
    qint64 sessionId = 1;
    int nextVNo = 0;        // 0 yearly (the whole session), 1 monthly, 2 daily
    QDate workDate;
};

// The scope of the settings in use: gSessionID, gNextVNo and gWorkDate.
NumberingScope currentNumberingScope();

// The document prefixes, without the hyphen.
inline const QStringList& voucherPrefixes()
{
    static const QStringList prefixes{QStringLiteral("SI"),  QStringLiteral("SR"),  QStringLiteral("PI"),
                                      QStringLiteral("PR"),  QStringLiteral("STR"), QStringLiteral("STI"),
                                      QStringLiteral("JV"),  QStringLiteral("CP"),  QStringLiteral("CR")};
    return prefixes;
}

// The next running number of a document kind ("1" when there is none yet in
// the scope): the highest number part of its VoucherNo (compared as a whole
// number) plus one. A prefix of other than two or three letters throws
// AccountsError. To save a document, take the number inside the save
// transaction under its lock: see DocumentSave.h.
QString nextVoucherNo(db::Connection& connection, const QString& prefix, const NumberingScope& scope);

// The same for sale orders ("SO"), over the whole session whatever NextVNo says.
QString nextOrderNo(db::Connection& connection, const QString& prefix, qint64 sessionId);

// The first day of the numbering period that holds the working date, and the
// first day after it (both null for yearly numbering).
struct NumberingPeriod {
    QDate from;
    QDate before;
};
NumberingPeriod numberingPeriod(const NumberingScope& scope);

// "SI" and 27 give "SI-27".
QString documentNumber(const QString& prefix, const QString& number);

} // namespace orvex::accounts
