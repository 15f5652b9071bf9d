/*
 * Checks how a mobile series code and a count become a run of dial numbers, and how stored series
 * and recipients are read back from the database. The number checks are plain calls without a
 * database. The other tests insert their own rows through db() and compare what the sms queries
 * return, so filtering, order and text format are checked together. Those rows are chosen so that
 * the expected order differs from the order of insertion.
 */
#include "DbTest.h"

#include "platform/db/RecordSet.h"
#include "sms/RecipientLists.h"
#include "sms/SeriesQueries.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// The numbers of a series: "0" and the whole-number digits, counted on
// past a run of nines; the range box's count floors a fraction.
TEST(MobileSeriesNumbers, FromTheCodeAndTheCount)
{
    struct Case {
        const char* code;
        qint64 count;
        QStringList numbers;
    };
    // Spaces are skipped, but another character ends the code: " 3 00 9" counts on from 3009,
    // while "345x7" stops at 345. Leading zeros drop out, so "70" and "070" give the same run.
    // Without digits before the stop the run starts at 0, hence "00" and "01".
    const Case cases[] = {
        {"70", 3, {"070", "071", "072"}},
        {"070", 3, {"070", "071", "072"}},
        {" 3 00 9", 2, {"03009", "03010"}},
        {"3009999999", 2, {"03009999999", "03010000000"}},
        {"345x7", 1, {"0345"}},
        {"x12", 2, {"00", "01"}},
        {"", 1, {"00"}},
        {"300", 0, {}},
        {"123456789012345678", 1, {}},   // past whole-number arithmetic: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(sms::seriesNumbers(QString::fromLatin1(c.code), c.count), c.numbers) << c.code;
    EXPECT_EQ(sms::seriesNumbers(QStringLiteral("300"), 10000).size(), 10000);
    // The last of 10000 numbers is 300 + 9999 = 10299 behind the "0": the number grows longer
    // instead of wrapping at the width of the code.
    EXPECT_EQ(sms::seriesNumbers(QStringLiteral("300"), 10000).last(), QStringLiteral("010299"));

    EXPECT_EQ(sms::rangeCount(QStringLiteral("10000")), 10000);
    EXPECT_EQ(sms::rangeCount(QStringLiteral("2.5")), 2);
    EXPECT_EQ(sms::rangeCount(QStringLiteral("0.5")), 0);
    EXPECT_EQ(sms::rangeCount(QString()), 0);
    EXPECT_EQ(sms::rangeCount(QStringLiteral("3.")), 3);
}

class SeriesAndRecipientsTest : public DbTest {};

// The series of one city and network, by code, one run after the other.
TEST_P(SeriesAndRecipientsTest, SeriesOfACityAndANetwork)
{
    // The higher Jazz code goes in first, so the order expected below can't come from insertion.
    // The Zong and Multan rows each match only one of the two filters and must stay out.
    for (const auto& [city, network, code] : std::initializer_list<std::array<const char*, 3>>{
             {"Lahore", "Jazz", "3019000"}, {"Lahore", "Jazz", "3001000"}, {"Lahore", "Zong", "3101000"},
             {"Multan", "Jazz", "3061000"}})
        db().exec(QStringLiteral("INSERT INTO MobileSeries (City, Network, SeriesCode) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(city), QString::fromLatin1(network), QString::fromLatin1(code)});
    EXPECT_EQ(sms::seriesCities(db()), (QStringList{QStringLiteral("Lahore"), QStringLiteral("Multan")}));
    EXPECT_EQ(sms::seriesNetworks(db()), (QStringList{QStringLiteral("Jazz"), QStringLiteral("Zong")}));
    const QList<sms::MobileSeriesRow> rows = sms::seriesRows(db(), QStringLiteral(" Lahore "), QStringLiteral("Jazz"));
    ASSERT_EQ(rows.size(), 2);
    // The count applies to each row, not to the total: two rows with a count of 2 give four
    // numbers.
    EXPECT_EQ(sms::seriesNumbers(rows, 2), (QStringList{QStringLiteral("03001000"), QStringLiteral("03001001"),
                                                        QStringLiteral("03019000"), QStringLiteral("03019001")}));
}

// A saved list of keys is read again from where it came from: phone-book
// keys never pick students of the same keys, and the printed rows follow.
TEST_P(SeriesAndRecipientsTest, ASavedListIsReadFromItsSource)
{
    db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES ('Zafar', '03001110001', 1)"));
    db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES ('Amir', '03001110002', 1)"));
    db().exec(QStringLiteral("INSERT INTO StudentsInfo (RollNo, StudentName, FatherName, CellNo, SessionID)"
                             " VALUES ('R2', 'Bilal', 'Khan', '03002220001', 1)"));
    db().exec(QStringLiteral("INSERT INTO StudentsInfo (RollNo, StudentName, FatherName, CellNo, SessionID)"
                             " VALUES ('R1', 'Danish', NULL, '03002220002', 2)"));
    // The inserts name no key, so these ids rely on both tables numbering their rows from 1. "x"
    // is no key and is passed over without spoiling the rest.
    const QStringList ids{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("x")};

    const QList<sms::Recipient> book = sms::recipientsByIds(db(), sms::RecipientSource::PhoneBook, ids);
    ASSERT_EQ(book.size(), 2);
    // Amir has key 2 but comes first: the phone book is ordered by name, not by key or by the
    // order of the ids.
    EXPECT_EQ(book.at(0).name, QStringLiteral("Amir"));
    EXPECT_EQ(book.at(1).cellNo, QStringLiteral("03001110001"));

    const QList<sms::Recipient> students = sms::recipientsByIds(db(), sms::RecipientSource::Students, ids);
    ASSERT_EQ(students.size(), 2);
    // Students follow the roll number: by name, Bilal would come before Danish.
    EXPECT_EQ(students.at(0).rollNo, QStringLiteral("R1"));
    // A NULL father's name leaves the separator in place and doesn't blank the whole name.
    EXPECT_EQ(students.at(0).name, QStringLiteral("Danish - "));
    EXPECT_EQ(students.at(1).name, QStringLiteral("Bilal - Khan"));

    EXPECT_EQ(sms::sourceOfCode(QStringLiteral("P")), sms::RecipientSource::PhoneBook);
    EXPECT_EQ(sms::sourceOfCode(QString()), sms::RecipientSource::Students);
    // An empty id list selects nobody, not the whole table.
    EXPECT_TRUE(sms::recipientsByIds(db(), sms::RecipientSource::Students, {}).isEmpty());

    sms::StudentFilter filter;
    filter.session = 1;
    const QList<sms::Recipient> first = sms::studentRecipients(db(), filter);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.at(0).cellNo, QStringLiteral("03002220001"));
    EXPECT_EQ(sms::phoneBookRecipients(db(), 1).size(), 2);
    // Group 0 matches no entry here; it doesn't mean every group.
    EXPECT_TRUE(sms::phoneBookRecipients(db(), 0).isEmpty());

    const db::RecordSet printed =
        sms::smsListRows(db(), sms::RecipientSource::PhoneBook, ids, QDateTime::currentDateTime());
    ASSERT_EQ(printed.recordCount(), 2);
    EXPECT_EQ(printed.value(0, printed.fieldIndex(QStringLiteral("StudentName"))).toString(), QStringLiteral("Amir"));
    // In the printed rows the LeaveType column carries the cell number.
    EXPECT_EQ(printed.value(0, printed.fieldIndex(QStringLiteral("LeaveType"))).toString(),
              QStringLiteral("03001110002"));
    EXPECT_EQ(printed.value(0, printed.fieldIndex(QStringLiteral("AttendanceVNo"))).toInt(), 786);
}

ORVEX_DB_TEST(SeriesAndRecipientsTest);

} // namespace
} // namespace orvex::test
