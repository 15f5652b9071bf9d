#pragma once

#include "Logins.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace orvex::appshell {

// First start of a new database: the administrator's login name and password.
class frm_SetAdminPassword : public QDialog {
    Q_OBJECT
public:
    using Save = std::function<bool(const QString& loginName, const QString& password)>;
    explicit frm_SetAdminPassword(Save save, QWidget* parent = nullptr);

private:
    void save();

    Save m_save;
    QLineEdit* m_name;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
};

// Change of the logged-in user's own password.
class frm_ChangePassword : public QDialog {
    Q_OBJECT
public:
    using Change = std::function<PasswordChange(const QString& oldPassword, const QString& newPassword,
                                                const QString& confirmation)>;
    explicit frm_ChangePassword(Change change, QWidget* parent = nullptr);

private:
    void change();

    Change m_change;
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
};

} // namespace orvex::appshell
