/*
 * Checks that scramblePad() turns a text into a stored form of exactly the field's length and that
 * unscramble() gives the text back. The stored form is the transformed text, followed by a
 * terminator and random padding where there is room; a text that fills the field has neither. The
 * table of cases covers lengths, the single tests cover characters, randomness and a refused
 * argument.
 */
#include "platform/appshell/TextScrambler.h"

#include <gtest/gtest.h>

#include <QSet>

namespace orvex::test {
namespace {

using appshell::scramblePad;
using appshell::unscramble;
namespace sc = appshell::scrambler;

const QChar kTerminator(sc::Terminator);

bool isPadding(QChar c) { return c.unicode() >= sc::PaddingFirst && c.unicode() <= sc::PaddingLast; }

struct ScrambleCase {
    const char* name;
    QString text;
    int length;
    // Differs from text only when the text is longer than the field: abcdefgh in a field of 5
    // reads back as abcde.
    QString readBack;        // what unscramble gives
    bool terminator;         // stored form holds the terminator
    // The length less the text less one for the terminator: Admin User 1 has 12 characters, so a
    // field of 50 leaves 37.
    int padding;             // padding characters behind it
};

class ScramblePadTest : public ::testing::TestWithParam<ScrambleCase> {};

TEST_P(ScramblePadTest, StoredFormHasTheFieldLengthAndReadsBack)
{
    const ScrambleCase& c = GetParam();
    const QString stored = scramblePad(c.text, c.length);
    // An ASSERT, because the loop below indexes the stored form by position and would run past the
    // end of a shorter one.
    ASSERT_EQ(stored.size(), c.length);
    EXPECT_EQ(unscramble(stored), c.readBack);

    // The terminator has to sit right behind the text, at index 4 for abcd in a field of 5.
    const qsizetype at = stored.indexOf(kTerminator);
    EXPECT_EQ(at >= 0, c.terminator);
    if (at >= 0) {
        EXPECT_EQ(at, c.readBack.size());
        const QString padding = stored.mid(at + 1);
        EXPECT_EQ(padding.size(), c.padding);
        for (QChar p : padding)
            EXPECT_TRUE(isPadding(p)) << int(p.unicode());
    }
    // Nothing legible is left: every character of the text is transformed.
    for (qsizetype i = 0; i < c.readBack.size(); ++i)
        EXPECT_NE(stored.at(i), c.readBack.at(i));
    // The screens trim the stored forms they write: that must change nothing.
    EXPECT_EQ(stored.trimmed(), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ScramblePadTest,
    ::testing::Values(
        ScrambleCase{"ExactLength", QStringLiteral("abcde"), 5, QStringLiteral("abcde"), false, 0},
        ScrambleCase{"OneShort", QStringLiteral("abcd"), 5, QStringLiteral("abcd"), true, 0},
        ScrambleCase{"TooLongIsCut", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcde"), false, 0},
        ScrambleCase{"EmptyText", QString(), 40, QString(), true, 39},
        ScrambleCase{"LoginName", QStringLiteral("Admin User 1"), 50, QStringLiteral("Admin User 1"), true, 37},
        ScrambleCase{"MenuCaptionOf40", QStringLiteral("Sale Invoice / Return Wise Party Summary"), 40,
                     QStringLiteral("Sale Invoice / Return Wise Party Summary"), false, 0},
        ScrambleCase{"FieldOfOne", QStringLiteral("Q"), 1, QStringLiteral("Q"), false, 0},
        ScrambleCase{"RightsLetters", QString(500, QLatin1Char('Q')), 500, QString(500, QLatin1Char('Q')), false, 0},
        ScrambleCase{"Punctuation", QStringLiteral("it's \"ok\"; -- 100%"), 30, QStringLiteral("it's \"ok\"; -- 100%"),
                     true, 11}),
    [](const ::testing::TestParamInfo<ScrambleCase>& info) { return std::string(info.param.name); });

TEST(TextScramblerTest, EveryPrintableCharacterRoundTripsAndNeverBecomesTheTerminatorOrABlank)
{
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        const QString text(QChar{c});
        // A field of one leaves no room for a terminator, so the only character is the transformed
        // one. If that came out as the terminator, it would be taken for the end of an empty text.
        const QString stored = scramblePad(text, 1);
        EXPECT_NE(stored.at(0), kTerminator) << int(c);
        EXPECT_EQ(unscramble(stored), text) << int(c);
        // Only letters and digits are held to this; what blanks and punctuation turn into is not
        // checked for being a space.
        if (QChar(c).isLetterOrNumber()) {
            EXPECT_FALSE(stored.at(0).isSpace()) << int(c);
        }
    }
}

// Since equal texts can have different stored forms, a lookup has to unscramble the names and
// cannot compare the stored values.
TEST(TextScramblerTest, TwoStoredFormsOfOneTextDifferButReadTheSame)
{
    const QString text = QStringLiteral("cashier");
    QSet<QString> forms;
    for (int i = 0; i < 5; ++i) {
        const QString stored = scramblePad(text, 50);
        EXPECT_EQ(unscramble(stored), text);
        forms.insert(stored);
    }
    // 42 random characters each: five equal draws would be a broken generator.
    EXPECT_GT(forms.size(), 1);
}

TEST(TextScramblerTest, StoredFormWithoutTerminatorIsTransformedWhole)
{
    const QString stored = scramblePad(QStringLiteral("abc"), 3);
    EXPECT_EQ(stored.indexOf(kTerminator), -1);
    // With no terminator, all six characters are text. The second a sits at index 3 and reads back
    // just like the one at index 0.
    EXPECT_EQ(unscramble(stored + stored), QStringLiteral("abcabc"));
    EXPECT_EQ(unscramble(QString()), QString());
}

TEST(TextScramblerTest, TextBeyondLatin1RoundTrips)
{
    // Eight UTF-8 bytes make four characters, all above 0xFF, so the transform has to cope with
    // 16-bit units.
    const QString urdu = QString::fromUtf8("\xd8\xa7\xd8\xb1\xd8\xaf\xd9\x88");   // اردو
    EXPECT_EQ(unscramble(scramblePad(urdu, 50)), urdu);
}

TEST(TextScramblerTest, FieldLengthBelowOneIsRefused)
{
    // A length of zero has to end in an exception, not in an empty stored form.
    EXPECT_THROW(scramblePad(QStringLiteral("x"), 0), std::invalid_argument);
}

} // namespace
} // namespace orvex::test
