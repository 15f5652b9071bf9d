// Alt with a letter or digit that no access key, menu or shortcut takes
// types nothing, in any box of a screen opened from the menu, and in the
// grid's cell editor; AltGr still types what the keyboard gives, also in an
// Urdu box. Keys are sent to the window, as the keyboard sends them.
#include "TradeMenuSession.h"
#include "TypingControls.h"

#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/UrduKey.h"
#include "platform/ui/UrduLineEdit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace orvex::test {
namespace {

using S = settings::AppSettings;

// A key AltGr types: the window system reports AltGr by a modifier of its
// own, as Ctrl+Alt, or as Alt with the third-level character as its text.
void altGrKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers how)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::sendKeyEvent(QTest::Click, focus->window()->windowHandle(), key, text, how);
}

const Qt::KeyboardModifiers kAltGrWays[] = {Qt::GroupSwitchModifier, Qt::ControlModifier | Qt::AltModifier,
                                            Qt::AltModifier};

class UntakenAltKeysTest : public TradeMenuSession {
protected:
    // Alt+Q, Alt+Y, Alt+N (New's letter, taken by nothing while a document
    // is typed) and Alt+7 at every stop of the screen's Tab ring that takes
    // typed text, each expected to keep its value; the stops walked.
    QStringList ringKeepingItsValues()
    {
        QStringList changed;
        const QStringList visited = pressAroundTheRing(
            [] {
                for (const Qt::Key letter : {Qt::Key_Q, Qt::Key_Y, Qt::Key_N, Qt::Key_7})
                    keyToWindow(letter, Qt::AltModifier);
            },
            changed);
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral("; ")).toStdString();
        return visited;
    }

    // A record screen opened from the menu and started by Alt+N, New's
    // access key; nullptr when it did not open or start.
    ui::RecordEntryScreen* newRecordOn(const char* menuKey, const ScriptedMessages& boxes)
    {
        auto* screen = qobject_cast<ui::RecordEntryScreen*>(openByMenu(QString::fromLatin1(menuKey)));
        EXPECT_NE(screen, nullptr) << boxes.lastText().toStdString();
        if (!screen)
            return nullptr;
        keyToWindow(Qt::Key_N, Qt::AltModifier);
        waitForButtonClick();
        EXPECT_EQ(screen->mode(), ui::RecordEntryScreen::Add) << "Alt+N, New's access key";
        return screen->mode() == ui::RecordEntryScreen::Add ? screen : nullptr;
    }
};

// Purchase Invoice (2) being typed: no box, chooser or date box takes a
// letter from an Alt key nothing took, the code box among them; the document
// stays in entry.
TEST_P(UntakenAltKeysTest, NoBoxOfATradeScreenTypesAnUntakenAltLetter)
{
    ScriptedMessages boxes;
    QWidget* screen = openByMenu(QStringLiteral("mnuPurchaseInvoice"), [](S& s) { s.gDefaultPurchaseVoucher = 1; });
    ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
    startNew();
    const QStringList visited = ringKeepingItsValues();
    EXPECT_TRUE(visited.contains(QStringLiteral("txt_ItemCode"))) << visited.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(visited.contains(QStringLiteral("dtp_Date"))) << visited.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    // The code box still takes what is typed after them.
    for (int i = 0; i < 40 && focused() != u"txt_ItemCode"; ++i)
        keyToWindow(Qt::Key_Tab);
    keyToWindow(Qt::Key_Q, Qt::AltModifier);
    typeKeys(QStringLiteral("7"));
    EXPECT_EQ(box(screen, "txt_ItemCode")->text(), QStringLiteral("7"));
    // Alt+C, an access key, still works: its first step clears the line.
    keyToWindow(Qt::Key_C, Qt::AltModifier);
    waitForButtonClick();
    EXPECT_EQ(box(screen, "txt_ItemCode")->text(), QString());
    leave(boxes);
}

// The code-and-title screens: the code, title and Urdu title boxes type
// nothing for an untaken Alt letter; the access keys still work (Alt+N
// starts the record), and AltGr types its character however the window
// system reports it, in the title and in the Urdu box, where the plain keys
// still give Urdu letters.
TEST_P(UntakenAltKeysTest, TheTitleBoxesTypeAltGrButNoUntakenAltLetter)
{
    ScriptedMessages boxes;
    ui::RecordEntryScreen* screen = newRecordOn("mnuRegionInfo", boxes);
    ASSERT_NE(screen, nullptr);
    const QStringList visited = ringKeepingItsValues();
    EXPECT_EQ(visited, (QStringList{"txt_Title", "txt_TitleUrdu"}));

    auto* urdu = screen->findChild<ui::UrduLineEdit*>(QStringLiteral("txt_TitleUrdu"));
    QLineEdit* title = screen->findChild<QLineEdit*>(QStringLiteral("txt_Title"));
    ASSERT_TRUE(urdu && title);

    title->setFocus();
    for (const Qt::KeyboardModifiers how : kAltGrWays)
        altGrKey(Qt::Key_Q, QStringLiteral("@"), how);
    EXPECT_EQ(title->text(), QStringLiteral("@@@"));
    keyToWindow(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(title->text(), QStringLiteral("@@@"));

    urdu->setFocus();
    urdu->clear();   // the title typed above is offered there too
    typeKeys(QStringLiteral("q"));
    const QString qaf = QString::fromUcs4(std::u32string(1, ui::urduKey(U'q')).c_str(), 1);
    EXPECT_EQ(urdu->text(), qaf) << "a plain key types its Urdu letter";
    keyToWindow(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(urdu->text(), qaf);
    keyToWindow(Qt::Key_End);
    const QString ddal = QStringLiteral("\u0688");
    altGrKey(Qt::Key_D, ddal, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(urdu->text(), qaf + ddal) << "AltGr types what the keyboard gives";

    boxes.answer(true);
    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The customer screen's boxes of several lines, its choosers and its other
// boxes type nothing for an untaken Alt letter either.
TEST_P(UntakenAltKeysTest, NoBoxOfSeveralLinesTypesAnUntakenAltLetter)
{
    ScriptedMessages boxes;
    ui::RecordEntryScreen* screen = newRecordOn("mnuCustomerInfo", boxes);
    ASSERT_NE(screen, nullptr);
    const QStringList visited = ringKeepingItsValues();
    int severalLines = 0;
    for (const QString& name : std::as_const(visited))
        severalLines += qobject_cast<QPlainTextEdit*>(screen->findChild<QWidget*>(name)) ? 1 : 0;
    EXPECT_GT(severalLines, 0) << visited.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(screen->mode(), ui::RecordEntryScreen::Add);
    boxes.answer(true);
    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The cell editor of a trade grid: Alt and a digit, which the figure cell
// would take, types nothing; the cell keeps its figure.
TEST_P(UntakenAltKeysTest, TheGridCellEditorTypesNoUntakenAltDigit)
{
    ScriptedMessages boxes;
    QWidget* screen = openByMenu(QStringLiteral("mnuSaleInvoice"), [](S& s) { s.gDefaultSaleVoucher = 0; });
    ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
    startNew();
    for (int i = 0; i < 40 && focused() != u"txt_AccountNo"; ++i)
        keyToWindow(Qt::Key_Tab);
    typeKeys(QStringLiteral("130002"));
    for (int i = 0; i < 40 && focused() != u"txt_ItemCode"; ++i)
        keyToWindow(Qt::Key_Tab);
    typeKeys(QStringLiteral("7"));
    for (int i = 0; i < 40 && focused() != u"txt_Qty"; ++i)
        keyToWindow(Qt::Key_Tab);
    box(screen, "txt_Qty")->selectAll();
    typeKeys(QStringLiteral("2"));
    for (int i = 0; i < 40 && focused() != u"txt_DiscPercent"; ++i)
        keyToWindow(Qt::Key_Tab);
    keyToWindow(Qt::Key_Return);
    auto* grid = screen->findChild<QTableWidget*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1) << boxes.lastText().toStdString();

    for (int i = 0; i < 40 && focused() != u"Grid"; ++i)
        keyToWindow(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("Grid"));
    keyToWindow(Qt::Key_Home, Qt::ControlModifier);
    int qty = -1;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->item(0, c) && grid->item(0, c)->text() == u"2")
            qty = c;
    }
    ASSERT_GE(qty, 0);
    for (int i = 0; i < 20 && grid->currentColumn() != qty; ++i)
        keyToWindow(Qt::Key_Right);
    ASSERT_EQ(grid->currentColumn(), qty);
    typeKeys(QStringLiteral("1"));   // opens the editor on the cell
    ASSERT_EQ(focused(), QStringLiteral("txt_Grid"));
    QLineEdit* editor = box(screen, "txt_Grid");
    const QString before = editor->text();
    keyToWindow(Qt::Key_5, Qt::AltModifier);
    keyToWindow(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(editor->text(), before);
    keyToWindow(Qt::Key_Return);
    EXPECT_EQ(grid->item(0, qty)->text(), QStringLiteral("2"));
    leave(boxes);
}

ORVEX_DB_TEST(UntakenAltKeysTest);

} // namespace
} // namespace orvex::test
