#pragma once

class QTabWidget;
class QWidget;

namespace tav {

class Dialogs;
class EditorJournal;
struct EditorData;
struct EditorPages;

// Journals the editor's typing: every bound control of its header, pages and order window, and
// the medicine grid's cells; a journaled order comes back through the order window.
void watchEditorTyping(EditorJournal &journal, QWidget &editor, QTabWidget &area, const EditorPages &pages, EditorData &data,
                       Dialogs &dialogs);

}  // namespace tav
