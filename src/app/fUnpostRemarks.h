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

    // UNPOSTREMARKS holds 500 characters; the memo takes no more.
    static constexpr int kRemarksLength = 500;

    QString remarks() const;

private:
    void keepWithinLength();
};

}  // namespace tav
