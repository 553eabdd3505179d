#pragma once

#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace report {

class Item;

// What an item may read while it is printed.
struct PrintContext {
    int pageNumber = 1;
    QDateTime now;
    QString title;
    double bandWidth = 0;   // mm; items starting at or beyond it print nothing
    bool fixedHeight = false;   // the band cannot grow: texts fit inside their own places
    const std::vector<std::unique_ptr<Item>>* bandItems = nullptr;   // every item of the band printing
};

class SystemData;

namespace detail {
class ReportRun;

// An item's output for one print of its band, in coordinates relative to the band's top-left.
struct Piece {
    Element element;
    bool grows = false;          // the band grows to hold it
    bool splittable = false;     // text lines may continue on the next page
    double lineHeight = 0;
    double lineAscent = 0;
    const SystemData* pageCountSource = nullptr;   // text to redo once the page count is known
    QRectF design{};             // the item's own rectangle, before anything grew
    double shift = 0;            // how far it moved down below texts that grew
};
} // namespace detail

// Something printed on a band, placed in millimetres from the band's top-left corner.
class Item {
public:
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    const QRectF& rect() const { return rect_; }
    void setRect(const QRectF& rect) { rect_ = rect; }
    void setLeft(double mm) { rect_.moveLeft(mm); }
    void setTop(double mm) { rect_.moveTop(mm); }
    void setWidth(double mm) { rect_.setWidth(mm); }
    void setHeight(double mm) { rect_.setHeight(mm); }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

protected:
    explicit Item(const QRectF& rect) : rect_(rect) {}

private:
    friend class detail::ReportRun;
    // Appends what the item prints now; nothing when it has nothing to show.
    virtual void compose(const PrintContext& context, std::vector<detail::Piece>& out) const = 0;

    QString name_;
    QRectF rect_;
    bool visible_ = true;
};

} // namespace report
