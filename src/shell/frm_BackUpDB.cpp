/*
 * The form that takes a backup of the database into the configured folder. startBackUp checks
 * rights, folder and password in that order, then hands the work to m_job and marks the form busy.
 * The job reports back through signals: progressed moves the bar, and finished leads to
 * onFinished, which frees the controls and shows the result. Folder and password state are read
 * from the database both when the form is activated and at the start of each backup. While a job
 * runs, the form refuses to close.
 */
#include "frm_BackUpDB.h"

#include "AppInfo.h"
#include "BackupEngine.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "settings/BackupPassword.h"
#include "settings/ConfigFields.h"
#include "settings/RightsCheck.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::shell {

namespace {

const QString kChooseText = QStringLiteral("Please Select The One of Backup Option.");

// The backup folder of the configuration, read afresh; empty when none is set.
QString configuredBackupFolder(db::Connection& connection)
{
    // The row with the lowest AppConfigID counts. The column name is put into the text because SQL
    // parameters can stand for values only, not for names.
    const QVariant folder = connection.scalar(
        QStringLiteral("SELECT %1 FROM AppConfig ORDER BY AppConfigID LIMIT 1").arg(QLatin1String(settings::kBackupFolderColumn)));
    return folder.isNull() ? QString() : folder.toString().trimmed();
}

} // namespace

frm_BackUpDB::frm_BackUpDB(db::Connection& connection, QWidget* parent) : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_BackUpDB"));
    setWindowTitle(QStringLiteral(" Back Up DataBase"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsSmall"));

    auto* heading = new QLabel(QStringLiteral("Back Up DataBase"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // The folder comes from the configuration only: the box offers no other.
    m_folder = new QComboBox(this);
    m_folder->setObjectName(QStringLiteral("Cbo_BackUpDevice"));
    // Keeps the box out of the tab order and the Enter sequence, as there is nothing to choose in
    // it.
    m_folder->setFocusPolicy(Qt::NoFocus);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txt_BackupPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Database Backup Folder"), m_folder);
    fields->addRow(QStringLiteral("Backup Password"), m_password);
    fields->addRow(m_progress);

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmd_Ok"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(kChooseText, m_statusBar);
    m_status->setObjectName(QStringLiteral("Panel1"));
    m_statusBar->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);

    connect(m_ok, &QPushButton::clicked, this, [this] { startBackUp(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, m_cancel);
    // Enter moves on from the password to Ok, and on Ok takes the backup.
    ui::EnterMovesFocus::install(this);
    connect(&m_job, &BackupJob::progressed, m_progress, &QProgressBar::setValue);
    // The signal's first argument is not used here; an empty error text is what marks success.
    connect(&m_job, &BackupJob::finished, this, [this](int, const QString& error) { onFinished(error); });

    resize(ui::twipsToPixels(7200), ui::twipsToPixels(3600));
}

void frm_BackUpDB::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::activateFromFirstShow(this, m_shown, [this] {
        // Reading the settings during a backup would enable the password box again, which setBusy
        // has disabled.
        if (isBusy())
            return;
        ui::guarded([this] { readSettings(); });
        // With a backup password set, Ok needs it typed first.
        if (m_password->isEnabled())
            m_password->setFocus(Qt::OtherFocusReason);
        else if (m_ok->isEnabled())
            m_ok->setFocus(Qt::OtherFocusReason);
    });
}

void frm_BackUpDB::readSettings()
{
    m_folder->clear();
    const QString folder = configuredBackupFolder(m_connection);
    // With no folder configured the box stays empty, and startBackUp then stops with its message.
    if (!folder.isEmpty())
        m_folder->addItem(folder);
    // Remembered because setBusy needs it afterwards to decide whether the password box may be
    // enabled again.
    m_passwordSet = settings::hasBackupPassword(m_connection);
    m_password->setEnabled(m_passwordSet);
}

void frm_BackUpDB::startBackUp()
{
    // The right is checked at each start and not only on opening, since it may have changed while
    // the form stood open.
    if (isBusy() || !settings::recheckAdministration(m_connection, QStringLiteral("mnuUtilBackupDatabase")))
        return;
    QString folder;
    if (!ui::guarded([&] {
            // Read again so that a folder or password changed since the form was shown takes
            // effect. If reading fails, no backup starts.
            readSettings();
            folder = m_folder->currentText().trimmed();
        }))
        return;
    if (folder.isEmpty()) {
        ui::messages().info(QStringLiteral("Please. Select A Valid Back Up Device From Combo Box....."), kAppTitle);
        return;
    }
    // Text left in the box does not count once the configuration has no backup password.
    const QString password = m_passwordSet ? m_password->text() : QString();
    bool matches = false;
    // Two separate outcomes: a check that could not be carried out ends here, while a wrong
    // password goes on to its own message below.
    if (!ui::guarded([&] { matches = settings::backupPasswordMatches(m_connection, password); }))
        return;
    if (!matches) {
        ui::messages().info(QStringLiteral("The backup password is wrong."), kAppTitle);
        m_password->setFocus(Qt::OtherFocusReason);
        m_password->selectAll();
        return;
    }

    const db::ConnectionSettings database = m_connection.settings();
    // Kept in a member because onFinished shows this path in the status line.
    m_file = QDir(folder).filePath(backupFileName(database, QDateTime::currentDateTime()));
    m_status->setText(QStringLiteral("Please Wait While Taking Backup..."));
    // Comes before the job starts, so a second click on Ok finds the button disabled.
    setBusy(true);
    const QString file = m_file;
    // The job gets its own copies of settings, path and password, so it uses neither the form's
    // fields nor its connection.
    m_job.start([database, file, password](const BackupProgress& progress) {
        backupDatabase(database, file, password, progress);
    });
}

void frm_BackUpDB::setBusy(bool busy)
{
    m_ok->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    // Enabled again only when a password is set; otherwise the end of a job would open a box that
    // readSettings had closed.
    m_password->setEnabled(!busy && m_passwordSet);
    resetJobProgress(*m_progress, busy, m_connection.isPostgres());
}

void frm_BackUpDB::onFinished(const QString& error)
{
    setBusy(false);
    // Cleared after success and failure alike, so a password does not stay in the form; another
    // try needs it typed again.
    m_password->clear();
    if (!error.isEmpty()) {
        m_status->setText(kChooseText);
        ui::showLastError(error);
        emit backupFinished(false);
        return;
    }
    // Must follow setBusy, whose call to resetJobProgress also works on the bar.
    m_progress->setValue(100);
    m_status->setText(m_file);
    ui::messages().info(QStringLiteral("Backup of Accounts Data Base Completed Successfully"), kAppTitle);
    emit backupFinished(true);
    // This close passes through closeEvent too, which refuses it as long as isBusy() holds. The
    // signal goes out first, while the form is still open.
    ui::closeScreen(this);
}

void frm_BackUpDB::closeEvent(QCloseEvent* event)
{
    // The backup cannot be stopped half-way.
    if (isBusy()) {
        // Ignoring the event keeps the form open, and with it m_job, which is a member and has to
        // last until its finished signal.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace orvex::shell
