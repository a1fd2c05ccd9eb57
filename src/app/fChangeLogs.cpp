/*
 * Shows the change logs of a newer build in a modal window laid out by fixed positions. The
 * constructor builds both sections once at full height; showLogs() then runs prepare() to fill in
 * date, title and texts and to cut the window to the given height, and hands the window to Dialogs
 * to run modally. A click on UPDATE leaves as updateRequested(); nothing here carries out the
 * update itself.
 */
#include "app/fChangeLogs.h"

#include "app/updaterules.h"
#include "ui/dialogs.h"
#include "ui/windowplace.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace tav {

namespace {

constexpr int kMargin = 12;
// 600 less a margin of 12 on both sides gives 576.
constexpr int kMemoWidth = Tf_ChangeLogs::kWidth - 2 * kMargin;

}  // namespace

Tf_ChangeLogs::Tf_ChangeLogs(Dialogs &dialogs) : m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_ChangeLogs"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // Placed by position, as the two heights show one section or both.
    templateLabel = new QLabel(QStringLiteral("TAV CF4 Template V1.02"), this);
    templateLabel->setObjectName(QStringLiteral("cxLabel1"));
    QFont heading = templateLabel->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    templateLabel->setFont(heading);
    templateLabel->setGeometry(kMargin, 10, 420, 26);
    dateLabel = new QLabel(this);
    dateLabel->setObjectName(QStringLiteral("cxLabel2"));
    dateLabel->setGeometry(kMargin, 38, 420, 20);

    updateButton = new QPushButton(QStringLiteral("UPDATE"), this);
    updateButton->setObjectName(QStringLiteral("cxButton1"));
    // With no focus and no auto-default, neither Tab nor Enter reaches the button, so a key
    // pressed while reading cannot start an update.
    updateButton->setFocusPolicy(Qt::NoFocus);
    updateButton->setAutoDefault(false);
    updateButton->setGeometry(kWidth - kMargin - 110, kMargin, 110, 40);
    connect(updateButton, &QPushButton::clicked, this, &Tf_ChangeLogs::updateRequested);

    firstTitle = sectionTitle("cxLabel3", QString(), 70);
    firstMemo = sectionMemo("cxMemo1", 94, kOneSectionHeight - 94 - 10);
    // The second section starts 3 pixels below the one-section height, so a window cut to that
    // height hides it without a hide() call; moved higher, it would show through.
    secondTitle = sectionTitle("cxLabel4", QStringLiteral("What's New"), kOneSectionHeight + 3);
    secondMemo = sectionMemo("cxMemo2", kOneSectionHeight + 27, kTwoSectionsHeight - kOneSectionHeight - 27 - 10);
    setFixedSize(kWidth, kTwoSectionsHeight);
}

QLabel *Tf_ChangeLogs::sectionTitle(const char *name, const QString &text, int top)
{
    // An offset of 2 centres the 16-pixel icon in the 20-pixel title line; the title starts 22 to
    // the right, which leaves a gap of 6.
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
    icon->setGeometry(kMargin, top + 2, 16, 16);
    auto *title = new QLabel(text, this);
    title->setObjectName(QLatin1String(name));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(kMargin + 22, top, 300, 20);
    return title;
}

QPlainTextEdit *Tf_ChangeLogs::sectionMemo(const char *name, int top, int height)
{
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setGeometry(kMargin, top, kMemoWidth, height);
    return memo;
}

void Tf_ChangeLogs::prepare(const QDateTime &exactDate, const ChangeLogLayout &layout)
{
    setWindowTitle(QStringLiteral("Update Logs"));
    dateLabel->setText(changeLogDate(exactDate));
    firstTitle->setText(layout.firstTitle);
    // The server's texts as plain text: nothing in them is read as markup.
    firstMemo->setPlainText(layout.firstText);
    secondMemo->setPlainText(layout.secondText);
    // Replaces the size fixed earlier. It comes before the centring, which depends on the final
    // height.
    setFixedSize(kWidth, layout.height);
    centreOnScreen(*this);
}

void Tf_ChangeLogs::showLogs(const QDateTime &exactDate, const ChangeLogLayout &layout)
{
    // The modal loop keeps handling events, so a second call can arrive while the window is up; it
    // must not swap the texts under the reader or run the same window twice.
    if (isVisible())
        return;
    prepare(exactDate, layout);
    m_dialogs.execModal(*this);
}

}  // namespace tav
