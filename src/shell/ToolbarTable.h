#pragma once

#include <QStyle>

#include <span>

namespace orvex::shell {

// One button of the main toolbar. Each runs the menu command it names, so it
// opens the same screen (and the same instance) as the menu.
struct ToolbarButton {
    const char* caption;
    const char* key;
    const char* description;
    const char* tooltip;
    const char* menuKey;
    QStyle::StandardPixmap icon;
};

std::span<const ToolbarButton> toolbarButtons();

// The menu key a toolbar button runs, or nullptr for a key no button has.
const char* toolbarCommand(QStringView key);

} // namespace orvex::shell
