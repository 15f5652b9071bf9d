/*
 * Checks which keys and how much of a pasted text a number filter lets into a line edit. The first
 * and last tests call acceptsKey and pastedPart directly with tables of filter, box text and
 * input. The test between them installs the filter on real QLineEdit boxes and drives it with
 * typed keys, paste shortcuts and the context menu. That middle test is one running sequence: most
 * steps start from the text the step before left in the box, so none can be moved or dropped
 * alone.
 */
#include "platform/ui/NumberFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using ui::NumberFilter;

TEST(NumberFilterTest, KeysAgainstTheBoxText)
{
    struct Case {
        NumberFilter filter;
        const char* text;
        const char* key;
        bool accepted;
    };
    const Case cases[] = {
        {NumberFilter::Strict, "", "5", true},
        {NumberFilter::Strict, "12", "3", true},
        {NumberFilter::Strict, "12", ".", true},
        {NumberFilter::Strict, "12.5", "7", true},
        {NumberFilter::Strict, "12.5", ".", false},    // a second point
        {NumberFilter::Strict, "", ".", false},        // a point alone
        {NumberFilter::Strict, "12", "a", false},
        {NumberFilter::Strict, "12kg", "3", false},    // the text itself is no number
        // The key goes at the end, whatever the caret: "1.5" + "." fails even
        // when typed before the point.
        {NumberFilter::Strict, "1.5", ".", false},
        {NumberFilter::PointTolerant, "", ".", true},
        {NumberFilter::PointTolerant, "12.5", ".", true},
        {NumberFilter::PointTolerant, "12", "4", true},
        {NumberFilter::PointTolerant, "12", "x", false},
        {NumberFilter::Digits, "11000", "1", true},
        {NumberFilter::Digits, "11000", ".", false},
        {NumberFilter::Digits, "", "x", false},
        {NumberFilter::Digits, "1", "-", false},
        {NumberFilter::Digits, "1", "\b", true},
        {NumberFilter::None, "12", "x", true},
        {NumberFilter::None, "12", "-", true},
        // Refused after either test.
        {NumberFilter::Strict, "", " ", false},
        {NumberFilter::Strict, "1", "+", false},
        {NumberFilter::Strict, "1", ",", false},
        {NumberFilter::Strict, "", "-", false},
        {NumberFilter::Strict, "1", "$", false},
        {NumberFilter::PointTolerant, "1", "-", false},
        {NumberFilter::PointTolerant, "1", " ", false},
        // Keys that type nothing printable pass, even over a text that is no number.
        {NumberFilter::Strict, "abc", "\b", true},
        {NumberFilter::Strict, "abc", "\r", true},
        {NumberFilter::Strict, "abc", "", true},
        {NumberFilter::Strict, "abc", "\x16", true},   // Ctrl+V
    };
    for (const Case& c : cases) {
        // All rows share this one line, so the message has to name the row. EXPECT rather than
        // ASSERT lets the later rows run after a failure.
        EXPECT_EQ(ui::acceptsKey(c.filter, QString::fromLatin1(c.text), QString::fromLatin1(c.key)), c.accepted)
            << "filter " << int(c.filter) << ", text \"" << c.text << "\", key \"" << c.key << "\"";
    }
}

TEST(NumberFilterTest, TypedKeysAreFilteredAndAPasteGoesInAsFarAsItCouldBeTyped)
{
    QLineEdit strict;
    QLineEdit tolerant;
    ui::installNumberFilter(&strict, NumberFilter::Strict);
    ui::installNumberFilter(&tolerant, NumberFilter::PointTolerant);
    // Traced: the point alone is refused, 1 goes in, a is refused, 2 goes in, the minus is
    // refused, 3 and the point give "123.", the blank is refused, 4 goes in, the second point is
    // refused and 5 ends it as "123.45".
    QTest::keyClicks(&strict, QStringLiteral(".1a2-3. 4.5"));
    EXPECT_EQ(strict.text(), QStringLiteral("123.45"));
    // A point always passes; a digit after a second point does not.
    QTest::keyClicks(&tolerant, QStringLiteral(".1.2"));
    EXPECT_EQ(tolerant.text(), QStringLiteral(".1."));

    // Backspace has to get through the filter too, or a wrong digit could not be removed.
    QTest::keyClick(&strict, Qt::Key_Backspace);
    EXPECT_EQ(strict.text(), QStringLiteral("123.4"));

    QApplication::clipboard()->setText(QStringLiteral(" 7kg"));
    // With everything selected the paste replaces the old text, so "7" is judged against an empty
    // box and not after "123.4".
    strict.selectAll();
    QTest::keyClick(&strict, Qt::Key_V, Qt::ControlModifier);
    // The clipboard must still hold the full text: cutting the paste down to "7" happens on the
    // way into the box only.
    ASSERT_EQ(QApplication::clipboard()->text(), QStringLiteral(" 7kg"));
    EXPECT_EQ(strict.text(), QStringLiteral("7")) << "the leading number, as it is read";
    QApplication::clipboard()->setText(QStringLiteral("5.25.1"));
    // Nothing is selected now and the caret stands after the 7, so the paste is added to it:
    // "75.25" is reached and the second point ends it.
    QTest::keyClick(&strict, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(strict.text(), QStringLiteral("75.25"));
    // Nothing that could be typed: the box keeps its text.
    QApplication::clipboard()->setText(QStringLiteral("-3"));
    // The selection matters here: a paste that deleted the selected text before finding nothing to
    // insert would leave the box empty.
    strict.selectAll();
    QTest::keyClick(&strict, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(strict.text(), QStringLiteral("75.25"));
    // The box's menu (the Menu key) pastes the same way.
    QApplication::clipboard()->setText(QStringLiteral("8 boxes"));
    strict.selectAll();
    // Built by hand with the Keyboard reason, as the Menu key would send it.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), strict.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&strict, &menuKey);
    QMenu* menu = nullptr;
    // The popup is a window of its own and is not returned by the event, so it is looked up among
    // the visible top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    // Matched by part of the text because Qt puts a mnemonic sign and the shortcut into the
    // action's text.
    for (QAction* a : menu->actions())
        if (a->text().contains(QStringLiteral("Paste")))
            paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    // Triggering an action from code does not close the popup, which would otherwise stay open for
    // the steps that follow.
    menu->close();
    EXPECT_EQ(strict.text(), QStringLiteral("8"));
    // A read-only box takes no paste.
    QApplication::clipboard()->setText(QStringLiteral("75.25"));
    strict.selectAll();
    // Puts "75.25" back while the box can still be edited, so that a 9 let in after setReadOnly
    // would show.
    QTest::keyClick(&strict, Qt::Key_V, Qt::ControlModifier);
    strict.setReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("9"));
    strict.selectAll();
    QTest::keyClick(&strict, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(strict.text(), QStringLiteral("75.25"));
}

TEST(NumberFilterTest, WhatOfAPastedTextGoesIn)
{
    struct Case {
        NumberFilter filter;
        const char* text;     // the box's text outside the selection
        const char* pasted;
        // The part expected to go in, up to the first character that does not fit. It is a prefix
        // and not a filtered copy: "13.5" under Digits gives "13" and not "135", and "-5" gives
        // nothing rather than "5". Blanks in front are skipped.
        const char* taken;
    };
    const Case cases[] = {
        {NumberFilter::Strict, "", "12kg", "12"},
        {NumberFilter::Strict, "", "  1500  ", "1500"},
        {NumberFilter::Strict, "", "1,200", "1"},
        {NumberFilter::Strict, "", "-5", ""},
        {NumberFilter::Strict, "", "abc", ""},
        {NumberFilter::Strict, "", "1.5.6", "1.5"},
        {NumberFilter::Strict, "2.5", "1.5", "1"},
        {NumberFilter::PointTolerant, "", "1.2.3", "1.2"},
        {NumberFilter::PointTolerant, "", ".5", ".5"},
        {NumberFilter::Digits, "", "130002", "130002"},
        {NumberFilter::Digits, "", "13.5", "13"},
    };
    for (const Case& c : cases) {
        // The box text counts as well: with "2.5" in the box, the 1 of "1.5" makes "2.51", but its
        // point would be a second one, so only "1" is taken. PointTolerant takes "1.2" from
        // "1.2.3", without the trailing point that typing would let in.
        EXPECT_EQ(ui::pastedPart(c.filter, QString::fromLatin1(c.text), QString::fromLatin1(c.pasted)),
                  QString::fromLatin1(c.taken))
            << "filter " << int(c.filter) << ", text \"" << c.text << "\", pasted \"" << c.pasted << "\"";
    }
}

} // namespace
} // namespace orvex::test
