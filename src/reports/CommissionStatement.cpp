/*
 * Gathers the rows of one person's commission statement and lays them out as a printed report.
 * CommissionStatement::run picks the date basis, sums the opening balance and opens the
 * selections; StatementPrint then builds bands over those same queries. Its constructor already
 * reads the period and the basis, so run has to come first, and the statement must outlive the
 * print. The balances are members that the bands add to as they print, so the order of the bands
 * decides what each total holds.
 */
#include "reports/CommissionStatement.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "reports/PeriodPrint.h"

namespace reports {

namespace {

const QString kRowAmount = QStringLiteral("#########,0.00");
const QString kOpeningAmount = QStringLiteral("##########,0.00");

QString amount(double value) { return text::formatFloat(kRowAmount, value); }

// An empty or invalid date prints as blank.
QString dateOf(db::Query& q, const char* field) {
    const QDate day = q.fieldByName(QString::fromLatin1(field)).asDate();
    return day.isValid() ? dayText(day) : QString();
}

// A row without an order prints blank; toInt alone would turn the null into 0.
QString orderOf(db::Query& q) {
    const QVariant v = q.value(QStringLiteral("C_VENDA"));
    return v.isNull() ? QString() : QString::number(v.toInt());
}

double amountOf(db::Query& q) { return q.fieldByName(QStringLiteral("COMISSAO_ARQ")).asFloat(); }

void rightAligned(report::TextItem& item) {
    item.setFont(printFont(8, true));
    item.setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// Tells the sign of a row: COMISSAO_ARQ holds the amount for payments and credits alike, so the
// kind decides whether it is taken off or added.
bool isPayment(db::Query& q) { return q.value(QStringLiteral("TIPO")).toString() == kPaymentKind; }

} // namespace

// The three queries run on the caller's transaction, held by reference, so it must outlive this
// object.
CommissionStatement::CommissionStatement(db::Transaction& transaction, Ledger ledger)
    : transaction_(transaction),
      ledger_(ledger),
      periodRows_(std::make_unique<db::Query>(transaction)),
      pending_(std::make_unique<db::Query>(transaction)),
      releasedLater_(std::make_unique<db::Query>(transaction)) {}

CommissionStatement::~CommissionStatement() = default;

// Closes the previous results first, so it can be run again for another person or period.
void CommissionStatement::run(const QString& person, const Period& period) {
    close();
    period_ = period;
    // Read before the sums and selections, so that the opening balance and the period's rows count
    // on the same date column.
    basis_ = dateBasis(transaction_, ledger_);
    // Both limits are exclusive: for a period from 10/03 the opening balance takes rows up to
    // 09/03, and a row dated 10/03 stays out of it. For architects, rows of zero amount are left
    // out here as well.
    opening_ = sumsBetween(transaction_, ledger_, basis_, person, kLedgerStart, period.from,
                           ledger_ == Ledger::Architects)
                   .balance();
    selectPeriodRows(*periodRows_, ledger_, basis_, person, period.from, period.to);
    periodRows_->fetchAll();
    // Pending and released-later rows belong only to the release basis. On the row's own date the
    // two queries stay closed, and StatementPrint disables their bands.
    if (basis_ == DateBasis::Release) {
        selectReleasedLater(*releasedLater_, ledger_, person, period.to);
        selectPendingRows(*pending_, ledger_, person);
        releasedLater_->fetchAll();
        pending_->fetchAll();
    }
}

void CommissionStatement::close() {
    for (db::Query* q : {periodRows_.get(), pending_.get(), releasedLater_.get()})
        q->close();
}

// Only lays out the bands; the row texts and balances are lambdas evaluated during printing, so
// they follow the current row of each query.
StatementPrint::StatementPrint(CommissionStatement& statement, db::Transaction& transaction, StatementTexts texts)
    : statement_(statement), texts_(std::move(texts)) {
    report::Report& r = report();
    r.setName(texts_.name);
    r.setTitle(texts_.title);
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const double width = r.page().contentWidth();
    const bool released = statement_.basis() == DateBasis::Release;

    // The amount columns are placed from the right edge. With a content width of 190 they start at
    // 118, 142 and 166, which leaves a gap of 6 after the client column ending at 112.
    const double credit = width - 72, debit = width - 48, balance = width - 24;
    const QList<PrintColumn> heads = {
        {0, 20, QStringLiteral("Data"), {}, {}, false},   {22, 16, QStringLiteral("Pedido"), {}, {}, true},
        {42, 70, QStringLiteral("Cliente"), {}, {}, false}, {credit, 22, QStringLiteral("Crédito"), {}, {}, true},
        {debit, 22, QStringLiteral("Débito"), {}, {}, true}, {balance, 24, QStringLiteral("Saldo"), {}, {}, true}};

    // Heading: company, period, person, opening balance and the columns.
    const Period& period = statement_.period();
    auto& header = addPersonHeader(r, transaction,
                                   QStringLiteral("Extrato de Movimento do Período de:  ") + dayText(period.from) +
                                       QStringLiteral("    Até   ") + dayText(period.to),
                                   texts_.personLine, 25.5);
    header.add<report::Label>(QRectF(0, 20, 30, 4.5), QStringLiteral("Saldo Anterior:")).setFont(printFont(8, true));
    header.addNamed<report::Expression>(QStringLiteral("SaldoAnterior"), QRectF(30, 20, 30, 4.5), [this] {
        return text::formatFloat(kOpeningAmount, texts_.opening());
    }).setFont(printFont(8, true));
    addCaptions(header, heads, 25.5);

    // Has neither data nor height of its own; the sub-details below hang on it.
    auto& master = r.addDetail(nullptr, 0);
    master.setName(QStringLiteral("DetailBand1"));

    // The period's rows with the running balance.
    db::Query& rows = statement_.Qy_Periodo();
    auto& periodBand = r.addSubDetail(master, &rows, 5);
    periodBand.setName(QStringLiteral("QRSubDetail1"));
    // Updates the balance before the row's cells are read, so the last column includes the row
    // itself. From an opening of 100, a credit of 50 shows 150 and a payment of 30 then shows 120.
    periodBand.beforePrint = [this, &rows](report::Band&, bool&) {
        running_ += isPayment(rows) ? -amountOf(rows) : amountOf(rows);
    };
    // A copy of the headings, so the cells keep the positions and widths of their captions.
    QList<PrintColumn> periodCells = heads;
    const char* names[] = {"DATA", "C_VENDA", "NOMCLI", "CREDITO", "DEBITO", "SALDO"};
    for (int i = 0; i < periodCells.size(); ++i)
        periodCells[i].name = QString::fromLatin1(names[i]);
    periodCells[0].text = [&rows] { return dateOf(rows, "DATA_BASE"); };
    periodCells[1].text = [&rows] { return orderOf(rows); };
    periodCells[2].text = [&rows] { return rows.value(QStringLiteral("NOMCLI")).toString(); };
    // One row fills either the credit or the debit cell, never both.
    periodCells[3].text = [&rows] { return isPayment(rows) ? QString() : amount(amountOf(rows)); };
    periodCells[4].text = [&rows] { return isPayment(rows) ? amount(amountOf(rows)) : QString(); };
    periodCells[5].text = [this] { return amount(running_); };
    addCells(periodBand, periodCells);

    auto& availableBand = r.addSubDetail(master, nullptr, 7);
    availableBand.setName(QStringLiteral("QRSubDetail2"));
    // Takes over the running balance once the period's rows have printed; with no rows it is the
    // opening balance.
    availableBand.beforePrint = [this](report::Band&, bool&) { available_ = running_; };
    availableBand.add<report::Line>(QRectF(credit, 0.5, width - credit, 0));
    availableBand.add<report::Label>(QRectF(42, 1.5, 70, 4.5), texts_.availableCaption).setFont(printFont(8, true));
    rightAligned(availableBand.addNamed<report::Expression>(QStringLiteral("SaldoDisponivel"),
                                                            QRectF(balance, 1.5, 24, 4.5), [this] { return amount(available_); }));

    // The commissions that wait for a receipt, and those released after the period.
    auto addFuture = [&](const char* bandName, const QString& heading, db::Query& query, const QString& prefix,
                         const char* dateField, double& sum) {
        auto& head = r.addSubDetail(master, nullptr, 11);
        head.setName(QString::fromLatin1(bandName) + QStringLiteral("Titulo"));
        head.add<report::Label>(QRectF(0, 1, width, 4.5), heading).setFont(printFont(9, true));
        // Drops the debit column, as these sections show commissions credited and no payments. The
        // balance column remains, but here it shows the section's own sum, starting from zero.
        QList<PrintColumn> future = {heads[0], heads[1], heads[2], heads[3], heads[5]};
        future[0].caption = QStringLiteral("Data Prevista");
        // Widened from 20 for the longer caption; 22 reaches exactly to where the order column
        // begins.
        future[0].width = 22;
        addCaptions(head, future, 6);
        // Not opened by the other basis: the band then has no rows to print.
        auto& band = r.addSubDetail(master, released ? &query : nullptr, 5);
        band.setName(QString::fromLatin1(bandName));
        // The sum is a reference to a member of the print, so it is still valid when the band
        // prints, long after addFuture has returned.
        band.beforePrint = [&sum, &query](report::Band&, bool&) { sum += amountOf(query); };
        const char* cellNames[] = {"DATA", "C_VENDA", "NOMCLI", "CREDITO", "SALDO"};
        // The prefix keeps the cell names of the two sections apart, as in PEND_SALDO and
        // LIB_SALDO.
        for (int i = 0; i < future.size(); ++i)
            future[i].name = prefix + QString::fromLatin1(cellNames[i]);
        future[0].text = [&query, dateField] { return dateOf(query, dateField); };
        future[1].text = [&query] { return orderOf(query); };
        future[2].text = [&query] { return query.value(QStringLiteral("NOMCLI")).toString(); };
        future[3].text = [&query] { return amount(amountOf(query)); };
        future[4].text = [&sum] { return amount(sum); };
        addCells(band, future);
        // Heading and rows are switched off together, so the other basis prints no empty section.
        head.setEnabled(released);
        band.setEnabled(released);
    };
    // Pending rows show the due date, the released ones below their release date.
    addFuture("QRSubDetailPendente", QStringLiteral("Lançamentos Futuros, Vinculados ao Recebimento"),
              statement_.Qy_Pendente(), QStringLiteral("PEND_"), "DATA_VENCIMENTO", pendingSum_);
    addFuture("QRSubDetailLiberado", QStringLiteral("Lançamentos Futuros, Não Liberados"), statement_.Qy_Liberado(),
              QStringLiteral("LIB_"), "DATA_PGTO", releasedSum_);

    // A memo of blanks counts as none. With one, the summary grows from 8 to 20, as the memo takes
    // the space from 8 to 18 under the total.
    const bool memo = !texts_.memo.trimmed().isEmpty();
    auto& summary = r.addSummary(memo ? 20 : 8);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.add<report::Line>(QRectF(credit, 0.5, width - credit, 0));
    summary.add<report::Label>(QRectF(42, 1.5, 70, 4.5), QStringLiteral("Saldo Total")).setFont(printFont(8, true));
    // Asked for while the summary prints, after the sections above have added up their sums.
    rightAligned(summary.addNamed<report::Expression>(QStringLiteral("SaldoTotal"), QRectF(balance, 1.5, 24, 4.5),
                                                      [this] { return amount(total()); }));
    if (memo)
        summary.addNamed<report::Memo>(QStringLiteral("Memo"), QRectF(0, 8, width, 10), texts_.memo).setFont(printFont());

    // The bands only ever add, so each run must start from the opening balance and zero sums;
    // otherwise printing the same report twice would count the rows twice.
    r.beforePrint = [this](report::Report&) {
        running_ = texts_.opening();
        available_ = pendingSum_ = releasedSum_ = 0;
    };
}

} // namespace reports
