/*
 * A line edit that rewrites its text through a validator and sends both Enter and its button to
 * one search signal.
 */
#include "ui/searchbox.h"

#include "ui/icons.h"

#include <QAction>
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

void SearchBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Selecting after the base class has handled the release also replaces a selection made by
    // dragging.
    selectAll();
}

}  // namespace tav
