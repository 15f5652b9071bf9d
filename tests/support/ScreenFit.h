#pragma once

#include "VisibleFocus.h"

#include "platform/ui/ScreenFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace orvex::test {

// The rectangle of a widget in another widget's coordinates.
inline QRect rectIn(const QWidget* w, const QWidget* in)
{
    return QRect(w->mapTo(in, QPoint(0, 0)), w->size());
}

inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the widget shows uncut: its rectangle clipped by every parent up to
// `top`, in `top`'s coordinates.
inline QRect shownPart(const QWidget* w, const QWidget* top)
{
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget* at = w; at && at != top; at = at->parentWidget()) {
        offset += at->pos();
        const QWidget* parent = at->parentWidget();
        if (!parent)
            break;
        shown = shown.intersected(parent->rect().translated(-offset));
    }
    return shown.translated(offset);
}

// The texts of a list that do not fit its box: any of its entries, or for a
// chooser filled from the data (whose titles may be of any length) the one
// it shows.
inline QStringList cutListTexts(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    QStringList texts;
    if (list->inherits("orvex::ui::DataCombo")) {
        texts << list->currentText();
    } else {
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    }
    // The text stands off the field's sides: a pixel each, an edit box's margins more.
    const int sides = list->isEditable() ? 4 : 2;
    QStringList cut;
    for (const QString& text : std::as_const(texts)) {
        if (list->fontMetrics().horizontalAdvance(text) + sides > field.width())
            cut << text;
    }
    return cut;
}

// The visible controls of a screen's Tab ring, disabled ones included.
inline QList<QWidget*> focusRing(QWidget* screen)
{
    QList<QWidget*> ring;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        // A chooser's or date box's inner line edit stands for its box.
        if (screen->isAncestorOf(w) && w->isVisibleTo(screen) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) && !ring.contains(w))
            ring << w;
    }
    return ring;
}

// What keeps a screen opened in the work area from showing whole: a scroll
// area of its own, a layout that needs more than the sub-window gives, a
// control of its Tab ring outside the work area's visible part.
inline QStringList notShownWhole(QMdiArea* area, QWidget* screen)
{
    QStringList problems;
    QMdiSubWindow* sub = ui::subWindowOf(screen);
    if (!sub)
        return {QStringLiteral("no sub-window")};
    if (sub->widget() != screen)
        problems << QStringLiteral("in a scroll area (%1)").arg(controlName(sub->widget()));
    const QSize needed = screen->minimumSizeHint();
    if (needed.width() > screen->width() || needed.height() > screen->height())
        problems << QStringLiteral("needs %1x%2, has %3x%4")
                        .arg(needed.width())
                        .arg(needed.height())
                        .arg(screen->width())
                        .arg(screen->height());
    QWidget* viewport = area->viewport();
    if (!viewport->rect().contains(sub->geometry()))
        problems << QStringLiteral("window %1 outside the work area %2")
                        .arg(rectText(sub->geometry()), rectText(viewport->rect()));
    for (QWidget* w : focusRing(screen)) {
        const QRect r = rectIn(w, viewport);
        const QRect shown = shownPart(w, viewport);
        if (!viewport->rect().contains(r) || shown != r)
            problems << QStringLiteral("%1 at %2 shows %3 of it in %4x%5")
                            .arg(controlName(w), rectText(r), rectText(shown))
                            .arg(viewport->width())
                            .arg(viewport->height());
    }
    return problems;
}

// The controls a clerk reads or types in, without the parts they are made
// of (a chooser's line edit, a date box's text).
inline QList<QWidget*> leafControls(QWidget* screen)
{
    const auto isControl = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
               qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
    };
    QList<QWidget*> leaves;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen) || w->isWindow() || !isControl(w))
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
            part = part || isControl(p) || qobject_cast<QAbstractScrollArea*>(p);
        if (!part)
            leaves << w;
    }
    return leaves;
}

// A box's room for text: its contents less the margins the line edit keeps.
inline int textRoom(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// The captions of a screen in sight lower than a line of their font, which
// cut their descenders and the underline of their access key.
inline QStringList captionsBelowTheirLine(QWidget* screen)
{
    QStringList problems;
    for (QWidget* w : leafControls(screen)) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || label->text().isEmpty())
            continue;
        const int line = label->fontMetrics().height();
        if (label->contentsRect().height() < line)
            problems << QStringLiteral("caption \"%1\" %2 high < %3").arg(label->text()).arg(label->height()).arg(line);
    }
    return problems;
}

// What a clerk could not read on the screen as laid out: a caption shorter
// than its text, a box too narrow for a figure of its length (nine places
// at most), a button narrower than its caption, a chooser or date box below
// its own least size, two controls over each other.
inline QStringList cutOrOverlapping(QWidget* screen)
{
    QStringList problems;
    const QList<QWidget*> leaves = leafControls(screen);
    for (QWidget* w : leaves) {
        const QString name = controlName(w);
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const QSize hint = label->sizeHint();
            if (label->width() < hint.width() || label->height() < hint.height())
                problems << QStringLiteral("caption \"%1\" %2x%3 < %4x%5")
                                .arg(label->text())
                                .arg(label->width())
                                .arg(label->height())
                                .arg(hint.width())
                                .arg(hint.height());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            const QString figure(std::min(box->maxLength(), 9), QLatin1Char('8'));
            const int needed = box->fontMetrics().horizontalAdvance(figure);
            if (textRoom(box) < needed)
                problems << QStringLiteral("%1 room %2 < %3 for %4").arg(name).arg(textRoom(box)).arg(needed).arg(figure);
            if (box->height() < box->minimumSizeHint().height())
                problems << QStringLiteral("%1 height %2").arg(name).arg(box->height());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) + 8;
            if (button->width() < needed || button->height() < button->minimumSizeHint().height())
                problems << QStringLiteral("%1 %2x%3 for \"%4\"")
                                .arg(name)
                                .arg(button->width())
                                .arg(button->height())
                                .arg(button->text());
        } else if (!qobject_cast<QAbstractItemView*>(w)) {
            if (auto* list = qobject_cast<QComboBox*>(w); list && !cutListTexts(list).isEmpty())
                problems << QStringLiteral("%1 is %2 wide, cuts \"%3\"")
                                .arg(name)
                                .arg(w->width())
                                .arg(cutListTexts(list).join(QStringLiteral("\", \"")));
            const QSize least = w->minimumSizeHint();
            if (w->width() < least.width() || w->height() < least.height())
                problems << QStringLiteral("%1 %2x%3 < %4x%5")
                                .arg(name)
                                .arg(w->width())
                                .arg(w->height())
                                .arg(least.width())
                                .arg(least.height());
        }
    }
    for (qsizetype i = 0; i < leaves.size(); ++i) {
        for (qsizetype j = i + 1; j < leaves.size(); ++j) {
            const QRect a = rectIn(leaves[i], screen);
            const QRect b = rectIn(leaves[j], screen);
            if (a.intersects(b))
                problems << QStringLiteral("%1 over %2").arg(controlName(leaves[i]), controlName(leaves[j]));
        }
    }
    return problems;
}

// The grids of a screen whose columns run past their view, so that a clerk
// must scroll sideways to read a line.
inline QStringList gridsPastTheirView(QWidget* screen)
{
    QStringList problems;
    for (QTableView* table : screen->findChildren<QTableView*>()) {
        if (!table->isVisibleTo(screen))
            continue;
        int columns = 0;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            columns += table->isColumnHidden(c) ? 0 : table->columnWidth(c);
        if (columns > table->viewport()->width())
            problems << QStringLiteral("%1 columns %2 wide in a view of %3")
                            .arg(controlName(table))
                            .arg(columns)
                            .arg(table->viewport()->width());
    }
    return problems;
}

// A box that takes a code or a number: an item code or barcode, a party,
// document, batch or reference number (named "...Code" or "...No"), or an
// end of a number range ("txt_From", "txt_To").
inline bool isCodeBox(const QLineEdit* box)
{
    const QString name = box->objectName();
    if (name == QLatin1String("txt_From") || name == QLatin1String("txt_To"))
        return true;
    return name.startsWith(QLatin1String("txt_")) &&
           (name.endsWith(QLatin1String("Code")) || name.endsWith(QLatin1String("No")));
}

// The code boxes of a screen in sight that cannot show whole a code as long
// as they take: its length, thirteen places at most (a thirteen-digit
// barcode reads whole; a longer code may scroll inside its box).
inline QStringList narrowCodeBoxes(QWidget* screen)
{
    QStringList problems;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        if (!isCodeBox(box) || !box->isVisibleTo(screen) || box->maxLength() <= 0)
            continue;
        const QString code(std::min(box->maxLength(), 13), QLatin1Char('8'));
        const int needed = box->fontMetrics().horizontalAdvance(code);
        if (textRoom(box) < needed)
            problems << QStringLiteral("%1 room %2 < %3 for %4").arg(controlName(box)).arg(textRoom(box)).arg(needed).arg(code);
    }
    return problems;
}

// The entries of a list that its open drop-down list cuts.
inline QStringList cutInDropDown(QComboBox* list)
{
    list->showPopup();
    const QAbstractItemView* view = list->view();
    QStringList cut;
    for (int i = 0; i < list->count(); ++i) {
        const QRect r = view->visualRect(view->model()->index(i, list->modelColumn()));
        if (view->fontMetrics().horizontalAdvance(list->itemText(i)) + 4 > std::min(r.width(), view->viewport()->width()))
            cut << list->itemText(i);
    }
    list->hidePopup();
    return cut;
}

// The style lists of a screen in sight ("Cbo_Style", "cbo_Style") that cut
// one of their entries where there is room to show it: a list that reaches
// the right edge of its frame shows its entries whole when it drops down.
inline QStringList cutStyleLists(QWidget* screen)
{
    QStringList problems;
    for (QComboBox* list : screen->findChildren<QComboBox*>()) {
        if (list->objectName().compare(QLatin1String("cbo_Style"), Qt::CaseInsensitive) != 0 ||
            !list->isVisibleTo(screen))
            continue;
        const bool atTheEdge = list->geometry().right() >= list->parentWidget()->width() - 12;
        if (const QStringList cut = atTheEdge ? cutInDropDown(list) : cutListTexts(list); !cut.isEmpty())
            problems << QStringLiteral("%1 is %2 wide, cuts \"%3\"")
                            .arg(controlName(list))
                            .arg(list->width())
                            .arg(cut.join(QStringLiteral("\", \"")));
    }
    return problems;
}

// The height of one line of a grid or list: a grid's standard row, a list's
// first entry, or for an empty list a line of its font.
inline int lineHeight(const QAbstractItemView* view)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->verticalHeader()->defaultSectionSize();
    if (const QAbstractItemModel* model = view->model(); model && model->rowCount(view->rootIndex()) > 0) {
        const int height = view->visualRect(model->index(0, 0, view->rootIndex())).height();
        if (height > 0)
            return height;
    }
    return view->fontMetrics().height();
}

// The whole lines a grid or list shows in its view, below its heading and
// above a scroll bar.
inline int linesShown(const QAbstractItemView* view)
{
    return view->viewport()->height() / std::max(1, lineHeight(view));
}

// The grids and lists on the screen (not the lists that drop down from a
// chooser) that show fewer than `least` lines.
inline QStringList listsShowingFewLines(QWidget* screen, int least = 4)
{
    QStringList problems;
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(view) || view->window() != screen->window() || !view->isVisibleTo(screen))
            continue;
        if (const int lines = linesShown(view); lines < least)
            problems << QStringLiteral("%1 shows %2 line(s) of %3 in a view %4 high")
                            .arg(controlName(view))
                            .arg(lines)
                            .arg(lineHeight(view))
                            .arg(view->viewport()->height());
    }
    return problems;
}

// Everything that keeps a screen from showing whole and readable in the
// work area. Empty when it does.
inline QStringList fitProblems(QMdiArea* area, QWidget* screen)
{
    return notShownWhole(area, screen) + cutOrOverlapping(screen);
}

} // namespace orvex::test
