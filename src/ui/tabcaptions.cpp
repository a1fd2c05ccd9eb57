#include "ui/tabcaptions.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTabBar>
#include <QTabWidget>

namespace tav {

namespace {

QString oneLine(QString caption)
{
    return caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

int captionWidth(const QString &caption, const QFontMetrics &metrics)
{
    return metrics.size(Qt::TextShowMnemonic, caption).width();
}

// The caption on two lines, broken at the space that leaves the wider line narrowest; a caption
// of one word stays as it is.
QString twoLineCaption(const QString &caption, const QFontMetrics &metrics)
{
    QString best = caption;
    int narrowest = captionWidth(caption, metrics);
    for (qsizetype space = caption.indexOf(QLatin1Char(' ')); space >= 0; space = caption.indexOf(QLatin1Char(' '), space + 1)) {
        QString broken = caption;
        broken[space] = QLatin1Char('\n');
        if (const int width = captionWidth(broken, metrics); width < narrowest) {
            narrowest = width;
            best = broken;
        }
    }
    return best;
}

}  // namespace

TabCaptionFitter::TabCaptionFitter(QTabWidget &tabs) : QObject(&tabs), m_tabs(tabs), m_elideMode(tabs.elideMode())
{
    tabs.installEventFilter(this);
}

bool TabCaptionFitter::eventFilter(QObject *watched, QEvent *event)
{
    // A resize, and a tab shown or hidden (the bar asks its widget for a new layout).
    if (watched == &m_tabs && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        fit();
    return QObject::eventFilter(watched, event);
}

void TabCaptionFitter::fit()
{
    QTabBar &bar = *m_tabs.tabBar();
    const QFontMetrics metrics = bar.fontMetrics();
    // The widths the shown tabs would take with one-line and with two-line captions: the bar's
    // width as it is, less the captions as shown, plus the captions as they would be.
    int oneLineWidth = bar.sizeHint().width();
    int twoLineWidth = oneLineWidth;
    for (int tab = 0; tab < bar.count(); ++tab) {
        if (!bar.isTabVisible(tab))
            continue;
        const QString shown = bar.tabText(tab);
        oneLineWidth += captionWidth(oneLine(shown), metrics) - captionWidth(shown, metrics);
        twoLineWidth += captionWidth(twoLineCaption(oneLine(shown), metrics), metrics) - captionWidth(shown, metrics);
    }
    const int room = m_tabs.contentsRect().width();
    // Two lines where one is too wide and two fit; on a screen too narrow even for two, the
    // one-line captions are shortened as the tab widget would.
    const bool twoLines = oneLineWidth > room && twoLineWidth <= room;
    // A caption on two lines is never shortened: the shortening reads it as one line.
    const Qt::TextElideMode elide = twoLines ? Qt::ElideNone : m_elideMode;
    if (m_tabs.elideMode() != elide)
        m_tabs.setElideMode(elide);
    for (int tab = 0; tab < bar.count(); ++tab) {
        const QString caption = oneLine(bar.tabText(tab));
        const QString fitting = twoLines ? twoLineCaption(caption, metrics) : caption;
        if (bar.tabText(tab) != fitting)
            bar.setTabText(tab, fitting);
    }
}

}  // namespace tav
