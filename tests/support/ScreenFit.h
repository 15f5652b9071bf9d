#pragma once

#include "VisibleFocus.h"

#include "platform/ui/ScreenFrame.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace orvex::test {

inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls Tab reaches on the screen as it shows now: visible, enabled
// or not, taking the focus by Tab.
inline QList<QWidget*> focusChainControls(QWidget* screen)
{
    QList<QWidget*> controls;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (screen->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && !controls.contains(w))
            controls << w;
    }
    return controls;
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

// What keeps the screen from showing whole in the work area: a scroll holder
// of its own, a control of its Tab ring outside the work area or cut by its
// frame, a caption narrower than its text, a box narrower than it can be, a
// list too narrow for its entries.
// Empty when the screen shows whole.
inline QStringList fitProblems(QMdiArea* area, QWidget* screen)
{
    QStringList problems;
    QMdiSubWindow* sub = ui::subWindowOf(screen);
    if (!sub)
        return {QStringLiteral("not in a sub-window")};
    QWidget* viewport = area->viewport();
    if (sub->widget() != screen)
        problems << QStringLiteral("held in %1: needs %2x%3, the work area is %4x%5")
                        .arg(controlName(sub->widget()))
                        .arg(screen->minimumSizeHint().width())
                        .arg(screen->minimumSizeHint().height())
                        .arg(viewport->width())
                        .arg(viewport->height());
    if (!viewport->rect().contains(sub->geometry()))
        problems << QStringLiteral("window %1 outside the work area %2")
                        .arg(rectText(sub->geometry()), rectText(viewport->rect()));

    for (QWidget* w : focusChainControls(screen)) {
        const QRect whole(w->mapTo(viewport, QPoint(0, 0)), w->size());
        const QRect shown = shownPart(w, viewport);
        if (!viewport->rect().contains(whole) || shown != whole)
            problems << QStringLiteral("%1 at %2 shows %3 of it in %4")
                            .arg(controlName(w), rectText(whole), rectText(shown), rectText(viewport->rect()));
    }

    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // The parts of a list or date box are sized by the box itself.
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        QSize least;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && !label->text().isEmpty())
            least = label->sizeHint();
        else if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractButton*>(w)->text().isEmpty())
            least = w->sizeHint();
        else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            least = w->minimumSizeHint();
        if (auto* list = qobject_cast<QComboBox*>(w); list && !cutListTexts(list).isEmpty())
            problems << QStringLiteral("%1 is %2 wide, cuts \"%3\"")
                            .arg(controlName(w))
                            .arg(w->width())
                            .arg(cutListTexts(list).join(QStringLiteral("\", \"")));
        if (least.isValid() && (w->width() < least.width() || w->height() < least.height()))
            problems << QStringLiteral("%1 \"%2\" is %3x%4, needs %5x%6")
                            .arg(controlName(w), w->property("text").toString())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(least.width())
                            .arg(least.height());
    }
    return problems;
}

} // namespace orvex::test
