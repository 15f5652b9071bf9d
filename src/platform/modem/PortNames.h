#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvex::modem {

// The device a port text names, or none when the text is no port. Three
// forms are accepted, nothing else:
//   a whole number n >= 1          -> /dev/ttyS{n-1} (COM1 is ttyS0);
//   a name "tty" + letters, digits, "_" (ttyUSB0) -> /dev/<name>;
//   an absolute path whose canonical path is a character device under /dev/
//   (a pseudo-terminal, or a link to one)     -> that canonical path.
std::optional<QString> systemLocation(const QString& portText);

// The serial ports present on this machine, by name (ttyUSB0, ttyS0), sorted.
QStringList presentPortNames();

// Replaces the probe behind presentPortNames (tests); an empty function
// restores the system's.
void setPortProbe(std::function<QStringList()> probe);

} // namespace orvex::modem
