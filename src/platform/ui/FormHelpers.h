#pragma once

#include <QString>

#include <exception>
#include <functional>

class QFocusEvent;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

namespace orvex::ui {

// Screen sizes and column widths are given in twips: 15 twips make one pixel
// at 96 dpi.
constexpr int twipsToPixels(int twips) { return twips / 15; }
constexpr int pixelsToTwips(int pixels) { return pixels * 15; }

// Places a screen in the middle of the main window's work area when it is one
// of its sub-windows (a screen larger than the area gets a negative left or
// top), otherwise in the middle of the display. The size is not changed.
void centerForm(QWidget* screen, QWidget* mainWindow = nullptr);

// The generic error box: the description, critical, titled "Error occured".
void showLastError(const QString& description);
void showLastError(const std::exception& error);

// Runs one event handler's work; a failure is shown in the generic error box
// and the screen stays usable. Returns false when the work failed.
bool guarded(const std::function<void()>& work);

// guarded for a save: a database failure is shown after what was being saved
// ("Item Information: the record was not saved."), never as the driver's
// text alone. Other failures are shown as guarded shows them.
bool guardedSave(const QString& what, const std::function<void()>& work);

// Selects the whole text of a text box when the focus arrives in it (Tab,
// Enter, an access key, a command such as New or Edit, a click), so that
// typing replaces the value. The focus coming back (the window or the
// screen activated again, a menu or list closed) is no arrival: the text, the
// caret and any selection stay as the clerk left them.
void selectAllOnFocus(QWidget* textBox);

// Read as the focus leaves the box: whether it goes only for a while, to
// another window or screen, a menu or a pop-up list, or nowhere. The clerk
// comes back to the box as he left it; Tab, Enter or a click on another
// control of the same screen leave it for good.
bool focusLeavesForAWhile(const QWidget* box, const QFocusEvent* event);

// Gives the focus back to a control that had it, as a return: a box of
// selectAllOnFocus keeps its text, caret and selection, though the focus
// reaches it only once its window is active again.
void giveFocusBack(QWidget* control);

// Closes a screen: its sub-window when it sits in the main window, the
// screen itself otherwise.
void closeScreen(QWidget* screen);

// Selects the whole text when the widget is a text box; any other control is
// left alone.
void selectAllText(QWidget* widget);

// Whether the object is a control a clerk types in: a line edit (a chooser's
// and a spin box's own included), a chooser, a spin or date box, a text box
// of several lines.
bool typesText(const QObject* control);

// The width a line edit needs to show `places` digits whole in its font:
// the one rule of a box's width from the characters it takes.
int widthForPlaces(const QLineEdit* box, int places);
// The places of a code or number the box shows whole: as many as it takes,
// thirteen at most (a thirteen-digit barcode; a longer code scrolls inside
// the box).
int codePlaces(const QLineEdit* box);
// The places of a figure the box shows whole: as many as it takes, nine at
// most.
int figurePlaces(const QLineEdit* box);
// The height a text box of several lines needs to show `lines` lines whole
// in its font.
int heightForLines(const QPlainTextEdit* box, int lines);

// Makes the box at least widthForPlaces wide, growing it at once where it is
// narrower; one that does not grow with its layout is no wider either.
void fitToPlaces(QLineEdit* box, int places, bool grows = true);

} // namespace orvex::ui
