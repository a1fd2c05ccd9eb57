#pragma once

#include "admission/cf4fields.h"
#include "printing/engine/report.h"

namespace tav::report {

// The fonts of the printed forms: data in a Tahoma-like face, labels in a narrow face, titles bold.
QFont dataFont(double points = 8);
QFont labelFont(double points = 8);
QFont titleFont(double points = 9);

// A field reference as report texts write it: [dataset."FIELD"].
QString fieldRef(const QString &dataset, const QString &field);
// A date-time field printed as date and time, its time shown even at midnight.
QString dateTimeRef(const QString &dataset, const QString &field);

ReportObject text(const QRectF &rect, const QString &content, const QFont &font,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
ReportObject wrapped(const QRectF &rect, const QString &content, const QFont &font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
ReportObject stretching(const QRectF &rect, const QString &content, const QFont &font,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
// The object with the caption it is named by where its text continues on a continuation sheet.
ReportObject captioned(ReportObject object, const QString &caption);
ReportObject mark(const QRectF &rect, const QString &dataset, const QString &field, bool outlined);
ReportObject box(const QRectF &rect, double lineWidth = 0.25);
ReportObject shadedBar(const QRectF &rect);
ReportObject horizontalRule(double x1, double x2, double y, double lineWidth = 0.25);

// The hospital's letterhead across `width`, its top at (x, y): the hospital's name and address
// from the profile read at start-up (report data set db_Hospital), a double rule below.
inline constexpr double kLetterheadHeight = 17;
QList<ReportObject> letterhead(double x, double y, double width);

// The findings of an examination system: rows of outlined marks over `dataset` as the paper form
// places them, each followed by its caption on the form (`caption`), the first mark at (x, y),
// the columns `columnWidth` apart, the rows kMarkRowPitch. Answers the number of rows.
inline constexpr double kMarkRowPitch = 4.6;
int addMarkRows(QList<ReportObject> &objects, double x, double y, double columnWidth, const QString &dataset, const cf4::ExamSystem &system,
                QString cf4::PrintedBox::*caption);
// The detail band of an examination system's "Others:" text over `dataset` (printed once for its
// master's row): the label right-aligned in the first `labelWidth`, the text growing over the rest
// of `width`.
Band othersBand(const QString &dataset, const QString &field, double labelWidth, double width, const QString &caption);

// A row of digit boxes (each `size` wide) with a separator text between groups, one field a box.
void addDigitBoxes(QList<ReportObject> &boxes, QList<ReportObject> &values, double x, double y, double size, const QString &dataset,
                   const QList<QStringList> &groups, const QString &separator);

}  // namespace tav::report
