#include "editor/editorpage.h"

#include "ui/fieldbinder.h"

namespace tav {

void EditorContext::apply(const FieldStates &states) const
{
    summary.applyStates(states);
    admission.applyStates(states);
    if (applyToFrame)
        applyToFrame(states);
}

}  // namespace tav
