#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
}

namespace orvex::accounts {

class AccountPicker;

// The opening balance of one detail account in the current session: pick the
// account by number or title, type its signed balance (a credit negative)
// and update; Print previews the session's opening balances.
class frm_AccOpening final : public QWidget {
    Q_OBJECT
public:
    explicit frm_AccOpening(db::Connection& connection, QWidget* parent = nullptr);

    // Fills the title chooser with the detail accounts in use.
    void populateAccounts();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChosenAccount();
    void updateOpeningBalance();
    void clearEntry();
    void printBalances();
    void closeScreen();

    db::Connection& m_connection;
    bool m_activated = false;
    double m_balance = 0;
    QLineEdit* m_accountNo = nullptr;
    ui::DataCombo* m_accountTitle = nullptr;
    AccountPicker* m_picker = nullptr;
    QLabel* m_currentBalance = nullptr;
    QLineEdit* m_newBalanceBox = nullptr;
    QLabel* m_newBalance = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::accounts
