#pragma once

#include "ConfigRules.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

struct ConfigField;

// The editor of the configuration row: two tabs built from the field table
// (lists, check boxes, number and text boxes on the first, the 17 account
// rows on the second). Every field's change is tracked against the stored
// value, so Apply is enabled while any field differs and only those fields
// are written. Apply and OK check the values, save, show what was stored and
// reload the settings.
class frm_ApplicationConfiguration final : public QWidget {
    Q_OBJECT
public:
    explicit frm_ApplicationConfiguration(db::Connection& connection, QWidget* parent = nullptr);

    // The fields whose control differs from the stored value, in stored form.
    ConfigValues changedValues() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGridLayout* buildSystemTab(QWidget* page);
    void buildAccountsTab(QWidget* page);
    void buildBackupPassword(QWidget* page, QGridLayout* boxes);
    bool backupPasswordPending() const;
    bool checkBackupPassword();
    void saveBackupPassword();
    QWidget* makeControl(const ConfigField& field, QWidget* parent);

    void initForm();
    void fillCombo();
    void loadConfig();
    bool applyConfig();
    void updateApply();
    void lookUpTitle(const ConfigField& field);
    void focusField(const QString& column);

    // A control's value in stored form, and the other way round.
    QVariant controlValue(const ConfigField& field) const;
    void setControlValue(const ConfigField& field, const QVariant& stored);
    QWidget* control(const ConfigField& field) const;

    db::Connection& m_connection;
    bool m_activated = false;
    bool m_loading = false;
    bool m_rowExists = false;
    ConfigValues m_stored;   // what the controls showed when loaded

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QHash<QString, QWidget*> m_controls;   // by column
    QLineEdit* m_backupPassword = nullptr;
    QLineEdit* m_confirmBackupPassword = nullptr;
    QCheckBox* m_removeBackupPassword = nullptr;
};

} // namespace orvex::settings
