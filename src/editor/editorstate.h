#pragma once

#include "admission/admissiondocuments.h"
#include "data/dberror.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace tav {

class Query;
struct EditorData;

// A store of the CF4 refused, with nothing written, because another workstation stored a value
// of it since this one read it, and this one changed the same value otherwise.
class SummaryChangedElsewhere : public DbError {
public:
    SummaryChangedElsewhere(QString name, QDateTime at) : DbError(kRecordChangedText), savedBy(std::move(name)), savedAt(std::move(at)) {}
    QString savedBy;    // the name of whoever stored it last; empty when the row does not say
    QDateTime savedAt;  // when; invalid when the row does not say
};

// The editor's own state and its work on the data sets, without a window: opening an
// admission, storing the CF4 row with the admission's chief complaint, releasing the
// record-holder stamp, and telling which documents hold changes not yet stored.
class EditorState {
public:
    explicit EditorState(EditorData &data) : m_data(data) {}

    qint64 refid = 0;  // the open admission
    // The displayed document.
    Document report() const { return m_report; }
    // Whether the displayed companion document was stored at a page change since it was shown.
    bool saved() const { return m_saved; }
    // Whether the window is being shown: page changes do no work meanwhile.
    bool isShow() const { return m_isShow; }
    // The editor names the document it shows; nothing of it is stored at a page change yet.
    void showDocument(Document document);
    // The page change stored the displayed companion document.
    void markShownDocumentStored() { m_saved = true; }
    // Runs the showing of the window (`show`), during which page changes do no work.
    void whileShowing(const std::function<void()> &show);
    // Whether the Save button's store is still the last one the user asked for: until a
    // document is switched to or a CF4 page is left, a posting's store of the CF4 announces its
    // result as the Save button's did.
    bool saveButtonStoredLast() const { return m_saveButtonStoredLast; }
    void setSaveButtonStoredLast(bool last) { m_saveButtonStoredLast = last; }
    QDateTime serverTime;  // the server's time as the last store of the CF4 read it

    // Reads the admission's data sets; an admission without a CF4 row gets a new one (OB/GYN
    // history "not applicable") and new companion rows, none of them stored yet. Returns the
    // stamp of another user holding the unposted CF4 row, if any.
    std::optional<OtherHolder> openPatient(qint64 admissionId);

    enum class Stored { Created, Updated };
    // Stores the CF4 row (creation or update stamp, printed copies, record-holder stamp,
    // composed past history) and the admission's chief complaint together, then reads the
    // admission's row again (not after the opening's own store of the rows it has just read,
    // when the chief complaint was not written); of a posted summary only the record-holder
    // stamp. What this workstation changed goes onto the row as stored now (at the opening's own
    // store: as the opening read it), and the printed copies and the
    // composed history are made from that; a row whose values did not change keeps its update
    // stamp. Throws RecordChangedError, with nothing written, when another workstation posted or
    // removed the row since it was read, and SummaryChangedElsewhere when it stored a value this
    // one changed too (what was typed then stays in the row, over the row as stored now).
    Stored storeSummary(const QString &workstationAddress);
    // Reads the CF4 row again from the database and edits it.
    void reloadSummary();
    // After a store: the CF4 row as stored, in edit. The opening's own store of the row it read
    // holds it so already (its write checked that it was unposted and as read); any other store
    // reads it again.
    void settleStoredSummary();
    // Drops what the CF4 row and the chief complaint hold unstored, reading both again.
    void reloadAfterRefusal();

    // Clears the record-holder stamp while it still names this user and workstation.
    void releaseRecordHolder(const QString &workstationAddress);

    // The TAV chosen in the header's list: its name goes with it, and the CF4 row is stored.
    // False (and nothing changed) when the ID is not in the list. Throws RecordChangedError, with
    // nothing written, when another workstation posted or removed the row since it was read.
    bool chooseTav(const QVariant &tavId);

    // Reads the admission's referral form and letter for editing, each counting as stored.
    void openReferralDocuments();
    // Fills in a referral document's automatic columns (the form's receiving physician given);
    // a document only looked at stays one without unstored changes. Returns the fields cut to fit.
    QStringList fillReferralColumns(Document referral, const QString &receivingPhysician);
    // After its print the discharge summary is read again for editing, once what the user typed
    // is stored; throws DbError (the row keeping what was typed) when the store is refused.
    void reopenDischargeSummary();

    // A document's row as it stands now counts as stored.
    void markStored(Query &document);
    // The documents whose rows hold a value that differs from the one stored (of a row not stored
    // yet: from what it was started with): the CF4 row (unless posted), the chief complaint, the
    // companion and the referral documents.
    QList<Query *> documentsWithUnstoredChanges() const;

private:
    std::vector<QVariant> rowValues(const Query &document) const;
    void continueSummaryCreatedElsewhere();
    void rebaseSummaryOnStoredRow();
    QString accountName(const QVariant &accountId) const;

    EditorData &m_data;
    Document m_report = Document::CF4;
    bool m_saved = false;
    bool m_isShow = false;
    bool m_saveButtonStoredLast = false;
    QHash<const Query *, std::vector<QVariant>> m_storedRows;
    // Whom this editor's last store named as the holder (an Override login may change the
    // session's user meanwhile).
    qint64 m_stampedBy = 0;
    // The time of that stamp as stored.
    QDateTime m_stampedAt;
    // The CF4 row is the one the opening read, not stored since: the opening's own store needs no
    // second read of it (its write still checks that it is unposted and as read).
    bool m_summaryAsOpened = false;
    // The last store was that one: the rows it wrote are as a read would give them.
    bool m_storedAsOpened = false;
};

}  // namespace tav
