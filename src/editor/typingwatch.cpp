/*
 * Hooks the editor's input up to the journal, in one call made after the controls exist, since the
 * binder search finds just those present at that moment. Field binders and the medicine grid
 * report to the journal, and order rows go back through the orders page.
 */
#include "editor/typingwatch.h"

#include "admission/document.h"
#include "data/query.h"
#include "editor/editordata.h"
#include "editor/editorjournal.h"
#include "editor/editorpages.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/drugspage.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

#include <QTabWidget>

namespace tav {

void watchEditorTyping(EditorJournal &journal, QWidget &editor, QTabWidget &area, const EditorPages &pages, EditorData &data,
                       Dialogs &dialogs)
{
    for (FieldBinder *binder : editor.findChildren<FieldBinder *>())
        journal.watch(*binder);
    DrugsPage *drugs = pages.drugs;
    // A tab caption broken over two lines is joined with a space, so the journal gets it as one
    // line.
    journal.watchGrid(drugs->linesModel(), QStringLiteral("HIS_PHICDRUGS"), area.tabText(editortab::kDrugs).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                      [drugs] { return drugs->hasUnsavedChanges(); });
    DoctorOrdersPage *orders = pages.orders;
    journal.restoreRowsThrough(data.qry_DocOrder, [orders](const std::vector<JournalValue> &typed) { return orders->restoreOrder(typed); });
    // With the editor as context the connection ends with it; `dialogs` is held by reference and
    // must live as long.
    QObject::connect(&journal, &EditorJournal::writeFailed, &editor, [&dialogs](const QString &reason) {
        dialogs.warning(kWarningCaption, QStringLiteral("What is typed cannot be kept in this workstation's journal until it is saved, so a "
                                                        "power cut would lose it: %1")
                                             .arg(reason));
    });
}

}  // namespace tav
