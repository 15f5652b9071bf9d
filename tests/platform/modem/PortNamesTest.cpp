/*
 * Checks how systemLocation() turns a port's text into a device path and how presentPortNames()
 * orders what the port probe returns. Accepted text yields a path; refused text yields an empty
 * optional. The pseudo-terminal test needs a live PtyModem, since its path must exist while it is
 * looked up.
 */
#include "platform/modem/PortNames.h"
#include "platform/modem/PtyModem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using modem::systemLocation;

TEST(PortNamesTest, NumbersAndPortNamesNameDevicesUnderDev)
{
    // Numbers count from one but ttyS devices from zero, so "1" gives ttyS0 and " 3 ", its spaces
    // ignored, gives ttyS2.
    EXPECT_EQ(systemLocation(QStringLiteral("1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(systemLocation(QStringLiteral(" 3 ")), QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(systemLocation(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(systemLocation(QStringLiteral("ttyACM1")), QStringLiteral("/dev/ttyACM1"));
}

// Nothing but the three forms: no path is made from the text.
TEST(PortNamesTest, AnythingElseIsNoPort)
{
    // "/dev/nonexistent" and "/dev" show that the right prefix is not enough.
    const char* refused[] = {
        "", "0", "-1", "99999999", "COM3", "tty", "ttyUSB0/../../etc/passwd", "tty../x", "../dev/ttyS0",
        "dev/ttyS0", "/etc/passwd", "/dev/../etc/passwd", "/tmp", "/dev/nonexistent", "/dev", "1;rm -rf x",
        "ttyS0\nttyS1", "tty S0", "~/tty",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(systemLocation(QString::fromLatin1(text)).has_value());
    }
}

TEST(PortNamesTest, APseudoTerminalAndALinkToItAreTheirDevice)
{
    modem::PtyModem modem;
    ASSERT_TRUE(modem.isReady()) << modem.error().toStdString();
    EXPECT_EQ(systemLocation(modem.portPath()), modem.portPath());

    // The link is judged by its target, and the answer is the device's path, not the link's.
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("modem"));
    ASSERT_TRUE(modem.linkTo(link)) << modem.error().toStdString();
    EXPECT_EQ(systemLocation(link), modem.portPath());

    // A link to a file that is no device is no port.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    // Opening for writing creates the file, so the link below has an existing target and is
    // refused for its kind.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString fileLink = dir.filePath(QStringLiteral("fileLink"));
    ASSERT_TRUE(QFile::link(plain.fileName(), fileLink));
    EXPECT_FALSE(systemLocation(fileLink).has_value());
    EXPECT_FALSE(systemLocation(plain.fileName()).has_value());
}

TEST(PortNamesTest, ThePortListIsSortedAndReplaceable)
{
    modem::setPortProbe([] { return QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyS0"), QStringLiteral("ttyACM0")}; });
    EXPECT_EQ(modem::presentPortNames(),
              (QStringList{QStringLiteral("ttyACM0"), QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")}));
    // The probe is set through a free function, so it would outlast this test if not cleared.
    modem::setPortProbe({});
}

} // namespace
} // namespace orvex::test
