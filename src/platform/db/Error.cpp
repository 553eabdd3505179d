/*
 * Sorts engine failures by the codes of their status vector, so that callers ask a question
 * instead of comparing codes. The answers overlap: isc_update_conflict is both a lock conflict and
 * an update conflict, while isc_deadlock alone is only the first. Two factories build
 * lost-connection errors that carry a message for the user.
 */
#include "platform/db/Error.h"

#include <ibase.h>

namespace db {

Error::Error(const QString& message, QVector<long> gdsCodes, int sqlCode)
    : std::runtime_error(message.toStdString()), message_(message), gdsCodes_(std::move(gdsCodes)),
      sqlCode_(sqlCode) {}

// A code may stand in the list more than once: the texts of its entries are joined in order, and
// an absent code gives an empty list.
QStringList Error::textsOf(long gdsCode) const {
    QStringList out;
    for (const auto& [code, texts] : textsByCode_)
        if (code == gdsCode)
            out << texts;
    return out;
}

bool Error::isLockConflict() const {
    return hasCode(isc_lock_conflict) || hasCode(isc_deadlock) || hasCode(isc_update_conflict) || isErasedMeanwhile();
}

bool Error::isUpdateConflict() const {
    return hasCode(isc_update_conflict) || hasCode(isc_concurrent_transaction) || isErasedMeanwhile();
}

// The match needs message_ to hold the engine's own English wording; a translated or reworded
// message would no longer be recognized.
bool Error::isErasedMeanwhile() const {
    // The engine reports it with its generic code and this text alone.
    return hasCode(isc_random) && message_.contains(QLatin1String("cannot update erased record"));
}

bool Error::isUniqueViolation() const {
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool Error::isForeignKeyViolation() const {
    return hasCode(isc_foreign_key);
}

bool Error::isConnectionLost() const {
    return hasCode(isc_net_read_err) || hasCode(isc_net_write_err) || hasCode(isc_lost_db_connection)
        || hasCode(isc_att_shutdown);
}

Error Error::connectionLost(QVector<long> gdsCodes, int sqlCode) {
    // isConnectionLost looks at the codes alone. With none, Database::reattachIfLost would rethrow
    // such an error instead of attaching again.
    if (gdsCodes.isEmpty())
        gdsCodes = {isc_net_read_err};
    return Error(QStringLiteral("A conexão com o servidor foi perdida (o servidor parou ou foi reiniciado, ou a rede "
                                "caiu). O que estava sendo feito não foi gravado. Verifique se o servidor está ligado e "
                                "tente de novo: o sistema se conecta outra vez sozinho."),
                 std::move(gdsCodes), sqlCode);
}

Error Error::commitOutcomeUnknown(QVector<long> gdsCodes, int sqlCode) {
    if (gdsCodes.isEmpty())
        gdsCodes = {isc_net_read_err};
    Error e(QStringLiteral("A conexão com o servidor foi perdida (o servidor parou ou foi reiniciado, ou a rede "
                           "caiu) enquanto a gravação era confirmada: não se sabe se o que estava sendo feito foi "
                           "gravado. Consulte-o antes de fazê-lo de novo: o sistema se conecta outra vez sozinho."),
            std::move(gdsCodes), sqlCode);
    // The codes are those of any lost connection, so this flag is what tells callers that the
    // commit may have been stored.
    e.outcomeUnknown_ = true;
    return e;
}

bool Error::isMoreThanOneRow() const {
    return hasCode(isc_sing_select_err);
}

} // namespace db
