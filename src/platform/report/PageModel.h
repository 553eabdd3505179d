#pragma once

// What a report run produces: pages of positioned elements, in millimetres from the paper's
// top-left corner. Tests read it; painters draw it; the spreadsheet export reads its texts.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

enum Side : unsigned { NoSides = 0, Top = 1, Bottom = 2, Left = 4, Right = 8, AllSides = 15 };
using Sides = unsigned;

// An outline drawn on chosen sides of a rectangle.
struct Border {
    Sides sides = NoSides;
    double widthMm = 0.26;   // one screen pixel
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

enum class ElementKind { Text, RichText, Line, Frame, Box, Picture, Barcode };

// One line of text: where its baseline starts and any extra room between words (justified text).
struct TextLine {
    QString text;
    QPointF origin;          // baseline start, mm
    double wordSpacing = 0;  // mm added to each blank
};

struct Element {
    Element() = default;
    // A text's element, made with its font.
    explicit Element(const QFont& textFont) : font(textFont) {}
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;
    // QFont has no move of its own, so without these a page's list of elements copied every
    // element, lines and all, each time it grew.
    Element(Element&&) noexcept = default;
    Element& operator=(Element&&) noexcept = default;

    ElementKind kind = ElementKind::Text;
    QString name;   // the item's name, empty for anonymous items
    QString band;   // the band's name
    QRectF rect;    // mm on the paper

    // Text and rich text
    std::vector<TextLine> lines;
    QFont font;
    QColor color = Qt::black;
    bool clip = false;          // text wider or taller than its rectangle is cut at the edges
    QString html;               // rich text

    QColor fill;                // background of a text, filling of a box; invalid: none
    Border border;              // frames, box outlines, text frames

    QLineF line;                // lines

    QImage image;               // pictures
    QRectF imageRect;           // where the picture lands; it is cut to rect

    std::vector<QRectF> bars;   // bar codes

    // The text as printed, lines joined by '\n'.
    QString text() const;
    void translate(double dx, double dy);
};

// Where a band was placed on a page: each print of a band (and each part of a band split over
// pages) is one area.
struct BandArea {
    QString band;   // the band's name
    QRectF rect;    // mm on the paper
};

struct Page {
    int number = 0;
    QSizeF size;
    QRectF content;   // mm: the paper inside its margins, where the bands print
    std::vector<Element> elements;
    std::vector<BandArea> bands;

    QStringList texts() const;
    // The first element made by the item of that name, or nullptr.
    const Element* find(const QString& name) const;
    std::vector<const Element*> findAll(const QString& name) const;
    // The first text element whose text contains the given text, or nullptr.
    const Element* findText(const QString& text) const;
    bool containsText(const QString& text) const { return findText(text) != nullptr; }
};

struct Document {
    QString name;   // the report's own name (the print form that made it)
    QString title;
    QString creator;
    QSizeF paperSize;
    bool spreadsheetDates = false;   // texts printed as dates go to a spreadsheet as dates
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Texts of every page in order.
    QStringList texts() const;
    // Pages (1-based numbers) on which a text element contains the given text.
    std::vector<int> pagesWithText(const QString& text) const;
};

} // namespace report
