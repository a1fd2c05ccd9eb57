#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tav {

class DateBox;
class Dialogs;
class FieldBinder;
class UpperCaseMemo;
struct EditorData;

// The order window: one doctor's order of the admission (qry_DocOrder's current row), new or
// stored, shown for writing while the summary is unposted and read-only after. The caller sets
// the caption, starts or edits the row and stores it when the window closes with Save.
class Tf_DoctorOrder : public QDialog {
    Q_OBJECT

public:
    Tf_DoctorOrder(EditorData &editorData, Dialogs &dialogs, QWidget *parent = nullptr);

    QComboBox *orderTypeLookup = nullptr;    // always disabled
    QComboBox *requestedByLookup = nullptr;  // brw_PFList
    DateBox *dateOrderedBox = nullptr;
    QCheckBox *validateBox = nullptr;  // cxDBCheckBox3
    DateBox *validatedDateBox = nullptr;
    UpperCaseMemo *orderMemo = nullptr;  // cxDBMemo1
    QPushButton *cancelButton = nullptr;
    QPushButton *saveButton = nullptr;

    void FormShow();
    // Save is offered only for a complete order of an unposted summary.
    void saveButtonRule();
    void cxDBCheckBox3Click();
    void cxDBMemo1Exit();
    // Save writes what the boxes show into the row before the window closes.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildFields();
    void markOrderText();

    EditorData &m_data;
    Dialogs &m_dialogs;
    FieldBinder *m_binder = nullptr;
};

}  // namespace tav
