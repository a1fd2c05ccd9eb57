/*
 * Lists the accounts of one query in a grid and runs the commands that search, add and edit them.
 * Add and Edit put a row of that query into the editing state; showCredentials hands it to the
 * credentials callback, stores it through storeAccount, and then reads the list again, asks again
 * or discards the row. The grid and the query have a current row each, which selectCurrent and
 * followCurrentRow keep in step. The query holds both the list and the account being typed, so a
 * pending search must be stopped before the credentials window opens.
 */
#include "users/fUsers.h"

#include "data/dberror.h"
#include "data/query.h"
#include "data/session.h"
#include "ui/databaseslot.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/searchbox.h"
#include "ui/windowplace.h"
#include "users/useraccounts.h"
#include "users/userdata.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

namespace {

const QString kChangedElsewhere = QStringLiteral("This account was changed at another workstation in the meantime, so your changes were "
                                                 "not saved. The accounts are shown as they are stored.");

QIcon flagIcon(bool set)
{
    return set ? doneIcon() : notDoneIcon();
}

QList<GridColumn> userColumns()
{
    GridColumn loginName{QStringLiteral("USER NAME"), QStringLiteral("LOGINNAME")};
    // The widest login name the column takes: ten wide capitals.
    loginName.sample = QString(10, QLatin1Char('W'));
    GridColumn name{QStringLiteral("NAME"), QStringLiteral("NAME")};
    name.sample = QStringLiteral("SANTOS, JOSE RIZALINO M., MD");
    name.takesRemainingWidth = true;
    GridColumn doctor{QStringLiteral("DOCTOR"), QStringLiteral("ISDOCTOR"), Qt::AlignCenter};
    // ISDOCTOR is calculated, not stored: installUserCalculations derives it from PFID, so a PFID
    // of 0 or null shows the not-done icon and 1 the done icon.
    doctor.icon = [](const QVariant &isDoctor) {
        return flagIcon(isDoctor.toBool());
    };
    GridColumn pharmacy{QStringLiteral("RX ACCESS"), QStringLiteral("PHARMACYACCESS"), Qt::AlignCenter};
    // The flag is text, and QVariant's toBool would turn "N" into true; isGranted accepts only
    // "Y".
    pharmacy.icon = [](const QVariant &flag) {
        return flagIcon(isGranted(flag));
    };
    return {loginName, name, doctor, pharmacy};
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setMinimumSize(80, 30);
    // Enter in the search box searches; it never presses a button.
    pushButton->setAutoDefault(false);
    return pushButton;
}

}  // namespace

Tf_Users::Tf_Users(UserData &userData, Dialogs &dialogs, AskCredentials askCredentials, QWidget *parent)
    : QDialog(parent), m_data(userData), m_dialogs(dialogs), m_askCredentials(std::move(askCredentials))
{
    setObjectName(QStringLiteral("f_Users"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Users"));
    // Other windows stay usable while the list is open, so the session or the query can change
    // under it. That is why the commands check both again.
    setModal(false);
    resize(660, 440);

    addButton = button(QStringLiteral("&Add"), "cxButton3", this);
    editButton = button(QStringLiteral("&Edit"), "cxButton1", this);
    closeButton = button(QStringLiteral("&Close"), "cxButton2", this);
    auto *searchLabel = new QLabel(QStringLiteral("Search:"), this);
    searchLabel->setObjectName(QStringLiteral("cxLabel1"));
    searchBox = new SearchBox(this);
    searchBox->setObjectName(QStringLiteral("cxButtonEdit1"));
    searchBox->setMinimumWidth(220);
    searchLabel->setBuddy(searchBox);
    auto *top = new QHBoxLayout;
    for (QPushButton *pushButton : {addButton, editButton, closeButton})
        top->addWidget(pushButton);
    top->addStretch(1);
    top->addWidget(searchLabel);
    top->addWidget(searchBox);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildList(), 1);

    searchTimer.setSingleShot(true);
    searchTimer.setInterval(kSearchPauseMs);
    // Add and Edit may already have begun an edit when a database error ends them, so their
    // connections also get this cleanup. A search begins no edit and goes without it.
    const auto giveUpTyping = [this] {
        cancelTyping();
    };
    connectReportingDatabaseErrors(m_dialogs, addButton, &QPushButton::clicked, this, &Tf_Users::AddExecute, giveUpTyping);
    connectReportingDatabaseErrors(m_dialogs, editButton, &QPushButton::clicked, this, &Tf_Users::EditExecute, giveUpTyping);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connectReportingDatabaseErrors(m_dialogs, searchBox, &SearchBox::searchRequested, this, &Tf_Users::search);
    // Every edit restarts the pause: keys at 0, 300 and 600 ms give one search at 1000 ms.
    // textEdited reports the user's typing only, so clearing the box in UsersExecute starts no
    // search.
    connect(searchBox, &QLineEdit::textEdited, &searchTimer, qOverload<>(&QTimer::start));
    connectReportingDatabaseErrors(m_dialogs, &searchTimer, &QTimer::timeout, this, &Tf_Users::search);
}

Tf_Users::~Tf_Users() = default;

QWidget *Tf_Users::buildList()
{
    auto *panel = new QWidget(this);
    m_model = new DataSetModel(accounts(), userColumns(), this);
    userGrid = new DataGrid(*m_model, panel);
    userGrid->setObjectName(QStringLiteral("cxGrid1"));
    userGrid->setEmptyText(QStringLiteral("No Display To Display"));
    userGrid->setIconSize(QSize(16, 16));
    connectReportingDatabaseErrors(m_dialogs, userGrid, &QAbstractItemView::doubleClicked, this, &Tf_Users::EditExecute,
                                   [this] { cancelTyping(); });
    // A view gets a new selection model whenever a model is set on it, so this connection holds
    // only for the model the grid has now.
    connect(userGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tf_Users::followCurrentRow);

    // The footer: the count of accounts listed, under the first column.
    countLabel = new QLabel(panel);
    countLabel->setObjectName(QStringLiteral("countLabel"));
    countLabel->setStyleSheet(QStringLiteral("padding: 3px 6px; border: 1px solid #b8b8b8; border-top: none; background: #f4f4f4;"));
    connect(m_model, &QAbstractItemModel::modelReset, this, &Tf_Users::showCount);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &Tf_Users::showCount);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &Tf_Users::showCount);
    // No model signal has come yet, so the label would stay blank without this first call.
    showCount();

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(userGrid, 1);
    layout->addWidget(countLabel);
    return panel;
}

Query &Tf_Users::accounts() const
{
    return m_data.qry_User;
}

bool Tf_Users::administratorOnly()
{
    if (m_data.session.administrator)
        return true;
    m_dialogs.warning(kWarningCaption, kNotAnAdministrator);
    return false;
}

void Tf_Users::UsersExecute()
{
    if (!administratorOnly())
        return;
    // The list opens with every active account: no search of an earlier showing stays.
    searchTimer.stop();
    searchBox->clear();
    openUserList(m_data);
    selectCurrent();
    // The window may be open already, behind others; show() alone would then not bring it to the
    // front.
    show();
    raise();
    activateWindow();
    searchBox->setFocus();
}

void Tf_Users::search()
{
    // IDs start above 0 for requery, so 0 means that no particular account is to be made current.
    requery(0);
}

void Tf_Users::sessionStarted()
{
    if (!m_data.session.administrator)
        close();
}

void Tf_Users::AddExecute()
{
    if (!administratorOnly())
        return;
    Query &list = accounts();
    // Another window may have closed the accounts since the list was shown.
    if (!list.isOpen())
        search();
    // The new row has no ID yet, and a null ID is how storeAccount tells an addition from an edit.
    list.append();
    showCredentials();
}

void Tf_Users::EditExecute()
{
    if (!administratorOnly())
        return;
    Query &list = accounts();
    const int chosen = userGrid->currentDataRow();
    // Without a current row in the grid (below 0), the query's own current row is edited. If that
    // is below 0 too, there is nothing to edit.
    const int row = chosen >= 0 ? chosen : list.recNo();
    if (!list.isOpen() || row < 0)
        return;
    // The move comes before edit() because the credentials window and storeAccount both work on
    // the query's current row.
    list.moveTo(row);
    list.edit();
    showCredentials();
}

void Tf_Users::showCredentials()
{
    // A search typed just before would read the list again under the open window, the account
    // being typed with it.
    searchTimer.stop();
    // A refused store keeps the account as typed, and the window shows it again.
    for (;;) {
        // Closing without saving leaves the loop for discardAccount, as a changed record does; the
        // other refusals go round again with the row kept.
        if (!m_askCredentials())
            break;
        qint64 stored = 0;
        try {
            stored = storeAccount(m_data);
        } catch (const LoginNameTakenError &taken) {
            m_dialogs.warning(kWarningCaption, taken.message());
            continue;
        } catch (const RecordChangedError &) {
            // Trying again would not help: the store compares the row with the values read
            // earlier, which would still differ from the stored ones.
            m_dialogs.warning(kWarningCaption, kChangedElsewhere);
            break;
        } catch (const DbError &error) {
            m_dialogs.error(kErrorCaption, error.serverText());
            continue;
        }
        // Stored: whatever reading the list again meets, the window is done with this account.
        requery(stored);
        return;
    }
    discardAccount();
}

// Two states can be left behind. A row still being edited is undone by cancel; one that
// storeAccount had already posted when the store was refused is no longer in the editing state,
// and only a new read replaces it.
void Tf_Users::discardAccount()
{
    Query &list = accounts();
    if (list.isEditing())
        list.cancel();
    // A refused store left the account pending: the accounts are read as they are stored.
    if (list.hasPendingUpdates())
        search();
}

void Tf_Users::cancelTyping()
{
    if (accounts().isEditing())
        accounts().cancel();
}

void Tf_Users::requery(qint64 accountId)
{
    // This read uses the box's present text, so a search still waiting on the timer would only
    // repeat it.
    searchTimer.stop();
    requeryUsers(m_data, searchBox->text());
    // With "CRUZ" in the search box, an account just saved as "SANTOS" is not among the rows read,
    // and locating its ID finds nothing.
    if (accountId > 0)
        accounts().locate(QStringLiteral("ID"), accountId);
    selectCurrent();
}

void Tf_Users::selectCurrent()
{
    userGrid->setCurrentDataRow(accounts().recNo());
}

void Tf_Users::followCurrentRow()
{
    Query &list = accounts();
    const int row = userGrid->currentDataRow();
    // Moving during an edit would leave the row being typed. The comparison with recNo ends the
    // round trip when selectCurrent itself has set the grid's row, and a row below 0 means the
    // grid has none.
    if (list.isOpen() && !list.isEditing() && row >= 0 && row != list.recNo())
        list.moveTo(row);
}

void Tf_Users::showCount()
{
    // The locale groups the digits: 1250 reads "1,250" in an English one.
    countLabel->setText(QLocale().toString(m_model->rowCount()));
}

void Tf_Users::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

}  // namespace tav
