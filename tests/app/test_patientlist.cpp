#include "app/patientlist.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::test::Ward;

QDateTime at(int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2021, month, day), QTime(hour, minute, second));
}

class PatientList : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void start()
    {
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        ward.dialogs->messages.clear();
    }
    tav::Tf_Main &main() { return ward.workspace->f_Main(); }
    tav::Query &list() { return ward.workspace->dm_1().query("brw_IpdList"); }
    // The IDs listed by a search with these choices.
    QList<qint64> listed(int filter, bool discharged, const QString &text)
    {
        main().cxComboBox1->setCurrentIndex(filter);
        main().cxRadioGroup1->button(discharged ? 1 : 0)->setChecked(true);
        main().search(text);
        QList<qint64> ids;
        for (int row = 0; row < list().recordCount(); ++row)
            ids << list().value(row, "ID").toLongLong();
        return ids;
    }

    Ward ward;
};

TEST_F(PatientList, AdmittedAndDischargedListsByTheRangeAndTheSearchedColumn)
{
    ward.addAdmission({12, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({120, "REYES", "SANTOS", "CRUZ", at(5, 3, 8)});
    ward.addAdmission({3125, "GARCIA", "JOSE", "LIM", at(4, 1, 8), at(4, 5, 10)});
    ward.addAdmission({13, "SANTOSA", "MARIA", "DY", at(3, 1, 8), at(5, 20, 10)});
    ward.addAdmission({14, "SANTOS", "PEDRO", "GO", at(1, 20, 8)});                        // before the range
    ward.addAdmission({15, "SANTOS", "LUZ", "UY", at(5, 4, 8), QDateTime(), "IPD", "Y"});  // cancelled
    start();
    EXPECT_EQ(listed(0, false, ""), QList<qint64>({120, 12})) << "admitted in the range and not discharged, newest first";
    EXPECT_EQ(listed(0, false, "SANTOS"), QList<qint64>({12}));
    EXPECT_EQ(listed(1, false, "SANTOS"), QList<qint64>({120}));
    EXPECT_EQ(listed(2, false, "12"), QList<qint64>({120, 12}));
    EXPECT_EQ(listed(2, true, "12"), QList<qint64>({3125})) << "the ID is matched anywhere in its digits";
    EXPECT_EQ(listed(0, true, ""), QList<qint64>({3125, 13})) << "discharged in the range, whenever admitted";
    EXPECT_EQ(listed(0, true, "SANTOS"), QList<qint64>({13}));
}

TEST_F(PatientList, SearchTextsAreMatchedLiterallyButWildcardsKeepTheirMeaning)
{
    ward.addAdmission({1, "O'HARA", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({2, "DELA CRUZ", "JUAN", "REYES", at(5, 2, 9)});
    ward.addAdmission({3, "DELACRUZ", "JUAN", "REYES", at(5, 2, 10)});
    start();
    EXPECT_EQ(listed(0, false, "O'HARA"), QList<qint64>({1}));
    EXPECT_EQ(listed(0, false, "' OR '1'='1"), QList<qint64>());
    EXPECT_EQ(listed(0, false, "DELA_CRUZ"), QList<qint64>({2})) << "_ stands for one character";
    EXPECT_EQ(listed(0, false, "DE%CRUZ"), QList<qint64>({3, 2})) << "% for any";
    EXPECT_EQ(listed(0, false, " CRUZ"), QList<qint64>({2})) << "a typed leading blank is matched";
}

TEST_F(PatientList, TheRangeTakesTheWholeOfItsLastDay)
{
    ward.addAdmission({1, "A", "A", "A", at(5, 31, 23, 59, 30)});
    ward.addAdmission({2, "B", "B", "B", at(5, 31, 23, 58)});
    ward.addAdmission({3, "C", "C", "C", at(6, 1, 0, 0)});
    ward.addAdmission({4, "D", "D", "D", at(2, 1, 0, 0)});
    ward.addAdmission({5, "E", "E", "E", at(1, 31, 23, 59, 59)});
    start();
    EXPECT_EQ(listed(0, false, ""), QList<qint64>({4, 2, 1}));
    main().cxDateEdit2->setDate(QDate(2021, 1, 1));
    EXPECT_EQ(listed(0, false, ""), QList<qint64>()) << "an end before the start lists nothing";
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
}

TEST_F(PatientList, TheRefreshTimerSearchesTheTrimmedText)
{
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    start();
    main().cxButtonEdit2->setText(" SANTOS");
    main().search(main().cxButtonEdit2->text());
    EXPECT_EQ(list().recordCount(), 0) << "typed and searched as it stands";
    EXPECT_FALSE(main().tmr_Refresh.isActive());
    main().cxCheckBox1->setChecked(true);
    EXPECT_TRUE(main().tmr_Refresh.isActive());
    EXPECT_EQ(main().tmr_Refresh.interval(), 20000);
    main().tmr_RefreshTimer();
    EXPECT_EQ(list().recordCount(), 1) << "the timer trims it";
    main().cxCheckBox1->setChecked(false);
    EXPECT_FALSE(main().tmr_Refresh.isActive());
}

TEST_F(PatientList, EnterAndTheButtonSearchTheTextAsTyped)
{
    ward.addAdmission({1, "MUÑOZ", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({2, "PEÑA", "JUAN", "REYES", at(5, 2, 9)});
    start();
    QLineEdit *box = main().cxButtonEdit2;
    box->setFocus();
    QTest::keyClicks(box, "mu");
    QKeyEvent ntilde(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
    QApplication::sendEvent(box, &ntilde);
    EXPECT_EQ(box->text(), "MUÑ") << "typing becomes upper case";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(list().recordCount(), 1);
    box->setText("PEÑA");
    box->actions().first()->trigger();
    EXPECT_EQ(list().text("LASTNAME"), "PEÑA");
    box->setSelection(0, 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->selectedText(), "PEÑA") << "a click selects the whole text";
}

TEST_F(PatientList, StatesColoursCountersAndLegend)
{
    ward.addAdmission({1, "EMPTY", "A", "A", at(5, 2, 8)});
    ward.addAdmission({2, "DRAFT", "B", "B", at(5, 2, 9)});
    ward.addAdmission({3, "POSTED", "C", "C", at(5, 2, 10)});
    ward.addAdmission({4, "TWICE", "D", "D", at(5, 2, 11)});
    ward.addSummary(2, "N");
    ward.addSummary(3, "Y");
    ward.addSummary(4, "N");  // the lower CF4 ID decides
    ward.addSummary(4, "Y");
    start();
    QHash<QString, QString> states;
    for (int row = 0; row < list().recordCount(); ++row)
        states.insert(list().value(row, "LASTNAME").toString(), list().value(row, "CF4POSTED").toString());
    EXPECT_EQ(states, (QHash<QString, QString>{{"EMPTY", "E"}, {"DRAFT", "N"}, {"POSTED", "Y"}, {"TWICE", "N"}}));
    const tav::Tdm_1 &dm = ward.workspace->dm_1();
    EXPECT_EQ(dm.session().empty, 1);
    EXPECT_EQ(dm.session().draft, 2);
    EXPECT_EQ(dm.session().posted, 1);
    EXPECT_EQ(main().cxLabel6->text(), "Empty (1)");
    EXPECT_EQ(main().cxLabel5->text(), "Draft (2)");
    EXPECT_EQ(main().cxLabel7->text(), "Posted (1)");
    EXPECT_EQ(main().footer->text(), "No of Pat(s): 4");

    const QAbstractItemModel &model = main().cxGrid1->dataModel();
    const int nameColumn = main().cxGrid1->dataModel().columnOf("PATNAME");
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString state = list().value(row, "CF4POSTED").toString();
        const QVariant background = model.data(model.index(row, nameColumn), Qt::BackgroundRole);
        if (state == "E")
            EXPECT_FALSE(background.isValid());
        else
            EXPECT_EQ(background.value<QBrush>().color(), state == "Y" ? QColor(102, 204, 102) : QColor(Qt::yellow));
        const QVariant icon = model.data(model.index(row, main().cxGrid1->dataModel().columnOf("CF4POSTED")), Qt::DecorationRole);
        EXPECT_TRUE(icon.isValid());
    }
}

TEST_F(PatientList, AnEmptyListSaysSoAndCountsZero)
{
    start();
    EXPECT_EQ(list().recordCount(), 0);
    EXPECT_EQ(main().cxGrid1->emptyText(), "No Data To Display");
    EXPECT_EQ(main().cxLabel6->text(), "Empty (0)");
    EXPECT_EQ(main().cxLabel5->text(), "Draft (0)");
    EXPECT_EQ(main().cxLabel7->text(), "Posted (0)");
    EXPECT_EQ(main().footer->text(), "No of Pat(s): ");
}

TEST(PatientListFormats, NumbersAreGroupedByThousands)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(tav::legendNumber(1234), "1,234");
    EXPECT_EQ(tav::legendNumber(0), "0");
    EXPECT_EQ(tav::footerNumber(1234567), "1,234,567");
    EXPECT_EQ(tav::footerNumber(999), "999");
    EXPECT_EQ(tav::footerNumber(0), "");
}

TEST(PatientListColumns, CalculatedFromTheAdmission)
{
    EXPECT_EQ(tav::patientName("DELA CRUZ", "JUAN", "SANTOS"), "DELA CRUZ, JUAN SANTOS");
    EXPECT_EQ(tav::patientName("DELA CRUZ", "JUAN", ""), "DELA CRUZ, JUAN ");
    const QStringList names = {"DISCHARGED", "TRANSFFERED", "HAMA",      "ABSCONDED", "UNIMPROVED",
                               "IMPROVED",   "EXPIRED",     "WELL BABY", "OTHERS"};
    for (int id = 1; id <= 9; ++id)
        EXPECT_EQ(tav::dispositionName(id), names.at(id - 1));
    for (const QVariant &other : {QVariant(0), QVariant(10), QVariant()})
        EXPECT_EQ(tav::dispositionName(other), "");
    EXPECT_EQ(tav::listAddress({"PUROK 1", "APOKON", "TAGUM CITY", "DAVAO DEL NORTE", "8100"}),
              "PUROK 1, APOKON, TAGUM CITY, DAVAO DEL NORTE, 8100");
    EXPECT_EQ(tav::listAddress({"", "", "TAGUM CITY", "", ""}), ", , TAGUM CITY, , ");
    EXPECT_EQ(tav::transferMark("FOR HIGHER LEVEL OF CARE", true), "P");
    EXPECT_EQ(tav::transferMark("FOR HIGHER LEVEL OF CARE", false), "");
    EXPECT_EQ(tav::transferMark("   ", true), "");
    EXPECT_EQ(tav::transferMark(QVariant(), false), "P");
    EXPECT_EQ(tav::dateBox(QDateTime(QDate(2021, 1, 9), QTime(15, 7))), "01/09/2021");
    EXPECT_EQ(tav::dateBox(QVariant()), "");
    EXPECT_EQ(tav::medicalAbstractDischarge(QVariant()), "STILL ADMITTED");
    EXPECT_EQ(tav::medicalAbstractDischarge(QDateTime(QDate(2021, 12, 31), QTime(23, 0))), "12/31/2021");
}

TEST_F(PatientList, TheListRowsCarryTheirCalculatedColumns)
{
    ward.addAdmission({7, "REYES", "ANA", "CRUZ", at(4, 2, 8), at(4, 9, 10), "IPD", "N", 2});
    start();
    listed(0, true, "");
    ASSERT_EQ(list().recordCount(), 1);
    EXPECT_EQ(list().text("PATNAME"), "REYES, ANA CRUZ");
    EXPECT_EQ(list().text("DISPOSITION"), "TRANSFFERED");
    EXPECT_EQ(list().text("ADMITTED"), "04/02/2021");
    EXPECT_EQ(list().text("DATE"), "04/09/2021");
    EXPECT_EQ(list().text("MEDABSDISCHARGE"), "04/09/2021");
    EXPECT_EQ(list().text("TRANSNO"), "P");
    EXPECT_EQ(list().text("CF4POSTED"), "E");
}

TEST_F(PatientList, TheDispositionColumnShowsFromTheNextDischargedSearch)
{
    start();
    const int column = main().cxGrid1->dataModel().columnOf("DISPOSITION");
    EXPECT_TRUE(main().cxGrid1->isColumnHidden(column));
    main().cxRadioGroup1->button(1)->setChecked(true);
    EXPECT_TRUE(main().cxGrid1->isColumnHidden(column)) << "choosing alone changes nothing";
    main().search("");
    EXPECT_FALSE(main().cxGrid1->isColumnHidden(column));
}

TEST_F(PatientList, TheLastOpenedAdmissionIsFoundAgain)
{
    for (qint64 id : {5019, 5020, 5021, 5022})
        ward.addAdmission({id, "P" + QString::number(id), "A", "A", at(5, 2, 8)});
    start();
    ward.workspace->dm_1().session().hospid = 5021;
    main().search("");
    EXPECT_EQ(list().field("ID").toLongLong(), 5021);
    EXPECT_EQ(main().cxGrid1->currentDataRow(), list().recNo());
    ward.workspace->dm_1().session().hospid = 1;
    main().search("");
    EXPECT_EQ(list().recNo(), 0) << "without it the first row is current";
}

TEST_F(PatientList, OnlyTheRecordNumberAndPostedHeadersSort)
{
    ward.addAdmission({1, "B", "A", "A", at(5, 2, 8)});
    ward.addAdmission({2, "A", "A", "A", at(5, 2, 9)});
    ward.addSummary(1, "Y");
    start();
    tav::DataGrid &grid = *main().cxGrid1;
    const auto firstId = [&grid] {
        return grid.model()->data(grid.model()->index(0, 0)).toString();
    };
    EXPECT_EQ(firstId(), "2");
    grid.horizontalHeader()->sectionClicked(grid.dataModel().columnOf("PATNAME"));
    EXPECT_EQ(firstId(), "2") << "the name does not sort";
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(firstId(), "1");
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(firstId(), "2");
    grid.horizontalHeader()->sectionClicked(grid.dataModel().columnOf("CF4POSTED"));
    EXPECT_EQ(firstId(), "2") << "E sorts before Y";
}

TEST_F(PatientList, BeforeTheSessionRowTheListIsNotLoaded)
{
    ward.addAdmission({1, "A", "A", "A", at(5, 2, 8)});
    start();
    ward.workspace->dm_1().table("tb_TempID").emptyTable();
    ward.db.direct().run("DELETE FROM HIS_HOSPITALRECORD");
    main().search("");
    EXPECT_EQ(list().recordCount(), 1) << "the list keeps what it had";
}

}  // namespace
