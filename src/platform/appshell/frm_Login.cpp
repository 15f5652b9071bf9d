/*
 * Asks for a login name and password and closes as accepted when the check given at construction
 * says yes. OK leads to tryLogin() rather than to accept(), so a refused login keeps the window
 * open for another try; Cancel rejects it. The window keeps no record of who logged in: that is
 * left to the check.
 */
#include "frm_Login.h"

#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::appshell {

frm_Login::frm_Login(const QString& appTitle, const QString& serverText, Check check, QWidget* parent)
    : QDialog(parent), m_check(std::move(check)), m_name(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frm_Login"));
    setWindowTitle(QStringLiteral("Login - ") + appTitle);
    setMinimumWidth(360);

    auto* heading = new QLabel(appTitle, this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    // font() returns a copy, so the changed font has to be set again; 10 points become 16.
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    heading->setFont(big);
    auto* server = new QLabel(QStringLiteral("Server : ") + serverText, this);
    server->setObjectName(QStringLiteral("lblServer"));
    server->setWordWrap(true);

    m_name->setObjectName(QStringLiteral("txtUserName"));
    m_name->setMaxLength(50);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(150);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login Name :"), m_name);
    form->addRow(QStringLiteral("Password :"), m_password);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frm_Login::tryLogin);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(server);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_name->setFocus();
}

void frm_Login::tryLogin()
{
    bool accepted = false;
    // When guarded() returns false, no refusal is reported and both fields keep their text.
    if (!ui::guarded([&] { accepted = m_check(m_name->text(), m_password->text()); }))
        return;
    if (accepted) {
        // Cleared before closing, so the password does not stay in the field while the window
        // object lives on.
        m_password->clear();
        accept();
        return;
    }
    // Only the password is cleared; the name stays for the next try.
    m_password->clear();
    ui::messages().warning(kLoginRefused, kLoginRefusedTitle);
    m_password->setFocus();
}

} // namespace orvex::appshell
