#pragma once

#include "VoucherRules.h"

#include <QFrame>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class EnterMovesFocus;
class FlexGrid;
class GridRowKeys;
} // namespace orvex::ui

namespace orvex::accounts {

class AccountPicker;

// Shows a refusal in its box and puts the focus on its control (looked up
// under `root`) when that control can take it.
void showRefusal(const VoucherRefusal& refusal, QWidget* root);

// The lines of an account voucher: the entry line (account by number or
// title, its balance, amount, side on the journal voucher, remarks, Add and
// Clear), the grid of the voucher's rows and the totals under it. Add checks
// the line and appends it; a double-click or F4 on the grid takes a row back
// into the entry line for correction, Clear puts it back where it stood, and
// Delete removes a row after a question; the totals follow every change.
class VoucherLinesPanel final : public QFrame {
    Q_OBJECT
public:
    // `numberText` gives the voucher number box's text, for the default remarks.
    VoucherLinesPanel(db::Connection& connection, const VoucherKindConfig& kind, ui::EnterMovesFocus* enterKeys,
                      std::function<QString()> numberText, QWidget* parent = nullptr);

    // Fills the account chooser: the active detail accounts, without the
    // cash account on a cash voucher.
    void populateAccounts(qint64 cashAccount);
    // Enables the entry line for keying a voucher, or locks it for browsing.
    void setEntryState(bool editable);
    // Empties the entry line, the side back to "Dr", the totals and the grid.
    void clear();
    // Empties the account and the amount; the side and the remarks stay.
    void clearEntry();
    // True while a row taken back is in the entry line and not added again.
    bool holdsTakenBack() const { return m_takenBack.has_value(); }
    // Shows a saved voucher's rows, with their totals when it has any.
    void showRows(const std::vector<VoucherRow>& rows);
    const std::vector<VoucherRow>& rows() const { return m_rows; }
    VoucherTotals totals() const { return voucherTotals(m_rows); }
    void setLineRemarks(const QString& remarks);
    // Places and scrolls the grid for browsing or keying.
    void placeGrid(bool entering);
    void focusAccountNo();

    ui::FlexGrid* grid() const { return m_grid; }
    // The controls in tab order: entry line, grid.
    QList<QWidget*> tabChain() const;

private:
    void build(ui::EnterMovesFocus* enterKeys);
    void addLine();
    void takeBack(int row);
    void removeRow(int row);
    // Clear: a row taken back goes back where it stood, then the line is emptied.
    void clearPressed();
    QStringList gridCells(const VoucherRow& row, bool keyedHere) const;
    void appendToGrid(const VoucherRow& row, bool keyedHere);
    void refillGrid();
    void showTotals();
    void showBalance();
    void moveOnFromAccountNo();
    void scrollForEntry();

    db::Connection& m_connection;
    const VoucherKindConfig& m_kind;
    std::function<QString()> m_numberText;
    std::vector<VoucherRow> m_rows;
    bool m_editable = false;
    // The row in the entry line for correction: its place and its grid cells.
    struct TakenBack {
        VoucherRow row;
        int index = 0;
        QStringList cells;
    };
    std::optional<TakenBack> m_takenBack;

    QWidget* m_entryLine = nullptr;
    QLineEdit* m_accountNo = nullptr;
    ui::DataCombo* m_accountTitle = nullptr;
    AccountPicker* m_picker = nullptr;
    QLabel* m_balance = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_side = nullptr;
    QLineEdit* m_remarks = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_clear = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::GridRowKeys* m_rowKeys = nullptr;
    QLineEdit* m_netAmount = nullptr;
    QLineEdit* m_netCredit = nullptr;
};

} // namespace orvex::accounts
