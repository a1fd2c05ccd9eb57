/*
 * Builds the sheets of a report from its pages and data sets. layoutReport writes the visible
 * pages one by one through a PageWriter, which resolves field references as it lays out each band
 * and hands the band to its SheetFlow. Texts that overflow are collected in the shared Document
 * and continued after the last page. Page numbers and totals come at the very end, when no more
 * sheets can be added.
 */
#include "printing/engine/layout.h"

#include "data/dataset.h"
#include "data/datetext.h"
#include "printing/engine/continuation.h"
#include "printing/engine/sheetheading.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace tav::report {

namespace {

int rowFor(const DataSet &dataSet, const DataSet *bandSet, int row)
{
    // The band's row applies only when the reference reaches the very same data set object.
    // Otherwise the current row is used, then the first, and -1 says there is no row to read.
    if (&dataSet == bandSet && row >= 0)
        return row;
    if (dataSet.recNo() >= 0)
        return dataSet.recNo();
    return dataSet.isEmpty() ? -1 : 0;
}

// Lays one page out: its fixed objects on its first sheet, then its bands down as many sheets as
// they need.
class PageWriter {
public:
    PageWriter(const Page &page, const ReportData &data, Document &document)
        : m_page(page), m_data(data), m_flow(document, page.paper, page.margin, footer())
    {}

    void write()
    {
        QList<ReportObject> fixed = m_page.background;
        fixed << m_page.objects;
        m_flow.begin(false, layOut(fixed, 0, nullptr, -1));
        for (const Band &band : m_page.bands) {
            switch (band.kind) {
            case Band::Kind::PageFooter:
                // Footers were already laid out in the constructor and handed to the flow.
                continue;
            case Band::Kind::ColumnHeader:
                // The `continue` skips endHeads below, so successive column headers add up and
                // stay in force for the next title or data band.
                m_flow.headWith(layOut(band.objects, band.height, nullptr, -1));
                continue;
            case Band::Kind::Title:
                m_flow.place(layOut(band.objects, band.height, nullptr, -1));
                break;
            case Band::Kind::MasterData:
            case Band::Kind::DetailData:
                repeat(band);
                break;
            }
            m_flow.endHeads();
        }
        // Ends column headers that no other band followed.
        m_flow.endHeads();
        m_flow.finish();
    }

private:
    LaidBand layOut(const QList<ReportObject> &objects, double height, const DataSet *dataset, int row) const
    {
        return layOutBand(objects, height, [&](const QString &text) { return resolveFields(text, m_data, dataset, row); });
    }

    // The page footers, one under the other.
    LaidBand footer() const
    {
        LaidBand footer;
        for (const Band &band : m_page.bands) {
            if (band.kind != Band::Kind::PageFooter)
                continue;
            const LaidBand laid = layOut(band.objects, band.height, nullptr, -1);
            for (LaidItem item : laid.items) {
                moveItem(item.placed, QPointF(0, footer.height));
                footer.items << item;
            }
            footer.height += laid.height;
        }
        return footer;
    }

    // A data band once a row of its data set; a detail band over the same data set as its master
    // prints only the master's row.
    void repeat(const Band &band, const DataSet *masterSet = nullptr, int masterRow = -1)
    {
        const DataSet *rows = m_data.value(band.dataset);
        if (!rows || !rows->isOpen())
            return;
        // A detail over the master's own data set runs once: at master row 3 the loop covers 3 up
        // to 4. Over another data set it runs through all rows again for each master row.
        const bool followsMaster = rows == masterSet;
        for (int row = followsMaster ? masterRow : 0; row < (followsMaster ? masterRow + 1 : rows->recordCount()); ++row) {
            m_flow.place(layOut(band.objects, band.height, rows, row));
            for (const Band &detail : band.details)
                repeat(detail, rows, row);
        }
    }

    const Page &m_page;
    const ReportData &m_data;
    // Must stay declared after m_page and m_data: its initializer calls footer(), which reads
    // both.
    SheetFlow m_flow;
};

}  // namespace

QString printedText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.time() == QTime(0, 0) ? dateText(dateTime.date()) : tav::dateTimeText(dateTime);
    }
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // 120.0 prints as "120" and 2.5 as "2.5". The limit keeps the cast within the range of
        // qint64; larger numbers take the 15-digit form.
        if (std::floor(number) == number && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    default:
        return value.toString();
    }
}

QString resolveFields(const QString &text, const ReportData &data, const DataSet *bandSet, int row)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    // Captures the data set, the field and the optional datetime suffix. Only the original text is
    // searched, so brackets inside a field's value are not resolved in turn.
    static const QRegularExpression reference(QStringLiteral(R"re(\[(\w+)\."(\w+)"(:datetime)?\])re"));
    QString result;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(last, match.capturedStart() - last);
        // Moving past the reference before it is looked up means that one with no open data set,
        // field or row prints as nothing, while the text around it stays.
        last = match.capturedEnd();
        if (match.captured() == kPrintDate) {
            result += QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
            continue;
        }
        const DataSet *dataSet = data.value(match.captured(1));
        if (!dataSet || !dataSet->isOpen() || !dataSet->hasField(match.captured(2)))
            continue;
        const int index = rowFor(*dataSet, bandSet, row);
        if (index < 0)
            continue;
        const QVariant value = dataSet->value(index, match.captured(2));
        // The suffix has no effect on values that are not date-times.
        const bool withTime = match.hasCaptured(3) && value.typeId() == QMetaType::QDateTime;
        result += withTime ? dateTimeText(value.toDateTime()) : printedText(value);
    }
    result += text.mid(last);
    return result;
}

QList<Sheet> layoutReport(const Report &report, const ReportData &data)
{
    Document document;
    document.heading = report.heading;
    document.patient = resolveFields(report.heading.patient, data);
    const Page *last = nullptr;
    for (const Page &page : report.pages) {
        if (!page.visible)
            continue;
        PageWriter(page, data, document).write();
        last = &page;
    }
    // Continuation sheets take the paper of the last visible page; with no visible page there are
    // none.
    if (last)
        addContinuationSheets(document, last->paper);
    // The total is taken after the continuation sheets are added, so they count too.
    const QString total = QString::number(document.sheets.size());
    for (const Document::ItemAt &pageNumber : document.pageNumbers)
        numberPage(document.item(pageNumber), pageNumber.sheet + 1, int(document.sheets.size()));
    for (const Document::Numbered &numbered : document.numbered) {
        QString text = numbered.text;
        text.replace(QLatin1String(kPageNumber), QString::number(numbered.at.sheet + 1)).replace(QLatin1String(kTotalPages), total);
        // Breaks the text again at the font already chosen, now with real numbers: on index 1 of
        // five sheets the placeholders become 2 and 5.
        setBoxText(document.item(numbered.at), text, numbered.alignment);
    }
    return document.sheets;
}

}  // namespace tav::report
