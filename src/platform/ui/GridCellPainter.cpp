#include "platform/ui/GridCellPainter.h"

#include <QApplication>
#include <QCache>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionViewItem>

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
    if (option.state & QStyle::State_HasFocus || (selected && !option.showDecorationSelected) || cell.text.contains(QLatin1Char('\n')) ||
        cell.text.contains(QLatin1Char('\r')))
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

    const QSizeF size = shaped->size();
    const Qt::Alignment align = QStyle::visualAlignment(option.direction, cell.alignment);
    qreal x = box.left();
    if (align & Qt::AlignRight)
        x = box.right() + 1 - size.width();
    else if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    qreal y = box.top() + (box.height() - size.height()) / 2;
    if (align & Qt::AlignTop)
        y = box.top();
    else if (align & Qt::AlignBottom)
        y = box.bottom() + 1 - size.height();

    painter->save();
    painter->setClipRect(box, Qt::IntersectClip);
    painter->setFont(font);
    painter->setPen(selected ? option.palette.color(group, QPalette::HighlightedText)
                    : cell.style.foreground.isValid() ? cell.style.foreground
                                                      : option.palette.color(group, QPalette::Text));
    painter->drawStaticText(QPointF(x, y), *shaped);
    painter->restore();
    return true;
}

} // namespace ui
