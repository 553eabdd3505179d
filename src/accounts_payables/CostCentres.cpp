/*
 * Reads, links and deletes cost centres inside a transaction the caller owns, holds one user's
 * choice in memory, and opens two datasets: the centres on offer and the bills of the report.
 * Links are inserted by linkCostCentres, which addBillCostCentre also calls after its level check,
 * and the centres are locked before the first insert. Nothing here commits, so locks and writes
 * last until the caller ends the transaction, and a refusal reaches the caller as an exception.
 */
#include "accounts_payables/CostCentres.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/KeyCounters.h"

#include <QDateTime>

#include <algorithm>

namespace accounts_payables {

namespace {

// Level decides first, so level 1 "Z" comes before level 2 "A"; the description only breaks ties.
// It has to stay a strict ordering, because std::upper_bound depends on that.
bool before(const CostCentre& a, const CostCentre& b) {
    return a.level != b.level ? a.level < b.level : a.description < b.description;
}

// The cost centre as it stands, locked until the caller's transaction ends so that it cannot be
// deleted under a link being written; refused when it is gone.
CostCentre lockedCentre(db::Transaction& tr, const CostCentre& centre) {
    db::Statement st(tr, QStringLiteral("select CCUCODIGO, CCUDESCRICAO, CCUNIVEL from CENTROCUSTO "
                                        "where CCUCODIGO = :C with lock"));
    st.bind(QStringLiteral("C"), centre.code);
    st.openCursor();
    // No row means the centre is gone. The message takes the description from the caller's copy,
    // as the table can no longer supply it.
    if (!st.fetch()) {
        st.closeCursor();
        throw CashPostingRefusal(costcentre::centreGone.arg(centre.description));
    }
    // The row as read is returned instead of the caller's copy, whose level or description may be
    // out of date by now. Columns are read by position, in the order of the select.
    CostCentre found{st.value(0).toInt(), st.value(1).toString(), st.value(2).toInt()};
    st.closeCursor();
    return found;
}

} // namespace

bool CostCentreChoice::hasLevel(int level) const {
    return std::any_of(centres_.begin(), centres_.end(), [level](const CostCentre& c) { return c.level == level; });
}

bool CostCentreChoice::add(const CostCentre& centre) {
    // Choosing the same centre twice is refused here too, since its own level is already taken.
    if (hasLevel(centre.level))
        return false;
    // Inserting at the upper bound keeps the list sorted: with levels 1 and 3 chosen, a centre of
    // level 2 lands between them.
    centres_.insert(std::upper_bound(centres_.begin(), centres_.end(), centre, before), centre);
    return true;
}

void CostCentreChoice::remove(int code) {
    centres_.removeIf([code](const CostCentre& c) { return c.code == code; });
}

int highestCostCentreLevel(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral("select max(ccuNivel) from CentroCusto"));
    st.openCursor();
    // max over an empty table still returns one row, holding null, which reads as 0.
    const int level = st.fetch() ? st.value(0).toInt() : 0;
    st.closeCursor();
    return level;
}

QStringList costCentreLevels(db::Transaction& tr) {
    QStringList levels;
    // The highest level is read once, before the loop. A highest level of 3 gives "1", "2", "3"
    // even if no centre has level 2; 0 gives an empty list.
    for (int level = 1, top = highestCostCentreLevel(tr); level <= top; ++level)
        levels << QString::number(level);
    return levels;
}

bool costCentreInUse(db::Transaction& tr, int code) {
    db::Statement st(tr, QStringLiteral("select first 1 pccCodigo from PagarCentroCusto where ccuCodigo = :xCodigo"));
    st.bind(QStringLiteral("xCodigo"), code);
    st.openCursor();
    const bool used = st.fetch();
    st.closeCursor();
    return used;
}

bool deleteCostCentre(db::Transaction& tr, int code) {
    db::Statement st(tr, QStringLiteral("delete from CENTROCUSTO where CCUCODIGO = :C "
                                        "and not exists (select 1 from PAGARCENTROCUSTO where CCUCODIGO = :C)"));
    st.bind(QStringLiteral("C"), code);
    st.execute();
    // No row deleted has two causes: a link names the centre, which gives false, or the code was
    // already absent, which counts as done and gives true. The second query tells them apart.
    return st.affectedRows() == 1 || !costCentreInUse(tr, code);
}

QList<CostCentre> billCostCentres(db::Transaction& tr, int bill) {
    // The level condition drops links to categorisation accounts, which are kept in the same two
    // tables at level 0.
    db::Statement st(tr, QStringLiteral("select CentroCusto.ccuCodigo, CentroCusto.ccuDescricao, CentroCusto.ccuNivel "
                                        "from PagarCentroCusto "
                                        "inner join CentroCusto on CentroCusto.ccuCodigo = PagarCentroCusto.ccuCodigo "
                                        "where CentroCusto.ccuNivel >= 1 and PagarCentroCusto.pagCodigo = :xCodigoPagar "
                                        "order by CentroCusto.ccuNivel, CentroCusto.ccuDescricao"));
    st.bind(QStringLiteral("xCodigoPagar"), bill);
    st.openCursor();
    QList<CostCentre> centres;
    while (st.fetch())
        centres << CostCentre{st.value(0).toInt(), st.value(1).toString(), st.value(2).toInt()};
    st.closeCursor();
    return centres;
}

void linkCostCentres(db::Transaction& tr, const QList<int>& bills, const QList<CostCentre>& centres) {
    if (bills.isEmpty() || centres.isEmpty())
        return;
    // All locks are taken before the first insert, so a missing centre throws while no link has
    // been written.
    for (const CostCentre& c : centres)
        lockedCentre(tr, c);
    // The loops count on from this one key: 2 bills and 3 centres starting at 41 use 41 to 46.
    qint64 key = shell::highestPlusOne(tr, QStringLiteral("PAGARCENTROCUSTO"), QStringLiteral("PCCCODIGO"));
    db::Statement insert(tr, QStringLiteral("insert into PAGARCENTROCUSTO (PCCCODIGO, PAGCODIGO, CCUCODIGO) "
                                            "values (:K, :B, :C)"));
    // Each instalment gets its own copy of the links, in the order of the choice.
    for (int bill : bills)
        for (const CostCentre& c : centres) {
            insert.bind(QStringLiteral("K"), key++);
            insert.bind(QStringLiteral("B"), bill);
            insert.bind(QStringLiteral("C"), c.code);
            insert.execute();
        }
}

void addBillCostCentre(db::Transaction& tr, int bill, const CostCentre& centre) {
    // The level check below uses the level read under the lock, not the one the caller saw when
    // choosing.
    const CostCentre current = lockedCentre(tr, centre);
    for (const CostCentre& linked : billCostCentres(tr, bill))
        if (linked.level == current.level)
            throw CashPostingRefusal(costcentre::levelTaken);
    // Locks the same row a second time, which the transaction already holding it can do without
    // waiting.
    linkCostCentres(tr, {bill}, {current});
}

void removeBillCostCentre(db::Transaction& tr, int bill, int centre) {
    db::Statement st(tr, QStringLiteral("delete from PAGARCENTROCUSTO where PAGCODIGO = :B and CCUCODIGO = :C"));
    st.bind(QStringLiteral("B"), bill);
    st.bind(QStringLiteral("C"), centre);
    st.execute();
}

void openAvailableCostCentres(db::Query& q, const QString& description, const QList<int>& levelsTaken) {
    q.close();
    q.sql() = {QStringLiteral("select ccuCodigo, ccuDescricao, ccuNivel"), QStringLiteral("from CentroCusto"),
               QStringLiteral("where ccuNivel >= 1"), QStringLiteral("  and ccuDescricao like :xDescricao"),
               QStringLiteral("order by ccuNivel, ccuDescricao")};
    // An empty description gives "%%", which matches every description that is not null.
    q.setParam(QStringLiteral("xDescricao"), QStringLiteral("%") + description + QStringLiteral("%"));
    // The levels are captured by value because the filter still runs on the open dataset after
    // this function has returned and the caller's list may be gone.
    q.setFilterFunction([levelsTaken](const db::Query& rows) {
        return !levelsTaken.contains(static_cast<int>(rows.findField(QStringLiteral("CCUNIVEL"))->asInteger()));
    });
    q.setFiltered(!levelsTaken.isEmpty());
    q.open();
}

} // namespace accounts_payables

namespace accounts_payables {

// Entry leaves the switch and shares the final return, so a value is returned on every path; a new
// kind without a case would be treated as the entry date.
QString billDateColumn(BillDate kind) {
    switch (kind) {
    case BillDate::Due: return QStringLiteral("PRED");
    case BillDate::Payment: return QStringLiteral("DTPAG");
    case BillDate::Entry: break;
    }
    return QStringLiteral("DTLAN");
}

QString billDateCaption(BillDate kind) {
    switch (kind) {
    case BillDate::Due: return QStringLiteral("Data de Vencimento");
    case BillDate::Payment: return QStringLiteral("Data de Pagamento");
    case BillDate::Entry: break;
    }
    return QStringLiteral("Data de Lançamento");
}

// The column is upper-cased for the comparison, so the texts of classificationValue must stay in
// capitals.
QString classificationCondition(Classification classification) {
    return classification == Classification::All ? QString()
                                                 : QStringLiteral("  and upper(PlConH) = :xClassificacao");
}

QString classificationValue(Classification classification) {
    // All also ends up as "NORMAL" here, so callers must leave the value unbound when no
    // classification is asked for, as openCostCentreReport does.
    return classification == Classification::Special ? QStringLiteral("ESPECIAL") : QStringLiteral("NORMAL");
}

void openCostCentreReport(db::Query& q, const CostCentreReportFilter& f) {
    const QString date = QStringLiteral("ContasP.") + billDateColumn(f.dateKind);
    QString centres;
    // Only bills linked to each chosen cost centre: one condition per cost centre, its code bound.
    for (int i = 0; i < f.centres.size(); ++i)
        centres += QStringLiteral(" and exists (select 1 from PagarCentroCusto x%1 where x%1.pagCodigo = ContasP.Codigo "
                                  "and x%1.ccuCodigo = :xCentro%1)")
                       .arg(i + 1);
    // The number of parameters varies with the filter, so those of an earlier run are dropped:
    // after three centres, a run with one must not keep :xCentro2 and :xCentro3.
    q.close();
    q.clearParams();
    // The joins give one row per link, and the condition on :xNivel keeps the link of one level,
    // hence one row per bill while a bill has one centre per level. The exists conditions are
    // joined by "and", so with two centres chosen a bill must carry both.
    q.sql() = {QStringLiteral("select ContasP.*, CentroCusto.ccuNivel, CentroCusto.ccuDescricao"),
               QStringLiteral("from ContasP"),
               QStringLiteral("inner join PagarCentroCusto on PagarCentroCusto.pagCodigo = ContasP.Codigo"),
               QStringLiteral("inner join CentroCusto on CentroCusto.ccuCodigo = PagarCentroCusto.ccuCodigo"),
               QStringLiteral(" where ") + date + QStringLiteral(" between :xDataIni and :xDataFim "),
               centres,
               classificationCondition(f.classification),
               QStringLiteral("   and CentroCusto.ccuNivel = :xNivel"),
               QStringLiteral(" order by CentroCusto.ccuDescricao, ") + (f.byChart ? QStringLiteral("ContasP.hist, ") : QString())
                   + date};
    // The bounds run from 00:00:00 of the first day to 23:59:59 of the last, so entries with a
    // time on the last day are included.
    q.setParam(QStringLiteral("xDataIni"), QDateTime(f.from, QTime(0, 0)));
    q.setParam(QStringLiteral("xDataFim"), QDateTime(f.to, QTime(23, 59, 59)));
    for (int i = 0; i < f.centres.size(); ++i)
        q.setParam(QStringLiteral("xCentro%1").arg(i + 1), f.centres[i]);
    // The parameter is in the text only when classificationCondition returned a condition, so both
    // tests must stay alike.
    if (f.classification != Classification::All)
        q.setParam(QStringLiteral("xClassificacao"), classificationValue(f.classification));
    q.setParam(QStringLiteral("xNivel"), f.level);
    q.open();
}

} // namespace accounts_payables
