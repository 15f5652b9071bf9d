#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class CallerLink;
class DataCombo;
class DateEdit;
class EnterMovesFocus;
class FlexGrid;
} // namespace orvex::ui

namespace orvex::accounts {

// The voucher search window: finds vouchers by number, session and dates,
// lists them and hands the picked one back to the account voucher screen that
// opened it. The opener is disabled while the window is open, however it
// closes; a new window is made for each search and deletes itself when it
// closes. The window closes with its opener, and a pick reaches the opener
// only while the opener is open.
class frm_SearchWindowAccounts final : public QWidget {
    Q_OBJECT
public:
    // Called after the window has closed on a pick, with the voucher's VoucherID.
    using PickHandler = std::function<void(qint64 voucherId)>;

    // `mode` (gSelectedSearchWindow): 0 cash payment, 1 cash receipt, 4 journal vouchers.
    frm_SearchWindowAccounts(db::Connection& connection, int mode, QWidget* callingObject, PickHandler onPick);
    ~frm_SearchWindowAccounts() override;

    // gSelectedId: the picked voucher; none until a row is picked.
    std::optional<qint64> selectedId() const { return m_selectedId; }
    QString statusText() const;
    bool showIsDefault() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void fillCombo();
    void fillResultGrid();
    void clearResults();
    void clearAll();
    void chooseRow(int row);
    void closeWindow();

    db::Connection& m_connection;
    int m_mode;
    ui::CallerLink* m_caller = nullptr;
    PickHandler m_onPick;
    std::optional<qint64> m_selectedId;
    bool m_activated = false;

    ui::DataCombo* m_session = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_number = nullptr;
    ui::DateEdit* m_from = nullptr;
    ui::DateEdit* m_to = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_cancel = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::EnterMovesFocus* m_enter = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::accounts
