#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tav {

// The reason for unposting a clinical summary.
class Tf_UnpostRemarks : public QDialog {
    Q_OBJECT

public:
    Tf_UnpostRemarks();

    QPlainTextEdit *cxMemo1 = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *unpostButton = nullptr;

    QString remarks() const;

private:
    void keepWithinLength();
};

}  // namespace tav
