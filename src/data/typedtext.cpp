/*
 * Judges text on its way into a field: which characters Windows-1252 lacks, how much fits a
 * length, and which keys or pastes a number field takes. The functions keep no state; the caller
 * supplies the text and the cursor. Lengths count UTF-16 units, so a character outside the basic
 * plane takes two, and cuts move aside rather than split it. Pastes into number fields are
 * replayed through the decision for single keys, so both follow one rule.
 */
#include "data/typedtext.h"

#include "data/counted.h"

namespace tav {

namespace {

// Windows-1252 keeps printable characters at 0x80-0x9F where Latin-1 has control codes.
bool inCodePage(char32_t c)
{
    // The control codes 0x80 to 0x9F fail this test, match nothing in the table and are refused.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    static constexpr char32_t kWindows1252Extras[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                                      0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (char32_t extra : kWindows1252Extras) {
        if (c == extra)
            return true;
    }
    return false;
}

}  // namespace

QString charactersOutsideCodePage(QStringView text)
{
    QString outside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate())
            c = 0xFFFD;  // a lone half of a pair, itself outside the code page
        if (inCodePage(c))
            continue;
        const QString character = QString::fromUcs4(&c, 1);
        // Keeps each character once: "xΩyΩ" gives "Ω". Lone surrogates have all become U+FFFD, so
        // several of them show as one.
        if (!outside.contains(character))
            outside += character;
    }
    return outside;
}

QString cutToLength(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    qsizetype end = length;
    // Reading at(end) is within bounds because the text is longer than `length`. With length 3,
    // "ab" and a surrogate pair (4 units) are cut to "ab".
    if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    // A line break stored as "\r\n" is one character to the reader: half of it would show as a
    // line break of its own and never compare equal to what is stored.
    if (end > 0 && text.at(end - 1) == QLatin1Char('\r') && text.at(end) == QLatin1Char('\n'))
        --end;
    return text.left(end);
}

QString fitInsertion(const QString &edited, qsizetype length, qsizetype *cursor)
{
    const qsizetype excess = edited.size() - length;
    if (excess <= 0)
        return edited;
    // Typing "XYZ" into "abcd" after "ab" gives "abXYZcd" with the cursor at 5. For length 5 the
    // excess is 2, so units 3 and 4 go, leaving "abXcd" and the cursor at 3.
    qsizetype end = qBound<qsizetype>(0, *cursor, edited.size());
    qsizetype start = end - excess;
    if (start < 0)
        return cutToLength(edited, length);  // more than was typed: keep the beginning
    // A pair cut by either edge is dropped whole. Widening the gap, not narrowing it, keeps the
    // result within `length`, at the price of up to two units less.
    if (start > 0 && edited.at(start).isLowSurrogate() && edited.at(start - 1).isHighSurrogate())
        --start;
    if (end < edited.size() && edited.at(end).isLowSurrogate() && edited.at(end - 1).isHighSurrogate())
        ++end;
    *cursor = start;
    return edited.left(start) + edited.mid(end);
}

QString codePageRefusal(const QString &characters, bool hidden)
{
    if (hidden)
        return QStringLiteral("The database cannot store some of the characters typed. Please type the text without them.");
    return QStringLiteral("The database cannot store %1. Please type the text without it.")
        .arg(QLatin1Char('"') + characters + QLatin1Char('"'));
}

QString lengthRefusal(qsizetype length)
{
    return QStringLiteral("The database holds at most %1 here; the rest was not taken.")
        .arg(counted(length, QStringLiteral("character"), QStringLiteral("characters")));
}

bool isRefusedSpecialCharacter(QChar key)
{
    return key == QLatin1Char('"') || key == QLatin1Char('&') || key == QLatin1Char('\'') || key == QLatin1Char('<');
}

NumericKey numericKeyDecision(const QString &text, QChar key)
{
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return NumericKey::Pass;
    if (key != QLatin1Char('.'))
        return NumericKey::Drop;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return NumericKey::ClearAndDrop;
    return trimmed.contains(QLatin1Char('.')) ? NumericKey::Drop : NumericKey::Pass;
}

bool numericEditPasses(const QString &before, const QString &after)
{
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may not reach into the prefix, or repeated characters would count twice: "11" to
    // "111" has prefix 2, suffix 0 and "1" inserted.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    // What replaced the part of `before` between the common beginning and end, typed key by key.
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    QString typed = before.left(prefix);
    const QString rest = before.right(suffix);
    for (QChar key : inserted) {
        // Each key is judged against the field as it stands by then, without the replaced part.
        // "36" to "36.5" passes "." and "5"; "3.5" to "3.5.1" fails at the second full stop.
        // Backspace passes as a key but is refused as pasted text.
        if (key == QLatin1Char('\b') || numericKeyDecision(typed + rest, key) != NumericKey::Pass)
            return false;
        typed += key;
    }
    return true;
}

}  // namespace tav
