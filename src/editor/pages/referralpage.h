#pragma once

#include "editor/editorpage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tav {

class DateBox;
class Query;
class TimeBox;

// What the two referral tabs share: a row of their own (the referral form's or the letter's)
// with its own binder, written before every store, and the bound controls they are made of, each
// named after its data set and column ("qry_refLetter.PLANS"): the letter has columns of the
// same names as the CF4's.
class ReferralPage : public EditorPage {
    Q_OBJECT

public:
    ReferralPage(EditorContext &context, Query &document, QWidget *parent = nullptr);

    // The referral tabs have no rules to run on entering.
    void enter() override {}
    void commit() override;

protected:
    QLabel *titleLabel(const QString &text);
    QPlainTextEdit *boundMemo(const QString &column);
    QLineEdit *boundText(const QString &column);
    DateBox *boundDate(const QString &column);
    TimeBox *boundTime(const QString &column);

private:
    // Names a control after the data set and the column it shows.
    void nameAfterColumn(QWidget *control, const QString &column) const;

    Query &m_document;
    FieldBinder *m_binder = nullptr;
};

}  // namespace tav
