#pragma once

#include <QDialog>

class QDateTime;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tav {

class Dialogs;
struct ChangeLogLayout;

// The update logs of the newest build: its date, one or two sections (the window's height shows
// the second or hides it) and "UPDATE", which starts the update.
class Tf_ChangeLogs : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 600;

    explicit Tf_ChangeLogs(Dialogs &dialogs);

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
    // The logs of a newer build, prepared and shown modally; nothing when they are already shown.
    void showLogs(const QDateTime &exactDate, const ChangeLogLayout &layout);

signals:
    void updateRequested();

private:
    Dialogs &m_dialogs;
    QLabel *sectionTitle(const char *name, const QString &text, int top);
    QPlainTextEdit *sectionMemo(const char *name, int top, int height);
};

}  // namespace tav
