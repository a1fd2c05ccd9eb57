// The user guide stays true to the program: every picture it shows exists, every window it
// names is one of the program's windows, every control it names in bold is a caption one of
// those windows shows, and every picture in docs/images is one the guide shows.
#include "support/ward.h"

#include "editor/fRFA.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace tav::test {
namespace {

const QString kDocs = QStringLiteral(TAV_SOURCE_DIR "/docs");

struct Chapter {
    QString title;
    QString text;
};

QString guideText()
{
    QFile guide(kDocs + QStringLiteral("/user-guide.md"));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(guide.readAll());
}

QList<Chapter> chapters(const QString &guide)
{
    QList<Chapter> result;
    for (const QString &line : guide.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            result.append({line.mid(3).trimmed(), {}});
        else if (!result.isEmpty())
            result.last().text += line + QLatin1Char('\n');
    }
    return result;
}

QStringList captured(const QString &text, const QString &pattern)
{
    QStringList result;
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    for (auto it = expression.globalMatch(text); it.hasNext();)
        result << it.next().captured(1);
    return result;
}

QStringList picturesOf(const QString &text)
{
    return captured(text, QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
}

QStringList windowsOf(const QString &text)
{
    return captured(text, QStringLiteral(R"(^Window: `([^`]+)`\s*$)"));
}

// A caption as the user reads it: no mnemonic marks, one space for each run of blanks and breaks.
QString shownCaption(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.simplified();
}

// Every caption the program's windows show: buttons (and their tips), labels, group boxes, tabs, menus, context
// menu commands, the items of drop-down lists, the column headings of grids, window titles.
QSet<QString> captionsOf(const QList<QWidget *> &windows)
{
    QSet<QString> captions;
    const auto add = [&captions](const QString &caption) {
        if (!shownCaption(caption).isEmpty())
            captions.insert(shownCaption(caption));
    };
    for (QWidget *window : windows) {
        add(window->windowTitle());
        // A button that shows only an icon is known by its tip.
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            add(button->text());
            add(button->toolTip());
        }
        for (const QLabel *label : window->findChildren<QLabel *>())
            add(label->text());
        for (const QGroupBox *group : window->findChildren<QGroupBox *>())
            add(group->title());
        for (const QAction *action : window->findChildren<QAction *>())
            add(action->text());
        for (const QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(tabs->tabText(tab));
        }
        for (const QComboBox *list : window->findChildren<QComboBox *>()) {
            for (int item = 0; item < list->count(); ++item)
                add(list->itemText(item));
        }
        for (const QAbstractItemView *grid : window->findChildren<QAbstractItemView *>()) {
            const QAbstractItemModel *model = grid->model();
            for (int column = 0; model && column < model->columnCount(); ++column)
                add(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    }
    return captions;
}

class UserGuide : public ::testing::Test {
protected:
    UserGuide() : guide(guideText())
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->objectName().isEmpty())
                windows.insert(widget->objectName(), widget);
        }
    }

    // The captions of every window before the login, then with an admission open in the editor,
    // once for each document it shows: the print button's caption follows the document.
    QSet<QString> shownCaptions()
    {
        QSet<QString> captions = captionsOf(windows.values());
        ward.addAdmission({1001, "DELA CRUZ", "JUAN", "SANTOS", QDateTime(QDate(2021, 5, 10), QTime(8, 0))});
        if (ward.startUp() != Workspace::StartUp::Ready || !ward.openInEditor(1001))
            return {};
        Tf_RFA &editor = ward.workspace->f_RFA();
        const auto collect = [&] {
            captions.unite(captionsOf({&editor}));
        };
        for (QPushButton *document : editor.documentButtons) {
            document->click();
            collect();
        }
        editor.REFFERALFORM1Click();
        collect();
        editor.REFFERALLETTER1Click();
        collect();
        return captions;
    }

    Ward ward;  // the program's windows, as a workspace builds them
    const QString guide;
    QHash<QString, QWidget *> windows;
};

TEST_F(UserGuide, EveryChapterNamesWindowsTheProgramHasAndShowsTheirPictures)
{
    ASSERT_FALSE(guide.isEmpty()) << "docs/user-guide.md is missing";
    int named = 0;
    for (const Chapter &chapter : chapters(guide)) {
        const QStringList chapterWindows = windowsOf(chapter.text);
        for (const QString &window : chapterWindows) {
            EXPECT_TRUE(windows.contains(window)) << "\"" << chapter.title.toStdString() << "\" names the window " << window.toStdString()
                                                  << ", which the program does not have";
        }
        if (!chapterWindows.isEmpty()) {
            EXPECT_FALSE(picturesOf(chapter.text).isEmpty()) << "\"" << chapter.title.toStdString() << "\" shows no picture";
        }
        named += int(chapterWindows.size());
    }
    EXPECT_GE(named, 10) << "the guide names its windows on lines of the form: Window: `f_Main`";
}

TEST_F(UserGuide, EveryPictureTheGuideShowsIsThere)
{
    const QStringList pictures = picturesOf(guide);
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &picture : pictures) {
        const QImage image(kDocs + QLatin1Char('/') + picture);
        EXPECT_FALSE(image.isNull()) << picture.toStdString() << " is missing or is no picture";
    }
}

TEST_F(UserGuide, EveryPictureInTheImagesFolderIsOneTheGuideShows)
{
    const QStringList shown = picturesOf(guide);
    for (const QString &file : QDir(kDocs + QStringLiteral("/images")).entryList({QStringLiteral("*.png")}, QDir::Files))
        EXPECT_TRUE(shown.contains(QStringLiteral("images/") + file)) << "docs/images/" << file.toStdString() << " is in no chapter";
}

TEST_F(UserGuide, EveryControlNamedInBoldIsACaptionTheWindowsShow)
{
    const QSet<QString> captions = shownCaptions();
    ASSERT_FALSE(captions.isEmpty()) << "the editor did not open";
    const QStringList named = captured(guide, QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    ASSERT_FALSE(named.isEmpty());
    for (const QString &control : named)
        EXPECT_TRUE(captions.contains(control.simplified())) << "no window shows a control captioned \"" << control.toStdString() << "\"";
}

}  // namespace
}  // namespace tav::test
