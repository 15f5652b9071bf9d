#pragma once

#include "VisibleFocus.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace orvex::test {

// A composer's message box at its limit of 500 characters as sent, worked by
// keys sent to the window as a keyboard sends them: a key or the part of a
// paste that would pass the limit is refused, nothing in the box is lost,
// the cursor stays; a line break counts two.
inline void checkMessageBoxLimitByKeys(QWindow* window, QPlainTextEdit* box)
{
    const auto key = [window](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window, k, m); };
    const auto paste = [&key](const QString& text) {
        QApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    };
    box->setFocus();
    const QString full = QString(498, QLatin1Char('b')) + QStringLiteral("yz");
    paste(full);
    ASSERT_EQ(box->toPlainText(), full);

    key(Qt::Key_Home, Qt::ControlModifier);
    typeOnWindow(window, QStringLiteral("A"));
    EXPECT_EQ(box->toPlainText(), full) << "a key typed into a full box changes nothing";
    EXPECT_EQ(box->textCursor().position(), 0) << "the cursor stays where it was";

    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    paste(QStringLiteral("12345"));
    EXPECT_EQ(box->toPlainText(), QString(498, QLatin1Char('b')) + QStringLiteral("12"))
        << "the part of a paste that fits goes in";
    EXPECT_EQ(box->textCursor().position(), 500);

    // Two characters out in the middle: a paste there keeps what follows.
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Delete);
    key(Qt::Key_Delete);
    paste(QStringLiteral("XYZ"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("XY") + QString(496, QLatin1Char('b')) + QStringLiteral("12"));
    EXPECT_EQ(box->textCursor().position(), 2);

    // A line break goes as CR LF: at 499 it does not fit, at 498 it does.
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("XY") + QString(496, QLatin1Char('b')) + QStringLiteral("1"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("XY") + QString(496, QLatin1Char('b')) + QStringLiteral("\n"));
}

} // namespace orvex::test
