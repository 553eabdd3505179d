/*
 * Builds date edit boxes and reads them back; dateIn gives an invalid QDate both for a blank box
 * and for text that does not parse, so callers test isValid.
 */
#include "receivables/DateBoxes.h"

#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"

namespace receivables {

ui::MaskEdit* dateBox(QWidget* parent, const char* objectName) {
    auto* box = new ui::MaskEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    box->setMaximumWidth(100);
    return box;
}

QDate dateIn(const ui::MaskEdit* box) {
    if (box->isBlank())
        return {};
    bool ok = false;
    const QDate d = text::parseDate(box->text(), &ok);
    return ok ? d : QDate();
}

} // namespace receivables
