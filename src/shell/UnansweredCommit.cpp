/*
 * Turns a commit with an unknown outcome into a definite message where possible. commitTellingLoss
 * runs the posting and passes on only that kind of failure to tellUnansweredCommit, which looks
 * for the drawn row and either returns the good news or throws the bad.
 */
#include "shell/UnansweredCommit.h"

#include "platform/db/Error.h"

#include <ibase.h>

namespace shell {

QString tellUnansweredCommit(db::Database& database, const PostingName& name, const std::optional<DrawnRow>& row,
                             const QString& lookUp, const LockRetry& retry) {
    const bool f = name.feminine;
    const QString stored = f ? QStringLiteral("gravada") : QStringLiteral("gravado");
    const QString it = f ? QStringLiteral("a") : QStringLiteral("o");
    // The wording agrees with the noun's gender: "pagamento" gives "o pagamento era gravado", a
    // feminine "transferência" gives "a transferência era gravada".
    const QString lost = QStringLiteral("A conexão com o servidor caiu enquanto %1 %2 era %3. ").arg(it, name.noun, stored);
    // Still a lost connection, told in the program's words.
    const auto told = [](const QString& text) { return db::Error(text, {isc_net_read_err}, -902); };
    // Three states: true is stored, false is not stored, and empty means no row was drawn or the
    // check gave no answer.
    std::optional<bool> found;
    if (row)
        found = drawnRowStored(database, row->table, row->keyColumn, row->key, retry);
    if (!found)
        throw told(lost + QStringLiteral("Não foi possível conferir se %1 foi %2: antes de fazê-%3 de novo, consulte "
                                         "%4 e veja se está lá como foi feito.")
                              .arg(f ? QStringLiteral("ela") : QStringLiteral("ele"), stored,
                                   f ? QStringLiteral("la") : QStringLiteral("lo"), lookUp));
    if (!*found)
        throw told(lost + QStringLiteral("O sistema se conectou outra vez e conferiu: nada %1 foi gravado. Faça-%2 de "
                                         "novo.")
                              .arg(f ? QStringLiteral("dela") : QStringLiteral("dele"), it));
    // row can be dereferenced here, because found gets a value only when row is set.
    return lost + QStringLiteral("O sistema se conectou outra vez e conferiu: %1 %2 foi %3 (%4). Não %1 faça de novo.")
                      .arg(it, name.noun, stored, row->shownAs);
}

QString commitTellingLoss(const std::function<void()>& posting, db::Database& database, const PostingName& name,
                          const std::function<std::optional<DrawnRow>()>& drawn, const QString& lookUp,
                          const LockRetry& retry) {
    try {
        posting();
        return {};
    } catch (const db::Error& e) {
        if (!e.isOutcomeUnknown())
            throw;
    }
    // drawn() is called only now, so it can report a key the posting drew while running.
    return tellUnansweredCommit(database, name, drawn(), lookUp, retry);
}

} // namespace shell
