#include "ui/searchbox.h"

#include "ui/icons.h"

#include <QAction>
#include <QKeyEvent>
#include <QValidator>

namespace tav {

namespace {

class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        // Nothing is refused, so Enter works on any text, even an empty one: QLineEdit emits
        // returnPressed only for acceptable input.
        return Acceptable;
    }
};

}  // namespace

SearchBox::SearchBox(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new UpperCase(this));
    m_searchButton = addAction(searchIcon(), QLineEdit::TrailingPosition);
    m_searchButton->setToolTip(QStringLiteral("Search"));
    connect(m_searchButton, &QAction::triggered, this, &SearchBox::searchRequested);
    connect(this, &QLineEdit::returnPressed, this, &SearchBox::searchRequested);
}

void SearchBox::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    // Enter is the search, not a move to the next field of the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void SearchBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Selecting after the base class has handled the release also replaces a selection made by
    // dragging.
    selectAll();
}

}  // namespace tav
