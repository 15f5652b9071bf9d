#pragma once

#include <QObject>

class QLineEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
}

namespace orvex::accounts {

// A number box and a title chooser that name one detail account together:
// typing a number (while the box has the focus) chooses the account with it,
// choosing a title shows its number, F1 or Enter with nothing chosen in the
// chooser opens the title lookup, and leaving the chooser without a choice
// clears what was typed there.
class AccountPicker final : public QObject {
    Q_OBJECT
public:
    AccountPicker(db::Connection& connection, QLineEdit* numberBox, ui::DataCombo* titleChooser);

    // Fills the chooser with the detail accounts in use; nothing is chosen.
    void populate();
    bool hasAccount() const;
    qint64 accountNo() const;   // 0 when none is chosen
    QString title() const;      // the chooser's text, trimmed

signals:
    void accountChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void numberEdited(const QString& text);
    void choiceChanged();

    db::Connection& m_connection;
    QLineEdit* m_number;
    ui::DataCombo* m_title;
};

} // namespace orvex::accounts
