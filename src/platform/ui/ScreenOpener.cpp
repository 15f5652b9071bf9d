#include "ScreenOpener.h"

namespace orvex::ui {

namespace {

ScreenOpener& opener()
{
    static ScreenOpener registered;
    return registered;
}

} // namespace

void setScreenOpener(ScreenOpener registered) { opener() = std::move(registered); }

QWidget* openScreen(const QString& menuKey) { return opener().openScreen ? opener().openScreen(menuKey) : nullptr; }

void runMenuCommand(const QString& menuKey)
{
    if (opener().runMenuCommand)
        opener().runMenuCommand(menuKey);
}

} // namespace orvex::ui
