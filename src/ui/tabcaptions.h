#pragma once

#include <QObject>

class QFontMetrics;
class QTabWidget;

namespace tav {

// The caption on two lines, broken at the space that leaves the wider line narrowest; a caption
// of one word stays as it is.
QString twoLineCaption(const QString &caption, const QFontMetrics &metrics);

// Keeps every caption of a tab bar whole: when the shown tabs' captions do not fit the bar on one
// line, the captions take two lines, broken between words; when they fit again, one. Install it
// once the tab widget's elide mode is set.
class TabCaptionFitter : public QObject {
public:
    explicit TabCaptionFitter(QTabWidget &tabs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QTabWidget &m_tabs;
    // How one-line captions too long for the bar are shortened.
    Qt::TextElideMode m_elideMode;
};

}  // namespace tav
