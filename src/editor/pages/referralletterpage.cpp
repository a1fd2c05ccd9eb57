/*
 * Builds the referral letter over qry_refLetter and fills it from the CF4 on request. Two tables
 * list the memos of the left and right column; the addressee, address, date and signature are
 * placed by hand around them. The copy button first asks for confirmation, then commits the boxes
 * to the row, and passes the answer on to CopyCF4ToReferralLetter. The list which that function
 * returns is handed to tellShortened.
 */
#include "editor/pages/referralletterpage.h"

#include "admission/referral.h"
#include "editor/editordata.h"
#include "editor/editorstate.h"
#include "editor/referralletter.h"
#include "ui/databaseslot.h"
#include "ui/datebox.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>

namespace tav {

namespace {

// Both members point at string literals, which live as long as the program. They are read as
// Latin-1 further down, so captions and column names must stay within that character set.
struct LetterField {
    const char *caption;
    const char *column;
};

// The two columns of the letter below the addressee, top to bottom.
const LetterField kLeftFields[] = {
    {"Physical Examination", "PHYSICALEXAMINATION"},
    {"History of Present Illness", "HISTORYOFPRESENTILLNESS"},
    {"Course in the ward", "COURSEINTHEWARD"},
    {"Medicines Given", "MEDICATIONGIVEN"},
};
const LetterField kRightFields[] = {
    {"Laboratory Physical Examination", "LABORATORYEXAMINATION"},
    {"Final Diagnosis", "FINALDIAGNOSIS"},
    {"Latest Physical Examination", "LATESTPHYSICALEXAMINATION"},
    {"Plans", "PLANS"},
    {"Reason for Refferal", "REASONFORREFFERAL"},
};

}  // namespace

ReferralLetterPage::ReferralLetterPage(EditorContext &editor, QWidget *parent) : ReferralPage(editor, editor.data.qry_refLetter, parent)
{
    auto *top = new QHBoxLayout;
    top->addWidget(titleLabel(QStringLiteral("REFFERAL LETTER")));
    top->addStretch(1);
    copyButton = new QPushButton(QStringLiteral("Copy Info from CF4"), this);
    copyButton->setObjectName(QStringLiteral("cxButton20"));
    // In a dialog, an auto-default button could be pressed by Enter; switching this off means the
    // copy starts only when the button itself is used.
    copyButton->setAutoDefault(false);
    top->addWidget(copyButton);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Reffered To"), this));
    QPlainTextEdit *referredTo = boundMemo(QStringLiteral("REFFEREDTO"));
    m_first = referredTo;
    left->addWidget(referredTo);
    auto *address = new QGridLayout;
    address->addWidget(new QLabel(QStringLiteral("Address"), this), 0, 0);
    address->addWidget(boundMemo(QStringLiteral("REFFEREDADDRESS")), 1, 0);
    address->addWidget(new QLabel(QStringLiteral("Reffered Date"), this), 0, 1);
    address->addWidget(boundDate(QStringLiteral("REFFEREDDATE")), 1, 1, Qt::AlignTop);
    address->setColumnStretch(0, 1);
    left->addLayout(address);
    auto *right = new QVBoxLayout;
    // A span takes both arrays despite their different lengths, four and five. Each memo gets
    // stretch 1, so the memos of a column share its height evenly.
    const auto addMemos = [this](QVBoxLayout *column, std::span<const LetterField> fields) {
        for (const LetterField &field : fields) {
            column->addWidget(new QLabel(QLatin1String(field.caption), this));
            column->addWidget(boundMemo(QLatin1String(field.column)), 1);
        }
    };
    // The left memos are made before the right ones, so by default Tab runs down the left column
    // first.
    addMemos(left, kLeftFields);
    addMemos(right, kRightFields);
    right->addWidget(new QLabel(QStringLiteral("Reffered By"), this));
    right->addWidget(boundText(QStringLiteral("REFFEREDBY")));

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns, 1);

    connectReportingDatabaseErrors(context().dialogs, copyButton, &QPushButton::clicked, this, &ReferralLetterPage::cxButton20Click);
}

QWidget *ReferralLetterPage::firstField() const
{
    return m_first;
}

// Asks before anything is stored, but doesn't return on a refusal: the boxes are committed and the
// copy function is called for either answer, with the answer as its last argument.
void ReferralLetterPage::cxButton20Click()
{
    EditorContext &c = context();
    const bool confirmed = c.dialogs.confirm(kConfirmationCaption, QStringLiteral("Copy into from CF4?"));
    // What the letter's boxes show goes into the row before the copy writes over it.
    commit();
    // The history as the CF4's box shows it, edits not yet stored included.
    const auto *presentIllness = qobject_cast<const QPlainTextEdit *>(c.summary.control(QStringLiteral("HISTORYOFPRESENTILLNESS")));
    // The text comes from the control bound in the summary binder, the one on the admission reason
    // page. If the cast gives null, because the control is missing or of another kind, an empty
    // string is passed. The letter is identified by the refid of the editor's state.
    const QStringList shortened =
        referral::CopyCF4ToReferralLetter(c.data, c.state.refid, presentIllness ? presentIllness->toPlainText() : QString(), confirmed);
    // Called after every run, so an empty list reaches it too.
    c.tellShortened(shortened);
}

}  // namespace tav
