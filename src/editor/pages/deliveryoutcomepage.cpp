/*
 * Builds the page over qry_CF3 as two parts stacked in one layout, each made by its own method.
 * Simple text fields come from tables of captions and columns, while the postpartum care table
 * yields a caption, a box and a memo per line, with column names derived from a prefix. The makers
 * of CompanionPage do the binding, so nothing here reads or writes the data. The delivery part has
 * to be built first, because its date box is then the first control made and takes the caret.
 */
#include "editor/pages/deliveryoutcomepage.h"

#include "editor/editordata.h"
#include "ui/datebox.h"
#include "ui/timebox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tav {

namespace {

// The second text of each entry is the name the box is bound by, so it must match the data set's
// column; the caption can change freely.
const QList<CaptionedColumn> kMaternalOutcome = {
    {QStringLiteral("Obstetric Index"), QStringLiteral("OBINDEX")},
    {QStringLiteral("AOG by LMP"), QStringLiteral("AOGBYLMP")},
    {QStringLiteral("Manner of Delivery"), QStringLiteral("MANNEROFDELIVERY")},
    {QStringLiteral("Presentation"), QStringLiteral("PRESENTATION")},
};

// Laid out like the maternal outcome, in a group box beside it.
const QList<CaptionedColumn> kBirthOutcome = {
    {QStringLiteral("Fetal Outcome"), QStringLiteral("FETALOUTCOME")},
    {QStringLiteral("Sex"), QStringLiteral("SEX")},
    {QStringLiteral("Birth Weight (grm)"), QStringLiteral("BIRTHWEIGHT")},
    {QStringLiteral("APGAR Score"), QStringLiteral("APGARSCORE")},
};

// A line of the postpartum care, bound to its prefix followed by "_DONE" (the box) and "_REMARKS";
// a line without a prefix heads the lines below it, which are set in.
struct CareLine {
    // The number or letter is part of the text, so inserting a line means renumbering the later
    // ones by hand.
    QString caption;
    // BREASTFEEDING, for example, stands for the columns BREASTFEEDING_DONE and
    // BREASTFEEDING_REMARKS.
    QString prefix;
    // Affects the caption's indent alone; it does not link the line to a heading.
    bool underHeading = false;
};

// The order here is the order on the page. Lines a and b belong to 15 by position only, so they
// must stay directly below it.
const QList<CareLine> kPostpartumCare = {
    {QStringLiteral("13. Perineal wound care"), QStringLiteral("PERINEALWOUNDCARE")},
    {QStringLiteral("14. Signs of Maternal Postpartum Complications"), QStringLiteral("SIGNSOFPOSTPARTUM")},
    {QStringLiteral("15. Counselling and Education"), QString()},
    {QStringLiteral("a. Breastfeeding and Nutrition"), QStringLiteral("BREASTFEEDING"), true},
    {QStringLiteral("b. Family Planning"), QStringLiteral("FAMPLANNING"), true},
    {QStringLiteral("16. Provided family planning service to patient (as requested by pt.)"), QStringLiteral("PROVFAMPLANNING")},
    {QStringLiteral("17. Referred to partner physician for Voluntary Surgical Sterilization (as requested by pt.)"),
     QStringLiteral("REFERREDTOPHYSICIAN")},
    {QStringLiteral("18. Schedule the next postpartum follow-up"), QStringLiteral("SCHEDOFFOLLOWUP")},
};

}  // namespace

DeliveryOutcomePage::DeliveryOutcomePage(EditorContext &editor, QWidget *parent) : CompanionPage(editor, editor.data.qry_CF3, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildDeliveryOutcome());
    layout->addWidget(buildPostpartumCare());
    // Takes up the spare height, so both parts stay together at the top of the page.
    layout->addStretch(1);
}

QWidget *DeliveryOutcomePage::buildDeliveryOutcome()
{
    auto *part = new QWidget(this);
    auto *layout = new QVBoxLayout(part);
    // The widget only groups its contents; its own margins would add to those of the page's
    // layout.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headingLabel(QStringLiteral("A. DELIVERY OUTCOME"), part));
    // The dates keep their size rather than spread across the page.
    auto *delivery = new QFormLayout;
    delivery->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    DateBox *deliveryDate = dateBox(QStringLiteral("DELIVERYDATE"), part);
    auto *deliveredAt = new QHBoxLayout;
    deliveredAt->addWidget(deliveryDate);
    deliveredAt->addWidget(timeBox(QStringLiteral("DELIVERYTIME"), part));
    // The caption is built by hand because the row's field is a layout, for which addRow sets no
    // buddy; the date box is named as buddy instead.
    auto *deliveryCaption = new QLabel(QStringLiteral("8. Date and Time of Delivery"), part);
    deliveryCaption->setBuddy(deliveryDate);
    delivery->addRow(deliveryCaption, deliveredAt);
    layout->addLayout(delivery);

    auto *outcomes = new QHBoxLayout;
    // Each pass makes one group box from a title and its table. The pairs copy the lists, which is
    // cheap because QList shares its data until a copy is changed.
    for (const auto &[title, items] : {std::pair{QStringLiteral("9. Maternal Outcome"), kMaternalOutcome},
                                       std::pair{QStringLiteral("10. Birth Outcome"), kBirthOutcome}}) {
        auto *group = new QGroupBox(title, part);
        auto *form = new QFormLayout(group);
        addTexts(form, items, group);
        outcomes->addWidget(group, 1);
    }
    layout->addLayout(outcomes);

    auto *followUp = new QFormLayout;
    followUp->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    followUp->addRow(QStringLiteral("11. Scheduled Postpartum follow-up consultation 1 week after delivery"),
                     dateBox(QStringLiteral("FOLLOWUPCONS"), part));
    layout->addLayout(followUp);
    return part;
}

QWidget *DeliveryOutcomePage::buildPostpartumCare()
{
    auto *part = new QWidget(this);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headingLabel(QStringLiteral("B. POSTPARTUM CARE"), part));
    auto *grid = new QGridLayout;
    grid->addWidget(headingLabel(QStringLiteral("DONE"), part), 0, 1, Qt::AlignCenter);
    grid->addWidget(headingLabel(QStringLiteral("REMARKS"), part), 0, 2);
    for (int line = 0; line < kPostpartumCare.size(); ++line) {
        const CareLine &care = kPostpartumCare.at(line);
        const int row = line + 1;
        // A heading keeps its grid row but gets no controls; without this branch it would be bound
        // to columns named "_DONE" and "_REMARKS".
        if (care.prefix.isEmpty()) {
            grid->addWidget(captionLabel(care.caption, part), row, 0);
            continue;
        }
        // The box carries no text because its caption stands in column 0. It is made first so that
        // the label can take it as buddy.
        QCheckBox *done = checkBox(QString(), care.prefix + QStringLiteral("_DONE"), part);
        QLabel *caption = captionLabel(care.caption, part, done);
        caption->setWordWrap(true);
        if (care.underHeading)
            caption->setIndent(20);
        grid->addWidget(caption, row, 0);
        grid->addWidget(done, row, 1, Qt::AlignCenter);
        // Two lines high, however long the caption beside it wraps.
        QPlainTextEdit *remarks = memo(care.prefix + QStringLiteral("_REMARKS"), part, 2);
        // memo sets only a minimum height, and using it as the maximum too fixes the height: at a
        // line spacing of 16 that is 2 * 16 + 12 = 44 pixels.
        remarks->setMaximumHeight(remarks->minimumHeight());
        grid->addWidget(remarks, row, 2);
    }
    // Captions and remarks share the spare width 2 to 3; the DONE column has no stretch and takes
    // none of it.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);
    layout->addLayout(grid);
    return part;
}

}  // namespace tav
