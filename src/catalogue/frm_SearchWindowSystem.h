#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class CallerLink;
class DataCombo;
class EnterMovesFocus;
class FlexGrid;
} // namespace orvex::ui

namespace orvex::catalogue {

// The item search window: narrows the items by group, company and rack, by
// name or by code, lists them and hands the picked item back to the screen
// that opened it. That screen is disabled while the window is open, however
// it closes. A new window is made for each search, opens as a child window of
// the main window (ui::showChildWindow) and deletes itself when it closes.
// The window never outlives its caller: it closes when the caller closes or
// is deleted, and a pick reaches the caller only while the caller is open.
class frm_SearchWindowSystem final : public QWidget {
    Q_OBJECT
public:
    // Called after the window has closed on a pick, with the item and its
    // group; only while the calling screen is open.
    using PickHandler = std::function<void(qint64 itemId, qint64 groupId)>;

    frm_SearchWindowSystem(db::Connection& connection, QWidget* callingObject, PickHandler onPick);
    ~frm_SearchWindowSystem() override;

    // The picked item; none until a row is picked.
    std::optional<qint64> selectedId() const { return m_selectedId; }
    QString statusText() const;
    // Show is the default button (Enter in the fields runs it) until the
    // grid first has the focus.
    bool showIsDefault() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillCombo();
    void refillItemList();
    void fillItemGrid();
    void clearAll();
    void chooseItem(int row);
    void codeTyped();
    void closeWindow();

    db::Connection& m_connection;
    ui::CallerLink* m_caller = nullptr;
    PickHandler m_onPick;
    std::optional<qint64> m_selectedId;
    bool m_shown = false;

    ui::DataCombo* m_group = nullptr;
    ui::DataCombo* m_company = nullptr;
    ui::DataCombo* m_rack = nullptr;
    ui::DataCombo* m_item = nullptr;
    QLineEdit* m_code = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_cancel = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::EnterMovesFocus* m_enter = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::catalogue
