/*
 * Lays out a dialog with a heading, a grid over a table of charges and a footer with two totals.
 * The constructor ties the grid to the caller's MemTable through a DataSetModel, and small
 * functions on the columns turn stored values into text and colour. No rows are loaded or summed
 * here: the caller fills the table first, then passes the heading and the finished sums to
 * showCharges(), then runs the dialog.
 */
#include "medicines/fCharges.h"

#include "data/datetext.h"
#include "data/memtable.h"
#include "medicines/medicinecharges.h"
#include "medicines/medicinerecord.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/gridfooter.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

namespace tav {

namespace {

// "###,###,###0": whole units with thousands separated.
QString quantityTotalText(double quantity)
{
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The default locale supplies
    // the separator: 1234.5 becomes 1,235 under English settings.
    return QLocale().toString(std::round(quantity), 'f', 0);
}

GridColumn numberColumn(const QString &caption, const QString &field, QString (*text)(double), const QString &sample)
{
    GridColumn column{caption, field, Qt::AlignRight | Qt::AlignVCenter};
    column.format = [text](const QVariant &value) {
        return value.isNull() ? QString() : text(value.toDouble());
    };
    column.sample = sample;
    return column;
}

}  // namespace

Tf_Charges::Tf_Charges(MemTable &charges, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_Charges"));
    setWindowTitle(QStringLiteral("Medicine Charges"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(820, 420);

    heading = new QLabel(QStringLiteral("GENERIC NAME"), this);
    heading->setObjectName(QStringLiteral("chargesHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    heading->setWordWrap(true);

    GridColumn reference{QStringLiteral("REF NO."), QStringLiteral("ID")};
    reference.sample = QStringLiteral("10000000");
    // A return stands out in red.
    reference.foreground = [](const DataSet &rows, int row) {
        // The mark is looked up by row in the data set, so it works although the ORDER column is
        // hidden.
        return rows.text(row, QStringLiteral("ORDER")) == QLatin1String("B") ? QBrush(Qt::red) : QBrush();
    };
    GridColumn date{QStringLiteral("DATE"), QStringLiteral("SALESDATE")};
    date.format = [](const QVariant &value) {
        return dateTimeText(value.toDateTime());
    };
    date.sample = QStringLiteral("08/28/2028 08:08 AM");
    GridColumn description{QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("DESCRIPTION")};
    description.takesRemainingWidth = true;
    description.sample = QStringLiteral("PARACETAMOL 500 MG TABLET");
    GridColumn order{QStringLiteral("ORDER"), QStringLiteral("ORDER")};
    m_model = new DataSetModel(
        charges,
        {reference, date, description, numberColumn(QStringLiteral("QTY"), QStringLiteral("QTY"), plainNumber, QStringLiteral("1000")),
         numberColumn(QStringLiteral("PRICE"), QStringLiteral("PRICE"), amountText, QStringLiteral("10,000.00")),
         numberColumn(QStringLiteral("AMOUNT"), QStringLiteral("AMOUNT"), amountText, QStringLiteral("100,000.00")), order},
        this);
    grid = new DataGrid(*m_model, this);
    grid->setObjectName(QStringLiteral("chargesGrid"));
    grid->setEmptyText(QStringLiteral("No Data to Display"));
    grid->setColumnShown(m_model->columnOf(QStringLiteral("ORDER")), false);

    auto *footer = new GridFooter(*grid, this);
    // Positions are looked up by field name, so the totals stay under their columns when the
    // column list is reordered.
    quantityTotal = footer->addLabel(m_model->columnOf(QStringLiteral("QTY")), QStringLiteral("chargesQuantityTotal"));
    amountTotal = footer->addLabel(m_model->columnOf(QStringLiteral("AMOUNT")), QStringLiteral("chargesAmountTotal"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(grid, 1);
    layout->addWidget(footer);
}

void Tf_Charges::showCharges(const QString &generic, const ChargeSums &sums)
{
    heading->setText(generic);
    quantityTotal->setText(quantityTotalText(sums.quantity));
    amountTotal->setText(amountText(sums.amount));
    // Starts at the first charge again, since the grid is reused and could keep the row picked for
    // another line.
    grid->setCurrentDataRow(0);
}

}  // namespace tav
