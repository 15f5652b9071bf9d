#pragma once

#include "MessageStore.h"

#include <QList>

class QWidget;

namespace orvex::ui {
class FlexGrid;
}

namespace orvex::sms {

// The gateway's folder list: "S.No", "To No", "Date & Time", "SMS Text".

// The text gives up width so that the number and the date and time show
// whole; a message's whole text shows as the grid's tip when its text cell
// is chosen, by keys as by a click.
void setUpFolderGrid(ui::FlexGrid& grid);
// The folder's lines, numbered from 1, the date and time as
// "dd-MMM-yyyy hh:mm:ss AM"; the date-and-time column wide enough for its
// longest text.
void fillFolderGrid(ui::FlexGrid& grid, const QList<FolderLine>& lines);
// Grows the screen's sub-window, as far as the work area lets it, to what
// the screen's layout needs now (a pane it has just shown). Nothing for a
// maximised window, or a screen already in a scroll area.
void growWindowToLayout(QWidget* screen);

} // namespace orvex::sms
