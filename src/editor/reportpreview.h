#pragma once

#include "printing/engine/layout.h"

class QPrintPreviewDialog;
class QWidget;

namespace tav {

class Dialogs;

// The preview of a printed document, from which the user prints; it also offers "Export PDF".
// The caller shows it modally.
QPrintPreviewDialog *makeReportPreview(Dialogs &dialogs, const QList<report::Sheet> &sheets, const QString &title,
                                       QWidget *parent = nullptr);

// Shows the preview modally through the program's dialogs.
void previewReport(Dialogs &dialogs, const QList<report::Sheet> &sheets, const QString &title, QWidget *parent = nullptr);

}  // namespace tav
