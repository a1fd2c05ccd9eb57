#include "data/typedtext.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedText, OnlyTheCodePagesCharactersCanBeStored)
{
    struct Case {
        QString text;
        QString outside;
    };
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
    const Case cases[] = {
        {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"ab" + grin, 3, "ab"}, {"ab" + grin, 4, "ab" + grin}, {grin + grin, 3, grin}, {"", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tav::cutToLength(c.text, c.length), c.cut) << c.text.toStdString() << " at " << c.length;
}

}  // namespace
