/*
 * Runs the editor against a test database and checks that captions, notices, buttons, dialogs and
 * grid columns stay readable at several window widths. A test first writes the rows it needs, then
 * calls open(), which starts the program and opens one admission, and then sets a width with
 * showAt(). Events are processed before measuring, because Qt delivers posted layout requests only
 * then. Expected widths are computed from the widgets' own fonts and style, so no font's pixel
 * sizes are fixed here. One fixture covers the editor as a whole, the other extends the shared
 * medicine page fixture for the medicine grid.
 */
#include "admission/referral.h"
#include "editor/fRFA.h"
#include "editor/medicinepage.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/columnwidths.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"
#include "ui/datebox.h"
#include "ui/timebox.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::Ward;

constexpr qint64 kAdmission = 7101;
// Index into the editor's pages of the tab that must be current once the CF3 is chosen; the page
// there must be a QScrollArea, since scrollOf() casts without asking.
constexpr int kPrenatalTab = 11;

// The editor as a ward workstation shows it: one admission with its CF4 and OB history stored,
// opened from the patient list, on screens of the widths the wards have.
class EditorLayout : public ::testing::Test {
protected:
    // Only stores rows and opens nothing, so a test can still change the database before it calls
    // open(); the notice and place of confinement tests depend on that.
    void SetUp() override
    {
        ward.addAdmission({kAdmission, "DELA CRUZ", "MARIA CLARA", "SANTOS", QDateTime(QDate(2021, 5, 10), QTime(8, 30))});
        ward.addSummary(kAdmission, "N");
    }
    // Returns void because the ASSERT macros leave a function without a value. Messages from
    // starting and opening are dropped at the end, so the list holds just what the test itself
    // brings about.
    void open()
    {
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        ASSERT_TRUE(ward.openInEditor(kAdmission));
        ward.dialogs->messages.clear();
    }
    tav::Tf_RFA &editor() { return ward.workspace->f_RFA(); }
    // The window as large as a screen of that width lets it be.
    void showAt(int width, int height)
    {
        // The editor opens maximized, so that state is cleared first; the size given next is then
        // the size of the normal window.
        editor().setWindowState(Qt::WindowNoState);
        editor().resize(width, height);
        QApplication::processEvents();
    }
    // The cast is unchecked: the tab must exist and its page must be a scroll area.
    QScrollArea &scrollOf(int tab) { return *static_cast<QScrollArea *>(editor().pages->widget(tab)); }
    // The shown tabs whose caption the bar draws shorter than it is.
    QStringList cutCaptions()
    {
        QTabBar &bar = *editor().pages->tabBar();
        // This metric is the whole horizontal room the style adds to a tab's text, both sides
        // together, so it is added once and not doubled.
        const int margins = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
        QStringList cut;
        for (int tab = 0; tab < bar.count(); ++tab) {
            // size() treats a line break in the caption as one and returns the width of the
            // longest line, so a caption on two lines needs just its longer line. With
            // TextShowMnemonic an ampersand that marks a shortcut letter takes no width.
            const int whole = bar.fontMetrics().size(Qt::TextShowMnemonic, bar.tabText(tab)).width() + margins;
            // Hidden tabs don't count. A tab is cut when it is narrower than its text needs, or
            // when it runs out of the bar: in a bar 1000 pixels wide, a tab whose right edge is at
            // 1010 is reported even if it is wide enough itself.
            if (bar.isTabVisible(tab) && (bar.tabRect(tab).width() < whole || bar.tabRect(tab).right() > bar.width()))
                cut << bar.tabText(tab);
        }
        // An elide mode by itself is no failure; the note is added only beside captions that were
        // found cut, so that the failure message tells the bar was set to shorten them.
        if (bar.elideMode() != Qt::ElideNone && !cut.isEmpty())
            cut << QStringLiteral("(shortened)");
        return cut;
    }

    Ward ward;
};

// Checks the maximized state and the normal size beneath it separately: the normal size must equal
// the available screen area too, or the window would shrink as soon as the state is cleared.
TEST_F(EditorLayout, TheEditorFillsTheScreenEvenWhereNothingMaximizesIt)
{
    open();
    const QRect screen = ward.workspace->f_Main().screen()->availableGeometry();
    EXPECT_TRUE(editor().isMaximized());
    // Restored, as where no window manager maximizes it.
    editor().setWindowState(Qt::WindowNoState);
    // A change of window state may reach the widget as an event, so the size is read after events
    // have run.
    QApplication::processEvents();
    EXPECT_EQ(editor().size(), screen.size());
}

TEST_F(EditorLayout, EveryTabCaptionOfEveryDocumentShowsWholeFrom1024PixelsWide)
{
    open();
    // The first six documents are chosen through their buttons, in button order; the two referral
    // documents are shown by calling their handlers.
    const QList<std::pair<const char *, std::function<void()>>> documents = {
        {"CF4", [this] { editor().documentButtons.at(0)->click(); }},
        {"Discharge Summary", [this] { editor().documentButtons.at(1)->click(); }},
        {"Medical Abstract", [this] { editor().documentButtons.at(2)->click(); }},
        {"Patient's Clinical Record", [this] { editor().documentButtons.at(3)->click(); }},
        {"OB History and PE", [this] { editor().documentButtons.at(4)->click(); }},
        {"CF3", [this] { editor().documentButtons.at(5)->click(); }},
        {"Refferal Form", [this] { editor().REFFERALFORM1Click(); }},
        {"Refferal Letter", [this] { editor().REFFERALLETTER1Click(); }},
    };
    // The window is sized once per width and the documents then change inside it, so captions have
    // to fit after a change of document as well, without a new resize.
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1600, 1000)}) {
        showAt(screen.width(), screen.height());
        for (const auto &[document, show] : documents) {
            show();
            QApplication::processEvents();
            EXPECT_EQ(cutCaptions(), QStringList()) << document << " at " << screen.width();
        }
        // A window can't be laid out narrower than its minimum hint, so a larger hint would push
        // it off the screen. It is read once per width, with the last document of the list shown.
        EXPECT_LE(editor().minimumSizeHint().width(), screen.width()) << "the window fits the screen";
    }
    // Wide enough, the captions keep their one line.
    showAt(1600, 1000);
    editor().documentButtons.at(0)->click();
    QApplication::processEvents();
    // tabText() returns the stored caption, so one broken into two lines would hold a line break
    // and differ from this string.
    EXPECT_EQ(editor().pages->tabText(1), "Pertinent Signs and Symptoms / ROS");
    // Too narrow even for two lines, they take one and the tab widget shortens them.
    showAt(640, 480);
    EXPECT_EQ(editor().pages->tabText(1), "Pertinent Signs and Symptoms / ROS");
    // The stored caption stays whole at this width while the widget draws it shortened in the
    // middle, so the elide mode has to be checked apart from the text.
    EXPECT_EQ(editor().pages->elideMode(), Qt::ElideMiddle);
}

TEST_F(EditorLayout, TheOtherUsersNoticeIsNeverCut)
{
    // The holder's columns are written before open(), so the editor meets them when it reads the
    // record. The name is long on purpose, to make the notice compete for width.
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = 99, RECORDHOLDERNAME = :name, RECORDHOLDERIP = '192.168.100.254', "
                             "RECORDHOLDERTIME = '2021-05-15 08:05:00.000' WHERE HOSPITALRECORDID = :id",
                             {{":name", "DELA CRUZ-SANTIAGO, MARIA CONCEPCION BERNADETTE, MD, FPCP"}, {":id", kAdmission}});
    open();
    for (const int width : {1024, 1366}) {
        showAt(width, 768);
        const QLabel &notice = *editor().holderNotice;
        // The geometry of a hidden label would prove nothing, so the test stops here if the notice
        // isn't shown.
        ASSERT_TRUE(notice.isVisible());
        // The stored 2021-05-15 08:05:00.000 must read 05/15/2021 08:05 AM, and it stands at the
        // end of the notice, the part that is lost first when text is cut on the right.
        EXPECT_TRUE(notice.text().endsWith("since 05/15/2021 08:05 AM")) << notice.text().toStdString();
        // A wrapping label's height depends on the width it was given, so it is asked for that
        // width; one that doesn't wrap needs the height of its size hint.
        const int needed = notice.wordWrap() ? notice.heightForWidth(notice.width()) : notice.sizeHint().height();
        EXPECT_GE(notice.height(), needed) << width;
        // The notice must have its full hinted width or nearly all of the window: with a hint of
        // 1300 in a window of 1024, at least min(1300, 1004) = 1004 pixels.
        EXPECT_GE(notice.width(), std::min(notice.sizeHint().width(), width - 20)) << width;
    }
}

// The flat button is the mark of the shown document, so at each step one button must be flat and
// the others raised, whichever way the document was chosen.
TEST_F(EditorLayout, TheRefferalButtonIsMarkedWhileAReferralIsShown)
{
    open();
    QPushButton &referral = *editor().referralButton;
    QPushButton &cf4 = *editor().documentButtons.first();
    EXPECT_TRUE(cf4.isFlat());
    EXPECT_FALSE(referral.isFlat());
    // Both handlers run one after the other without returning to another document, so the mark
    // must also survive going from the form to the letter.
    for (const auto &show : {&tav::Tf_RFA::REFFERALFORM1Click, &tav::Tf_RFA::REFFERALLETTER1Click}) {
        (editor().*show)();
        EXPECT_TRUE(referral.isFlat()) << "drawn as the shown document's button";
        for (QPushButton *document : editor().documentButtons)
            EXPECT_FALSE(document->isFlat()) << document->text().toStdString();
    }
    // Leaving the referral through an ordinary document button has to take the mark off the
    // referral button and put it on that one.
    editor().documentButtons.at(5)->click();
    EXPECT_FALSE(referral.isFlat());
    EXPECT_TRUE(editor().documentButtons.at(5)->isFlat());
}

TEST_F(EditorLayout, TabOnTheReferralFormGoesFromEachDateToItsTimeTopToBottom)
{
    open();
    showAt(1024, 768);
    editor().REFFERALFORM1Click();
    QApplication::processEvents();
    // Object names in the order the focus must reach them: each date directly before its time,
    // ending at the first box after the two pairs.
    const QStringList order = {"qry_refForm.RFDATE", "qry_refForm.RFTIME", "qry_refForm.RHCIRECEIPTDATE", "qry_refForm.RHCIRECEIPTTIME",
                               "qry_refForm.RHCIHCIPHICNO"};
    control<tav::DateBox>(editor(), "qry_refForm.RFDATE").setFocus();
    // Tab goes through a date's or a time's parts first, then on to the next box.
    QStringList visited;
    // Ends once as many names as expected were visited; the limit of 40 steps keeps a focus that
    // is stuck in one box from looping forever.
    for (int step = 0; step < 40 && visited.size() < order.size(); ++step) {
        QWidget *focused = QApplication::focusWidget();
        // The focus may sit on an unnamed inner widget of a box, so the search climbs to the
        // nearest ancestor with a name.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        const QString name = focused ? focused->objectName() : QString();
        // A box that keeps the focus for several Tabs is listed once, and a new entry is made only
        // when the name changes.
        if (visited.isEmpty() || visited.last() != name)
            visited << name;
        // The key goes to the widget that really has the focus, not to the named ancestor found
        // above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Joined to one string, so a failure shows the whole path the focus took.
    EXPECT_EQ(visited.join(", ").toStdString(), order.join(", ").toStdString());
}

TEST_F(EditorLayout, TheCf3OpensAtItsTop)
{
    open();
    showAt(1024, 768);
    editor().documentButtons.at(5)->click();
    QScrollBar &scroll = *scrollOf(kPrenatalTab).verticalScrollBar();
    // If the page fitted without scrolling, the value would be 0 in any case and the last check
    // would prove nothing.
    ASSERT_GT(scroll.maximum(), 0) << "the CF3 is taller than a 768-pixel screen";
    // Read further down, then another document and back: the CF3 starts at its top again.
    scroll.setValue(scroll.maximum());
    editor().documentButtons.at(0)->click();
    editor().documentButtons.at(5)->click();
    QApplication::processEvents();
    EXPECT_EQ(editor().pages->currentIndex(), kPrenatalTab);
    EXPECT_EQ(scroll.value(), 0);
}

TEST_F(EditorLayout, ThePrintPreviewFitsTheScreen)
{
    open();
    QRect shownAt;
    // Stands in for the user while the preview is shown. The geometry is copied here because the
    // dialog need not exist any more once click() returns; 0 is QDialog::Rejected.
    ward.dialogs->modalHandler = [&shownAt](QDialog &dialog) {
        shownAt = dialog.geometry();
        return 0;
    };
    editor().printButton->click();
    // A default QRect is invalid, so a valid one proves that the handler ran.
    ASSERT_TRUE(shownAt.isValid()) << "the preview was shown";
    const QRect screen = editor().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(shownAt)) << shownAt.width() << "x" << shownAt.height() << " on " << screen.width() << "x" << screen.height();
}

TEST_F(EditorLayout, ALongPlaceOfConfinementShowsItsBeginning)
{
    const QString place = "JOSE REYES MEMORIAL MEDICAL CENTER, SAN LAZARO COMPOUND, RIZAL AVENUE, STA. CRUZ, MANILA";
    ward.db.direct().execute("INSERT INTO HIS_PHICOB (HOSPRECID, PLACEOFCONF1) VALUES (:id, :place)", {{":id", kAdmission}, {":place", place}});
    open();
    showAt(1024, 768);
    editor().documentButtons.at(4)->click();
    QApplication::processEvents();
    auto &box = control<QLineEdit>(editor(), "PLACEOFCONF1");
    // The box holds no more than its maxLength, so the stored place is cut to the same length
    // before comparing.
    ASSERT_EQ(box.text(), place.left(box.maxLength()));
    // QLineEdit::setText leaves the cursor at the end and a long text scrolled to it, so the
    // cursor has to be moved back to 0 after filling the box.
    EXPECT_EQ(box.cursorPosition(), 0) << "the box shows the place's beginning";
}

}  // namespace

namespace {

// The narrowest a grid column may be and still show the text on the grid's lines, and its caption.
int neededWidth(const tav::DataGrid &grid, const QString &text, const QString &caption)
{
    const QFontMetricsF cell(grid.font());
    // Widths are rounded up part by part, since text of 80.2 pixels doesn't fit into 80.
    const int textWidth = tav::wrappedWidth(text, grid.textLines(), [&cell](QStringView part) {
        return int(std::ceil(cell.horizontalAdvance(part.toString())));
    });
    // The style's focus margin plus one pixel on both sides, and one pixel more: a margin of 2
    // gives 2 * (2 + 1) + 1 = 7.
    const int cellPadding = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    // The header may have another font than the cells, so the caption is measured with its own. It
    // is measured as a single line; for a caption on two lines callers pass the longer one.
    const QFontMetricsF header(grid.horizontalHeader()->font());
    const int captionWidth = int(std::ceil(header.horizontalAdvance(caption))) +
                             2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.horizontalHeader());
    // The wider need decides: a text of 50 with padding 7 under a caption needing 78 gives 78.
    return std::max(textWidth + cellPadding, captionWidth);
}

// The medicine grid with lines as generation writes them for the dearest and longest items.
class MedicineGridLayout : public tav::test::MedicinePage {
protected:
    // INVID is derived from the quantity, 20 giving 820, so lines with different whole quantities
    // get different items. Call it before open(), or have the page read its lines again
    // afterwards.
    void addLine(const QString &generic, double quantity, double cost, const QString &form, const QString &dosage)
    {
        ward.db.direct().execute("INSERT INTO HIS_PHICDRUGS (HOSPID, INVID, DRUGCODE, GENERIC, QTY, COST, DOSSAGE, FORM, CANCELLED) "
                                 "VALUES (:h, :inv, 'D2', :generic, :qty, :cost, :dosage, :form, 'N')",
                                 {{":h", tav::test::kAdmission},
                                  {":inv", 800 + int(quantity)},
                                  {":generic", generic},
                                  {":qty", quantity},
                                  {":cost", cost},
                                  {":dosage", dosage},
                                  {":form", form}});
    }
    void addListEntry(const char *table, const QString &name)
    {
        // SQL can't bind a table name as a parameter, so it is put into the text, while the
        // entry's name is bound.
        ward.db.direct().execute(QStringLiteral("INSERT INTO %1 (NAME, CANCELLED) VALUES (:name, 'N')").arg(table), {{":name", name}});
    }
    void showAt(int width)
    {
        editor().setWindowState(Qt::WindowNoState);
        editor().resize(width, 768);
        QApplication::processEvents();
    }
    // The texts of a column's cells that need more than its width.
    std::string cutTexts(const QString &field)
    {
        const tav::DataGrid &grid = *page().grid;
        const int column = grid.dataModel().columnOf(field);
        const QString caption = grid.dataModel().column(column).caption;
        QStringList cut;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const QString text = grid.model()->index(row, column).data().toString();
            // neededWidth() counts the caption as well, so a column too narrow for its header
            // reports its cells too.
            if (neededWidth(grid, text, caption) > grid.columnWidth(column))
                cut << text;
        }
        return cut.join(" | ").toStdString();
    }
};

TEST_F(MedicineGridLayout, TheDosageShowsItsTextAtEveryScreenWidth)
{
    open();
    auto &grid = *page().grid;
    const int dosage = grid.dataModel().columnOf("DOSAGE");
    // The loop measures a fixed string, which says something about the grid only if a cell really
    // shows it.
    ASSERT_EQ(grid.model()->index(0, dosage).data().toString(), "500 MG TABLET(s)");
    for (const int width : {1024, 1366, 1600}) {
        editor().setWindowState(Qt::WindowNoState);
        editor().resize(width, 768);
        QApplication::processEvents();
        EXPECT_GE(grid.columnWidth(dosage), neededWidth(grid, "500 MG TABLET(s)", "DOSAGE")) << width;
    }
}

TEST_F(MedicineGridLayout, AmountsDosagesAndQuantitiesShowWholeWithoutScrollingSideways)
{
    addLine("METRONIDAZOLE", 20, 520.0, "IV INFUSION", "1 BOT");
    addLine("AMOXICILLIN + CLAVULANIC ACID", 100, 12.35, "SUSPENSION", "1 SACHET");
    addLine("CEFUROXIME", 9, 1250.0, "VIAL", "750 mg VIAL(s)");
    // None of the added lines uses these two names; their columns must have room for them all the
    // same, because a user can pick them.
    addListEntry("INV_FREQUENCY", "EVERY 4 HOURS AS NEEDED");
    addListEntry("INV_ROUTE", "NASOGASTRIC TUBE");
    open();
    auto &grid = *page().grid;
    const tav::DataSetModel &columns = grid.dataModel();
    const int cost = columns.columnOf("TOTALCOST");
    const int frequency = columns.columnOf("FREQ");
    const int route = columns.columnOf("ROUTE");
    const int generic = columns.columnOf("GENERICDESCRIPTION");
    // Three lines added above and two this test didn't add.
    ASSERT_EQ(grid.model()->rowCount(), 5);
    // match() stops at its first hit by default, so a size of 1 means found. The text follows from
    // the first added line: 20 x 520.00 = 10,400.00.
    ASSERT_EQ(grid.model()->match(grid.model()->index(0, cost), Qt::DisplayRole, "Php 10,400.00 (P520.00 X 20 IV INFUSION(S))").size(), 1);
    for (const int width : {1024, 1366, 1600}) {
        showAt(width);
        for (const char *field : {"TOTALCOST", "DOSAGE", "QTY"})
            EXPECT_EQ(cutTexts(field), "") << field << " at " << width;
        // The header's length is the sum of its columns; as long as it is within the viewport
        // there is nothing to scroll sideways.
        EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width()) << width;
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible()) << width;
        // The pick lists' longest names, each under its caption's two lines.
        EXPECT_GE(grid.columnWidth(frequency), neededWidth(grid, "EVERY 4 HOURS AS NEEDED", "DESCRIPTION")) << width;
        EXPECT_GE(grid.columnWidth(route), neededWidth(grid, "NASOGASTRIC TUBE", "DESCRIPTION")) << width;
        // At 1024 the generic name is allowed to be cut, as checked after the loop.
        if (width > 1024) {
            EXPECT_EQ(cutTexts("GENERICDESCRIPTION"), "") << width;
        }
    }
    // The narrowest screen: the pick lists take just what their names and the longer line of
    // their captions need, and the generic name gives way, whole in its tooltip.
    showAt(1024);
    // Equal, not just enough: a spare pixel here would be taken from the generic name.
    EXPECT_EQ(grid.columnWidth(frequency), neededWidth(grid, "EVERY 4 HOURS AS NEEDED", "DESCRIPTION"));
    EXPECT_EQ(grid.columnWidth(route), neededWidth(grid, "NASOGASTRIC TUBE", "DESCRIPTION"));
    // With an empty text the need comes down to the caption or the bare padding, so the column may
    // give way that far and no further.
    EXPECT_GE(grid.columnWidth(generic), neededWidth(grid, "", "GENERIC"));
    // If nothing matches, value(0) gives an invalid index whose tooltip is empty, and the check
    // below fails instead of reading out of range.
    const QModelIndex longName =
        grid.model()->match(grid.model()->index(0, generic), Qt::DisplayRole, "AMOXICILLIN + CLAVULANIC ACID").value(0);
    EXPECT_EQ(longName.data(Qt::ToolTipRole).toString(), "AMOXICILLIN + CLAVULANIC ACID");
}

// A record grown longer than the grid brings the vertical scroll bar, which takes none of the
// width the columns share.
TEST_F(MedicineGridLayout, ALongRecordScrollsDownButNeverSideways)
{
    open();
    showAt(1024);
    auto &grid = *page().grid;
    // A maximum of 0 means all rows fit at first, so the scroll bar asserted later comes from the
    // added lines.
    ASSERT_EQ(grid.verticalScrollBar()->maximum(), 0);
    for (int line = 0; line < 30; ++line)
        addLine(QStringLiteral("ITEM %1").arg(line), 10 + line, 45.0, "AMPULE", "1 AMP");
    // The lines were written behind the open page's back, so it has to read them again. Quantities
    // 10 to 39 give each its own item.
    page().viewDrugs();
    // The rows laid out, then the scroll bar shown.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(grid.verticalScrollBar()->isVisible());
    // The viewport excludes a scroll bar laid out beside it, so this holds only if the columns fit
    // next to the bar.
    EXPECT_LE(grid.horizontalHeader()->length(), grid.viewport()->width());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

}  // namespace
