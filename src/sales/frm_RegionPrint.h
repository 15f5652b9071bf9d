#pragma once

#include "BulkInvoiceOutput.h"
#include "RegionInvoiceList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orvex::db {
class Connection;
}
namespace orvex::ui {
class DataCombo;
class DateEdit;
class FlexGrid;
class GridRowKeys;
}
namespace orvex::accounts {
class AccountPicker;
}

namespace orvex::sales {

// Region-wise bulk invoice printing: lists the sale invoices chosen by item
// group, item, party, region, area, booking salesman, dates and invoice
// numbers, and prints every listed invoice in one run, in the chosen style,
// on the printer, in viewer windows or into one PDF file. A listed invoice is
// taken off the list by a double-click or Delete, after a question. A long
// run shows its progress and can be stopped between two invoices; the window
// stays responsive meanwhile. Nothing is written to the database.
class frm_RegionPrint final : public QWidget {
    Q_OBJECT
public:
    explicit frm_RegionPrint(db::Connection& connection, QWidget* parent = nullptr);
    ~frm_RegionPrint() override;

    // The invoices listed, in grid order.
    std::vector<qint64> listedIds() const;
    bool isPrinting() const { return m_printing; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void arrange();
    void initReportForm();
    void fillChoosers();
    void refillAreas();
    void fromDateChanged();
    InvoiceSelection selection() const;
    void showInvoiceList();
    void calcListTotal();
    void removeRow(int row);
    void printListedInvoices();
    // The run itself, over the listed ids; true when it went to the end.
    bool printRun(const std::vector<qint64>& ids, BulkInvoiceOutput& output);
    void setRunning(bool running);

    db::Connection& m_connection;
    QFrame* m_filterFrame = nullptr;
    ui::DataCombo* m_group = nullptr;
    ui::DataCombo* m_item = nullptr;
    QLineEdit* m_accountNo = nullptr;
    ui::DataCombo* m_party = nullptr;
    accounts::AccountPicker* m_picker = nullptr;
    ui::DataCombo* m_region = nullptr;
    ui::DataCombo* m_area = nullptr;
    ui::DataCombo* m_bookedBy = nullptr;
    ui::DateEdit* m_from = nullptr;
    ui::DateEdit* m_to = nullptr;
    QLineEdit* m_numberFrom = nullptr;
    QLineEdit* m_numberTo = nullptr;
    QComboBox* m_style = nullptr;
    QCheckBox* m_hideCompany = nullptr;
    QComboBox* m_destination = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_runText = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::GridRowKeys* m_rowKeys = nullptr;
    QLineEdit* m_total = nullptr;
    QList<QWidget*> m_filters;
    bool m_shown = false;
    bool m_printing = false;
    bool m_stopRequested = false;
    bool m_closeAfterRun = false;
};

// The run prints sale invoices, so it asks the sale invoice's right to print
// them: true when the signed-in login has it; otherwise it says why.
bool mayPrintInvoices(db::Connection& connection);

// A new screen on the process connection (the main window's menu); none,
// after saying why, for a login that may not print sale invoices.
QWidget* openRegionPrint();

} // namespace orvex::sales
