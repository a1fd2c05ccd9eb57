#include "data/memtable.h"
#include "support/recordingdialogs.h"
#include "ui/fieldbinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A small form over a table of two rows: a name box, a memo and a Y/N check box.
class BoundForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows.open();
        for (const auto &[name, flag] : {std::pair{"ANA", QVariant("Y")}, {"BEN", QVariant()}}) {
            rows.append();
            rows.setField("NAME", name);
            rows.setField("FLAG", flag);
            rows.post();
        }
        rows.first();
        nameBox = new QLineEdit(&form);
        memo = new QPlainTextEdit(&form);
        flagBox = new QCheckBox(&form);
        other = new QLineEdit(&form);
        binder.bindText(nameBox, "NAME");
        binder.bindMemo(memo, "NOTE");
        binder.bindCheck(flagBox, "FLAG");
        form.show();
        QApplication::setActiveWindow(&form);
    }

    tav::MemTable rows{
        "rows", {{tav::MemFieldType::Text, 8, {"NAME"}}, {tav::MemFieldType::Text, 1, {"FLAG"}}, {tav::MemFieldType::Text, 500, {"NOTE"}}}};
    tav::test::RecordingDialogs dialogs;
    QWidget form;
    tav::FieldBinder binder{rows, dialogs};
    QLineEdit *nameBox = nullptr;
    QPlainTextEdit *memo = nullptr;
    QCheckBox *flagBox = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(BoundForm, ControlsShowTheCurrentRowAndFollowIt)
{
    EXPECT_EQ(nameBox->text(), "ANA");
    EXPECT_TRUE(flagBox->isChecked());
    rows.next();
    EXPECT_EQ(nameBox->text(), "BEN");
    EXPECT_FALSE(flagBox->isChecked()) << "null shows unticked";
    rows.edit();
    rows.setField("NAME", "BENJAMIN");
    EXPECT_EQ(nameBox->text(), "BENJAMIN") << "a value set by code shows at once";
    rows.cancel();
    EXPECT_EQ(nameBox->text(), "BEN") << "and a cancelled edit goes again";
    rows.close();
    EXPECT_TRUE(nameBox->text().isEmpty());
}

TEST_F(BoundForm, ACheckBoxWritesAtOnceATextBoxWhenLeft)
{
    rows.next();
    flagBox->click();
    EXPECT_EQ(rows.text("FLAG"), "Y") << "a click writes at once";
    flagBox->click();
    EXPECT_EQ(rows.text("FLAG"), "N");

    nameBox->setFocus();
    QTest::keyClicks(nameBox, "ITO");
    EXPECT_EQ(rows.text("NAME"), "BEN") << "typing alone writes nothing";
    other->setFocus();
    EXPECT_EQ(rows.text("NAME"), "BENITO") << "leaving the box writes it";

    memo->setPlainText("seen by the resident");
    binder.commit();
    EXPECT_EQ(rows.text("NOTE"), "seen by the resident") << "commit writes what the boxes show";
    rows.post();
    EXPECT_EQ(rows.value(1, "NOTE").toString(), "seen by the resident");
    EXPECT_EQ(rows.value(0, "NOTE"), QVariant()) << "the other row is untouched";
}

TEST_F(BoundForm, AnUntouchedEmptyBoxWritesNothingAndTextStaysWithinItsColumn)
{
    binder.commit();
    EXPECT_FALSE(rows.isEditing()) << "an empty memo over a null field has nothing to write";
    nameBox->setText("ANASTASIA MARIE");
    EXPECT_EQ(nameBox->text(), "ANASTASI") << "eight characters, as the column holds";
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.at(0).kind, "warning");
}

TEST_F(BoundForm, RemovingTheLastRowEmptiesTheForm)
{
    rows.remove();
    rows.remove();
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(nameBox->text().isEmpty()) << "no values of a removed row stay on screen";
}

TEST_F(BoundForm, EnteringAndLeavingAMemoChangesNothing)
{
    rows.edit();
    rows.setField("NOTE", "line one\r\nline two");  // as the hospital's other programs store it
    rows.post();
    memo->setFocus();
    other->setFocus();
    EXPECT_FALSE(rows.isEditing()) << "the same lines with other line breaks are the same text";
    EXPECT_EQ(rows.text("NOTE"), "line one\r\nline two");

    nameBox->setFocus();
    nameBox->setCursorPosition(0);
    QTest::keyClicks(nameBox, "ZZZZZZ");
    EXPECT_EQ(nameBox->text(), "ZZZZZANA") << "what was there stays whole; the typing stops at the column's width";
}

}  // namespace
