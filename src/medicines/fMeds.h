#pragma once

#include "medicines/manualmedicine.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tav {

class Dialogs;
class FieldBinder;
class Query;
struct MedicineData;

// "Drugs and Medicines" (f_Meds): a medicine the pharmacy did not charge, picked from the
// hospital's medicine library (or first created there) and added to the admission's record. The
// new line is a row appended to the window's own instance of qry_Drugs, bound to the window's
// controls.
class Tf_Meds : public QDialog {
    Q_OBJECT

public:
    Tf_Meds(MedicineData &medicines, Dialogs &dialogs, QWidget *parent = nullptr);

    // Stores a checked line in the record, saving the record's own lines first. Set by the page
    // that opens the window.
    std::function<ManualSaveResult(const ManualMedicineLine &)> storeLine;

    QComboBox *drugBox = nullptr;      // "Drug Description :", bound to DRUGCODE
    QComboBox *genericBox = nullptr;   // "Generic:", bound to GENERIC, shown only
    QComboBox *saltBox = nullptr;      // "Salt | Strength | Form:", "Unit | Package:": the library's
    QComboBox *strengthBox = nullptr;  // codes of the chosen medicine, shown only
    QComboBox *formBox = nullptr;
    QComboBox *unitBox = nullptr;
    QComboBox *packageBox = nullptr;
    QSpinBox *quantityBox = nullptr;  // "Qty. :", bound to QTY
    QComboBox *frequencyBox = nullptr;
    QComboBox *routeBox = nullptr;
    QPushButton *addFrequencyButton = nullptr;
    QPushButton *addRouteButton = nullptr;
    QLineEdit *costBox = nullptr;  // "Cost: (Php)", bound to COST
    QLineEdit *nameBox = nullptr;  // the name of a medicine to create in the library
    QPushButton *addButton = nullptr;
    QPushButton *saveGenericButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;

    // Reads the library and the lists again and starts a new line of quantity 1.
    void prepare();
    // Closing the drug list fills in what the chosen medicine brings.
    void DrugCloseUp();
    void btnAddClick();
    void btnCancelClick();
    void btnSaveGenericClick();
    void btnSaveClick();
    void btnCloseClick();
    // A frequency (FREQNAME) or route (ROUTENAME) just added to the hospital's list.
    void takeListEntry(const QString &field, const QString &name);
    // Drops the line not stored.
    void discardLine();

signals:
    void addFrequencyClicked();
    void addRouteClicked();

protected:
    void showEvent(QShowEvent *event) override;

public slots:
    // Escape closes the window as "&Close" does.
    void reject() override;

private:
    QWidget *buildChoice();
    QWidget *buildNewName();
    // A new row of the window's line, holding what `kept` holds (a line that could not be stored).
    void openLine(const ManualMedicineLine *kept);
    ManualMedicineLine currentLine() const;
    void setNaming(bool naming);

    MedicineData &m_data;
    Dialogs &m_dialogs;
    Query &m_line;  // its own qry_Drugs
    FieldBinder *m_binder = nullptr;
};

}  // namespace tav
