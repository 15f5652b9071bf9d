#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace orvex::ui {

// The name a caption gives its box: without the access key's "&" and the
// closing ":" or ":-" ("&Net Amount :" names "Net Amount").
QString captionName(const QString& caption);

// Ties a caption to the box it stands for: the caption's access key takes the
// focus to the box, and a screen reader names the box by the caption.
void tieCaption(QLabel* caption, QWidget* box);

// Names a box that has no caption of its own to tie: one that shares its
// field's caption with another box (a code and its name), or stands without
// one. A chooser, which a screen reader on this desktop names only by a
// caption tied to it, gets such a caption kept out of sight.
void nameBox(QWidget* box, const QString& name);

// Names each box of the screen by its caption: a caption already tied to its
// box names it, and an untied caption names the box that stands beside it or
// under it in their layout (and is tied to it). A box that has a name keeps it.
// A list, grid or tree is named by a caption tied to it, or else by the
// screen's title ("Regions Information list"); a screen of several lists
// names the others itself.
void nameBoxesByCaptions(QWidget* screen);

// Whether the widget is a box a clerk types or chooses in: a line edit, a
// combo, a spin or date box, a text box of several lines.
bool isInputBox(const QWidget* widget);

} // namespace orvex::ui
