#pragma once

#include "platform/ui/QueryModel.h"
#include "receivables/ReceivedCheques.h"
#include "shell/UnansweredCommit.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace db {
class Query;
class Transaction;
}
namespace ui { class DateEdit; }

// What the windows of the received cheques share: the cheque a list stands on, a change of one
// cheque in a transaction of its own, the lists they reload with bound values.
namespace receivables::cheques {

// The cheque the list stands on, with the flags as the list read them.
ShownCheque shownCheque(db::Query& list);

// Runs one change of cheques in a transaction of its own and commits it with its log line; a
// refusal (a cheque changed elsewhere) or a failure is shown and nothing is kept. True when kept.
// A commit whose answer was lost is told as the money windows tell it: looked for by the first
// cash row the change drew, or naming lookUp where it drew none.
bool changeCheques(const shell::PostingName& name, const QString& lookUp,
                   const std::function<accounts_payables::CashPostingResult(db::Transaction&)>& change);
// What such a change names to look up: the cheque by its number in the window it was changed in,
// and what to see there.
QString chequeLookUp(const ShownCheque& cheque, const QString& window, const QString& what);

// The date a box holds; a box that holds no date stops the command with the conversion message.
QDate typedDate(const ui::DateEdit* box);

// The list read again through the lines given, with their values bound.
void relist(db::Query& list, const QStringList& sql, const QVariantMap& values = {});

// The parameter of a name search: the text anywhere, whatever its case.
QString anywhere(const QString& typed);

// A grid column with its title and display format; without a title, the column's title in words
// (a cheque column's name as stored is no title: "DTVEN", "N_BANCO").
ui::GridColumn chequeColumn(const char* field, const QString& title = {}, const QString& format = {});

inline const QString kNothingFound = QStringLiteral("Nenhum registro encontrado!");

} // namespace receivables::cheques
