#pragma once

#include <QFont>
#include <QString>

namespace tav {

// How many lines a plain text shows in a text box of that font and text width (pixels of a
// screen at the font's resolution), wrapping as the editor's text boxes wrap: at word boundaries,
// and anywhere inside a word too long for a line. Each line break starts a line; a final line
// break opens none (the box shows no text there).
int displayedLineCount(const QString &text, const QFont &font, double width);

// A text box as the discharge summary's "4. COURSE IN THE WARD" shows it.
struct TextBoxMetrics {
    QFont font;
    double width = 0;  // of its text, in pixels
};
// The course-in-the-ward box at the editor's usual size, for printing without the editor.
TextBoxMetrics usualCourseInTheWardBox();

// The first page of the printed discharge summary holds a course of at most four lines as the
// box shows them; a longer one prints "(see page 2)" there and continues on page 2.
inline constexpr int kCourseLinesOnFirstPage = 4;
bool courseContinuesOnSecondPage(const QString &course, const TextBoxMetrics &box);

}  // namespace tav
