#pragma once

#include <QDialog>

class QLabel;

namespace tav {

class DataGrid;
class DataSetModel;
class MemTable;
struct ChargeSums;

// "Medicine Charges" (f_Charges): the pharmacy's sales and returns behind one line of the
// medicine record (tb_Charges), returns in red, with the sums of the quantities and amounts.
class Tf_Charges : public QDialog {
    Q_OBJECT

public:
    explicit Tf_Charges(MemTable &charges, QWidget *parent = nullptr);

    QLabel *heading = nullptr;  // the line's generic name
    DataGrid *grid = nullptr;
    QLabel *quantityTotal = nullptr;
    QLabel *amountTotal = nullptr;

    // Shows the charges tb_Charges holds now, under the line's generic name.
    void showCharges(const QString &generic, const ChargeSums &sums);

private:
    DataSetModel *m_model = nullptr;
};

}  // namespace tav
