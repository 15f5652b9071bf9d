/*
 * Checks how the keyboard focus moves over a data-entry screen, both by direct calls to
 * moveFocusByTab and by simulated Enter and F1 keys. The fixture shows a real window and waits
 * until it is active, as focus cannot be tested without that. A test then puts the focus on a
 * starting control, moves it, and compares the control that holds it with a member of the screen.
 * The expected targets follow from the order in which the screen creates its controls and from
 * which of them are hidden, disabled or without a tab stop.
 */
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// A data-entry screen with every kind of control in a known tab order:
// code (disabled), title, a label, hidden box, a framed box in a hidden frame,
// a chooser, a date box, remarks, a check box, a grid and a button.
class EntryScreen : public QWidget {
public:
    // Qt's default tab order follows the order in which controls are created, so moving a line
    // here changes the targets the tests expect.
    EntryScreen()
    {
        auto* layout = new QVBoxLayout(this);
        code = add<QLineEdit>("txt_Code");
        code->setEnabled(false);
        title = add<QLineEdit>("txt_Title");
        layout->addWidget(new QLabel(QStringLiteral("Title :"), this));
        hidden = add<QLineEdit>("txt_Hidden");
        frame = new QFrame(this);
        auto* inFrame = new QVBoxLayout(frame);
        framed = new QLineEdit(frame);
        framed->setObjectName(QStringLiteral("txt_Framed"));
        inFrame->addWidget(framed);
        layout->addWidget(frame);
        chooser = add<ui::DataCombo>("dbc_Account");
        date = add<ui::DateEdit>("dtp_Date");
        remarks = add<QLineEdit>("txt_Remarks");
        noTab = add<QLineEdit>("txt_NoTab");
        // ClickFocus lets the mouse focus the box but gives it no tab stop.
        noTab->setFocusPolicy(Qt::ClickFocus);
        flag = add<QCheckBox>("chk_Flag");
        grid = add<ui::FlexGrid>("Grid");
        save = add<QPushButton>("cmd_Save");
        // With auto-default off, a QPushButton does not click itself on Enter, so the click
        // counted in the Enter test comes from the installed key handling.
        save->setAutoDefault(false);
        // Hidden explicitly, so showing the screen later does not reveal them. The framed box is
        // not hidden itself but is out of sight through its frame, which canTakeFocus must notice
        // as well.
        hidden->hide();
        frame->hide();
        // The installed object becomes a child of the screen, where a test later finds it by type
        // to set a handler.
        ui::EnterMovesFocus::install(this);
    }

    // The layout must be in place before the first call, since the control is appended to
    // layout(). The screen is the parent and deletes the control, so the members below are plain
    // pointers that own nothing.
    template <typename W>
    W* add(const char* name)
    {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        layout()->addWidget(w);
        return w;
    }

    QLineEdit* code;
    QLineEdit* title;
    QLineEdit* hidden;
    QFrame* frame;
    QLineEdit* framed;
    ui::DataCombo* chooser;
    ui::DateEdit* date;
    QLineEdit* remarks;
    QLineEdit* noTab;
    QCheckBox* flag;
    ui::FlexGrid* grid;
    QPushButton* save;
};

class FocusMovementTest : public ::testing::Test {
protected:
    // If the window does not become active, the failed assertion here keeps the test body from
    // running, instead of letting each focus check fail for an unrelated reason.
    void SetUp() override
    {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    QWidget* focused() const { return ui::controlOf(QApplication::focusWidget()); }

    // The reason is deliberately not Tab, because a QLineEdit selects its text by itself when
    // focused with that reason. A failed assertion leaves this helper but not the test that called
    // it.
    void focus(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focused(), w);
    }

    // GoogleTest makes a new fixture for each test, so disabled controls, texts and handlers do
    // not carry over to the next one.
    EntryScreen screen;
};

TEST_F(FocusMovementTest, TellsWhichControlsCanTakeTheFocus)
{
    EXPECT_TRUE(ui::canTakeFocus(screen.title));
    EXPECT_FALSE(ui::canTakeFocus(screen.code)) << "disabled";
    EXPECT_FALSE(ui::canTakeFocus(screen.hidden)) << "hidden";
    EXPECT_FALSE(ui::canTakeFocus(screen.framed)) << "in a hidden frame";
    EXPECT_FALSE(ui::canTakeFocus(screen.noTab)) << "no tab stop";
    EXPECT_FALSE(ui::canTakeFocus(screen.findChild<QLabel*>())) << "a label";
    EXPECT_FALSE(ui::canTakeFocus(nullptr));
    // The tab order lists a chooser once, not with its inner line edit.
    const QList<QWidget*> order = ui::tabOrder(&screen);
    EXPECT_EQ(order.count(screen.chooser), 1);
    EXPECT_FALSE(order.contains(screen.chooser->lineEdit()));
}

// Forward and backward, skipping what cannot take the focus, without wrap.
TEST_F(FocusMovementTest, MovesToTheNextControlThatCanTakeTheFocus)
{
    struct Step {
        QWidget* from;
        bool backward;
        QWidget* to;
    };
    // Each row sets its own starting point, so the steps do not depend on one another. Going
    // backward from the title finds just the disabled code box, so the focus stays.
    const Step steps[] = {
        {screen.title, false, screen.chooser},   // hidden box, hidden frame and label skipped
        {screen.chooser, false, screen.date},
        {screen.date, false, screen.remarks},
        {screen.remarks, false, screen.flag},    // the box without a tab stop skipped
        {screen.flag, false, screen.grid},
        {screen.grid, false, screen.save},
        {screen.save, false, screen.save},       // the last control: no wrap
        {screen.chooser, true, screen.title},
        {screen.title, true, screen.title},      // the first that can: no wrap backwards
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from->objectName().toStdString() + (s.backward ? " backward" : " forward"));
        focus(s.from);
        ui::moveFocusByTab(&screen, QApplication::focusWidget(), s.backward);
        EXPECT_EQ(focused(), s.to);
    }
}

// A clerk who reaches a date box with Enter types the whole date over it.
TEST_F(FocusMovementTest, ADateReachedWithEnterIsTypedOverWhole)
{
    struct Case {
        const char* typed;
        QDate expected;
    };
    // The dashes, a leading zero in the day and the case of the month name are all optional.
    const Case cases[] = {
        {"12-Jul-2024", {2024, 7, 12}},
        {"12Jul2024", {2024, 7, 12}},
        {"5-Mar-2025", {2025, 3, 5}},
        {"05-mar-2025", {2025, 3, 5}},
    };
    for (const Case& c : cases) {
        // Starts from a date that no case expects. The first two cases expect the same day, so
        // without this reset the second would pass even if its typing had no effect.
        screen.date->setDate(QDate(2024, 1, 1));
        focus(screen.chooser);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(focused(), screen.date);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(screen.date->date(), c.expected) << c.typed << " shows " << screen.date->text().toStdString();
    }
}

TEST_F(FocusMovementTest, ReachesAFarControlWhenTheOnesBetweenAreDisabled)
{
    // Together with the hidden boxes and the one without a tab stop, this leaves nothing between
    // the title and the check box that can take the focus.
    screen.chooser->setEnabled(false);
    screen.date->setEnabled(false);
    screen.remarks->hide();
    focus(screen.title);
    ui::moveFocusByTab(&screen, screen.title);
    EXPECT_EQ(focused(), screen.flag);
}

TEST_F(FocusMovementTest, NothingHappensFromAControlThatCannotHoldTheFocus)
{
    focus(screen.title);
    // The start is the disabled code box, not the focused title. Although the title comes next in
    // the tab order and could take the focus, the call must do nothing.
    ui::moveFocusByTab(&screen, screen.code);
    EXPECT_EQ(focused(), screen.title);
}

TEST_F(FocusMovementTest, EnteringATextBoxSelectsItsWholeText)
{
    screen.remarks->setText(QStringLiteral("old remark"));
    // Clears any selection first, so the one checked below can come just from the move.
    screen.remarks->deselect();
    focus(screen.date);
    ui::moveFocusByTab(&screen, screen.date);
    ASSERT_EQ(focused(), screen.remarks);
    EXPECT_EQ(screen.remarks->selectedText(), QStringLiteral("old remark"));
}

TEST_F(FocusMovementTest, EnterMovesOnAndClicksButtons)
{
    focus(screen.title);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focused(), screen.chooser);
    // Key_Enter is the key on the number pad and Key_Return the main one; both must move the
    // focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(focused(), screen.date);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focused(), screen.remarks);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focused(), screen.flag);
    EXPECT_FALSE(screen.flag->isChecked()) << "Enter on a check box moves on, it does not tick";

    QSignalSpy clicked(screen.save, &QPushButton::clicked);
    focus(screen.save);
    QTest::keyClick(screen.save, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(focused(), screen.save);
}

TEST_F(FocusMovementTest, EnterOrF1InAnEmptyChooserOpensItsLookup)
{
    screen.chooser->addItem(QStringLiteral("Cash Sale"), 130001);
    // Cleared after the item is added, so the chooser has something to offer but nothing chosen.
    screen.chooser->setBoundValue(QVariant());
    QSignalSpy lookup(screen.chooser, &ui::DataCombo::lookupRequested);

    // Without a lookup list Enter simply moves on.
    focus(screen.chooser);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focused(), screen.date);
    EXPECT_EQ(lookup.count(), 0);

    screen.chooser->setLookupEnabled(true);
    // The first Enter moved the focus to the date box, so it has to be brought back. The spy keeps
    // counting through the test: one lookup after Enter, two after F1, and still two once a value
    // is chosen.
    focus(screen.chooser);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(lookup.count(), 1);
    EXPECT_EQ(focused(), screen.chooser);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(lookup.count(), 2);

    // With a choice, Enter moves on.
    screen.chooser->setBoundValue(130001);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(lookup.count(), 2);
    EXPECT_EQ(focused(), screen.date);
}

TEST_F(FocusMovementTest, AControlsOwnEnterHandlerRunsFirst)
{
    auto* keys = screen.findChild<ui::EnterMovesFocus*>();
    ASSERT_NE(keys, nullptr);
    int added = 0;
    // Returning true means the key is dealt with and the focus stays; false lets the usual move
    // follow. The first Enter makes added 1 and stays on the remarks, the second makes it 2 and
    // goes on to the check box.
    keys->setHandler(screen.remarks, [&] {
        ++added;
        return added == 1;   // the first time it keeps the focus
    });
    focus(screen.remarks);
    QTest::keyClick(screen.remarks, Qt::Key_Return);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(focused(), screen.remarks);
    QTest::keyClick(screen.remarks, Qt::Key_Return);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(focused(), screen.flag);
}

TEST_F(FocusMovementTest, OnKeyRunsTheActionForThatKeyOnly)
{
    int opened = 0;
    ui::onKey(screen.title, Qt::Key_F1, [&] { ++opened; });
    focus(screen.title);
    QTest::keyClick(screen.title, Qt::Key_F1);
    // Typed letters must neither run the action nor be swallowed: the count stays at 1 and the
    // box, empty until now, shows "ab".
    QTest::keyClicks(screen.title, QStringLiteral("ab"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(screen.title->text(), QStringLiteral("ab"));
}

} // namespace
} // namespace orvex::test
