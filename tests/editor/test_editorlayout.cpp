#include "editor/fRFA.h"
#include "editor/medicinepage.h"
#include "editor/referral.h"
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
constexpr int kPrenatalTab = 11;

// The editor as a ward workstation shows it: one admission with its CF4 and OB history stored,
// opened from the patient list, on screens of the widths the wards have.
class EditorLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ward.addAdmission({kAdmission, "DELA CRUZ", "MARIA CLARA", "SANTOS", QDateTime(QDate(2021, 5, 10), QTime(8, 30))});
        ward.addSummary(kAdmission, "N");
    }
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
        editor().setWindowState(Qt::WindowNoState);
        editor().resize(width, height);
        QApplication::processEvents();
    }
    QScrollArea &scrollOf(int tab) { return *static_cast<QScrollArea *>(editor().pages->widget(tab)); }
    // The shown tabs whose caption the bar draws shorter than it is.
    QStringList cutCaptions()
    {
        QTabBar &bar = *editor().pages->tabBar();
        const int margins = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
        QStringList cut;
        for (int tab = 0; tab < bar.count(); ++tab) {
            const int whole = bar.fontMetrics().size(Qt::TextShowMnemonic, bar.tabText(tab)).width() + margins;
            if (bar.isTabVisible(tab) && (bar.tabRect(tab).width() < whole || bar.tabRect(tab).right() > bar.width()))
                cut << bar.tabText(tab);
        }
        if (bar.elideMode() != Qt::ElideNone && !cut.isEmpty())
            cut << QStringLiteral("(shortened)");
        return cut;
    }

    Ward ward;
};

TEST_F(EditorLayout, TheEditorFillsTheScreenEvenWhereNothingMaximizesIt)
{
    open();
    const QRect screen = ward.workspace->f_Main().screen()->availableGeometry();
    EXPECT_TRUE(editor().isMaximized());
    // Restored, as where no window manager maximizes it.
    editor().setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_EQ(editor().size(), screen.size());
}

TEST_F(EditorLayout, EveryTabCaptionOfEveryDocumentShowsWholeFrom1024PixelsWide)
{
    open();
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
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1600, 1000)}) {
        showAt(screen.width(), screen.height());
        for (const auto &[document, show] : documents) {
            show();
            QApplication::processEvents();
            EXPECT_EQ(cutCaptions(), QStringList()) << document << " at " << screen.width();
        }
        EXPECT_LE(editor().minimumSizeHint().width(), screen.width()) << "the window fits the screen";
    }
    // Wide enough, the captions keep their one line.
    showAt(1600, 1000);
    editor().documentButtons.at(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(editor().pages->tabText(1), "Pertinent Signs and Symptoms / ROS");
    // Too narrow even for two lines, they take one and the tab widget shortens them.
    showAt(640, 480);
    EXPECT_EQ(editor().pages->tabText(1), "Pertinent Signs and Symptoms / ROS");
    EXPECT_EQ(editor().pages->elideMode(), Qt::ElideMiddle);
}

TEST_F(EditorLayout, TheOtherUsersNoticeIsNeverCut)
{
    ward.db.direct().execute("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = 99, RECORDHOLDERNAME = :name, RECORDHOLDERIP = '192.168.100.254', "
                             "RECORDHOLDERTIME = '2021-05-15 08:05:00.000' WHERE HOSPITALRECORDID = :id",
                             {{":name", "DELA CRUZ-SANTIAGO, MARIA CONCEPCION BERNADETTE, MD, FPCP"}, {":id", kAdmission}});
    open();
    for (const int width : {1024, 1366}) {
        showAt(width, 768);
        const QLabel &notice = *editor().holderNotice;
        ASSERT_TRUE(notice.isVisible());
        EXPECT_TRUE(notice.text().endsWith("since 05/15/2021 08:05 AM")) << notice.text().toStdString();
        const int needed = notice.wordWrap() ? notice.heightForWidth(notice.width()) : notice.sizeHint().height();
        EXPECT_GE(notice.height(), needed) << width;
        EXPECT_GE(notice.width(), std::min(notice.sizeHint().width(), width - 20)) << width;
    }
}

TEST_F(EditorLayout, TheRefferalButtonIsMarkedWhileAReferralIsShown)
{
    open();
    QPushButton &referral = *editor().referralButton;
    QPushButton &cf4 = *editor().documentButtons.first();
    EXPECT_TRUE(cf4.isFlat());
    EXPECT_FALSE(referral.isFlat());
    for (const auto &show : {&tav::Tf_RFA::REFFERALFORM1Click, &tav::Tf_RFA::REFFERALLETTER1Click}) {
        (editor().*show)();
        EXPECT_TRUE(referral.isFlat()) << "drawn as the shown document's button";
        for (QPushButton *document : editor().documentButtons)
            EXPECT_FALSE(document->isFlat()) << document->text().toStdString();
    }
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
    const QStringList order = {"qry_refForm.RFDATE", "qry_refForm.RFTIME", "qry_refForm.RHCIRECEIPTDATE", "qry_refForm.RHCIRECEIPTTIME",
                               "qry_refForm.RHCIHCIPHICNO"};
    control<tav::DateBox>(editor(), "qry_refForm.RFDATE").setFocus();
    // Tab goes through a date's or a time's parts first, then on to the next box.
    QStringList visited;
    for (int step = 0; step < 40 && visited.size() < order.size(); ++step) {
        QWidget *focused = QApplication::focusWidget();
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        const QString name = focused ? focused->objectName() : QString();
        if (visited.isEmpty() || visited.last() != name)
            visited << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited.join(", ").toStdString(), order.join(", ").toStdString());
}

TEST_F(EditorLayout, TheCf3OpensAtItsTop)
{
    open();
    showAt(1024, 768);
    editor().documentButtons.at(5)->click();
    QScrollBar &scroll = *scrollOf(kPrenatalTab).verticalScrollBar();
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
    ward.dialogs->modalHandler = [&shownAt](QDialog &dialog) {
        shownAt = dialog.geometry();
        return 0;
    };
    editor().printButton->click();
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
    ASSERT_EQ(box.text(), place.left(box.maxLength()));
    EXPECT_EQ(box.cursorPosition(), 0) << "the box shows the place's beginning";
}

}  // namespace

namespace {

// The narrowest a grid column may be and still show the text on the grid's lines, and its caption.
int neededWidth(const tav::DataGrid &grid, const QString &text, const QString &caption)
{
    const QFontMetricsF cell(grid.font());
    const int textWidth = tav::wrappedWidth(text, grid.textLines(), [&cell](QStringView part) {
        return int(std::ceil(cell.horizontalAdvance(part.toString())));
    });
    const int cellPadding = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    const QFontMetricsF header(grid.horizontalHeader()->font());
    const int captionWidth = int(std::ceil(header.horizontalAdvance(caption))) +
                             2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.horizontalHeader());
    return std::max(textWidth + cellPadding, captionWidth);
}

class MedicineGridLayout : public tav::test::MedicinePage {};

TEST_F(MedicineGridLayout, TheDosageShowsItsTextAtEveryScreenWidth)
{
    open();
    auto &grid = *page().grid;
    const int dosage = grid.dataModel().columnOf("DOSAGE");
    ASSERT_EQ(grid.model()->index(0, dosage).data().toString(), "500 MG TABLET(s)");
    for (const int width : {1024, 1366, 1600}) {
        editor().setWindowState(Qt::WindowNoState);
        editor().resize(width, 768);
        QApplication::processEvents();
        EXPECT_GE(grid.columnWidth(dosage), neededWidth(grid, "500 MG TABLET(s)", "DOSAGE")) << width;
    }
}

}  // namespace
