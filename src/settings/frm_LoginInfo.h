#pragma once

#include "EmployeeLogins.h"
#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

class QComboBox;
class QLineEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class FlexGrid;
}

namespace orvex::settings {

// Employees and their logins: one employee at a time with the login by which
// it signs in, its login type (whose rights it receives at every save) and
// the list of employees as navigator. The administrator cannot be edited or
// deleted; the password is never shown.
class frm_LoginInfo final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    explicit frm_LoginInfo(db::Connection& connection, QWidget* parent = nullptr);

protected:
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
    bool editRefused() override;
    void recordShown() override;

private:
    void fillLoginTypes();
    EmployeeLogin recordFromFields() const;
    bool refuse(LoginProblem problem);
    bool refuse(const std::optional<common::TextRefusal>& refusal);

    db::Connection& m_connection;
    ui::RecordNavigator m_navigator;
    QLineEdit* m_code = nullptr;
    qint64 m_nextCode = 0;   // found by New before the fields are cleared
    QLineEdit* m_name = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_loginName = nullptr;
    QLineEdit* m_password = nullptr;
    ui::FlexGrid* m_grid = nullptr;
};

} // namespace orvex::settings
