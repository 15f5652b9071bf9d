#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class FlexGrid;
class GridCellEditor;
}

namespace orvex::stock {

class ItemPicker;
struct RateFilter;

// The bulk editor of the items' sale rates: lists the items of a group,
// company or single item with their rates, raises the listed sale rates by a
// percentage or takes typed ones, writes every listed row back with its
// loose rates derived, and prints the rate list.
class frm_ProductRatesInfo final : public QWidget {
    Q_OBJECT
public:
    explicit frm_ProductRatesInfo(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate();
    void initForm();
    void populateItems();
    void clearGrid();
    RateFilter filter() const;
    void showItemRates();
    void updateItemRates();
    void printItemRates();
    void findItemInGrid();
    void codeEntered();

    db::Connection& m_connection;
    bool m_shown = false;
    bool m_activated = false;
    ui::DataCombo* m_group = nullptr;
    ui::DataCombo* m_company = nullptr;
    QLineEdit* m_code = nullptr;
    ui::DataCombo* m_item = nullptr;
    ItemPicker* m_picker = nullptr;
    QLineEdit* m_percent = nullptr;
    QCheckBox* m_orderBy = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::GridCellEditor* m_editor = nullptr;
    QLabel* m_status = nullptr;
    // Per listed row: whether its purchase and sale rates were empty.
    std::vector<std::pair<bool, bool>> m_listedEmpty;
};

} // namespace orvex::stock
