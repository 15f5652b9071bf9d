/*
 * Moves posting lines from one account to another by changing the account number on the lines of
 * the chosen documents. The two accounts are checked first, and only then does a single UPDATE run
 * in its own transaction.
 */
#include "PostingTransfer.h"

#include "AccountsError.h"
#include "VoucherRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace orvex::accounts {

namespace {

bool isDetailAccount(db::Connection& connection, qint64 accountNo)
{
    // A null result means that no row matched, so an unknown account number is refused just like
    // an account that is not a detail one.
    return !connection
                .scalar(QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND AccountNature = 'Detail'"),
                        {accountNo})
                .isNull();
}

} // namespace

int transferPostings(db::Connection& connection, const PostingTransfer& transfer)
{
    if (transfer.fromAccount == transfer.toAccount)
        throw AccountsError(QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Account Title To "
                                           "Transfer Transactions."));
    if (!isDetailAccount(connection, transfer.fromAccount))
        throw AccountsError(
            QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions."));
    if (!isDetailAccount(connection, transfer.toAccount))
        throw AccountsError(QStringLiteral("Pleases Select A Valid Account Title To Transfer Transactions."));

    // The order matters: these two values fill the first two placeholders of the UPDATE, and those
    // of the criteria come after them in the text.
    QVariantList params{transfer.toAccount, transfer.fromAccount};
    const QString criteria = voucherRangeConditions(transfer.sessionId, transfer.dateFrom, transfer.dateTo, params);
    db::Transaction transaction(connection);
    // WHERE 1 = 1 lets the criteria be appended as further conditions, or be empty, which takes in
    // every document.
    const int moved = connection.exec(
        QStringLiteral("UPDATE VoucherDetails SET AccountNo = ? WHERE AccountNo = ? AND VoucherID IN"
                       " (SELECT Voucher.VoucherID FROM Voucher WHERE 1 = 1") +
            criteria + QStringLiteral(")"),
        params);
    transaction.commit();
    return moved;
}

} // namespace orvex::accounts
