/*
 * Gathers and searches the text of finished pages and moves elements about on them. Document asks
 * each page, and a page asks its text and rich text elements, whose lines Element::text joins;
 * text searches compare with that joined form.
 */
#include "platform/report/PageModel.h"

namespace report {

QString Element::text() const {
    if (lines.size() == 1)
        return lines.front().text;
    QStringList parts;
    parts.reserve(static_cast<int>(lines.size()));
    for (const TextLine& line : lines)
        parts << line.text;
    return parts.join(QLatin1Char('\n'));
}

// Shifts every position the element holds, whatever its kind, so a new geometric field has to be
// added here too.
void Element::translate(double dx, double dy) {
    const QPointF delta(dx, dy);
    rect.translate(delta);
    for (TextLine& l : lines)
        l.origin += delta;
    line.translate(delta);
    imageRect.translate(delta);
    for (QRectF& bar : bars)
        bar.translate(delta);
}

QStringList Page::texts() const {
    QStringList out;
    for (const Element& e : elements)
        if (e.kind == ElementKind::Text || e.kind == ElementKind::RichText)
            out << e.text();
    return out;
}

const Element* Page::find(const QString& name) const {
    for (const Element& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The pointers lead into elements and hold only until that list changes.
std::vector<const Element*> Page::findAll(const QString& name) const {
    std::vector<const Element*> out;
    for (const Element& e : elements)
        if (e.name == name)
            out.push_back(&e);
    return out;
}

const Element* Page::findText(const QString& text) const {
    // A phrase broken over two lines has '\n' at the break and is not found with a space there.
    for (const Element& e : elements)
        if ((e.kind == ElementKind::Text || e.kind == ElementKind::RichText) && e.text().contains(text))
            return &e;
    return nullptr;
}

QStringList Document::texts() const {
    QStringList out;
    for (const Page& page : pages)
        out << page.texts();
    return out;
}

std::vector<int> Document::pagesWithText(const QString& text) const {
    std::vector<int> out;
    for (const Page& page : pages)
        if (page.containsText(text))
            out.push_back(page.number);
    return out;
}

} // namespace report
