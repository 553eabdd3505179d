#pragma once

#include "platform/report/Item.h"

#include <QFont>
#include <QStringList>

class QTextDocument;

namespace report {

// Formatted text (HTML as Qt reads it) whose content the report may replace by plain lines; the
// font is the default for text that names none. Grows downwards when asked.
class RichText : public Item {
public:
    explicit RichText(const QRectF& rect, const QString& html = {});

    const QString& html() const { return html_; }
    void setHtml(const QString& html) { html_ = html; }
    // Replaces the content by plain lines in the item's font.
    void setLines(const QStringList& lines);
    void setPlainText(const QString& text) { setLines(text.split(QLatin1Char('\n'))); }

    const QFont& font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    bool autoStretch() const { return autoStretch_; }
    void setAutoStretch(bool on) { autoStretch_ = on; }

private:
    void compose(const PrintContext& context, std::vector<detail::Piece>& out) const override;

    QString html_;
    QFont font_;
    bool autoStretch_ = false;
};

namespace detail {
// A document laid out for the reference device, its width in millimetres.
void setUpRichDocument(QTextDocument& document, const QString& html, const QFont& font, double widthMm);
}

} // namespace report
