/*
 * Prints the texts that overflowed their boxes on extra sheets after the form and links both
 * places. ContinuationWriter goes through document.continued in order, puts a caption above each
 * remaining text and lets a SheetFlow place it, recording the sheet where it begins. Two texts
 * whose boxes stood beside each other continue side by side. When the sheets are written,
 * addContinuationSheets goes back to the original boxes and adds a note naming that sheet, which
 * is why the writer has to run first.
 */
#include "printing/engine/continuation.h"

#include "printing/engine/textfit.h"

#include <cmath>

namespace tav::report {

namespace {

// Kept free on both sides, in the units of the paper size: a paper 210 wide leaves 190 for text.
constexpr double kMargin = 10;
// Box positions are computed in floating point, so tops that should be equal are compared with
// this slack.
constexpr double kTolerance = 1e-6;

// The rectangle gives the place, the width and a starting height; wrap and stretch let the text
// grow downwards from there.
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

// Sheets are counted from 0 inside and from 1 in print: caption "HISTORY" on sheet 0 gives
// "HISTORY (continued from sheet 1)". Without a caption the second part stands alone.
QString captionOf(const QString &caption, int sheet)
{
    const QString from = QStringLiteral("continued from sheet %1").arg(sheet + 1);
    return caption.isEmpty() ? from : QStringLiteral("%1 (%2)").arg(caption, from);
}

// The texts are printed as they are: a continued text is never read for field references.
LaidBand bandOf(const QList<ReportObject> &objects, double height)
{
    return layOutBand(objects, height, [](const QString &text) { return text; });
}

// The text printed beside a continued one (its partner of the same band on the same sheet,
// sharing its top), or -1.
qsizetype partnerOf(const Document &document, qsizetype left)
{
    const Document::Continued &own = document.continued.at(left);
    // The search starts from the left text alone, so a pair is found once. It looks further down
    // the list only, which relies on the right text being recorded after the left one.
    if (own.overflow.beside != Overflow::Beside::Left)
        return -1;
    const QRectF &ownBox = document.sheets.at(own.box.sheet).items.at(own.box.item).rect;
    for (qsizetype other = left + 1; other < document.continued.size(); ++other) {
        const Document::Continued &candidate = document.continued.at(other);
        if (candidate.overflow.beside != Overflow::Beside::Right || candidate.box.sheet != own.box.sheet)
            continue;
        const QRectF &box = document.sheets.at(candidate.box.sheet).items.at(candidate.box.item).rect;
        // Texts on the same sheet may belong to different bands, so the right box must also share
        // the top and lie further right.
        if (std::abs(box.top() - ownBox.top()) < kTolerance && box.left() > ownBox.left())
            return other;
    }
    return -1;
}

// Lives for a single pass over one document. It keeps a reference to the document, and its flow
// works on the same one, so the document must outlive it.
class ContinuationWriter {
public:
    ContinuationWriter(Document &document, QSizeF paper)
        : m_document(document), m_width(paper.width() - 2 * kMargin), m_captionFont(document.heading.font), m_flow(document, paper, kMargin)
    {
        m_captionFont.setBold(true);
    }

    void write()
    {
        m_flow.begin(true);
        // Marks the right-hand texts already written with their left partner. A partner has a
        // higher index, so its flag is set before the loop reaches it.
        QList<bool> written(m_document.continued.size(), false);
        for (qsizetype i = 0; i < m_document.continued.size(); ++i) {
            if (written.at(i))
                continue;
            const qsizetype partner = partnerOf(m_document, i);
            // The pair is tested before the remaining text: two neighbours continue together even
            // when one of them showed whole, so that the other keeps its side of the sheet.
            if (partner >= 0) {
                writeBesideEachOther(i, partner);
                written[partner] = true;
            } else if (!m_document.continued.at(i).overflow.rest.isEmpty()) {
                writeAlone(m_document.continued[i]);
            }
        }
        m_flow.finish();
    }

private:
    // Sets the caption band above what is placed next. Each caller ends it with endHeads() after
    // placing its text, so that it does not carry over to the following one.
    void heading(const QString &caption)
    {
        m_flow.headWith(bandOf({stretchingText(QRectF(0, 2, m_width, 4.5), caption, m_captionFont)}, 7));
    }

    // A text without a partner takes the full width between the margins, however narrow its box on
    // the form was.
    void writeAlone(Document::Continued &continued)
    {
        heading(captionOf(continued.overflow.caption, continued.box.sheet));
        const QFont &font = continued.overflow.font;
        continued.continuesOn =
            m_flow.place(bandOf({stretchingText(QRectF(0, 0, m_width, lineHeight(font)), continued.overflow.rest, font)}, 0));
        m_flow.endHeads();
    }

    // The two continue beside each other as their boxes stood, from the sheet's left margin,
    // under one caption naming both.
    void writeBesideEachOther(qsizetype leftIndex, qsizetype rightIndex)
    {
        Document::Continued &left = m_document.continued[leftIndex];
        Document::Continued &right = m_document.continued[rightIndex];
        // The rectangles are copied, since placing the band adds to the document they come from.
        const QRectF leftBox = m_document.item(left.box).rect;
        const QRectF rightBox = m_document.item(right.box).rect;
        const double leftWidth = qMin(leftBox.width(), m_width);
        // The right text keeps its distance from the left one, limited to the sheet. With a width
        // of 190, a left box at 20 and a right box at 110 that is 120 wide, it starts at 90 and is
        // cut to 100.
        const double rightLeft = qMin(rightBox.left() - leftBox.left(), m_width);
        const double rightWidth = qMin(rightBox.width(), m_width - rightLeft);
        QStringList captions;
        for (const Overflow *overflow : {&left.overflow, &right.overflow}) {
            if (!overflow->caption.isEmpty())
                captions << overflow->caption;
        }
        heading(captionOf(captions.join(QStringLiteral(" and ")), left.box.sheet));
        ReportObject leftText =
            stretchingText(QRectF(0, 0, leftWidth, lineHeight(left.overflow.font)), left.overflow.rest, left.overflow.font);
        // The names exist for linesWith, which ties the left text's lines to those of the object
        // called "right"; renaming one means changing the other.
        leftText.name = QStringLiteral("left");
        leftText.linesWith = QStringLiteral("right");
        // The right text takes the left one's font and line height, so that the lines of both stay
        // level.
        ReportObject rightText =
            stretchingText(QRectF(rightLeft, 0, rightWidth, lineHeight(left.overflow.font)), right.overflow.rest, left.overflow.font);
        rightText.name = QStringLiteral("right");
        // Both stand in one band and so begin on the same sheet, which both notes will name.
        left.continuesOn = right.continuesOn = m_flow.place(bandOf({leftText, rightText}, 0));
        m_flow.endHeads();
    }

    Document &m_document;
    double m_width;
    QFont m_captionFont;
    SheetFlow m_flow;
};

}  // namespace

// Without overflowed texts the document is left untouched and gains no sheet.
void addContinuationSheets(Document &document, QSizeF paper)
{
    if (document.continued.isEmpty())
        return;
    ContinuationWriter(document, paper).write();
    for (const Document::Continued &continued : document.continued) {
        if (continued.overflow.rest.isEmpty())
            continue;  // the part of a text beside another that showed whole
        // The box gets the part that fitted plus the note. The sheet index counts from 0, so a
        // text continuing on index 2 is announced as sheet 3.
        setBoxText(document.item(continued.box), withContinuationNote(continued.overflow.shown, continued.continuesOn + 1),
                   continued.overflow.alignment);
    }
}

}  // namespace tav::report
