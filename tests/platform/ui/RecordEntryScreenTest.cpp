/*
 * Drives a record entry screen by its buttons and keys, over records that are only a list of
 * numbers in memory. A click makes the screen move the source or call the hooks DocumentScreen
 * overrides, and the tests then read the mode, the shown key and the status text. Message boxes go
 * to ScriptedMessages, so the answer is set before the click that asks. The keys are filled in
 * before show, which loads the highest one. Tests with several cases build a new screen for each,
 * since a case changes both records and mode.
 */
#include "ScriptedMessages.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/RecordEntryScreen.h"

#include <QApplication>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvex::test {
namespace {

// Records held in memory, moved through by key as the navigator does.
class KeyList final : public ui::RecordSource {
public:
    // Tests and insertRecord write to this directly, so it may be unsorted until the next
    // navigate.
    std::vector<qint64> keys;
    // The key shown, 0 for none. It may name a record that has been deleted; hasRecord is then
    // false and position gives 0.
    qint64 current = 0;

    // 0 and -4 go to the highest key, -1 to the lowest, -2 to the one below and -3 to the one
    // above. Other values are taken as the key to go to. It returns true even when nothing moved.
    bool navigate(qint64 direction) override
    {
        // The bound searches and front and back below rely on ascending order.
        std::sort(keys.begin(), keys.end());
        // front and back are undefined on an empty vector, so the empty list has to leave here.
        if (keys.empty()) {
            current = 0;
            return true;
        }
        switch (direction) {
        case 0:
        case -4:
            current = keys.back();
            break;
        case -1:
            current = keys.front();
            break;
        case -2: {
            // The nearest key below, even when the current one has gone.
            const auto below = std::lower_bound(keys.begin(), keys.end(), current);
            if (below != keys.begin())
                current = *(below - 1);
            break;
        }
        case -3: {
            // Strictly greater, so the step leaves the current key; from a deleted 20 between 10
            // and 30 it lands on 30.
            const auto above = std::upper_bound(keys.begin(), keys.end(), current);
            if (above != keys.end())
                current = *above;
            break;
        }
        default:
            // The key is taken without a look at the list; hasRecord tells whether it exists.
            current = direction;
        }
        return true;
    }
    bool hasRecord() const override { return std::count(keys.begin(), keys.end(), current) > 0; }
    qint64 currentKey() const override { return current; }
    // Searched rather than taken from the front, because keys may have been added since the last
    // sort.
    qint64 minKey() const override { return keys.empty() ? 0 : *std::min_element(keys.begin(), keys.end()); }
    qint64 maxKey() const override { return keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end()); }
    qint64 position() const override
    {
        // Counted from 1: for 20 among 10, 20 and 30, two keys are not above it, so the position
        // is 2.
        return hasRecord() ? std::count_if(keys.begin(), keys.end(), [this](qint64 k) { return k <= current; }) : 0;
    }
    qint64 recordCount() const override { return qint64(keys.size()); }
};

ui::RecordEntryTexts documentTexts()
{
    ui::RecordEntryTexts texts;
    texts.editValidation = QStringLiteral("Please SELECT The Proper Record.");
    texts.cancelQuestion = QStringLiteral("Cancel the Current Voucher???");
    texts.statusPrefix = QStringLiteral("Record:");
    // The same prefix as for browsing, so only the numbers in the status text tell a new entry
    // from a shown record.
    texts.newStatusPrefix = QStringLiteral("Record:");
    return texts;
}

ui::RecordEntryOptions documentOptions()
{
    ui::RecordEntryOptions options;
    options.navigationButtons = true;
    options.printButton = true;
    // With this off, Cancel goes back to the record shown before New instead of the highest one.
    options.cancelShowsLatest = false;
    return options;
}

// A document-like screen: one box, navigation and print buttons.
class DocumentScreen final : public ui::RecordEntryScreen {
public:
    explicit DocumentScreen(const ui::RecordEntryOptions& options = documentOptions())
        : RecordEntryScreen(documentTexts(), options)
    {
        // Done in the body because members are constructed after the base class; only here does
        // records exist to be pointed at.
        setSource(&records);
        number = new QLineEdit(this);
        number->setObjectName(QStringLiteral("txt_VNo"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(number);
        layout->addWidget(navigationFrame());
        layout->addWidget(commandFrame());
        layout->addWidget(statusBar());
    }

    KeyList records;
    // Owned by the screen as its Qt parent, so it is not deleted here.
    QLineEdit* number;
    int printed = 0;
    // Makes the next cancel stop before its question, once: beforeCancel resets it.
    bool lineHalfTyped = false;
    // Esc from another control stops the cancel at its second step.
    bool escStopsCancel = false;
    // One entry for each call of beforeCancel, including the calls that stop the cancel.
    std::vector<bool> cancelsByEsc;
    // Another workstation saves right after this one.
    qint64 savedMeanwhile = 0;
    // Whether insertRecord reports the key it saved; without that the screen has only the
    // refreshed list to go by.
    bool tellsSavedKey = false;

protected:
    // Disables the box rather than making it read-only, so outside New and Edit it cannot hold the
    // focus.
    void setFieldsEditable(bool editable) override { number->setEnabled(editable); }
    void clearFields() override { number->clear(); }
    // The key is the whole content of a record here, so the box text shows which record was
    // loaded.
    void fillFields() override { number->setText(QString::number(records.current)); }
    QWidget* firstField() const override { return number; }
    // The typed key goes in first and the other workstation's after it. A text that is no number
    // would be saved as key 0.
    bool insertRecord() override
    {
        const qint64 key = number->text().toLongLong();
        records.keys.push_back(key);
        if (savedMeanwhile)
            records.keys.push_back(savedMeanwhile);
        if (tellsSavedKey)
            setSavedKey(key);
        return true;
    }
    bool updateRecord() override { return true; }
    // Leaves current on the key just removed, and the screen has to find a neighbour from there.
    void deleteRecord() override { std::erase(records.keys, records.current); }
    bool beforeCancel() override
    {
        // Noted before any return, so that stopped cancels are in the list too.
        cancelsByEsc.push_back(cancelledByEsc());
        if (escStopsCancel && cancelledByEsc())
            return false;
        if (!lineHalfTyped)
            return true;
        lineHalfTyped = false;   // cleared, and nothing more
        return false;
    }
    void printRecord() override
    {
        // The disabled state lasts only as long as this call, so it can be checked nowhere else;
        // the test itself checks that Print is enabled again.
        EXPECT_FALSE(printButton()->isEnabled()) << "Print is disabled while it runs";
        ++printed;
    }
};

class RecordEntryScreenTest : public ::testing::Test {
protected:
    QPushButton* button(const char* name) { return screen.findChild<QPushButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Declared before the screen, so it is constructed first and destroyed after it.
    ScriptedMessages boxes;
    DocumentScreen screen;
};

TEST_F(RecordEntryScreenTest, EmptySetLeavesOnlyNewAndClose)
{
    screen.show();
    EXPECT_EQ(screen.statusText(), QStringLiteral("Record:0/0"));
    for (const char* name : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_Edit", "cmd_Delete", "cmd_Print"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("cmd_New")->isEnabled());
    EXPECT_TRUE(button("cmd_Close")->isEnabled());
}

TEST_F(RecordEntryScreenTest, NavigationButtonsMoveAndTheStatusFollows)
{
    screen.records.keys = {10, 20, 30};
    screen.show();
    EXPECT_EQ(screen.statusText(), QStringLiteral("Record:3/3"));
    struct Step {
        const char* button;
        const char* status;
    };
    // Each step starts where the last one ended: from 3 to 1, 2, 3 and back to 2.
    const Step steps[] = {{"cmd_First", "Record:1/3"}, {"cmd_Next", "Record:2/3"}, {"cmd_Last", "Record:3/3"},
                          {"cmd_Previous", "Record:2/3"}};
    for (const Step& s : steps) {
        click(s.button);
        EXPECT_EQ(screen.statusText(), QString::fromUtf8(s.status)) << s.button;
    }
    click("cmd_Print");
    EXPECT_EQ(screen.printed, 1);
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
}

// Rights gate the buttons by their words; a user who may edit but not add
// can leave editing only by Cancel.
TEST_F(RecordEntryScreenTest, RightsEnableTheButtonsByTheirWords)
{
    screen.records.keys = {10};
    // Has the word for Edit but none for New, Delete or Print.
    screen.setRights(QStringLiteral("ALLOWED, EDIT"));
    screen.show();
    EXPECT_FALSE(button("cmd_New")->isEnabled());
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_FALSE(button("cmd_Print")->isEnabled());
    boxes.answer(true);
    click("cmd_Edit");
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Update"));
    // New and Update are one button, so without the right to add it stays disabled even while
    // editing.
    EXPECT_FALSE(button("cmd_New")->isEnabled());
    EXPECT_EQ(button("cmd_Close")->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(button("cmd_Close")->isEnabled());

    // Given while the edit is still open; the buttons are checked once Cancel has brought the
    // screen back to browsing.
    screen.setRights(QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT"));
    boxes.answer(true);
    click("cmd_Close");
    for (const char* name : {"cmd_New", "cmd_Edit", "cmd_Delete", "cmd_Print"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
}

TEST_F(RecordEntryScreenTest, CancelFirstClearsAHalfTypedLineThenAsks)
{
    screen.records.keys = {10, 20};
    screen.show();
    click("cmd_First");
    click("cmd_New");
    // A new entry is numbered after the existing ones: two records make it the third of three.
    EXPECT_EQ(screen.statusText(), QStringLiteral("Record:3/3"));
    // The first Cancel is used up by the half-typed line: no box appears and the screen stays in
    // Add. The second one asks.
    screen.lineHalfTyped = true;
    click("cmd_Close");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(screen.mode(), ui::RecordEntryScreen::Add);
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    EXPECT_EQ(screen.mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(screen.number->text(), QStringLiteral("10")) << "the document shown before New";
}

// Enter on the edit, cancel and delete questions answers Yes, their default
// button: Edit then Enter edits, Cancel then Enter cancels, Delete then Enter
// deletes.
TEST_F(RecordEntryScreenTest, EnterOnTheRecordQuestionsGoesOn)
{
    screen.records.keys = {10, 20};
    screen.show();
    // Enter takes whatever button is the default, which answer(true) would not test.
    boxes.pressEnter();
    click("cmd_Edit");
    EXPECT_EQ(screen.mode(), ui::RecordEntryScreen::Edit);
    boxes.pressEnter();
    click("cmd_Close");
    EXPECT_EQ(screen.mode(), ui::RecordEntryScreen::Browse);
    boxes.pressEnter();
    click("cmd_Delete");
    // The canceled edit left 20 on the screen, the highest key, so that is the one deleted.
    EXPECT_EQ(screen.records.keys, (std::vector<qint64>{10}));
    // One box each for edit, cancel and delete, so none of the three went ahead without asking.
    ASSERT_EQ(boxes.boxes().size(), 3);
    for (const ScriptedMessages::Box& box : boxes.boxes()) {
        EXPECT_EQ(box.kind, ScriptedMessages::Kind::Question);
        EXPECT_EQ(box.defaultButton, ui::DefaultButton::Yes) << box.text.toStdString();
    }
}

TEST_F(RecordEntryScreenTest, EditWithoutARecordSaysSo)
{
    screen.show();
    // Enabled by hand, as a screen whose rights allow it might leave it.
    button("cmd_Edit")->setEnabled(true);
    click("cmd_Edit");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please SELECT The Proper Record."));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Edit Validation"));
}

TEST_F(RecordEntryScreenTest, DeleteShowsTheNeighbour)
{
    struct Case {
        const char* name;
        qint64 deleted;
        qint64 shown;
        qint64 position;
    };
    // Positions are those among the two records left: without 10, the 20 is first of two; without
    // 30, it is second of two.
    const Case cases[] = {{"lowest: the next", 10, 20, 1}, {"middle: the previous", 20, 10, 1},
                          {"highest: the previous", 30, 20, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentScreen doc;
        doc.records.keys = {10, 20, 30};
        doc.show();
        // Set behind the screen's back, so the box still shows 30; deleteRecord goes by current.
        doc.records.current = c.deleted;
        boxes.answer(true);
        QTest::mouseClick(doc.findChild<QPushButton*>(QStringLiteral("cmd_Delete")), Qt::LeftButton);
        EXPECT_EQ(doc.records.current, c.shown);
        EXPECT_EQ(doc.statusText(), QStringLiteral("Record:%1/2").arg(c.position));
    }
}

TEST_F(RecordEntryScreenTest, CancelTellsEscFromAnotherControlFromAClick)
{
    screen.records.keys = {10};
    screen.escStopsCancel = true;
    screen.show();
    screen.activateWindow();
    // Focus and the keys sent to a control depend on the window being active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    click("cmd_New");
    ASSERT_EQ(screen.mode(), ui::RecordEntryScreen::Add);

    // Esc in a field: the screen's own step, no question.
    screen.number->setFocus();
    QTest::keyClick(screen.number, Qt::Key_Escape);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(screen.mode(), ui::RecordEntryScreen::Add);

    // Esc while Cancel itself has the focus, and a click: the question.
    button("cmd_Close")->setFocus();
    // Answering No keeps the entry open for the third attempt below.
    boxes.answer(false);
    QTest::keyClick(button("cmd_Close"), Qt::Key_Escape);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    screen.number->setFocus();
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_EQ(screen.mode(), ui::RecordEntryScreen::Browse);

    // Esc counts as such only from another control: Esc on the Cancel button is noted as false,
    // just like the click.
    EXPECT_EQ(screen.cancelsByEsc, (std::vector<bool>{true, false, false}));
}

TEST_F(RecordEntryScreenTest, SaveShowsTheSavedRecordWhenTold)
{
    struct Case {
        bool tellsSavedKey;
        qint64 shown;
        const char* status;
    };
    // 15 is typed here and 99 is saved elsewhere right after it, next to the existing 10. Told its
    // key, the screen shows 15 as second of three; not told, it lands on the highest key, 99.
    for (const Case& c : {Case{true, 15, "Record:2/3"}, Case{false, 99, "Record:3/3"}}) {
        SCOPED_TRACE(c.tellsSavedKey);
        DocumentScreen doc;
        doc.records.keys = {10};
        doc.savedMeanwhile = 99;
        doc.tellsSavedKey = c.tellsSavedKey;
        doc.show();
        QTest::mouseClick(doc.findChild<QPushButton*>(QStringLiteral("cmd_New")), Qt::LeftButton);
        doc.number->setText(QStringLiteral("15"));
        // The same button again: the first click started the entry and this one saves it.
        QTest::mouseClick(doc.findChild<QPushButton*>(QStringLiteral("cmd_New")), Qt::LeftButton);
        EXPECT_EQ(doc.mode(), ui::RecordEntryScreen::Browse);
        EXPECT_EQ(doc.records.current, c.shown);
        EXPECT_EQ(doc.number->text(), QString::number(c.shown));
        EXPECT_EQ(doc.statusText(), QString::fromLatin1(c.status));
    }
}

// Switching back to a screen focuses New only while browsing, so that a
// stray key after the switch never saves a half-typed entry: a record being
// typed keeps its focus where it was.
TEST_F(RecordEntryScreenTest, ActivationFocusesNewOnlyWhileBrowsing)
{
    struct Case {
        bool adding;
        bool newFocused;
    };
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "adding " << c.adding);
        QMdiArea area;
        area.resize(900, 600);
        const ui::RecordEntryOptions options = documentOptions();
        // Neither this screen nor the other box is deleted here: the MDI area takes them over with
        // their subwindows and frees them when it goes out of scope.
        auto* doc = new DocumentScreen(options);
        doc->records.keys = {10};
        auto* otherBox = new QLineEdit;
        QMdiSubWindow* sub = area.addSubWindow(doc);
        QMdiSubWindow* other = area.addSubWindow(otherBox);
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(sub);
        // Activation and focus changes may still be queued, so events are run after each switch
        // before anything depends on them.
        QApplication::processEvents();
        auto* newButton = doc->findChild<QPushButton*>(QStringLiteral("cmd_New"));
        if (c.adding)
            newButton->click();
        // While browsing the screen keeps its box disabled, and a disabled box cannot take the
        // focus. Enabling it lets both cases start with the focus in the box, so a move to New is
        // seen to come from the switch.
        doc->number->setEnabled(true);
        doc->number->setFocus();

        area.setActiveSubWindow(other);
        QApplication::processEvents();
        area.setActiveSubWindow(sub);
        QApplication::processEvents();
        EXPECT_EQ(newButton->hasFocus(), c.newFocused);
        EXPECT_EQ(doc->number->hasFocus(), !c.newFocused);
    }
}

} // namespace
} // namespace orvex::test
