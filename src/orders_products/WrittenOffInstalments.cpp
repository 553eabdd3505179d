/*
 * Finds the instalments of an order that were settled without money coming in, and words the
 * message that refuses an operation because of them. The query supplies the list and the message
 * builder takes it as it stands; they share no state, and only a non-empty list makes a sensible
 * message.
 */
#include "orders_products/WrittenOffInstalments.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QStringList>
#include <QVariant>

namespace orders_products {

std::vector<WrittenOffInstalment> writtenOffInstalments(db::Transaction& tr, int order) {
    // A null VALOR_PG counts as nothing received. A null CARTORIO fails the test above zero, so
    // such a row qualifies only by HIST_PGTO '1' and is then read as discount 0. SEQU and CODIGO
    // settle the order within one due date.
    db::Statement st(tr, QStringLiteral(
        "select DTVEN, VALOR_PA, coalesce(CARTORIO, 0) from CONTASR where C_VENDA = :C and coalesce(VALOR_PG, 0) <= 0 "
        "and (HIST_PGTO = '1' or CARTORIO > 0) order by DTVEN, SEQU, CODIGO"));
    st.bind(QStringLiteral("C"), order);
    st.openCursor();
    std::vector<WrittenOffInstalment> out;
    while (st.fetch())
        out.push_back({st.value(0).toDate(), st.value(1).toDouble(), st.value(2).toDouble()});
    st.closeCursor();
    return out;
}

QString writtenOffRefusal(const std::vector<WrittenOffInstalment>& instalments) {
    const auto money = [](double v) { return text::formatFloat(QStringLiteral("#########,0.00"), v).trimmed(); };
    QStringList named;
    for (const WrittenOffInstalment& i : instalments) {
        QString one = QStringLiteral("vencimento %1, valor %2").arg(text::dateToStr(i.due), money(i.amount));
        if (i.discount > 0)
            one += QStringLiteral(", desconto %1").arg(money(i.discount));
        named << one;
    }
    // The plural starts at two instalments; an empty list would get the singular sentence with
    // nothing between the brackets.
    const bool several = instalments.size() > 1;
    return (several ? QStringLiteral("Possui parcelas baixadas ou com desconto sem recebimento (%1). Esta operação não pode ser "
                                     "realizada: as parcelas seriam lançadas de novo pelo valor inteiro. Estorne antes as "
                                     "baixas ou retire os descontos no Recebimento de Contas.")
                    : QStringLiteral("Possui parcela baixada ou com desconto sem recebimento (%1). Esta operação não pode ser "
                                     "realizada: a parcela seria lançada de novo pelo valor inteiro. Estorne antes a baixa "
                                     "ou retire o desconto no Recebimento de Contas."))
        .arg(named.join(QStringLiteral("; ")));
}

} // namespace orders_products
