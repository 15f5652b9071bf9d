#pragma once

#include "MessageStore.h"

#include <QList>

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

} // namespace orvex::sms
