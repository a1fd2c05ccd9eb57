#pragma once

#include <QList>

class QTabWidget;

namespace tav {

class DischargeSummaryPage;
class DoctorOrdersPage;
class DrugsPage;
class EditorPage;
class ReferralFormPage;
class ReferralLetterPage;
struct EditorContext;

// The editor's pages, one per tab, each in a scroll area of the page area.
struct EditorPages {
    QList<EditorPage *> all;                           // every page, by tab
    QList<EditorPage *> cf4;                           // tabs 0 to 3
    DoctorOrdersPage *orders = nullptr;                // tab 4
    DrugsPage *drugs = nullptr;                        // tab 5
    DischargeSummaryPage *dischargeSummary = nullptr;  // tab 6
    ReferralFormPage *referralForm = nullptr;          // tab 13
    ReferralLetterPage *referralLetter = nullptr;      // tab 14

    // What every page's boxes show is written into the rows.
    void commit() const;
};

// Builds the pages into the page area, with their captions.
EditorPages buildEditorPages(EditorContext &context, QTabWidget &area);

// Shows only the tabs named (touching only the tabs that change: each change lays the tab bar out
// again), each scrolled to its top, and makes the first one current. The first tab, or -1 when none.
int showOnlyTabs(QTabWidget &area, const QList<int> &shown);

}  // namespace tav
