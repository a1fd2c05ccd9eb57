#pragma once

#include <QPlainTextEdit>

namespace tav {

// A memo whose letters appear in upper case however they come in: typed, pasted or dropped.
// Text put in by the program (a stored value) is shown as it is.
class UpperCaseMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};

}  // namespace tav
