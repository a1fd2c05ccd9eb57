/*
 * Prints what did not fit in two passes. The first runs through the document's continued texts,
 * puts a caption and the remaining text of each into one SheetFlow, and records the sheet the text
 * landed on. The second goes back to the boxes, whose notes could not be numbered until then.
 */
#include "printing/engine/continuation.h"

#include "printing/engine/textfit.h"

namespace tav::report {

namespace {

constexpr double kMargin = 10;

ReportObject stretchingText(const QRectF &rect, const QString &text, const QFont &font)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Text;
    object.rect = rect;
    object.text = text;
    object.font = font;
    object.alignment = Qt::AlignLeft | Qt::AlignTop;
    object.wrap = true;
    object.stretch = true;
    return object;
}

QString captionOf(const Document::Continued &continued)
{
    // Sheets are indexed from 0 and printed from 1: a box on index 0 captioned "Course" gives
    // "Course (continued from sheet 1)".
    const QString from = QStringLiteral("continued from sheet %1").arg(continued.box.sheet + 1);
    return continued.overflow.caption.isEmpty() ? from : QStringLiteral("%1 (%2)").arg(continued.overflow.caption, from);
}

// The texts are printed as they are: a continued text is never read for field references.
LaidBand bandOf(const ReportObject &object, double height)
{
    return layOutBand({object}, height, [](const QString &text) { return text; });
}

}  // namespace

void addContinuationSheets(Document &document, QSizeF paper)
{
    if (document.continued.isEmpty())
        return;
    const double width = paper.width() - 2 * kMargin;
    QFont captionFont(document.heading.font);
    captionFont.setBold(true);
    SheetFlow flow(document, paper, kMargin);
    flow.begin(true);
    for (Document::Continued &continued : document.continued) {
        flow.headWith(bandOf(stretchingText(QRectF(0, 2, width, 4.5), captionOf(continued), captionFont), 7));
        const QFont &font = continued.overflow.font;
        // With a band height of 0 the text alone sets the height: it starts one line high and
        // grows with its lines, with no space kept below.
        continued.continuesOn = flow.place(bandOf(stretchingText(QRectF(0, 0, width, lineHeight(font)), continued.overflow.rest, font), 0));
        flow.endHeads();
    }
    flow.finish();
    for (const Document::Continued &continued : document.continued) {
        setBoxText(document.item(continued.box), withContinuationNote(continued.overflow.shown, continued.continuesOn + 1),
                   continued.overflow.alignment);
    }
}

}  // namespace tav::report
