#pragma once

#include <QString>

namespace orvex::shell {

// The program's own texts: title, version and the maker's lines shown on the
// splash, the caption, the status bar and the About and information boxes.
inline const QString kAppTitle = QStringLiteral("Orvex");
inline const QString kProductName = QStringLiteral("Orvex Business Manager");
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;
inline const QString kMakerCredit = QStringLiteral("Developed by Orvex Software");
inline const QString kMakerContact = QStringLiteral("Support : support@orvex.invalid");

// "1.0.0": major, minor and revision joined by ".".
inline QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

} // namespace orvex::shell
