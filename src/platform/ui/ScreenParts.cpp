/*
 * Builds and colours the common parts of record screens: named boxes, labels and buttons, the
 * record list and the status bar. Parts are created under a Qt parent that owns them, so the
 * returned pointers and panes are only for access. Object names matter here, as boxFonts and
 * colourBoxes find their boxes by name prefix and must run after those boxes are made and named.
 */
#include "ScreenParts.h"

#include "FlexGrid.h"
#include "ScreenFont.h"

#include <QColor>
#include <QPalette>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::ui {

namespace {

// Home and End in a record list, with Ctrl or without, go to its first and
// last record, as in every list, where a table would go to its first and last
// column and scroll the names out of sight.
class ListEndKeys final : public QObject {
public:
    explicit ListEndKeys(FlexGrid* grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_grid || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys of the numeric pad carry KeypadModifier, so it is let through. With Shift or Alt
        // held the key goes on to the grid's own handling.
        if ((key->key() != Qt::Key_Home && key->key() != Qt::Key_End) ||
            (key->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier)))
            return false;
        if (m_grid->rowCount() > 0) {
            // Making a cell current can scroll the grid sideways, so the horizontal position is
            // kept and put back afterwards. With 40 rows, End goes to row 39.
            const int across = m_grid->horizontalScrollBar()->value();
            const int row = key->key() == Qt::Key_Home ? 0 : m_grid->rowCount() - 1;
            m_grid->setCurrentCell(row, m_grid->shownColumn());
            m_grid->horizontalScrollBar()->setValue(across);
        }
        // Taken also when the list is empty, so the grid never acts on these keys itself.
        return true;
    }

private:
    FlexGrid* m_grid;
};

} // namespace

QLineEdit* namedLineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* screenHeading(QWidget* parent, const QString& caption)
{
    QLabel* heading = namedLabel(parent, QStringLiteral("lbl_Caption"), caption);
    QFont font = heading->font();
    font.setPointSize(15);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

// Replaces the box's whole style sheet, so an earlier colour or other style set that way is lost.
// An invalid text colour leaves the text as it is. For lightYellow the sheet reads
// "background-color: #ffffc0;".
void colourBox(QWidget* box, const QColor& colour, const QColor& text)
{
    QString sheet = QStringLiteral("background-color: %1;").arg(colour.name());
    if (text.isValid())
        sheet += QStringLiteral(" color: %1;").arg(text.name());
    box->setStyleSheet(sheet);
}

// Works through the palette, leaving any style sheet of the caption alone.
void colourCaption(QLabel* caption, const QColor& colour)
{
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, colour);
    caption->setPalette(palette);
}

void colourCells(QWidget* grid, const QColor& colour)
{
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, colour);
    // The text is fixed to black so that it stays readable on the given colour under a dark
    // desktop theme.
    palette.setColor(QPalette::Text, Qt::black);
    grid->setPalette(palette);
}

void colourFrame(QWidget* frame, const QColor& colour)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the frame would show
    // its parent's background.
    frame->setAutoFillBackground(true);
}

QColor frameGrey() { return QColor(235, 235, 235); }
QColor lightGreen() { return QColor(192, 255, 192); }
QColor lightYellow() { return QColor(255, 255, 192); }
QColor lightPink() { return QColor(255, 192, 192); }

void boxFont(QWidget* box, qreal pointSize, bool bold)
{
    QFont font = box->font();
    font.setPointSizeF(screenPoints(pointSize));
    font.setBold(bold);
    box->setFont(font);
}

void boxFonts(QWidget* parent, qreal pointSize, bool bold)
{
    for (QWidget* w : parent->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Searches all levels below the parent. Boxes with "Urdu" in their name keep the font they
        // have.
        if (name.startsWith(QLatin1String("txt_")) && !name.contains(QLatin1String("Urdu")))
            boxFont(w, pointSize, bold);
    }
}

// Colours the "txt_" and "dbc_" boxes at every depth, through colourBox, so their earlier style
// sheets and text colours go as well.
void colourBoxes(QWidget* parent, const QColor& colour)
{
    for (QWidget* w : parent->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("txt_")) || w->objectName().startsWith(QLatin1String("dbc_")))
            colourBox(w, colour);
    }
}

QFrame* fieldsFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

ListPane listPane(QWidget* parent, const QVariantList& header, double headerHeightFactor)
{
    ListPane pane;
    pane.frame = new QFrame(parent);
    pane.frame->setObjectName(QStringLiteral("Frame3"));
    pane.grid = new FlexGrid(pane.frame);
    pane.grid->setObjectName(QStringLiteral("Grid"));
    auto* layout = new QVBoxLayout(pane.frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane.grid);
    setGridHeader(*pane.grid, header);
    pane.grid->setHeaderHeightFactor(headerHeightFactor);
    pane.grid->setWordWrap(true);
    pane.grid->setRows(1);
    // The filter sees a key before the grid does, and as the grid's child it is deleted with it.
    pane.grid->installEventFilter(new ListEndKeys(pane.grid));
    return pane;
}

StatusPane statusPane(QWidget* parent)
{
    StatusPane pane;
    pane.bar = new QStatusBar(parent);
    pane.bar->setObjectName(QStringLiteral("StatusBar1"));
    pane.bar->setSizeGripEnabled(false);
    pane.panel = new QLabel(pane.bar);
    pane.panel->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    // The stretch of 1 lets the panel fill the width of the bar. Added as a normal widget, it is
    // hidden while the bar shows a temporary message.
    pane.bar->addWidget(pane.panel, 1);
    return pane;
}

} // namespace orvex::ui
