#pragma once

#include <QList>
#include <QObject>

#include <optional>

class QLineEdit;

namespace orvex::db {
class Connection;
class RecordSet;
}

namespace orvex::ui {
class DataCombo;
}

namespace orvex::accounts {

// The parties a document chooser lists: the active detail accounts under the
// parents (customers and suppliers), or every active detail account when no
// parent is given.
struct PartyList {
    QList<qint64> parents;
    QList<qint64> excluded;    // accounts left out of the chooser (the cash account)
    QList<qint64> kept;        // accounts listed even when discontinued (a stored document's own)
};

// The chooser's rows: AccountNo and AccountTitle, the title followed by a
// blank and the area's name when the account has an area; ordered by title.
db::RecordSet partyRows(db::Connection& connection, const PartyList& parties);
// The figures that tell whether partyRows has changed (db::listSignature).
QVariantList partyRowsSignature(db::Connection& connection, const PartyList& parties);

// A number box and a title chooser that name one detail account together:
// typing a number (while the box has the focus) chooses the account with it,
// choosing a title shows its number, F1 or Enter with nothing chosen in the
// chooser opens the title lookup, and leaving the chooser for another control
// without a choice clears what was typed there.
//
// With a party list the chooser lists those parties, its lookup searches
// under their parents, F1 in the number box opens the number lookup over all
// detail accounts, a lookup closed without a choice changes nothing, and a
// number typed with a fraction names the nearest account (a half goes to the
// even one).
class AccountPicker final : public QObject {
    Q_OBJECT
public:
    AccountPicker(db::Connection& connection, QLineEdit* numberBox, ui::DataCombo* titleChooser,
                  std::optional<PartyList> parties = std::nullopt);

    // Fills the chooser with the detail accounts in use (or the party list);
    // nothing is chosen.
    void populate();
    // The same, for a picker with a party list, only when the parties have
    // changed since the last fill; otherwise the choice is just cleared.
    void populateIfChanged();
    bool hasAccount() const;
    qint64 accountNo() const;   // 0 when none is chosen
    QString title() const;      // the chooser's text, trimmed
    // A typed number chooses an account only when it is a whole number:
    // "110001.5" chooses nothing (otherwise its leading whole number counts).
    void setWholeNumbersOnly(bool on) { m_wholeNumbersOnly = on; }
    // Another party list for the next populate(); only for a picker made
    // with one.
    void setPartyList(PartyList parties)
    {
        if (m_parties) {
            m_parties = std::move(parties);
            m_signature.clear();
        }
    }

signals:
    void accountChanged();
    // F1 in the number box has run its lookup (chosen or closed).
    void numberLookedUp();

private:
    void numberEdited(const QString& text);
    void choiceChanged();
    void lookUpTitle();
    void lookUpNumber();

    db::Connection& m_connection;
    QLineEdit* m_number;
    ui::DataCombo* m_title;
    std::optional<PartyList> m_parties;
    QVariantList m_signature;   // of the party list shown; empty: not filled by populateIfChanged
    bool m_wholeNumbersOnly = false;
};

} // namespace orvex::accounts
