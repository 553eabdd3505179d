/*
 * Holds the working state for laying out one report: execute() hands back the Document, while the
 * private steps share the page cursor, the print context and the column position as members. The
 * order in which bands are printed therefore decides where each one lands.
 */
#pragma once

#include "platform/report/Item.h"
#include "platform/report/PageModel.h"

#include <QVariantList>

#include <vector>

namespace report {
class Band;
class DataBand;
class Report;
class SystemData;
}

namespace report::detail {

// One run of a report: walks the bands over their datasets and lays them out into pages.
class ReportRun {
public:
    explicit ReportRun(Report& report);
    Document execute();

private:
    enum class Placement { Flow, Top, Bottom };

    // A band's pieces together with the size they need, held apart from the page until place()
    // takes them. The band is borrowed, not owned.
    struct Composed {
        Band* band = nullptr;
        double width = 0;
        double height = 0;
        std::vector<Piece> pieces;
    };

    // Remembers a text that depends on the total number of pages. Page and element are indices,
    // which survive a vector reallocating, and the context is a copy, so
    // SystemData::textWithPageCount() can still be given it later.
    struct PageCountSlot {
        size_t page;
        size_t element;
        const SystemData* source;
        QPointF origin;
        PrintContext context;
    };

    void newPage();
    void finishPage(bool last);
    double bottomLimit() const;
    double measureFooter();
    double bandWidth(const Band& band) const;

    void printData(DataBand& band);
    void printRecord(DataBand& band);
    bool printBand(Band& band, Placement placement);
    void printPageFooter();
    bool prepare(Band& band, Composed& out);
    Composed compose(Band& band, double width);
    static void makeRoomBelowGrownTexts(std::vector<Piece>& pieces);
    void place(Composed& composed, Placement placement);
    void placeFlow(Composed& composed);
    void placeInColumns(Composed& composed);
    bool split(Composed& composed, double available, Composed& rest);
    void put(Composed& composed, double x, double y, double height, bool move);

    Report& report_;
    Document doc_;
    PrintContext context_;
    double y_ = 0;
    double footerHeight_ = 0;   // the page footer's height on the page being filled
    bool pageHasBody_ = false;
    const Band* columnBand_ = nullptr;
    int column_ = 0;
    double rowTop_ = 0;
    std::vector<PageCountSlot> pageCountSlots_;
};

} // namespace report::detail
