/*
 * Draws the elements of a page on a QPainter, turning millimetres into device dots by one factor.
 * renderPage prepares an image and calls paintPage, which runs a PagePainter over the elements in
 * list order, so later ones cover earlier ones. The PagePainter remembers the font and pen colour
 * it last set; code that changes either directly must clear the matching flag or put the old value
 * back.
 */
#include "platform/report/Painter.h"

#include "platform/report/RichText.h"
#include "platform/report/TextMetrics.h"

#include <QPainter>
#include <QTextDocument>

namespace report {

namespace {

QPen penFor(const Border& border, double dotsPerMm) {
    // The width follows the scale: 0.26 mm at 96 dots per inch is 0.26 * 3.78, about one dot.
    QPen pen(border.color, border.widthMm * dotsPerMm, border.style);
    // Flat caps end a side exactly at the corner instead of half a pen width beyond it.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void drawSides(QPainter& painter, const QRectF& r, const Border& border) {
    if (border.sides & Top)
        painter.drawLine(QLineF(r.topLeft(), r.topRight()));
    if (border.sides & Bottom)
        painter.drawLine(QLineF(r.bottomLeft(), r.bottomRight()));
    if (border.sides & Left)
        painter.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
    if (border.sides & Right)
        painter.drawLine(QLineF(r.topRight(), r.bottomRight()));
}

// Lives for one page. The flags start false, so the first font and pen are set whatever the
// painter came with.
class PagePainter {
public:
    PagePainter(QPainter& painter, double dotsPerMm) : p_(painter), k_(dotsPerMm) {}

    void paint(const Page& page) {
        for (const Element& e : page.elements) {
            switch (e.kind) {
            case ElementKind::Text: text(e); break;
            case ElementKind::RichText: richText(e); break;
            case ElementKind::Line: line(e); break;
            case ElementKind::Frame: frame(e.rect, e.border); break;
            case ElementKind::Box: box(e); break;
            case ElementKind::Picture: picture(e); break;
            case ElementKind::Barcode: barcode(e); break;
            }
        }
    }

private:
    QRectF device(const QRectF& r) const { return QRectF(r.x() * k_, r.y() * k_, r.width() * k_, r.height() * k_); }
    QPointF device(const QPointF& p) const { return QPointF(p.x() * k_, p.y() * k_); }

    void setFont(const QFont& font) {
        if (!hasFont_ || !(font == font_)) {
            p_.setFont(font);
            font_ = font;
            hasFont_ = true;
        }
    }

    void setPenColor(const QColor& color) {
        if (!hasPen_ || color != penColor_) {
            p_.setPen(color);
            penColor_ = color;
            hasPen_ = true;
        }
    }

    void frame(const QRectF& r, const Border& border) {
        if (border.sides == NoSides)
            return;
        p_.setPen(penFor(border, k_));
        // The border's pen replaced the remembered one, so the next text must set its own even in
        // the same colour.
        hasPen_ = false;
        drawSides(p_, device(r), border);
    }

    void text(const Element& e) {
        if (e.fill.isValid())
            p_.fillRect(device(e.rect), e.fill);
        if (!e.lines.empty()) {
            if (e.clip) {
                p_.save();
                p_.setClipRect(device(e.rect));
                hasFont_ = hasPen_ = false;
            }
            setFont(e.font);
            setPenColor(e.color);
            for (const TextLine& line : e.lines) {
                if (line.wordSpacing > 0) {
                    QFont spaced = e.font;
                    // Qt takes word spacing in dots, so the millimetres are scaled like the
                    // positions.
                    spaced.setWordSpacing(line.wordSpacing * k_);
                    p_.setFont(spaced);
                    p_.drawText(device(line.origin), line.text);
                    // Puts back the font that font_ stands for; otherwise the next text in that
                    // font would be drawn with this spacing.
                    p_.setFont(e.font);
                } else {
                    p_.drawText(device(line.origin), line.text);
                }
            }
            if (e.clip) {
                p_.restore();
                // restore brings back the font and pen from before save, which the remembered ones
                // may no longer match.
                hasFont_ = hasPen_ = false;
            }
        }
        // Drawn after the clip is lifted, since half of the pen's width lies outside the rectangle
        // and would be cut.
        frame(e.rect, e.border);
    }

    void richText(const Element& e) {
        QTextDocument document;
        detail::setUpRichDocument(document, e.html, e.font, e.rect.width());
        // The document is measured in the dots of TextMetrics and scaled as a whole, so the
        // device's resolution does not change where its lines break; a device with twice those
        // dots per millimetre gets scale 2.
        const double scale = k_ / detail::TextMetrics::dotsPerMm();
        p_.save();
        p_.translate(device(e.rect.topLeft()));
        p_.scale(scale, scale);
        document.drawContents(&p_, QRectF(0, 0, e.rect.width() * detail::TextMetrics::dotsPerMm(),
                                          e.rect.height() * detail::TextMetrics::dotsPerMm()));
        p_.restore();
        hasFont_ = hasPen_ = false;
    }

    void line(const Element& e) {
        p_.setPen(penFor(e.border, k_));
        hasPen_ = false;
        p_.drawLine(QLineF(device(e.line.p1()), device(e.line.p2())));
    }

    void box(const Element& e) {
        if (e.fill.isValid())
            p_.fillRect(device(e.rect), e.fill);
        frame(e.rect, e.border);
    }

    void picture(const Element& e) {
        p_.save();
        p_.setClipRect(device(e.rect));
        p_.setRenderHint(QPainter::SmoothPixmapTransform);
        p_.drawImage(device(e.imageRect), e.image);
        p_.restore();
        hasFont_ = hasPen_ = false;
    }

    void barcode(const Element& e) {
        for (const QRectF& bar : e.bars)
            p_.fillRect(device(bar), e.color);
    }

    QPainter& p_;
    double k_;
    QFont font_;
    bool hasFont_ = false;
    QColor penColor_;
    bool hasPen_ = false;
};

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm) {
    PagePainter(painter, dotsPerMm).paint(page);
}

QImage renderPage(const Page& page, double dotsPerInch) {
    QImage image;
    renderPage(page, dotsPerInch, image);
    return image;
}

void renderPage(const Page& page, double dotsPerInch, QImage& image) {
    const double dotsPerMm = dotsPerInch / 25.4;
    // A4 at 96 dots per inch comes to 794 by 1123. At least one dot each way keeps the size from
    // being empty, which would give a null image that no painter can start on.
    const QSize size(qMax(1, qRound(page.size.width() * dotsPerMm)), qMax(1, qRound(page.size.height() * dotsPerMm)));
    // An image someone else still holds (a pixmap shown) is left to them: drawing over it would
    // copy it first.
    if (image.size() != size || image.format() != QImage::Format_RGB32 || !image.isDetached())
        image = QImage(size, QImage::Format_RGB32);
    // QImage keeps its resolution in whole dots per metre: 96 per inch becomes 3780.
    const int dotsPerMeter = qRound(dotsPerMm * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new image has undefined pixels and a reused one still shows what was drawn before.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, page, dotsPerMm);
    painter.end();
}

} // namespace report
