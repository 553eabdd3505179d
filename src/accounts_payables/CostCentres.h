#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Query;
class Transaction;
}

namespace accounts_payables {

// Cost centres classify the bills of the newer payables model on independent levels: a bill
// carries at most one cost centre of each level (CENTROCUSTO rows of level 1 and above, linked to
// CONTASP by PAGARCENTROCUSTO). Categorisation accounts are CENTROCUSTO rows of level 0.

struct CostCentre {
    int code = 0;          // CCUCODIGO
    QString description;   // CCUDESCRICAO
    int level = 0;         // CCUNIVEL
    bool operator==(const CostCentre&) const = default;
};

// The cost centres one user is choosing for a bill or a report. The choice is held by the window
// that makes it, never in a table other workstations share, so that two users choosing at once
// each keep their own. At most one cost centre per level; kept in order of level and description.
class CostCentreChoice {
public:
    const QList<CostCentre>& centres() const { return centres_; }
    bool isEmpty() const { return centres_.isEmpty(); }
    bool hasLevel(int level) const;
    // False (nothing changes) when a cost centre of its level is already chosen.
    bool add(const CostCentre& centre);
    void remove(int code);
    void clear() { centres_.clear(); }

private:
    QList<CostCentre> centres_;
};

// The highest level of the cost centres; 0 when there are none.
int highestCostCentreLevel(db::Transaction& transaction);

// The level lists of the windows: "1" up to the highest level.
QStringList costCentreLevels(db::Transaction& transaction);

// Whether a link of a bill names the cost centre or categorisation account.
bool costCentreInUse(db::Transaction& transaction, int code);

// Deletes the cost centre or categorisation account unless a link names it, in the caller's
// transaction; false (nothing deleted) when one does.
bool deleteCostCentre(db::Transaction& transaction, int code);

// The cost centres of one bill, by level.
QList<CostCentre> billCostCentres(db::Transaction& transaction, int bill);

// Links every bill to every chosen cost centre, in the caller's transaction: the cost centres are
// locked first, so one deleted meanwhile refuses the whole entry (CashPostingRefusal), and a
// deletion waits for the entry. Keys are the highest link key plus one, drawn once.
void linkCostCentres(db::Transaction& transaction, const QList<int>& bills, const QList<CostCentre>& centres);

// One link added to or taken from an existing bill. Adding refuses (CashPostingRefusal) a cost
// centre of a level the bill already has, or one deleted meanwhile.
void addBillCostCentre(db::Transaction& transaction, int bill, const CostCentre& centre);
void removeBillCostCentre(db::Transaction& transaction, int bill, int centre);

namespace costcentre {
inline const QString levelTaken = QStringLiteral("Esta conta já tem um Centro de Custo desse nível.");
inline const QString centreGone =
    QStringLiteral("O Centro de Custo \"%1\" foi excluído em outra estação. Nada foi gravado.");
} // namespace costcentre

// The dataset of cost centres offered for choosing: those of level 1 and above whose description
// holds the text as typed, by level and description, leaving out the levels already chosen
// (a filter of the dataset, so choosing again needs no new reading).
void openAvailableCostCentres(db::Query& query, const QString& description, const QList<int>& levelsTaken);

} // namespace accounts_payables

namespace accounts_payables {

// Which date of a bill a period applies to, and the bill classification filter, as the payables
// window and the cost-centre report offer them.
enum class BillDate { Entry, Due, Payment };
enum class Classification { All, Normal, Special };

// The column of the date kind, and its name in the listings' period line.
QString billDateColumn(BillDate kind);
QString billDateCaption(BillDate kind);
// The classification's condition (" and upper(PlConH) = :xClassificacao"), empty for all.
QString classificationCondition(Classification classification);
QString classificationValue(Classification classification);

// The bills of the cost-centre report: one row per bill of the period and its cost centre of the
// level (CONTASP columns, CCUNIVEL and CCUDESCRICAO), only bills linked to every chosen cost
// centre, by cost-centre description (and chart name) and the date; every value bound.
struct CostCentreReportFilter {
    BillDate dateKind = BillDate::Entry;
    QDate from, to;
    Classification classification = Classification::All;
    int level = 1;
    QList<int> centres;
    bool byChart = false;   // each cost centre's bills ordered by chart name first, for its groups
};
void openCostCentreReport(db::Query& query, const CostCentreReportFilter& filter);

} // namespace accounts_payables
