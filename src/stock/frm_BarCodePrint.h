#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class FlexGrid;
}

namespace orvex::stock {

class ItemPicker;
struct SheetStyle;

// Prints sheets of barcode labels for a list of items, each with a number
// of labels, up to what the chosen sheet style holds.
class frm_BarCodePrint final : public QWidget {
    Q_OBJECT
public:
    explicit frm_BarCodePrint(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initForm();
    void populateItems();
    void itemChanged();
    void clearEntry();
    void addEntry();
    void takeBack(int row);
    void calcTotals();
    double sheetNumber() const;
    void refuseOverSheet();
    void printStickers();

    db::Connection& m_connection;
    bool m_shown = false;
    ui::DataCombo* m_group = nullptr;
    QLineEdit* m_code = nullptr;
    ui::DataCombo* m_item = nullptr;
    ItemPicker* m_picker = nullptr;
    QLineEdit* m_count = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_clear = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    QComboBox* m_sheet = nullptr;
    QLineEdit* m_total = nullptr;
    QPushButton* m_print = nullptr;
    QCheckBox* m_autoPrint = nullptr;
    QCheckBox* m_company = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::stock
