#pragma once

#include "printing/engine/layout.h"

#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace tav::report {

// Paints laid-out sheets one after another on a printer or a PDF, each on a page of its paper, so
// a long run need not hold all its sheets at once.
class SheetPainter {
public:
    explicit SheetPainter(QPagedPaintDevice &device);
    ~SheetPainter();
    SheetPainter(const SheetPainter &) = delete;
    SheetPainter &operator=(const SheetPainter &) = delete;

    void paint(const Sheet &sheet);

private:
    QPagedPaintDevice &m_device;
    std::unique_ptr<QPainter> m_painter;
};

// Paints laid-out sheets on a printer, a PDF or a preview, one sheet a page.
void paintSheets(const QList<Sheet> &sheets, QPagedPaintDevice &device);
void paintSheet(QPainter &painter, const Sheet &sheet, double dotsPerMm);

}  // namespace tav::report
