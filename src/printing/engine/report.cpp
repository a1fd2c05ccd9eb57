/*
 * Finds an object of a report by name, ignoring letter case. Pages are searched in order, and
 * within a page the background, the fixed objects and then the bands. The first match wins, and
 * the pointer returned leads into the report's own lists, so adding or removing objects may
 * invalidate it.
 */
#include "printing/engine/report.h"

namespace tav::report {

namespace {

ReportObject *findIn(QList<ReportObject> &objects, const QString &name)
{
    for (ReportObject &object : objects) {
        if (object.name.compare(name, Qt::CaseInsensitive) == 0)
            return &object;
    }
    return nullptr;
}

// Calls itself on the detail bands, so they are searched to any depth, after the band's own
// objects.
ReportObject *findIn(QList<Band> &bands, const QString &name)
{
    for (Band &band : bands) {
        if (ReportObject *found = findIn(band.objects, name))
            return found;
        if (ReportObject *found = findIn(band.details, name))
            return found;
    }
    return nullptr;
}

}  // namespace

ReportObject *findObject(Report &report, const QString &name)
{
    for (Page &page : report.pages) {
        for (QList<ReportObject> *objects : {&page.background, &page.objects}) {
            if (ReportObject *found = findIn(*objects, name))
                return found;
        }
        if (ReportObject *found = findIn(page.bands, name))
            return found;
    }
    return nullptr;
}

}  // namespace tav::report
