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
class DateEdit;
}

namespace orvex::accounts {

class AccountPicker;

// Moves the posting lines of one account, in the documents of a session and
// date range, to another account. An administration screen.
class frm_AccountTransferData final : public QWidget {
    Q_OBJECT
public:
    explicit frm_AccountTransferData(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs every time the screen becomes the active window: the lists, the
    // session and the dates are set afresh.
    void activate();
    void fromDateChanged();
    void transfer();
    void closeScreen();

    db::Connection& m_connection;
    bool m_shown = false;
    QLineEdit* m_fromNo = nullptr;
    ui::DataCombo* m_fromTitle = nullptr;
    QLineEdit* m_toNo = nullptr;
    ui::DataCombo* m_toTitle = nullptr;
    AccountPicker* m_from = nullptr;
    AccountPicker* m_to = nullptr;
    ui::DataCombo* m_session = nullptr;
    ui::DateEdit* m_dateFrom = nullptr;
    ui::DateEdit* m_dateTo = nullptr;
    QPushButton* m_transfer = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::accounts
