#include "printing/engine/layout.h"

#include "data/dataset.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

namespace tav::report {

namespace {

constexpr double kMeasuringDpi = 1200.0;
constexpr double kMmPerInch = 25.4;

int rowFor(const DataSet &dataSet, const DataSet *bandSet, int row)
{
    if (&dataSet == bandSet && row >= 0)
        return row;
    if (dataSet.recNo() >= 0)
        return dataSet.recNo();
    return dataSet.isEmpty() ? -1 : 0;
}

class SheetWriter {
public:
    SheetWriter(const Page &page, const ReportData &data, QList<Sheet> &sheets) : m_page(page), m_data(data), m_sheets(sheets)
    {
        for (const Band &band : page.bands) {
            if (band.kind == Band::Kind::PageFooter)
                m_footerHeight += band.height;
        }
    }

    void write()
    {
        startSheet(true);
        for (const Band &band : m_page.bands) {
            switch (band.kind) {
            case Band::Kind::PageFooter:
                break;
            case Band::Kind::Title:
                printBand(band, nullptr, -1);
                break;
            case Band::Kind::MasterData:
            case Band::Kind::DetailData:
                repeat(band);
                break;
            }
        }
        finishSheet();
    }

private:
    // A data band once a row of its data set; a detail band over the same data set as its master
    // prints only the master's row.
    void repeat(const Band &band, const DataSet *masterSet = nullptr, int masterRow = -1)
    {
        const DataSet *rows = m_data.value(band.dataset);
        if (!rows || !rows->isOpen())
            return;
        const bool followsMaster = rows == masterSet;
        for (int row = followsMaster ? masterRow : 0; row < (followsMaster ? masterRow + 1 : rows->recordCount()); ++row) {
            printBand(band, rows, row);
            for (const Band &detail : band.details)
                repeat(detail, rows, row);
        }
    }

    PlacedItem place(const ReportObject &object, const DataSet *dataset, int row, QPointF origin) const
    {
        PlacedItem item;
        item.kind = object.kind;
        item.rect = object.rect.translated(origin);
        item.font = object.font;
        item.alignment = object.alignment;
        item.wrap = object.wrap;
        item.outlined = object.outlined;
        item.filled = object.filled;
        item.lineWidth = object.lineWidth;
        item.picture = object.picture;
        const QString text = resolveFields(object.text, m_data, dataset, row);
        if (object.kind == ReportObject::Kind::Mark)
            item.checked = text == QLatin1String("P");
        else
            item.text = text;
        return item;
    }

    void printBand(const Band &band, const DataSet *dataset, int row)
    {
        QList<PlacedItem> items;
        double height = band.height;
        for (const ReportObject &object : band.objects) {
            PlacedItem item = place(object, dataset, row, {});
            if (object.kind == ReportObject::Kind::Text && object.stretch) {
                const double needed = textHeight(item.text, item.font, item.rect.width(), true) + 0.6;
                item.rect.setHeight(qMax(item.rect.height(), needed));
                height = qMax(height, item.rect.bottom());
            }
            items << item;
        }
        const double bottom = m_page.paper.height() - m_page.margin - m_footerHeight;
        if (m_y + height > bottom + 1e-6 && m_y > m_page.margin + 1e-6) {
            finishSheet();
            startSheet(false);
        }
        for (PlacedItem &item : items) {
            item.rect.translate(m_page.margin, m_y);
            m_sheets.last().items << item;
        }
        m_y += height;
    }

    void startSheet(bool first)
    {
        m_sheets.append(Sheet{m_page.paper, {}});
        m_y = m_page.margin;
        if (!first)
            return;
        for (const ReportObject &object : m_page.background)
            m_sheets.last().items << place(object, nullptr, -1, {});
        for (const ReportObject &object : m_page.objects)
            m_sheets.last().items << place(object, nullptr, -1, {});
    }

    void finishSheet()
    {
        double y = m_page.paper.height() - m_page.margin - m_footerHeight;
        for (const Band &band : m_page.bands) {
            if (band.kind != Band::Kind::PageFooter)
                continue;
            for (const ReportObject &object : band.objects)
                m_sheets.last().items << place(object, nullptr, -1, QPointF(m_page.margin, y));
            y += band.height;
        }
    }

    const Page &m_page;
    const ReportData &m_data;
    QList<Sheet> &m_sheets;
    double m_footerHeight = 0;
    double m_y = 0;
};

}  // namespace

QString printedText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.time() == QTime(0, 0) ? dateTime.toString(QStringLiteral("MM/dd/yyyy"))
                                              : dateTime.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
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
    static const QRegularExpression reference(QStringLiteral(R"re(\[(\w+)\."(\w+)"\])re"));
    QString result;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const DataSet *dataSet = data.value(match.captured(1));
        if (!dataSet || !dataSet->isOpen() || !dataSet->hasField(match.captured(2)))
            continue;
        const int index = rowFor(*dataSet, bandSet, row);
        if (index >= 0)
            result += printedText(dataSet->value(index, match.captured(2)));
    }
    result += text.mid(last);
    return result;
}

double textHeight(const QString &text, const QFont &font, double widthMm, bool wrap)
{
    static const QImage measuringDevice = [] {
        QImage image(8, 8, QImage::Format_Mono);
        const int dotsPerMeter = int(kMeasuringDpi / kMmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    const QFontMetricsF metrics(font, &measuringDevice);
    if (text.isEmpty())
        return metrics.height() * kMmPerInch / kMeasuringDpi;
    const double widthDots = widthMm / kMmPerInch * kMeasuringDpi;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthDots, 1e7), (wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, text);
    return bounds.height() * kMmPerInch / kMeasuringDpi;
}

QList<Sheet> layoutReport(const Report &report, const ReportData &data)
{
    QList<Sheet> sheets;
    for (const Page &page : report.pages) {
        if (page.visible)
            SheetWriter(page, data, sheets).write();
    }
    return sheets;
}

}  // namespace tav::report
