/*
 * Builds a report's band structure and starts its runs. The add methods create a band, store it in
 * bands_, which owns it, and link it by plain pointer to the report, its master, its group header
 * or its parent. ReportRun later follows those links, so the order of the add calls is the order
 * in which groups, sub-details and children print.
 */
#include "platform/report/Report.h"

#include "platform/report/Fonts.h"
#include "platform/report/ReportRun.h"

#include <stdexcept>

namespace report {

Report::Report() {
    installFontSubstitutes();
}

Report::~Report() = default;

// Takes ownership and returns a reference. The band sits on the heap, so the reference and the
// links made from it stay valid when bands_ reallocates.
template <class T>
T& Report::keep(std::unique_ptr<T> band) {
    T& ref = *band;
    bands_.push_back(std::move(band));
    return ref;
}

// Called before the new band is made, so a refused second band leaves the report unchanged.
void Report::requireNone(const Band* existing, const char* what) const {
    if (existing)
        throw std::logic_error(std::string("report already has a ") + what);
}

PageHeaderBand& Report::addPageHeader(double heightMm) {
    requireNone(pageHeader_, "page header");
    return *(pageHeader_ = &keep(std::make_unique<PageHeaderBand>(heightMm)));
}

TitleBand& Report::addTitle(double heightMm) {
    requireNone(titleBand_, "title");
    return *(titleBand_ = &keep(std::make_unique<TitleBand>(heightMm)));
}

ColumnHeaderBand& Report::addColumnHeader(double heightMm) {
    requireNone(columnHeader_, "column header");
    return *(columnHeader_ = &keep(std::make_unique<ColumnHeaderBand>(heightMm)));
}

DetailBand& Report::addDetail(db::Query* dataSet, double heightMm) {
    requireNone(detail_, "detail band");
    return *(detail_ = &keep(std::make_unique<DetailBand>(dataSet, heightMm)));
}

SubDetailBand& Report::addSubDetail(DataBand& master, db::Query* dataSet, double heightMm) {
    SubDetailBand& band = keep(std::make_unique<SubDetailBand>(master, dataSet, heightMm));
    // The master holds only a pointer. It may have several sub-details, so there is no check for
    // an existing one.
    master.subDetails_.push_back(&band);
    return band;
}

GroupHeaderBand& Report::addGroupHeader(DataBand& owner, const QString& keyFields, double heightMm) {
    GroupHeaderBand& band = keep(std::make_unique<GroupHeaderBand>(owner, keyFields, heightMm));
    owner.groups_.push_back(&band);
    return band;
}

GroupFooterBand& Report::addGroupFooter(GroupHeaderBand& header, double heightMm) {
    requireNone(header.footer_, "footer for this group");
    GroupFooterBand& band = keep(std::make_unique<GroupFooterBand>(header, heightMm));
    header.footer_ = &band;
    return band;
}

ChildBand& Report::addChild(Band& parent, double heightMm) {
    ChildBand& band = keep(std::make_unique<ChildBand>(parent, heightMm));
    parent.children_.push_back(&band);
    return band;
}

SummaryBand& Report::addSummary(double heightMm) {
    requireNone(summary_, "summary");
    return *(summary_ = &keep(std::make_unique<SummaryBand>(heightMm)));
}

ColumnFooterBand& Report::addColumnFooter(double heightMm) {
    requireNone(columnFooter_, "column footer");
    return *(columnFooter_ = &keep(std::make_unique<ColumnFooterBand>(heightMm)));
}

PageFooterBand& Report::addPageFooter(double heightMm) {
    requireNone(pageFooter_, "page footer");
    return *(pageFooter_ = &keep(std::make_unique<PageFooterBand>(heightMm)));
}

// With duplicate names the band added first wins. The surface band is held outside bands_ and is
// not searched.
Band* Report::band(const QString& name) const {
    for (const auto& band : bands_)
        if (band->name() == name)
            return band.get();
    return nullptr;
}

Document Report::run() {
    // A new ReportRun for each call keeps positions and page-count slots of one run out of the
    // next.
    detail::ReportRun run(*this);
    return run.execute();
}

} // namespace report
