/*
 * Scrambles short texts to a fixed length and reads them back, using one exclusive-or step for
 * both directions.
 */
#include "TextScrambler.h"

#include <QRandomGenerator>

#include <stdexcept>

namespace orvex::appshell {

namespace {

QString transformed(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(QChar(char16_t(c.unicode() ^ scrambler::Key)));
    return out;
}

} // namespace

QString scramblePad(const QString& text, int length)
{
    if (length < 1)
        throw std::invalid_argument("A scrambled field is at least one character long.");
    // With length 4, "AB" becomes 0xC1 0xC2, then 0xFF, then one random character; a text of 4 or
    // more gets no terminator.
    QString stored = transformed(QStringView(text).left(length));
    if (stored.size() < length)
        stored.append(QChar(scrambler::Terminator));
    auto* random = QRandomGenerator::global();
    // bounded() leaves out its upper limit, hence the + 1.
    while (stored.size() < length)
        stored.append(QChar(char16_t(random->bounded(int(scrambler::PaddingFirst), int(scrambler::PaddingLast) + 1))));
    return stored;
}

QString unscramble(const QString& stored)
{
    const qsizetype end = stored.indexOf(QChar(scrambler::Terminator));
    return transformed(end < 0 ? QStringView(stored) : QStringView(stored).left(end));
}

} // namespace orvex::appshell
