#pragma once

#include <vector>

namespace orvex::ui {

// One key of the phonetic Urdu keyboard: the Latin key typed and the Unicode
// character it gives; 0 means the key press is dropped.
struct UrduKeyEntry {
    char key;
    char32_t letter;
};

// The keys in the order they are tested; no key occurs twice. Keys not in
// the table (digits, blank, Enter, Backspace, other punctuation) are kept.
const std::vector<UrduKeyEntry>& urduKeyTable();

// The character to put in place of the typed one: an Urdu letter, the typed
// character itself when its key is not in the table, or 0 to drop the key.
char32_t urduKey(char32_t typed);

} // namespace orvex::ui
