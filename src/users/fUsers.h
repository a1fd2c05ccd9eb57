#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;

namespace tav {

class DataGrid;
class DataSetModel;
class Dialogs;
class Query;
class SearchBox;
struct UserData;

// The user list: the active accounts of the hospital system, searched by display name, added and
// edited through the credentials window. Only an administrator's session uses it: the list and
// each of its commands check that themselves.
class Tf_Users : public QDialog {
    Q_OBJECT

public:
    // Shows the credentials window for the list's current row; whether it closed by "&Save".
    using AskCredentials = std::function<bool()>;

    Tf_Users(UserData &userData, Dialogs &dialogs, AskCredentials askCredentials, QWidget *parent = nullptr);
    ~Tf_Users() override;

    QPushButton *addButton = nullptr;    // cxButton3
    QPushButton *editButton = nullptr;   // cxButton1
    QPushButton *closeButton = nullptr;  // cxButton2
    SearchBox *searchBox = nullptr;      // cxButtonEdit1
    DataGrid *userGrid = nullptr;        // cxGrid1
    QLabel *countLabel = nullptr;        // the footer's count of accounts

    // A short pause in typing into the search box searches, as Enter does.
    QTimer searchTimer;
    static constexpr int kSearchPauseMs = 400;

    // "Users" of the main window's Settings menu: every active account, the window shown.
    void UsersExecute();
    // "&Add": a new account, typed into the credentials window.
    void AddExecute();
    // "&Edit", or a double click on the list: the chosen account in the credentials window.
    void EditExecute();
    // The list again, narrowed to the display names holding the search box's text.
    void search();
    // A session started: the account list is an administrator's, it does not stay open for
    // another account.
    void sessionStarted();
    // The accounts the list shows (the list's own instance of qry_User).
    Query &accounts() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildList();
    bool administratorOnly();
    // Shows the credentials window until the account is stored or the user gives up.
    void showCredentials();
    // What the credentials window left in the list and was not stored goes.
    void discardAccount();
    // A refused statement under Add or Edit: the account being typed is given up.
    void cancelTyping();
    // The list read again with the search box's text; the account is current where it is
    // listed, else the first one.
    void requery(qint64 accountId);
    void selectCurrent();
    void followCurrentRow();
    void showCount();

    UserData &m_data;
    Dialogs &m_dialogs;
    AskCredentials m_askCredentials;
    DataSetModel *m_model = nullptr;
};

}  // namespace tav
