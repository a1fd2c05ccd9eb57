#pragma once

#include "data/fieldstate.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace tav {

class Dialogs;
class FieldBinder;
struct EditorData;
class EditorState;

// What every page of the editor works with: the editor's data sets, the binders of the CF4 row
// (qry_RFA) and of the admission's row (qry_HospRec), shared by all pages and the header, and
// the way to talk to the user.
struct EditorContext {
    EditorData &data;
    EditorState &state;
    FieldBinder &summary;
    FieldBinder &admission;
    Dialogs &dialogs;
    // The frame's own controls that follow the rules without a binding (the post box).
    std::function<void(const FieldStates &)> applyToFrame;

    // Applies a rule's decisions to every control bound to the CF4 row or the admission's row,
    // and to the frame's.
    void apply(const FieldStates &states) const;
    // Tells the user which composed texts were cut to their fields, if any were.
    void tellShortened(const QStringList &fields) const;
};

// One tab (or a pair of tabs sharing a layout) of the editor.
class EditorPage : public QWidget {
    Q_OBJECT

public:
    EditorPage(EditorContext &context, QWidget *parent = nullptr) : QWidget(parent), m_context(context) {}

    // The tab became active while the CF4 is the displayed document: the page's rule runs.
    virtual void enter() = 0;
    // The field that takes the caret when the page is shown.
    virtual QWidget *firstField() const = 0;
    // Writes what the page's own controls show and their rows do not hold yet (pages bound to
    // a row other than the CF4's or the admission's), before a store or a close.
    virtual void commit() {}

protected:
    EditorContext &context() const { return m_context; }

private:
    EditorContext &m_context;
};

}  // namespace tav
