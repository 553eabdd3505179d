/*
 * Finds the Alt letters that two controls of a window would answer at once. The controls are first
 * grouped by the letter in their caption, then each pair within a group is kept only if no stacked
 * part puts the two on different pages. Pages not turned to at the moment count as well.
 */
#include "support/AltLetterClashes.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStackedWidget>

namespace testsupport {

namespace {

// The pages of the stacked parts (tab pages among them) the control stands on, outermost last.
QList<std::pair<const QStackedWidget*, const QWidget*>> pagesOf(const QWidget* control, const QWidget* window) {
    QList<std::pair<const QStackedWidget*, const QWidget*>> pages;
    // Climbs from the control to the window; a widget whose parent is a stack is one of its pages.
    for (const QWidget* w = control; w && w != window; w = w->parentWidget())
        if (auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget()))
            pages.append({stack, w});
    return pages;
}

// Only a stack holding both controls can part them: on tabs 1 and 2 of one stack they never meet,
// while a control outside the stack meets both.
bool shownTogether(const QWidget* a, const QWidget* b, const QWidget* window) {
    const auto pagesA = pagesOf(a, window);
    for (const auto& [stack, page] : pagesOf(b, window))
        for (const auto& [otherStack, otherPage] : pagesA)
            if (stack == otherStack && page != otherPage)
                return false;
    return true;
}

} // namespace

QStringList sharedAltLetters(QWidget* window) {
    QMap<QKeySequence, QList<QWidget*>> byLetter;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // findChildren also returns the contents of dialogs owned by the window; those belong to
        // another window.
        if (w->window() != window || w->isHidden())
            continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            caption = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            caption = l->text();
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (!letter.isEmpty())
            byLetter[letter].append(w);
    }
    QStringList shared;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
        const QList<QWidget*>& controls = it.value();
        // Takes each pair once, so three controls shown together with one letter give three
        // entries.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                if (shownTogether(controls[i], controls[j], window)) {
                    auto caption = [](QWidget* w) {
                        const auto* b = qobject_cast<QAbstractButton*>(w);
                        // The cast holds because only buttons and labels get a caption above, and
                        // without one nothing enters byLetter.
                        return (b ? b->text() : static_cast<QLabel*>(w)->text()) + QStringLiteral(" (") + w->objectName() +
                               QLatin1Char(')');
                    };
                    shared << it.key().toString() + QStringLiteral(": ") + caption(controls[i]) + QStringLiteral(", ") +
                                  caption(controls[j]);
                }
    }
    return shared;
}

} // namespace testsupport
