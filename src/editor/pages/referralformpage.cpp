/*
 * Builds the referral form over qry_refForm, with the bound fields on the left and a diagnosis
 * panel on the right. A local helper places caption and control in a grid and keeps count of the
 * rows, while the bound controls are made by helpers called with a column name. The first date box
 * is remembered so that firstField can return it. The order of the statements matters, because it
 * settles both the rows and the Tab order.
 */
#include "editor/pages/referralformpage.h"

#include "editor/editordata.h"
#include "editor/pages/diagnosispanel.h"
#include "ui/datebox.h"
#include "ui/timebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tav {

ReferralFormPage::ReferralFormPage(EditorContext &editor, QWidget *parent) : ReferralPage(editor, editor.data.qry_refForm, parent)
{
    auto *fields = new QGridLayout;
    int row = 0;
    // A control without a partner spans grid columns 1 and 2; with one, the first takes column 1
    // and the second column 2. The row counter is captured by reference and moves on with each
    // call, so the calls must stay in display order.
    const auto addRow = [this, fields, &row](const QString &caption, QWidget *first, QWidget *second = nullptr) {
        fields->addWidget(new QLabel(caption, this), row, 0, Qt::AlignTop);
        fields->addWidget(first, row, 1, 1, second ? 1 : 2);
        if (second)
            fields->addWidget(second, row, 2);
        ++row;
    };
    // The controls are made one statement each: the Tab key follows the order they are made in,
    // date then time, top to bottom.
    DateBox *referredDate = boundDate(QStringLiteral("RFDATE"));
    TimeBox *referredTime = boundTime(QStringLiteral("RFTIME"));
    m_first = referredDate;
    addRow(QStringLiteral("Date and Time of Reffered "), referredDate, referredTime);
    DateBox *receiptDate = boundDate(QStringLiteral("RHCIRECEIPTDATE"));
    TimeBox *receiptTime = boundTime(QStringLiteral("RHCIRECEIPTTIME"));
    addRow(QStringLiteral("Date and Time of Receipt"), receiptDate, receiptTime);
    addRow(QStringLiteral("PhilHealth Accreditation No of HCI"), boundText(QStringLiteral("RHCIHCIPHICNO")));
    addRow(QStringLiteral("Name of Health Care Institution"), boundMemo(QStringLiteral("RHCIHCI")));
    addRow(QStringLiteral("Address of HCI"), boundMemo(QStringLiteral("RHCCIADDRESS")));
    addRow(QStringLiteral("Name of Receiving Physician"), boundText(QStringLiteral("RHCIRECIEVINGPHYSCIAN")));
    addRow(QStringLiteral("Name of Nurse on Duty"), boundText(QStringLiteral("RHCINURSE")));
    // Spare width goes to column 1, so a time box in column 2 keeps its natural width beside the
    // date.
    fields->setColumnStretch(1, 1);

    auto *form = new QVBoxLayout;
    form->addWidget(titleLabel(QStringLiteral("REFFERAL HEALTH CARE INSTITUTION")));
    form->addLayout(fields);
    form->addStretch(1);

    // Made after the form's fields, so by default Tab reaches it last. It gets the editor context
    // itself, not this page's query.
    diagnoses = new DiagnosisPanel(editor, this);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(form, 3);
    layout->addWidget(diagnoses, 2);
}

QWidget *ReferralFormPage::firstField() const
{
    return m_first;
}

}  // namespace tav
