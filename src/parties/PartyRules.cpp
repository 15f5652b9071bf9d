/*
 * Sets out what the four kinds of party account share and where they differ, and turns that into
 * the table description the code-and-title screen works from. partyTable() gathers the column,
 * type and area rules of a kind and adds hooks for insert, update and delete. The hooks keep an
 * account and its SessionBalances rows in step and throw AccountsError to refuse a write.
 * partyDeleteBlock() decides whether an account may go and partyDeleteText() words the answer; the
 * screen and the delete hook both use the pair, so they give the same reasons.
 */
#include "PartyRules.h"

#include "accounts/AccountNumbers.h"
#include "accounts/AccountsError.h"
#include "platform/db/Connection.h"
#include "settings/AppSettings.h"
#include "settings/NewDatabaseSeed.h"

#include <limits>

namespace orvex::parties {

namespace {

// Plural used in the refusal for a missing parent account. The switch has no default, so a
// compiler that checks enum switches can point out a kind added later; a value outside the enum
// gives an empty text.
QString kindNoun(PartyKind kind)
{
    switch (kind) {
    case PartyKind::Customer:
        return QStringLiteral("customers");
    case PartyKind::Supplier:
        return QStringLiteral("suppliers");
    case PartyKind::Salesman:
        return QStringLiteral("salesmen");
    case PartyKind::Transporter:
        return QStringLiteral("transporters");
    }
    return {};
}

// All three amounts start at zero, so partyDeleteBlock(), which looks for OpeningBal <> 0, does
// not take this row for an opening balance.
void insertZeroOpeningRow(db::Connection& connection, qint64 sessionId, qint64 accountNo)
{
    connection.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                                   " VALUES (?, ?, 0, 0, 0)"),
                    {sessionId, accountNo});
}

// Refuses by throwing, so a hook that calls it does not reach its next step for a fixed account.
void refuseFixed(qint64 accountNo)
{
    if (isFixedParty(accountNo))
        throw accounts::AccountsError(fixedPartyText());
}

} // namespace

// Reads the settings at each call, so a changed configuration counts from the next call on. A
// result of 0 or less makes partyTable() refuse to number a new account.
qint64 partyParent(PartyKind kind)
{
    const settings::AppSettings& s = settings::appSettings();
    switch (kind) {
    case PartyKind::Customer:
        return s.gCustomerParentAccount;
    case PartyKind::Supplier:
        return s.gSupplierParentAccount;
    case PartyKind::Salesman:
        return s.gSalemanParentAccount;
    case PartyKind::Transporter:
        return s.gTransporterParentAccount;
    }
    return 0;
}

// The text goes into the AccountType column exactly as spelled here. Changing the spelling would
// set new accounts apart from the rows already written.
QString partyAccountType(PartyKind kind)
{
    return kind == PartyKind::Customer ? QStringLiteral("ASSESTS") : QStringLiteral("LIABILITIES");
}

bool partyHasArea(PartyKind kind) { return kind == PartyKind::Customer || kind == PartyKind::Supplier; }

// A customer gets CellNo, Phone, LiscNo, LiscDate, Remarks; a salesman ComPercent, CellNo, Phone,
// Remarks; the other two CellNo, Phone, Remarks. partyFields() in PartyScreens.cpp builds its
// boxes for the same columns in the same order, so change both together.
QStringList partyColumns(PartyKind kind)
{
    QStringList columns;
    if (kind == PartyKind::Salesman)
        columns << QStringLiteral("ComPercent");
    columns << QStringLiteral("CellNo") << QStringLiteral("Phone");
    if (kind == PartyKind::Customer)
        columns << QStringLiteral("LiscNo") << QStringLiteral("LiscDate");
    columns << QStringLiteral("Remarks");
    return columns;
}

bool isFixedParty(qint64 accountNo)
{
    return accountNo == settings::CashSaleCustomerNo || accountNo == settings::CashPurchasePartyNo;
}

QString fixedPartyText()
{
    return QStringLiteral("This Account is kept by the System. It can not be Edited or Deleted here.");
}

catalogue::CodeTitleTable partyTable(PartyKind kind, qint64 parent, qint64 sessionId)
{
    catalogue::CodeTitleTable table;
    table.table = QStringLiteral("Accounts");
    table.key = QStringLiteral("AccountNo");
    table.code = QStringLiteral("AccountNo");
    table.name = QStringLiteral("AccountTitle");
    table.urduName = QStringLiteral("AccountTitleUrdu");
    table.flag = QStringLiteral("Discontinue");
    table.setNoun(QStringLiteral("Account"));
    table.keyIsCode = true;
    table.uniqueNames = false;
    table.gridByName = false;
    table.extraColumns = partyColumns(kind);
    // The figure's refusal names it as its box does.
    table.captions.insert(QStringLiteral("ComPercent"), QStringLiteral("Commission %"));
    table.multiLineColumns = {QStringLiteral("Remarks")};
    table.scope = {{QStringLiteral("ParentAccount"), parent}};
    // The area has no value at this point. The screen's area chooser is bound to the same AreaID
    // column and is added under the same partyHasArea() test, so the two go together.
    if (partyHasArea(kind))
        table.scope.append({QStringLiteral("AreaID"), QVariant(), true});
    // The party screen has no boxes for these columns, so a new account takes them from here.
    table.insertValues = {
        {QStringLiteral("AccountType"), partyAccountType(kind)},
        {QStringLiteral("AccountNature"), QStringLiteral("Detail")},
        {QStringLiteral("AccountLevel"), 3},
        {QStringLiteral("ReadOnly"), 1},
        {QStringLiteral("ThroughSystemOnly"), 1},
    };
    // Account numbers are 64-bit; the parent's range bounds a new one.
    table.codeLimit = std::numeric_limits<qint64>::max();
    // The hooks capture plain values and no references, because they run long after this call has
    // returned. Without a parent there is no range to number in, so the rule stops with a message
    // that names the kind.
    table.nextCodeRule = [kind, parent](db::Connection& connection, const catalogue::CodeTitleTable&) {
        if (parent <= 0)
            throw accounts::AccountsError(
                QStringLiteral("No parent account is set for %1. Please set it in the configuration first.")
                    .arg(kindNoun(kind)));
        return accounts::nextDetailAccountNo(connection, parent);
    };
    table.afterInsert = [sessionId](db::Connection& connection, qint64 accountNo) {
        insertZeroOpeningRow(connection, sessionId, accountNo);
    };
    // The exception for a fixed party has to abandon the save, since the hook runs after the
    // update. The count covers every session: an account with a row in some other session gets no
    // new one in this session.
    table.afterUpdate = [sessionId](db::Connection& connection, qint64 accountNo) {
        refuseFixed(accountNo);
        const qint64 rows =
            connection.scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?"), {accountNo})
                .toLongLong();
        if (rows == 0)
            insertZeroOpeningRow(connection, sessionId, accountNo);
    };
    table.beforeDelete = [](db::Connection& connection, qint64 accountNo) {
        // Checked again inside the transaction: another workstation may have
        // posted to the account since the screen asked.
        const PartyDeleteBlock block = partyDeleteBlock(connection, accountNo);
        if (block != PartyDeleteBlock::None)
            throw accounts::AccountsError(
                partyDeleteText(block, accountNo, accounts::accountTitleOf(connection, accountNo).trimmed()));
        // Reached only when no opening balance was found, so the rows removed here, in all
        // sessions, hold no non-zero OpeningBal.
        connection.exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ?"), {accountNo});
    };
    return table;
}

// The first reason found wins. An account with 3 voucher lines and an opening balance of 500 gives
// Postings, and the opening balance is reported only once the lines are gone. Fixed accounts are
// settled by number alone, without a query.
PartyDeleteBlock partyDeleteBlock(db::Connection& connection, qint64 accountNo)
{
    if (isFixedParty(accountNo))
        return PartyDeleteBlock::Fixed;
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?"), {accountNo})
            .toLongLong() > 0)
        return PartyDeleteBlock::Postings;
    if (connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ? AND OpeningBal <> 0"),
                    {accountNo})
            .toLongLong() > 0)
        return PartyDeleteBlock::OpeningBalance;
    return PartyDeleteBlock::None;
}

// Only the opening-balance text uses the number and title: account 1205 with title North Store
// reads "(1205 - North Store)". None gives an empty text.
QString partyDeleteText(PartyDeleteBlock block, qint64 accountNo, const QString& title)
{
    switch (block) {
    case PartyDeleteBlock::Fixed:
        return fixedPartyText();
    case PartyDeleteBlock::Postings:
        return QStringLiteral("This Account No is Used in Accounts Vouchers...");
    case PartyDeleteBlock::OpeningBalance:
        return QStringLiteral("Information.....!  This Account No  (") + QString::number(accountNo) +
               QStringLiteral(" - ") + title +
               QStringLiteral(")  Have Some Opening Balance. So! Please First Delete its Opening Balance from "
                              "Accounts Opening Balances Form and Then Try Again Later..... ");
    case PartyDeleteBlock::None:
        break;
    }
    return {};
}

} // namespace orvex::parties
