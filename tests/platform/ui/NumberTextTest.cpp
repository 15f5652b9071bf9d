/*
 * Checks how numbers are read from text, tested, rounded and written back. Text that holds no
 * number reads as 0, so a caller cannot tell "abc" from "0" by the result.
 */
#include "platform/ui/NumberText.h"

#include <gtest/gtest.h>

using namespace orvex::ui;

TEST(NumberText, ReadsTheNumberATextBeginsWith)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0}, {"  1500", 1500}, {"-1500", -1500}, {"12-3", 12}, {"12.5.3", 12.5},
                 {"abc", 0}, {".25", 0.25}, {"7 apples", 7}, {"+4", 4}};
    // Reading stops at the first character that cannot continue the number, so "12-3" gives 12 and
    // "12.5.3" gives 12.5.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumberText, NumberTextAcceptsOnePointAndNoLetters)
{
    EXPECT_TRUE(isNumberText(QStringLiteral("12.5")));
    // An empty text and a lone minus pass although neither holds a digit.
    EXPECT_TRUE(isNumberText(QStringLiteral("")));
    EXPECT_TRUE(isNumberText(QStringLiteral("-")));
    EXPECT_FALSE(isNumberText(QStringLiteral("12.5.")));
    EXPECT_FALSE(isNumberText(QStringLiteral("12a")));
    EXPECT_FALSE(isNumberText(QStringLiteral("1,2")));
}

TEST(NumberText, RoundsHalfToEven)
{
    EXPECT_DOUBLE_EQ(roundHalfEven(10.12345, 3), 10.123);
    // Scaled by 1000 this is 12.5, a tie that goes down to the even 12, while 0.0135 gives 13.5
    // and goes up to 14.
    EXPECT_DOUBLE_EQ(roundHalfEven(0.0125, 3), 0.012);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.0135, 3), 0.014);
    EXPECT_DOUBLE_EQ(roundHalfEven(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(roundHalfEven(1.0006, 3), 1.001);
    EXPECT_EQ(plainNumber(1500), QStringLiteral("1500"));
    EXPECT_EQ(plainNumber(-12.5), QStringLiteral("-12.5"));
}

TEST(NumberText, ReadsWholeNumbersAndWritesPlainText)
{
    EXPECT_EQ(leadingNumber(QStringLiteral("  12.5kg")), 12.5);
    EXPECT_EQ(leadingNumber(QStringLiteral("abc")), 0);
    EXPECT_EQ(leadingNumber(QString()), 0);
    EXPECT_EQ(positiveWholeNumber(QStringLiteral(" 17 ")), 17);
    // 0 is the answer for every refusal. Unlike leadingNumber, the whole text must fit: "12a" is
    // not read as 12, nor "1.5" as 1.
    for (const char* bad : {"0", "-3", "1.5", "abc", "", "12a"})
        EXPECT_EQ(positiveWholeNumber(QString::fromLatin1(bad)), 0) << bad;
    EXPECT_EQ(plainNumber(12), QStringLiteral("12"));
    EXPECT_EQ(plainNumber(7.5), QStringLiteral("7.5"));
    EXPECT_EQ(plainNumber(-3), QStringLiteral("-3"));
    EXPECT_EQ(plainNumber(125.5), QStringLiteral("125.5"));
    EXPECT_EQ(roundHalfEven(2.5, 0), 2);
    EXPECT_EQ(roundHalfEven(1.5, 0), 2);
    // 0.125 and 0.375 are exact in binary, so these are true ties.
    EXPECT_EQ(roundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(roundHalfEven(0.375, 2), 0.38);
}
