#pragma once

#include "printing/formparts.h"

namespace tav::report {

// A page of one of the hospital's own forms on letter paper, drawn as the page's background:
// captioned boxes with each value placed inside its box. The page has no margin, so places are
// measured from the paper's corner; the form keeps a border of its own.
class DrawnForm {
public:
    static constexpr double kLeft = 10;
    static constexpr double kWidth = 195.9;
    static constexpr double kRight = kLeft + kWidth;
    static constexpr double kCaptionHeight = 3.6;

    DrawnForm()
    {
        m_page.paper = QSizeF(215.9, 279.4);
        m_page.margin = 0;
    }

    // The letterhead across the top and the form's title under it; returns where the boxes begin.
    double heading(const QString &title)
    {
        m_page.background << letterhead(kLeft, 7, kWidth)
                          << text(QRectF(kLeft, 7 + kLetterheadHeight, kWidth, 7), title, titleFont(13), Qt::AlignCenter);
        return 7 + kLetterheadHeight + 8;
    }

    // A box with its caption in the top left corner.
    void captionedBox(const QRectF &rect, const QString &caption)
    {
        m_page.background << box(rect)
                          << text(QRectF(rect.x() + 0.6, rect.y() + 0.2, rect.width() - 1.2, kCaptionHeight - 0.2), caption, labelFont(7));
    }

    // A captioned box with its value below the caption: one line, or a text wrapping within the
    // rest of the box. `name` names the value where it continues on a continuation sheet.
    ReportObject &boxedValue(const QRectF &rect, const QString &caption, const QString &reference, const QString &name, bool wrap = false)
    {
        captionedBox(rect, caption);
        const QRectF inside = rect.adjusted(1, kCaptionHeight + 0.2, -1, -0.4);
        m_page.objects << captioned(wrap ? wrapped(inside, reference, dataFont()) : text(inside, reference, dataFont()), name);
        return m_page.objects.last();
    }

    // A row of captioned boxes, side by side from the form's left border.
    struct Cell {
        double width;
        const char *caption;
        QString reference;
        const char *name;  // names the value on a continuation sheet
    };
    void boxRow(double y, double height, const QList<Cell> &cells)
    {
        double left = kLeft;
        for (const Cell &cell : cells) {
            boxedValue(QRectF(left, y, cell.width, height), QLatin1String(cell.caption), cell.reference, QLatin1String(cell.name));
            left += cell.width;
        }
    }

    Page &page() { return m_page; }

private:
    Page m_page;
};

}  // namespace tav::report
