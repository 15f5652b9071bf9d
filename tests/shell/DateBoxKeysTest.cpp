// A date box is one stop of its screen, on the report, voucher and trade
// screens alike: Tab and Shift+Tab leave it whole, as Enter does; Left and
// Right move between its day, month and year; the digits typed fill the part
// chosen.
#include "TradeMenuSession.h"

#include "platform/ui/DateEdit.h"

#include <QLineEdit>
#include <QPointer>

namespace orvex::test {
namespace {

class DateBoxKeysTest : public TradeMenuSession {};

TEST_P(DateBoxKeysTest, ADateBoxIsOneStopAndItsArrowsMoveBetweenItsParts)
{
    const struct {
        const char* menuKey;
        bool startNew;       // the box takes typing only in a new document
        const char* date;
        const char* next;    // where Tab and Enter go on to
    } cases[] = {
        {"mnuRptAcc_TrialBalance", false, "dtp_From", "dtp_To"},
        {"mnuRptAcc_TrialBalance", false, "dtp_To", "ChK_IncludeBalance"},
        {"mnuSaleInvoice", true, "dtp_Date", "txt_AccountNo"},
        {"mnuAccCPV", true, "dtp_Date", "txt_AccountNo"},
    };
    using Section = QDateTimeEdit::Section;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menuKey) + " " + c.date);
        ScriptedMessages boxes;
        QWidget* screen = openByMenu(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        if (c.startNew)
            startNew();
        const QString date = QString::fromLatin1(c.date);
        const QString next = QString::fromLatin1(c.next);
        auto* box = screen->findChild<ui::DateEdit*>(date);
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < 40 && focused() != date; ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), date);
        EXPECT_EQ(box->currentSection(), Section::DaySection) << "Tab arrives at the day";

        // Right and Left step between the parts and stay in the box at either end.
        const std::pair<Qt::Key, Section> steps[] = {
            {Qt::Key_Right, Section::MonthSection}, {Qt::Key_Right, Section::YearSection},
            {Qt::Key_Right, Section::YearSection},  {Qt::Key_Left, Section::MonthSection},
            {Qt::Key_Left, Section::DaySection},    {Qt::Key_Left, Section::DaySection},
        };
        for (const auto& [key, section] : steps) {
            keyToWindow(key);
            EXPECT_EQ(focused(), date);
            EXPECT_EQ(box->currentSection(), section);
            EXPECT_EQ(box->findChild<QLineEdit*>()->selectedText(), box->sectionText(section))
                << "the part is chosen whole";
        }
        // The digits fill the day; the month and year stay.
        const QDate before = box->date();
        typeKeys(QStringLiteral("15"));
        EXPECT_EQ(box->date(), QDate(before.year(), before.month(), 15));

        // One Tab leaves the box, one Shift+Tab comes back to its day, one more leaves it.
        keyToWindow(Qt::Key_Tab);
        EXPECT_EQ(focused(), next);
        keyToWindow(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(focused(), date);
        EXPECT_EQ(box->currentSection(), Section::DaySection) << "Shift+Tab arrives at the day too";
        keyToWindow(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(focused(), date);
        keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), date);
        keyToWindow(Qt::Key_Return);
        EXPECT_EQ(focused(), next) << "Enter leaves it for the same stop";
        QPointer<QWidget> open(screen);
        if (c.startNew)
            leave(boxes);
        else
            keyToWindow(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(open.isNull()) << "the screen is left";
    }
}

ORVEX_DB_TEST(DateBoxKeysTest);

} // namespace
} // namespace orvex::test
