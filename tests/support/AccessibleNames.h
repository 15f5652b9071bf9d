#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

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
