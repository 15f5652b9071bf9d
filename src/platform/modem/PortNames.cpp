/*
 * Maps a port text to a device path and lists the ports that are there. The text is trimmed, then
 * tried as a number, as a tty name and as an absolute path; only the path form looks at the file
 * system, so the other two can yield a device that does not exist. The listing goes through one
 * process-wide probe, and while that is empty Qt's own port list is used.
 */
#include "PortNames.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <sys/stat.h>

namespace orvex::modem {

namespace {

std::function<QStringList()>& probe()
{
    static std::function<QStringList()> replaced;
    return replaced;
}

bool isCharacterDevice(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace

std::optional<QString> systemLocation(const QString& portText)
{
    const QString text = portText.trimmed();
    // At most five digits keep toInt() from overflowing; 99999 still matches and is turned down by
    // the range check.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}\\z"));
    static const QRegularExpression name(QStringLiteral("^tty[A-Za-z0-9_]+\\z"));
    if (number.match(text).hasMatch()) {
        const int n = text.toInt();
        if (n < 1 || n > 65535)
            return std::nullopt;
        return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    if (name.match(text).hasMatch())
        return QStringLiteral("/dev/") + text;
    if (!text.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // The path is only looked at, never built upon: what it resolves to
    // must itself be a device under /dev/.
    const QString canonical = QFileInfo(text).canonicalFilePath();
    // The canonical path is empty when nothing exists there, a dangling link included.
    if (canonical.isEmpty() || !canonical.startsWith(QStringLiteral("/dev/")) || !isCharacterDevice(canonical))
        return std::nullopt;
    return canonical;
}

QStringList presentPortNames()
{
    QStringList names;
    if (probe()) {
        names = probe()();
    } else {
        const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo& port : ports)
            names << port.portName();
    }
    names.sort();
    return names;
}

void setPortProbe(std::function<QStringList()> replacement) { probe() = std::move(replacement); }

} // namespace orvex::modem
