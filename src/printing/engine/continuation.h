#pragma once

#include "printing/engine/sheetflow.h"

namespace tav::report {

// The continuation sheets after a document's pages: each text that did not fit its box continues
// under its caption and the sheet it comes from, in its own font, over as many sheets as it needs;
// the box then ends with the note of the sheet its continuation begins on. Two texts printed
// beside each other continue beside each other, their paragraphs level as in their boxes.
void addContinuationSheets(Document &document, QSizeF paper);

}  // namespace tav::report
