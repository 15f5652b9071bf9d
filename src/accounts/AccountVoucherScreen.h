#pragma once

#include "VoucherStore.h"
#include "frm_SearchWindowAccounts.h"

#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

#include <QPointer>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class DateEdit;
} // namespace orvex::ui

namespace orvex::accounts {

class VoucherLinesPanel;

// The one account voucher screen: the journal voucher, the cash payment or
// the cash receipt voucher as its kind describes it. It shows one saved
// voucher of the kind at a time, keys new ones line by line from the
// keyboard, saves, updates and deletes them, prints them, and finds earlier
// ones by number (Go) or through the voucher search window.
class AccountVoucherScreen final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    AccountVoucherScreen(db::Connection& connection, const VoucherKindConfig& kind, QWidget* parent = nullptr);
    ~AccountVoucherScreen() override;

    const VoucherKindConfig& kind() const { return m_kind; }
    // The shown voucher's VoucherID; 0 when none.
    qint64 shownId() const;
    // The search window opened by Search, while it is open.
    frm_SearchWindowAccounts* searchWindow() const { return m_search.data(); }

protected:
    void loadRecords() override;
    void setFieldsEditable(bool editable) override;
    void clearFields() override;
    void fillFields() override;
    void prepareNewRecord() override;
    void beginEdit() override;
    QWidget* firstField() const override;
    bool insertRecord() override;
    bool updateRecord() override;
    void deleteRecord() override;
    bool editRefused() override;
    bool deleteRefused() override;
    void printRecord() override;
    void recordShown() override;
    void modeChanged(Mode mode) override;

private:
    void build();
    QWidget* buildHeader();
    void setTabChain();
    bool voucherRefused();
    VoucherDraft draft() const;
    VoucherSaveContext saveContext() const;
    std::optional<qint64> chosenSession() const;
    bool lockRefuses();
    void jump();
    void openSearch();
    void showPicked(qint64 voucherId);
    void print(bool direct);

    db::Connection& m_connection;
    const VoucherKindConfig& m_kind;
    VoucherStore m_store;
    ui::RecordNavigator m_navigator;
    std::optional<LoadedVoucher> m_shown;
    std::optional<qint64> m_baseSession;   // the session the screen browses; none: every session
    QString m_shownNumber;              // the number New showed
    qint64 m_printAfterWrite = 0;       // the voucher just written, to be auto-printed once shown
    QPointer<frm_SearchWindowAccounts> m_search;

    ui::DataCombo* m_session = nullptr;
    ui::DataCombo* m_businessUnit = nullptr;
    QLineEdit* m_remarks = nullptr;
    ui::DateEdit* m_date = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_number = nullptr;
    QPushButton* m_go = nullptr;
    VoucherLinesPanel* m_lines = nullptr;
    QPushButton* m_searchButton = nullptr;
    QCheckBox* m_autoPrint = nullptr;
    QComboBox* m_style = nullptr;
};

// A new screen of the kind on the process connection, with the rights of its
// menu key.
QWidget* openAccountVoucher(VoucherKind kind);

} // namespace orvex::accounts
