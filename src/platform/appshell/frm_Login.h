#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace orvex::appshell {

// The login window: login name and password. OK asks the check it is given;
// a refusal says so without telling which of the two was wrong.
class frm_Login : public QDialog {
    Q_OBJECT
public:
    using Check = std::function<bool(const QString& loginName, const QString& password)>;

    frm_Login(const QString& appTitle, const QString& serverText, Check check, QWidget* parent = nullptr);

private:
    void tryLogin();

    Check m_check;
    QLineEdit* m_name;
    QLineEdit* m_password;
};

inline const QString kLoginRefused = QStringLiteral("The login name or password is not correct.");
inline const QString kLoginRefusedTitle = QStringLiteral("Login Failed");

} // namespace orvex::appshell
