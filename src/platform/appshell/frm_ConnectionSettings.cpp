/*
 * Lets the user choose between an SQLite file and a PostgreSQL server and returns the choice as
 * connection settings. The widgets are the only state: the constructor fills them from the current
 * settings, updateState() enables the fields of the chosen kind, and settings() reads them back.
 * Nothing is opened, tested or saved here.
 */
#include "frm_ConnectionSettings.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvex::appshell {

namespace {

QLineEdit* box(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// The password box starts empty even if `current` carries a password, so it has to be typed again.
frm_ConnectionSettings::frm_ConnectionSettings(const db::ConnectionSettings& current, QWidget* parent)
    : QDialog(parent), m_sqlite(new QRadioButton(QStringLiteral("Database file on this computer (SQLite)"), this)),
      m_postgres(new QRadioButton(QStringLiteral("Database server (PostgreSQL)"), this)),
      m_file(box(this, "txtDatabaseFile", current.sqliteFile)), m_host(box(this, "txtHost", current.host)),
      m_port(new QSpinBox(this)), m_database(box(this, "txtDatabase", current.database)),
      m_user(box(this, "txtUser", current.user)), m_password(box(this, "txtPassword", QString()))
{
    setObjectName(QStringLiteral("frm_ConnectionSettings"));
    setWindowTitle(QStringLiteral("Connection Settings"));
    setMinimumWidth(460);
    m_sqlite->setObjectName(QStringLiteral("optSQLite"));
    m_postgres->setObjectName(QStringLiteral("optPostgreSQL"));
    m_port->setObjectName(QStringLiteral("txtPort"));
    // The range comes before the value: a spin box starts with a maximum of 99 and would cut port
    // 5432 down to it.
    m_port->setRange(1, 65535);
    m_port->setValue(current.port);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("from ~/.pgpass when empty"));
    (current.backend == db::Backend::Postgres ? m_postgres : m_sqlite)->setChecked(true);

    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    connect(browse, &QPushButton::clicked, this, [this] {
        // A save dialog, unlike an open dialog, accepts the name of a file that does not exist
        // yet. No overwrite question is asked, because picking an existing file only puts its name
        // in the box.
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Database File"), m_file->text(),
                                                          QStringLiteral("Database (*.db)"), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        // Empty when the user cancels; the name already in the box then stays.
        if (!file.isEmpty())
            m_file->setText(file);
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(m_sqlite);
    form->addRow(QStringLiteral("File :"), fileRow);
    form->addRow(m_postgres);
    form->addRow(QStringLiteral("Host :"), m_host);
    form->addRow(QStringLiteral("Port :"), m_port);
    form->addRow(QStringLiteral("Database :"), m_database);
    form->addRow(QStringLiteral("User :"), m_user);
    form->addRow(QStringLiteral("Password :"), m_password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The radio buttons share a parent and so exclude each other; one signal covers both
    // directions. The direct call after it sets the first state, as the choice was made before the
    // signal was connected.
    connect(m_sqlite, &QRadioButton::toggled, this, &frm_ConnectionSettings::updateState);
    updateState();
}

void frm_ConnectionSettings::updateState()
{
    const bool file = m_sqlite->isChecked();
    m_file->setEnabled(file);
    // Disabled fields keep their texts, so switching back and forth loses nothing.
    for (QWidget* w : {static_cast<QWidget*>(m_host), static_cast<QWidget*>(m_port),
                       static_cast<QWidget*>(m_database), static_cast<QWidget*>(m_user),
                       static_cast<QWidget*>(m_password)})
        w->setEnabled(!file);
}

db::ConnectionSettings frm_ConnectionSettings::settings() const
{
    if (m_sqlite->isChecked())
        return db::ConnectionSettings::sqlite(m_file->text().trimmed());
    // The password is passed on untrimmed, since blanks at its ends may belong to it.
    return db::ConnectionSettings::postgres(m_host->text().trimmed(), m_port->value(), m_database->text().trimmed(),
                                            m_user->text().trimmed(), m_password->text());
}

} // namespace orvex::appshell
