/*
 * Lets the user pick a backup file and replaces the database with it. setFolder fills the folder
 * list and, through refreshFiles, the file list; startRestore checks the rights, asks for consent,
 * closes the other screens, locks the program and gives the work to m_job. When the job ends,
 * onFinished unlocks the program and, after a success, updates the restored database, reloads the
 * settings and sends the user back to the login. m_folderPath is the folder both lists show, and a
 * chosen file name means something only together with it.
 */
#include "frm_RestoreDB.h"

#include "BackupEngine.h"
#include "frm_Main.h"
#include "platform/appshell/AppShell.h"
#include "platform/db/Connection.h"
#include "platform/db/Migrations.h"
#include "platform/ui/CaptionNames.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFrame.h"
#include "settings/AppSettings.h"
#include "settings/ConfigFields.h"
#include "settings/CurrentLogin.h"
#include "settings/DatabaseSteps.h"
#include "settings/RightsCheck.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::shell {

namespace {

const QString kParentFolder = QStringLiteral("..");

// The highest version is searched for, so the order of the steps does not matter: versions 3, 7
// and 5 give 7, and no steps at all give 0. startRestore passes the result on in the restore
// options.
int newestDatabaseStep()
{
    int newest = 0;
    for (const db::MigrationStep& step : settings::databaseSteps())
        newest = std::max(newest, step.version);
    return newest;
}

QString startFolder(db::Connection& connection)
{
    QString folder;
    // The folder is declared outside the guarded call: if the query gives nothing, it is still
    // empty and the home folder is used below.
    ui::guarded([&] {
        const QVariant stored = connection.scalar(QStringLiteral("SELECT %1 FROM AppConfig ORDER BY AppConfigID LIMIT 1")
                                                      .arg(QLatin1String(settings::kBackupFolderColumn)));
        folder = stored.isNull() ? QString() : stored.toString().trimmed();
    });
    // A stored folder that is gone, or whose path names a file, also leads to the home folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

const QString kRestoreError = QStringLiteral("Restore Error");

} // namespace

// The description is filled in last, so a percent sign in it cannot be taken for a place marker.
// Number 5 with "Disk full" gives "Error# 5", an empty line and "Disk full".
QString restoreErrorText(int number, const QString& description)
{
    return QStringLiteral("Error# %1\r\n\r\n%2").arg(number).arg(description);
}

frm_RestoreDB::frm_RestoreDB(db::Connection& connection, QWidget* parent) : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_RestoreDB"));
    setWindowTitle(QStringLiteral("* Restore Database Utility *"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsLarge"));

    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive"));
    for (const QFileInfo& drive : QDir::drives())
        m_drive->addItem(drive.absoluteFilePath());
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("lbl_Folder"));
    m_dir = new QListWidget(this);
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_file = new QListWidget(this);
    m_file->setObjectName(QStringLiteral("File"));
    m_extension = new QLineEdit(QStringLiteral("*.Bak*"), this);
    m_extension->setObjectName(QStringLiteral("txt_extension"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txt_BackupPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbl_Status"));
    m_restore = new QPushButton(QStringLiteral("&Restore"), this);
    m_restore->setObjectName(QStringLiteral("cmd_Restore"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));

    // Each caption names its control, and its access key takes the focus there.
    const auto caption = [this](const QString& text, QWidget* control) {
        auto* label = new QLabel(text, this);
        ui::tieCaption(label, control);
        return label;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("Drives :"), m_drive), 0, 0);
    grid->addWidget(m_drive, 1, 0);
    grid->addWidget(caption(QStringLiteral("Folders &and Sub Folders  :"), m_dir), 2, 0);
    grid->addWidget(m_folderLabel, 3, 0);
    grid->addWidget(m_dir, 4, 0);
    grid->addWidget(caption(QStringLiteral("Select File :"), m_file), 0, 1);
    // The file list spans grid rows 1 to 4, beside the drive box, the folder caption, the folder
    // label and the folder list.
    grid->addWidget(m_file, 1, 1, 4, 1);
    grid->addWidget(caption(QStringLiteral("Filter Files:"), m_extension), 5, 0);
    grid->addWidget(m_extension, 5, 1);
    grid->addWidget(caption(QStringLiteral("Backup Password :"), m_password), 6, 0);
    grid->addWidget(m_password, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_restore);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    // The item a list's focus is on is the one chosen: the keys that move the
    // focus choose, and a list entered by Tab has its first item chosen.
    for (QListWidget* list : {m_dir, m_file}) {
        connect(list, &QListWidget::currentItemChanged, list, [](QListWidgetItem* current) {
            if (current)
                current->setSelected(true);
        });
    }
    // textActivated comes only from the user's own choice, so filling the drive box in the
    // constructor changes no folder.
    connect(m_drive, &QComboBox::textActivated, this, [this](const QString& drive) { setFolder(drive); });
    // The entry may be "..": with "/home/a" shown it gives "/home/a/..", which setFolder turns
    // into "/home".
    connect(m_dir, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setFolder(QDir(m_folderPath).absoluteFilePath(item->text()));
    });
    connect(m_extension, &QLineEdit::textChanged, this, [this] { refreshFiles(); });
    connect(m_restore, &QPushButton::clicked, this, [this] { startRestore(); });
    connect(m_close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, m_close);
    connect(&m_job, &BackupJob::progressed, m_progress, &QProgressBar::setValue);
    connect(&m_job, &BackupJob::finished, this,
            [this](int errorNumber, const QString& error) { onFinished(errorNumber, error); });

    // Twips are 1440 to the inch, so at 96 pixels to the inch this is 600 by 400 pixels.
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(6000));
}

void frm_RestoreDB::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // The centring and the start folder belong to the first show only; a later show must not throw
    // away the folder the user has reached.
    m_loaded = true;
    ui::centerForm(this);
    // A folder set by setFolder before the first show is kept.
    if (m_folderPath.isEmpty())
        setFolder(startFolder(m_connection));
}

void frm_RestoreDB::setFolder(const QString& path)
{
    const QDir dir(path);
    // Leaving before anything changes keeps the label, both lists and m_folderPath in step when
    // the path does not exist, as with a drive that has no disk in it.
    if (!dir.exists())
        return;
    // The canonical path has its ".." parts and symbolic links resolved, so the path does not grow
    // with each step up or down.
    m_folderPath = dir.canonicalPath();
    m_folderLabel->setText(m_folderPath);
    m_dir->clear();
    if (!dir.isRoot())
        m_dir->addItem(kParentFolder);
    m_dir->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    refreshFiles();
}

// Runs for each change of folder and each edit of the filter. Clearing the list also drops the
// chosen file, so after either one a file must be chosen again.
void frm_RestoreDB::refreshFiles()
{
    m_file->clear();
    if (m_folderPath.isEmpty())
        return;
    QDir dir(m_folderPath);
    // Several patterns may be given with semicolons: "*.Bak*;*.zip" lists the files that match
    // either. An empty filter lists every file. QDir ignores case in name filters by default, so
    // "*.Bak*" also finds "shop.bak".
    const QStringList patterns = m_extension->text().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    dir.setNameFilters(patterns.isEmpty() ? QStringList{QStringLiteral("*")} : patterns);
    m_file->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frm_RestoreDB::startRestore()
{
    // The busy test comes first, so a second call during a restore ends here without another
    // rights check.
    if (isBusy() || !settings::recheckAdministration(m_connection, QStringLiteral("mnuUtilRestoreDatabase")))
        return;
    // The current item is what counts, not the selection; the constructor's currentItemChanged
    // handler selects the current item so that the two agree on screen.
    QListWidgetItem* chosen = m_file->currentItem();
    if (!chosen) {
        ui::messages().info(QStringLiteral("Please Select Backup File to Restore."), QStringLiteral("Backup Validation"));
        return;
    }
    const QString file = QDir(m_folderPath).absoluteFilePath(chosen->text());
    if (!ui::messages().question(QStringLiteral("Every record of the database will be replaced by the backup\n%1\n\n"
                                                "Do you want to restore it?")
                                     .arg(file),
                                 QStringLiteral("Restore Database"), ui::DefaultButton::No))
        return;
    // A screen in the middle of an entry would write into the restored data.
    if (frm_Main* main = frm_Main::instance(); main && !main->closeOtherScreens(this)) {
        ui::messages().info(QStringLiteral("Save or cancel the entries of the open screens, then restore again."),
                            QStringLiteral("Restore Database"));
        return;
    }

    // Everything the job needs is read from the controls and the connection here, before it
    // starts. The job's function captures copies, so it touches neither the widgets nor
    // m_connection from the worker thread.
    RestoreOptions options;
    options.password = m_password->text();
    options.newestKnownStep = newestDatabaseStep();
    options.safetyFolder = defaultSafetyFolder(m_connection.settings());
    const db::ConnectionSettings database = m_connection.settings();
    m_status->setText(QStringLiteral("Please Wait While Restoring..."));
    setBusy(true);
    m_job.start([database, file, options](const BackupProgress& progress) {
        restoreDatabase(database, file, options, progress);
    });
}

void frm_RestoreDB::setBusy(bool busy)
{
    // While the database is being replaced nothing else may use it.
    if (frm_Main* main = frm_Main::instance())
        main->setEnabled(!busy);
    // This screen is switched by itself as well, since it may be open without a main window. A
    // widget disabled in its own right also stays disabled when its parent is enabled, so both
    // calls are needed on the way back.
    setEnabled(!busy);
    resetJobProgress(*m_progress, busy, m_connection.isPostgres());
}

void frm_RestoreDB::onFinished(int errorNumber, const QString& error)
{
    // Unlocked first, whatever the outcome, so that the messages below and the new login meet an
    // enabled program.
    setBusy(false);
    m_status->clear();
    // The text decides, not the number: an empty text means success. After a failure the screen
    // stays open with its file and password, ready for another try.
    if (!error.isEmpty()) {
        ui::messages().critical(restoreErrorText(errorNumber, error), kRestoreError);
        emit restoreFinished(false);
        return;
    }
    m_password->clear();
    m_progress->setValue(100);
    // The backup may come from an older program: bring it up to date, then
    // let every setting come from the restored data.
    bool reloaded = true;
    try {
        // The upgrade goes before the settings, which are then read from tables in the form this
        // program expects. If either throws, the data is already replaced, so the sign-out below
        // still takes place.
        settings::prepareDatabase(m_connection);
        settings::loadAppSettings(m_connection);
    } catch (const std::exception& failure) {
        reloaded = false;
        ui::messages().critical(
            restoreErrorText(int(BackupFailure::Upgrade), QString::fromUtf8(failure.what())), kRestoreError);
    }
    if (reloaded)
        ui::messages().info(QStringLiteral("Restore Operation was Successful"), QStringLiteral("Restore Database"));
    ui::closeScreen(this);

    // The data is replaced either way: whoever was signed in may now be
    // someone else, or no one. Nobody stays signed in; the main window asks
    // for a login (closing it ends the run).
    if (appshell::AppShell* shell = appshell::gShell())
        shell->logOut();
    // The old login is cleared before the main window asks for a new one.
    settings::clearCurrentLogin();
    if (frm_Main* main = frm_Main::instance())
        main->logInAgain();
    // Sent last, after logInAgain has returned. It carries false when the backup was restored but
    // its upgrade or the reading of the settings failed.
    emit restoreFinished(reloaded);
}

void frm_RestoreDB::closeEvent(QCloseEvent* event)
{
    // Disabling the screen does not stop a close request from code or the window system, so the
    // close is refused here while the job runs.
    if (isBusy()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace orvex::shell
