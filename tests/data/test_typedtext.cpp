/*
 * Checks the helpers that decide what typed or pasted text a box accepts: which characters the
 * database's code page can hold, how text is cut to a column's length, and which keys a number box
 * takes. Each test runs a table of inputs and expected results through one function, and no state
 * passes between them. Lengths and cursor positions are QString positions, so a character outside
 * the basic plane counts as two.
 */
#include "data/typedtext.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedText, OnlyTheCodePagesCharactersCanBeStored)
{
    struct Case {
        QString text;
        QString outside;
    };
    // Each outsider is reported once, in order of first appearance: two grins give one, and the
    // blank between 日本 and Ω is left out. Half a surrogate pair is no character, so it comes back
    // as U+FFFD.
    const Case cases[] = {
        {"plain ASCII, 'quotes' & <tags>", ""},
        {QStringLiteral("ÑAÑO café, 5 €, “smart” quotes — dash"), ""},
        {QStringLiteral("grin \U0001F600 and again \U0001F600"), QStringLiteral("\U0001F600")},
        {QStringLiteral("日本 Ω"), QStringLiteral("日本Ω")},
        {QString(QChar(0xD83D)) + QStringLiteral("lone half"), QStringLiteral("\uFFFD")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tav::charactersOutsideCodePage(c.text), c.outside) << c.text.toStdString();
}

TEST(TypedText, ACutNeverSplitsACharacter)
{
    const QString grin = QStringLiteral("\U0001F600");
    struct Case {
        QString text;
        qsizetype length;
        QString cut;
    };
    // The grin takes two positions, so a cut of "ab" plus grin at 3 would halve it and gives "ab".
    // A carriage return and its line feed are kept together in the same way.
    const Case cases[] = {
        {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"ab" + grin, 3, "ab"}, {"ab" + grin, 4, "ab" + grin}, {grin + grin, 3, grin}, {"", 0, ""},
        {"ab\r\ncd", 3, "ab"}, {"ab\r\ncd", 4, "ab\r\n"}, {"ab\ncd", 3, "ab\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tav::cutToLength(c.text, c.length), c.cut) << c.text.toStdString() << " at " << c.length;
}

TEST(TypedText, AnInsertionThatDoesNotFitLosesItsOwnCharacters)
{
    const QString grin = QStringLiteral("\U0001F600");
    struct Case {
        QString edited;
        qsizetype cursor;
        qsizetype length;
        QString fitted;
        qsizetype cursorAfter;
    };
    // The cursor stands after the insertion, and the surplus is removed just before it.
    // ADpastedMIN has 11 characters for a length of 5, so the 6 before position 8 go, leaving
    // ADMIN with the cursor at 2.
    const Case cases[] = {
        {"XADMIN", 1, 5, "ADMIN", 0},       // typed at the start of a full box
        {"ADMINX", 6, 5, "ADMIN", 5},       // typed at its end
        {"ADpastedMIN", 8, 5, "ADMIN", 2},  // pasted in the middle of a full box
        {"ABpasted", 8, 5, "ABpas", 5},     // pasted into a box with room for part of it
        {"A" + grin + "B", 3, 2, "AB", 1},  // never half of a pair
        {"pasted text", 11, 20, "pasted text", 11},
    };
    for (const Case &c : cases) {
        // A copy, because fitInsertion() both reads the cursor and moves it.
        qsizetype cursor = c.cursor;
        EXPECT_EQ(tav::fitInsertion(c.edited, c.length, &cursor), c.fitted) << c.edited.toStdString();
        EXPECT_EQ(cursor, c.cursorAfter) << c.edited.toStdString();
    }
}

TEST(TypedText, ANumberTakesDigitsAndOneFullStopAfterADigit)
{
    using tav::NumericKey;
    struct Case {
        QString text;
        QChar key;
        NumericKey decision;
    };
    // A full stop in a blank box also clears the box, while one after a digit passes once.
    // Backspace arrives as a character too and must pass.
    const Case cases[] = {
        {"", '.', NumericKey::ClearAndDrop}, {"  ", '.', NumericKey::ClearAndDrop}, {"12", '.', NumericKey::Pass},
        {"12.5", '.', NumericKey::Drop},     {" 12.5", '.', NumericKey::Drop},      {"12", 'a', NumericKey::Drop},
        {"12", '-', NumericKey::Drop},       {"12", ' ', NumericKey::Drop},         {"1", '5', NumericKey::Pass},
        {"", '0', NumericKey::Pass},         {"12.5", '9', NumericKey::Pass},       {"12.5", '\b', NumericKey::Pass},
        {"", '\b', NumericKey::Pass},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tav::numericKeyDecision(c.text, c.key), c.decision) << '"' << c.text.toStdString() << "\" + " << char(c.key.unicode());
}

TEST(TypedText, FourSpecialCharactersAreRefused)
{
    for (QChar refused : QStringLiteral("\"&'<"))
        EXPECT_TRUE(tav::isRefusedSpecialCharacter(refused)) << char(refused.unicode());
    // Curly quotes pass: only the straight ones are refused.
    for (QChar passing : QStringLiteral("aZ9 .,>;-/()#%`\u2019\u201C"))
        EXPECT_FALSE(tav::isRefusedSpecialCharacter(passing)) << int(passing.unicode());
}

TEST(TypedText, TheLengthMessageCountsItsCharactersInTheRightNumber)
{
    EXPECT_EQ(tav::lengthRefusal(1), "The database holds at most 1 character here; the rest was not taken.");
    EXPECT_EQ(tav::lengthRefusal(2), "The database holds at most 2 characters here; the rest was not taken.");
    EXPECT_EQ(tav::lengthRefusal(500), "The database holds at most 500 characters here; the rest was not taken.");
}

}  // namespace
