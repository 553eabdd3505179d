/*
 * Picks the sentence a user reads for a database error. isEngineError first sets apart the errors
 * the data layer wrote itself; userMessage then tests the engine's codes in a fixed order and
 * returns at the first match, so the order decides when one error carries several codes.
 */
#include "platform/db/ErrorText.h"

#include "platform/db/Error.h"

#include <ibase.h>

namespace db {

bool isEngineError(const Error& error) {
    // The data layer's own errors may carry a code to be told apart, but no SQL code.
    return !error.gdsCodes().isEmpty() && error.sqlCode() != 0;
}

QString userMessage(const Error& error) {
    if (!isEngineError(error))
        return error.message();
    // The engine reports a text that is too long as isc_arith_except with isc_string_truncation
    // beside it. This test must stay ahead of the isc_arith_except one below, which would tell the
    // user about a number instead.
    if (error.hasCode(isc_string_truncation) || error.hasCode(isc_trunc_limits))
        return QStringLiteral("O texto digitado é mais longo do que o campo aceita. Encurte-o e tente de novo.");
    if (error.isLockConflict())
        return QStringLiteral("O registro está em uso em outra estação. Aguarde um momento e tente de novo.");
    if (error.isUniqueViolation())
        return QStringLiteral("Já existe um registro com este código ou chave. Informe outro.");
    if (error.isForeignKeyViolation())
        return QStringLiteral("O registro está ligado a outros registros e não pode ser excluído nem ter a chave alterada.");
    if (error.isConnectionLost())
        return error.message();   // already in the program's words
    for (const long code : {isc_network_error, isc_conn_lost, isc_shutdown, isc_unavailable, isc_io_error, isc_bad_db_handle})
        if (error.hasCode(code))
            return QStringLiteral("Não foi possível falar com o banco de dados. Verifique a rede e o servidor e tente de novo.");
    if (error.hasCode(isc_not_valid))
        return QStringLiteral("Um campo obrigatório ficou sem valor, ou com um valor que o banco de dados não aceita.");
    if (error.hasCode(isc_arith_except))
        return QStringLiteral("Um número digitado está fora dos limites do campo.");
    // Codes that no test above matched end here, without the engine's own text.
    return QStringLiteral("O banco de dados recusou a operação.");
}

} // namespace db
