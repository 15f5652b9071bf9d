/*
 * Holds the one registered pair of callbacks and forwards calls to it; an empty callback gives
 * nullptr or no action.
 */
#include "ScreenOpener.h"

namespace orvex::ui {

namespace {

ScreenOpener& opener()
{
    static ScreenOpener registered;
    return registered;
}

} // namespace

// Replaces both callbacks at once, also with empty ones.
void setScreenOpener(ScreenOpener registered) { opener() = std::move(registered); }

QWidget* openScreen(const QString& screenName)
{
    return opener().openScreen ? opener().openScreen(screenName) : nullptr;
}

void runMenuCommand(const QString& menuKey)
{
    if (opener().runMenuCommand)
        opener().runMenuCommand(menuKey);
}

} // namespace orvex::ui
