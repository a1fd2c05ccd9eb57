#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tav::report {

// Reports are data: pages of objects placed in millimetres, and bands that repeat over the rows
// of report data sets. Texts may hold field references such as [db_Patient."LASTNAME"], and the
// sheet's number and the document's count of sheets, [Page#] and [TotalPages#].
inline constexpr auto kPageNumber = "[Page#]";
inline constexpr auto kTotalPages = "[TotalPages#]";

struct ReportObject {
    enum class Kind { Text, Mark, Box, Line, Picture };
    Kind kind = Kind::Text;
    QString name;     // found by findObject, whatever its letter case ("Memo16")
    QRectF rect;      // mm, from the top left of its band or page
    QString text;     // Text: fixed text and field references; Mark: one field reference
    QString caption;  // names the text where it continues on a continuation sheet ("Chief Complaint")
    QFont font;       // a text too long for its box is drawn smaller, down to a floor of about 5 pt
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;       // a text that does not wrap stays on one line, drawn smaller, while it can
    bool stretch = false;    // the band grows to show the whole text
    bool outlined = false;   // a Mark drawn inside a box outline
    bool filled = false;     // a Box filled with the section-title shade
    double lineWidth = 0.2;  // mm, of boxes, lines and outlines
    QImage picture;
    // Text: the name of a text of the same band or page printed beside this one, paragraph beside
    // paragraph (a code beside its diagnosis). The two keep their paragraphs level: each begins on
    // the same line in both, and both are drawn at one size. They share their font and their top,
    // and both wrap.
    QString linesWith;
};

struct Band {
    // A column header prints before the band that follows it and again at the top of each further
    // sheet that band continues on.
    enum class Kind { Title, ColumnHeader, MasterData, DetailData, PageFooter };
    Kind kind = Kind::MasterData;
    QString dataset;    // the report data set a data band repeats over
    double height = 0;  // mm
    QList<ReportObject> objects;
    QList<Band> details;  // detail bands printed for each row of a master band
};

struct Page {
    QSizeF paper{215.9, 330.2};  // mm, portrait
    double margin = 10;          // mm, on every side
    bool visible = true;
    QList<ReportObject> background;  // drawn first, at fixed places, on the page's first sheet only
    QList<ReportObject> objects;     // at fixed places, on the page's first sheet
    QList<Band> bands;               // from the top of the printable area down, continuing on new sheets
};

// The heading of the sheets the engine adds to a report's own: the further sheets a page's bands
// continue on, and the continuation sheets after the last page that carry what did not fit a box.
struct SheetHeading {
    QString patient;  // fixed text and field references
    QString form;
    QFont font;
};

struct Report {
    QString name;
    QList<Page> pages;
    SheetHeading heading;
};

// The object of that name on any page or band of the report, whatever the letter case; null
// when there is none.
ReportObject *findObject(Report &report, const QString &name);

}  // namespace tav::report
