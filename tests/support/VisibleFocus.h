#pragma once

#include "platform/ui/FocusMovement.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orvex::test {

// A name for a control in a message: its object name, else its class.
inline QString controlName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A key as the keyboard sends it: to the focused control's window, so it
// takes the route a real key takes (shortcuts, the window's Tab handling).
inline void keyToWindow(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QWindow* window = focus && focus->window() ? focus->window()->windowHandle() : nullptr;
    if (window)
        QTest::keyClick(window, Qt::Key(key), modifiers);
    else if (focus)
        QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// Text typed as a keyboard types it, each key to the window.
inline void typeOnWindow(QWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The name of the control that has the focus (a chooser for its line edit);
// empty when none has it.
inline QString focused()
{
    QWidget* w = QApplication::focusWidget();
    return w ? ui::controlOf(w)->objectName() : QString();
}

// How the control draws itself, without the controls inside it: a focus
// shown only by a control within (a frame inside a scroll area) is not the
// control's own.
inline QImage ownLook(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// One stop of a round with Tab: the control and whether it looked
// different while it had the focus than after the focus left it.
struct FocusStop {
    QString name;
    bool shown = false;
};

// Tabs from the focused control once round its ring, back to where it
// started (at most `limit` stops), and tells each stop. A stop whose own
// look the focus does not change shows the clerk nothing.
inline std::vector<FocusStop> tabRound(int limit = 60)
{
    std::vector<FocusStop> stops;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; first && i < limit; ++i) {
        QWidget* here = QApplication::focusWidget();
        QApplication::processEvents();
        const QImage focused = ownLook(here);
        keyToWindow(Qt::Key_Tab);
        QApplication::processEvents();
        if (QApplication::focusWidget() == here) {
            stops.push_back({controlName(here) + QStringLiteral(" (Tab stays)"), false});
            break;
        }
        stops.push_back({controlName(here), ownLook(here) != focused});
        if (QApplication::focusWidget() == first)
            break;
    }
    return stops;
}

// The stops that showed nothing, by name.
inline QStringList unseenStops(const std::vector<FocusStop>& stops)
{
    QStringList names;
    for (const FocusStop& stop : stops) {
        if (!stop.shown)
            names << stop.name;
    }
    return names;
}

inline QStringList stopNames(const std::vector<FocusStop>& stops)
{
    QStringList names;
    for (const FocusStop& stop : stops)
        names << stop.name;
    return names;
}

} // namespace orvex::test
