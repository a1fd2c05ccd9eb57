#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace tav {

class DataGrid;

// The line under a grid where its sums stand, each under its column, following the columns as
// they are resized or hidden.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    explicit GridFooter(DataGrid &grid, QWidget *parent = nullptr);

    // A bold, right-aligned text under the grid's column.
    QLabel *addLabel(int column, const QString &objectName);

private:
    void place();

    struct Placed {
        int column = -1;
        QLabel *label = nullptr;
    };
    DataGrid &m_grid;
    QList<Placed> m_labels;
};

}  // namespace tav
