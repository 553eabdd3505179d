/*
 * Applies the type and number rules when a box is left or a record is saved, joining the pure
 * checks of RegistryNumber to the focus, the messages and the edited column. The functions keep no
 * state; the box and the column carry everything between calls.
 */
#include "registers/RegistryNumberBox.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "registers/FieldEdits.h"
#include "registers/RegistryNumber.h"


namespace registers {

QString acceptPersonType(FieldEdit* box) {
    const QString type = box->text().trimmed();
    if (type == QLatin1String("1") || type == QLatin1String("2"))
        return type;
    // Nothing typed is nothing to refuse: the box never keeps the focus for a value the clerk did
    // not give.
    if (type.isEmpty())
        return {};
    ui::Messages::showMessage(QStringLiteral("Codificação Errada..."));
    focusAgain(box);
    return {};
}

bool refuseEmptyPersonType(FieldEdit* box) {
    if (!box->text().trimmed().isEmpty())
        return false;
    ui::Messages::showMessage(QStringLiteral("Codificação Errada..."));
    ui::focusNamedBox(box);
    return true;
}

bool acceptRegistryNumber(FieldEdit* box, db::Field& column, bool person, const QString& cnpjRefusal) {
    const QString number = person ? punctuateCpf(box->text()) : punctuateCnpj(box->text());
    // An empty number is stored as null, not as an empty text. The comparison below keeps an
    // unchanged number from being written again.
    const QVariant value = number.isEmpty() ? QVariant() : QVariant(number);
    if (column.value() != value)
        column.setValue(value);
    // The check follows the write, so a refused number stays in the column while the focus returns
    // to the box.
    const RegistryCheck check = person ? checkCpf(number) : checkCnpj(number);
    if (check == RegistryCheck::Valid)
        return true;
    QString message = person ? cpfCheckMessage(check) : cnpjCheckMessage(check);
    // The caller's text only replaces a message that exists; an empty CNPJ stays silent.
    if (!person && !message.isEmpty() && !cnpjRefusal.isEmpty())
        message = cnpjRefusal;
    if (!message.isEmpty())
        ui::Messages::error(message, QStringLiteral("Atenção!"));
    // Reached for an empty number too, which gets the focus back without a message.
    focusAgain(box);
    return false;
}

void blankOnEscape(ui::MaskEdit* box, db::Query& query, const QString& column) {
    box->clear();
    // What the box shows is what the row keeps.
    if (query.isEditing())
        query.fieldByName(column).clear();
}

} // namespace registers
