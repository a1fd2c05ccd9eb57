#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace tav {

// Captions of the plain message boxes.
inline const QString kInformationCaption = QStringLiteral("Information");
inline const QString kWarningCaption = QStringLiteral("Warning");
inline const QString kConfirmationCaption = QStringLiteral("Confirm");
inline const QString kErrorCaption = QStringLiteral("Error");

enum class Answer { Yes, No, Cancel };

// Every message box, question, file choice and modal window of the program goes through here, so
// that tests can read what the user would have been told and answer in the user's place.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void information(const QString &caption, const QString &text) = 0;
    virtual void warning(const QString &caption, const QString &text) = 0;
    virtual void error(const QString &caption, const QString &text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(const QString &caption, const QString &text) = 0;
    // A question with Yes and No that offers to keep something: Enter answers Yes; true for Yes.
    virtual bool offer(const QString &caption, const QString &text) = 0;
    // A question with Yes, No and Cancel; closing the box cancels.
    virtual Answer ask(const QString &caption, const QString &text) = 0;
    // The name of a file to write, or empty when the user cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter) = 0;
    // Shows a window modally; returns its result code.
    virtual int execModal(QDialog &dialog) = 0;
};

// The program's own: standard message boxes, the standard file dialog and QDialog::exec.
class WidgetDialogs : public Dialogs {
public:
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    bool offer(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool confirm(const QString &caption, const QString &text) override;
    Answer ask(const QString &caption, const QString &text) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter) override;
    int execModal(QDialog &dialog) override;
};

}  // namespace tav
