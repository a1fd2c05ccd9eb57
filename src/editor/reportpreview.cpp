#include "editor/reportpreview.h"

#include "printing/documents.h"
#include "printing/engine/paint.h"
#include "ui/dialogs.h"
#include "ui/windowplace.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSize>
#include <QToolBar>
#include <memory>

namespace tav {

QPrintPreviewDialog *makeReportPreview(Dialogs &dialogs, const QList<report::Sheet> &sheets, const QString &title, QWidget *parent)
{
    auto *preview = new QPrintPreviewDialog(parent);
    preview->printer()->setDocName(title);
    preview->setWindowTitle(title);
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [sheets](QPrinter *target) { report::paintSheets(sheets, *target); });
    if (auto *toolBar = preview->findChild<QToolBar *>()) {
        toolBar->addSeparator();
        QAction *exportPdf = toolBar->addAction(QStringLiteral("Export PDF"));
        exportPdf->setObjectName(QStringLiteral("exportPdf"));
        QObject::connect(exportPdf, &QAction::triggered, preview, [&dialogs, preview, sheets, title] {
            const QString file = dialogs.saveFileName(preview, QStringLiteral("Export PDF"), title + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF files (*.pdf)"));
            if (!file.isEmpty() && !writePdf(sheets, file))
                dialogs.warning(kWarningCaption, QStringLiteral("The file %1 cannot be written.").arg(file));
        });
    }
    return preview;
}

void previewReport(Dialogs &dialogs, const QList<report::Sheet> &sheets, const QString &title, QWidget *parent)
{
    std::unique_ptr<QPrintPreviewDialog> preview(makeReportPreview(dialogs, sheets, title, parent));
    // A page shows whole on a large screen; on a 768-pixel one the window still fits.
    fitOnScreen(*preview, QSize(1000, 900));
    dialogs.execModal(*preview);
}

}  // namespace tav
