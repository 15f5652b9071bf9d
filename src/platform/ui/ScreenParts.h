#pragma once

#include <QString>
#include <QVariantList>

class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace orvex::ui {

class FlexGrid;

// The pieces every record screen is laid out from, each named as the screens
// name them so that tests and the rights checks find them.

QLineEdit* namedLineEdit(QWidget* parent, const QString& name, int maxLength);
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption);
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);
// The screen's heading "lbl_Caption" in large bold letters.
QLabel* screenHeading(QWidget* parent, const QString& caption);
// The panel "Frame1" that holds the fields.
QFrame* fieldsFrame(QWidget* parent);

// Gives each text box and chooser among the widget's children (named "txt_"
// or "dbc_") the back colour.
void colourBoxes(QWidget* parent, const QColor& colour);
// The box's back colour, and its text colour when one is given.
void colourBox(QWidget* box, const QColor& colour, const QColor& text = QColor());
// The text colour of a caption.
void colourCaption(QLabel* caption, const QColor& colour);
// The ground of a grid's cells (or a list's rows), its text black.
void colourCells(QWidget* grid, const QColor& colour);
// Fills a frame (and the panel it is) with the back colour; the controls in
// it keep their own.
void colourFrame(QWidget* frame, const QColor& colour);
// The light grey of the record screens' frames.
QColor frameGrey();
// The boxes' grounds: light green, light yellow and light pink.
QColor lightGreen();
QColor lightYellow();
QColor lightPink();
// Gives each text box among the widget's children (named "txt_") but the
// Urdu ones, which keep their Urdu face, the font at the point size (given for
// the screen font, see screenPoints), bold or not.
void boxFonts(QWidget* parent, qreal pointSize, bool bold);
void boxFont(QWidget* box, qreal pointSize, bool bold);

// The panel "Frame3" holding the record list "Grid" with its header (see
// setGridHeader), one row until it is filled. Home and End in it go to the
// first and the last record.
struct ListPane {
    QFrame* frame = nullptr;
    FlexGrid* grid = nullptr;
};
ListPane listPane(QWidget* parent, const QVariantList& header, double headerHeightFactor);

// The status bar "StatusBar1" with its one text panel "StatusBar1_Panel1".
struct StatusPane {
    QStatusBar* bar = nullptr;
    QLabel* panel = nullptr;
};
StatusPane statusPane(QWidget* parent);

} // namespace orvex::ui
