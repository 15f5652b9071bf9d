/*
 * Makes temporary files and remembers their names in one list, which ExitCleanup works through and
 * empties.
 */
#include "TempFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

namespace orvex::shell {

namespace {

QStringList& madeFiles()
{
    static QStringList files;
    return files;
}

} // namespace

QString newTempFile()
{
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("orvex-XXXXXX.tmp")));
    // Without this the file would vanish when the local QTemporaryFile goes out of scope, leaving
    // the caller a dead name.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    madeFiles() << file.fileName();
    return file.fileName();
}

void ExitCleanup()
{
    for (const QString& file : std::as_const(madeFiles()))
        QFile::remove(file);
    madeFiles().clear();
    QCoreApplication::processEvents();
}

} // namespace orvex::shell
