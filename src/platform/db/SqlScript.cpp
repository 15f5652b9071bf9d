/*
 * Walks a script once with a small state machine and cuts it at each semicolon met in the Code
 * state. Comments stay in the statement text, which only loses its outer blanks. At each cut, and
 * once more at the end, hasCode decides whether the piece is kept.
 */
#include "SqlScript.h"

namespace orvex::db {

namespace {

bool hasCode(const QString& statement)
{
    // A statement that is only comments and blanks is not worth running.
    bool inLineComment = false;
    for (int i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        if (inLineComment) {
            if (c == u'\n')
                inLineComment = false;
            continue;
        }
        if (c == u'-' && i + 1 < statement.size() && statement.at(i + 1) == u'-') {
            inLineComment = true;
            continue;
        }
        // The first visible character outside a line comment settles it. Quotes need no tracking,
        // since an opening quote already returns true here.
        if (!c.isSpace())
            return true;
    }
    return false;
}

} // namespace

QStringList splitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    enum class State { Code, SingleQuote, DoubleQuote, LineComment, BlockComment } state = State::Code;

    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A null character after the last one makes the two-character tests fail there.
        const QChar next = i + 1 < script.size() ? script.at(i + 1) : QChar();
        switch (state) {
        case State::Code:
            if (c == u';') {
                if (hasCode(current))
                    statements << current.trimmed();
                // Cleared for a dropped piece too, so its comments don't lead the next statement.
                current.clear();
                continue;
            }
            if (c == u'\'')
                state = State::SingleQuote;
            else if (c == u'"')
                state = State::DoubleQuote;
            else if (c == u'-' && next == u'-')
                state = State::LineComment;
            else if (c == u'/' && next == u'*')
                state = State::BlockComment;
            break;
        case State::SingleQuote:
            // In 'it''s; ok' the second quote goes to Code and the third straight back, so the
            // semicolon is still read as quoted.
            if (c == u'\'')
                state = State::Code;   // a doubled quote re-enters at once
            break;
        case State::DoubleQuote:
            if (c == u'"')
                state = State::Code;
            break;
        case State::LineComment:
            if (c == u'\n')
                state = State::Code;
            break;
        case State::BlockComment:
            if (c == u'*' && next == u'/') {
                current += c;
                current += next;
                ++i;
                state = State::Code;
                continue;
            }
            break;
        }
        current += c;
    }
    // The last statement may lack its semicolon.
    if (hasCode(current))
        statements << current.trimmed();
    return statements;
}

} // namespace orvex::db
