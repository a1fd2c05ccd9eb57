/*
 * Counts the lines a text takes up in a box of a given font and width, to decide whether the
 * course in the ward fits on page 1 of the discharge summary. The text is split at its line breaks
 * and each paragraph is wrapped by Qt's own text layout.
 */
#include "printing/displayedlines.h"

#include <QRegularExpression>
#include <QTextLayout>

namespace tav {

namespace {

// The text width of the course-in-the-ward box in the editor maximized on a 1366 x 768 screen,
// the ward workstations' usual one.
constexpr double kUsualCourseBoxWidth = 561;

int wrappedLines(const QString &paragraph, const QFont &font, double width)
{
    if (paragraph.isEmpty())
        return 1;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    // The width must be set before the next createLine, because it decides how much text this line
    // takes.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

int displayedLineCount(const QString &text, const QFont &font, double width)
{
    if (text.isEmpty())
        return 0;
    // "\r\n" stands first so that the pair counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    QStringList paragraphs = text.split(lineBreak);
    // Only one trailing empty part is dropped: "a\nb\n" counts 2 lines, and "a\n\n" also counts 2.
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    int lines = 0;
    for (const QString &paragraph : paragraphs)
        lines += wrappedLines(paragraph, font, width);
    return lines;
}

TextBoxMetrics usualCourseInTheWardBox()
{
    return {QFont(), kUsualCourseBoxWidth};
}

bool courseContinuesOnSecondPage(const QString &course, const TextBoxMetrics &box)
{
    return displayedLineCount(course, box.font, box.width) > kCourseLinesOnFirstPage;
}

}  // namespace tav
