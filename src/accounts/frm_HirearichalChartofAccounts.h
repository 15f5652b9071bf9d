#pragma once

#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
}

namespace orvex::accounts {

struct ChartAccount;

// The chart of accounts: the accounts as a tree on the left, the shown
// account's fields beside it; New adds a group account under a top-level
// account or a detail account under a group, Edit, Delete and Print.
class frm_HirearichalChartofAccounts final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    explicit frm_HirearichalChartofAccounts(db::Connection& connection, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }

protected:
    void setFieldsEditable(bool editable) override;
    void clearFields() override;
    void fillFields() override;
    void fillGrid() override;
    bool newRefused() override;
    void prepareNewRecord() override;
    bool confirmedEditRefused() override;
    void beginEdit() override;
    QWidget* firstField() const override;
    QWidget* browseFocus() const override;
    bool insertRecord() override;
    bool updateRecord() override;
    void deleteRecord() override;
    bool deleteRefused() override;
    void printRecord() override;
    void recordShown() override;
    void modeChanged(Mode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAccountTree();
    void fillParentCombo();
    void onNodeChosen();
    QTreeWidgetItem* nodeOf(qint64 accountNo) const;
    void followShownAccount();
    void applySystemOnlyRule();
    bool validateRecord();
    bool refuse(const QString& text, const QString& title, QWidget* focus);
    ChartAccount enteredAccount() const;

    db::Connection& m_connection;
    ui::RecordNavigator m_navigator;
    QTreeWidget* m_tree = nullptr;
    // The account whose node the clerk chose, by mouse or by keys; 0 when
    // none is chosen (New then refuses).
    qint64 m_chosen = 0;
    // Set while the shown account follows the tree, or the tree the shown
    // account, so that neither answers the other.
    bool m_following = false;
    QLineEdit* m_accountNo = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_nature = nullptr;
    ui::DataCombo* m_parent = nullptr;
    QLineEdit* m_remarks = nullptr;
};

} // namespace orvex::accounts
