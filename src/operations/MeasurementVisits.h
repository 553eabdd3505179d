#pragma once

#include "operations/DeliveryOrderLists.h"
#include "order_printing/PeriodFields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace db { class Transaction; }

namespace operations {

// Which visits of the agenda a list takes by their print mark (ORDMED.IE): "Não Impresso" (no
// mark), "Impresso" ('X'), "Todos".
enum class VisitPrintState { NotPrinted, Printed, All };

// The agenda list's selection: visits scheduled in the period, of one measurer and of one seller
// when they are given, by print mark; ordered by key, standing on the last one.
struct VisitSelection {
    order_printing::Period period;
    std::optional<int> measurer;   // FUNCIONARIOS.CODIGO
    std::optional<int> seller;
    VisitPrintState state = VisitPrintState::NotPrinted;

    ListStatement statement() const;
};

// The street of a customer as the agenda takes it: CLI_ENDERECO, then ", " and CLI_NUM when the
// customer has a house number.
QString visitStreet(const QVariantMap& customer);

// The picture of a finishing profile: the line-'3' product whose code the text holds; empty when
// no such product has one (or the text is no code).
QByteArray profilePicture(db::Transaction& transaction, const QString& code);

} // namespace operations
