#pragma once

#include "ItemRules.h"

#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class FlexGrid;
class UrduLineEdit;
} // namespace orvex::ui

namespace orvex::catalogue {

class frm_SearchWindowSystem;

// The item screen: the items of the group chosen above the record, with
// their code, names, pack size and rates; found by code within the group or
// through the item search window. The simple form (frm_ItemsInfo) keeps
// pack rates only; the full form (frm_ItemsInfo2) adds barcode, company,
// rack, re-order level and the loose-unit rates, which follow the pack rates
// while the user types.
class ItemScreen final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    ItemScreen(db::Connection& connection, ItemForm form, QWidget* parent = nullptr);

    ItemForm form() const { return m_form; }
    // The item search window's pick: the item's group becomes the chosen
    // group and the item is shown. An item of a group the chooser does not
    // offer leaves the screen as it was.
    void showPickedItem(qint64 itemId, qint64 groupId);
    // The search window opened last, while it is open.
    frm_SearchWindowSystem* searchWindow() const;

protected:
    void loadRecords() override;
    void setFieldsEditable(bool editable) override;
    void clearFields() override;
    void fillFields() override;
    void fillGrid() override;
    bool newRefused() override;
    void prepareNewRecord() override;
    void beginEdit() override;
    QWidget* firstField() const override;
    bool insertRecord() override;
    bool updateRecord() override;
    void deleteRecord() override;
    bool deleteRefused() override;
    void modeChanged(Mode mode) override;
    QWidget* focusAfterCancel() const override;

private:
    bool full() const { return m_form == ItemForm::Full; }
    QLineEdit* numberBox(QWidget* parent, const char* name, int maxLength);
    ItemEntry enteredItem() const;
    bool refused(const ItemProblem& problem);
    // The colours and font of the boxes.
    void setBoxLooks();
    void applyScope();
    void groupChanged();
    void findByCode();
    void openSearch();
    void recalcLooseRates(QLineEdit* typedIn);

    db::Connection& m_connection;
    ItemForm m_form;
    ui::RecordNavigator m_navigator;
    ui::DataCombo* m_group = nullptr;
    ui::DataCombo* m_company = nullptr;
    ui::DataCombo* m_rack = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_barCode = nullptr;
    QLineEdit* m_title = nullptr;
    ui::UrduLineEdit* m_urdu = nullptr;
    QLineEdit* m_inUnit = nullptr;
    QLineEdit* m_pRate = nullptr;
    QLineEdit* m_sRate = nullptr;
    QLineEdit* m_reOrder = nullptr;
    QLineEdit* m_pRate2 = nullptr;
    QLineEdit* m_sRate2 = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QPushButton* m_go = nullptr;
    QPushButton* m_searchButton = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    QPointer<frm_SearchWindowSystem> m_search;
    qint64 m_nextCode = 0;   // found by New before the fields are cleared
};

} // namespace orvex::catalogue
