#pragma once

#include "platform/report/Item.h"
#include "platform/report/PageModel.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Query;
}

namespace report {

class ChildBand;
class GroupFooterBand;
class GroupHeaderBand;
class Report;
class SubDetailBand;

enum class BandKind {
    PageHeader, Title, ColumnHeader, GroupHeader, Detail, SubDetail, Child, GroupFooter,
    Summary, ColumnFooter, PageFooter, Surface
};

// A horizontal strip of the page holding items. Its width is the page's content width unless set;
// in columns, each column is a copy of that width.
class Band {
public:
    // Runs before the band is placed; clear printBand to leave it out this time.
    using BeforePrint = std::function<void(Band& band, bool& printBand)>;
    using AfterPrint = std::function<void(Band& band)>;

    virtual ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    double height() const { return height_; }
    void setHeight(double mm) { height_ = mm; }
    double width() const { return width_; }
    void setWidth(double mm) { width_ = mm; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The band is cut out of the paper at its height (a label, the heading of a pre-printed form):
    // its texts give way inside their own places (TextFit.h) and never make it taller, and an item
    // that does not lie wholly within that height is not printed.
    bool fixedHeight() const { return fixedHeight_; }
    void setFixedHeight(bool on) { fixedHeight_ = on; }

    // Each print of the band places it this many times, one after the other.
    int copies() const { return copies_; }
    void setCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }
    // Successive placements fill columns from left to right before going down.
    int columns() const { return columns_; }
    double columnSpacing() const { return columnSpacing_; }
    void setColumns(int columns, double spacingMm = 0);

    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    const Border& border() const { return border_; }
    void setBorder(const Border& border) { border_ = border; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *item;
        items_.push_back(std::move(item));
        return ref;
    }
    template <class T, class... Args>
    T& addNamed(const QString& name, Args&&... args) {
        T& ref = add<T>(std::forward<Args>(args)...);
        ref.setName(name);
        return ref;
    }
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    Item* item(const QString& name) const;
    template <class T>
    T* itemAs(const QString& name) const { return dynamic_cast<T*>(item(name)); }

    const std::vector<ChildBand*>& children() const { return children_; }

    BeforePrint beforePrint;
    AfterPrint afterPrint;

protected:
    Band(BandKind kind, double height);

private:
    friend class Report;

    BandKind kind_;
    QString name_;
    double height_;
    double width_ = 0;
    bool enabled_ = true;
    bool fixedHeight_ = false;
    int copies_ = 1;
    int columns_ = 1;
    double columnSpacing_ = 0;
    QColor color_;
    Border border_;
    std::vector<std::unique_ptr<Item>> items_;
    std::vector<ChildBand*> children_;
};

// At the top of every page; on the first page too unless switched off.
class PageHeaderBand : public Band {
public:
    explicit PageHeaderBand(double height) : Band(BandKind::PageHeader, height) {}
    bool printOnFirstPage() const { return printOnFirstPage_; }
    void setPrintOnFirstPage(bool on) { printOnFirstPage_ = on; }

private:
    bool printOnFirstPage_ = true;
};

// Once, on the first page, below the page header.
class TitleBand : public Band {
public:
    explicit TitleBand(double height) : Band(BandKind::Title, height) {}
};

// Above the rows: after the title on the first page and, unless switched off, after the page
// header of every following page.
class ColumnHeaderBand : public Band {
public:
    explicit ColumnHeaderBand(double height) : Band(BandKind::ColumnHeader, height) {}
    bool repeatOnEveryPage() const { return repeat_; }
    void setRepeatOnEveryPage(bool on) { repeat_ = on; }

private:
    bool repeat_ = true;
};

// A band printed once per row of its dataset; without a dataset, once.
class DataBand : public Band {
public:
    db::Query* dataSet() const { return dataSet_; }
    void setDataSet(db::Query* dataSet) { dataSet_ = dataSet; }
    // Over a dataset without rows, prints once with empty values.
    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }

    const std::vector<SubDetailBand*>& subDetails() const { return subDetails_; }
    const std::vector<GroupHeaderBand*>& groups() const { return groups_; }

protected:
    DataBand(BandKind kind, db::Query* dataSet, double height) : Band(kind, height), dataSet_(dataSet) {}

private:
    friend class Report;
    db::Query* dataSet_;
    bool printIfEmpty_ = false;
    std::vector<SubDetailBand*> subDetails_;
    std::vector<GroupHeaderBand*> groups_;
};

// The report's master rows.
class DetailBand : public DataBand {
public:
    DetailBand(db::Query* dataSet, double height) : DataBand(BandKind::Detail, dataSet, height) {}
};

// After each row of its master band, the rows of its own dataset: all of them, or those of the
// master row when the dataset follows the master (db::Query::setMasterSource). Without a
// dataset it prints once per master row.
class SubDetailBand : public DataBand {
public:
    SubDetailBand(DataBand& master, db::Query* dataSet, double height)
        : DataBand(BandKind::SubDetail, dataSet, height), master_(&master) {}
    DataBand& master() const { return *master_; }

private:
    DataBand* master_;
};

// Before the first row of a run of rows with the same key (one field, or several "A;B").
class GroupHeaderBand : public Band {
public:
    GroupHeaderBand(DataBand& owner, const QString& keyFields, double height);
    const QStringList& keyFields() const { return keyFields_; }
    void setKeyFields(const QString& keyFields);
    DataBand& owner() const { return *owner_; }
    GroupFooterBand* footer() const { return footer_; }

private:
    friend class Report;
    DataBand* owner_;
    QStringList keyFields_;
    GroupFooterBand* footer_ = nullptr;
};

// After the last row of a group, while that row is still the current one.
class GroupFooterBand : public Band {
public:
    GroupFooterBand(GroupHeaderBand& header, double height)
        : Band(BandKind::GroupFooter, height), header_(&header) {}
    GroupHeaderBand& header() const { return *header_; }

private:
    GroupHeaderBand* header_;
};

// Printed right after its parent band whenever the parent prints.
class ChildBand : public Band {
public:
    ChildBand(Band& parent, double height) : Band(BandKind::Child, height), parent_(&parent) {}
    Band& parent() const { return *parent_; }

private:
    Band* parent_;
};

// Once, after the last row.
class SummaryBand : public Band {
public:
    explicit SummaryBand(double height) : Band(BandKind::Summary, height) {}
};

// Below the rows of every page.
class ColumnFooterBand : public Band {
public:
    explicit ColumnFooterBand(double height) : Band(BandKind::ColumnFooter, height) {}
};

// At the bottom of every page; on the last page too unless switched off.
class PageFooterBand : public Band {
public:
    explicit PageFooterBand(double height) : Band(BandKind::PageFooter, height) {}
    bool printOnLastPage() const { return printOnLastPage_; }
    void setPrintOnLastPage(bool on) { printOnLastPage_ = on; }

private:
    bool printOnLastPage_ = true;
};

// Items placed on the paper itself, outside every band: printed on every page, positioned from
// the paper's top-left corner.
class SurfaceBand : public Band {
public:
    SurfaceBand() : Band(BandKind::Surface, 0) {}
};

} // namespace report
