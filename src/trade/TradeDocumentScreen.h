#pragma once

#include "DocumentStore.h"
#include "LockRule.h"
#include "ScreenConfig.h"
#include "Totals.h"
#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::trade {

class EntryLinePanel;
class HeaderPanel;
class LineGrid;
class TotalsPanel;
struct Refusal;

// The one trade-document screen: a sale, purchase, return, order or stock
// voucher as its configuration describes it. It shows one saved document at
// a time, enters new ones line by line from the keyboard, and saves, updates
// and deletes them through the document store.
class TradeDocumentScreen final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    TradeDocumentScreen(db::Connection& connection, const ScreenConfig& config, QWidget* parent = nullptr);
    ~TradeDocumentScreen() override;

    const ScreenConfig& config() const { return m_config; }
    // The shown document's id; 0 when none.
    qint64 shownId() const;
    const Totals& totals() const { return m_totals; }

protected:
    void loadRecords() override;
    void setFieldsEditable(bool editable) override;
    void clearFields() override;
    void fillFields() override;
    bool newRefused() override;
    void prepareNewRecord() override;
    void beginEdit() override;
    QWidget* firstField() const override;
    bool insertRecord() override;
    bool updateRecord() override;
    void deleteRecord() override;
    bool deleteRefused() override;
    bool editRefused() override;
    bool beforeCancel() override;
    void printRecord() override;
    void recordShown() override;
    void savedRecordShown(qint64 key) override;
    void modeChanged(Mode mode) override;

private:
    void build();
    void arrange();
    void setTabChain();
    // The print options and Close in the configured order.
    QList<QWidget*> printOptionOrder() const;
    void addLine();
    void takeBackRow(int row);
    // Removes a grid row after the clerk says yes.
    void removeRow(int row);
    void recalculate();
    void partyChanged();
    // The previous balance of the party being entered, in lbl_Balance.
    void refreshBalance();
    void jump();
    // Cmd_GoSV: the lines and header of one source invoice into the return.
    void loadSource();
    SaveContext saveContext() const;
    DocumentValue documentValue() const;
    bool refuse(const std::optional<Refusal>& refusal);
    bool stockAllowsAllRows();
    LockFacts lockFacts() const;
    // The date rule and the family of the shown document, read again: true
    // (and said why) when it may not be changed or is gone.
    bool lockRefuses();
    // The document was deleted on another workstation: say so, show what is left.
    void documentGone();
    void printShown(bool direct);
    QWidget* named(const QString& name) const;

    db::Connection& m_connection;
    const ScreenConfig& m_config;
    DocumentStore m_store;
    ui::RecordNavigator m_navigator;
    HeaderPanel* m_header = nullptr;
    EntryLinePanel* m_entry = nullptr;
    LineGrid* m_lines = nullptr;
    TotalsPanel* m_totalsPanel = nullptr;
    QPushButton* m_search = nullptr;   // no action of its own; enabled while browsing a kind that has documents
    QFrame* m_printOptions = nullptr;   // the print options under the commands
    QCheckBox* m_autoPrint = nullptr;
    QComboBox* m_style = nullptr;
    QCheckBox* m_hideCompany = nullptr;
    QCheckBox* m_hidePrvs = nullptr;
    QCheckBox* m_withoutRate = nullptr;
    QCheckBox* m_hideRate = nullptr;
    std::optional<LoadedDocument> m_shown;
    Totals m_totals;
    double m_prvBalance = 0;
};

// A new screen of the configuration, on the process connection, with the
// rights of its kind's menu key.
QWidget* openTradeScreen(const QString& objectName);

} // namespace orvex::trade
