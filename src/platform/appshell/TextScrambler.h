#pragma once

#include <QString>

namespace orvex::appshell {

// The reversible scrambler for the texts kept unreadable at a glance (login
// names, login type names, rights strings, rights objects). It is not
// encryption: passwords never go through it.
//
// A stored form for a field of length n always has n characters: the
// transformed characters of the text (cut to n), then, when there is room,
// one terminator and random padding. Stored forms of one text differ from call
// to call, so scrambled texts are compared only after unscramble().
namespace scrambler {
// Each character's code is combined with this key by exclusive or. Printable
// ASCII maps onto U+00A0..U+00FE: no letter or digit becomes a blank.
inline constexpr char16_t Key = 0x80;
// Transform of DEL, which printable text never holds.
inline constexpr char16_t Terminator = 0xFF;
// Padding: printable ASCII without the blank, so trimming a stored form
// never cuts its padding.
inline constexpr char16_t PaddingFirst = 0x21;
inline constexpr char16_t PaddingLast = 0x7E;
} // namespace scrambler

// The stored form of `text` for a field of `length` characters (at least 1).
// Characters outside Latin-1 are transformed by their UTF-16 code unit, which
// is just as reversible.
QString scramblePad(const QString& text, int length);

// The text of a stored form: cut before the first terminator, transformed back.
QString unscramble(const QString& stored);

} // namespace orvex::appshell
