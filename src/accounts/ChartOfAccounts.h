#pragma once

#include "common/TextRules.h"

#include "platform/db/RecordSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::accounts {

// The chart of accounts as the chart screen keeps it: top-level group
// accounts (level 1, made by the database), group accounts under them
// (level 2) and detail accounts under those (level 3).

inline const QString kNatureGeneral = QStringLiteral("General");
inline const QString kNatureDetail = QStringLiteral("Detail");

// One account as the chart screen enters it.
struct ChartAccount {
    qint64 number = 0;
    QString title;
    QString type;
    QString nature;
    std::optional<qint64> parent;   // none: the parent chooser has no selection
    bool discontinue = false;
    QString remarks;
};

// The first text of the account that its column cannot hold
// (common/TextRules), named by its box's caption; none when all can.
std::optional<common::TextRefusal> chartAccountTextRefusal(const ChartAccount& account);

// What New proposes under the shown account: its nature, its parent and its
// number (0: no proposal, the user types it).
struct NewAccountProposal {
    qint64 number = 0;
    qint64 parent = 0;
    QString nature;
};

// New adds a group account under a top-level account and a detail account
// under a second-level one; under any other account nothing (an empty
// answer). Throws AccountsError when no number is left under the parent.
std::optional<NewAccountProposal> proposeNewAccount(db::Connection& connection, qint64 shownAccount);

// True when some account (discontinued or not) has the number.
bool accountNoTaken(db::Connection& connection, qint64 accountNo);
// True when an account other than `except` (0: any) has the title, compared
// without regard to letter case or surrounding blanks.
bool accountTitleTaken(db::Connection& connection, const QString& title, qint64 except = 0);

// The level and read-only flag of a new or edited account: a detail account
// is level 3 and open; a group account one level below its parent (a parent
// without a level counting as 0) and read-only.
int accountLevelFor(db::Connection& connection, const ChartAccount& account);

// Writes a new account and its zero opening row of the session, in one
// transaction.
void insertChartAccount(db::Connection& connection, const ChartAccount& account, qint64 sessionId);

// Why an account's number cannot change from `oldNo` to the new one, or
// empty when it can: the new number belongs to another account, or the
// account is in use (postings, documents, accounts under it, the
// configuration), where a new number would strand what refers to it.
QString renumberRefusal(db::Connection& connection, qint64 oldNo, qint64 newNo, const settings::AppSettings& settings);

// Rewrites the account numbered `oldNo` with the entered values, in one
// transaction. A new number carries the account's opening rows with it; it
// must have passed renumberRefusal (checked again here: AccountsError). An
// account without any opening row gets a zero one for the session.
void updateChartAccount(db::Connection& connection, qint64 oldNo, const ChartAccount& account, qint64 sessionId,
                        const settings::AppSettings& settings);

// The delete guards, in order: postings, a non-zero opening balance, a group
// account with accounts under it or a read-only top account, any other row
// that names the account (the delete guard's relationship rows: document
// headers, sale orders), a configured account. The refusal text, or empty
// when the account may be deleted.
QString deleteRefusal(db::Connection& connection, qint64 accountNo, const QString& title, const QString& nature,
                      const settings::AppSettings& settings);
// Deletes the account and all its opening rows, in one transaction.
void deleteChartAccount(db::Connection& connection, qint64 accountNo);

// True when the configuration names the account (cash, sale, purchase, tax
// and the other configured accounts and parents).
bool isConfiguredAccount(const settings::AppSettings& settings, qint64 accountNo);

// One node of the chart tree. Keys are "1:", "G:" or "D:" and the number; a
// node's parent key is empty for a top node.
struct ChartNode {
    QString key;
    QString parentKey;
    QString text;          // "110001 - Cash in Hand"
    qint64 accountNo = 0;
    bool detail = false;
};
// The whole chart, discontinued accounts included, parents before their
// children and children in number order. An account whose parent has no node
// of the right kind stands at the top, so that every account is shown.
QList<ChartNode> chartTree(db::Connection& connection);

// The account number a node key gives: its last six characters read as a
// number, 0 when they are not one.
qint64 accountNoFromNodeKey(const QString& key);

// The rows of the printed chart: every account in number order.
db::RecordSet chartReportRows(db::Connection& connection);

// The titles and numbers of the active group accounts, by title (the parent
// chooser).
db::RecordSet parentAccountRows(db::Connection& connection);

} // namespace orvex::accounts
