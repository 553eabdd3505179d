/*
 * Draws a grid cell's text straight from a cache of shaped strings, so a repaint need not lay the
 * text out again. paintTextCell returns false before drawing anything when the cell is not one it
 * handles, which leaves the whole cell to the caller; otherwise it fills the background, cuts the
 * text to fit and draws it. The cache is one static object shared by all callers and has no lock,
 * so the calls belong on one thread.
 */
#include "platform/ui/GridCellPainter.h"

#include <QApplication>
#include <QCache>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtMath>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Shaped strings per font; a grid's few fonts (its own, bold) each keep the strings last drawn,
// up to a number of characters.
class ShapedTexts {
public:
    // The reference is good only until the next call: an insert may push out older strings, a new
    // font may drop a whole cache, and another overlong text replaces tooLong_.
    const QStaticText& get(const QString& text, const QFont& font) {
        QCache<QString, QStaticText>& cache = cacheFor(font);
        if (const QStaticText* found = cache.object(text))
            return *found;
        auto shaped = std::make_unique<QStaticText>(text);
        shaped->setTextFormat(Qt::PlainText);
        shaped->prepare(QTransform(), font);
        const qsizetype cost = std::max<qsizetype>(1, text.size());
        // QCache deletes at once an object that costs more than its limit, so the reference would
        // dangle. The limit is 65536 characters: a text of 65537 is held in tooLong_ instead.
        if (cost > kCharactersPerFont) {   // more than a cache holds: drawn once, not kept
            tooLong_ = std::move(shaped);
            return *tooLong_;
        }
        QStaticText* kept = shaped.release();
        cache.insert(text, kept, cost);
        return *kept;
    }

private:
    static constexpr qsizetype kCharactersPerFont = 64 * 1024;
    static constexpr std::size_t kFonts = 8;

    QCache<QString, QStaticText>& cacheFor(const QFont& font) {
        for (auto& [f, cache] : caches_)
            if (f == font)
                return *cache;
        // The font added first makes room, however recently it was used: a ninth font drops the
        // first one with all its strings.
        if (caches_.size() == kFonts)
            caches_.erase(caches_.begin());
        caches_.emplace_back(font, std::make_unique<QCache<QString, QStaticText>>(kCharactersPerFont));
        return *caches_.back().second;
    }

    // QCache can be neither copied nor moved, so the vector holds it by pointer; its address also
    // stays the same when the vector grows or shifts.
    std::vector<std::pair<QFont, std::unique_ptr<QCache<QString, QStaticText>>>> caches_;
    std::unique_ptr<QStaticText> tooLong_;
};

// Longer texts (notes, descriptions) are cut to the cell before they are shaped and kept.
constexpr qsizetype kLongText = 256;

ShapedTexts& shapedTexts() {
    static ShapedTexts texts;
    return texts;
}

QPalette::ColorGroup colourGroup(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

} // namespace

bool paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const CellView& cell) {
    const bool selected = option.state & QStyle::State_Selected;
    const bool severalLines = cell.text.contains(QLatin1Char('\n')) || cell.text.contains(QLatin1Char('\r'));
    // Tested before the first fill, so a false return leaves the painter and the cell untouched.
    if (option.state & QStyle::State_HasFocus || (selected && !option.showDecorationSelected) || severalLines)
        return false;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QPalette::ColorGroup group = colourGroup(option);

    // The selection covers the cell's own background; with neither, what is already painted
    // beneath stays.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (cell.style.background.isValid())
        painter->fillRect(option.rect, cell.style.background);
    if (cell.text.isEmpty())
        return true;

    QFont font = option.font;
    if (cell.style.bold)
        font.setBold(*cell.style.bold);
    // The same margin is taken off both sides: with a style margin of 2 it is 3, and a cell 100
    // wide leaves 94 for the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect box = option.rect.adjusted(margin, 0, -margin, 0);
    const Qt::TextElideMode elide = option.textElideMode;
    // A text of 257 characters or more is cut before the cache sees it, so only the short form is
    // shaped and kept; one of 256 goes in whole.
    const QString text = cell.text.size() > kLongText && elide != Qt::ElideNone
                              ? QFontMetrics(font).elidedText(cell.text, elide, box.width())
                              : cell.text;
    const QStaticText* shaped = &shapedTexts().get(text, font);
    // The cut text is a cache entry of its own. The pointer is replaced because this second get
    // may evict the string it pointed to.
    if (shaped->size().width() > box.width() && elide != Qt::ElideNone)
        shaped = &shapedTexts().get(QFontMetrics(font).elidedText(text, elide, box.width()), font);

    // Placed on whole pixels, as the style places its text.
    const QSize size(qCeil(shaped->size().width()), qCeil(shaped->size().height()));
    const QRect at = QStyle::alignedRect(option.direction, cell.alignment, size, box);
    painter->save();
    // Intersecting keeps the clip the painter already had, while text that is too tall, or too
    // wide and not elided, stops at the cell's edge.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->setFont(font);
    painter->setPen(selected ? option.palette.color(group, QPalette::HighlightedText)
                    : cell.style.foreground.isValid() ? cell.style.foreground
                                                      : option.palette.color(group, QPalette::Text));
    painter->drawStaticText(at.topLeft(), *shaped);
    painter->restore();
    return true;
}

} // namespace ui
