#pragma once

#include "printing/engine/layout.h"

class QPagedPaintDevice;
class QPainter;

namespace tav::report {

// Paints laid-out sheets on a printer, a PDF or a preview, one sheet a page.
void paintSheets(const QList<Sheet> &sheets, QPagedPaintDevice &device);
void paintSheet(QPainter &painter, const Sheet &sheet, double dotsPerMm);

}  // namespace tav::report
