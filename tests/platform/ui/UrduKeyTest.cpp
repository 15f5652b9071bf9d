/*
 * Checks the key map behind the Urdu box from both sides: what each key in the table gives, and
 * that other keys pass through as they are. A result of 0 means the key is dropped, which differs
 * from a key the table does not hold, since that comes back unchanged.
 */
#include "platform/ui/UrduKey.h"

#include <gtest/gtest.h>

#include <set>

namespace orvex::test {
namespace {

// The phonetic keyboard: each key and the Unicode letter it gives (0: the key
// is dropped).
TEST(UrduKeyTest, MapsEveryKeyOfTheTable)
{
    // Upper and lower case are separate keys: 'a' gives U+0627 and 'A' gives U+0622. The two
    // brackets are swapped, '(' giving U+0029 and ')' giving U+0028.
    const std::pair<char, char32_t> expected[] = {
        {'+', 0x0622}, {'=', 0x0624}, {'-', 0x0623}, {'`', 0x064B}, {'~', 0x064D}, {'*', 0x064C},
        {'A', 0x0622}, {'a', 0x0627}, {'B', 0x0650}, {'b', 0x0628}, {'C', 0x062B}, {'c', 0x0686},
        {'D', 0x0688}, {'d', 0x062F}, {'E', 0},      {'e', 0x0639}, {'F', 0},      {'f', 0x0641},
        {'G', 0x063A}, {'g', 0x06AF}, {'H', 0x062D}, {'h', 0x06BE}, {'I', 0x0626}, {'i', 0x0649},
        {'%', 0x064A}, {'$', 0x0626}, {'J', 0x0636}, {'j', 0x062C}, {'K', 0x062E}, {'k', 0x0643},
        {'L', 0},      {'l', 0x0644}, {'M', 0x0627}, {'m', 0x0645}, {'N', 0x06BA}, {'n', 0x0646},
        {'O', 0x0629}, {'o', 0x06C1}, {'P', 0x064F}, {'p', 0x067E}, {'Q', 0x00B8}, {'q', 0x0642},
        {'R', 0x0691}, {'r', 0x0631}, {'S', 0x0635}, {'s', 0x0633}, {'T', 0x0679}, {'t', 0x062A},
        {'U', 0x2018}, {'u', 0x0621}, {'V', 0x0638}, {'v', 0x0637}, {'W', 0x007B}, {'w', 0x0648},
        {'X', 0x0698}, {'x', 0x0634}, {'Y', 0},      {'y', 0x06D2}, {'Z', 0x0630}, {'z', 0x0632},
        {'(', 0x0029}, {')', 0x0028},
    };
    for (const auto& [key, letter] : expected) {
        SCOPED_TRACE(std::string(1, key));
        EXPECT_EQ(ui::urduKey(char32_t(key)), letter);
    }
    // The table holds exactly these keys, each once.
    EXPECT_EQ(ui::urduKeyTable().size(), std::size(expected));
    // insert() reports false for a key already in the set, so a repeated entry fails here. The
    // size check alone would miss a repeat that takes the place of another key.
    std::set<char> keys;
    for (const ui::UrduKeyEntry& entry : ui::urduKeyTable())
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
}

// Digits, blanks, control characters such as Return and Backspace, and a letter that is already
// Urdu must not turn into 0, or they would be lost on typing.
TEST(UrduKeyTest, KeepsKeysOutsideTheTable)
{
    for (char32_t key : {U'0', U'7', U' ', U'\r', U'\b', U'.', U',', U'/', U'?', U'!', U'\u0628'})
        EXPECT_EQ(ui::urduKey(key), key);
}

} // namespace
} // namespace orvex::test
