#pragma once

#include <QList>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tav {

class DataSet;
class FieldBinder;
class Query;
struct DocumentSwitch;
struct OtherHolder;

// The editor window's controls around its pages: the header band, the document column and the
// bottom bar. Each carries the system's control name as its objectName.
struct EditorWidgets {
    // Header band.
    QLabel *patientLabel = nullptr;     // cxLabel1
    QLabel *admittedLabel = nullptr;    // cxLabel2
    QLabel *dischargedLabel = nullptr;  // cxLabel3
    QList<QLabel *> dischargeLabels;    // the caption, separator and date of the discharge
    QLabel *holderNotice = nullptr;     // someone else's stamp on the unposted summary
    QCheckBox *postBox = nullptr;       // cxDBCheckBox1
    QComboBox *tavLookup = nullptr;     // cxDBLookupComboBox1
    QToolButton *overrideButton = nullptr;
    // Document column, top to bottom; the referral button carries the two referral documents.
    QList<QPushButton *> documentButtons;  // cxButton15 (CF4), 16, 17, 18, 19, 12 (CF3)
    QPushButton *referralButton = nullptr;
    QAction *referralFormAction = nullptr;    // REFFERALFORM1
    QAction *referralLetterAction = nullptr;  // REFFERALLETTER1
    // Page area and bottom bar.
    QTabWidget *pages = nullptr;  // cxPageControl1
    QPushButton *printButton = nullptr;
    QPushButton *exportButton = nullptr;  // the electronic CF4, beside Print
    QPushButton *closeButton = nullptr;   // cxButton2
    QPushButton *saveButton = nullptr;
};

// The header band: the patient and the post box, then the dates and the TAV (bound to the CF4
// row's TAVID through `summary`), and a line for someone else's stamp.
QWidget *buildHeader(EditorWidgets &widgets, FieldBinder &summary, Query &tavs, QWidget *parent);
// The document column: one button per document, the referral button with its menu.
QWidget *buildDocumentColumn(EditorWidgets &widgets, QWidget *parent);
// The page area, without its pages.
QTabWidget *buildPageArea(EditorWidgets &widgets, QWidget *parent);
// The bottom bar: Print, Export eCF4…, Close and Save.
QWidget *buildBottomBar(EditorWidgets &widgets, QWidget *parent);

// The header band shows the admission of the patient list's row.
void showAdmission(EditorWidgets &widgets, const DataSet &list);
// The header band shows someone else's stamp on the unposted summary, if any.
void showHolder(EditorWidgets &widgets, const std::optional<OtherHolder> &holder);
// What an account sees: the pharmacy only the CF4's button, an account that may not post neither
// the post box nor Print nor the export.
void showForAccount(EditorWidgets &widgets, bool pharmacy, bool mayPost);
// The post box shows whether the CF4 is posted; only a posted CF4 is final enough for a claim.
void showPosted(EditorWidgets &widgets, bool posted);
// Marks the document switched to in the document column and names the medicine record's tab.
void markDocument(EditorWidgets &widgets, const DocumentSwitch &change);

}  // namespace tav
