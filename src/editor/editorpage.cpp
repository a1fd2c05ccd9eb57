/*
 * Passes a rule's decisions on to both binders and the frame, and reports shortened texts.
 */
#include "editor/editorpage.h"

#include "admission/composedtext.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

namespace tav {

void EditorContext::apply(const FieldStates &states) const
{
    summary.applyStates(states);
    admission.applyStates(states);
    // The frame's callback may be unset, and calling an empty std::function throws.
    if (applyToFrame)
        applyToFrame(states);
}

void EditorContext::tellShortened(const QStringList &fields) const
{
    if (!fields.isEmpty())
        dialogs.information(kInformationCaption, shortenedFieldsMessage(fields));
}

}  // namespace tav
