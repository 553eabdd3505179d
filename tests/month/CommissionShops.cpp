/*
 * Two drivers carry out the same operations on orders, their receivables and the commission
 * ledgers. EarlierVersion writes the rows with its own SQL and takes keys from counters in memory;
 * ThisVersion calls the application's posting classes and reads back the keys they gave. An order
 * is posted first, and the receivable keys it yields are what the later receipts, reversals,
 * splits and alterations take. Amounts travel as whole cents and pass through money() on their way
 * to a column or a posting class. Once the SQL-written history is complete, setGenerators has to
 * run before anything draws keys from the database's generators.
 */
#include "CommissionShops.h"

#include "../shell/EarlierShop.h"
#include "WholeReceipts.h"

#include "order_printing/OrderDeletion.h"
#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/Instalment.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"

#include <stdexcept>

namespace commissiontest {

namespace {
constexpr int kOwner = 1;   // whose work rows hold an order being posted
} // namespace

// ------------------------------------------------------------------------------------------------
// The earlier version

void EarlierVersion::exec(const QString& sql, const QVariantMap& values) {
    // Every statement gets a transaction of its own and is committed at once, so the next step of
    // an operation, and reads through database_, already see it.
    db::Transaction tr(database_, db::TransactionParams::posting());
    db::Statement st(tr, sql);
    // Map keys are the parameter names without the colon. A name used twice in the SQL, such as :D
    // in receive, has one entry here.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    tr.commit();
}

// Writes the order, then its receivables, then one row per receivable in each ledger. Both output
// lists are appended to, and the ledger step walks the whole of written, so written must come in
// empty or older receivables would get rows again under the new order.
int EarlierVersion::post(int customer, const OrderPlan& plan, QList<PostedReceivable>& written,
                         std::array<QList<int>, kLedgers>& rows) {
    const int order = nextOrder++;
    exec(QStringLiteral("INSERT INTO MOVIMENTO (CODIGO, TIPO, DATA, CODCLI, NOMCLI, VENDEDOR) VALUES "
                        "(:V, '2', :D, :C, 'CLIENTE', 'JOANA PRADO')"),
         {{QStringLiteral("V"), order}, {QStringLiteral("D"), plan.day}, {QStringLiteral("C"), QString::number(customer)}});
    // Inserts one receivable and records the same facts in written, so the caller's picture and
    // the table agree. TIPO arrives as a one-character string because it serves both as a
    // QLatin1Char and as bound text.
    auto add = [&](const QDate& due, Cents value, const char* tipo, int sequ, const QString& form) {
        PostedReceivable k;
        k.key = nextReceivable++;
        k.order = order;
        k.entered = plan.day;
        k.due = due;
        k.value = value;
        k.tipo = QLatin1Char(tipo[0]);
        k.sequ = sequ;
        exec(QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, "
                            "VALOR_PG, HIST_PGTO, FPGTO, SEQU, TIPO) VALUES (:K, :V, :C, 'CLIENTE', :L, :D, :A, 0, '0', "
                            ":F, :S, :T)"),
             {{QStringLiteral("K"), k.key}, {QStringLiteral("V"), order}, {QStringLiteral("C"), customer},
              {QStringLiteral("L"), plan.day}, {QStringLiteral("D"), due}, {QStringLiteral("A"), money(value)},
              {QStringLiteral("F"), form}, {QStringLiteral("S"), sequ}, {QStringLiteral("T"), QString::fromLatin1(tipo)}});
        written << k;
    };
    // A zero amount means the plan has no such part, and no receivable is written for it.
    if (plan.downPayment)
        add(plan.day, plan.downPayment, "1", 0, QStringLiteral("Dinheiro"));
    // SEQU counts instalments from 1, as 0 belongs to the down payment and 99 to the cash sale. A
    // down payment with two instalments gives SEQU 0, 1, 2 and TIPO 1, 0, 0.
    for (int n = 0; n < plan.instalments.size(); ++n)
        add(plan.instalments[n].first, plan.instalments[n].second, "0", n + 1, QStringLiteral("1"));
    if (plan.cash)
        add(plan.day, plan.cash, "3", 99, QStringLiteral("2"));
    // Ledger rows follow the order of the receivables, so among rows with the same due date the
    // lowest CODIGO belongs to the earliest one. receive and reverse choose by that lowest key.
    for (const PostedReceivable& k : std::as_const(written))
        for (int ledger = 0; ledger < kLedgers; ++ledger) {
            // One counter serves all ledgers: no key occurs in two of them, and neighbouring rows
            // within one ledger are kLedgers apart.
            const int key = nextRow++;
            // The seller's row of a down payment and of a cash sale was written with no state.
            const bool noState = ledger == 0 && (k.tipo == QLatin1Char('1') || k.tipo == QLatin1Char('3'));
            // The table name goes in through arg because SQL cannot bind an identifier. C_PARCELA
            // is 0 in every row, so nothing here ties a row to its receivable's key; later steps
            // find it by order and due date. VALOR and COMISSAO_ARQ are the same for every row,
            // whatever the receivable's value.
            exec(QStringLiteral("INSERT INTO %1 (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, "
                                "VENDEDOR, VALOR, ENTREGA, DATA_VENCIMENTO, COMISSAO_ARQ, HIST_PGTO) VALUES (:K, '2', "
                                ":V, 0, :C, 'CLIENTE', :L, '1', 'JOANA PRADO', 3000, :L, :D, 25, :S)")
                     .arg(QLatin1String(kLedgerTables[ledger])),
                 {{QStringLiteral("K"), key}, {QStringLiteral("V"), order}, {QStringLiteral("C"), QString::number(customer)},
                  {QStringLiteral("L"), plan.day}, {QStringLiteral("D"), k.due},
                  {QStringLiteral("S"), noState ? QVariant() : QVariant(QStringLiteral("0"))}});
            rows[ledger] << key;
        }
    return order;
}

// A receipt today; when it settles, the first pending row of each ledger with its order and due date.
void EarlierVersion::receive(int key, Cents amount) {
    const auto [order, due, owed, received] = instalment(key);
    // One cent short still settles. With 10000 owed and 6000 received, 3999 more gives 10000 <=
    // 10000 and settles, while 3998 gives 9999 and does not.
    const bool settles = owed <= received + amount + 1;
    // A down payment keeps TIPO 1 through a receipt; other receivables become 2. HIST_PGTO changes
    // just when the receipt settles.
    exec(QStringLiteral("UPDATE CONTASR SET DTPGTO = :D, VALOR_PG = ROUND(VALOR_PG + :A, 2), %1"
                        "TIPO = IIF(TIPO = '1', '1', '2'), DATAD = :D WHERE CODIGO = :K")
             .arg(settles ? QStringLiteral("HIST_PGTO = '1', ") : QString()),
         {{QStringLiteral("D"), QDate::currentDate()}, {QStringLiteral("A"), money(amount)}, {QStringLiteral("K"), key}});
    // A partial receipt leaves the ledgers as they were.
    if (!settles)
        return;
    // Rows without a state fail the HIST_PGTO = '0' test and are passed over. If none is pending,
    // MIN gives NULL and nothing is updated. VALOR_PGTO takes the settling receipt alone: 60.00
    // and then 40.00 on an instalment of 100.00 leaves 40.00 in the ledger.
    for (const char* table : kLedgerTables)
        exec(QStringLiteral("UPDATE %1 SET DATA_PGTO = :D, VALOR_PGTO = :A, HIST_PGTO = '1' WHERE CODIGO = (SELECT "
                            "MIN(CODIGO) FROM %1 WHERE C_VENDA = :V AND DATA_VENCIMENTO = :DV AND HIST_PGTO = '0')")
                 .arg(QLatin1String(table)),
             {{QStringLiteral("D"), QDate::currentDate()}, {QStringLiteral("A"), money(amount)},
              {QStringLiteral("V"), order}, {QStringLiteral("DV"), due}});
}

// "&Baixar" on a settled instalment takes back the first released row of its order and due date;
// "Estorno" the first row of them whatever its state.
void EarlierVersion::reverse(int key, Cents amount, bool estorno) {
    // Read before the updates, because received must be the amount prior to this reversal for the
    // DTPGTO test below.
    const auto [order, due, owed, received] = instalment(key);
    Q_UNUSED(owed);
    // COALESCE matters for an Estorno, which may hit a row that was never released: with no
    // VALOR_PGTO, taking back 50.00 leaves -50.00 and the row pending.
    for (const char* table : kLedgerTables)
        exec(QStringLiteral("UPDATE %1 SET DATA_PGTO = NULL, VALOR_PGTO = COALESCE(VALOR_PGTO, 0) - :A, HIST_PGTO = '0' "
                            "WHERE CODIGO = (SELECT MIN(CODIGO) FROM %1 WHERE C_VENDA = :V AND DATA_VENCIMENTO = :DV%2)")
                 .arg(QLatin1String(table), estorno ? QString() : QStringLiteral(" AND HIST_PGTO = '1'")),
             {{QStringLiteral("A"), money(amount)}, {QStringLiteral("V"), order}, {QStringLiteral("DV"), due}});
    // The instalment reopens even when part of the money stays. Taking 4000 from 10000 received
    // leaves VALOR_PG at 60.00 and keeps DTPGTO; taking 10000 or more clears the date as well.
    exec(QStringLiteral("UPDATE CONTASR SET %1VALOR_PG = ROUND(VALOR_PG - :A, 2), TIPO = '0', HIST_PGTO = '0', JUROS = 0, "
                        "MULTA = 0, TARIFA = 0, CARTORIO = 0, DATAD = NULL WHERE CODIGO = :K")
             .arg(amount >= received ? QStringLiteral("DTPGTO = NULL, ") : QString()),
         {{QStringLiteral("A"), money(amount)}, {QStringLiteral("K"), key}});
}

// Moves part of an instalment to a new receivable with its own due date and returns the new key.
// The ledgers get no row for the new part.
int EarlierVersion::split(int key, Cents value, const QDate& due) {
    const int created = nextReceivable++;
    // The copy has to come before the update below: it takes HIST_PGTO from the original, which
    // the update may turn to settled.
    exec(QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, SEQU, HIST_PGTO, PLCON, CONTABIL, "
                        "MULTA, JUROS, CARTORIO, TARIFA, PARCELA, DATAD, DTLAN, DTVEN, VALOR_PA, VALOR_PG, TIPO, FPGTO) "
                        "SELECT :P, C_VENDA, C_CLIENTE, CLIENTE, SEQU, HIST_PGTO, PLCON, CONTABIL, MULTA, JUROS, "
                        "CARTORIO, TARIFA, PARCELA, DATAD, :L, :D, :A, 0, '6', '1' FROM CONTASR WHERE CODIGO = :K"),
         {{QStringLiteral("P"), created}, {QStringLiteral("L"), QDate::currentDate()}, {QStringLiteral("D"), due},
          {QStringLiteral("A"), money(value)}, {QStringLiteral("K"), key}});
    // The part split off counts as received on the original, dated with the new part's due date.
    // On 100.00 with nothing received, splitting 40.00 leaves 60.00 and the state unchanged;
    // splitting 100.00 leaves 0 and settles it.
    exec(QStringLiteral("UPDATE CONTASR SET VALOR_PG = ROUND(VALOR_PG + :A, 2), DTPGTO = :D, "
                        "HIST_PGTO = IIF(VALOR_PA - (VALOR_PG + :A) <= 0.001, '1', HIST_PGTO) WHERE CODIGO = :K"),
         {{QStringLiteral("A"), money(value)}, {QStringLiteral("D"), due}, {QStringLiteral("K"), key}});
    return created;
}

// The ledger rows keep their old DATA_VENCIMENTO, so after a change of due date a later receive or
// reverse looks for rows under the new date and does not find this instalment's own.
void EarlierVersion::alterData(int key, const QDate& due, Cents value, const QString& form) {
    exec(QStringLiteral("UPDATE CONTASR SET DTVEN = :D, VALOR_PA = :A, FPGTO = :F WHERE CODIGO = :K"),
         {{QStringLiteral("D"), due}, {QStringLiteral("A"), money(value)}, {QStringLiteral("F"), form},
          {QStringLiteral("K"), key}});
}

void EarlierVersion::changeForm(int key, const QString& form) {
    exec(QStringLiteral("UPDATE CONTASR SET FPGTO = :F WHERE CODIGO = :K"),
         {{QStringLiteral("F"), form}, {QStringLiteral("K"), key}});
}

// Besides the new data, this wipes the receipt state: nothing received, pending, SEQU and TIPO
// back to 0. An order of 0 is stored as 0, and the ledgers are not touched.
void EarlierVersion::alterByHand(int key, int customer, int order, const QDate& entered, const QDate& due, Cents value) {
    exec(QStringLiteral("UPDATE CONTASR SET C_VENDA = :V, C_CLIENTE = :C, DTLAN = :L, DTVEN = :D, VALOR_PA = :A, "
                        "VALOR_PG = 0, HIST_PGTO = '0', SEQU = 0, TIPO = '0', CONTABIL = 'REVISTA' WHERE CODIGO = :K"),
         {{QStringLiteral("V"), order}, {QStringLiteral("C"), customer}, {QStringLiteral("L"), entered},
          {QStringLiteral("D"), due}, {QStringLiteral("A"), money(value)}, {QStringLiteral("K"), key}});
}

// A charge gets no ledger row. If it names an order and shares a due date with one of its pending
// instalments, settling the charge releases that instalment's row, since receive matches by order
// and date.
int EarlierVersion::addCharge(int customer, int order, const QDate& entered, const QDate& due, Cents value) {
    const int key = nextReceivable++;
    exec(QStringLiteral("INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, "
                        "HIST_PGTO, SEQU, TIPO, CONTABIL) VALUES (:K, :V, :C, 'CLIENTE', :L, :D, :A, 0, '0', 0, '0', "
                        "'FRETE')"),
         {{QStringLiteral("K"), key}, {QStringLiteral("V"), order}, {QStringLiteral("C"), customer},
          {QStringLiteral("L"), entered}, {QStringLiteral("D"), due}, {QStringLiteral("A"), money(value)}});
    return key;
}

// Ledger rows of the order stay behind.
void EarlierVersion::remove(int key) {
    exec(QStringLiteral("DELETE FROM CONTASR WHERE CODIGO = :K"), {{QStringLiteral("K"), key}});
}

// This and redoPayment throw, so a history that needs either has to run on ThisVersion.
int EarlierVersion::deleteOrder(int) {
    throw std::logic_error("an earlier version's history deletes no order");
}

void EarlierVersion::redoPayment(int, const QDate&, const QList<QPair<QDate, Cents>>&) {
    throw std::logic_error("an earlier version's history redoes no payment");
}

// Call after the last operation that takes a key, as the counters advance without touching the
// generators. With nextReceivable at 51, key 50 was the last used and GEN_ID(..., 1) then returns
// 52, so no key repeats.
void EarlierVersion::setGenerators() {
    database_.executeImmediate(QStringLiteral("SET GENERATOR GEN_CONTASR_ID TO %1").arg(nextReceivable));
    // Both ledger generators get the same number because nextRow is shared between the ledgers and
    // lies above the keys of each.
    database_.executeImmediate(QStringLiteral("SET GENERATOR GEN_COMISSOES_ID TO %1").arg(nextRow));
    database_.executeImmediate(QStringLiteral("SET GENERATOR GEN_COMIARQ_ID TO %1").arg(nextRow));
    database_.executeImmediate(QStringLiteral("SET GENERATOR GEN_MOVIMENTO_ID TO %1").arg(nextOrder));
    // The earlier shop's own item (EarlierShop) came before.
    database_.executeImmediate(QStringLiteral("SET GENERATOR GEN_MOVIMENTO1_ID TO 1000"));
}

// Returns order, due date, full value and amount received, the last two in cents. The third is the
// whole VALOR_PA, not what remains to be paid.
std::tuple<int, QDate, Cents, Cents> EarlierVersion::instalment(int key) {
    const receivables::Instalment i = upgradetest::storedInstalment(database_, key);
    return {i.cVenda, i.dtven, cents(i.valorPa), cents(i.valorPg)};
}

// ------------------------------------------------------------------------------------------------
// This version

namespace {

// Builds a receipt dated today. Date and amount are each given as a value and as text, and the
// text is made from the value so that the two cannot differ.
receivables::ReceiptEntry entry(Cents amount) {
    receivables::ReceiptEntry e;
    e.date = QDate::currentDate();
    e.dateText = text::dateToStr(e.date);
    e.amount = money(amount);
    e.amountText = text::formatFloat(QStringLiteral("##########,0.00"), e.amount);
    e.conta = kAccount;
    return e;
}

} // namespace

// Posts through the application, then pairs what the plan says with the rows found in the
// database. Unlike written, which is appended to, rows is replaced for each ledger.
int ThisVersion::post(int customer, const OrderPlan& plan, QList<PostedReceivable>& written,
                      std::array<QList<int>, kLedgers>& rows) {
    // A copy, so that the customer of this order does not stay in parties_ for later calls.
    receivablestest::OrderParties parties = parties_;
    parties.customer = customer;
    // The work rows start empty, whatever a posting refused before left there.
    for (const char* table : {"X_MOVITEMP", "X_PARCETEMP"})
        database_.executeImmediate(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    QList<QPair<QDate, double>> instalments;
    for (const auto& [due, value] : plan.instalments)
        instalments << QPair<QDate, double>{due, money(value)};
    // With cash in the plan, the down payment and instalments are not passed to the posting, yet
    // the list below would still include them. A plan should therefore hold either cash or the
    // other parts.
    const int order = plan.cash ? receivablestest::postCashOrder(database_, parties, money(plan.cash), plan.day).codigo
                                : receivablestest::postOrderWithInstalments(database_, parties, instalments, plan.day,
                                                                            money(plan.downPayment))
                                      .codigo;
    // The receivables by key, as the plan lists them.
    QList<PostedReceivable> planned;
    // Collects what is expected without writing to the database; the key is filled in from the
    // stored rows.
    auto add = [&](const QDate& due, Cents value, char tipo, int sequ) {
        PostedReceivable k;
        k.order = order;
        k.entered = plan.day;
        k.due = due;
        k.value = value;
        k.tipo = QLatin1Char(tipo);
        k.sequ = sequ;
        planned << k;
    };
    // The order of these additions must match the order in which the posting gives out keys,
    // because the pairing below goes by position.
    if (plan.downPayment)
        add(plan.day, plan.downPayment, '1', 0);
    for (int n = 0; n < plan.instalments.size(); ++n)
        add(plan.instalments[n].first, plan.instalments[n].second, '0', n + 1);
    if (plan.cash)
        add(plan.day, plan.cash, '3', 99);
    // The amounts are the posting's arithmetic (a cash sale's total carries the architect's share).
    const QStringList stored = upgradetest::selectColumn(
        database_, QStringLiteral("SELECT CODIGO, VALOR_PA * 100 FROM CONTASR WHERE C_VENDA = %1 ORDER BY CODIGO").arg(order));
    // The nth planned receivable takes the nth stored row. If fewer rows were stored, value(n)
    // yields an empty string and the entry ends with key 0 and value 0.
    for (int n = 0; n < planned.size(); ++n) {
        const QStringList v = stored.value(n).split(QLatin1Char(' '));
        planned[n].key = v.value(0).toInt();
        // Rounding brings the text back to whole cents: a row read as "57 12345.00" gives key 57
        // and value 12345.
        planned[n].value = std::llround(v.value(1).toDouble());
        written << planned[n];
    }
    for (int ledger = 0; ledger < kLedgers; ++ledger)
        rows[ledger] = column(QStringLiteral("SELECT CODIGO FROM %1 WHERE C_VENDA = %2 ORDER BY CODIGO")
                                  .arg(QLatin1String(kLedgerTables[ledger]))
                                  .arg(order));
    return order;
}

void ThisVersion::receive(int key, Cents amount) {
    // The instalment is read afresh for each operation, so the posting starts from the state the
    // previous one left.
    receivables::ReceiptPosting(database_).receive(upgradetest::storedInstalment(database_, key), entry(amount));
}

void ThisVersion::reverse(int key, Cents amount, bool estorno) {
    receivables::ReceiptPosting(database_).reverse(upgradetest::storedInstalment(database_, key), entry(amount),
                                                   estorno ? receivables::ReversalKind::Estorno
                                                           : receivables::ReversalKind::Settled);
}

int ThisVersion::split(int key, Cents value, const QDate& due) {
    // The new part takes the boleto form of parties_, and its key is handed back for later
    // operations.
    return receivables::InstalmentChanges(database_).program(upgradetest::storedInstalment(database_, key), money(value),
                                                             due, QString::number(parties_.boleto));
}

void ThisVersion::alterData(int key, const QDate& due, Cents value, const QString& form) {
    receivables::InstalmentChanges(database_).alterData(upgradetest::storedInstalment(database_, key), due, money(value),
                                                        form);
}

void ThisVersion::changeForm(int key, const QString& form) {
    receivables::InstalmentChanges(database_).changePaymentForm(upgradetest::storedInstalment(database_, key), form);
}

void ThisVersion::alterByHand(int key, int customer, int order, const QDate& entered, const QDate& due, Cents value) {
    // commit is the last step, so an exception from the alteration leaves the transaction to its
    // Rollback end action.
    db::Transaction tr(database_, db::TransactionParams::posting(), db::EndAction::Rollback);
    // An order of 0 means none and is passed as empty text, not as "0".
    receivables::alterManualReceivable(
        tr, key, {QString::number(customer), entered, due, order ? QString::number(order) : QString(), money(value),
                  QStringLiteral("REVISTA")});
    tr.commit();
}

int ThisVersion::addCharge(int customer, int order, const QDate& entered, const QDate& due, Cents value) {
    db::Transaction tr(database_, db::TransactionParams::posting(), db::EndAction::Rollback);
    const int key = receivables::addManualReceivable(
        tr, {QString::number(customer), entered, due, order ? QString::number(order) : QString(), money(value),
             QStringLiteral("FRETE")});
    tr.commit();
    return key;
}

void ThisVersion::remove(int key) {
    db::Transaction tr(database_, db::TransactionParams::posting(), db::EndAction::Rollback);
    receivables::deleteManualReceivable(tr, key);
    tr.commit();
}

int ThisVersion::deleteOrder(int order) {
    return static_cast<int>(order_printing::OrderDeletion(database_).run(order));
}

// The payment of the saved order redone, as the order window's "Refazer forma de pagamento" posts it.
void ThisVersion::redoPayment(int order, const QDate& day, const QList<QPair<QDate, Cents>>& instalments) {
    // Declared outside the block because they outlive its transaction. If the order is not found,
    // they stay empty and 0.
    QString tipo;
    int version = 0;
    {
        // The block commits the work rows and ends its transaction before OrderPosting starts.
        db::Transaction tr(database_, db::TransactionParams::posting());
        // Cleared for all users, not just kOwner, so the posting meets no instalments but those
        // inserted below.
        for (const char* table : {"X_MOVITEMP", "X_PARCETEMP"})
            db::Statement(tr, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))).execute();
        int parcela = 0;
        for (const auto& [due, value] : instalments) {
            db::Statement st(tr, QStringLiteral("INSERT INTO X_PARCETEMP (COD1, PARCELA, VENCIMENTO, VALOR, USUARIO) "
                                                "VALUES (GEN_ID(GEN_X_PARCETEMP_ID, 1), :P, :D, :V, :U)"));
            // PARCELA is text and counts from 1 in the order of the list.
            st.bind(QStringLiteral("P"), QString::number(++parcela));
            st.bind(QStringLiteral("D"), due);
            st.bind(QStringLiteral("V"), money(value));
            // Must be the same owner that OrderPosting is constructed with below.
            st.bind(QStringLiteral("U"), kOwner);
            st.execute();
        }
        db::Statement state(tr, QStringLiteral("SELECT TIPO, VERSAO FROM MOVIMENTO WHERE CODIGO = :V"));
        state.bind(QStringLiteral("V"), order);
        state.openCursor();
        if (state.fetch()) {
            // Trimmed so that column padding does not end up in the state handed to the posting.
            tipo = state.value(0).toString().trimmed();
            version = state.value(1).toInt();
        }
        state.closeCursor();
        tr.commit();
    }
    // The customer is the one in parties_; post, by contrast, puts its own customer in.
    orders_products::PostingDocument d = receivablestest::partiesDocument(parties_, day);
    d.mode = QStringLiteral("3");
    d.codigo = order;
    // Carries the TIPO and VERSAO just read from the saved order, so that the document describes
    // the order as it now stands.
    d.loaded = orders_products::DocumentState{tipo, version};
    d.order = true;
    d.payment = orders_products::PaymentTerms::Instalments;
    d.instalmentForm = QString::number(parties_.boleto);
    d.jaGravado = true;
    d.refazPagamento = true;
    orders_products::OrderPosting(database_, kOwner).post(d);
    // Skipped if the posting throws; both post and redoPayment clear these tables before they use
    // them, so leftovers do no harm there.
    for (const char* table : {"X_MOVITEMP", "X_PARCETEMP"})
        database_.executeImmediate(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

// Reads a single column of keys. Text that is not a whole number becomes 0, as toInt does on
// failure.
QList<int> ThisVersion::column(const QString& sql) {
    QList<int> out;
    for (const QString& v : upgradetest::selectColumn(database_, sql))
        out << v.toInt();
    return out;
}

} // namespace commissiontest
