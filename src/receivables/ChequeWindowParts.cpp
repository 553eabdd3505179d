/*
 * Helpers between the cheque windows and the layers below. One group copies the current row of a
 * list and passes a change of it to postFromWindow on the shared database; the other turns typed
 * input into query values, reloads a list with them and names its columns.
 */
#include "receivables/ChequeWindowParts.h"

#include "accounts_payables/WindowPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Messages.h"
#include "registers/ColumnTitles.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

namespace receivables::cheques {

// Reads the current row, so the list must stand on one. BX, PRED and DESTINO stay variants, which
// keeps a null apart from an empty text.
ShownCheque shownCheque(db::Query& list) {
    ShownCheque c;
    c.codigo = list.value(QStringLiteral("CODIGO")).toInt();
    c.documento = list.value(QStringLiteral("DOCUMENTO")).toString();
    c.emitente = list.value(QStringLiteral("EMITENTE")).toString();
    c.valor = list.value(QStringLiteral("VALOR")).toDouble();
    c.bx = list.value(QStringLiteral("BX"));
    c.pred = list.value(QStringLiteral("PRED"));
    c.destino = list.value(QStringLiteral("DESTINO"));
    // Just an exact "S" sets the flag; null or another text leaves it false.
    c.handedOnUnrecorded = list.value(QStringLiteral("REPASSE_SEM_CONTA")).toString() == QLatin1String("S");
    return c;
}

bool changeCheques(const shell::PostingName& name, const QString& lookUp,
                   const std::function<accounts_payables::CashPostingResult(db::Transaction&)>& change) {
    return accounts_payables::postFromWindow(DM()->IBDatabase1(), name, lookUp, change);
}

QString chequeLookUp(const ShownCheque& cheque, const QString& window, const QString& what) {
    return QStringLiteral("o cheque Nº %1 em %2 (%3)").arg(cheque.documento.trimmed(), window, what);
}

QDate typedDate(const ui::DateEdit* box) {
    const QDate day = box->date();
    if (!day.isValid())
        throw text::ConversionError::invalidDate(box->text());
    return day;
}

// The old parameters are dropped along with the old text, so that none of an earlier search
// remains; the new values are set once the new lines are in place.
void relist(db::Query& list, const QStringList& sql, const QVariantMap& values) {
    list.close();
    list.clearParams();
    list.sql() = sql;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        list.setParam(it.key(), it.value());
    list.open();
}

// "silva" becomes "%SILVA%", so the statement has to compare it with text in capitals. Nothing
// typed gives "%%", which in a like matches every value but null.
QString anywhere(const QString& typed) { return QLatin1Char('%') + typed.toUpper() + QLatin1Char('%'); }

namespace {

// The cheque columns whose stored names are no words.
const registers::ColumnTitle kChequeTitles[] = {
    {"CODIGO", "CÓDIGO"},       {"N_BANCO", "NOME DO BANCO"}, {"AGENCIA", "AGÊNCIA"},  {"DTVEN", "VENCIMENTO"},
    {"PRED", "COMPENSAÇÃO"},    {"DTBX", "DT. BAIXA"},        {"DEVOLUCAO", "DEVOLUÇÃO"}, {"ALINEA", "ALÍNEA"},
    {"CODEMP", "EMPRESA"},      {"USUARIO", "USUÁRIO"},       {"HISTORICO", "HISTÓRICO"},
};

} // namespace

// A title passed in wins over the table: DTVEN without one is headed VENCIMENTO.
ui::GridColumn chequeColumn(const char* field, const QString& title, const QString& format) {
    ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), title.isEmpty() ? registers::titleIn(kChequeTitles, field) : title);
    c.displayFormat = format;
    return c;
}

} // namespace receivables::cheques
