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

namespace orvex::stock {

class ItemPicker;

// Moves the document lines of one item, in the documents of a session and
// date range, to another item. An administration screen.
class frm_ProductTransferData final : public QWidget {
    Q_OBJECT
public:
    explicit frm_ProductTransferData(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs every time the screen becomes the active window: the lists, the
    // session and the dates are set afresh.
    void activate();
    void populateItems();
    void fromDateChanged();
    void transfer();
    void closeScreen();

    db::Connection& m_connection;
    bool m_shown = false;
    QLineEdit* m_fromCode = nullptr;
    ui::DataCombo* m_fromItem = nullptr;
    QLineEdit* m_toCode = nullptr;
    ui::DataCombo* m_toItem = nullptr;
    ItemPicker* m_from = nullptr;
    ItemPicker* m_to = nullptr;
    ui::DataCombo* m_session = nullptr;
    ui::DateEdit* m_dateFrom = nullptr;
    ui::DateEdit* m_dateTo = nullptr;
    QPushButton* m_transfer = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::stock
