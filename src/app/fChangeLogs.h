#pragma once

#include <QDialog>

class QDateTime;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tav {

struct ChangeLogLayout;

// The update logs of the newest build: its date, one or two sections (the window's height shows
// the second or hides it) and "UPDATE", which starts the update.
class Tf_ChangeLogs : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 600;

    Tf_ChangeLogs();

    QLabel *templateLabel = nullptr;       // cxLabel1
    QLabel *dateLabel = nullptr;           // cxLabel2
    QLabel *firstTitle = nullptr;          // cxLabel3
    QPlainTextEdit *firstMemo = nullptr;   // cxMemo1
    QLabel *secondTitle = nullptr;         // cxLabel4
    QPlainTextEdit *secondMemo = nullptr;  // cxMemo2
    QPushButton *updateButton = nullptr;   // cxButton1

    // Before each showing: the caption, the build's date, the sections and the height that shows
    // them, centred on the desktop.
    void prepare(const QDateTime &exactDate, const ChangeLogLayout &layout);

signals:
    void updateRequested();

private:
    QLabel *sectionTitle(const char *name, const QString &text, int top);
    QPlainTextEdit *sectionMemo(const char *name, int top, int height);
};

}  // namespace tav
