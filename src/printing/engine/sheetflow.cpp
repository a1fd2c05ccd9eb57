#include "printing/engine/sheetflow.h"

#include "printing/engine/sheetheading.h"

namespace tav::report {

namespace {

constexpr double kTolerance = 1e-6;
// A page of margin 0 is laid over a full-page form and places its own objects inside the paper;
// the sheets its bands continue on keep this margin for their heading, as continuation sheets do,
// and the bands of every sheet stop this far above the paper's foot.
constexpr double kFormPageInset = 10;

double insetOf(double margin)
{
    return margin > 0 ? margin : kFormPageInset;
}

}  // namespace

SheetFlow::SheetFlow(Document &document, QSizeF paper, double margin, LaidBand footer)
    : m_document(document), m_paper(paper), m_margin(margin), m_inset(insetOf(margin)), m_footer(std::move(footer)),
      m_heading(headingBand(document.heading, document.patient, paper.width() - 2 * m_inset))
{}

void SheetFlow::begin(bool headed, const LaidBand &fixed)
{
    startSheet(headed);
    put(fixed, QPointF(0, 0));
}

void SheetFlow::headWith(const LaidBand &heads)
{
    endHeads();
    m_heads = heads;
    m_headsPending = true;
}

void SheetFlow::endHeads()
{
    if (!m_heads)
        return;
    const LaidBand heads = *m_heads;
    const bool pending = m_headsPending;
    m_heads.reset();
    m_headsPending = false;
    if (pending)
        place(heads);  // heads over no rows print once all the same
}

int SheetFlow::place(LaidBand band)
{
    if (band.items.isEmpty() && band.height <= 0)
        return currentSheet();  // a master band that only holds its details: the heads wait for them
    std::optional<int> first;
    if (m_headsPending) {
        // The heads stay with what they head: the whole band, or its first line when it must part.
        const double needed = band.height <= freshRoom() + kTolerance ? band.height : firstBreak(band);
        if (m_y + m_heads->height + needed > bottom() + kTolerance && !atTop())
            continueOnNewSheet();
        else
            putHeads();
        first = currentSheet();
    }
    for (;;) {
        const double room = bottom() - m_y;
        if (band.height <= room + kTolerance) {
            put(band, QPointF(m_margin, m_y));
            m_y += band.height;
            return first.value_or(currentSheet());
        }
        const double cut = lastBreakWithin(band, room);
        if (!atTop() && (band.height <= freshRoom() + kTolerance || cut <= 0)) {
            continueOnNewSheet();
            continue;
        }
        if (cut <= 0) {
            // Not one line fits a whole sheet: the band stands as it is.
            put(band, QPointF(m_margin, m_y));
            m_y += band.height;
            return first.value_or(currentSheet());
        }
        auto [head, tail] = splitBand(band, cut);
        put(head, QPointF(m_margin, m_y));
        first = first.value_or(currentSheet());
        if (tail.items.isEmpty()) {
            m_y = bottom();
            return *first;
        }
        continueOnNewSheet();
        band = tail;
    }
}

void SheetFlow::finish()
{
    put(m_footer, QPointF(m_margin, bottom()));
}

void SheetFlow::startSheet(bool headed)
{
    m_document.sheets.append(Sheet{m_paper, {}});
    m_y = headed ? m_inset : m_margin;
    if (headed) {
        m_document.pageNumbers << Document::ItemAt{currentSheet(), int(m_document.sheets.last().items.size()) + kPageNumberItem};
        put(m_heading, QPointF(m_inset, m_y));
        m_y += m_heading.height;
    }
    m_top = m_y;
}

void SheetFlow::continueOnNewSheet()
{
    finish();
    startSheet(true);
    if (m_heads) {
        putHeads();
        m_top = m_y;
    }
}

void SheetFlow::putHeads()
{
    put(*m_heads, QPointF(m_margin, m_y));
    m_y += m_heads->height;
    m_headsPending = false;
}

void SheetFlow::put(const LaidBand &band, QPointF origin)
{
    Sheet &sheet = m_document.sheets.last();
    for (const LaidItem &laid : band.items) {
        PlacedItem item = laid.placed;
        moveItem(item, origin);
        if (laid.overflow.continues())
            m_document.continued << Document::Continued{{currentSheet(), int(sheet.items.size())}, laid.overflow};
        if (!laid.numbered.isEmpty())
            m_document.numbered << Document::Numbered{{currentSheet(), int(sheet.items.size())}, laid.numbered, laid.alignment};
        sheet.items << item;
    }
}

double SheetFlow::bottom() const
{
    return m_paper.height() - m_inset - m_footer.height;
}

double SheetFlow::freshRoom() const
{
    return bottom() - m_inset - m_heading.height - (m_heads ? m_heads->height : 0);
}

bool SheetFlow::atTop() const
{
    return m_y <= m_top + kTolerance;
}

int SheetFlow::currentSheet() const
{
    return int(m_document.sheets.size()) - 1;
}

}  // namespace tav::report
