/*
 * Types, pastes and clicks into line edits and memos fitted with the key filters, and checks both
 * the text left and the warnings given. The number filter drops wrong keys silently but refuses a
 * wrong paste as a whole with a warning; the special-character filter warns at each refused key;
 * the upper-case filter changes letters as they arrive. The fixture puts two filters on one box,
 * since they must work together. The last test adds a FieldBinder, so that the column's width and
 * the upper-casing meet.
 */
#include "data/memtable.h"
#include "data/typedtext.h"
#include "support/recordingdialogs.h"
#include "ui/fieldbinder.h"
#include "ui/keyfilters.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A key beyond ASCII, as a keyboard layout types it.
void typeCharacter(QWidget *control, QChar c)
{
    // The key code is that of the capital while the text is the character itself: 0xF1 goes out as
    // key 0xD1 with a small letter as its text, so the upper-casing is left to the box.
    QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// A form with a number box that also refuses special characters, as the vital signs have, a
// memo and an upper-case box.
class TypingForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The number box gets this filter as well as the next. A quote is wrong for both, and the
        // one that warns has to win.
        tav::refuseSpecialCharacters(numberBox, dialogs);
        tav::acceptNumbersOnly(numberBox, dialogs);
        tav::refuseSpecialCharacters(memo, dialogs);
        tav::typeUpperCase(upperBox);
        form.show();
        QApplication::setActiveWindow(&form);
    }

    tav::test::RecordingDialogs dialogs;
    QWidget form;
    QLineEdit *numberBox = new QLineEdit(&form);
    QPlainTextEdit *memo = new QPlainTextEdit(&form);
    QLineEdit *upperBox = new QLineEdit(&form);
};

TEST_F(TypingForm, ANumberBoxTakesDigitsAndOneFullStopSilently)
{
    struct Case {
        QString before;
        QString typed;
        QString after;
    };
    // What is judged is the text so far: 12.5 followed by a full stop keeps 12.5, and .5 in an
    // empty box loses the full stop and leaves 5.
    const Case cases[] = {
        {"", "12.5", "12.5"},   {"", "12.5.", "12.5"},  // a second full stop
        {"", ".5", "5"},                                // a full stop before any digit
        {"   ", ".", ""},                               // blanks and the full stop go
        {"", "3a7b-+ e", "37"},                         // letters, signs and blanks
    };
    for (const Case &c : cases) {
        numberBox->setText(c.before);
        numberBox->setFocus();
        QTest::keyClicks(numberBox, c.typed);
        EXPECT_EQ(numberBox->text(), c.after) << c.before.toStdString() << " + " << c.typed.toStdString();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "nothing but a special character is worth a word";
}

TEST_F(TypingForm, KeysThatTypeNothingStillWorkInANumberBox)
{
    numberBox->setFocus();
    QTest::keyClicks(numberBox, "125");
    // The caret goes between 2 and 5, so Backspace removes the 2 and leaves 15.
    QTest::keyClick(numberBox, Qt::Key_Left);
    QTest::keyClick(numberBox, Qt::Key_Backspace);
    EXPECT_EQ(numberBox->text(), "15");
    // The key is the letter A, which the box refuses when typed; with Ctrl held it is a command
    // and has to pass.
    QTest::keyClick(numberBox, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(numberBox->selectedText(), "15") << "Ctrl+A selects all";
    QTest::keyClick(numberBox, Qt::Key_Delete);
    EXPECT_EQ(numberBox->text(), "");
}

TEST_F(TypingForm, APasteIntoANumberBoxIsTakenOnlyWhenItsKeysWouldBe)
{
    // A paste is all or nothing: 1e400 after 37 leaves 37, not 371400 with the letter filtered
    // out.
    struct Case {
        QString before;
        QString pasted;
        QString after;
    };
    // What typing takes; signs, words, exponents, commas, a second full stop, a full stop before
    // any digit and a blank it does not.
    const Case cases[] = {
        {"", "120", "120"},    {"12", ".5", "12.5"}, {"", "inf", ""},        {"", "-5", ""}, {"", "nan", ""},
        {"37", "1e400", "37"}, {"", "1,5", ""},      {"12.5", ".5", "12.5"}, {"", ".5", ""}, {"", " 120", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " + " + c.pasted.toStdString());
        dialogs.messages.clear();
        numberBox->setText(c.before);
        numberBox->setFocus();
        // The caret is put at the end with nothing selected, so a paste that is taken gives
        // exactly before + pasted, the test used below to expect silence or a warning.
        numberBox->end(false);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(numberBox, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(numberBox->text(), c.after);
        if (c.after == c.before + c.pasted) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1) << "a refused paste says so";
            EXPECT_EQ(dialogs.messages.at(0).kind, "warning");
            EXPECT_EQ(dialogs.messages.at(0).text, tav::kNumbersOnlyWarning);
        }
    }
    // Typed over a selection, the paste replaces it.
    numberBox->setText("37");
    numberBox->selectAll();
    QGuiApplication::clipboard()->setText("38.5");
    QTest::keyClick(numberBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(numberBox->text(), "38.5");
}

TEST_F(TypingForm, ASpecialCharacterIsRefusedWithOneWarning)
{
    numberBox->setFocus();
    QTest::keyClicks(numberBox, "1'2");
    EXPECT_EQ(numberBox->text(), "12");
    ASSERT_EQ(dialogs.messages.size(), 1) << "the number filter does not drop it silently first";
    EXPECT_EQ(dialogs.messages.at(0).kind, "warning");
    EXPECT_EQ(dialogs.messages.at(0).caption, tav::kWarningCaption);
    EXPECT_EQ(dialogs.messages.at(0).text, tav::kSpecialCharactersWarning);

    dialogs.messages.clear();
    memo->setFocus();
    // Refused are two double quotes, the ampersand, the less-than sign and two single quotes, six
    // keys in all. The greater-than sign stays, and so do both blanks around the ampersand, hence
    // the double blank in the result.
    QTest::keyClicks(memo, "BP \"high\" & <low> 'ok'");
    EXPECT_EQ(memo->toPlainText(), "BP high  low> ok");
    EXPECT_EQ(dialogs.messages.size(), 6) << "one warning a refused key";
    EXPECT_EQ(dialogs.texts().count(tav::kSpecialCharactersWarning), 6);
}

TEST_F(TypingForm, AnUpperCaseBoxUpperCasesTypedAndPastedLetters)
{
    upperBox->setFocus();
    QTest::keyClicks(upperBox, "dela cruz, ");
    typeCharacter(upperBox, QChar(0xF1));  // n with tilde
    QTest::keyClicks(upperBox, " 2");
    EXPECT_EQ(upperBox->text(), QStringLiteral("DELA CRUZ, \u00d1 2"));
    // Replacing the whole text with setText() at each key would clear the line edit's undo
    // history, and this key would find nothing to undo.
    QTest::keyClick(upperBox, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(upperBox->text(), "") << "what was typed is undone as ever: it was typed, not put in place";

    upperBox->clear();
    // insert() sends no key event, so a filter on keys alone would leave these letters small.
    upperBox->insert(QStringLiteral("juan"));  // as a paste does
    EXPECT_EQ(upperBox->text(), "JUAN");
    // The capital of U+00B5 is the Greek U+039C, outside the Latin letters, so the character is
    // kept as typed.
    typeCharacter(upperBox, QChar(0xB5));
    EXPECT_EQ(upperBox->text(), QStringLiteral("JUAN\u00b5")) << "a letter whose capital the database cannot store stays";
}

// An upper-case name box bound to an eight-character column.
TEST(UpperCaseBinding, TheRowTakesTheUpperCaseTextWithinItsColumn)
{
    tav::MemTable rows{"rows", {{tav::MemFieldType::Text, 8, {"NAME"}}}};
    rows.open();
    // Boxes show and write the current row, so the empty table needs one; its name starts out
    // null.
    rows.append();
    rows.post();
    tav::test::RecordingDialogs dialogs;
    QWidget form;
    tav::FieldBinder binder{rows, dialogs};
    auto *nameBox = new QLineEdit(&form);
    auto *other = new QLineEdit(&form);
    binder.bindText(nameBox, "NAME");
    tav::typeUpperCase(nameBox);
    form.show();
    QApplication::setActiveWindow(&form);

    nameBox->setFocus();
    // Nine keys for eight characters: the last one, r, is dropped and brings the single warning.
    QTest::keyClicks(nameBox, "santos jr");
    EXPECT_EQ(nameBox->text(), "SANTOS J");
    EXPECT_EQ(dialogs.messages.size(), 1) << "the length warning, once";
    other->setFocus();
    EXPECT_EQ(rows.text("NAME"), "SANTOS J");
}

}  // namespace
