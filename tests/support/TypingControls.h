#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>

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

} // namespace orvex::test
