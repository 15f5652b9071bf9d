#include "ScratchDatabase.h"

#include "platform/appshell/PasswordHash.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("OrvexTests"));
    // One settings store per test program: the programs run side by side and
    // must not see each other's per-user options.
    QApplication::setApplicationName(QStringLiteral("OrvexTests-") + QFileInfo(QString::fromLocal8Bit(argv[0])).baseName());
    ::testing::InitGoogleTest(&argc, argv);
    // Passwords hashed by the tests need not resist an attacker.
    orvex::appshell::setPasswordHashCost(orvex::appshell::HashCost::Minimum);
    if (!orvex::test::postgresAvailable())
        std::printf("%s\n", qPrintable(orvex::test::postgresSkipReason()));
    const int result = RUN_ALL_TESTS();
    orvex::test::dropTemplates();
    return result;
}
