/*
 * Checks the arithmetic behind the grid's column widths without creating a grid. A table of named
 * cases pins how distributeWidths() shares spare or missing room, a sweep over every width in a
 * range catches pixels lost to rounding, and the last test pins how narrow wrappedWidth() can make
 * a caption for a given number of lines.
 */
#include "ui/columnwidths.h"

#include <gtest/gtest.h>

namespace {

using tav::ColumnWidthRange;
using tav::distributeWidths;

int sum(const QList<int> &widths)
{
    int total = 0;
    for (int width : widths)
        total += width;
    return total;
}

// One row of the table. A column is written as minimum, preferred width, whether it takes spare
// room and, optionally, the width below the minimum to which its text may be cut.
struct Sharing {
    const char *what;
    QList<ColumnWidthRange> columns;
    int available;
    QList<int> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sharing;
// a failing case is then reported by its description.
void PrintTo(const Sharing &c, std::ostream *os)
{
    *os << c.what;
}

class ColumnWidths : public ::testing::TestWithParam<Sharing> {};

TEST_P(ColumnWidths, ShareTheGridsWidth)
{
    const Sharing &c = GetParam();
    EXPECT_EQ(distributeWidths(c.columns, c.available), c.expected) << c.what;
}

// With room to spare, 300 - 220 leaves 80 for the single taker: 100 + 80 = 180; of an odd 101, the
// last taker gets the extra pixel. Short of room, 190 is 30 above the minimums' 160 out of a slack
// of 100, so each column keeps 30% of its own slack: 50 + 12, 60 + 12, 40 and 10 + 6. Below the
// minimums, 115 is 25 short of 140; the two columns that can give 40 and 10 lose 20 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWidths,
    ::testing::Values(
        Sharing{"room to spare goes to the one that takes it", {{50, 80, false}, {60, 100, true}, {40, 40, false}}, 300, {80, 180, 40}},
        Sharing{"two takers share it", {{50, 80, true}, {60, 100, true}}, 281, {80 + 50, 100 + 51}},
        Sharing{"without a taker the rest stays empty", {{50, 80, false}}, 200, {80}},
        Sharing{"short of room each gives up the same share of its slack",
                {{50, 90, false}, {60, 100, true}, {40, 40, false}, {10, 30, false}},
                190,
                {62, 72, 40, 16}},
        Sharing{"never below the minimum: the grid scrolls", {{50, 80, false}, {60, 100, true}}, 90, {50, 60}},
        Sharing{"exactly the preferred widths", {{50, 80, false}, {60, 100, true}}, 180, {80, 100}},
        Sharing{"one whose text may be cut gives up no more than the others above the minimums",
                {{50, 90, false}, {60, 100, true, 20}},
                150,
                {70, 80}},
        Sharing{"below the minimums the one whose text may be cut gives way alone",
                {{50, 80, false}, {60, 100, true, 20}, {40, 40, false}},
                120,
                {50, 30, 40}},
        Sharing{"two of them give way in proportion to what they can give",
                {{60, 100, true, 20}, {50, 80, false}, {30, 40, false, 20}},
                115,
                {40, 50, 25}},
        Sharing{"not below the width they may be cut to: the grid scrolls", {{50, 80, false}, {60, 100, true, 20}}, 60, {50, 20}}));

// The uneven widths make most shares fractional, so a rounding that drops or adds a pixel shows in
// the sum. 188 is the sum of the minimums and 404 that of the preferred widths.
TEST(ColumnWidthsShortOfRoom, AlwaysFillTheGridExactly)
{
    const QList<ColumnWidthRange> columns{{37, 91, false}, {13, 29, false}, {80, 200, true}, {7, 7, false}, {51, 77, false}};
    for (int available = 188; available <= 404; ++available)
        EXPECT_EQ(sum(distributeWidths(columns, available)), available) << available;
    // Down to the widths the columns whose text may be cut give way to.
    const QList<ColumnWidthRange> cutting{{37, 91, false}, {13, 29, false, 5}, {80, 200, true, 30}, {7, 7, false}, {51, 77, false, 40}};
    // The sum starts at 119, where columns without a cut width stand at their minimums 37 and 7,
    // and it passes 188, where cutting ends and sharing the slack begins.
    for (int available = 37 + 5 + 30 + 7 + 40; available <= 404; ++available)
        EXPECT_EQ(sum(distributeWidths(cutting, available)), available) << available;
}

TEST(WrappedWidth, TheNarrowestWidthForTheLines)
{
    // Every character counts 10, so the expected widths do not depend on a font and can be read as
    // characters times ten.
    const auto tenPerCharacter = [](QStringView text) {
        return int(text.size()) * 10;
    };
    EXPECT_EQ(tav::wrappedWidth("AAA BB CCCC", 1, tenPerCharacter), 110);
    // The other break, AAA / BB CCCC, would need 70. The blank at the break is not counted.
    EXPECT_EQ(tav::wrappedWidth("AAA BB CCCC", 2, tenPerCharacter), 60) << "AAA BB / CCCC";
    EXPECT_EQ(tav::wrappedWidth("AAA BB CCCC", 3, tenPerCharacter), 40) << "the longest word";
    EXPECT_EQ(tav::wrappedWidth("DATETIME DISCHARGED", 2, tenPerCharacter), 100);
    EXPECT_EQ(tav::wrappedWidth("", 2, tenPerCharacter), 0);
    // A caption's own line breaks stay: the width of its longer line, wrapped further only when
    // more lines are left.
    EXPECT_EQ(tav::wrappedWidth("FREQUENCY\nDESCRIPTION", 2, tenPerCharacter), 110);
    EXPECT_EQ(tav::wrappedWidth("FREQUENCY\nDESCRIPTION", 1, tenPerCharacter), 110) << "too few lines: the longer line";
    // Both lines are used up by the caption's own break, so DATE GENERATED stays whole at 14
    // characters; a third line lets it wrap, and GENERATION with 10 is then the widest.
    EXPECT_EQ(tav::wrappedWidth("GENERATION\nDATE GENERATED", 2, tenPerCharacter), 140);
    EXPECT_EQ(tav::wrappedWidth("GENERATION\nDATE GENERATED", 3, tenPerCharacter), 100) << "GENERATION / DATE / GENERATED";
}

}  // namespace
