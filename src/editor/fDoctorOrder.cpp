/*
 * Lets the user edit one doctor's order and accept it once it is whole. A FieldBinder ties the
 * boxes to the current row of qry_DocOrder: FormShow loads them whenever the window is shown, and
 * accept commits them back to the row. In between, leaving or changing a box leads to
 * saveButtonRule, which judges the boxes and enables or disables Save; accept goes by the state of
 * that same button. Ticking VALIDATE takes its own path through orders::validateOrder. When the
 * CF4 is posted the order can be read but not changed.
 */
#include "editor/fDoctorOrder.h"

#include "data/memtable.h"
#include "data/query.h"
#include "editor/doctororders.h"
#include "editor/editordata.h"
#include "ui/databaseslot.h"
#include "ui/datebox.h"
#include "ui/dialogs.h"
#include "ui/enterkey.h"
#include "ui/fieldbinder.h"
#include "ui/keyfilters.h"
#include "ui/markedlook.h"
#include "ui/uppercasememo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tav {

namespace {

// Used both to bind the memo and to recognise it in the handler for a box being left. The two must
// agree, or leaving the memo would no longer refresh its mark.
const QString kOrderText = QStringLiteral("DOCTORSORDER");

}  // namespace

// The binder is a child of the dialog, so Qt deletes it together with the window.
Tf_DoctorOrder::Tf_DoctorOrder(EditorData &editorData, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_data(editorData), m_dialogs(dialogs), m_binder(new FieldBinder(editorData.qry_DocOrder, dialogs, this))
{
    setObjectName(QStringLiteral("f_DoctorOrder"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(620, 480);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Keeps either part from being dragged shut, which would hide the fields or the order text.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildFields());
    auto *orderPart = new QWidget(splitter);
    auto *orderLayout = new QVBoxLayout(orderPart);
    orderLayout->setContentsMargins(0, 4, 0, 0);
    auto *orderLabel = new QLabel(QStringLiteral("DOCTORS ORDER :"), orderPart);
    orderMemo = new UpperCaseMemo(orderPart);
    orderMemo->setObjectName(QStringLiteral("orderMemo"));
    orderMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the order text.
    orderMemo->setTabChangesFocus(true);
    orderLabel->setBuddy(orderMemo);
    m_binder->bindMemo(orderMemo, kOrderText);
    refuseSpecialCharacters(orderMemo, dialogs);
    orderLayout->addWidget(orderLabel);
    orderLayout->addWidget(orderMemo, 1);
    splitter->addWidget(orderPart);
    // Extra height goes to the order text, which is the splitter's second part; the fields above
    // keep theirs.
    splitter->setStretchFactor(1, 1);

    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelOrderButton"));
    saveButton = new QPushButton(QStringLiteral("&Save"), this);
    saveButton->setObjectName(QStringLiteral("saveOrderButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {cancelButton, saveButton}) {
        button->setMinimumSize(100, 34);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them. Here Enter is left to moveOnWithEnter.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    moveOnWithEnter(this);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &Tf_DoctorOrder::accept);
    // The order text also carries a mark for being empty, so leaving it refreshes the mark and
    // Save; leaving another box concerns Save alone.
    connect(m_binder, &FieldBinder::left, this, [this](const QString &field) {
        if (field == kOrderText)
            cxDBMemo1Exit();
        else
            saveButtonRule();
    });
    connect(m_binder, &FieldBinder::changedByUser, this, [this](const QString &field) {
        // A refused stamp takes the tick back: the order is not validated.
        if (field == QLatin1String("VALIDATE"))
            runReportingDatabaseErrors(
                m_dialogs, [this] { cxDBCheckBox3Click(); },
                [this] { m_data.qry_DocOrder.setField(QStringLiteral("VALIDATE"), QStringLiteral("N")); });
        else
            saveButtonRule();
    });
    // The order text is judged as it is typed, so Save is there as soon as the order is whole.
    connect(orderMemo, &QPlainTextEdit::textChanged, this, &Tf_DoctorOrder::cxDBMemo1Exit);
}

QWidget *Tf_DoctorOrder::buildFields()
{
    auto *fields = new QWidget(this);
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 4);
    const auto label = [fields](const QString &text, QWidget *buddy) {
        auto *caption = new QLabel(text, fields);
        caption->setBuddy(buddy);
        return caption;
    };

    orderTypeLookup = new QComboBox(fields);
    orderTypeLookup->setObjectName(QStringLiteral("orderTypeLookup"));
    // FormShow does not list this box among the controls it enables, so the order type is shown
    // but stays fixed even while the order is writable.
    orderTypeLookup->setEnabled(false);
    m_binder->bindLookup(orderTypeLookup, QStringLiteral("ORDERTYPE"), m_data.tb_OrderType, QStringLiteral("TYPE"), QStringLiteral("ORDER"));
    requestedByLookup = new QComboBox(fields);
    requestedByLookup->setObjectName(QStringLiteral("requestedByLookup"));
    requestedByLookup->setMinimumContentsLength(30);
    m_binder->bindLookup(requestedByLookup, QStringLiteral("ORDERREQUESTEDBY"), m_data.brw_PFList, QStringLiteral("PHYSICIANSLISTID"),
                         QStringLiteral("DRNAME"));
    dateOrderedBox = new DateBox(fields);
    dateOrderedBox->setObjectName(QStringLiteral("dateOrderedBox"));
    m_binder->bindDate(dateOrderedBox, QStringLiteral("DATEORDERED"));
    validateBox = new QCheckBox(QStringLiteral("VALIDATE"), fields);
    validateBox->setObjectName(QStringLiteral("validateBox"));
    m_binder->bindCheck(validateBox, QStringLiteral("VALIDATE"));
    validatedDateBox = new DateBox(fields);
    validatedDateBox->setObjectName(QStringLiteral("validatedDateBox"));
    m_binder->bindDate(validatedDateBox, QStringLiteral("ORDERVALIDATEDDATETIME"));

    grid->addWidget(label(QStringLiteral("ORDER TYPE"), orderTypeLookup), 0, 0);
    grid->addWidget(orderTypeLookup, 0, 1);
    grid->addWidget(label(QStringLiteral("REQUESTED BY"), requestedByLookup), 1, 0);
    grid->addWidget(requestedByLookup, 1, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("DATE ORDERED"), dateOrderedBox), 2, 0);
    grid->addWidget(dateOrderedBox, 2, 1);
    grid->addWidget(validateBox, 3, 0);
    grid->addWidget(validatedDateBox, 3, 1);
    // Spare width goes to the third column, which only the physician's box reaches into; the date
    // boxes do not stretch with the window.
    grid->setColumnStretch(2, 1);
    return fields;
}

// Loading here rather than in the constructor means a dialog shown again takes its values from the
// row as it is then.
void Tf_DoctorOrder::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tf_DoctorOrder::FormShow()
{
    raise();
    activateWindow();
    // The list of types is filled before the load, so that the order type box has its entries when
    // the row's value is looked up.
    orders::fillOrderTypes(m_data.tb_OrderType);
    m_binder->load();
    const bool writable = !m_data.isPosted();
    for (QWidget *control : QList<QWidget *>{requestedByLookup, validateBox, dateOrderedBox, validatedDateBox, saveButton})
        control->setEnabled(writable);
    // Read-only rather than disabled, so that a long order of a posted summary can still be
    // scrolled and selected.
    orderMemo->setReadOnly(!writable);
    // Has to follow the loop above, which enables Save on any writable order. Without this second
    // judgement an order that is not whole would open with Save enabled.
    cxDBMemo1Exit();
    orderMemo->setFocus();
}

void Tf_DoctorOrder::markOrderText()
{
    // Blanks and line breaks alone count as empty: a text of three spaces is trimmed to nothing
    // and the memo is marked.
    setMarked(orderMemo, orderMemo->toPlainText().trimmed().isEmpty());
}

void Tf_DoctorOrder::cxDBMemo1Exit()
{
    markOrderText();
    saveButtonRule();
}

void Tf_DoctorOrder::saveButtonRule()
{
    // Reads the boxes and not the row, since what is being typed may not have been committed yet.
    // With no physician selected, currentData gives an invalid QVariant, and canSaveOrder has to
    // judge that too.
    const orders::OrderEntry entry{orderMemo->toPlainText(), requestedByLookup->currentData(), dateOrderedBox->value(),
                                   validatedDateBox->value()};
    saveButton->setEnabled(orders::canSaveOrder(entry, m_data.isPosted()));
}

void Tf_DoctorOrder::cxDBCheckBox3Click()
{
    // The tick is read from the row, so the binder must have written it before this runs. With "N"
    // the condition ends at once and validateOrder is not called; with "Y" it is called, and a
    // false result brings the message.
    if (m_data.qry_DocOrder.text(QStringLiteral("VALIDATE")) == QLatin1String("Y") && !orders::validateOrder(m_data))
        m_dialogs.information(kInformationCaption, orders::kNotAllowedToValidate);
    saveButtonRule();
}

// Save is judged once more after the commit, so the decision does not rest on an earlier state of
// the button. If the order is not whole the dialog simply stays open, with the committed values
// already in the row.
void Tf_DoctorOrder::accept()
{
    m_binder->commit();
    saveButtonRule();
    if (saveButton->isEnabled())
        QDialog::accept();
}

}  // namespace tav
