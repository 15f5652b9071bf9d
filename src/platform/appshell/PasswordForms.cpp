/*
 * Shows two password dialogs that hand the typed texts to a function given at construction and
 * turn its answer into a message or a close. OK runs the dialog's own slot instead of closing it,
 * so acceptance comes from save() or change() and not from the button itself. An input that is
 * refused leaves the dialog open with the focus on the field to correct.
 */
#include "PasswordForms.h"

#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::appshell {

namespace {

QLineEdit* passwordBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    // The login window's password field has the same limit. A higher one here would let a user set
    // a password too long to type there.
    box->setMaxLength(150);
    return box;
}

// OK and Cancel; OK runs `onOk`, Cancel rejects.
QDialogButtonBox* okCancel(QDialog* dialog, const std::function<void()>& onOk)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // The dialog is the context object, so the connection ends with it. The callback is copied
    // into the connection, so a temporary passed as `onOk` is enough.
    QObject::connect(ok, &QPushButton::clicked, dialog, onOk);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

const QString kTitle = QStringLiteral("Password");

} // namespace

// The boxes are made in the order of the form, which is also the order in which Tab visits them.
frm_SetAdminPassword::frm_SetAdminPassword(Save saveFunction, QWidget* parent)
    : QDialog(parent), m_save(std::move(saveFunction)), m_name(new QLineEdit(this)),
      m_password(passwordBox(this, "txtPassword")), m_confirm(passwordBox(this, "txtConfirmPassword"))
{
    setObjectName(QStringLiteral("frm_SetAdminPassword"));
    setWindowTitle(QStringLiteral("Administrator Password"));
    setMinimumWidth(380);
    m_name->setObjectName(QStringLiteral("txtLoginName"));
    m_name->setMaxLength(50);
    m_name->setText(QStringLiteral("Admin"));

    auto* text = new QLabel(QStringLiteral("This database has no administrator password yet.\n"
                                           "Choose the administrator's login name and password."),
                            this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login Name :"), m_name);
    form->addRow(QStringLiteral("Password :"), m_password);
    form->addRow(QStringLiteral("Confirm Password :"), m_confirm);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addWidget(okCancel(this, [this] { save(); }));
    // The name is already filled in, so typing starts at the password.
    m_password->setFocus();
}

// Checks in the order of the form and stops at the first failure, so one press of OK shows one
// message. Blanks alone do not count as a name, while a password of blanks passes.
void frm_SetAdminPassword::save()
{
    if (m_name->text().trimmed().isEmpty()) {
        ui::messages().info(QStringLiteral(" Please Enter The Login Name"), kTitle);
        m_name->setFocus();
        return;
    }
    if (m_password->text().isEmpty()) {
        ui::messages().info(QStringLiteral("Please Enter The Password"), kTitle);
        m_password->setFocus();
        return;
    }
    if (m_password->text() != m_confirm->text()) {
        ui::messages().info(QStringLiteral("The password and its confirmation are not the same."), kTitle);
        m_confirm->clear();
        m_confirm->setFocus();
        return;
    }
    bool saved = false;
    // When guarded() returns false the dialog stays open with its texts kept, for another try.
    if (!ui::guarded([&] { saved = m_save(m_name->text(), m_password->text()); }))
        return;
    if (!saved) {
        // Someone else set it meanwhile: the login window takes over.
        ui::messages().info(QStringLiteral("The administrator password has already been set."), kTitle);
    }
    // Also reached when m_save refused, so an accepted dialog does not prove that the password
    // typed here was stored.
    accept();
}

frm_ChangePassword::frm_ChangePassword(Change changeFunction, QWidget* parent)
    : QDialog(parent), m_change(std::move(changeFunction)), m_old(passwordBox(this, "txtOldPassword")),
      m_new(passwordBox(this, "txtNewPassword")), m_confirm(passwordBox(this, "txtConfirmPassword"))
{
    setObjectName(QStringLiteral("frm_ChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    setMinimumWidth(340);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Old Password :"), m_old);
    form->addRow(QStringLiteral("New Password :"), m_new);
    form->addRow(QStringLiteral("Confirm Password :"), m_confirm);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this, [this] { change(); }));
}

// The tests for an empty or mismatched new password lie behind m_change, unlike in save(); this
// maps the result to a message and a field.
void frm_ChangePassword::change()
{
    PasswordChange result = PasswordChange::WrongPassword;
    if (!ui::guarded([&] { result = m_change(m_old->text(), m_new->text(), m_confirm->text()); }))
        return;
    // Each refusal keeps the dialog open and clears at most the box at fault: a wrong old password
    // leaves the new one and its confirmation typed in.
    switch (result) {
    case PasswordChange::Changed:
        ui::messages().info(QStringLiteral("Password Changed Successfully"), kTitle);
        accept();
        return;
    case PasswordChange::WrongPassword:
        ui::messages().info(QStringLiteral("The old password is not correct."), kTitle);
        m_old->clear();
        m_old->setFocus();
        return;
    case PasswordChange::Mismatch:
        ui::messages().info(QStringLiteral("The new password and its confirmation are not the same."), kTitle);
        m_confirm->clear();
        m_confirm->setFocus();
        return;
    case PasswordChange::Empty:
        ui::messages().info(QStringLiteral("Please Enter The New Password"), kTitle);
        m_new->setFocus();
        return;
    }
}

} // namespace orvex::appshell
