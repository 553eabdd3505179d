/*
 * Writes a generated shop's accounts, receipts, supplier bills and transfers so that the books
 * agree with one another. fillCashBook inserts the accounts, copies the paid instalments already
 * in CONTASR into the cash book and the credit journal, then loads the suppliers and hands over to
 * writeBillsAndTransfers, which draws the bills row by row through a Writer. The Writer commits
 * when that function returns, and the balances are summed after that, so these steps must keep
 * their order. Bills and transfers share one seeded generator, so adding or moving a draw changes
 * the rows after it.
 */
#include "scale/CashBook.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "scale/ShopData.h"

#include <QDate>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace scale {

namespace {

struct Account {
    const char* conta;
    const char* banco;
    const char* descri;
};
// The cash register, two banks and a savings account.
const Account kAccounts[] = {{"1001", "000", "CAIXA LOJA"},
                             {"2001", "341", "ITAU C/C"},
                             {"3001", "237", "BRADESCO C/C"},
                             {"4001", "341", "ITAU POUPANCA"}};
// Paired by index with kBillNotes: the kind drawn for a bill, 0 to 5, picks its account code here
// and its note there, so both lists must cover that range.
const char* const kExpenses[] = {"5010", "5020", "5030", "5040", "5050", "5060"};
const char* const kBillNotes[] = {"COMPRA DE CHAPAS", "FRETE", "MANUTENCAO DE MAQUINAS", "ENERGIA", "INSUMOS",
                                  "DISCOS DE CORTE"};

constexpr int kRowsPerTransaction = 100000;

double cents(double v) { return std::round(v * 100.0) / 100.0; }

// The statements that write the rows of one money movement, in a transaction renewed every so
// many rows so that none grows without end.
class Writer {
public:
    explicit Writer(db::Database& database) : database_(database) { renew(); }
    ~Writer() { tr_->commit(); }

    void caixa(const QVariantMap& v) { run(caixa_, v); }
    void landeb(const QVariantMap& v) { run(landeb_, v); }
    void bill(const QVariantMap& v) { run(bill_, v); }
    void cheque(const QVariantMap& v) { run(cheque_, v); }

private:
    // The count is taken after the row is executed and runs over the four tables together, so the
    // 100000th row still belongs to the transaction it closes. A bill and its cash-book row may
    // therefore fall on either side of a commit.
    void run(std::unique_ptr<db::Statement>& st, const QVariantMap& v) {
        st->bind(v);
        st->execute();
        if (++rows_ % kRowsPerTransaction == 0) {
            tr_->commit();
            renew();
        }
    }
    // On the first call, from the constructor, the statements are still null and are created;
    // later calls move them to the new transaction, which is opened before the old one is
    // destroyed, so no statement is left pointing at a dead one.
    void renew() {
        auto next = std::make_unique<db::Transaction>(database_);
        auto make = [&](std::unique_ptr<db::Statement>& st, const char* sql) {
            if (st)
                st->setTransaction(*next);
            else
                st = std::make_unique<db::Statement>(*next, QString::fromUtf8(sql));
        };
        make(caixa_, "INSERT INTO CAIXA (CODIGO, BANCO, CONTA, DEBIT, CREDI, DTLAN, HIST, HIST1, PLCON, NUMD, N_CHEQUE, PARC) "
                     "VALUES (GEN_ID(GEN_CAIXA_ID, 1), :BANCO, :CONTA, :DEBIT, :CREDI, :DTLAN, :HIST, :HIST1, :PLCON, "
                     ":NUMD, :N_CHEQUE, :PARC)");
        // PARC goes into RECUR here and HIST fills both text columns, so the map for this
        // statement carries neither CREDI nor HIST1.
        make(landeb_, "INSERT INTO LANDEB (CODIGO, BANCO, CONTA, RECUR, DEBIT, DTLAN, HIST, HIST1, PLCON, NUMD, N_CHEQUE, "
                      "CODFOR, NOMFOR) VALUES (GEN_ID(GEN_LANDEB_ID, 1), :BANCO, :CONTA, :PARC, :DEBIT, :DTLAN, :HIST, "
                      ":HIST, :PLCON, :NUMD, :N_CHEQUE, :CODFOR, :NOMFOR)");
        make(bill_, "INSERT INTO CONTASP (CODIGO, BANCO, CONTA, CODFOR, NOMFOR, DEBIT, CREDI, DTLAN, DTPAG, HIST, HIST1, "
                    "PLCON, NUMD, PRED, PC, PARC) VALUES (GEN_ID(GEN_CONTASP_ID, 1), :BANCO, :CONTA, :CODFOR, :NOMFOR, :DEBIT, :CREDI, :DTLAN, "
                    ":DTPAG, :HIST, :HIST1, :PLCON, :NUMD, :PRED, :PC, :PARC)");
        make(cheque_, "INSERT INTO PRED (CODIGO, BANCO, N_BANCO, CONTA, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO, BAIXA, "
                      "DTBAIXA) VALUES (GEN_ID(GEN_PRED_ID, 1), :BANCO, :N_BANCO, :CONTA, :EMITENTE, :DATA, :DTVEN, :VALOR, "
                      ":DOCUMENTO, :BAIXA, :DTBAIXA)");
        if (tr_)
            tr_->commit();
        tr_ = std::move(next);
    }

    db::Database& database_;
    // Declared before the statements so that it is destroyed after them: members go in reverse
    // order.
    std::unique_ptr<db::Transaction> tr_;
    std::unique_ptr<db::Statement> caixa_, landeb_, bill_, cheque_;
    long long rows_ = 0;
};

void execute(db::Database& database, const QString& sql) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    st.execute();
    tr.commit();
}

// Finds the account by its number. An unknown number gives the first account, the cash register,
// rather than an error, so the literals passed in must match kAccounts.
const Account& accountOf(const QString& conta) {
    for (const Account& a : kAccounts)
        if (conta == QLatin1String(a.conta))
            return a;
    return kAccounts[0];
}

struct Supplier {
    QString code, name;
};

// Bills spread over the ten years and a few months ahead; those due before today were paid,
// some by a post-dated cheque, but for a few left overdue. Then the transfers.
void writeBillsAndTransfers(db::Database& database, const std::vector<Supplier>& suppliers, std::mt19937& random,
                            const QDate& first, const QDate& today, int bills) {
    auto uniform = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    auto real = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    Writer w(database);
    const long long span = first.daysTo(today.addDays(90));
    int cheque = 0;
    for (int n = 0; n < bills; ++n) {
        // With 1000 bills over 3740 days, bill 500 falls due 1870 days after the first day. The
        // last bill stays short of the ninety days ahead, and the 64-bit product keeps large
        // counts from overflowing.
        const QDate due = first.addDays(static_cast<long long>(n) * span / std::max(1, bills));
        const Supplier& supplier = suppliers[static_cast<size_t>(uniform(0, static_cast<int>(suppliers.size()) - 1))];
        const double amount = cents(real(50, 5000));
        const int kind = uniform(0, 5);
        const QString plcon = QString::fromLatin1(kExpenses[kind]);
        const QString note = QString::fromLatin1(kBillNotes[kind]);
        const QString numd = QStringLiteral("NF %1").arg(n + 1);
        const QString parc = QStringLiteral("%1/3").arg(n % 3 + 1);
        // The chance is drawn just for bills already due, since && stops at the first false; about
        // 2 in 100 of those stay overdue.
        const bool paid = due < today && real(0, 1) < 0.98;
        // Up to three days early or late, but never in the future: a bill due yesterday with +3
        // drawn is paid today. Unpaid bills get a null date.
        const QDate payday = paid ? std::min(today, due.addDays(uniform(-3, 3))) : QDate();
        // Six in ten go to 2001, three to 3001 and one to the cash register. It is drawn for
        // unpaid bills too, whose row then leaves bank and account null.
        const double r = real(0, 1);
        const Account& account = accountOf(QString::fromLatin1(r < 0.6 ? "2001" : r < 0.9 ? "3001" : "1001"));
        const bool byCheque = paid && QLatin1String(account.conta) == QLatin1String("2001") && real(0, 1) < 0.15;
        // Numbers advance for bills paid by cheque alone, so they run without gaps from 000001.
        const QString chequeNumber = byCheque ? QStringLiteral("%1").arg(++cheque, 6, 10, QLatin1Char('0')) : QString();
        // DEBIT is what is owed and CREDI what has been paid, so the two are equal on a paid bill.
        // PRED holds the due date, DTPAG the payment day and DTLAN an entry thirty days before the
        // due date.
        w.bill({{QStringLiteral("BANCO"), paid ? QVariant(QString::fromLatin1(account.banco)) : QVariant()},
                {QStringLiteral("CONTA"), paid ? QVariant(QString::fromLatin1(account.conta)) : QVariant()},
                {QStringLiteral("CODFOR"), supplier.code},
                {QStringLiteral("NOMFOR"), supplier.name.left(45)},
                {QStringLiteral("DEBIT"), amount},
                {QStringLiteral("CREDI"), paid ? amount : 0.0},
                {QStringLiteral("DTLAN"), due.addDays(-30)},
                {QStringLiteral("DTPAG"), paid ? QVariant(payday) : QVariant()},
                {QStringLiteral("HIST"), note},
                {QStringLiteral("HIST1"), numd},
                {QStringLiteral("PLCON"), plcon},
                {QStringLiteral("NUMD"), numd},
                {QStringLiteral("PRED"), due},
                {QStringLiteral("PC"), paid ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("PARC"), parc}});
        if (!paid)
            continue;
        // What the cash-book row and the journal row share; each copy below adds the two
        // parameters that its own statement needs besides.
        const QVariantMap movement{{QStringLiteral("BANCO"), QString::fromLatin1(account.banco)},
                                   {QStringLiteral("CONTA"), QString::fromLatin1(account.conta)},
                                   {QStringLiteral("DEBIT"), amount},
                                   {QStringLiteral("DTLAN"), payday},
                                   {QStringLiteral("HIST"), supplier.name.left(50)},
                                   {QStringLiteral("PLCON"), plcon},
                                   {QStringLiteral("NUMD"), numd},
                                   {QStringLiteral("N_CHEQUE"), byCheque ? QVariant(chequeNumber) : QVariant()},
                                   {QStringLiteral("PARC"), parc}};
        QVariantMap row = movement;
        row.insert({{QStringLiteral("CREDI"), QVariant()}, {QStringLiteral("HIST1"), numd}});
        w.caixa(row);
        QVariantMap journal = movement;
        journal.insert({{QStringLiteral("CODFOR"), supplier.code.toInt()}, {QStringLiteral("NOMFOR"), supplier.name.left(60)}});
        w.landeb(journal);
        if (byCheque) {
            // A bill paid 40 days ago has its cheque cashed 10 days ago, with BAIXA 1; one paid 10
            // days ago is still open, with BAIXA 0 and no DTBAIXA.
            const QDate cashed = payday.addDays(30);
            w.cheque({{QStringLiteral("BANCO"), QString::fromLatin1(account.banco)},
                      {QStringLiteral("N_BANCO"), QString::fromLatin1(account.descri)},
                      {QStringLiteral("CONTA"), QString::fromLatin1(account.conta)},
                      {QStringLiteral("EMITENTE"), supplier.name.left(40)},
                      {QStringLiteral("DATA"), payday},
                      {QStringLiteral("DTVEN"), cashed},
                      {QStringLiteral("VALOR"), amount},
                      {QStringLiteral("DOCUMENTO"), chequeNumber},
                      {QStringLiteral("BAIXA"), cashed < today ? QStringLiteral("1") : QStringLiteral("0")},
                      {QStringLiteral("DTBAIXA"), cashed < today ? QVariant(cashed) : QVariant()}});
        }
    }

    // Change for the cash register every week and savings every month, as transfers.
    auto transfer = [&](const Account& from, const Account& to, const QDate& day, double amount, int number) {
        // One row for each side with the same amount and number, the debit on the source and the
        // credit on the target, so that a transfer leaves the sum of the balances unchanged. The
        // sides are told apart by address, so from and to must be different entries.
        for (const Account* a : {&from, &to})
            w.caixa({{QStringLiteral("BANCO"), QString::fromLatin1(a->banco)},
                     {QStringLiteral("CONTA"), QString::fromLatin1(a->conta)},
                     {QStringLiteral("DEBIT"), a == &from ? QVariant(amount) : QVariant()},
                     {QStringLiteral("CREDI"), a == &to ? QVariant(amount) : QVariant()},
                     {QStringLiteral("DTLAN"), day},
                     {QStringLiteral("HIST"), QStringLiteral("TRANSFERENCIA ENTRE CONTAS")},
                     {QStringLiteral("HIST1"), QStringLiteral("TRANSFERENCIA ENTRE CONTAS")},
                     {QStringLiteral("PLCON"), QStringLiteral("0000")},
                     {QStringLiteral("NUMD"), QStringLiteral("T%1").arg(number)},
                     {QStringLiteral("N_CHEQUE"), QVariant()},
                     {QStringLiteral("PARC"), QVariant()}});
    };
    // Runs on from the weekly to the monthly transfers, so that no T number repeats.
    int number = 0;
    for (QDate d = first; d < today; d = d.addDays(7))
        transfer(kAccounts[1], kAccounts[0], d, cents(real(300, 1500)), ++number);
    for (QDate d = first; d < today; d = d.addMonths(1))
        transfer(kAccounts[2], kAccounts[3], d, cents(real(1000, 5000)), ++number);
}

} // namespace

QString mainAccount() { return QStringLiteral("2001"); }

void fillCashBook(db::Database& database, const ShopSizes& sizes) {
    std::mt19937 random(sizes.seed + 7);
    const QDate today = QDate::currentDate();
    const QDate first = today.addYears(-10);

    for (const Account& a : kAccounts)
        execute(database, QStringLiteral("INSERT INTO CONTAS (CONTA, BANCO, DESCRI, AGENCIA, TITUL, RECUR) "
                                         "VALUES ('%1', '%2', '%3', '0001', 'MARMORARIA', 'PROPRIO')")
                              .arg(QLatin1String(a.conta), QLatin1String(a.banco), QLatin1String(a.descri)));

    // Every instalment received, into the banks mostly and the cash register, as the receipt posts it.
    const QString receiptAccount = QStringLiteral(
        "CASE WHEN MOD(R.CODIGO, 10) < 5 THEN '2001' WHEN MOD(R.CODIGO, 10) < 8 THEN '3001' ELSE '1001' END");
    const QString history = QStringLiteral("SUBSTRING('PEDIDO Nº ' || R.C_VENDA || '- ' || R.CLIENTE FROM 1 FOR 50)");
    // HIST_PGTO '1' marks a paid instalment. The account follows from the last digit of its key: 0
    // to 4 gives 2001, 5 to 7 gives 3001, 8 or 9 the cash register. Being derived and not drawn,
    // it comes out the same in this insert and the next, so both books put a receipt on one
    // account.
    execute(database, QStringLiteral("INSERT INTO CAIXA (CODIGO, BANCO, CONTA, TITUL, RECUR, CREDI, DTLAN, HIST, HIST1, PLCON) "
                                     "SELECT GEN_ID(GEN_CAIXA_ID, 1), A.BANCO, A.CONTA, A.TITUL, A.RECUR, R.VALOR_PG, "
                                     "R.DTPGTO, %1, %1, '1010' FROM CONTASR R JOIN CONTAS A ON A.CONTA = %2 "
                                     "WHERE R.HIST_PGTO = '1' ORDER BY R.DTPGTO, R.CODIGO")
                          .arg(history, receiptAccount));
    execute(database, QStringLiteral("INSERT INTO LANCRE (CODIGO, BANCO, CONTA, TITUL, RECUR, CREDI, DTLAN, HIST, HIST1, "
                                     "PLCON, CODFOR, NOMFOR, PEDIDO) SELECT GEN_ID(GEN_LANCRE_ID, 1), A.BANCO, A.CONTA, "
                                     "A.TITUL, A.RECUR, R.VALOR_PG, R.DTPGTO, %1, %1, '1010', R.C_CLIENTE, R.CLIENTE, R.C_VENDA "
                                     "FROM CONTASR R JOIN CONTAS A ON A.CONTA = %2 WHERE R.HIST_PGTO = '1' "
                                     "ORDER BY R.DTPGTO, R.CODIGO")
                          .arg(history, receiptAccount));

    std::vector<Supplier> suppliers;
    {
        db::Transaction tr(database);
        db::Statement st(tr, QStringLiteral("SELECT CODIGO, RAZAO FROM FORNECEDORES ORDER BY CODIGO"));
        st.openCursor();
        // Codes are padded to five digits, 7 as 00007, for the bills; the debit journal turns them
        // back into a number.
        while (st.fetch())
            suppliers.push_back({QStringLiteral("%1").arg(st.value(0).toInt(), 5, 10, QLatin1Char('0')), st.value(1).toString()});
        st.closeCursor();
    }
    // The bills draw an index from 0 to the size less one, which needs at least one supplier.
    if (suppliers.empty())
        suppliers.push_back({QStringLiteral("00001"), QStringLiteral("FORNECEDOR")});

    writeBillsAndTransfers(database, suppliers, random, first, today, sizes.bills);
    // Each account's balance is the sum of its cash book.
    execute(database, QStringLiteral("UPDATE CONTAS C SET SALDO = (SELECT ROUND(SUM(COALESCE(CREDI, 0) - "
                                     "COALESCE(DEBIT, 0)), 2) FROM CAIXA WHERE CONTA = C.CONTA)"));
}

} // namespace scale
