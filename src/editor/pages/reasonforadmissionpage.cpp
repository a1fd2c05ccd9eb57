/*
 * Builds the admission reason page from two binders: the chief complaint belongs to the admission,
 * everything else to the CF4 summary. Fields run their rules on two occasions, texts when they are
 * left and check boxes as soon as the user changes them. UIRFAExecute computes the page's rules
 * from the current row and applies them; PastMedsExecute does the same and then composes the past
 * history text. Which of the two runs depends on whether the field contributes to that text.
 */
#include "editor/pages/reasonforadmissionpage.h"

#include "data/query.h"
#include "admission/cf4fields.h"
#include "editor/editordata.h"
#include "ui/datebox.h"
#include "ui/fieldbinder.h"
#include "ui/keyfilters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QVBoxLayout>

namespace tav {

namespace {

QPlainTextEdit *memo(QWidget *parent, const QString &column)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(column);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the text.
    box->setTabChangesFocus(true);
    return box;
}

}  // namespace

ReasonForAdmissionPage::ReasonForAdmissionPage(EditorContext &editor, QWidget *parent) : EditorPage(editor, parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildHistory(), 3);
    layout->addWidget(buildObstetricHistory(), 2);

    // The fields whose leaving runs the page's rules, and the boxes the history is composed of.
    QSet<QString> rulesOnLeaving{QStringLiteral("HISTORYOFPRESENTILLNESS"), cf4::kLmpColumn};
    // Taken from the same table that makes the boxes, so a field added there gets its rule on
    // leaving without a change here.
    for (const cf4::CheckItem &field : cf4::obstetricFields())
        rulesOnLeaving << field.column;
    // PMH_OTHERS has its own box outside the pastHistory() table and must be added by hand, or
    // ticking it would not compose the text anew.
    QSet<QString> historyBoxes{QStringLiteral("PMH_OTHERS")};
    for (const cf4::PastHistoryItem &item : cf4::pastHistory())
        historyBoxes << item.column;

    // The text beside Others is part of the composed history, so it is tested first and takes the
    // longer path, which includes UIRFAExecute.
    connect(&editor.summary, &FieldBinder::left, this, [this, rulesOnLeaving](const QString &field) {
        if (field == QLatin1String("PMH_OTHERSTEXT"))
            PastMedsExecute();
        else if (rulesOnLeaving.contains(field))
            UIRFAExecute();
    });
    // Reacts to changes made by the user, so a tick takes effect at once, without waiting for the
    // box to lose focus.
    connect(&editor.summary, &FieldBinder::changedByUser, this, [this, historyBoxes](const QString &field) {
        if (field == QLatin1String("OBAPPLICABLE"))
            UIRFAExecute();
        else if (historyBoxes.contains(field))
            PastMedsExecute();
    });
    // The chief complaint is bound to the admission binder, so its leaving is never reported by
    // the summary connection above.
    connect(&editor.admission, &FieldBinder::left, this, [this](const QString &field) {
        if (field == QLatin1String("CHIEFCOMPLAINT"))
            UIRFAExecute();
    });
}

QWidget *ReasonForAdmissionPage::buildHistory()
{
    EditorContext &c = context();
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Chief Complaint"), column));
    chiefComplaintMemo = memo(column, QStringLiteral("CHIEFCOMPLAINT"));
    c.admission.bindMemo(chiefComplaintMemo, QStringLiteral("CHIEFCOMPLAINT"));
    layout->addWidget(chiefComplaintMemo, 1);
    layout->addWidget(new QLabel(QStringLiteral("History of Present Illness"), column));
    presentIllnessMemo = memo(column, QStringLiteral("HISTORYOFPRESENTILLNESS"));
    c.summary.bindMemo(presentIllnessMemo, QStringLiteral("HISTORYOFPRESENTILLNESS"));
    layout->addWidget(presentIllnessMemo, 2);
    for (QPlainTextEdit *box : {chiefComplaintMemo, presentIllnessMemo})
        refuseSpecialCharacters(box, c.dialogs);

    auto *history = new QGroupBox(QStringLiteral("Pertinent Past Medical History"), column);
    auto *grid = new QGridLayout(history);
    // Items fill a column from top to bottom before the next begins: with 8 rows, index 10 lands
    // in row 2, column 1. The row numbered 8, just below, is kept for Others and its text.
    constexpr int kRows = 8;
    const QList<cf4::PastHistoryItem> &items = cf4::pastHistory();
    for (int index = 0; index < items.size(); ++index) {
        auto *box = new QCheckBox(items.at(index).caption, history);
        box->setObjectName(items.at(index).column);
        c.summary.bindCheck(box, items.at(index).column);
        grid->addWidget(box, index % kRows, index / kRows);
        pastHistoryBoxes << box;
    }
    pastHistoryOthersBox = new QCheckBox(QStringLiteral("Others"), history);
    pastHistoryOthersBox->setObjectName(QStringLiteral("PMH_OTHERS"));
    c.summary.bindCheck(pastHistoryOthersBox, QStringLiteral("PMH_OTHERS"));
    pastHistoryOthersText = new QLineEdit(history);
    pastHistoryOthersText->setObjectName(QStringLiteral("PMH_OTHERSTEXT"));
    c.summary.bindText(pastHistoryOthersText, QStringLiteral("PMH_OTHERSTEXT"));
    refuseSpecialCharacters(pastHistoryOthersText, c.dialogs);
    grid->addWidget(pastHistoryOthersBox, kRows, 0);
    grid->addWidget(pastHistoryOthersText, kRows, 1, 1, 2);
    layout->addWidget(history);
    return column;
}

QWidget *ReasonForAdmissionPage::buildObstetricHistory()
{
    EditorContext &c = context();
    auto *group = new QGroupBox(QStringLiteral("OB/GYN History"), this);
    auto *layout = new QVBoxLayout(group);
    // Caption and column name point in opposite directions: a tick in OBAPPLICABLE means that the
    // OB/GYN history does not apply.
    notApplicableBox = new QCheckBox(QStringLiteral("NOT APPLICABLE"), group);
    notApplicableBox->setObjectName(QStringLiteral("OBAPPLICABLE"));
    c.summary.bindCheck(notApplicableBox, QStringLiteral("OBAPPLICABLE"));
    layout->addWidget(notApplicableBox);
    auto *form = new QFormLayout;
    for (const cf4::CheckItem &field : cf4::obstetricFields()) {
        auto *box = new QLineEdit(group);
        box->setObjectName(field.column);
        c.summary.bindText(box, field.column);
        refuseSpecialCharacters(box, c.dialogs);
        form->addRow(field.caption, box);
        obstetricTexts << box;
    }
    // Made apart from the loop because it is a date box with a date binding; its column was
    // likewise added separately to the fields that run the rules on leaving.
    lmpDate = new DateBox(group);
    lmpDate->setObjectName(cf4::kLmpColumn);
    c.summary.bindDate(lmpDate, cf4::kLmpColumn);
    form->addRow(QStringLiteral("LAST MENSTRUATION PERIOD"), lmpDate);
    layout->addLayout(form);
    layout->addStretch(1);
    return group;
}

QWidget *ReasonForAdmissionPage::firstField() const
{
    return chiefComplaintMemo;
}

void ReasonForAdmissionPage::UIRFAExecute()
{
    context().apply(cf4::UIRFAExecute(context().data.cf4Row()));
}

void ReasonForAdmissionPage::PastMedsExecute()
{
    // The rules come first, so the text below is composed from the row as it stands after they
    // have been applied.
    UIRFAExecute();
    // The composed text is stored only while the query is being edited. Otherwise
    // PERTINENTMEDHISTORY keeps its value, though the rules above have still run.
    Query &summary = context().data.qry_RFA;
    if (summary.isEditing())
        summary.setField(QStringLiteral("PERTINENTMEDHISTORY"), cf4::composedPastHistory(context().data.cf4Row()));
}

}  // namespace tav
