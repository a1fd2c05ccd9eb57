/*
 * Lists an admission's diagnoses and lets the user add one from the code picker or cancel one. The
 * grid shows qry_icdrecord through a model, and both buttons work on the stored records through
 * the icd functions, not on the grid. After an attempt to add or delete, the list is read again,
 * so it shows what is stored whether the attempt succeeded, failed or was declined.
 */
#include "editor/pages/diagnosispanel.h"

#include "admission/icd.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/session.h"
#include "editor/editordata.h"
#include "editor/editorpage.h"
#include "editor/editorstate.h"
#include "editor/fbrwICD.h"
#include "ui/databaseslot.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/dialogs.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tav {

// The picker is made once and used for each addition, so what it keeps between showings lasts as
// long as the panel. The context is held by reference and must outlive the panel.
DiagnosisPanel::DiagnosisPanel(EditorContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    EditorData &editorData = context.data;
    picker = new Tf_brwICD(editorData.brw_icdcode, context.dialogs, this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Diagnosis / ICD 10 Code"), this), 1);
    addButton = new QToolButton(this);
    addButton->setObjectName(QStringLiteral("btnAdd"));
    addButton->setIcon(addIcon());
    addButton->setToolTip(QStringLiteral("Add"));
    deleteButton = new QToolButton(this);
    deleteButton->setObjectName(QStringLiteral("btnDelete"));
    deleteButton->setIcon(deleteIcon());
    deleteButton->setToolTip(QStringLiteral("Delete"));
    top->addWidget(addButton);
    top->addWidget(deleteButton);

    GridColumn code{QStringLiteral("CODE"), QStringLiteral("CODE")};
    code.sample = QStringLiteral("J18.9 WIDE");
    GridColumn description{QStringLiteral("DESCRIPTION"), QStringLiteral("DESCRIPTION")};
    description.wraps = true;
    description.takesRemainingWidth = true;
    description.sample = QStringLiteral("PNEUMONIA, UNSPECIFIED");
    // A deleted diagnosis stays listed, struck through; it is not printed.
    for (GridColumn *column : {&code, &description}) {
        // The font is worked out for each row from the diagnoses passed in. The function captures
        // nothing, so it stays valid after the constructor's local columns are gone.
        column->font = [](const DataSet &diagnoses, int row) {
            QFont font;
            if (icd::isCancelled(diagnoses, row))
                font.setStrikeOut(true);
            return font;
        };
    }
    m_model = new DataSetModel(editorData.qry_icdrecord, {code, description}, this);
    grid = new DataGrid(*m_model, this);
    grid->setObjectName(QStringLiteral("diagnosisGrid"));
    // Each diagnosis shows whole: its row grows to its text.
    grid->setWordWrap(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    connectReportingDatabaseErrors(m_context.dialogs, addButton, &QToolButton::clicked, this, &DiagnosisPanel::btnAddClick);
    connectReportingDatabaseErrors(m_context.dialogs, deleteButton, &QToolButton::clicked, this, &DiagnosisPanel::btnDeleteClick);
}

// Reads by the editor's current refid, so it must be called again when that changes.
void DiagnosisPanel::GETICDRECORD()
{
    icd::GETICDRECORD(m_context.data.qry_icdrecord, m_context.state.refid);
}

// Shows the picker modally and stores the code only on OK. Cancel skips to the reading at the end.
void DiagnosisPanel::btnAddClick()
{
    EditorContext &c = m_context;
    picker->setWindowTitle(QStringLiteral("Select ICD"));
    picker->FormShow();
    if (c.dialogs.execModal(*picker) == QDialog::Accepted) {
        const std::optional<icd::ChosenCode> chosen = picker->chosenCode();
        // Database errors are caught here so that they do not leave the method before the list is
        // read again.
        try {
            // The test of chosen comes first, so an empty optional is not dereferenced.
            if (!chosen || !icd::addDiagnosis(c.data, c.state.refid, *chosen, c.data.session.userid))
                c.dialogs.information(kInformationCaption, QStringLiteral("Diagnosis already exist"));
        } catch (const DbError &error) {
            c.dialogs.error(kErrorCaption, error.serverText());
        }
    }
    GETICDRECORD();
}

// Cancels the selected diagnosis after a confirmation. With an empty list, or a row that is
// already cancelled, it returns without asking or reading again.
void DiagnosisPanel::btnDeleteClick()
{
    EditorContext &c = m_context;
    const Query &diagnoses = c.data.qry_icdrecord;
    if (!diagnoses.isOpen() || diagnoses.isEmpty())
        return;
    const int selected = grid->currentDataRow();
    // Without a selection in the grid the query's current record is used, and a negative record
    // number becomes 0: selected -1 with recNo -1 gives row 0, which exists because the list is
    // not empty.
    const int row = selected >= 0 ? selected : std::max(diagnoses.recNo(), 0);
    // A deleted diagnosis has nothing left to delete.
    if (icd::isCancelled(diagnoses, row))
        return;
    // The ID is taken before the question is asked, so the answer applies to the row that was
    // selected at that moment.
    const qint64 id = diagnoses.value(row, QStringLiteral("ID")).toLongLong();
    if (c.dialogs.confirm(kConfirmationCaption, QStringLiteral("Continue to delete this record?"))) {
        try {
            // Handlers are tried in order, so the one for a changed record must stay ahead of the
            // general one to give its own message.
            icd::cancelDiagnosis(c.data, id, c.data.session.userid);
        } catch (const RecordChangedError &) {
            c.dialogs.warning(kWarningCaption, QStringLiteral("This diagnosis was deleted or changed at another workstation. The "
                                                              "diagnoses are shown as they are stored."));
        } catch (const DbError &error) {
            c.dialogs.error(kErrorCaption, error.serverText());
        }
    }
    GETICDRECORD();
}

}  // namespace tav
