#pragma once

#include "VisibleFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>

#include <functional>

namespace orvex::test {

// What a clerk reads in a control that takes typed text; empty for one
// that takes none.
inline QString shownValue(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return QStringLiteral("text ") + line->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return QStringLiteral("choice %1 %2").arg(combo->currentIndex()).arg(combo->currentText());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return QStringLiteral("figure ") + spin->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(w))
        return QStringLiteral("lines ") + lines->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return QStringLiteral("lines ") + rich->toPlainText();
    return {};
}

// The typing control behind the focus: a chooser for its line edit.
inline QWidget* typingControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget()))
        return combo;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus->parentWidget()))
        return spin;
    return focus;
}

// Presses keys by `press` at every stop of the Tab ring around the focus
// that takes typed text, walking it by Tab until the focus comes back. The
// stops pressed at; in `changed` those whose value or focus the keys changed.
inline QStringList pressAroundTheRing(const std::function<void()>& press, QStringList& changed)
{
    QStringList visited;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < 60; ++i) {
        QWidget* control = typingControl();
        const QString before = shownValue(control);
        if (control && !before.isEmpty()) {
            visited << controlName(control);
            press();
            const QString after = shownValue(typingControl());
            if (after != before || typingControl() != control)
                changed << controlName(control) + QStringLiteral(": ") + before + QStringLiteral(" -> ") + after;
        }
        keyToWindow(Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    return visited;
}

} // namespace orvex::test
