#pragma once

#include "printing/engine/laidband.h"

namespace tav::report {

// The text printed beside objects[index] (its ReportObject::linesWith); -1 when it names none.
qsizetype besideOf(const QList<ReportObject> &objects, qsizetype index);

// Lays out two texts printed beside each other with their paragraphs level: the paragraph of
// fewer lines is followed by blank lines, so that the next paragraph of each begins on the same
// line. Both are drawn at one size: their own when both fit their boxes (or when they stretch),
// else the largest at which both fit. At the floor both boxes show the same number of lines, each
// ending with the note of its continuation, so that no paragraph shows without the one beside it.
std::pair<LaidItem, LaidItem> layOutBesideEachOther(const ReportObject &left, const QString &leftText, const ReportObject &right,
                                                    const QString &rightText);

}  // namespace tav::report
