/*
 * Turns text into lines placed in millimetres, measured with font metrics at 1200 dots per inch.
 * Text is first normalised, then broken into spans of offsets at a given width, and the spans are
 * then set into an area as positioned lines with baselines. Spans hold no text, so they are valid
 * only for the very string they were broken from. Breaking and setting must also use the same
 * font, or the widths no longer agree.
 */
#include "printing/engine/textlines.h"

#include <QFontMetricsF>
#include <QImage>

namespace tav::report {

namespace {

constexpr double kMeasuringDpi = 1200.0;
constexpr double kMmPerInch = 25.4;
constexpr double kClearance = 0.4;  // mm

double toMm(double dots)
{
    return dots * kMmPerInch / kMeasuringDpi;
}

// Text is measured on an image of the resolution the PDFs are written at.
QFontMetricsF metricsOf(const QFont &font)
{
    // Built once and kept for later calls. Metrics taken against it turn a font's point size into
    // dots of this resolution, which toMm relies on.
    static const QImage measuringDevice = [] {
        QImage image(8, 8, QImage::Format_Mono);
        // Qt takes dots per metre as a whole number, here 47244.
        const int dotsPerMeter = int(kMeasuringDpi / kMmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return QFontMetricsF(font, &measuringDevice);
}

// Breaks the lines of one paragraph, text[start, end), into spans. A line's width is the sum of
// its words and the spaces between them, each measured once.
class LineBreaker {
public:
    LineBreaker(const QString &text, const QFont &font, double widthMm)
        : m_text(text), m_metrics(metricsOf(font)), m_width(widthMm * kMeasuringDpi / kMmPerInch),
          m_space(m_metrics.horizontalAdvance(QLatin1Char(' ')))
    {}

    // Whitespace at a line's start or at a break belongs to no span. With a width of 10, a space
    // of 1 and words of 4, 5 and 3, the first two share a line (4 + 1 + 5 = 10) and the third
    // starts the next.
    void paragraph(qsizetype start, qsizetype end, QList<LineSpan> &spans) const
    {
        qsizetype lineStart = -1;
        qsizetype lineEnd = -1;
        double lineWidth = 0;
        qsizetype position = start;
        while (position < end) {
            if (m_text.at(position).isSpace()) {
                ++position;
                continue;
            }
            qsizetype wordEnd = position;
            while (wordEnd < end && !m_text.at(wordEnd).isSpace())
                ++wordEnd;
            const double wordWidth = width(position, wordEnd);
            const double longer = lineStart >= 0 ? lineWidth + gapWidth(lineEnd, position) + wordWidth : 0;
            if (lineStart >= 0 && longer <= m_width) {
                lineEnd = wordEnd;
                lineWidth = longer;
            } else {
                if (lineStart >= 0)
                    spans << LineSpan{lineStart, lineEnd};
                // The last piece of a cut word stays open as the current line, so following words
                // may still join it.
                lineStart = wordWidth <= m_width ? position : cutLongWord(position, wordEnd, spans);
                lineEnd = wordEnd;
                lineWidth = width(lineStart, lineEnd);
            }
            position = wordEnd;
        }
        // A blank paragraph yields an empty span, so blank lines keep their height and count as
        // lines.
        spans << (lineStart >= 0 ? LineSpan{lineStart, lineEnd} : LineSpan{start, start});
    }

private:
    double width(qsizetype start, qsizetype end) const { return m_metrics.horizontalAdvance(m_text.mid(start, end - start)); }
    double gapWidth(qsizetype start, qsizetype end) const { return end - start == 1 ? m_space : width(start, end); }

    // Puts the lines of a word wider than a line into spans; returns where its last piece starts.
    qsizetype cutLongWord(qsizetype start, qsizetype end, QList<LineSpan> &spans) const
    {
        while (width(start, end) > m_width) {
            qsizetype low = start + 1;  // at least one character a line
            qsizetype high = end - 1;
            // Searches for the longest piece that fits. Rounding the middle up lets low advance
            // when high is just one above it; rounding down would loop forever.
            while (low < high) {
                const qsizetype middle = (low + high + 1) / 2;
                if (width(start, middle) <= m_width)
                    low = middle;
                else
                    high = middle - 1;
            }
            if (m_text.at(low).isLowSurrogate() && low - 1 > start)
                --low;
            spans << LineSpan{start, low};
            start = low;
        }
        return start;
    }

    const QString &m_text;
    // Must stay declared before m_space, which is measured with it during construction.
    const QFontMetricsF m_metrics;
    const double m_width;
    const double m_space;
};

}  // namespace

QRectF textArea(const QRectF &box)
{
    return box.adjusted(kClearance, 0, -kClearance, 0);
}

double textWidth(const QString &text, const QFont &font)
{
    return toMm(metricsOf(font).horizontalAdvance(text));
}

double lineHeight(const QFont &font)
{
    return toMm(metricsOf(font).lineSpacing());
}

double ascent(const QFont &font)
{
    return toMm(metricsOf(font).ascent());
}

QString printableText(const QString &text)
{
    QString printable = text;
    // The pair goes first, or each "\r\n" would become two line breaks.
    printable.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    printable.replace(QLatin1Char('\t'), QLatin1Char(' '));
    while (!printable.isEmpty() && printable.back().isSpace())
        printable.chop(1);
    return printable;
}

QList<LineSpan> breakLines(const QString &text, const QFont &font, double widthMm)
{
    QList<LineSpan> spans;
    if (text.isEmpty())
        return spans;
    const LineBreaker breaker(text, font, widthMm);
    qsizetype start = 0;
    // Includes the end of the text, so a final newline gives one more blank line: "a\n" yields
    // spans 0 to 1 and 2 to 2.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        breaker.paragraph(start, end, spans);
        start = end + 1;
    }
    return spans;
}

QList<TextLine> setLines(const QString &text, const QList<LineSpan> &spans, const QFont &font, const QRectF &area, Qt::Alignment alignment)
{
    const QFontMetricsF metrics = metricsOf(font);
    const double pitch = toMm(metrics.lineSpacing());
    const double height = toMm(metrics.ascent() + metrics.descent());
    const double block = pitch * double(spans.size());
    double top = area.top();
    // A block too tall for the area starts at its top whatever the alignment, and runs over the
    // bottom. Three lines of pitch 4 centred in a height of 20 start 4 below the top.
    if (block < area.height()) {
        if (alignment & Qt::AlignBottom)
            top = area.bottom() - block;
        else if (alignment & Qt::AlignVCenter)
            top = area.top() + (area.height() - block) / 2;
    }
    QList<TextLine> lines;
    for (const LineSpan &span : spans) {
        TextLine line;
        line.text = text.mid(span.start, span.end - span.start);
        const double width = toMm(metrics.horizontalAdvance(line.text));
        double left = area.left();
        if (width < area.width()) {
            if (alignment & Qt::AlignRight)
                left = area.right() - width;
            else if (alignment & Qt::AlignHCenter)
                left = area.left() + (area.width() - width) / 2;
        }
        line.rect = QRectF(left, top, width, height);
        line.baseline = top + toMm(metrics.ascent());
        lines << line;
        top += pitch;
    }
    return lines;
}

}  // namespace tav::report
