#include "editor/pages/signsandsymptomspage.h"

#include "admission/cf4fields.h"
#include "editor/editordata.h"
#include "ui/fieldbinder.h"
#include "ui/keyfilters.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tav {

namespace {

// These names must match the columns in cf4::signsAndSymptoms(): they decide which two boxes get a
// text and which fields run the rules.
const QString kPain = QStringLiteral("PAIN");
const QString kPainSite = QStringLiteral("PAIN_SITE");
const QString kOthers = QStringLiteral("PERTINENT_OTHERS");
const QString kOthersText = QStringLiteral("PERTINENT_OTHERS_STATE");

}  // namespace

SignsAndSymptomsPage::SignsAndSymptomsPage(EditorContext &editor, QWidget *parent) : EditorPage(editor, parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Pertinent Signs and Symptoms /  Review of Systems"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() + 2);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    const QList<cf4::CheckItem> &signs = cf4::signsAndSymptoms();
    // Rounds up, so that four columns hold every sign: 9 signs give (9 + 3) / 4 = 3 rows, where
    // plain division would give 2.
    const int rows = int((signs.size() + 3) / 4);
    for (int index = 0; index < signs.size(); ++index) {
        const cf4::CheckItem &sign = signs.at(index);
        auto *box = new QCheckBox(sign.caption, this);
        box->setObjectName(sign.column);
        editor.summary.bindCheck(box, sign.column);
        signBoxes << box;
        QWidget *cell = box;
        // "Pain" is followed by its site, "Others" by its text.
        if (sign.column == kPain || sign.column == kOthers) {
            // Box and text are wrapped in one widget, so the pair takes a single grid cell. Adding
            // the box to this row's layout makes the wrapper its parent.
            cell = new QWidget(this);
            auto *row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(box);
            auto *text = new QLineEdit(cell);
            const QString column = sign.column == kPain ? kPainSite : kOthersText;
            text->setObjectName(column);
            editor.summary.bindText(text, column);
            refuseSpecialCharacters(text, editor.dialogs);
            row->addWidget(text, 1);
            if (sign.column == kPain) {
                row->addWidget(new QLabel(QStringLiteral("(site)"), cell));
                painSiteText = text;
            } else {
                othersText = text;
            }
        }
        // Fills downwards, then to the right: with 3 rows, index 4 goes to row 1, column 1. An
        // empty list never gets here, so there is no division by zero.
        grid->addWidget(cell, index % rows, index / rows);
    }
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    // Other signs are stored through their binding alone and run no rules.
    connect(&editor.summary, &FieldBinder::changedByUser, this, [this](const QString &field) {
        if (field == kPain || field == kOthers)
            UIROSExecute();
    });
    connect(&editor.summary, &FieldBinder::left, this, [this](const QString &field) {
        if (field == kPainSite || field == kOthersText)
            UIROSExecute();
    });
}

QWidget *SignsAndSymptomsPage::firstField() const
{
    // Relies on the list of signs having at least one entry, as first() must not be called on an
    // empty list.
    return signBoxes.first();
}

// Passes the current CF4 row to the rules of the same name and lets the context apply the result.
void SignsAndSymptomsPage::UIROSExecute()
{
    context().apply(cf4::UIROSExecute(context().data.cf4Row()));
}

}  // namespace tav
