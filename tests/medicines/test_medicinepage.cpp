#include "editor/medicinepage.h"
#include "medicines/fListEntry.h"
#include "support/controls.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/fProgress.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tav::test {
namespace {

// The medicine page on a database that refuses a statement, as a server does when a table is
// locked, a trigger objects or a table is missing: the user reads the server's text, and the page
// shows what the database holds.
class MedicinePageErrors : public MedicinePage {
protected:
    // Clicks the "..." of a cell of the line, as the ward does to add a frequency or a route.
    void clickCellButton(const QString &generic, const char *field)
    {
        DataGrid &grid = *page().grid;
        const QModelIndex cell = grid.model()->index(grid.gridRow(row(generic)), grid.dataModel().columnOf(QLatin1String(field)));
        grid.scrollTo(cell);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    }
    // The list window answers with this description.
    void answerListEntry(const QString &description)
    {
        ward.dialogs->modalHandler = [description](QDialog &dialog) {
            static_cast<Tf_ListEntry &>(dialog).descriptionBox->setText(description);
            return int(QDialog::Accepted);
        };
    }
    QStringList errors() const
    {
        QStringList texts;
        for (const auto &message : ward.dialogs->messages) {
            EXPECT_EQ(message.kind, "error") << message.text.toStdString();
            texts << message.text;
        }
        return texts;
    }
    int frequencies() { return ward.db.scalar("SELECT COUNT(*) FROM INV_FREQUENCY").toInt(); }
};

TEST_F(MedicinePageErrors, AFrequencyTheDatabaseRefusesLeavesTheLineAsItWas)
{
    open();
    ward.db.direct().run("CREATE TRIGGER refuse_frequency BEFORE INSERT ON INV_FREQUENCY "
                         "BEGIN SELECT RAISE(ABORT, 'the frequency list is locked'); END");
    const int line = row("PARACETAMOL");
    const QString frequency = drugs().text(line, "FREQ");
    answerListEntry("Q6H");

    clickCellButton("PARACETAMOL", "FREQID");
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("the frequency list is locked")) << errors().first().toStdString();
    EXPECT_EQ(drugs().recordCount(), 2);
    EXPECT_EQ(drugs().text(line, "FREQ"), frequency);
    EXPECT_EQ(frequencies(), 2);
    EXPECT_FALSE(page().hasUnsavedChanges());

    // Once the database takes it, the same click adds the entry and gives it to the line.
    ward.db.direct().run("DROP TRIGGER refuse_frequency");
    ward.dialogs->messages.clear();
    clickCellButton("PARACETAMOL", "FREQID");
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    EXPECT_EQ(frequencies(), 3);
    EXPECT_EQ(drugs().text(row("PARACETAMOL"), "FREQ"), "Q6H");
    EXPECT_EQ(drugs().recordCount(), 2);
}

// Ticking a no-medicine category looks for the admission's medicine charges first.
TEST_F(MedicinePageErrors, ACategoryWhoseChargesCannotBeReadStaysUntickedOverTheRecordAsLoaded)
{
    open();
    const QString total = page().totalLabel->text();
    ward.db.direct().run("ALTER TABLE HIS_SALES RENAME TO HIS_SALES_MOVED");

    auto &opd = control<QCheckBox>(page(), "OPD");
    opd.click();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("HIS_SALES", Qt::CaseInsensitive)) << errors().first().toStdString();
    EXPECT_FALSE(opd.isChecked());
    EXPECT_EQ(editor().data().qry_RFA.text("OPD"), "N");
    EXPECT_EQ(drugs().recordCount(), 2);
    EXPECT_GE(row("PARACETAMOL"), 0);
    EXPECT_GE(row("AMOXICILLIN"), 0);
    EXPECT_EQ(page().totalLabel->text(), total);
    EXPECT_FALSE(page().progress->isVisible());
    EXPECT_FALSE(page().hasUnsavedChanges());
}

TEST_F(MedicinePageErrors, AnEditedQuantityTheDatabaseRefusesIsKeptAndNotSaidToBeSaved)
{
    open();
    ward.db.direct().run("CREATE TRIGGER refuse_line BEFORE UPDATE ON HIS_PHICDRUGS "
                         "BEGIN SELECT RAISE(ABORT, 'the medicine record is locked'); END");
    auto &model = page().grid->dataModel();
    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 6.0));

    page().saveButton->click();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("the medicine record is locked")) << errors().first().toStdString();
    EXPECT_DOUBLE_EQ(drugs().value(row("PARACETAMOL"), "QTY").toDouble(), 6.0) << "the ward's edit stays on the screen";
    EXPECT_EQ(drugs().recordCount(), 2);
    EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), 10.0);
    EXPECT_TRUE(page().hasUnsavedChanges());
}

// The page's own save speaks from the editor's showing until the editor's Save button has saved
// the record; the editor's Save always does, closing never.
TEST_F(MedicinePage, ThePagesOwnSaveSpeaksUntilTheEditorsSaveHasSaved)
{
    open();
    auto &model = page().grid->dataModel();
    const auto saveQuantity = [&](double quantity, QPushButton &button) {
        ward.dialogs->messages.clear();
        EXPECT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), quantity));
        button.click();
        EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), quantity);
        return ward.dialogs->texts();
    };
    auto &editorSave = control<QPushButton>(editor(), "btnSave");
    EXPECT_EQ(saveQuantity(9, *page().saveButton), QStringList{"Updating medicine record complete."});
    EXPECT_EQ(saveQuantity(8, editorSave), (QStringList{"Updating medicine record complete.", "Updated successfully"}));
    EXPECT_EQ(saveQuantity(7, *page().saveButton), QStringList{});

    ASSERT_TRUE(model.setData(model.index(row("PARACETAMOL"), model.columnOf("QTY")), 6.0));
    ward.dialogs->choices = {tav::Answer::Yes};
    ward.dialogs->messages.clear();
    editor().close();
    EXPECT_EQ(ward.dialogs->texts(), QStringList{"Save changes?"}) << "closing saves without a word";
    EXPECT_DOUBLE_EQ(stored("QTY", "PARACETAMOL").toDouble(), 6.0);

    ASSERT_TRUE(ward.openInEditor(kAdmission));
    editor().pages->setCurrentIndex(kDrugsTab);
    EXPECT_EQ(saveQuantity(5, *page().saveButton), QStringList{"Updating medicine record complete."}) << "a new showing speaks again";
}

}  // namespace
}  // namespace tav::test
