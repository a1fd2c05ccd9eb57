#pragma once

#include <QObject>

class QTabWidget;

namespace tav {

// Keeps every caption of a tab bar whole: when the shown tabs' captions do not fit the bar on one
// line, the captions take two lines, broken between words; when they fit again, one. Only where
// even two lines are too wide does the tab widget's own shortening (its elide mode) apply:
// install it once that mode is set.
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
