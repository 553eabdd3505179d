/*
 * Builds the fonts of a report and registers the families that stand in for those it names. font
 * sees to the substitutes before it creates anything, so its callers need not install them first;
 * textWidth hands the measuring to the shared TextMetrics.
 */
#include "platform/report/Fonts.h"

#include "platform/report/TextMetrics.h"

#include <mutex>

namespace report {

void installFontSubstitutes() {
    // The first caller registers and others wait until it is done, so repeated calls don't add to
    // Qt's global table again.
    static std::once_flag once;
    std::call_once(once, [] {
        const QString sans = QStringLiteral("Liberation Sans");
        const QString serif = QStringLiteral("Liberation Serif");
        const QString mono = QStringLiteral("Liberation Mono");
        const QString narrow = QStringLiteral("Liberation Sans Narrow");
        QFont::insertSubstitution(QStringLiteral("Arial"), sans);
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
        QFont::insertSubstitution(QStringLiteral("Arial Narrow"), narrow);
        QFont::insertSubstitution(QStringLiteral("Courier"), mono);
        QFont::insertSubstitution(QStringLiteral("Courier New"), mono);
        QFont::insertSubstitution(QStringLiteral("MS Serif"), serif);
        QFont::insertSubstitution(QStringLiteral("Times"), serif);
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), serif);
    });
}

QFont font(const QString& family, double points, unsigned style) {
    installFontSubstitutes();
    QFont f(family);
    f.setPointSizeF(points);
    // Style bits combine: Bold | Underline is 5 and sets just those two.
    f.setBold(style & Bold);
    f.setItalic(style & Italic);
    f.setUnderline(style & Underline);
    f.setStrikeOut(style & StrikeOut);
    return f;
}

double textWidth(const QFont& font, const QString& text) {
    return detail::TextMetrics::instance().width(font, text);
}

} // namespace report
