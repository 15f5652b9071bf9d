#pragma once

#include "ScriptedMessages.h"

#include "platform/db/Connection.h"
#include "trade/TradeDocumentScreen.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include "ButtonClickWait.h"

namespace orvex::test {

// A figure typed into a totals box (cash, expense, discount) with the focus
// left there when the document is saved by the access key, and the header
// column that stores it.
struct TypedFigure {
    const char* box;
    const char* column;
    const char* saved;     // typed before Save
    const char* updated;   // typed before Update
};

// On a screen entering a new document whose lines are keyed: the figure is
// typed and saved with the focus still in its box (Alt+S); the shown
// document shows it, Edit then Update (Alt+E, Alt+U) keeps it, and a new
// figure typed and updated with the focus in the box is shown and stored.
inline void expectTypedFigureKept(trade::TradeDocumentScreen& screen, db::Connection& db, ScriptedMessages& boxes,
                                  const TypedFigure& f)
{
    using Screen = trade::TradeDocumentScreen;
    const std::string where = screen.objectName().toStdString() + " " + f.box;
    auto* box = screen.findChild<QLineEdit*>(QString::fromLatin1(f.box));
    ASSERT_NE(box, nullptr) << where;
    const auto alt = [&screen](Qt::Key letter) {
        QTest::keyClick(&screen, letter, Qt::AltModifier);
        waitForButtonClick();
    };
    const auto typeInBox = [box](const char* figure) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(figure));
    };
    const auto stored = [&] {
        return db.scalar(QStringLiteral("SELECT %1 FROM Voucher WHERE VoucherID = ?").arg(QLatin1String(f.column)),
                         {screen.shownId()})
            .toDouble();
    };
    const qsizetype shownBefore = boxes.boxes().size();

    typeInBox(f.saved);
    alt(Qt::Key_S);
    ASSERT_EQ(screen.mode(), Screen::Browse) << where << " " << boxes.lastText().toStdString();
    EXPECT_EQ(box->text(), QString::fromLatin1(f.saved)) << where << " after Save";
    EXPECT_DOUBLE_EQ(stored(), QString::fromLatin1(f.saved).toDouble()) << where << " after Save";

    // Edit and Update with nothing changed keep it.
    boxes.answer(true);
    alt(Qt::Key_E);
    ASSERT_EQ(screen.mode(), Screen::Edit) << where;
    alt(Qt::Key_U);
    ASSERT_EQ(screen.mode(), Screen::Browse) << where << " " << boxes.lastText().toStdString();
    EXPECT_EQ(box->text(), QString::fromLatin1(f.saved)) << where << " after an untouched Update";
    EXPECT_DOUBLE_EQ(stored(), QString::fromLatin1(f.saved).toDouble()) << where << " after an untouched Update";

    // A new figure updated with the focus in the box.
    boxes.answer(true);
    alt(Qt::Key_E);
    ASSERT_EQ(screen.mode(), Screen::Edit) << where;
    typeInBox(f.updated);
    alt(Qt::Key_U);
    ASSERT_EQ(screen.mode(), Screen::Browse) << where << " " << boxes.lastText().toStdString();
    EXPECT_EQ(box->text(), QString::fromLatin1(f.updated)) << where << " after Update";
    EXPECT_DOUBLE_EQ(stored(), QString::fromLatin1(f.updated).toDouble()) << where << " after Update";
    // Only the two Edit questions were asked.
    EXPECT_EQ(boxes.boxes().size(), shownBefore + 2) << where << " " << boxes.lastText().toStdString();
}

} // namespace orvex::test
