#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace orvex::test {

// The name a screen reader reads for the box. A combo on this desktop gives
// its text as its name: the reader names it by the caption tied to it.
inline QString readerName(QWidget* box)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    if (!face)
        return {};
    if (qobject_cast<QComboBox*>(box)) {
        const auto captions = face->relations(QAccessible::Label);
        return captions.isEmpty() ? QString() : captions.front().first->text(QAccessible::Name);
    }
    return face->text(QAccessible::Name);
}

// The boxes a clerk can type or choose in (shown line edits, combos, spin and
// date boxes, text boxes; a disabled one too, which a reader still reads) that
// a screen reader cannot name, each as "name (class)". An editor inside a
// combo or spin box is its box's.
inline QStringList unnamedBoxes(QWidget* screen)
{
    QStringList unnamed;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
                         qobject_cast<QPlainTextEdit*>(w);
        if (!box || !w->isVisible())
            continue;
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (readerName(w).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return unnamed;
}

// The captions of a screen tied to a box (whose access key takes the focus
// to it and by which a reader names it) that do not stand beside the box, left
// of it in its row, or above it, or that stand so with another box between
// them (a part of the same field, such as a number's prefix, named by the
// same caption, may): each as "caption" for box. A caption kept out of
// sight, which only names its box, stands nowhere.
inline QStringList captionsAwayFromTheirBoxes(QWidget* screen)
{
    const auto isBox = [](const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w);
    };
    const auto rectOf = [screen](const QWidget* w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
    QStringList away;
    for (QLabel* caption : screen->findChildren<QLabel*>()) {
        QWidget* box = caption->buddy();
        if (!box || caption->text().isEmpty() || !caption->isVisible() || !box->isVisible())
            continue;
        const QRect c = rectOf(caption);
        const QRect b = rectOf(box);
        // The room between them: across the row they share, or down the
        // columns they share.
        QRect between;
        if (c.right() < b.left() && c.top() <= b.bottom() && c.bottom() >= b.top())
            between = QRect(QPoint(c.right() + 1, std::max(c.top(), b.top())),
                            QPoint(b.left() - 1, std::min(c.bottom(), b.bottom())));
        else if (c.bottom() < b.top() && c.left() <= b.right() && c.right() >= b.left())
            between = QRect(QPoint(std::max(c.left(), b.left()), c.bottom() + 1),
                            QPoint(std::min(c.right(), b.right()), b.top() - 1));
        else {
            away << QStringLiteral("\"%1\" at %2,%3 for %4 at %5,%6")
                        .arg(caption->text()).arg(c.x()).arg(c.y()).arg(box->objectName()).arg(b.x()).arg(b.y());
            continue;
        }
        for (QWidget* other : screen->findChildren<QWidget*>()) {
            if (other == box || !isBox(other) || !other->isVisible() || isBox(other->parentWidget()) ||
                !rectOf(other).intersects(between) || other->accessibleName() == box->accessibleName())
                continue;
            away << QStringLiteral("\"%1\" for %2 with %3 between").arg(caption->text(), box->objectName(),
                                                                        other->objectName());
        }
    }
    return away;
}

// The lists, grids and trees of a window (a hidden one too: a reader names it
// once it shows) that a screen reader cannot name, each as "name (class)".
// A header and a drop-down's list are their box's.
inline QStringList unnamedLists(QWidget* window)
{
    QStringList unnamed;
    for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(list) || list->window() != window->window())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(list->objectName(),
                                                     QString::fromLatin1(list->metaObject()->className()));
    }
    return unnamed;
}

// The entry of an open menu that a screen reader says the keyboard is on: the
// entry whose state is focused; empty when none is.
inline QString readerCurrentEntry(QMenu* menu)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    if (!face)
        return {};
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* entry = face->child(i);
        if (entry && entry->state().focused)
            return entry->text(QAccessible::Name);
    }
    return {};
}

} // namespace orvex::test
