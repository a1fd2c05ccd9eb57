/*
 * Lets the user search diagnosis codes by code or description and pick one. The window keeps no
 * list of its own: a search fills the query passed in, the grid shows that query through its
 * model, and chosenCode reads the picked row back from it. The search button and F3 both end in
 * SearchCodes. Showing the window only centres it; the first search and the reset of the filter
 * are FormShow's, which showEvent does not call.
 */
#include "editor/fbrwICD.h"

#include "data/query.h"
#include "ui/databaseslot.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/enterkey.h"
#include "ui/searchbox.h"
#include "ui/windowplace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

Tf_brwICD::Tf_brwICD(Query &codes, Dialogs &dialogs, QWidget *parent) : QDialog(parent), m_codes(codes), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_brwICD"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(720, 460);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Filter"), this));
    modeBox = new QComboBox(this);
    modeBox->setObjectName(QStringLiteral("icdSearchMode"));
    modeBox->addItems({QStringLiteral("Code"), QStringLiteral("Description")});
    // No mode until the first showing has searched (with none, it lists nothing).
    modeBox->setCurrentIndex(-1);
    top->addWidget(modeBox);
    searchBox = new SearchBox(this);
    searchBox->setObjectName(QStringLiteral("icdSearchBox"));
    // Brings the box's key presses and focus changes to eventFilter, for F3 and for selecting the
    // text.
    searchBox->installEventFilter(this);
    top->addWidget(searchBox, 1);

    GridColumn code{QStringLiteral("CODE"), QStringLiteral("CODE")};
    code.sample = QStringLiteral("J18.9 WIDE");
    GridColumn description{QStringLiteral("DESCRIPTION"), QStringLiteral("DESCRIPTION")};
    description.takesRemainingWidth = true;
    description.sample = QStringLiteral("PNEUMONIA, UNSPECIFIED ORGANISM");
    m_model = new DataSetModel(codes, {code, description}, this);
    grid = new DataGrid(*m_model, this);
    grid->setObjectName(QStringLiteral("icdCodeGrid"));

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("icdOkButton"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("icdCancelButton"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {okButton, cancelButton}) {
        // Enter in the search box searches; it does not close the window.
        button->setAutoDefault(false);
        button->setMinimumSize(90, 30);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addWidget(grid, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    moveOnWithEnter(this);
    connect(searchBox, &SearchBox::searchRequested, this, &Tf_brwICD::cxButtonEdit2PropertiesButtonClick);
    // OK closes the window without checking for a row, so the caller must be ready for chosenCode
    // to return nothing.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The search comes before the reset, so it uses the mode and text the boxes still hold from
// before. Setting the mode afterwards starts no search, as nothing is connected to modeBox.
void Tf_brwICD::FormShow()
{
    SearchCodes(searchBox->text());
    modeBox->setCurrentIndex(0);
    searchBox->clear();
    searchBox->setFocus();
}

// The box's index is cast straight to the search mode, so the order of its items must match the
// values of icd::SearchMode: 0 for Code, 1 for Description.
void Tf_brwICD::SearchCodes(const QString &filter)
{
    // A refused search leaves the grid without a result; the window stays open for another.
    runReportingDatabaseErrors(m_dialogs,
                               [&] { icd::SearchCodes(m_codes, static_cast<icd::SearchMode>(modeBox->currentIndex()), filter); });
}

void Tf_brwICD::cxButtonEdit2PropertiesButtonClick()
{
    SearchCodes(searchBox->text());
}

void Tf_brwICD::cxButtonEdit2KeyDown(int key)
{
    if (key == Qt::Key_F3)
        SearchCodes(searchBox->text());
}

void Tf_brwICD::cxButtonEdit2Enter()
{
    searchBox->selectAll();
}

// Returns nothing when the query is closed or empty. Otherwise the grid's current row counts, or
// the first one when there is none: a currentDataRow of -1 gives row 0, and 3 gives row 3.
std::optional<icd::ChosenCode> Tf_brwICD::chosenCode() const
{
    if (!m_codes.isOpen() || m_codes.isEmpty())
        return std::nullopt;
    const int clicked = grid->currentDataRow();
    const int row = clicked >= 0 ? clicked : 0;
    return icd::ChosenCode{m_codes.value(row, QStringLiteral("ID")), m_codes.text(row, QStringLiteral("CODE")),
                           m_codes.text(row, QStringLiteral("DESCRIPTION"))};
}

// Only looks on: the event goes to the base class afterwards, so the box still gets its keys and
// focus.
bool Tf_brwICD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == searchBox) {
        switch (event->type()) {
        case QEvent::KeyPress:
            cxButtonEdit2KeyDown(static_cast<QKeyEvent *>(event)->key());
            break;
        case QEvent::FocusIn:
            cxButtonEdit2Enter();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_brwICD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

}  // namespace tav
