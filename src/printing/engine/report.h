#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tav::report {

// Reports are data: pages of objects placed in millimetres, and bands that repeat over the rows
// of report data sets. Texts may hold field references such as [db_Patient."LASTNAME"].

struct ReportObject {
    enum class Kind { Text, Mark, Box, Line, Picture };
    Kind kind = Kind::Text;
    QRectF rect;   // mm, from the top left of its band or page
    QString text;  // Text: fixed text and field references; Mark: one field reference
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool stretch = false;    // the band grows to show the whole text
    bool outlined = false;   // a Mark drawn inside a box outline
    bool filled = false;     // a Box filled with the section-title shade
    double lineWidth = 0.2;  // mm, of boxes, lines and outlines
    QImage picture;
};

struct Band {
    enum class Kind { Title, MasterData, DetailData, PageFooter };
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

struct Report {
    QString name;
    QList<Page> pages;
};

}  // namespace tav::report
