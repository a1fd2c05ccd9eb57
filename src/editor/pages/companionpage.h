#pragma once

#include "editor/editorpage.h"

#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tav {

class DateBox;
class TimeBox;
class Query;
struct AdmissionData;

// A caption of a form and the column of the control it labels.
struct CaptionedColumn {
    QString caption;
    QString column;
};

// A tab of a companion document (discharge summary, OB history, medical abstract, patient's
// clinical record, CF3). Its controls are bound to the document's row, which the editor holds
// open for editing, through a binder of the page's own. Companion documents follow no enabling
// rules: entering the page applies nothing.
class CompanionPage : public EditorPage {
    Q_OBJECT

public:
    CompanionPage(EditorContext &context, Query &document, QWidget *parent = nullptr);

    void enter() override {}
    QWidget *firstField() const override { return m_firstField; }
    void commit() override;

protected:
    // Fills a document from the CF4 when asked to, then stores it; returns the fields it shortened.
    using CopyRoutine = QStringList (*)(AdmissionData &, qint64 admissionId, bool copyFromCF4);

    FieldBinder &binder() const { return *m_binder; }

    // The "Copy Info from CF4" button at the top left of the page.
    QPushButton *addCopyButton(QBoxLayout *layout, const QString &name);
    // Writes what the controls show, asks `question`, and lets `routine` fill the document from
    // the CF4 on Yes; it stores the document on No as well. Names the fields it shortened.
    void copyFromCF4(const QString &question, CopyRoutine routine);

    // Controls bound to the document's columns and named after them; the first one made takes the
    // caret when the page is shown. Text boxes and memos refuse the special characters.
    QPlainTextEdit *memo(const QString &column, QWidget *parent, int lines = 4);
    QLineEdit *textBox(const QString &column, QWidget *parent);
    QCheckBox *checkBox(const QString &caption, const QString &column, QWidget *parent);
    DateBox *dateBox(const QString &column, QWidget *parent);
    TimeBox *timeBox(const QString &column, QWidget *parent);
    // A memo of the page bound through another binder (the admission's).
    QPlainTextEdit *memoOf(FieldBinder &through, const QString &column, QWidget *parent, int lines = 4);
    // Puts a caption over its control in the grid's caption-and-control row pair `row`.
    static QLabel *placeCaptioned(QGridLayout *grid, int row, int column, const QString &caption, QWidget *control);
    // Captioned text boxes one under another, and side by side (each caption left of its box).
    void addTexts(QFormLayout *form, const QList<CaptionedColumn> &texts, QWidget *parent);
    void addTexts(QBoxLayout *row, const QList<CaptionedColumn> &texts, QWidget *parent);

private:
    // The control itself; the first one becomes the page's first field.
    template <typename Control>
    Control *made(Control *control);

    Query &m_document;
    FieldBinder *m_binder = nullptr;
    QWidget *m_firstField = nullptr;
};

// A label showing a caption as the forms write it, a doubled ampersand shown as one; with a
// buddy, the label names that control.
QLabel *captionLabel(const QString &caption, QWidget *parent, QWidget *buddy = nullptr);
// A caption in bold that heads a part of a form.
QLabel *headingLabel(const QString &caption, QWidget *parent);

}  // namespace tav
