/*
 * Drives a FieldBinder, which keeps widgets and the current row of a MemTable in step, through
 * real focus changes and key presses. Values flow from row to widget when the row moves, is edited
 * by code or is closed. The other way, check boxes and lookups write at once, while text, number
 * and date boxes write when the focus leaves them or commit() is called. Two fixtures build a
 * shown, active form with a spare line edit that takes the focus away. The last tests look at the
 * marked colouring and at the date box's calendar without a binder.
 */
#include "data/memtable.h"
#include "support/recordingdialogs.h"
#include "ui/datebox.h"
#include "ui/fieldbinder.h"
#include "ui/markedlook.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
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
        // BEN's flag is null and NOTE is never set, so the tests have null fields to start from in
        // both rows.
        for (const auto &[name, flag] : {std::pair{"ANA", QVariant("Y")}, {"BEN", QVariant()}}) {
            rows.append();
            rows.setField("NAME", name);
            rows.setField("FLAG", flag);
            rows.post();
        }
        // The appends leave the table on BEN; the tests count on starting at ANA.
        rows.first();
        nameBox = new QLineEdit(&form);
        memo = new QPlainTextEdit(&form);
        flagBox = new QCheckBox(&form);
        other = new QLineEdit(&form);
        binder.bindText(nameBox, "NAME");
        binder.bindMemo(memo, "NOTE");
        binder.bindCheck(flagBox, "FLAG");
        form.show();
        // Widgets get and lose the focus only in the active window, and the text boxes write on
        // losing it.
        QApplication::setActiveWindow(&form);
    }

    tav::MemTable rows{
        "rows", {{tav::MemFieldType::Text, 8, {"NAME"}}, {tav::MemFieldType::Text, 1, {"FLAG"}}, {tav::MemFieldType::Text, 500, {"NOTE"}}}};
    tav::test::RecordingDialogs dialogs;
    QWidget form;
    // Declared after the table, the dialogs and the form, so it is destroyed before them; the
    // controls below belong to the form and outlive it too.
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
    // BEN's flag is null: the first click makes it Y and the second N, not null again.
    rows.next();
    flagBox->click();
    EXPECT_EQ(rows.text("FLAG"), "Y") << "a click writes at once";
    flagBox->click();
    EXPECT_EQ(rows.text("FLAG"), "N");

    // setFocus() selects nothing and the caret stands after BEN, so the typed ITO makes BENITO.
    nameBox->setFocus();
    QTest::keyClicks(nameBox, "ITO");
    EXPECT_EQ(rows.text("NAME"), "BEN") << "typing alone writes nothing";
    other->setFocus();
    EXPECT_EQ(rows.text("NAME"), "BENITO") << "leaving the box writes it";

    memo->setPlainText("seen by the resident");
    // The memo never had the focus here, so there is no leaving to write it; commit() has to do
    // it.
    binder.commit();
    EXPECT_EQ(rows.text("NOTE"), "seen by the resident") << "commit writes what the boxes show";
    rows.post();
    // Read by row number, because the point is which of the two rows the post reached: BEN is row
    // 1, ANA row 0.
    EXPECT_EQ(rows.value(1, "NOTE").toString(), "seen by the resident");
    EXPECT_EQ(rows.value(0, "NOTE"), QVariant()) << "the other row is untouched";
}

TEST_F(BoundForm, AnUntouchedEmptyBoxWritesNothingAndTextStaysWithinItsColumn)
{
    binder.commit();
    EXPECT_FALSE(rows.isEditing()) << "an empty memo over a null field has nothing to write";
    // Fifteen characters for a column of eight: the box keeps the first eight and warns once,
    // already when the text is set and not only when it is written.
    nameBox->setText("ANASTASIA MARIE");
    EXPECT_EQ(nameBox->text(), "ANASTASI") << "eight characters, as the column holds";
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.at(0).kind, "warning");
}

TEST_F(BoundForm, AnEmptiedBoxOrMemoWritesNull)
{
    // The note is null after SetUp(), so it gets a text first; otherwise emptying the memo would
    // prove nothing.
    rows.edit();
    rows.setField("NOTE", "TO BE DELETED");
    rows.post();
    for (QWidget *box : {static_cast<QWidget *>(nameBox), static_cast<QWidget *>(memo)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        other->setFocus();
    }
    // Null and not an empty string: text() could not tell the two apart, hence field().isNull().
    EXPECT_TRUE(rows.field("NAME").isNull()) << rows.text("NAME").toStdString();
    EXPECT_TRUE(rows.field("NOTE").isNull());
}

TEST_F(BoundForm, RemovingTheLastRowEmptiesTheForm)
{
    // Once for ANA and once for BEN, which leaves the table open but without a current row.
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
    // The memo gives its lines back with a bare line feed, so comparing the strings as they are
    // would find a change and put the row in edit at each visit.
    memo->setFocus();
    other->setFocus();
    EXPECT_FALSE(rows.isEditing()) << "the same lines with other line breaks are the same text";
    EXPECT_EQ(rows.text("NOTE"), "line one\r\nline two");

    nameBox->setFocus();
    // The caret stands before ANA, three characters of eight: five Z fit and the sixth is dropped.
    // Cutting the text at its end instead would have cost the A's and N already there.
    nameBox->setCursorPosition(0);
    QTest::keyClicks(nameBox, "ZZZZZZ");
    EXPECT_EQ(nameBox->text(), "ZZZZZANA") << "what was there stays whole; the typing stops at the column's width";
}

}  // namespace

namespace {

// A form over one admission: a date, a temperature, a ward chosen from a list and a required
// diagnosis.
class AdmissionForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list table is filled before bindLookup(), so the ward box has its entries when the
        // row's PW is looked up.
        wards.open();
        for (const auto &[code, name] : {std::pair{"MW", "Medical Ward"}, {"PW", "Pediatric Ward"}}) {
            wards.append();
            wards.setField("CODE", code);
            wards.setField("NAME", name);
            wards.post();
        }
        rows.open();
        rows.append();
        // The time of day matters: the box shows the date alone, and the tests watch whether 14:30
        // survives.
        rows.setField("ADMITTED", QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        rows.setField("TEMP", 37.5);
        rows.setField("WARD", "PW");
        rows.post();
        binder.bindDate(dateBox, "ADMITTED");
        binder.bindNumber(tempBox, "TEMP");
        binder.bindLookup(wardBox, "WARD", wards, "CODE", "NAME");
        binder.bindText(diagnosisBox, "DIAGNOSIS");
        // Both signals go into one list with a prefix, so a test can check which came, for which
        // column and in what order.
        QObject::connect(&binder, &tav::FieldBinder::left, [this](const QString &field) { heard << "left " + field; });
        QObject::connect(&binder, &tav::FieldBinder::changedByUser, [this](const QString &field) { heard << "changed " + field; });
        form.show();
        QApplication::setActiveWindow(&form);
        // Showing the form may already have given a bound box the focus, and moving it away would
        // be told as a leave; the list is therefore cleared after this.
        other->setFocus();
        heard.clear();
    }

    void leave(QWidget *control)
    {
        // The controls write and tell on losing the focus, so a visit needs both steps, the entry
        // and the move to a box that is not bound.
        control->setFocus();
        other->setFocus();
    }

    tav::MemTable wards{"wards", {{tav::MemFieldType::Text, 2, {"CODE"}}, {tav::MemFieldType::Text, 30, {"NAME"}}}};
    tav::MemTable rows{"rows",
                       {{tav::MemFieldType::DateTime, 0, {"ADMITTED"}},
                        {tav::MemFieldType::Float, 0, {"TEMP"}},
                        {tav::MemFieldType::Text, 2, {"WARD"}},
                        {tav::MemFieldType::Text, 40, {"DIAGNOSIS"}}}};
    tav::test::RecordingDialogs dialogs;
    QWidget form;
    tav::FieldBinder binder{rows, dialogs};
    tav::DateBox *dateBox = new tav::DateBox(&form);
    QLineEdit *tempBox = new QLineEdit(&form);
    QComboBox *wardBox = new QComboBox(&form);
    QLineEdit *diagnosisBox = new QLineEdit(&form);
    QLineEdit *other = new QLineEdit(&form);
    QStringList heard;
};

TEST_F(AdmissionForm, ADateShowsWithoutItsTimeAndIsWrittenAtMidnightWhenLeft)
{
    EXPECT_EQ(dateBox->text(), "03/05/2024");
    // The box holds 03/05/2024 and the row 03/05/2024 14:30; only the dates are compared, or a
    // mere visit would reset the time to midnight.
    leave(dateBox);
    EXPECT_FALSE(rows.isEditing()) << "the same date keeps the time the row holds";
    EXPECT_EQ(heard, QStringList{"left ADMITTED"}) << "leaving is told even when nothing changed";

    dateBox->setFocus();
    // Key Up steps the chosen section only: the month goes from 03 to 04 and the day and year
    // stay, which gives 04/05/2024.
    dateBox->setCurrentSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(dateBox, Qt::Key_Up);
    EXPECT_EQ(rows.field("ADMITTED").toDateTime().time(), QTime(14, 30)) << "nothing written while in the box";
    other->setFocus();
    EXPECT_EQ(rows.field("ADMITTED").toDateTime(), QDateTime(QDate(2024, 4, 5), QTime(0, 0)));

    dateBox->setFocus();
    dateBox->selectAll();
    QTest::keyClick(dateBox, Qt::Key_Delete);
    EXPECT_TRUE(dateBox->text().trimmed().isEmpty());
    // An empty box is a null QVariant, and this null is what the row receives on leaving.
    EXPECT_EQ(dateBox->value(), QVariant());
    other->setFocus();
    EXPECT_TRUE(rows.field("ADMITTED").isNull());

    dateBox->setFocus();
    // Digits alone are typed; the box moves from month to day to year by itself and supplies the
    // slashes.
    QTest::keyClicks(dateBox, "12312024");
    EXPECT_EQ(dateBox->text(), "12/31/2024") << "typing into an empty box starts a date";
    other->setFocus();
    EXPECT_EQ(rows.field("ADMITTED").toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));

    // setValue() takes a date with a time but keeps the date only, so 08:00 does not come back
    // from value().
    dateBox->setValue(QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
    EXPECT_EQ(dateBox->value(), QVariant(QDate(2025, 1, 2)));
}

TEST_F(AdmissionForm, ADateTypedOverAFilledBoxReplacesWhatItTypesOver)
{
    // The line edit inside the date box is needed to place the mouse and read the caret, which the
    // date box itself does not offer.
    QLineEdit &text = *dateBox->findChild<QLineEdit *>();
    // The whole date selected, a whole date typed.
    dateBox->setFocus();
    QTest::keyClick(dateBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dateBox, "12142026");
    EXPECT_EQ(dateBox->text(), "12/14/2026");
    other->setFocus();
    EXPECT_EQ(rows.field("ADMITTED").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));

    // A month typed over the whole date is a date whatever the day was.
    dateBox->setValue(QDate(2026, 1, 31));
    dateBox->setFocus();
    QTest::keyClick(dateBox, Qt::Key_A, Qt::ControlModifier);
    // With 02 typed over the month alone, the old day 31 would make 02/31/2026, which is no date
    // and would block the typing half way.
    QTest::keyClicks(dateBox, "02142026");
    EXPECT_EQ(dateBox->text(), "02/14/2026");

    // A click into the day, then a day typed.
    const struct {
        int caret;  // where the click puts the caret in "12/31/2026"
        const char *typed;
        const char *date;
    } clicks[] = {
        {3, "14", "12/14/2026"}, {4, "14", "12/14/2026"}, {5, "07", "12/07/2026"}, {0, "03", "03/31/2026"}, {8, "2027", "12/31/2027"}};
    // In 12/31/2026 the carets 3, 4 and 5 stand at the start, middle and end of the day, 0 before
    // the month and 8 inside the year. Typing replaces the whole section the caret touches: caret
    // 4 with 14 typed gives 12/14/2026, not a digit pushed in between.
    for (const auto &click : clicks) {
        SCOPED_TRACE(click.caret);
        dateBox->setValue(QDate(2026, 12, 31));
        // The pixel for a caret depends on font and style, so it is searched from the left edge
        // until the line edit reports the wanted position.
        QPoint at(0, text.height() / 2);
        while (at.x() < text.width() && text.cursorPositionAt(at) != click.caret)
            at.rx()++;
        // The caret is first sent to the end, so that the position asserted below can only come
        // from the click.
        text.setCursorPosition(text.text().size());
        dateBox->setFocus();
        QTest::mouseClick(&text, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(text.cursorPosition(), click.caret);
        QTest::keyClicks(dateBox, QLatin1String(click.typed));
        EXPECT_EQ(dateBox->text(), click.date);
    }
}

TEST_F(AdmissionForm, ANumberShowsPlainlyAndIsWrittenWhenLeft)
{
    EXPECT_EQ(tempBox->text(), "37.5");
    struct Case {
        QString typed;
        QVariant written;
        QString shown;
    };
    // The cases run on one row and build on each other: the words in the last one must leave the
    // 1e8 written by the case before it. Blanks count as empty and write null, and large numbers
    // show in full digits, not with an exponent.
    const Case cases[] = {
        {"38", 38.0, "38"},        {"38.25", 38.25, "38.25"}, {"  ", QVariant(), ""}, {"100000000", 1e8, "100000000"},
        {"hot", 1e8, "100000000"},  // pasted words write nothing and the number shows again
    };
    for (const Case &c : cases) {
        tempBox->setText(c.typed);
        leave(tempBox);
        EXPECT_EQ(rows.field("TEMP"), c.written) << c.typed.toStdString();
        EXPECT_EQ(tempBox->text(), c.shown) << c.typed.toStdString();
    }
    // Ends the edit the cases began, so isEditing() below answers for the last visit alone.
    rows.post();
    tempBox->setText("1e8");
    leave(tempBox);
    EXPECT_FALSE(rows.isEditing()) << "the same number in other words is no change";
}

TEST_F(AdmissionForm, ALookupShowsTheKeyedEntryAndWritesTheChoiceAtOnce)
{
    EXPECT_EQ(wardBox->count(), 2);
    EXPECT_EQ(wardBox->currentText(), "Pediatric Ward");

    wardBox->setFocus();
    // PW is the second entry, so Key Up picks MW. The focus stays in the box, which is why only a
    // change and no leave is heard.
    QTest::keyClick(wardBox, Qt::Key_Up);  // a choice, as the user makes it
    EXPECT_EQ(rows.text("WARD"), "MW");
    EXPECT_EQ(heard, QStringList{"changed WARD"});

    rows.setField("WARD", "ER");
    EXPECT_EQ(wardBox->currentIndex(), -1) << "a key not in the list shows nothing chosen";
    rows.setField("WARD", QVariant());
    EXPECT_EQ(wardBox->currentIndex(), -1);

    // The row holds ER before the list does. When the list is read again the box must look its key
    // up anew, without the row being touched.
    rows.setField("WARD", "ER");
    wards.append();
    wards.setField("CODE", "ER");
    wards.setField("NAME", "Emergency Room");
    wards.post();
    emit wards.opened();  // as a query does when it has read its rows anew
    EXPECT_EQ(wardBox->count(), 3) << "the list is read again";
    EXPECT_EQ(wardBox->currentText(), "Emergency Room");
    wards.close();
    EXPECT_EQ(wardBox->count(), 0);
    EXPECT_EQ(wardBox->currentIndex(), -1);
}

TEST_F(AdmissionForm, RuleStatesReachTheBoundControls)
{
    // Each state sets only what the rule says: enabled, marked and assign left unset leave the
    // control and the row alone.
    tav::FieldStates states;
    states["diagnosis"].marked = true;  // column names in any case
    states["TEMP"].enabled = false;
    states["ADMITTED"].marked = true;
    states["WARD"].assign = QVariant("PW");  // what the row holds already
    // No control is bound to this name, so applyStates() has to pass over it.
    states["UNBOUND"].enabled = false;
    binder.applyStates(states);

    EXPECT_FALSE(tempBox->isEnabled());
    EXPECT_TRUE(diagnosisBox->isEnabled()) << "what a rule does not say stays as it is";
    EXPECT_TRUE(tav::isMarked(diagnosisBox));
    EXPECT_TRUE(tav::isMarked(dateBox));
    EXPECT_FALSE(tav::isMarked(tempBox));
    EXPECT_EQ(rows.state(), tav::DataSetState::Browse) << "an equal assignment does not edit the row";

    states.clear();
    states["DIAGNOSIS"].marked = false;
    states["TEMP"].enabled = true;
    // A null QVariant put into assign is an order to write null, unlike an assign never set.
    states["TEMP"].assign = QVariant();
    // Here the time counts, unlike on leaving the box: midnight differs from 14:30, so the row is
    // written.
    states["ADMITTED"].assign = QDate(2024, 3, 5);  // the date the row holds, at another time of day
    binder.applyStates(states);
    EXPECT_FALSE(tav::isMarked(diagnosisBox));
    EXPECT_EQ(diagnosisBox->palette().color(QPalette::Base), QLineEdit().palette().color(QPalette::Base)) << "the native look again";
    EXPECT_TRUE(tempBox->isEnabled());
    EXPECT_EQ(rows.state(), tav::DataSetState::Edit);
    EXPECT_TRUE(rows.field("TEMP").isNull());
    EXPECT_EQ(tempBox->text(), "") << "the control shows the assigned value";
    EXPECT_EQ(rows.field("ADMITTED").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(binder.control("temp"), tempBox);
    EXPECT_EQ(binder.control("UNBOUND"), nullptr);
}

// The colour in the middle of a control, where its text would be.
QColor middleColour(QWidget *control)
{
    // Grabbing the drawn widget checks what is really painted; a palette entry could be set and
    // yet not be used by the style.
    return control->grab().toImage().pixelColor(control->width() / 2, control->height() / 2);
}

TEST(MarkedLook, AMarkedControlIsDrawnReddishAndPlainAgainWhenUnmarked)
{
    QWidget form;
    QWidget *const controls[] = {new QLineEdit(&form), new QPlainTextEdit(&form), new tav::DateBox(&form)};
    form.show();
    for (QWidget *control : controls) {
        const char *const kind = control->metaObject()->className();
        const QColor plain = middleColour(control);
        tav::setMarked(control, true);
        const QColor marked = middleColour(control);
        EXPECT_TRUE(tav::isMarked(control)) << kind;
        EXPECT_NE(marked, plain) << kind;
        // More than 16 of 255 levels between red and blue, so that a barely tinted grey does not
        // pass.
        EXPECT_GT(marked.red(), marked.blue() + 16) << kind;
        tav::setMarked(control, false);
        EXPECT_FALSE(tav::isMarked(control)) << kind;
        EXPECT_EQ(middleColour(control), plain) << kind;
    }
    // Marked or not, the control keeps its size: nothing on the page moves.
    auto *box = new QLineEdit(&form);
    const QSize before = box->sizeHint();
    tav::setMarked(box, true);
    EXPECT_EQ(box->sizeHint(), before);
}

TEST(DateBoxCalendar, AnEmptyBoxOpensItsCalendarOnThisMonth)
{
    const auto monthOf = [](const QDate &day) { return QDate(day.year(), day.month(), 1); };
    // Today is read before and after the popup opens. Should the month turn in between, say from
    // 31 January to 1 February, either month is accepted.
    const QDate monthBefore = monthOf(QDate::currentDate());
    tav::DateBox box;
    box.show();
    // The popup is the calendar's window, so showing it is what makes an empty box choose the
    // page.
    box.calendarWidget()->window()->show();  // the popup, as a click on the arrow opens it
    const QDate shown(box.calendarWidget()->yearShown(), box.calendarWidget()->monthShown(), 1);
    EXPECT_GE(shown, monthBefore);
    EXPECT_LE(shown, monthOf(QDate::currentDate()));
}

}  // namespace
