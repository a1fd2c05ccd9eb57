#pragma once

#include <QLineEdit>

namespace tav {

// A search text box: what is typed becomes upper case, a click selects the whole text, and Enter
// or the magnifier button asks for the search.
class SearchBox : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchBox(QWidget *parent = nullptr);

    QAction *searchButton() const { return m_searchButton; }

signals:
    void searchRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QAction *m_searchButton = nullptr;
};

}  // namespace tav
