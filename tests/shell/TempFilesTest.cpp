/*
 * Checks that exit cleanup deletes the temporary file the run was given and spares one made by
 * other means.
 */
#include "shell/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

TEST(TempFilesTest, ExitCleanupRemovesOnlyTheRunsOwnFiles)
{
    const QString mine = shell::newTempFile();
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_TRUE(mine.endsWith(QStringLiteral(".tmp")));
    EXPECT_TRUE(QFile::exists(mine));

    // A cleanup that swept the temp folder for orvex-*.tmp would take this file too.
    QTemporaryFile other(QDir(QDir::tempPath()).filePath(QStringLiteral("orvex-XXXXXX.tmp")));
    // Only open() creates the file and settles its name.
    ASSERT_TRUE(other.open());

    shell::ExitCleanup();
    EXPECT_FALSE(QFile::exists(mine));
    EXPECT_TRUE(QFile::exists(other.fileName()));
    shell::ExitCleanup();  // nothing left: no failure
}

} // namespace
} // namespace orvex::test
