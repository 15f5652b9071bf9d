#include "UrduKey.h"

namespace orvex::ui {

const std::vector<UrduKeyEntry>& urduKeyTable()
{
    static const std::vector<UrduKeyEntry> table = {
        {'+', U'\u0622'},   // alef with madda above
        {'=', U'\u0624'},   // waw with hamza above
        {'-', U'\u0623'},   // alef with hamza above
        {'`', U'\u064B'},   // fathatan
        {'~', U'\u064D'},   // kasratan
        {'*', U'\u064C'},   // dammatan
        {'A', U'\u0622'},   // alef with madda above
        {'a', U'\u0627'},   // alef
        {'B', U'\u0650'},   // kasra
        {'b', U'\u0628'},   // beh
        {'C', U'\u062B'},   // theh
        {'c', U'\u0686'},   // tcheh
        {'D', U'\u0688'},   // ddal
        {'d', U'\u062F'},   // dal
        {'E', 0},
        {'e', U'\u0639'},   // ain
        {'F', 0},
        {'f', U'\u0641'},   // feh
        {'G', U'\u063A'},   // ghain
        {'g', U'\u06AF'},   // gaf
        {'H', U'\u062D'},   // hah
        {'h', U'\u06BE'},   // heh doachashmee
        {'I', U'\u0626'},   // yeh with hamza above
        {'i', U'\u0649'},   // alef maksura
        {'%', U'\u064A'},   // yeh
        {'$', U'\u0626'},   // yeh with hamza above
        {'J', U'\u0636'},   // dad
        {'j', U'\u062C'},   // jeem
        {'K', U'\u062E'},   // khah
        {'k', U'\u0643'},   // kaf
        {'L', 0},
        {'l', U'\u0644'},   // lam
        {'M', U'\u0627'},   // alef
        {'m', U'\u0645'},   // meem
        {'N', U'\u06BA'},   // noon ghunna
        {'n', U'\u0646'},   // noon
        {'O', U'\u0629'},   // teh marbuta
        {'o', U'\u06C1'},   // heh goal
        {'P', U'\u064F'},   // damma
        {'p', U'\u067E'},   // peh
        {'Q', U'\u00B8'},   // cedilla
        {'q', U'\u0642'},   // qaf
        {'R', U'\u0691'},   // rreh
        {'r', U'\u0631'},   // reh
        {'S', U'\u0635'},   // sad
        {'s', U'\u0633'},   // seen
        {'T', U'\u0679'},   // tteh
        {'t', U'\u062A'},   // teh
        {'U', U'\u2018'},   // left single quotation mark
        {'u', U'\u0621'},   // hamza
        {'V', U'\u0638'},   // zah
        {'v', U'\u0637'},   // tah
        {'W', U'{'},
        {'w', U'\u0648'},   // waw
        {'X', U'\u0698'},   // jeh
        {'x', U'\u0634'},   // sheen
        {'Y', 0},
        {'y', U'\u06D2'},   // yeh barree
        {'Z', U'\u0630'},   // thal
        {'z', U'\u0632'},   // zain
        {'(', U')'},        // the parentheses are exchanged for right-to-left text
        {')', U'('},
    };
    return table;
}

char32_t urduKey(char32_t typed)
{
    for (const UrduKeyEntry& entry : urduKeyTable()) {
        if (char32_t(static_cast<unsigned char>(entry.key)) == typed)
            return entry.letter;
    }
    return typed;
}

} // namespace orvex::ui
