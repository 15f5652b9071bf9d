#pragma once

#include "RecordTable.h"

#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::sms {

// The record-table screen: one table of typed fields (text boxes, number
// boxes, lists, a check box), the list of its rows as navigator, on the
// record-entry pattern. The ports and the phone book are configurations of it.
class RecordTableScreen final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    RecordTableScreen(db::Connection& connection, RecordTableConfig config, QWidget* parent = nullptr);

    const RecordTableConfig& config() const { return m_config; }
    // The control of a field, by column.
    QWidget* control(const QString& column) const;

protected:
    void setFieldsEditable(bool editable) override;
    void clearFields() override;
    void fillFields() override;
    void fillGrid() override;
    QWidget* firstField() const override;
    bool insertRecord() override;
    bool updateRecord() override;
    void deleteRecord() override;
    void modeChanged(Mode mode) override;

private:
    QWidget* makeControl(QWidget* parent, const TableField& field);
    void showValue(int index, const QVariant& value);
    QVariant enteredValue(int index) const;
    // The first required field left empty: its refusal shown, the focus on it.
    bool refusedAsMissing();
    bool save(std::optional<qint64> key);
    void probe();
    void focus(QWidget* control);

    db::Connection& m_connection;
    RecordTableConfig m_config;
    ui::RecordNavigator m_navigator;
    QList<QWidget*> m_controls;   // in the order of m_config.fields
    QPushButton* m_probe = nullptr;
};

} // namespace orvex::sms
