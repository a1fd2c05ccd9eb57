#pragma once

#include "editor/editorpage.h"

#include <functional>
#include <vector>

class QPushButton;
class QVariant;

namespace tav {

class DataGrid;
class DataSetModel;
struct JournalValue;

// How the page reaches the window an order is written in (the editor gives it): `show` titles it
// and fills it from the order being written; `run` shows it modally, true when the user saved.
struct OrderWindowCalls {
    std::function<void(const QString &caption)> show;
    std::function<bool()> run;
};

// Tab 4, "Doctors Order": the admission's doctor's orders, the course in the ward, listed in
// the order they were written; new ones are added and existing ones opened in the order window.
class DoctorOrdersPage : public EditorPage {
    Q_OBJECT

public:
    DoctorOrdersPage(EditorContext &context, QWidget *parent = nullptr);
    ~DoctorOrdersPage() override;

    void enter() override;
    QWidget *firstField() const override;

    QPushButton *addButton = nullptr;   // AddOrder
    QPushButton *editButton = nullptr;  // editOrder
    DataGrid *grid = nullptr;           // orderGrid

    void setOrderWindow(OrderWindowCalls orderWindow) { m_orderWindow = std::move(orderWindow); }

    void AddOrderExecute();
    void editOrderExecute();
    void UIDRORDERExecute();
    // Opens the order window again on an order whose typing the workstation's journal kept (a new
    // one, or a stored one still as the typing found it), with the typed values in its boxes;
    // returns the values it did not put back.
    std::vector<JournalValue> restoreOrder(const std::vector<JournalValue> &typed);

signals:
    // The summary was posted at another workstation while an order was being written: nothing
    // was stored, and the editor shows the summary as it is stored now.
    void summaryPostedElsewhere();

private:
    void buildGrid();
    // Shows the order window over qry_DocOrder's current row and stores the order on Save; the
    // row is discarded on Cancel or when the store is refused.
    void showOrderWindow(const QString &caption);
    void showOrders(qint64 currentId);
    // Drops the order being added or edited, and what a refused store left pending.
    void discardOrder(const QVariant &shownId);

    DataSetModel *m_model = nullptr;
    OrderWindowCalls m_orderWindow;
};

}  // namespace tav
