#pragma once

#include "SessionRules.h"
#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class FlexGrid;
}

namespace orvex::settings {

// Accounting sessions: code, title, discontinue flag and remarks, one session
// at a time, with the list of sessions as navigator. The session dates and the
// current flag are the database's.
class frm_SessionInfo final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    explicit frm_SessionInfo(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void setFieldsEditable(bool editable) override;
    void clearFields() override;
    void fillFields() override;
    void fillGrid() override;
    bool newRefused() override;
    void prepareNewRecord() override;
    QWidget* firstField() const override;
    bool insertRecord() override;
    bool updateRecord() override;
    void deleteRecord() override;
    bool deleteRefused() override;

private:
    bool refuse(SessionProblem problem);
    bool refuse(const std::optional<common::TextRefusal>& refusal);

    db::Connection& m_connection;
    ui::RecordNavigator m_navigator;
    QLineEdit* m_code = nullptr;
    qint64 m_nextCode = 0;   // found by New before the fields are cleared
    QLineEdit* m_title = nullptr;
    QLineEdit* m_remarks = nullptr;
    QCheckBox* m_discontinue = nullptr;
    ui::FlexGrid* m_grid = nullptr;
};

} // namespace orvex::settings
