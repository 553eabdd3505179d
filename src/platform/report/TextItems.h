#pragma once

#include "platform/report/Fonts.h"
#include "platform/report/Item.h"
#include "platform/report/TextFit.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace db {
class Query;
}

namespace report {

// Common look of every item that prints a text.
class TextItem : public Item {
public:
    const QFont& font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    // Background; an invalid colour leaves it transparent.
    const QColor& background() const { return background_; }
    void setBackground(const QColor& color) { background_ = color; }
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    // Grows downwards to hold every line; the band grows with it and the text may go on over
    // the following pages.
    bool autoStretch() const { return autoStretch_; }
    void setAutoStretch(bool on) { autoStretch_ = on; }
    // Takes the width of its text instead of cutting it at the right edge.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    const Border& border() const { return border_; }
    void setBorder(const Border& border) { border_ = border; }
    // What the text gives way by when it does not fit (TextFit.h): a text that wraps is a free
    // text, any other a value, unless the form says it is something else.
    TextFit fit() const { return fit_ ? *fit_ : (wordWrap_ ? TextFit::Text : TextFit::Value); }
    void setFit(TextFit fit) { fit_ = fit; }

    // The text the item prints now.
    virtual QString currentText(const PrintContext& context) const = 0;

protected:
    explicit TextItem(const QRectF& rect);
    virtual bool needsPageCount() const { return false; }

private:
    friend class detail::ReportRun;
    void compose(const PrintContext& context, std::vector<detail::Piece>& out) const override;
    // Where a title may spread on its line: from the item at its left to the item at its right, or
    // the band's edges.
    std::pair<double, double> titleSpan(const PrintContext& context) const;
    // The element for a text, relative to the band; *grew tells whether it grew to hold its text
    // and *lineHeight receives the line spacing.
    Element makeElement(const QString& text, const PrintContext& context, bool* grew = nullptr,
                        double* lineHeight = nullptr) const;

    QFont font_;
    QColor color_ = Qt::black;
    QColor background_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap_ = false;
    bool autoStretch_ = false;
    bool autoSize_ = false;
    std::optional<TextFit> fit_;
    Border border_;
};

// A fixed text that hooks may change.
class Label : public TextItem {
public:
    explicit Label(const QRectF& rect, const QString& text = {});
    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    QString currentText(const PrintContext&) const override { return text_; }

private:
    QString text_;
};

// The value of a dataset field in the current row, shown through a display mask (the field's
// own display format when no mask is given). Empty when the dataset is closed or has no rows.
class DbText : public TextItem {
public:
    DbText(const QRectF& rect, db::Query* dataSet, const QString& field, const QString& mask = {});
    db::Query* dataSet() const { return dataSet_; }
    void setDataSet(db::Query* dataSet) { dataSet_ = dataSet; }
    const QString& field() const { return field_; }
    void setField(const QString& field) { field_ = field; }
    const QString& mask() const { return mask_; }
    void setMask(const QString& mask) { mask_ = mask; }
    QString currentText(const PrintContext&) const override;

private:
    db::Query* dataSet_;
    QString field_;
    QString mask_;
};

// A text computed by the report's code each time the band prints.
class Expression : public TextItem {
public:
    using Function = std::function<QString()>;
    Expression(const QRectF& rect, Function function);
    void setFunction(Function function) { function_ = std::move(function); }
    QString currentText(const PrintContext&) const override { return function_ ? function_() : QString(); }

private:
    Function function_;
};

// Lines of text that wrap and grow downwards, going on over the next pages when they must.
class Memo : public TextItem {
public:
    explicit Memo(const QRectF& rect, const QString& text = {});
    QStringList& lines() { return lines_; }
    const QStringList& lines() const { return lines_; }
    void setText(const QString& text);
    QString currentText(const PrintContext&) const override;

private:
    QStringList lines_;
};

// Facts of the run: page number and count, date and time, the report's title; after a prefix
// such as "Pag.: ".
class SystemData : public TextItem {
public:
    enum class Kind { PageNumber, PageCount, Date, Time, DateTime, Title };
    SystemData(const QRectF& rect, Kind kind, const QString& prefix = {});
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    const QString& prefix() const { return prefix_; }
    void setPrefix(const QString& prefix) { prefix_ = prefix; }
    QString currentText(const PrintContext& context) const override;
    // The text once the number of pages is known.
    QString textWithPageCount(const PrintContext& context, int pageCount) const;

protected:
    bool needsPageCount() const override;

private:
    Kind kind_;
    QString prefix_;
};

} // namespace report
