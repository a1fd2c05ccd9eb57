#pragma once

#include "admission/icd.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;

namespace tav {

class DataGrid;
class DataSetModel;
class Dialogs;
class Query;
class SearchBox;

// The ICD code picker: searches the code table (brw_icdcode) by code or by description and
// closes with OK or Cancel; the caller sets the caption and reads the chosen code. Each showing
// first runs the search the previous showing left (none the first time), so the grid keeps
// its last result, then starts over on "Code" with an empty search box.
class Tf_brwICD : public QDialog {
    Q_OBJECT

public:
    Tf_brwICD(Query &codes, Dialogs &dialogs, QWidget *parent = nullptr);

    // Named apart from the main window's controls of the same system names: the editor, and so
    // this window, is the main window's child.
    QComboBox *modeBox = nullptr;  // "Code", "Description"
    SearchBox *searchBox = nullptr;
    DataGrid *grid = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void FormShow();
    // Searches with the filter in the chosen mode; nothing when no mode is chosen.
    void SearchCodes(const QString &filter);
    void cxButtonEdit2PropertiesButtonClick();
    // F3 searches.
    void cxButtonEdit2KeyDown(int key);
    // Entering the search box selects its whole text (as a click on it does).
    void cxButtonEdit2Enter();

    // The code chosen in the grid (the first listed when none was clicked); nothing when the
    // list is empty.
    std::optional<icd::ChosenCode> chosenCode() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Query &m_codes;
    Dialogs &m_dialogs;
    DataSetModel *m_model = nullptr;
};

}  // namespace tav
