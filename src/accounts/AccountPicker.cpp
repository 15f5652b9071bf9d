/*
 * Keeps a number box and a title chooser pointing at one detail account, and builds the party list
 * the chooser can show. A typed or looked-up number goes through numberEdited, which binds the
 * account in the chooser; the chooser's change comes back through choiceChanged, which writes the
 * number box and emits accountChanged. Focus in the number box decides which side leads, so the
 * two do not overwrite each other. A signature kept from the last fill lets a party list stay in
 * place until its rows differ.
 */
#include "AccountPicker.h"

#include "AccountNumbers.h"
#include "platform/ui/NumberText.h"
#include "OpeningBalances.h"
#include "platform/db/Connection.h"
#include "platform/db/ListSignature.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/db/TextOrder.h"
#include "common/LookupLists.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace orvex::accounts {

namespace {

// The party list's query without its order.
QString partyListSql(const PartyList& parties, QVariantList& params)
{
    // An area that is no longer there leaves the title alone.
    QString sql = QStringLiteral(
        "SELECT Accounts.AccountNo, CASE WHEN Area.AreaName IS NULL THEN Accounts.AccountTitle"
        " ELSE Accounts.AccountTitle || ' ' || Area.AreaName END AS AccountTitle"
        " FROM Accounts LEFT OUTER JOIN Area ON Area.AreaID = Accounts.AreaID"
        " WHERE Accounts.AccountNature = 'Detail'");
    // Values join params in the order their question marks enter the text: kept, parents,
    // excluded. A block that is moved must take its values along, or an account number would be
    // bound as a parent.
    if (parties.kept.isEmpty()) {
        sql += QStringLiteral(" AND Accounts.Discontinue = 0");
    } else {
        // The outer brackets matter: AND binds tighter than OR, so without them the active
        // accounts would escape the parent and exclusion conditions added below.
        sql += QStringLiteral(" AND (Accounts.Discontinue = 0 OR Accounts.AccountNo IN (") +
               QStringList(parties.kept.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
               QStringLiteral("))");
        for (const qint64 account : parties.kept)
            params << account;
    }
    if (!parties.parents.isEmpty()) {
        sql += QStringLiteral(" AND Accounts.ParentAccount IN (") +
               QStringList(parties.parents.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
               QStringLiteral(")");
        for (const qint64 parent : parties.parents)
            params << parent;
    }
    // Joined by AND, so an account that is both kept and excluded is left out.
    if (!parties.excluded.isEmpty()) {
        sql += QStringLiteral(" AND Accounts.AccountNo NOT IN (") +
               QStringList(parties.excluded.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
               QStringLiteral(")");
        for (const qint64 account : parties.excluded)
            params << account;
    }
    return sql;
}

} // namespace

db::RecordSet partyRows(db::Connection& connection, const PartyList& parties)
{
    QVariantList params;
    const QString sql = partyListSql(parties, params);
    // The account number breaks ties between equal titles, which keeps the order of such rows
    // fixed.
    return connection.query(sql + QStringLiteral(" ORDER BY ") + db::textOrder(connection, QStringLiteral("Accounts.AccountTitle"))
                                + QStringLiteral(", Accounts.AccountNo"),
                            params);
}

// Built from the same partyListSql as partyRows, so a condition added there reaches both the list
// and the test for its change.
QVariantList partyRowsSignature(db::Connection& connection, const PartyList& parties)
{
    QVariantList params;
    const QString sql = partyListSql(parties, params);
    return db::listSignature(connection, sql, params, QStringLiteral("AccountNo"), QStringLiteral("AccountTitle"));
}

AccountPicker::AccountPicker(db::Connection& connection, QLineEdit* numberBox, ui::DataCombo* titleChooser,
                             std::optional<PartyList> parties)
    : QObject(numberBox), m_connection(connection), m_number(numberBox), m_title(titleChooser),
      m_parties(std::move(parties))
{
    m_title->setLookupEnabled(true);
    m_title->emptyWhenLeftUnchosen();
    // Text set by code while the focus is elsewhere does not move the choice; whoever sets it must
    // choose the account too.
    connect(m_number, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_number->hasFocus())
            ui::guarded([&] { numberEdited(text); });
    });
    connect(m_title, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { choiceChanged(); }); });
    connect(m_title, &ui::DataCombo::lookupRequested, this, [this] { ui::guarded([this] { lookUpTitle(); }); });
    if (m_parties)
        ui::onKey(m_number, Qt::Key_F1, [this] { ui::guarded([this] { lookUpNumber(); }); });
}

void AccountPicker::lookUpTitle()
{
    // Without a party list the lookup's result is bound even when it is null; with one, a null is
    // dropped and the present choice stays.
    if (!m_parties) {
        m_title->setBoundValue(common::searchAccountByTitle(m_connection, 0));
        return;
    }
    const QVariant chosen = common::searchAccountByTitle(m_connection, 0, {}, m_parties->parents);
    if (!chosen.isNull())
        m_title->setBoundValue(chosen);
}

void AccountPicker::lookUpNumber()
{
    const QVariant chosen = common::searchAccountByNo(m_connection, 0);
    // The guard emits on each way out, after numberEdited has run or when the lookup was closed.
    const auto done = qScopeGuard([this] { emit numberLookedUp(); });
    if (chosen.isNull())
        return;
    const QString text = QString::number(chosen.toLongLong());
    {
        // With the focus in the box, setText would already run numberEdited through textChanged.
        // Blocking the signal and calling it below makes it run once, with or without the focus.
        QSignalBlocker quiet(m_number);
        m_number->setText(text);
    }
    numberEdited(text);
}

void AccountPicker::populateIfChanged()
{
    if (!m_parties) {
        populate();
        return;
    }
    // An empty signature, before the first fill or after setPartyList, forces a fill. The blocked
    // signal means that neither the number box nor accountChanged follows the cleared choice.
    if (!m_signature.isEmpty() && partyRowsSignature(m_connection, *m_parties) == m_signature) {
        QSignalBlocker quiet(m_title);
        m_title->clearChoice();
        return;
    }
    populate();
}

void AccountPicker::populate()
{
    const db::RecordSet rows = m_parties ? partyRows(m_connection, *m_parties) : detailAccountRows(m_connection);
    // Taken from the rows just read rather than from a second query, so it describes exactly what
    // the chooser shows.
    if (m_parties)
        m_signature = db::rowsSignature(rows, QStringLiteral("AccountNo"), QStringLiteral("AccountTitle"));
    QSignalBlocker quiet(m_title);
    if (rows.isEmpty()) {
        m_title->clearRows();
        m_title->setEditText(QString());
        return;
    }
    m_title->setRowSource(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

bool AccountPicker::hasAccount() const { return m_title->hasChoice(); }

qint64 AccountPicker::accountNo() const { return hasAccount() ? m_title->boundValue().toLongLong() : 0; }

QString AccountPicker::title() const { return m_title->currentText().trimmed(); }

void AccountPicker::numberEdited(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        m_title->clearChoice();
        return;
    }
    qint64 number = 0;
    if (m_wholeNumbersOnly) {
        number = accountNoValue(m_connection, text);
    } else {
        // A party number typed with a fraction names the nearest account.
        const double typed = ui::leadingNumber(text);
        // With a party list 110001.5 becomes 110002 and 110002.5 also 110002; without one the cast
        // drops the fraction and 110001.5 gives 110001.
        const qint64 whole = static_cast<qint64>(m_parties ? ui::roundHalfEven(typed, 0) : typed);
        number = accountNoValue(m_connection, QString::number(whole));
    }
    m_title->setBoundValue(number);
}

void AccountPicker::choiceChanged()
{
    // While a number is being typed the box is left alone: a partial 1100 that matches no account
    // would otherwise be wiped at once.
    if (!m_number->hasFocus()) {
        QSignalBlocker quiet(m_number);
        m_number->setText(hasAccount() ? accountNoText(m_connection, accountNo()) : QString());
    }
    emit accountChanged();
}

} // namespace orvex::accounts
