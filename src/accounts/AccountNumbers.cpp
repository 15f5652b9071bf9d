/*
 * Proposes numbers for new accounts and turns account numbers into the texts shown for them. The
 * trailing zeros of a parent's number set how many numbers its children may take, and a proposal
 * is the highest child number moved on by a step. The database is only read here, so a proposed
 * number is not reserved until the caller stores the account.
 */
#include "AccountNumbers.h"

#include "AccountsError.h"
#include "platform/db/Connection.h"

#include <QLocale>

namespace orvex::accounts {

namespace {

// The highest child number of either nature, or null when there is none.
QVariant highestChild(db::Connection& connection, qint64 parent)
{
    return connection.scalar(QStringLiteral("SELECT MAX(AccountNo) FROM Accounts WHERE ParentAccount = ?"), {parent});
}

// One column of one account, or null when there is no such account.
QVariant accountColumn(db::Connection& connection, const QString& column, qint64 accountNo)
{
    // A column name cannot be bound as a value, so it is put into the text: pass fixed names, as
    // the callers below do.
    return connection.scalar(QStringLiteral("SELECT %1 FROM Accounts WHERE AccountNo = ?").arg(column), {accountNo});
}

int trailingZeros(qint64 number)
{
    // Without this the loop below would not end, since 0 divided by 10 stays 0.
    if (number == 0)
        return 1;   // "0" ends in one zero
    int zeros = 0;
    while (number % 10 == 0) {
        number /= 10;
        ++zeros;
    }
    return zeros;
}

qint64 powerOfTen(int exponent)
{
    qint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

} // namespace

qint64 accountStep(qint64 parent)
{
    // One zero fewer than the parent, counting at most five: 1200 gives 10, 1000000 gives 10000,
    // and 1205 gives 0, meaning no step.
    const int zeros = qMin(trailingZeros(parent), 5);
    return zeros == 0 ? 0 : powerOfTen(zeros - 1);
}

// The first number past the children: 1200 gives 1300, so they end at 1299.
qint64 accountRangeEnd(qint64 parent) { return parent + powerOfTen(trailingZeros(parent)); }

qint64 nextDetailAccountNo(db::Connection& connection, qint64 parent)
{
    const QVariant highest = highestChild(connection, parent);
    // Gaps are not refilled: under 1200 the first child is 1201, and after 1250 comes 1251 even if
    // 1230 is free.
    const qint64 next = highest.isNull() ? parent + 1 : highest.toLongLong() + 1;
    if (next >= accountRangeEnd(parent))
        throw AccountsError(QStringLiteral("No account number is left under account %1: its accounts run up to %2.")
                                .arg(parent)
                                .arg(accountRangeEnd(parent) - 1));
    return next;
}

qint64 nextGeneralAccountNo(db::Connection& connection, qint64 parent)
{
    const QVariant highest = highestChild(connection, parent);
    // 0 means no proposal, here because there is no child to count on from.
    if (highest.isNull())
        return 0;
    const qint64 step = accountStep(parent);
    if (step == 0)
        return 0;
    const qint64 next = highest.toLongLong() + step;
    // Under 1200 a highest child of 1210 gives 1220, while 1290 would reach 1300 and gives 0.
    return next < accountRangeEnd(parent) ? next : 0;
}

qint64 parseAccountNo(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    // Empty text, letters, overflow, zero and negatives all end as 0, which callers read as no
    // number.
    return ok && number > 0 ? number : 0;
}

qint64 accountNoValue(db::Connection& connection, const QString& text)
{
    const qint64 number = parseAccountNo(text);
    if (number == 0)
        return 0;
    const QVariant found = accountColumn(connection, QStringLiteral("AccountNo"), number);
    return found.isNull() ? 0 : found.toLongLong();
}

QString accountNoText(db::Connection& connection, qint64 accountNo)
{
    const QVariant found = accountColumn(connection, QStringLiteral("AccountNo"), accountNo);
    return found.isNull() ? QString() : QString::number(found.toLongLong());
}

QString accountTitleOf(db::Connection& connection, qint64 accountNo)
{
    return accountColumn(connection, QStringLiteral("AccountTitle"), accountNo).toString();
}

QString accountLevelOf(db::Connection& connection, qint64 accountNo)
{
    const QVariant level = accountColumn(connection, QStringLiteral("AccountLevel"), accountNo);
    // A missing account and a null level both count as level 2.
    return level.isNull() ? QStringLiteral("2") : QString::number(level.toLongLong());
}

QString liscNoText(db::Connection& connection, qint64 accountNo)
{
    const db::RecordSet rs =
        connection.query(QStringLiteral("SELECT LiscNo, LiscDate FROM Accounts WHERE AccountNo = ?"), {accountNo});
    if (rs.isEmpty())
        return {};
    const QString licence = rs.field(QStringLiteral("LiscNo")).toString();
    // A licence number of one character or less counts as none.
    if (licence.size() <= 1)
        return {};
    const QVariant date = rs.field(QStringLiteral("LiscDate"));
    // The date may arrive as a date or as ISO text, so both are accepted.
    const QDate expiry = date.typeId() == QMetaType::QDate ? date.toDate()
                                                           : QDate::fromString(date.toString(), Qt::ISODate);
    // The C locale keeps month names English, as in 15-Mar-2024; without a valid date the text
    // ends after the comma and space.
    const QString dateText = expiry.isValid() ? QLocale::c().toString(expiry, QStringLiteral("dd-MMM-yyyy")) : QString();
    return licence + QStringLiteral(", ") + dateText;
}

} // namespace orvex::accounts
