/*
 * Drives the windows opened from the medicine page: the one that adds library medicines to the
 * record, and the viewer of a line's charges. Both are modal, so a test puts its steps into
 * modalHandler, which runs while the window is open, and checks the database, the page's lines and
 * the recorded messages. The add window edits a line of its own, apart from the record's lines;
 * its Save stores that line, loads the record again and starts an empty one. Closing the window
 * drops a line that was not stored.
 */
#include "data/query.h"
#include "medicinepage.h"
#include "medicines/fCharges.h"
#include "medicines/fListEntry.h"
#include "medicines/fMeds.h"
#include "medicines/pharmacy.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

namespace {

using tav::test::kAdmission;
using tav::test::Pharmacy;

// The medicine page of an admission (two saved lines) with the hospital's medicine library: a
// medicine with a strength, one whose library entry names none, and the medicine the record holds
// already (drug code D1).
class MedicineWindows : public tav::test::MedicinePage {
protected:
    void SetUp() override
    {
        // Comes first: it prepares the page and the admission that the medicines below are added
        // for.
        MedicinePage::SetUp();
        // Fields left out keep the item's defaults; the tests expect them to give PARACETAMOL 500
        // MG TABLET in a BOX OF 100.
        pharmacy.addItem({.invId = 910, .drugCode = "PARAC0001TAB"});
        pharmacy.addItem({.invId = 920,
                          .drugCode = "CEFUR0002CAP",
                          .generic = "CEFUROXIME",
                          .drugDescription = "CEFUROXIME 250 MG CAPSULE",
                          .strength = "250 MG",
                          .form = "CAPSULE"});
        pharmacy.addItem({.invId = 930, .drugCode = "D1", .generic = "AMOXICILLIN", .drugDescription = "AMOXICILLIN 500 MG CAPSULE"});
        pharmacy.run("UPDATE LIB_MEDICINE SET STRENGTHCODE = '' WHERE DRUGCODE = 'CEFUR0002CAP'");
        // This price and the next are what the cost box shows once the medicine is chosen: 12.5
        // and 45.5.
        pharmacy.run("UPDATE INV_DESCRIPTION SET PRICE1 = 12.5 WHERE ID = 910");
        pharmacy.run("UPDATE INV_DESCRIPTION SET PRICE1 = 45.5 WHERE ID = 920");
    }

    tav::Session &session() { return ward.workspace->dm_1().session(); }
    // The data set behind the add window's boxes; drugs() holds the lines of the record itself.
    tav::Query &newLine() { return page().medicines().meds_Drugs; }
    // Counts without looking at admission or cancellation, so a result of 0 means that no such row
    // was written at all.
    qint64 storedWithCode(const QString &code)
    {
        return ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE DRUGCODE = :c", {{":c", code}}).toLongLong();
    }
    // Meant for a code that has exactly one row; with several it would not say which one it read.
    // The column is spliced in, so pass literals.
    QVariant storedOfCode(const QString &column, const QString &code)
    {
        return ward.db.scalar(QStringLiteral("SELECT %1 FROM HIS_PHICDRUGS WHERE DRUGCODE = :c").arg(column), {{":c", code}});
    }

    // Opens the manual-medicine window and works in it as the user does; the window is closed
    // with "&Close" afterwards. Windows it opens in turn (a new frequency, a new route) are
    // answered with `entry`.
    void inMedsWindow(const std::function<void(tav::Tf_Meds &)> &work, const QString &entry = {})
    {
        // Counts the add windows, because the checks in `work` would be skipped in silence if the
        // button opened nothing.
        int opened = 0;
        ward.dialogs->modalHandler = [&](QDialog &dialog) {
            // Windows opened from the add window arrive at this same handler, so the type of the
            // dialog decides. Text and result are set directly, without a click in the small
            // window.
            if (auto *list = qobject_cast<tav::Tf_ListEntry *>(&dialog)) {
                list->descriptionBox->setText(entry);
                return int(QDialog::Accepted);
            }
            auto &meds = dynamic_cast<tav::Tf_Meds &>(dialog);
            ++opened;
            work(meds);
            // Reached even when an ASSERT in `work` fails, since that returns from `work` alone;
            // the window is closed in either case.
            meds.closeButton->click();
            return meds.result();
        };
        // The handler runs within this click. It refers to locals of this function, so a later
        // step that opens a window has to set a handler of its own.
        page().addMedicineButton->click();
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(session().meds) << "only while the window is open";
        EXPECT_FALSE(newLine().isEditing()) << "the line not stored is dropped";
    }
    // Qt emits activated when the user picks an entry, not when code sets the index, so the signal
    // is sent by hand. The index is set first, so that whatever reacts to the signal finds the new
    // choice.
    static void choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        // findText gives -1 for a text that is not in the list, and setting that index would clear
        // the box instead of choosing.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The base class is built before this member, so ward.db exists when it is passed here.
    Pharmacy pharmacy{ward.db, Pharmacy::Setup::StockOnly};
};

// The window must open ready for use, and opening and closing it must leave the record as it was.
TEST_F(MedicineWindows, AddMedicineOpensTheWindowOnANewLineOfOne)
{
    open();
    inMedsWindow([this](tav::Tf_Meds &meds) {
        EXPECT_EQ(meds.windowTitle(), "Drugs and Medicines");
        EXPECT_FALSE(meds.windowFlags() & Qt::WindowCloseButtonHint) << "no title-bar buttons";
        EXPECT_TRUE(session().meds);
        EXPECT_EQ(meds.quantityBox->value(), 1);
        EXPECT_DOUBLE_EQ(newLine().field("QTY").toDouble(), 1);
        // The three library medicines added in SetUp.
        EXPECT_EQ(meds.drugBox->count(), 3);
        EXPECT_EQ(meds.frequencyBox->count(), 2);
        for (QWidget *open : QList<QWidget *>{meds.drugBox, meds.quantityBox, meds.frequencyBox, meds.routeBox, meds.costBox,
                                              meds.addButton, meds.cancelButton, meds.saveButton, meds.closeButton})
            EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
        // These boxes stay shut because a chosen medicine fills them. The name box and its Save
        // open after a click on Add.
        for (QWidget *shut : QList<QWidget *>{meds.genericBox, meds.saltBox, meds.strengthBox, meds.formBox, meds.unitBox, meds.packageBox,
                                              meds.nameBox, meds.saveGenericButton})
            EXPECT_FALSE(shut->isEnabled()) << shut->objectName().toStdString();
    });
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICDRUGS").toInt(), 2);
    EXPECT_EQ(drugs().recordCount(), 2);
}

// Follows one line from the choice to the database and back into the record, then checks which
// boxes are emptied for the next line and which keep their value.
TEST_F(MedicineWindows, AChosenMedicineIsAddedToTheRecordAndTheNextLineStartsEmpty)
{
    open();
    // Read before anything is added, to show at the end that saving the new line did not write
    // this stored line again.
    const QVariant nurse = stored("GENERATEDBY", "PARACETAMOL");
    inMedsWindow([this](tav::Tf_Meds &meds) {
        choose(meds.drugBox, "PARACETAMOL 500 MG TABLET");
        EXPECT_EQ(meds.genericBox->currentText(), "PARACETAMOL");
        EXPECT_EQ(meds.strengthBox->currentText(), "500 MG");
        EXPECT_EQ(meds.formBox->currentText(), "TABLET");
        EXPECT_EQ(meds.unitBox->currentText(), "PIECE");
        EXPECT_EQ(meds.packageBox->currentText(), "BOX OF 100");
        EXPECT_EQ(meds.costBox->text(), "12.5");

        // The library names no strength for this one: the strength shown stays, and is stored.
        choose(meds.drugBox, "CEFUROXIME 250 MG CAPSULE");
        EXPECT_EQ(meds.genericBox->currentText(), "CEFUROXIME");
        EXPECT_EQ(meds.strengthBox->currentText(), "500 MG");
        EXPECT_EQ(meds.formBox->currentText(), "CAPSULE");
        EXPECT_EQ(meds.costBox->text(), "45.5");
        meds.quantityBox->setValue(3);
        choose(meds.frequencyBox, "BID");
        choose(meds.routeBox, "ORAL");
        meds.saveButton->click();

        // Fatal, because the reads below need exactly one row with this code.
        ASSERT_EQ(storedWithCode("CEFUR0002CAP"), 1);
        EXPECT_EQ(storedOfCode("GENERIC", "CEFUR0002CAP").toString(), "CEFUROXIME");
        EXPECT_EQ(storedOfCode("STRENGTH", "CEFUR0002CAP").toString(), "500 MG");
        // The dosage is the strength shown followed by the form: 500 MG and CAPSULE.
        EXPECT_EQ(storedOfCode("DOSSAGE", "CEFUR0002CAP").toString(), "500 MG CAPSULE");
        EXPECT_DOUBLE_EQ(storedOfCode("QTY", "CEFUR0002CAP").toDouble(), 3);
        EXPECT_DOUBLE_EQ(storedOfCode("COST", "CEFUR0002CAP").toDouble(), 45.5);
        EXPECT_EQ(storedOfCode("FREQNAME", "CEFUR0002CAP").toString(), "BID");
        EXPECT_EQ(storedOfCode("ROUTENAME", "CEFUR0002CAP").toString(), "ORAL");
        EXPECT_EQ(drugs().recordCount(), 3) << "the record is loaded again with the new line";
        // 3 capsules at 45.50 make 136.50; the unit in the text is the form of the line.
        EXPECT_EQ(drugs().text(row("CEFUROXIME"), "TOTALCOST"), "Php 136.50 (P45.50 X 3 CAPSULE(S))");

        // Ready for the next one: no medicine, no quantity yet; the code drop-downs keep theirs.
        EXPECT_EQ(meds.drugBox->currentIndex(), -1);
        EXPECT_TRUE(newLine().field("QTY").isNull());
        EXPECT_EQ(meds.quantityBox->text().trimmed(), "");
        EXPECT_EQ(meds.costBox->text(), "");
        EXPECT_EQ(meds.strengthBox->currentText(), "500 MG");
        // Quantity and cost are both empty now, yet one message is expected: the quantity is
        // checked first and the save stops there.
        meds.saveButton->click();
    });
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Quantity must be greater than zero!"});
    EXPECT_EQ(stored("GENERATEDBY", "PARACETAMOL"), nurse) << "the record's unchanged lines were not saved again";
}

// Each Save stops at the first thing that is wrong, so three clicks give three messages in a fixed
// order. The quantity starts at 1 and passes; then the cost is missing, then the medicine, and
// last the record already has code D1.
TEST_F(MedicineWindows, ALineIsRefusedWithoutCostOrMedicineAndWhenTheRecordHasItAlready)
{
    open();
    inMedsWindow([this](tav::Tf_Meds &meds) {
        meds.saveButton->click();
        meds.costBox->setText("5");
        meds.saveButton->click();
        choose(meds.drugBox, "AMOXICILLIN 500 MG CAPSULE");
        meds.saveButton->click();
        EXPECT_EQ(meds.drugBox->currentText(), "AMOXICILLIN 500 MG CAPSULE") << "the window keeps the line as it was";
    });
    EXPECT_EQ(ward.dialogs->texts(),
              (QStringList{"Cost must be greater than zero!", "Please choose a drug description!", "Generic already exists!"}));
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICDRUGS").toInt(), 2);
}

// Goes through the Add mode twice, once cancelled and once saved, and then adds the new medicine
// to the record like any other.
TEST_F(MedicineWindows, AMedicineCreatedInTheLibraryIsAddedUnderItsManualCode)
{
    open();
    inMedsWindow([this](tav::Tf_Meds &meds) {
        meds.addButton->click();
        EXPECT_TRUE(meds.nameBox->isEnabled());
        EXPECT_TRUE(meds.saveGenericButton->isEnabled());
        EXPECT_FALSE(meds.addButton->isEnabled());
        EXPECT_FALSE(meds.drugBox->isEnabled());
        meds.nameBox->setText("HERBAL TEA");
        // Cancel must empty the name and give the medicine list back; the count of manual entries
        // at the end shows that HERBAL TEA was not created.
        meds.cancelButton->click();
        EXPECT_EQ(meds.nameBox->text(), "");
        EXPECT_FALSE(meds.nameBox->isEnabled());
        EXPECT_TRUE(meds.drugBox->isEnabled());

        meds.addButton->click();
        // Typed key by key, because the refusal acts on the typing: the & is left out with a
        // message, and A and B stay.
        QTest::keyClicks(meds.nameBox, "A&B");
        EXPECT_EQ(meds.nameBox->text(), "AB");
        meds.nameBox->setText("  Lagundi syrup 60 mL");
        meds.saveGenericButton->click();
        // The new medicine is already chosen, with the spaces before its name removed, so just the
        // cost remains to be entered.
        EXPECT_EQ(meds.drugBox->currentText(), "Lagundi syrup 60 mL");
        EXPECT_EQ(meds.nameBox->text(), "");
        EXPECT_FALSE(meds.saveGenericButton->isEnabled());
        EXPECT_TRUE(meds.addButton->isEnabled());
        meds.costBox->setText("85");
        meds.saveButton->click();
    });
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM LIB_MEDICINE WHERE ISMANUAL = 'Y'").toInt(), 1) << "cancelled: nothing created";
    // The expected code is the first five characters of the name as entered, in capitals, followed
    // by 00000. The two leading spaces count, so "  Lagundi" gives "  LAG" and then the zeros.
    ASSERT_EQ(storedWithCode("  LAG00000"), 1);
    EXPECT_EQ(storedOfCode("GENERIC", "  LAG00000").toString(), "Lagundi syrup 60 mL");
    EXPECT_EQ(storedOfCode("ISMANUAL", "  LAG00000").toString(), "Y");
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"System cannot allow these special characters! [&&,<,\",']"});
}

// Storing a new line loads the record again, which would lose a quantity changed in the grid but
// not saved. The test expects that change to be saved first and the user to be told.
TEST_F(MedicineWindows, LinesChangedInTheRecordAreSavedBeforeTheNewOneIsAddedAndTheWindowSaysSo)
{
    open();
    auto &model = page().grid->dataModel();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 8.0));
    QStringList shownAtMessages;
    inMedsWindow([&](tav::Tf_Meds &meds) {
        // Runs at the moment a message appears, so it records what the window showed then and not
        // after the message was answered.
        ward.dialogs->onMessage = [&](const tav::test::RecordingDialogs::Message &) {
            shownAtMessages << meds.drugBox->currentText() + " / " + meds.costBox->text();
        };
        choose(meds.drugBox, "CEFUROXIME 250 MG CAPSULE");
        meds.saveButton->click();
    });
    EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), 8.0) << "the changed quantity survived the reload";
    EXPECT_EQ(storedWithCode("CEFUR0002CAP"), 1);
    EXPECT_EQ(drugs().recordCount(), 3);
    EXPECT_DOUBLE_EQ(drugs().value(row("PARACETAMOL"), "QTY").toDouble(), 8.0);
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"The changes to the medicine record were saved first."});
    // Medicine and cost are both empty, leaving the bare separator: the next line had already
    // begun when the message came.
    EXPECT_EQ(shownAtMessages, QStringList{" / "}) << "the window is ready for the next medicine";
}

// The new line may be stored only after the record's own changes are. When that save fails, the
// line must stay in the window so that the user can try again.
TEST_F(MedicineWindows, ARecordThatCannotBeSavedFirstKeepsTheWindowOnItsOwnLine)
{
    open();
    auto &model = page().grid->dataModel();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 8.0));
    // Another workstation cancels the line meanwhile.
    ward.db.direct().run("UPDATE HIS_PHICDRUGS SET CANCELLED = 'Y' WHERE GENERIC = 'PARACETAMOL'");
    QStringList shownAtMessages;
    inMedsWindow([&](tav::Tf_Meds &meds) {
        // Records the boxes while the error is showing, to prove that the window is not moved to
        // another line's values in the meantime.
        ward.dialogs->onMessage = [&](const tav::test::RecordingDialogs::Message &) {
            shownAtMessages << meds.drugBox->currentText() + " / " + meds.costBox->text() + " / " + meds.quantityBox->text();
        };
        choose(meds.drugBox, "CEFUROXIME 250 MG CAPSULE");
        meds.quantityBox->setValue(3);
        meds.saveButton->click();
        // The failed save of the record stops everything after it, so the new medicine has no row
        // yet.
        EXPECT_EQ(storedWithCode("CEFUR0002CAP"), 0);
        EXPECT_EQ(meds.drugBox->currentText(), "CEFUROXIME 250 MG CAPSULE") << "the window keeps the line";
        EXPECT_EQ(meds.quantityBox->value(), 3);
        // The record is shown as stored now: the next click adds the medicine.
        meds.saveButton->click();
        EXPECT_EQ(storedWithCode("CEFUR0002CAP"), 1);
    });
    // One message for two clicks: the second Save found no pending change in the record and went
    // through without a word.
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages.first().kind, "error");
    EXPECT_EQ(shownAtMessages, QStringList{"CEFUROXIME 250 MG CAPSULE / 45.5 / 3"}) << "never another line's values";
    // The quantity 8 typed here did not bring back the line that the other workstation cancelled.
    EXPECT_EQ(stored("CANCELLED", "PARACETAMOL").toString(), "Y");
}

// Both small windows are answered with the same text, Q6H, so the frequency and the route can be
// checked alike.
TEST_F(MedicineWindows, AFrequencyAndARouteAddedFromTheWindowGoToItsLine)
{
    open();
    inMedsWindow(
        [this](tav::Tf_Meds &meds) {
            meds.addFrequencyButton->click();
            EXPECT_EQ(meds.frequencyBox->currentText(), "Q6H");
            // The box and the line behind it are checked separately, since the value has to reach
            // the line to be stored with it.
            EXPECT_EQ(newLine().text("FREQNAME"), "Q6H");
            meds.addRouteButton->click();
            EXPECT_EQ(meds.routeBox->currentText(), "Q6H");
            EXPECT_EQ(newLine().text("ROUTENAME"), "Q6H");
        },
        "Q6H");
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM INV_FREQUENCY WHERE NAME = 'Q6H'").toInt(), 1);
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM INV_ROUTE WHERE NAME = 'Q6H'").toInt(), 1);
    // A negative result means not found. The new entry belongs to the add window's line and must
    // not land on a line of the page behind it.
    EXPECT_LT(drugs().find("FREQ", "Q6H"), 0) << "no line of the record took it";
    EXPECT_LT(drugs().find("ROUTE", "Q6H"), 0);
}

// The other workstation stores its line after the medicine was chosen. The record loaded here does
// not know that line, so the check for duplicates has to look at the database at the time of
// saving.
TEST_F(MedicineWindows, AMedicineAnotherWorkstationAddedMeanwhileIsNotAddedTwice)
{
    open();
    inMedsWindow([this](tav::Tf_Meds &meds) {
        choose(meds.drugBox, "PARACETAMOL 500 MG TABLET");
        ward.db.direct().execute("INSERT INTO HIS_PHICDRUGS (HOSPID, DRUGCODE, GENERIC, QTY, COST, CANCELLED) "
                                 "VALUES (:h, 'PARAC0001TAB', 'PARACETAMOL', 1, 12.5, 'N')",
                                 {{":h", kAdmission}});
        meds.saveButton->click();
        // The refused line stays in the window with its medicine.
        EXPECT_EQ(newLine().text("DRUGCODE"), "PARAC0001TAB");
    });
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Generic already exists!"});
    // The single row is the other workstation's; the Save here added none.
    EXPECT_EQ(storedWithCode("PARAC0001TAB"), 1);
    EXPECT_EQ(drugs().recordCount(), 3) << "the record shows the line the other workstation stored";
}

TEST_F(MedicineWindows, TheChargeViewerListsTheLinesSalesAndReturns)
{
    // Sales of 10 and 4 less a return of 3 leave 11, and 11 at 12.50 is 137.50. The second sale
    // differs by its soaId and must still count.
    pharmacy.sell(kAdmission, 910, 10, 12.5);
    pharmacy.sell({.admission = kAdmission, .invId = 910, .quantity = 4, .price = 12.5, .soaId = 9});
    pharmacy.giveBack(kAdmission, 910, 3, 12.5);
    // Stored without an INVID, so the line has no item whose sales could be looked up.
    ward.db.direct().execute("INSERT INTO HIS_PHICDRUGS (HOSPID, DRUGCODE, GENERIC, QTY, COST, CANCELLED) "
                             "VALUES (:h, 'HERBA00000', 'HERBAL TEA', 1, 5, 'N')",
                             {{":h", kAdmission}});
    // Returns how many viewers the double-click opened, so 0 stands for a line without charges.
    // The checks inside expect the paracetamol figures, the one line that has any.
    const auto viewCharges = [this](const QString &generic) {
        int shown = 0;
        ward.dialogs->modalHandler = [&](QDialog &dialog) {
            auto &charges = dynamic_cast<tav::Tf_Charges &>(dialog);
            ++shown;
            EXPECT_EQ(charges.windowTitle(), "Medicine Charges");
            EXPECT_EQ(charges.heading->text(), "PARACETAMOL");
            const tav::DataSetModel &model = charges.grid->dataModel();
            EXPECT_EQ(model.rowCount(), 3);
            const int reference = model.columnOf("ID");
            // Row 1 is a sale and keeps the normal colour; row 2 is the return, with its quantity
            // shown as -3.
            EXPECT_FALSE(model.data(model.index(1, reference), Qt::ForegroundRole).isValid());
            EXPECT_EQ(model.data(model.index(2, reference), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red))
                << "a return's number is red";
            EXPECT_EQ(model.data(model.index(2, model.columnOf("QTY")), Qt::DisplayRole).toString(), "-3");
            EXPECT_TRUE(charges.grid->isColumnHidden(model.columnOf("ORDER")));
            EXPECT_EQ(charges.quantityTotal->text(), "11");
            EXPECT_EQ(charges.amountTotal->text(), "137.50") << "the line's net charge";
            return int(QDialog::Accepted);
        };
        // The row is made current first, because the signal sent by hand below carries the grid's
        // current index in place of a mouse position.
        page().grid->setCurrentDataRow(row(generic));
        emit page().grid->doubleClicked(page().grid->currentIndex());
        return shown;
    };

    open();
    EXPECT_EQ(viewCharges("PARACETAMOL"), 1);
    EXPECT_EQ(viewCharges("AMOXICILLIN"), 0) << "no sale of its item";
    EXPECT_EQ(viewCharges("HERBAL TEA"), 0) << "added by hand: no item";

    // A posted summary still shows its charges.
    editor().close();
    // Posted while the editor is closed, so that the opening that follows reads the summary as
    // posted.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = :id", {{":id", kAdmission}});
    open();
    EXPECT_EQ(viewCharges("PARACETAMOL"), 1);
    int opened = 0;
    // Replaces the viewer's handler, which would throw on a window of another type; this one
    // counts whatever opens.
    ward.dialogs->modalHandler = [&opened](QDialog &) {
        return ++opened;
    };
    // Called directly and not through the button, so that the refusal is shown to be the action's
    // own.
    page().AddMedsExecute();
    EXPECT_EQ(opened, 0) << "a posted record takes no medicine";
}

}  // namespace
