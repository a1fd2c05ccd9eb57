/*
 * Builds the four parts around and under the editor's pages and later changes what they show. The
 * build functions create the controls, give them Qt parents and leave bare pointers in
 * EditorWidgets; the show functions and markDocument work through those pointers without a null
 * check, so the building must come first. No click is handled here, and apart from the TAV list,
 * which is bound to the summary row, state comes in as arguments. The order and object names of
 * the document buttons tie buildDocumentColumn to showForAccount and markDocument.
 */
#include "editor/editorframe.h"

#include "admission/documentswitch.h"
#include "data/datetext.h"
#include "data/query.h"
#include "editor/editormessages.h"
#include "editor/editorstate.h"
#include "ui/fieldbinder.h"
#include "ui/tabcaptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tav {

namespace {

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

QWidget *buildHeader(EditorWidgets &widgets, FieldBinder &summary, Query &tavs, QWidget *parent)
{
    // Two rows, so that a long name and the TAV list fit a 1024-pixel screen: the patient and the
    // post box, then the dates and the TAV.
    auto *header = new QWidget(parent);
    auto *rows = new QVBoxLayout(header);
    rows->setContentsMargins(0, 0, 0, 4);
    rows->setSpacing(2);
    auto *patientRow = new QHBoxLayout;
    auto *datesRow = new QHBoxLayout;
    rows->addLayout(patientRow);
    rows->addLayout(datesRow);

    patientRow->addWidget(boldLabel(QStringLiteral("PATIENT :"), header));
    widgets.patientLabel = boldLabel(QStringLiteral("PATIENT NAME"), header);
    widgets.patientLabel->setObjectName(QStringLiteral("cxLabel1"));
    widgets.patientLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    patientRow->addWidget(widgets.patientLabel, 1);
    widgets.postBox = new QCheckBox(QStringLiteral("POST CLINICAL SUMMARY"), header);
    widgets.postBox->setObjectName(QStringLiteral("cxDBCheckBox1"));
    QFont postFont = widgets.postBox->font();
    postFont.setBold(true);
    widgets.postBox->setFont(postFont);
    patientRow->addWidget(widgets.postBox);

    widgets.admittedLabel = new QLabel(QStringLiteral("Admitted :"), header);
    widgets.admittedLabel->setObjectName(QStringLiteral("cxLabel2"));
    widgets.dischargedLabel = new QLabel(QStringLiteral("Discharged:"), header);
    widgets.dischargedLabel->setObjectName(QStringLiteral("cxLabel3"));
    auto *dischargedCaption = new QLabel(QStringLiteral("DISCHARGED :"), header);
    // Caption and date are kept together so that showAdmission can hide both for a patient without
    // a discharge date.
    widgets.dischargeLabels = {dischargedCaption, widgets.dischargedLabel};
    datesRow->addWidget(new QLabel(QStringLiteral("ADMITTED :"), header));
    datesRow->addWidget(widgets.admittedLabel);
    datesRow->addSpacing(16);
    datesRow->addWidget(dischargedCaption);
    datesRow->addWidget(widgets.dischargedLabel);
    datesRow->addSpacing(16);
    datesRow->addStretch(1);

    datesRow->addWidget(boldLabel(QStringLiteral("TAV"), header));
    widgets.tavLookup = new QComboBox(header);
    widgets.tavLookup->setObjectName(QStringLiteral("cxDBLookupComboBox1"));
    // Together with the size policy below this bases the width hint on 20 characters instead of
    // the contents, so a long TAV name in the list does not widen the header.
    widgets.tavLookup->setMinimumContentsLength(20);
    widgets.tavLookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    summary.bindLookup(widgets.tavLookup, QStringLiteral("TAVID"), tavs, QStringLiteral("ID"), QStringLiteral("NAME"));
    datesRow->addWidget(widgets.tavLookup);
    widgets.overrideButton = new QToolButton(header);
    widgets.overrideButton->setObjectName(QStringLiteral("Override"));
    widgets.overrideButton->setIcon(header->style()->standardIcon(QStyle::SP_DialogYesButton));
    widgets.overrideButton->setToolTip(QStringLiteral("Override"));
    // Clicking it takes the focus, so the field being left has its say before the TAV opens.
    widgets.overrideButton->setFocusPolicy(Qt::StrongFocus);
    datesRow->addWidget(widgets.overrideButton);
    // Someone else's stamp has a line of its own under the dates, wrapped when even that is short.
    widgets.holderNotice = new QLabel(header);
    widgets.holderNotice->setObjectName(QStringLiteral("holderNotice"));
    widgets.holderNotice->setStyleSheet(QStringLiteral("color: #b00000;"));
    widgets.holderNotice->setWordWrap(true);
    // Hidden until showHolder has a stamp to show; a hidden label takes no height in the layout.
    widgets.holderNotice->hide();
    rows->addWidget(widgets.holderNotice);
    return header;
}

QWidget *buildDocumentColumn(EditorWidgets &widgets, QWidget *parent)
{
    auto *column = new QWidget(parent);
    column->setFixedWidth(150);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 4, 0);
    // Order and names both matter: showForAccount keeps the first entry alone for the pharmacy, so
    // CF4 must stay on top, and markDocument finds a button by comparing its object name with the
    // one describe gives. An entry renamed only here would no longer be marked.
    const QList<std::pair<const char *, const char *>> documents = {
        {"CF4", "cxButton15"},
        {"Discharge Summary", "cxButton16"},
        {"Medical Abstract ", "cxButton17"},
        {"Patient's Clinical Record", "cxButton18"},
        {"OB History and PE", "cxButton19"},
        {"CF3", "cxButton12"},
    };
    for (const auto &[caption, name] : documents) {
        auto *button = new QPushButton(QLatin1String(caption), column);
        button->setObjectName(QLatin1String(name));
        button->setMinimumHeight(34);
        layout->addWidget(button);
        widgets.documentButtons << button;
    }
    // A button like the others, drawn as they are; a click opens its menu of the two referrals.
    widgets.referralButton = new QPushButton(QStringLiteral("Refferal"), column);
    widgets.referralButton->setObjectName(QStringLiteral("cxButton13"));
    widgets.referralButton->setMinimumHeight(34);
    // The button is the menu's parent because setMenu does not take ownership; without a parent
    // the menu would outlive the button.
    auto *referralMenu = new QMenu(widgets.referralButton);
    widgets.referralLetterAction = referralMenu->addAction(QStringLiteral("Refferal Letter"));
    widgets.referralLetterAction->setObjectName(QStringLiteral("REFFERALLETTER1"));
    widgets.referralFormAction = referralMenu->addAction(QStringLiteral("Refferal Form"));
    widgets.referralFormAction->setObjectName(QStringLiteral("REFFERALFORM1"));
    widgets.referralButton->setMenu(referralMenu);
    layout->addWidget(widgets.referralButton);
    // The stretch keeps the buttons at the top, and those left visible close up when
    // showForAccount hides the others.
    layout->addStretch(1);
    return column;
}

QTabWidget *buildPageArea(EditorWidgets &widgets, QWidget *parent)
{
    widgets.pages = new QTabWidget(parent);
    widgets.pages->setObjectName(QStringLiteral("cxPageControl1"));
    // On a narrow screen the captions take two lines instead of the tabs scrolling away under the
    // mouse; only a screen too narrow even for that shortens them.
    widgets.pages->setUsesScrollButtons(false);
    widgets.pages->setElideMode(Qt::ElideMiddle);
    new TabCaptionFitter(*widgets.pages);
    return widgets.pages;
}

QWidget *buildBottomBar(EditorWidgets &widgets, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 0);
    widgets.printButton = new QPushButton(QStringLiteral("Print"), bar);
    widgets.printButton->setObjectName(QStringLiteral("cxButton8"));
    widgets.printButton->setMinimumSize(150, 40);
    row->addWidget(widgets.printButton);
    widgets.exportButton = new QPushButton(QStringLiteral("Export eCF4\u2026"), bar);
    widgets.exportButton->setObjectName(QStringLiteral("btnExportECF4"));
    widgets.exportButton->setMinimumSize(150, 40);
    // In a QDialog push buttons are auto-default, and Enter in a field could then press one; it is
    // turned off for each of the bar's four buttons, here and below.
    widgets.exportButton->setAutoDefault(false);
    row->addWidget(widgets.exportButton);
    row->addStretch(1);
    widgets.closeButton = new QPushButton(QStringLiteral("&Close"), bar);
    widgets.closeButton->setObjectName(QStringLiteral("cxButton2"));
    widgets.saveButton = new QPushButton(QStringLiteral("&Save"), bar);
    widgets.saveButton->setObjectName(QStringLiteral("btnSave"));
    for (QPushButton *button : {widgets.closeButton, widgets.saveButton}) {
        button->setMinimumSize(110, 40);
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    widgets.printButton->setAutoDefault(false);
    return bar;
}

void showHolder(EditorWidgets &widgets, const std::optional<OtherHolder> &holder)
{
    // Without a holder the line is hidden and its text cleared, so an earlier holder's notice does
    // not stay behind.
    widgets.holderNotice->setVisible(holder.has_value());
    widgets.holderNotice->setText(holder ? holderText(*holder) : QString());
}

void showAdmission(EditorWidgets &widgets, const DataSet &list)
{
    widgets.patientLabel->setText(patientCaption(list));
    widgets.admittedLabel->setText(dateTimeText(list.field(QStringLiteral("DATETIMEADMITTED")).toDateTime()));
    // A null date hides the caption along with the date; the text is emptied as well, so the
    // patient shown before leaves no date behind.
    const QVariant discharged = list.field(QStringLiteral("DATETIMEDISCHARGED"));
    for (QLabel *label : std::as_const(widgets.dischargeLabels))
        label->setVisible(!discharged.isNull());
    widgets.dischargedLabel->setText(discharged.isNull() ? QString() : dateTimeText(discharged.toDateTime()));
}

// The two flags are applied independently: a pharmacy account that may post still sees the post
// box, Print and the export. The header, the document column and the bottom bar must all be built
// by then.
void showForAccount(EditorWidgets &widgets, bool pharmacy, bool mayPost)
{
    widgets.referralButton->setVisible(!pharmacy);
    for (QPushButton *button : widgets.documentButtons.mid(1))
        button->setVisible(!pharmacy);
    for (QWidget *control : QList<QWidget *>{widgets.postBox, widgets.printButton, widgets.exportButton})
        control->setVisible(mayPost);
}

void showPosted(EditorWidgets &widgets, bool posted)
{
    // setChecked emits toggled when the state changes but does not emit clicked, so a slot
    // connected to clicked is not run by this call.
    widgets.postBox->setChecked(posted);
    // Only the enabled state is set; whether the account sees the button at all is
    // showForAccount's choice.
    widgets.exportButton->setEnabled(posted);
}

// An empty caption leaves the medicine record's tab as it is. The pages must be in place before
// the call, since the tab is reached by its fixed index.
void markDocument(EditorWidgets &widgets, const DocumentSwitch &change)
{
    // A caption set again lays the tab bar out again.
    if (!change.drugsTabCaption.isEmpty() && widgets.pages->tabText(editortab::kDrugs) != change.drugsTabCaption)
        widgets.pages->setTabText(editortab::kDrugs, change.drugsTabCaption);
    // The marked document's button is drawn flat (the referral button marks both referrals); at
    // the pharmacy none is, and the referral button is not there.
    const QString marked = change.marked ? describe(*change.marked).button : QString();
    // Each button is set, not just the marked one, so the one marked before is raised again: going
    // from cxButton15 to cxButton16 clears the first and flattens the second.
    for (QPushButton *button : std::as_const(widgets.documentButtons))
        button->setFlat(button->objectName() == marked);
    // With no document marked the referral button keeps the look it had.
    if (change.marked)
        widgets.referralButton->setFlat(widgets.referralButton->objectName() == marked);
}

}  // namespace tav
