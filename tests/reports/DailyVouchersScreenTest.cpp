// The daily vouchers screen from the keyboard only: opened by its menu key,
// Enter through the filters to "Sho&w", printed to PDF and read back, Esc.
#include "PdfText.h"
#include "ReportKeyboard.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"

#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MainStatus.h"

#include <QComboBox>
#include <QLineEdit>

namespace orvex::test {
namespace {

// One key serves both for signing in with the right to the screen and for opening it, so the two
// cannot drift apart.
const QString kDailyKey = QStringLiteral("mnuRptAcc_DailyVouchers");

class DailyVouchersScreenTest : public ReportKeyboardTest {
protected:
    void SetUp() override
    {
        ReportKeyboardTest::SetUp();
        // A skip inside the base SetUp returns from that function alone. Without this check the
        // sign-in and the added session would run on a fixture that was not set up.
        if (IsSkipped())
            return;
        signIn({kDailyKey});
        // A session that is not the current one is listed too.
        addSession(QStringLiteral("2023"), QDate(2023, 1, 1), QDate(2023, 12, 31));
    }

    // Steps the focused picker's day and month with the arrow keys.
    void stepDate(int days, int months = 0)
    {
        // Home brings the picker to its day part and Right moves on to the month, so the day is
        // stepped first. The sign gives the direction: stepDate(11, 6) takes 1 January to 12
        // January and then to 12 July. With no months to step, the picker is left on the day.
        key(Qt::Key_Home);
        for (int i = 0; i < std::abs(days); ++i)
            key(days > 0 ? Qt::Key_Up : Qt::Key_Down);
        if (months == 0)
            return;
        key(Qt::Key_Right);
        for (int i = 0; i < std::abs(months); ++i)
            key(months > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    QStringList shownLines() const
    {
        QStringList out;
        // The shown report is used without a null check, so callers must first assert that there
        // is one.
        const db::RecordSet& rows = m_screen->shownReport()->data();
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, QStringLiteral("VoucherNo")).toString() + QLatin1Char(' ') +
                       rows.value(r, QStringLiteral("AccountNo")).toString();
        return out;
    }
};

TEST_P(DailyVouchersScreenTest, TheCashierListsADaysCashPaymentsFromTheKeyboard)
{
    ScriptedMessages boxes;
    ScriptedSearchList lookups;
    ASSERT_TRUE(open(kDailyKey));

    // The first activation's choices.
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Style C"));
    EXPECT_EQ(child<QComboBox>("Cbo_ReadOnly")->currentText(), QStringLiteral("All"));
    EXPECT_TRUE(child<QComboBox>("Cbo_Type")->currentText().isEmpty());
    EXPECT_EQ(child<QComboBox>("Cbo_Type")->count(), 4);
    auto* sessions = child<ui::DataCombo>("dbc_Session");
    EXPECT_EQ(sessions->rowCount(), 2) << "every session, not only the current one";
    // The 2023 session was added after the 2024 one in SetUp and so has the higher key. The screen
    // therefore starts on the older year, and the test has to choose 2024 itself.
    EXPECT_EQ(sessions->currentText(), QStringLiteral("2023")) << "the highest key first";
    EXPECT_FALSE(child<ui::DataCombo>("dbc_Parent")->hasChoice());
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), workDate());
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), workDate());

    // Enter through the filters: the session and the kind typed, the parent
    // left with stray text, the account lookup closed, the day stepped.
    tabTo(QStringLiteral("dbc_Session"));
    // Selecting the whole text first lets the typed "2024" replace "2023" instead of being added
    // to it.
    key(Qt::Key_A, Qt::ControlModifier);
    keys(QStringLiteral("2024"));
    EXPECT_EQ(sessions->boundValue().toLongLong(), session());
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 1, 1)) << "the session's dates";
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_Type"));
    keys(QStringLiteral("cp"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dbc_Parent"));
    keys(QStringLiteral("xyz"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("txt_AccountNo"));
    EXPECT_TRUE(child<ui::DataCombo>("dbc_Parent")->currentText().isEmpty()) << "unchosen text is emptied";
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    // Enter with no account chosen opens the lookup instead of moving on. It is told to close
    // without a pick, and Tab is then used to leave the list.
    lookups.close();
    key(Qt::Key_Return);
    EXPECT_EQ(lookups.shownCount(), 1);
    EXPECT_FALSE(child<ui::DataCombo>("dbc_AccountTitle")->hasChoice());
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_ReadOnly"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dtp_From"));
    // From stands on 1 January since the session was chosen, so 11 days and 6 months lead to 12
    // July.
    stepDate(11, 6);
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 7, 12));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dtp_To"));
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), workDate()) << "To goes back to the work date";
    // To must be stepped after From has been left, because leaving From resets it. From the work
    // date, 31 July, 19 steps down give the 12th.
    stepDate(-19);
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2024, 7, 12));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_Style"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);

    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_DailyVoucherReport3"));
    EXPECT_EQ(shown->reportTitle(), QStringLiteral("Daily Vouchers Report"));
    // The kind was typed as "cp" in small letters and still selects the CP vouchers. Style C
    // leaves out their lines on the cash account 110001.
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("CP-1 230002"), QStringLiteral("CP-2 430001")}));
    EXPECT_EQ(shown->parameter(2).toString(), QStringLiteral("Session: 2024,  Dated: 12-Jul-2024"));
    EXPECT_EQ(ui::mainStatusText(), QStringLiteral("Ready..."));

    ReportPrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    ASSERT_EQ(folder.files().size(), 1);
    const QString printed = pdfText(folder.filePath(folder.files().first())).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Daily Vouchers Report")));
    // The caption has two spaces before "Dated" in the parameter above but one here, because
    // simplified() reduces each run of white space in the PDF text to a single space.
    EXPECT_TRUE(printed.contains(QStringLiteral("Session: 2024, Dated: 12-Jul-2024"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Zafar & Sons")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Shop Rent")));
    EXPECT_FALSE(printed.contains(QStringLiteral("Cash in Hand"))) << "no cash lines";
    // The total of the two payments, 1,000 and 200.
    EXPECT_TRUE(printed.contains(QStringLiteral("1,200.00")));

    // Style A by the keys, run with Alt+W: the cash lines too, in entry order.
    tabTo(QStringLiteral("Cbo_Style"));
    key(Qt::Key_Home);
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Style A"));
    alt(Qt::Key_W);
    // Alt+W runs the report again, so the pointer is fetched anew rather than reusing the one from
    // the first run. The other filters are unchanged, and the difference in the lines comes from
    // the style alone.
    shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_DailyVouchersReports"));
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("CP-1 230002"), QStringLiteral("CP-1 110001"),
                                         QStringLiteral("CP-2 430001"), QStringLiteral("CP-2 110001")}));
    // In style A the second parameter is the From date, not the caption text that style C has in
    // this place.
    EXPECT_EQ(shown->parameter(2).toDate(), QDate(2024, 7, 12));

    key(Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may delete the screen or merely hide it. The guarded pointer is tested first so that
    // a deleted screen is not touched.
    EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
}

} // namespace

ORVEX_DB_TEST(DailyVouchersScreenTest);

} // namespace orvex::test
