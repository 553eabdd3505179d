/*
 * Lays a report out into pages. Data loops and fixed bands go through printBand, which runs the
 * hooks, has compose measure the items in the band's own coordinates, and lets place choose a
 * position and break pages; put then shifts the result to paper coordinates and appends it to the
 * last page. The steps share y_, the next free height on the page, along with footerHeight_,
 * pageHasBody_ and the column state, which newPage resets. Texts that need the total page count
 * are noted as slots and rebuilt once the last page is finished.
 */
#include "platform/report/ReportRun.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"

#include <algorithm>

namespace report::detail {

namespace {

// Slack in millimetres, so that rounding in summed heights neither forces a page break nor counts
// as growth.
constexpr double kEpsilon = 0.001;

// Reads a given row instead of the current one, which lets printData look at the next row without
// moving the cursor.
QVariantList keyOf(db::Query& query, const std::vector<int>& fields, int row) {
    QVariantList key;
    key.reserve(static_cast<int>(fields.size()));
    for (int field : fields)
        key << query.valueAt(row, field);
    return key;
}

} // namespace

ReportRun::ReportRun(Report& report) : report_(report) {}

Document ReportRun::execute() {
    doc_ = Document();
    doc_.name = report_.name();
    doc_.title = report_.title();
    doc_.creator = report_.pdfCreator();
    doc_.spreadsheetDates = report_.spreadsheetDates();
    doc_.paperSize = report_.page().size();
    context_ = PrintContext();
    // Taken once per run, so items that print the time show the same moment on all pages.
    context_.now = report_.fixedNow_.isValid() ? report_.fixedNow_ : QDateTime::currentDateTime();
    context_.title = report_.title();
    report_.pageNumber_ = 0;

    // The name, title and paper size of the document are copied above, so a change to them made by
    // this hook does not reach those fields in this run. Bands and margins are read later and do
    // follow the hook.
    if (report_.beforePrint)
        report_.beforePrint(report_);

    newPage();
    if (report_.titleBand())
        printBand(*report_.titleBand(), Placement::Flow);
    // The first page's column header is printed here, below the title, which is why newPage leaves
    // it out on that page.
    if (report_.columnHeader())
        printBand(*report_.columnHeader(), Placement::Flow);
    if (report_.detail())
        printData(*report_.detail());
    if (report_.summary())
        printBand(*report_.summary(), Placement::Flow);
    finishPage(true);

    const int pageCount = doc_.pageCount();
    // A slot finds its element by page and index, so nothing may be inserted into or removed from
    // a page's elements once put has recorded it. The element is built anew with the total in its
    // text, moved to where the old one stood, and keeps its band name.
    for (const PageCountSlot& slot : pageCountSlots_) {
        Element& target = doc_.pages[slot.page].elements[slot.element];
        Element fresh = slot.source->makeElement(slot.source->textWithPageCount(slot.context, pageCount), slot.context);
        fresh.translate(slot.origin.x(), slot.origin.y());
        fresh.band = target.band;
        target = std::move(fresh);
    }
    pageCountSlots_.clear();

    if (report_.afterPrint)
        report_.afterPrint(report_);
    report_.pageNumber_ = 0;
    return std::move(doc_);
}

// ---------------------------------------------------------------- pages

void ReportRun::newPage() {
    Page page;
    page.number = doc_.pageCount() + 1;
    const PageSetup& setup = report_.page();
    page.size = setup.size();
    page.content = QRectF(setup.margins.left(), setup.contentTop(), setup.contentWidth(),
                          setup.contentBottom() - setup.contentTop());
    // Pages of one report hold about as many elements as each other: room for a few more than the
    // last page held saves moving every element of a long page as its list grows.
    if (!doc_.pages.empty()) {
        const size_t last = doc_.pages.back().elements.size();
        // After a page with 80 elements this reserves 80 + 10 + 8 = 98.
        page.elements.reserve(last + last / 8 + 8);
    }
    doc_.pages.push_back(std::move(page));
    // Set before anything is composed, because the footer measured below and the headers may print
    // the page number.
    report_.pageNumber_ = doc_.pages.back().number;
    context_.pageNumber = report_.pageNumber_;

    y_ = report_.page().contentTop();
    footerHeight_ = measureFooter();
    pageHasBody_ = false;
    columnBand_ = nullptr;
    column_ = 0;

    SurfaceBand& surface = report_.surface();
    if (!surface.items().empty()) {
        // The surface is composed over the paper's full width and put at the paper's corner, not
        // at the margins. Its height of 0 keeps put from drawing a background or border, and y_
        // does not move.
        Composed composed = compose(surface, report_.page().size().width());
        put(composed, 0, 0, 0, true);
    }
    // The new page is already in the document, so a count of 1 means the first page. Headers use
    // Placement::Top, which leaves pageHasBody_ false: a page holding only headers counts as empty
    // for placeFlow.
    const bool first = doc_.pageCount() == 1;
    if (PageHeaderBand* header = report_.pageHeader(); header && (!first || header->printOnFirstPage()))
        printBand(*header, Placement::Top);
    if (ColumnHeaderBand* columns = report_.columnHeader(); columns && !first && columns->repeatOnEveryPage())
        printBand(*columns, Placement::Top);
}

void ReportRun::finishPage(bool last) {
    // Ends the open row of columns, since the column footer goes straight below the body at y_.
    // The room for it was held back by bottomLimit.
    columnBand_ = nullptr;
    column_ = 0;
    if (report_.columnFooter())
        printBand(*report_.columnFooter(), Placement::Top);
    PageFooterBand* footer = report_.pageFooter();
    if (footer && (!last || footer->printOnLastPage()))
        printPageFooter();
}

double ReportRun::measureFooter() {
    // Laid out once as the page starts, so that the body stops above a footer whose texts grew.
    double height = 0;
    if (PageFooterBand* footer = report_.pageFooter(); footer && footer->isEnabled()) {
        // Calls compose directly, so the band's beforePrint and afterPrint hooks do not run for a
        // mere measurement. They run when printPageFooter prints the footer.
        height += compose(*footer, bandWidth(*footer)).height;
        for (ChildBand* child : footer->children())
            if (child->isEnabled())
                height += compose(*child, bandWidth(*child)).height;
    }
    return height;
}

double ReportRun::bottomLimit() const {
    // With the content ending at 287 mm, a page footer of 10 and a column footer of 5, the body
    // must stop at 272.
    double limit = report_.page().contentBottom() - footerHeight_;
    if (const ColumnFooterBand* columns = report_.columnFooter(); columns && columns->isEnabled())
        limit -= columns->height();
    return limit;
}

double ReportRun::bandWidth(const Band& band) const {
    if (band.width() > 0)
        return band.width();
    // Content 190 mm wide with 2 columns 10 mm apart gives (190 - 10) / 2 = 90 mm each. columns()
    // is a divisor here and must be at least 1.
    const int columns = band.columns();
    return (report_.page().contentWidth() - band.columnSpacing() * (columns - 1)) / columns;
}

// ---------------------------------------------------------------- data

void ReportRun::printData(DataBand& band) {
    db::Query* query = band.dataSet();
    // A band without a query prints exactly one record, along with its sub-details.
    if (!query) {
        printRecord(band);
        return;
    }
    // A query that is already open is only rewound, not reopened. This method also runs for a
    // sub-detail once per master record, so the rewind is what makes its rows print again.
    if (!query->isActive())
        query->open();
    query->first();
    if (query->eof()) {
        if (band.printIfEmpty())
            printRecord(band);
        return;
    }

    const std::vector<GroupHeaderBand*>& groups = band.groups();
    // Field names are resolved to indexes once, because the keys are compared for each row, both
    // before and after it prints.
    std::vector<std::vector<int>> groupFields(groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        for (const QString& name : groups[i]->keyFields())
            groupFields[i].push_back(query->fieldByName(name).index());
    std::vector<QVariantList> keys(groups.size());

    // Needed besides the key comparison: a group without key fields has an empty key that equals
    // the initial one, and its header would otherwise not print at all.
    bool firstRow = true;
    while (!query->eof()) {
        // Headers of the groups that start here, from the outermost that changed inwards.
        size_t from = groups.size();
        // A change in an outer group restarts the inner ones too. With rows (A,1), (A,2), (B,2),
        // the second row prints only the inner header, while the third prints both, although its
        // inner key is still 2.
        for (size_t i = 0; i < groups.size(); ++i) {
            if (firstRow || keyOf(*query, groupFields[i], query->currentRow()) != keys[i]) {
                from = i;
                break;
            }
        }
        for (size_t i = from; i < groups.size(); ++i) {
            keys[i] = keyOf(*query, groupFields[i], query->currentRow());
            printBand(*groups[i], Placement::Flow);
        }
        firstRow = false;

        printRecord(band);

        // Footers of the groups that end with this row, while it is still the current one.
        if (!groups.empty()) {
            // To know whether a group ends, the next row must be loaded. fetchMore brings it in
            // while the cursor stays on the row whose values the footers print.
            const int row = query->currentRow();
            if (row + 1 >= query->rowCount() && !query->fetchedAll())
                query->fetchMore(1);
            // Level 0 closes all groups and stands when there is no next row. Otherwise it becomes
            // the outermost group whose key changes, or groups.size() when none does and no footer
            // is due.
            size_t level = 0;
            if (row + 1 < query->rowCount()) {
                level = groups.size();
                for (size_t i = 0; i < groups.size(); ++i) {
                    if (keyOf(*query, groupFields[i], row + 1) != keyOf(*query, groupFields[i], row)) {
                        level = i;
                        break;
                    }
                }
            }
            // Runs from the innermost group outwards: with 2 groups and level 0, i takes 1 and
            // then 0.
            for (size_t i = groups.size(); i-- > level;)
                if (GroupFooterBand* footer = groups[i]->footer())
                    printBand(*footer, Placement::Flow);
        }
        query->next();
    }
}

void ReportRun::printRecord(DataBand& band) {
    // The result is not looked at, so sub-details print even when the band itself is disabled or
    // its hook declined.
    printBand(band, Placement::Flow);
    for (SubDetailBand* sub : band.subDetails())
        printData(*sub);
}

// ---------------------------------------------------------------- bands

bool ReportRun::prepare(Band& band, Composed& out) {
    // A disabled band does not get its hook called. The hook runs before compose so that texts or
    // visibility it changes are part of the measured height.
    if (!band.isEnabled())
        return false;
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print)
        return false;
    out = compose(band, bandWidth(band));
    return true;
}

bool ReportRun::printBand(Band& band, Placement placement) {
    Composed composed;
    // A band that does not print takes its children with it.
    if (!prepare(band, composed))
        return false;
    place(composed, placement);
    if (band.afterPrint)
        band.afterPrint(band);
    // Children are placed one by one after their parent, so in the flow a page break can fall
    // between them.
    for (ChildBand* child : band.children())
        printBand(*child, placement);
    return true;
}

void ReportRun::printPageFooter() {
    // The footer and its children stand together at the bottom of the content area.
    std::vector<Composed> stack;
    // Works as a stack, with a band's children put in front of what is waiting. A footer with
    // children A and B, where A has a child A1, gives footer, A, A1, B, the same order as
    // printBand.
    std::vector<Band*> pending{report_.pageFooter()};
    while (!pending.empty()) {
        Band* band = pending.front();
        pending.erase(pending.begin());
        Composed composed;
        if (!prepare(*band, composed))
            continue;
        // Called before the band is put on the page, since its position depends on the heights of
        // the bands still to come.
        if (band->afterPrint)
            band->afterPrint(*band);
        stack.push_back(std::move(composed));
        pending.insert(pending.begin(), band->children().begin(), band->children().end());
    }
    double total = 0;
    for (const Composed& c : stack)
        total += c.height;
    // With the content ending at 287 and bands of 8 and 4 mm, the first goes to 275 and the second
    // to 283.
    double y = report_.page().contentBottom() - total;
    for (Composed& c : stack) {
        put(c, report_.page().margins.left(), y, c.height, true);
        y += c.height;
    }
}

ReportRun::Composed ReportRun::compose(Band& band, double width) {
    Composed composed;
    composed.band = &band;
    composed.width = width;
    // Items read these fields while composing, so they must be set before the loop. They stay in
    // context_ until the next band is composed.
    context_.bandWidth = width;
    context_.fixedHeight = band.fixedHeight();
    context_.bandItems = &band.items();
    double height = band.height();
    bool grown = false;
    composed.pieces.reserve(band.items().size());
    for (const auto& item : band.items()) {
        if (!item->isVisible() || item->rect().left() >= width)
            continue;
        // A band of fixed height ends there: what lies below it is not on its piece of paper.
        if (band.fixedHeight() && item->rect().bottom() > band.height() + kEpsilon)
            continue;
        const size_t before = composed.pieces.size();
        item->compose(context_, composed.pieces);
        for (size_t i = before; i < composed.pieces.size(); ++i) {
            Piece& piece = composed.pieces[i];
            // The designed rectangle is kept beside the real one; their difference is the growth,
            // and pushes are worked out from designed positions.
            piece.design = item->rect();
            if (piece.grows && piece.element.rect.bottom() > piece.design.bottom() + kEpsilon)
                grown = true;
        }
    }
    if (grown)
        makeRoomBelowGrownTexts(composed.pieces);
    // The band grows only for pieces that can grow or that ended up lower than designed. A fixed
    // item drawn below the band's bottom by design does not enlarge it. A band of 10 mm whose text
    // grew down to 14 becomes 14 mm high.
    for (const Piece& piece : composed.pieces)
        if (piece.grows || piece.element.rect.bottom() > piece.design.bottom() + kEpsilon)
            height = std::max(height, piece.element.rect.bottom());
    composed.height = height;
    return composed;
}

void ReportRun::makeRoomBelowGrownTexts(std::vector<Piece>& pieces) {
    // Each text that grew pushes down what starts below its own bottom by its growth, added to
    // how far it was pushed itself; frames, boxes and vertical rules that reach below it stretch.
    struct Growth {
        double bottom;   // where the text ended before it grew
        double top;
        double growth;
        // How far things below this text move: its own growth plus the push it received from
        // above.
        double total = 0;
    };
    std::vector<Growth> growths;
    for (const Piece& p : pieces) {
        const double growth = p.element.rect.bottom() - p.design.bottom();
        if (p.grows && growth > kEpsilon)
            growths.push_back({p.design.bottom(), p.design.top(), growth});
    }
    // Sorted by bottom so that shiftAt can stop early, and so that the totals a text depends on
    // are filled in before its own.
    std::sort(growths.begin(), growths.end(), [](const Growth& a, const Growth& b) { return a.bottom < b.bottom; });
    auto shiftAt = [&growths](double y, size_t upTo) {
        // The largest total counts, not the sum, because texts side by side push the same space.
        // Take A and B, both designed from 0 to 5 and grown by 10 and 5, and C from 6 to 11 grown
        // by 5. C is pushed by 10, its total is 15, and an item starting at 12 moves down 15.
        double shift = 0;
        for (size_t i = 0; i < upTo && growths[i].bottom <= y + kEpsilon; ++i)
            shift = std::max(shift, growths[i].total);
        return shift;
    };
    for (size_t i = 0; i < growths.size(); ++i)
        growths[i].total = shiftAt(growths[i].top, i) + growths[i].growth;

    for (Piece& p : pieces) {
        const double top = shiftAt(p.design.top(), growths.size());
        Element& e = p.element;
        const bool stretches = e.kind == ElementKind::Frame || e.kind == ElementKind::Box ||
                               (e.kind == ElementKind::Line && e.line.dx() == 0 && e.line.dy() != 0);
        if (top > 0)
            e.translate(0, top);
        // Remembered for put, which needs it to place an element that is rebuilt for the page
        // count.
        p.shift = top;
        if (stretches) {
            // The bottom edge moves by its own shift, less what the whole piece has already moved.
            // A frame from 0 to 12 around the texts of the example stays at 0 on top and gains 15
            // below.
            const double more = shiftAt(p.design.bottom(), growths.size()) - top;
            if (more > 0) {
                e.rect.setBottom(e.rect.bottom() + more);
                if (e.kind == ElementKind::Line)
                    e.line.setP2(QPointF(e.line.x2(), e.line.y2() + more));
            }
        }
    }
}

void ReportRun::place(Composed& composed, Placement placement) {
    const double left = report_.page().margins.left();
    switch (placement) {
    case Placement::Top:
        // Headers and column footers stack at y_ without a check against bottomLimit, so they do
        // not start a page themselves. That matters because newPage and finishPage print them.
        put(composed, left, y_, composed.height, true);
        y_ += composed.height;
        break;
    case Placement::Bottom:
        put(composed, left, report_.page().contentBottom() - composed.height, composed.height, true);
        break;
    case Placement::Flow: {
        // Column headings alone do not make a page worth leaving for a band that does not fit.
        const bool hadBody = pageHasBody_;
        const bool heading = composed.band->kind() == BandKind::ColumnHeader;
        if (composed.band->columns() > 1)
            placeInColumns(composed);
        else
            placeFlow(composed);
        if (heading)
            pageHasBody_ = hadBody;
        break;
    }
    }
}

void ReportRun::placeFlow(Composed& composed) {
    // A flowing band ends any open row of columns, so the next record of a band in columns starts
    // a new row beneath it.
    columnBand_ = nullptr;
    column_ = 0;
    const double left = report_.page().margins.left();
    const int copies = composed.band->copies();
    for (int copy = 0; copy < copies; ++copy) {
        const bool lastCopy = copy == copies - 1;
        // put moves the elements out, so earlier copies work on a duplicate and only the last
        // consumes the original.
        Composed part = lastCopy ? std::move(composed) : composed;
        for (;;) {
            if (y_ + part.height <= bottomLimit() + kEpsilon) {
                put(part, left, y_, part.height, true);
                y_ += part.height;
                break;
            }
            // With the limit at 272 and y_ at 260, a band of 20 mm has 12 mm available. If split
            // can use them, the upper part stays here and the rest goes through the loop again on
            // the next page, where it may be split once more.
            const double available = bottomLimit() - y_;
            Composed rest;
            if (split(part, available, rest)) {
                put(part, left, y_, part.height, true);
                finishPage(false);
                newPage();
                part = std::move(rest);
                continue;
            }
            // This case also ends the loop: on a page without body, another page would offer no
            // more room and the band would move on forever.
            if (!pageHasBody_) {
                // Taller than any page: printed as it is, cut by the paper.
                put(part, left, y_, part.height, true);
                y_ += part.height;
                break;
            }
            finishPage(false);
            newPage();
        }
        pageHasBody_ = true;
    }
}

void ReportRun::placeInColumns(Composed& composed) {
    Band& band = *composed.band;
    const double left = report_.page().margins.left();
    const int copies = band.copies();
    for (int copy = 0; copy < copies; ++copy) {
        // A row opens for another band or when the columns are used up, and page breaks are
        // decided only here. Bands in columns are not split.
        if (columnBand_ != &band || column_ >= band.columns()) {
            // A new row of columns below whatever came before.
            if (y_ + composed.height > bottomLimit() + kEpsilon && pageHasBody_) {
                finishPage(false);
                newPage();
            }
            columnBand_ = &band;
            column_ = 0;
            rowTop_ = y_;
        }
        // With a left margin of 10 and 3 columns of 60 mm, 5 apart, x takes 10, 75 and 140; the
        // fourth record opens a new row.
        const double x = left + column_ * (composed.width + band.columnSpacing());
        put(composed, x, rowTop_, composed.height, copy == copies - 1);
        // The next row starts below the tallest record of this one.
        y_ = std::max(y_, rowTop_ + composed.height);
        ++column_;
        pageHasBody_ = true;
    }
}

bool ReportRun::split(Composed& composed, double available, Composed& rest) {
    // Everything that cannot be split must fit above the break, and at least one line of text
    // must stay there, or the band waits for the next page.
    bool progress = false;
    // This pass only checks and changes nothing, since placeFlow goes on using the band whole when
    // the answer is false. A splittable piece that crosses the break must hold at least one line,
    // because its front line is read.
    for (const Piece& piece : composed.pieces) {
        const bool over = piece.element.rect.bottom() > available + kEpsilon;
        if (over && !piece.splittable)
            return false;
        if (over && piece.element.lines.front().origin.y() - piece.lineAscent + piece.lineHeight <=
                        available + kEpsilon)
            progress = true;
    }
    if (!progress)
        return false;

    rest = Composed();
    rest.band = composed.band;
    rest.width = composed.width;
    for (Piece& piece : composed.pieces) {
        if (!piece.splittable || piece.element.rect.bottom() <= available + kEpsilon)
            continue;
        Element& e = piece.element;
        const double firstTop = e.lines.front().origin.y() - piece.lineAscent;
        size_t keep = 0;
        while (keep < e.lines.size() && firstTop + (keep + 1) * piece.lineHeight <= available + kEpsilon)
            ++keep;
        const double shift = firstTop + keep * piece.lineHeight;

        Piece tail;
        tail.grows = true;
        tail.splittable = true;
        tail.lineHeight = piece.lineHeight;
        tail.lineAscent = piece.lineAscent;
        tail.element = e;
        tail.element.lines.assign(e.lines.begin() + static_cast<long>(keep), e.lines.end());
        tail.element.translate(0, -shift);
        // The translation moved the old rectangle along with the lines, so it is set afresh: from
        // 0, and as high as the remaining lines. For 2 lines of 4 mm that is 8.
        tail.element.rect = QRectF(e.rect.left(), 0, e.rect.width(),
                                   piece.lineHeight * static_cast<double>(tail.element.lines.size()));
        tail.element.clip = e.clip;
        rest.height = std::max(rest.height, tail.element.rect.bottom());
        rest.pieces.push_back(std::move(tail));

        e.lines.resize(keep);
        // Cuts the box at the break, but never above its own top, which may lie below the break
        // when no line stayed.
        e.rect.setBottom(std::max(e.rect.top(), std::min(e.rect.bottom(), available)));
    }
    // Pieces that print nothing more leave the first part empty where they were.
    composed.pieces.erase(std::remove_if(composed.pieces.begin(), composed.pieces.end(),
                                         [](const Piece& p) {
                                             // A piece with a fill or a border is kept even
                                             // without lines, because its box still has to be
                                             // drawn.
                                             return p.splittable && p.element.lines.empty() &&
                                                    !p.element.fill.isValid() &&
                                                    p.element.border.sides == NoSides;
                                         }),
                          composed.pieces.end());
    // The upper part takes all the available height, so the band's background and border run down
    // to the break.
    composed.height = available;
    return true;
}

void ReportRun::put(Composed& composed, double x, double y, double height, bool move) {
    Page& page = doc_.pages.back();
    const Band& band = *composed.band;
    const QRectF area(x, y, composed.width, height);
    if (band.kind() != BandKind::Surface)
        page.bands.push_back(BandArea{band.name(), area});
    // The elements are appended as background, items, border. Drawn in list order, the background
    // lies under the items and the frame over them.
    if (band.color().isValid() && height > 0) {
        Element fill;
        fill.kind = ElementKind::Box;
        fill.band = band.name();
        fill.rect = area;
        fill.fill = band.color();
        page.elements.push_back(std::move(fill));
    }
    for (Piece& piece : composed.pieces) {
        // Taken before the push below, so the size is the index the element is about to get. The
        // origin includes the shift because the rebuilt element starts from its designed place,
        // whereas the one stored now was already shifted by compose.
        if (piece.pageCountSource)
            pageCountSlots_.push_back({doc_.pages.size() - 1, page.elements.size(), piece.pageCountSource,
                                       QPointF(x, y + piece.shift), context_});
        // With move false the pieces stay intact for the next copy of the band.
        Element e = move ? std::move(piece.element) : piece.element;
        e.translate(x, y);
        e.band = band.name();
        page.elements.push_back(std::move(e));
    }
    if (band.border().sides != NoSides && height > 0) {
        Element frame;
        frame.kind = ElementKind::Frame;
        frame.band = band.name();
        frame.rect = area;
        frame.border = band.border();
        page.elements.push_back(std::move(frame));
    }
}

} // namespace report::detail
