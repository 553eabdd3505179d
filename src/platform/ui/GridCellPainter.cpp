#include "platform/ui/GridCellPainter.h"

#include <QApplication>
#include <QCache>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtMath>

#include <memory>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Shaped strings per font; a grid's few fonts (its own, bold) each keep the strings last drawn.
class ShapedTexts {
public:
    const QStaticText& get(const QString& text, const QFont& font) {
        QCache<QString, QStaticText>& cache = cacheFor(font);
        if (const QStaticText* found = cache.object(text))
            return *found;
        auto* shaped = new QStaticText(text);
        shaped->setTextFormat(Qt::PlainText);
        shaped->prepare(QTransform(), font);
        cache.insert(text, shaped);
        return *shaped;
    }

private:
    static constexpr int kStringsPerFont = 4000;
    static constexpr std::size_t kFonts = 8;

    QCache<QString, QStaticText>& cacheFor(const QFont& font) {
        for (auto& [f, cache] : caches_)
            if (f == font)
                return *cache;
        if (caches_.size() == kFonts)
            caches_.erase(caches_.begin());
        caches_.emplace_back(font, std::make_unique<QCache<QString, QStaticText>>(kStringsPerFont));
        return *caches_.back().second;
    }

    std::vector<std::pair<QFont, std::unique_ptr<QCache<QString, QStaticText>>>> caches_;
};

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
    if (option.state & QStyle::State_HasFocus || (selected && !option.showDecorationSelected) || severalLines)
        return false;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QPalette::ColorGroup group = colourGroup(option);

    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (cell.style.background.isValid())
        painter->fillRect(option.rect, cell.style.background);
    if (cell.text.isEmpty())
        return true;

    QFont font = option.font;
    if (cell.style.bold)
        font.setBold(*cell.style.bold);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect box = option.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText* shaped = &shapedTexts().get(cell.text, font);
    if (shaped->size().width() > box.width() && option.textElideMode != Qt::ElideNone)
        shaped = &shapedTexts().get(QFontMetrics(font).elidedText(cell.text, option.textElideMode, box.width()), font);

    // Placed on whole pixels, as the style places its text.
    const QSize size(qCeil(shaped->size().width()), qCeil(shaped->size().height()));
    const QRect at = QStyle::alignedRect(option.direction, cell.alignment, size, box);
    painter->save();
    painter->setClipRect(box, Qt::IntersectClip);
    painter->setFont(font);
    painter->setPen(selected ? option.palette.color(group, QPalette::HighlightedText)
                    : cell.style.foreground.isValid() ? cell.style.foreground
                                                      : option.palette.color(group, QPalette::Text));
    painter->drawStaticText(at.topLeft(), *shaped);
    painter->restore();
    return true;
}

} // namespace ui
