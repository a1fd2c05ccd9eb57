#pragma once

#include <QWidget>

class QToolButton;

namespace tav {

class DataGrid;
class DataSetModel;
class Tf_brwICD;
struct EditorContext;

// "Diagnosis / ICD 10 Code": the admission's ICD-10 diagnoses (qry_icdrecord) with a button to add
// one picked from the code table and one to delete the selected one. Deleted diagnoses stay
// listed, struck through.
class DiagnosisPanel : public QWidget {
    Q_OBJECT

public:
    DiagnosisPanel(EditorContext &context, QWidget *parent = nullptr);

    QToolButton *addButton = nullptr;     // btnAdd
    QToolButton *deleteButton = nullptr;  // btnDelete
    DataGrid *grid = nullptr;
    Tf_brwICD *picker = nullptr;

    // Reads the admission's diagnoses.
    void GETICDRECORD();
    void btnAddClick();
    void btnDeleteClick();

private:
    EditorContext &m_context;
    DataSetModel *m_model = nullptr;
};

}  // namespace tav
