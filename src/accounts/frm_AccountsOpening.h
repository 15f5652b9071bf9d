#pragma once

#include <QWidget>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QLabel;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class FlexGrid;
class GridCellEditor;
}

namespace orvex::accounts {



// The opening balances of a session in a grid: every detail account with its
// opening debit and credit. The current session's figures are typed into
// the grid and saved together; any listed session can be viewed and printed.
class frm_AccountsOpening final : public QWidget {
    Q_OBJECT
public:
    enum Mode { Browse = 0, Edit = 1 };

    explicit frm_AccountsOpening(db::Connection& connection, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    QString statusText() const;
    // Fills the session chooser and shows the newest current session.
    void fillCombo();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool firstActivation();
    std::optional<qint64> chosenSession() const;
    void loadSession();
    void showBalances();
    void fillGrid();
    void reorderGrid();
    void calcTotals();
    void setButtons(Mode mode);
    void setControls(int state);
    void startEdit();
    void updateBalances();
    void cancelEdit();
    void printBalances();
    void lookupAccount();
    void closeScreen();

    db::Connection& m_connection;
    Mode m_mode = Browse;
    bool m_shown = false;
    ui::DataCombo* m_session = nullptr;
    QCheckBox* m_orderBy = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::GridCellEditor* m_cellEditor = nullptr;
    QLineEdit* m_netDebit = nullptr;
    QLineEdit* m_netCredit = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::accounts
