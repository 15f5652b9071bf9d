/*
 * Keeps the chart of accounts: proposes numbers for new accounts, inserts, changes and deletes
 * them, and delivers the chart as a tree and as rows. The refusal functions return the reason
 * against a step as text, empty or absent when there is none. Inserting and updating check their
 * texts themselves and throw AccountsError, and updating also checks a change of number, but
 * deletion leaves its check to the caller. An account and its SessionBalances rows are written in
 * one transaction, so the two stay in step.
 */
#include "ChartOfAccounts.h"

#include "AccountNumbers.h"
#include "AccountsError.h"
#include "common/CheckReferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/TextOrder.h"
#include "settings/AppSettings.h"

#include <QHash>
#include <QSet>

namespace orvex::accounts {

namespace {

// Every row elsewhere that names an account by its number (postings, the
// parties and people of document headers and orders, accounts under it), as
// the delete guard's relationship rows list them. Its own opening rows go
// with it and are not among them.
QString referencesTo(db::Connection& connection, qint64 accountNo)
{
    return common::referencesText(connection, QStringLiteral("Accounts"), QStringLiteral("AccountNo"), accountNo);
}

// An account without a parent is stored with a typed NULL, not 0. chartTree later reads that NULL
// as 0, which nodePrefix takes as the mark of a top account.
QVariant parentValue(const ChartAccount& account)
{
    return account.parent ? QVariant(*account.parent) : QVariant(QMetaType::fromType<qint64>());
}

// The prefix tells the node's place in the tree: D: for a detail account whatever its parent, 1:
// for any other account without a parent, G: for one with a parent. chartTree compares these
// prefixes to decide what may stand under what.
QString nodePrefix(const QString& nature, qint64 parent)
{
    if (nature.compare(kNatureDetail, Qt::CaseInsensitive) == 0)
        return QStringLiteral("D:");
    return parent == 0 ? QStringLiteral("1:") : QStringLiteral("G:");
}

} // namespace

std::optional<NewAccountProposal> proposeNewAccount(db::Connection& connection, qint64 shownAccount)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT AccountNature, AccountLevel FROM Accounts WHERE AccountNo = ?"), {shownAccount});
    // An unknown number and an account that is not general both end without a proposal.
    if (rs.isEmpty() || rs.field(QStringLiteral("AccountNature")).toString().trimmed().compare(
                            kNatureGeneral, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QVariant level = rs.field(QStringLiteral("AccountLevel"));
    NewAccountProposal proposal;
    proposal.parent = shownAccount;
    // The level of the shown account decides what comes under it: a general account under level 1,
    // a detail account under level 2. A null level or any other gives no proposal.
    if (!level.isNull() && level.toInt() == 1) {
        proposal.nature = kNatureGeneral;
        proposal.number = nextGeneralAccountNo(connection, shownAccount);
    } else if (!level.isNull() && level.toInt() == 2) {
        proposal.nature = kNatureDetail;
        proposal.number = nextDetailAccountNo(connection, shownAccount);
    } else {
        return std::nullopt;
    }
    return proposal;
}

// Checks the trimmed texts because insertChartAccount and updateChartAccount store them trimmed.
// Both ask this before they open a transaction.
std::optional<common::TextRefusal> chartAccountTextRefusal(const ChartAccount& account)
{
    const QString table = QStringLiteral("Accounts");
    return common::checkTexts({{table, QStringLiteral("AccountTitle"), QStringLiteral("Account Title"),
                                account.title.trimmed()},
                               {table, QStringLiteral("AccountType"), QStringLiteral("Account Type"),
                                account.type.trimmed()},
                               {table, QStringLiteral("AccountNature"), QStringLiteral("Account Nature"),
                                account.nature.trimmed()},
                               {table, QStringLiteral("Remarks"), QStringLiteral("Remakrs"), account.remarks.trimmed()}});
}

bool accountNoTaken(db::Connection& connection, qint64 accountNo)
{
    // The query selects the constant 1, so a null result means that no row matched. The other
    // existence checks here rest on the same idea.
    return !connection.scalar(QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ?"), {accountNo}).isNull();
}

// Case and surrounding blanks do not count, so " cash " collides with "Cash". The account numbered
// except is left out, since an account being edited would otherwise collide with its own title.
bool accountTitleTaken(db::Connection& connection, const QString& title, qint64 except)
{
    return !connection
                .scalar(QStringLiteral("SELECT 1 FROM Accounts WHERE UPPER(TRIM(AccountTitle)) = UPPER(?)"
                                       " AND AccountNo <> ? LIMIT 1"),
                        {title.trimmed(), except})
                .isNull();
}

// A detail account is level 3 whatever its parent. Any other is one more than its parent's level:
// 1 + 1 gives 2 under a level 1 account, and 0 + 1 gives 1 when there is no parent, the parent is
// not found or it has no level.
int accountLevelFor(db::Connection& connection, const ChartAccount& account)
{
    if (account.nature.trimmed() == kNatureDetail)
        return 3;
    const QVariant parentLevel =
        account.parent ? connection.scalar(QStringLiteral("SELECT AccountLevel FROM Accounts WHERE AccountNo = ?"),
                                           {*account.parent})
                       : QVariant();
    return (parentLevel.isNull() ? 0 : parentLevel.toInt()) + 1;
}

void insertChartAccount(db::Connection& connection, const ChartAccount& account, qint64 sessionId)
{
    if (auto refusal = chartAccountTextRefusal(account))
        throw AccountsError(refusal->text);
    const int level = accountLevelFor(connection, account);
    const bool detail = account.nature.trimmed() == kNatureDetail;
    db::Transaction transaction(connection);
    // ReadOnly is set to 1 for every account that is not a detail account. deleteRefusal reads the
    // flag for general accounts of level 1.
    connection.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                   " ParentAccount, AccountLevel, ReadOnly, Discontinue, Remarks)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {account.number, account.title.trimmed(), account.type.trimmed(), account.nature.trimmed(),
                     parentValue(account), level, detail ? 0 : 1, account.discontinue ? 1 : 0,
                     account.remarks.trimmed()});
    // Only the given session gets a zero opening row here; insertIntoSessionBalances adds the rows
    // missing in another session.
    connection.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                                   " VALUES (?, ?, 0, 0, 0)"),
                    {sessionId, account.number});
    transaction.commit();
}

QString renumberRefusal(db::Connection& connection, qint64 oldNo, qint64 newNo, const settings::AppSettings& settings)
{
    // An unchanged number must pass before the next check, because the account's own row would
    // make accountNoTaken report it as taken.
    if (oldNo == newNo)
        return {};
    if (accountNoTaken(connection, newNo))
        return QStringLiteral("Account No Already Exists");
    // Rows elsewhere and the settings hold the old number and are not rewritten by
    // updateChartAccount, so either kind of use rules out a new number.
    if (!referencesTo(connection, oldNo).isEmpty() || isConfiguredAccount(settings, oldNo))
        return QStringLiteral("This Account No is in use. Its Number Can't Be Changed...");
    return {};
}

void updateChartAccount(db::Connection& connection, qint64 oldNo, const ChartAccount& account, qint64 sessionId,
                        const settings::AppSettings& settings)
{
    if (auto refusal = chartAccountTextRefusal(account))
        throw AccountsError(refusal->text);
    // The level and the ReadOnly flag are derived afresh from the nature and parent now given, so
    // they follow a move to another parent or a change of nature.
    const int level = accountLevelFor(connection, account);
    const bool detail = account.nature.trimmed() == kNatureDetail;
    db::Transaction transaction(connection);
    // Checked again inside the transaction: the write lock keeps another
    // workstation from using the account between the check and the update.
    if (const QString refusal = renumberRefusal(connection, oldNo, account.number, settings); !refusal.isEmpty())
        throw AccountsError(refusal);
    connection.exec(QStringLiteral("UPDATE Accounts SET AccountNo = ?, AccountTitle = ?, AccountType = ?,"
                                   " AccountNature = ?, ParentAccount = ?, Discontinue = ?, Remarks = ?,"
                                   " AccountLevel = ?, ReadOnly = ? WHERE AccountNo = ?"),
                    {account.number, account.title.trimmed(), account.type.trimmed(), account.nature.trimmed(),
                     parentValue(account), account.discontinue ? 1 : 0, account.remarks.trimmed(), level,
                     detail ? 0 : 1, oldNo});
    // The opening rows of all sessions follow the account to its new number. This must come before
    // the check below, which looks under the new number and would otherwise find nothing and add a
    // row to an account that already has some.
    if (account.number != oldNo)
        connection.exec(QStringLiteral("UPDATE SessionBalances SET AccountNo = ? WHERE AccountNo = ?"),
                        {account.number, oldNo});
    // A row in any session is enough here; the zero row for sessionId is added only when the
    // account has none at all.
    if (connection.scalar(QStringLiteral("SELECT 1 FROM SessionBalances WHERE AccountNo = ? LIMIT 1"), {account.number})
            .isNull())
        connection.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount,"
                                       " CrAmount) VALUES (?, ?, 0, 0, 0)"),
                        {sessionId, account.number});
    transaction.commit();
}

bool isConfiguredAccount(const settings::AppSettings& s, qint64 accountNo)
{
    // 0 names no account, so a setting that holds 0 must not make it count as configured.
    if (accountNo == 0)
        return false;
    // An account setting missing from this list is not protected by renumberRefusal and
    // deleteRefusal, so a new one has to be added here as well.
    const qint64 configured[] = {s.gCash,
                                 s.gEquityAccount,
                                 s.gCGSAccount,
                                 s.gSalemanParentAccount,
                                 s.gCustomerParentAccount,
                                 s.gSupplierParentAccount,
                                 s.gTransporterParentAccount,
                                 s.gPurchaseAccount,
                                 s.gPurchaseExpenseAccount,
                                 s.gPurchaseDiscountAccount,
                                 s.gPurchaeSTaxAccount,
                                 s.gPurchaseInvDiscAccount,
                                 s.gSaleAccount,
                                 s.gSaleExpenseAccount,
                                 s.gSaleDiscountAccount,
                                 s.gSaleSTaxAccount,
                                 s.gSaleInvDiscAccount};
    for (qint64 number : configured) {
        if (number == accountNo)
            return true;
    }
    return false;
}

// Returns the first reason found against deletion, or an empty text. Postings and opening balances
// are tested before the general reference check, so that their own messages reach the user first.
// Nothing is changed here.
QString deleteRefusal(db::Connection& connection, qint64 accountNo, const QString& title, const QString& nature,
                      const settings::AppSettings& settings)
{
    if (!connection.scalar(QStringLiteral("SELECT 1 FROM VoucherDetails WHERE AccountNo = ? LIMIT 1"), {accountNo})
             .isNull())
        return QStringLiteral("This Account No is Used in Accounts Vouchers...");
    // A non-zero opening in any session blocks the deletion. Rows with a zero opening do not, as
    // deleteChartAccount removes them along with the account.
    if (!connection
             .scalar(QStringLiteral("SELECT 1 FROM SessionBalances WHERE AccountNo = ? AND OpeningBal <> 0 LIMIT 1"),
                     {accountNo})
             .isNull())
        return QStringLiteral("Information.....!  This Account No  (") + QString::number(accountNo) +
               QStringLiteral(" - ") + title.trimmed() +
               QStringLiteral(")  Have Some Opening Balance. So! Please First Delete its Opening Balance from Accounts "
                              "Opening Balances Form and Then Try Again Later..... ");
    const QString readOnly = QStringLiteral("Sorry... This Account No is Read Only.  And Cannot Be Deleted...");
    if (nature.trimmed() == kNatureGeneral) {
        const bool hasChild =
            !connection.scalar(QStringLiteral("SELECT 1 FROM Accounts WHERE ParentAccount = ? LIMIT 1"), {accountNo})
                 .isNull();
        // The flag counts at level 1 only. A general account of level 2 without children gets past
        // this point even though insertChartAccount stored it with ReadOnly 1, while one with
        // children is refused at any level.
        const bool topReadOnly =
            !connection
                 .scalar(QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND AccountNature = 'General'"
                                        " AND AccountLevel = 1 AND ReadOnly = 1"),
                         {accountNo})
                 .isNull();
        if (hasChild || topReadOnly)
            return readOnly;
    }
    // Documents that name the account in their header (party, booked or
    // delivered by, transporter) and sale orders would lose it.
    if (const QString references = referencesTo(connection, accountNo); !references.isEmpty())
        return references;
    // The documents post to the configured accounts by number.
    if (isConfiguredAccount(settings, accountNo))
        return QStringLiteral("This Account No is Used in the Configuration. So! It Cannot Be Deleted...");
    return {};
}

// Makes no check of its own, so deleteRefusal has to be asked first. One transaction covers both
// deletions, so that no opening rows are committed for an account that is gone.
void deleteChartAccount(db::Connection& connection, qint64 accountNo)
{
    db::Transaction transaction(connection);
    connection.exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ?"), {accountNo});
    connection.exec(QStringLiteral("DELETE FROM Accounts WHERE AccountNo = ?"), {accountNo});
    transaction.commit();
}

// Turns the flat list into nodes in which a parent comes before its children, so a tree can be
// filled in one run. For example, 1:100000 comes first, then G:101000 with parentKey 1:100000,
// then D:101001 with parentKey G:101000.
QList<ChartNode> chartTree(db::Connection& connection)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT AccountNo, AccountTitle, AccountNature, ParentAccount FROM Accounts ORDER BY AccountNo"));
    struct Row {
        ChartNode node;
        qint64 parent;
    };
    QList<Row> rows;
    // A row knows its parent by number, while nodes refer to each other by key. The map must be
    // complete before placing starts, because a parent's number may sort after its child's.
    QHash<qint64, QString> keyOf;
    for (int i = 0; i < rs.recordCount(); ++i) {
        Row row;
        row.node.accountNo = rs.value(i, QStringLiteral("AccountNo")).toLongLong();
        row.parent = rs.value(i, QStringLiteral("ParentAccount")).toLongLong();
        const QString nature = rs.value(i, QStringLiteral("AccountNature")).toString().trimmed();
        row.node.key = nodePrefix(nature, row.parent) + QString::number(row.node.accountNo);
        row.node.detail = row.node.key.startsWith(QLatin1Char('D'));
        row.node.text = QString::number(row.node.accountNo) + QStringLiteral(" - ") +
                        rs.value(i, QStringLiteral("AccountTitle")).toString();
        keyOf.insert(row.node.accountNo, row.node.key);
        rows.append(row);
    }
    // Groups under top nodes, detail accounts under groups; the rest at the top.
    QList<ChartNode> nodes;
    QSet<QString> placed;
    // One pass over the rows with the given prefix, in account number order. A row is placed only
    // when its parent has the wanted prefix and is already placed; with an empty parentPrefix the
    // parent is not looked at.
    auto place = [&](const QString& prefix, const QString& parentPrefix) {
        for (Row& row : rows) {
            if (!row.node.key.startsWith(prefix))
                continue;
            // A parent that is not in the chart gives an empty key, which fails the prefix test
            // and leaves the row to the last loop.
            const QString parentKey = keyOf.value(row.parent);
            if (!parentPrefix.isEmpty()) {
                if (!parentKey.startsWith(parentPrefix) || !placed.contains(parentKey))
                    continue;
                row.node.parentKey = parentKey;
            }
            placed.insert(row.node.key);
            nodes.append(row.node);
        }
    };
    // The order of the passes matters, as each needs the parents placed by the one before. A group
    // under another group is not placed, and so neither are the detail accounts below it.
    place(QStringLiteral("1:"), {});
    place(QStringLiteral("G:"), QStringLiteral("1:"));
    place(QStringLiteral("D:"), QStringLiteral("G:"));
    // Rows that no pass placed are still listed, after the others and without a parentKey. A
    // detail account directly under a top account is one such case, since detail accounts are
    // placed under G: nodes only.
    for (const Row& row : rows) {
        if (!placed.contains(row.node.key)) {
            ChartNode orphan = row.node;
            orphan.parentKey.clear();
            nodes.append(orphan);
        }
    }
    return nodes;
}

qint64 accountNoFromNodeKey(const QString& key)
{
    bool ok = false;
    // The number is taken from the last six characters, so D:101001 gives 101001. Text that does
    // not parse, such as an empty key, gives 0.
    const qint64 number = key.right(6).toLongLong(&ok);
    return ok ? number : 0;
}

db::RecordSet chartReportRows(db::Connection& connection)
{
    return connection.query(QStringLiteral("SELECT AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                                           " AccountLevel, Remarks, Discontinue, ReadOnly FROM Accounts"
                                           " ORDER BY AccountNo"));
}

db::RecordSet parentAccountRows(db::Connection& connection)
{
    // The account number as last sort key gives accounts with equal titles a fixed order.
    return connection.query(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts"
                                           " WHERE UPPER(AccountNature) = 'GENERAL' AND Discontinue = 0"
                                           " ORDER BY ")
                            + db::textOrder(connection, QStringLiteral("AccountTitle"))
                            + QStringLiteral(", AccountNo"));
}

} // namespace orvex::accounts
