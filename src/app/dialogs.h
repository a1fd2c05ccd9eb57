#pragma once

#include <QString>

class QDialog;

namespace tav {

// Captions of the plain message boxes.
inline const QString kInformationCaption = QStringLiteral("Information");
inline const QString kWarningCaption = QStringLiteral("Warning");
inline const QString kConfirmationCaption = QStringLiteral("Confirm");
inline const QString kErrorCaption = QStringLiteral("Error");

// Every message box and modal window of the program goes through here, so that tests can read
// what the user would have been told and answer in the user's place.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void information(const QString &caption, const QString &text) = 0;
    virtual void warning(const QString &caption, const QString &text) = 0;
    virtual void error(const QString &caption, const QString &text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(const QString &caption, const QString &text) = 0;
    // Shows a window modally; returns its result code.
    virtual int execModal(QDialog &dialog) = 0;
};

// The program's own: standard message boxes and QDialog::exec.
class WidgetDialogs : public Dialogs {
public:
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool confirm(const QString &caption, const QString &text) override;
    int execModal(QDialog &dialog) override;
};

}  // namespace tav
