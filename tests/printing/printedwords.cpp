/*
 * Splits the laid-out lines of a sheet into words with their positions, so that tests can check
 * what is printed and where words of different texts collide. Both wordsOf and overlappingWords
 * build on printedWords, which follows the order of the sheet's items and their lines.
 */
#include "printedwords.h"

#include <QRegularExpression>

namespace tav::test {

namespace {

constexpr double kTouching = 0.05;  // mm two words may share at their edges

}  // namespace

QList<PrintedWord> printedWords(const report::Sheet &sheet)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QList<PrintedWord> words;
    for (int item = 0; item < sheet.items.size(); ++item) {
        const report::PlacedItem &placed = sheet.items.at(item);
        for (const report::TextLine &line : placed.lines) {
            for (auto it = word.globalMatch(line.text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                // A word begins where the text before it ends, blanks included: in "AB CD" the
                // second word is set off from the line's left edge by the width of "AB ".
                const double left = line.rect.left() + report::textWidth(line.text.left(match.capturedStart()), placed.font);
                const double width = report::textWidth(match.captured(), placed.font);
                words << PrintedWord{match.captured(), QRectF(left, line.rect.top(), width, line.rect.height()), item};
            }
        }
    }
    return words;
}

QStringList wordsOf(const QList<report::Sheet> &sheets)
{
    QStringList words;
    for (const report::Sheet &sheet : sheets) {
        for (const PrintedWord &word : printedWords(sheet))
            words << word.text;
    }
    return words;
}

QStringList overlappingWords(const report::Sheet &sheet)
{
    const QList<PrintedWord> words = printedWords(sheet);
    QStringList overlaps;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (words.at(i).item == words.at(j).item)
                continue;
            const QRectF shared = words.at(i).rect.intersected(words.at(j).rect);
            // Both sides of the shared area must exceed the limit, so a strip 0.03 mm wide and 3
            // mm high still passes as touching.
            if (shared.width() > kTouching && shared.height() > kTouching)
                overlaps << QStringLiteral("'%1' and '%2' at %3,%4 mm")
                                .arg(words.at(i).text, words.at(j).text)
                                .arg(shared.x(), 0, 'f', 1)
                                .arg(shared.y(), 0, 'f', 1);
        }
    }
    return overlaps;
}

}  // namespace tav::test
