#include "accounts_payables/CashPosting.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"
#include "shell/AmountBox.h"
#include "shell/Rights.h"
#include "shell/Session.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace accounts_payables {

namespace {

// Rights position that keeps the date of every posting at today for users who are no
// administrator.
constexpr int kDateFixedPosition = 134;

// Widths of the text columns the postings fill; a longer text is cut to its column, as the
// windows' boxes cut what they copy.
constexpr int kHistWidth = 50;
constexpr int kPlconWidth = 5;
constexpr int kNumdWidth = 10;
constexpr int kChequeWidth = 10;
constexpr int kParcWidth = 10;
constexpr int kNomforWidth = 60;
constexpr int kVendedorWidth = 50;

QVariant text(const QString& value, int width) {
    if (value.isEmpty())
        return {};   // empty text is stored as null, as the datasets store it
    return value.left(width);
}

// The columns of one new row, in the order they are written.
using Row = std::vector<std::pair<QString, QVariant>>;

// The account as the posting reads it before writing anything.
struct Account {
    QString conta;
    QString banco;
    QString titul;
    QString recur;
    QString descri;
    QString agencia;
};

class Posting {
public:
    Posting(db::Transaction& tr, CashPostingResult& result) : tr_(tr), result_(result) {}

    // ---- checks, all before the first write
    static void checkDate(const QDate& date) { checkPostingDate(date); }

    static double money(double amount) { return moneyAmount(amount); }
    // An amount that moves money one way only: less than none would move it the other way under
    // the posting's own name (a credit that takes money out, a payment that brings it in).
    static double unsignedMoney(double amount) {
        const double checked = money(amount);
        if (checked < 0)
            throw CashPostingRefusal(shell::kNegativeAmount);
        return checked;
    }

    Account account(const QString& conta) {
        checkAccountNumber(conta);
        db::Statement st(tr_, QStringLiteral("select CONTA, BANCO, TITUL, RECUR, DESCRI, AGENCIA from CONTAS "
                                             "where CONTA = :CONTA"));
        st.bind(QStringLiteral("CONTA"), conta);
        st.openCursor();
        if (!st.fetch())
            throw CashPostingRefusal(refusal::unknownAccount);
        Account a{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                  st.value(3).toString(), st.value(4).toString(), st.value(5).toString()};
        st.closeCursor();
        return a;
    }

    // ---- writes
    // Moves the balance of each account by its delta, accounts taken in the order of their
    // numbers so that two postings over the same accounts meet on the first one. The balance
    // moves in SQL on the row as stored, never read, added to and written back.
    void moveBalances(std::vector<std::pair<QString, double>> deltas) {
        std::sort(deltas.begin(), deltas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        db::Statement st(tr_, QStringLiteral("update CONTAS set SALDO = round(coalesce(SALDO, 0) + :DELTA, 2) "
                                             "where CONTA = :CONTA returning SALDO"));
        for (const auto& [conta, delta] : deltas) {
            st.bind(QStringLiteral("DELTA"), delta);
            st.bind(QStringLiteral("CONTA"), conta);
            st.execute();
            if (st.affectedRows() != 1)
                throw db::Error(QStringLiteral("A conta %1 não foi encontrada ao lançar o movimento.").arg(conta));
            result_.balances.insert(conta, st.value(0).toDouble());
        }
    }

    int insert(const QString& table, const QString& generator, const Row& row) {
        QStringList columns{QStringLiteral("CODIGO")};
        QStringList values{QStringLiteral("gen_id(%1, 1)").arg(generator)};
        for (const auto& [column, value] : row) {
            if (value.isNull())
                continue;
            columns << column;
            values << QLatin1Char(':') + column;
        }
        db::Statement st(tr_, QStringLiteral("insert into %1 (%2) values (%3) returning CODIGO")
                                  .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        for (const auto& [column, value] : row)
            if (!value.isNull())
                st.bind(column, value);
        st.execute();
        return st.value(0).toInt();
    }

    void caixa(const Row& row) { result_.caixa << insert(QStringLiteral("CAIXA"), QStringLiteral("GEN_CAIXA_ID"), row); }
    void lancre(const Row& row) {
        result_.journal << insert(QStringLiteral("LANCRE"), QStringLiteral("GEN_LANCRE_ID"), row);
    }
    void landeb(const Row& row) {
        result_.journal << insert(QStringLiteral("LANDEB"), QStringLiteral("GEN_LANDEB_ID"), row);
    }
    void bill(const Row& row) { result_.bill = insert(QStringLiteral("CONTASP"), QStringLiteral("GEN_CONTASP_ID"), row); }

    // The own cheque a payment hands the supplier, debited by the payment's CAIXA row (the last
    // one written), so that its clearing debits nothing more.
    void ownCheque(const Account& a, const BillPayment& p) {
        const OwnCheque& c = *p.ownCheque;
        result_.ownCheque = insert(QStringLiteral("PRED"), QStringLiteral("GEN_PRED_ID"),
                                   {{QStringLiteral("BANCO"), text(a.banco, 5)},
                                    {QStringLiteral("N_BANCO"), text(a.descri, 30)},
                                    {QStringLiteral("AGENCIA"), text(a.agencia, 5)},
                                    {QStringLiteral("CONTA"), a.conta},
                                    {QStringLiteral("EMITENTE"), text(p.bill.nomfor, 40)},
                                    {QStringLiteral("DATA"), p.date},
                                    {QStringLiteral("DTVEN"), c.dueDate},
                                    {QStringLiteral("VALOR"), text::roundMoney(c.value)},
                                    {QStringLiteral("DOCUMENTO"), text(c.number, 10)},
                                    {QStringLiteral("BAIXA"), QStringLiteral("0")},
                                    {QStringLiteral("CODCONTASP"), p.billCode ? QVariant(*p.billCode) : QVariant()},
                                    {QStringLiteral("CODCAIXA_EMISSAO"), result_.caixa.last()}});
    }

    // A reversal of a bill's payment gives back first the bill's own cheques that the bank has not
    // paid, the latest first, each one whole as far as the amount covers it: such a cheque is torn
    // up, the rest of the amount is money the supplier returns. A cheque cleared meanwhile stays;
    // the rest of the amount gives back, the latest first and each one whole as far as it goes, the
    // cheques the bank paid: such a cheque is marked (givenBackCleared), for its money came back with
    // this reversal and undoing its clearing would give it back a second time. The bill's cheques
    // are held from the start, so none is cleared or reversed elsewhere while this decides.
    struct OwnChequesGivenBack {
        double neverDebited = 0;   // what the torn-up cheques issued without a cash posting come to
        QList<int> cleared;        // PRED.CODIGO of the cleared cheques the rest of the amount covers
    };
    OwnChequesGivenBack cancelOwnCheques(int billCode, double amount) {
        db::Statement held(tr_, QStringLiteral("select CODIGO, VALOR, CODCAIXA_EMISSAO, BAIXA, CODCAIXA_ESTORNO from PRED "
                                               "where CODCONTASP = :BILL with lock"));
        held.bind(QStringLiteral("BILL"), billCode);
        held.openCursor();
        struct Cheque {
            int codigo;
            double value;
            bool debited;
            bool cleared;
            bool givenBack;
        };
        std::vector<Cheque> cheques;
        while (held.fetch())
            cheques.push_back({held.value(0).toInt(), text::roundMoney(held.value(1).toDouble()),
                               !held.value(2).isNull(), held.value(3).toString() == QLatin1String("1"),
                               !held.value(4).isNull()});
        held.closeCursor();
        std::sort(cheques.begin(), cheques.end(), [](const Cheque& a, const Cheque& b) { return a.codigo > b.codigo; });
        db::Statement cancel(tr_, QStringLiteral("delete from PRED where CODIGO = :CODIGO and BAIXA is distinct from '1'"));
        double left = amount;
        OwnChequesGivenBack out;
        for (const Cheque& c : cheques) {
            if (c.cleared || c.value > left + 0.001)
                continue;
            cancel.bind(QStringLiteral("CODIGO"), c.codigo);
            cancel.execute();
            if (cancel.affectedRows() != 1)
                continue;
            result_.cancelledOwnCheques << c.codigo;
            left = text::roundMoney(left - c.value);
            if (!c.debited)
                out.neverDebited += c.value;
        }
        for (const Cheque& c : cheques) {
            if (!c.cleared || c.givenBack || c.value > left + 0.001)
                continue;
            out.cleared << c.codigo;
            left = text::roundMoney(left - c.value);
        }
        out.neverDebited = text::roundMoney(out.neverDebited);
        return out;
    }

    // The cleared cheques whose money the reversal's credit row (the last CAIXA row written) gave
    // back.
    void markGivenBack(const QList<int>& cheques) {
        db::Statement mark(tr_, QStringLiteral("update PRED set CODCAIXA_ESTORNO = :CAIXA where CODIGO = :CODIGO"));
        for (int codigo : cheques) {
            mark.bind(QStringLiteral("CAIXA"), result_.caixa.last());
            mark.bind(QStringLiteral("CODIGO"), codigo);
            mark.execute();
        }
    }

    void log(const QString& entry) {
        if (!entry.isEmpty())
            shell::appendToActivityLog(tr_, entry);
    }

private:
    db::Transaction& tr_;
    CashPostingResult& result_;
};

// The columns every CAIXA row and its journal twin share.
Row movement(const Account& a, const QDate& date, const QString& hist, const QString& hist1, const QString& plcon,
             const QString& numd) {
    return {{QStringLiteral("BANCO"), text(a.banco, 5)},
            {QStringLiteral("CONTA"), a.conta},
            {QStringLiteral("DTLAN"), date},
            {QStringLiteral("HIST"), text(hist, kHistWidth)},
            {QStringLiteral("HIST1"), text(hist1, kHistWidth)},
            {QStringLiteral("PLCON"), text(plcon, kPlconWidth)},
            {QStringLiteral("NUMD"), text(numd, kNumdWidth)}};
}

Row with(Row row, std::initializer_list<std::pair<QString, QVariant>> more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

Row accountHolder(const Account& a) {
    return {{QStringLiteral("TITUL"), text(a.titul, 30)}, {QStringLiteral("RECUR"), text(a.recur, 30)}};
}

Row operator+(Row a, const Row& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Row receiptParty(const ReceiptParty& p) {
    return {{QStringLiteral("CODFOR"), p.customerCode},
            {QStringLiteral("NOMFOR"), text(p.customerName, kNomforWidth)},
            {QStringLiteral("PEDIDO"), p.pedido ? QVariant(*p.pedido) : QVariant()},
            {QStringLiteral("CODVEN"), p.sellerCode ? QVariant(*p.sellerCode) : QVariant()},
            {QStringLiteral("VENDEDOR"), text(p.sellerName, kVendedorWidth)}};
}

int supplierCode(const QString& codfor) {
    bool ok = false;
    const int code = codfor.trimmed().toInt(&ok);
    return ok ? code : 0;
}

// The journal's histories of a bill payment: the supplier's name, or the bill's own histories.
std::pair<QString, QString> journalHistory(const PaidBill& bill) {
    if (!bill.nomfor.isEmpty())
        return {bill.nomfor, bill.nomfor};
    return {bill.hist, bill.hist1};
}

std::pair<QString, QString> cashHistory(const PaidBill& bill, PaymentHistory rule) {
    if (bill.nomfor.isEmpty() || rule == PaymentHistory::SupplierOrBill)
        return journalHistory(bill);
    const bool ownNote = !bill.hist1.isEmpty() && bill.hist1 != bill.hist;
    return {bill.nomfor, ownNote ? bill.hist1 : bill.nomfor};
}

CashPostingResult run(db::Transaction& tr, const std::function<void(Posting&)>& steps) {
    CashPostingResult result;
    Posting posting(tr, result);
    steps(posting);
    return result;
}

// A debit and its journal twin, which names no supplier and takes the document as cheque number.
void debitWithoutSupplier(Posting& post, const Row& common, double amount, const QString& document) {
    post.caixa(with(common, {{QStringLiteral("DEBIT"), amount}}));
    post.landeb(with(common, {{QStringLiteral("DEBIT"), amount},
                              {QStringLiteral("N_CHEQUE"), text(document, kChequeWidth)},
                              {QStringLiteral("CODFOR"), 0}}));
}

// Whether an operation gives a negative amount a meaning: a commission payment, whose negative
// takes back a payment made in excess, and what settles a credit (a supplier's bill or a
// customer's receivable of a negative amount), whose money moves the other way.
enum class Sign { NotNegative, Either };

template <class Operation>
Sign signOf(const Operation&) {
    return Sign::NotNegative;
}
Sign signOf(const InstalmentReceipt& r) { return r.customerCredit ? Sign::Either : Sign::NotNegative; }
Sign signOf(const BillPayment& p) { return p.bill.supplierCredit() ? Sign::Either : Sign::NotNegative; }

// One operation on one account: the checks, the rows the steps write, then the account's balance
// moved by what the steps return and the operation's log entry.
template <class Operation, class Steps>
CashPostingResult onAccount(db::Transaction& tr, const Operation& op, Steps steps, Sign sign) {
    Posting::checkDate(op.date);
    const double amount = sign == Sign::Either ? Posting::money(op.amount) : Posting::unsignedMoney(op.amount);
    return run(tr, [&](Posting& post) {
        const Account a = post.account(op.conta);
        post.moveBalances({{a.conta, steps(post, a, amount)}});
        post.log(op.log);
    });
}

template <class Operation, class Steps>
CashPostingResult onAccount(db::Transaction& tr, const Operation& op, Steps steps) {
    return onAccount(tr, op, steps, signOf(op));
}

CashPostingResult payPerson(db::Transaction& tr, const PersonPayment& p, const QString& hist, Sign sign) {
    return onAccount(
        tr, p,
        [&](Posting& post, const Account& a, double amount) {
            const Row common = movement(a, p.date, hist, p.history, p.plcon, p.document) + accountHolder(a);
            debitWithoutSupplier(post, common, amount, p.document);
            return -amount;
        },
        sign);
}

} // namespace

QString receiptHistory(int order, const QString& customerName) {
    return QStringLiteral("PEDIDO Nº %1- %2").arg(order).arg(customerName);
}

QString receiptReversalHistory(int order) {
    return QStringLiteral("ESTORNO DO RECEBIMENTO DO PEDIDO Nº %1").arg(order);
}

QString ownChequeClearingHistory(const QString& number) {
    return QStringLiteral("BAIXA DO CHEQUE PRÉ Nº ") + number;
}

QString ownChequeClearingReversalHistory(const QString& number) {
    return QStringLiteral("ESTORNO DA BAIXA DO CHEQUE PRÉ Nº ") + number;
}

CashPosting::CashPosting(db::Transaction& transaction) : tr_(transaction) {
    // The account, the bill and the cheques a posting reads decide what it writes.
    if (!transaction.cannotMissCommittedRows())
        throw db::Error(QStringLiteral("Um lançamento no caixa precisa de uma transação de lançamento."));
}

CashPostingResult CashPosting::manualCredit(const ManualCredit& c) {
    return onAccount(tr_, c, [&](Posting& post, const Account& a, double amount) {
        const Row common = movement(a, c.date, c.history, c.history, c.plcon, c.document);
        post.caixa(with(common, {{QStringLiteral("CREDI"), amount}}));
        post.lancre(with(common, {{QStringLiteral("CREDI"), amount}, {QStringLiteral("CODFOR"), 0}}));
        return amount;
    });
}

CashPostingResult CashPosting::manualDebit(const ManualDebit& d) {
    return onAccount(tr_, d, [&](Posting& post, const Account& a, double amount) {
        const Row common = movement(a, d.date, d.history, d.history, d.plcon, d.document);
        debitWithoutSupplier(post, common, amount, d.document);
        // The expense is also a bill already paid, so that the payables reports list it.
        const QString noSupplier = QStringLiteral("Fornecedor Não Informado");
        post.bill({{QStringLiteral("CONTA"), QStringLiteral(" ")},
                   {QStringLiteral("CODFOR"), QStringLiteral("99999")},
                   {QStringLiteral("NOMFOR"), noSupplier},
                   {QStringLiteral("TITUL"), noSupplier},
                   {QStringLiteral("RECUR"), text(a.recur, 30)},
                   {QStringLiteral("PLCON"), text(d.plcon, kPlconWidth)},
                   {QStringLiteral("HIST"), text(d.expenseDescription, kHistWidth)},
                   {QStringLiteral("HIST1"), text(d.history, kHistWidth)},
                   {QStringLiteral("DEBIT"), amount},
                   {QStringLiteral("CREDI"), amount},
                   {QStringLiteral("DTLAN"), d.date},
                   {QStringLiteral("DTPAG"), d.date},
                   {QStringLiteral("PRED"), d.date},
                   {QStringLiteral("NUMD"), text(d.document, kNumdWidth)},
                   {QStringLiteral("PC"), QStringLiteral("1")}});
        return -amount;
    });
}

CashPostingResult CashPosting::instalmentReceipt(const InstalmentReceipt& r) {
    return onAccount(tr_, r, [&](Posting& post, const Account& a, double amount) {
        const QString hist = receiptHistory(r.order, r.party.customerName);
        const Row common = movement(a, r.date, hist, hist, kReceiptPlcon, {}) + accountHolder(a);
        post.caixa(with(common, {{QStringLiteral("CREDI"), amount}}));
        post.lancre(with(common + receiptParty(r.party), {{QStringLiteral("CREDI"), amount}}));
        return amount;
    });
}

CashPostingResult CashPosting::receiptReversal(const InstalmentReceipt& r) {
    return onAccount(tr_, r, [&](Posting& post, const Account& a, double amount) {
        const QString hist = receiptReversalHistory(r.order);
        const Row common = movement(a, r.date, hist, hist, kReceiptPlcon, {}) + accountHolder(a);
        // The receipt stays as it was; the reversal is a new debit and a negative credit.
        post.caixa(with(common, {{QStringLiteral("DEBIT"), amount}}));
        post.lancre(with(common + receiptParty(r.party), {{QStringLiteral("CREDI"), -amount}}));
        return -amount;
    });
}

CashPostingResult CashPosting::billPayment(const BillPayment& p) {
    if (p.ownCheque) {
        if (!p.ownCheque->dueDate.isValid())
            throw CashPostingRefusal(refusal::invalidDate);
        Posting::unsignedMoney(p.ownCheque->value);
    }
    return onAccount(tr_, p, [&](Posting& post, const Account& a, double amount) {
        requireOpenCashRegister(tr_, p.date);
        const PaidBill& b = p.bill;
        const auto [cashHist, cashHist1] = cashHistory(b, p.history);
        const auto [journalHist, journalHist1] = journalHistory(b);
        const QVariant parc = p.recordInstalment ? text(b.parc, kParcWidth) : QVariant();
        const QVariant cheque = text(p.chequeNumber, kChequeWidth);
        post.caixa(with(movement(a, p.date, cashHist, cashHist1, b.plcon, b.numd),
                        {{QStringLiteral("DEBIT"), amount},
                         {QStringLiteral("N_CHEQUE"), cheque},
                         {QStringLiteral("PARC"), parc}}));
        post.landeb(with(movement(a, p.date, journalHist, journalHist1, b.plcon, b.numd),
                         {{QStringLiteral("DEBIT"), amount},
                          {QStringLiteral("CODFOR"), supplierCode(b.codfor)},
                          {QStringLiteral("NOMFOR"), text(b.nomfor, kNomforWidth)},
                          {QStringLiteral("N_CHEQUE"), cheque},
                          {QStringLiteral("RECUR"), parc}}));
        if (p.ownCheque)
            post.ownCheque(a, p);
        return -amount;
    });
}

CashPostingResult CashPosting::severalBillsPayment(const SeveralBillsPayment& p) {
    Posting::checkDate(p.date);
    if (p.bills.isEmpty())
        throw CashPostingRefusal(refusal::noBills);
    // Each bill is paid at its own amount, a supplier's credit netted against the others.
    double total = 0;
    for (const PaidBill& b : p.bills)
        total += Posting::money(b.debit);
    total = text::roundMoney(total);
    if (total == 0)
        throw CashPostingRefusal(refusal::nothingToPay);
    requireOpenCashRegister(tr_, p.date);
    return run(tr_, [&](Posting& post) {
        const Account a = post.account(p.conta);
        const QVariant cheque = text(p.chequeNumber, kChequeWidth);
        for (const PaidBill& b : p.bills) {
            const auto [hist, hist1] = journalHistory(b);
            post.landeb(with(movement(a, p.date, hist, hist1, b.plcon, p.chequeNumber),
                             {{QStringLiteral("DEBIT"), text::roundMoney(b.debit)},
                              {QStringLiteral("CODFOR"), supplierCode(b.codfor)},
                              {QStringLiteral("NOMFOR"), text(b.nomfor, kNomforWidth)},
                              {QStringLiteral("N_CHEQUE"), cheque},
                              {QStringLiteral("RECUR"), p.recordInstalment ? text(b.parc, kParcWidth) : QVariant()}}));
        }
        // The total is classified under a bill it pays.
        post.caixa(with(movement(a, p.date, kSeveralBillsHistory, kSeveralBillsHistory, p.bills.first().plcon,
                                 p.chequeNumber),
                        {{QStringLiteral("DEBIT"), total},
                         {QStringLiteral("N_CHEQUE"), cheque},
                         {QStringLiteral("PARC"), p.recordInstalment ? QVariant(QStringLiteral("999")) : QVariant()}}));
        post.moveBalances({{a.conta, -total}});
        post.log(p.log);
    });
}

CashPostingResult CashPosting::billPaymentReversal(const BillPayment& p) {
    return onAccount(tr_, p, [&](Posting& post, const Account& a, double amount) {
        requireOpenCashRegister(tr_, p.date);
        const PaidBill& b = p.bill;
        // Own cheques that never left the account in the books come back without a credit.
        Posting::OwnChequesGivenBack cheques;
        if (p.billCode)
            cheques = post.cancelOwnCheques(*p.billCode, amount);
        const double credit = text::roundMoney(amount - cheques.neverDebited);
        if (credit == 0)
            return 0.0;
        const QVariant parc = p.recordInstalment ? text(b.parc, kParcWidth) : QVariant();
        const QVariant cheque = text(p.chequeNumber, kChequeWidth);
        const Row common =
            movement(a, p.date, kPaymentReversalHistory, kPaymentReversalHistory, b.plcon, b.numd);
        // The payment stays as it was; the reversal is a new credit and a negative debit.
        post.caixa(with(common, {{QStringLiteral("CREDI"), credit},
                                 {QStringLiteral("N_CHEQUE"), cheque},
                                 {QStringLiteral("PARC"), parc}}));
        const bool supplier = !b.nomfor.isEmpty();
        post.landeb(with(common, {{QStringLiteral("DEBIT"), -credit},
                                  {QStringLiteral("CODFOR"), supplier ? QVariant(supplierCode(b.codfor)) : QVariant()},
                                  {QStringLiteral("NOMFOR"), supplier ? text(b.nomfor, kNomforWidth) : QVariant()},
                                  {QStringLiteral("N_CHEQUE"), cheque},
                                  {QStringLiteral("RECUR"), parc}}));
        post.markGivenBack(cheques.cleared);
        return credit;
    });
}

CashPostingResult CashPosting::transfer(const Transfer& t) {
    Posting::checkDate(t.date);
    const double amount = Posting::unsignedMoney(t.amount);
    return run(tr_, [&](Posting& post) {
        const Account from = post.account(t.from);
        const Account to = post.account(t.to);
        post.caixa(with(movement(from, t.date, t.history, t.history, kTransferPlcon, t.document),
                        {{QStringLiteral("DEBIT"), amount}}));
        post.caixa(with(movement(to, t.date, t.history, t.history, kTransferPlcon, t.document),
                        {{QStringLiteral("CREDI"), amount}}));
        post.moveBalances({{from.conta, -amount}, {to.conta, amount}});
        post.log(t.log);
    });
}

CashPostingResult CashPosting::sellerCommissionPayment(const PersonPayment& p) {
    return payPerson(tr_, p, QStringLiteral("PAGAMENTO DO VENDEDOR  ") + p.payee, Sign::Either);
}

CashPostingResult CashPosting::architectCommissionPayment(const PersonPayment& p) {
    return payPerson(tr_, p, QStringLiteral("PGTO DO ARQUITETO ") + p.payee, Sign::Either);
}

CashPostingResult CashPosting::installerPayment(const PersonPayment& p) {
    return payPerson(tr_, p, QStringLiteral("Pgto mão de obra, conf. pedido n. ") + p.payee, Sign::NotNegative);
}

CashPostingResult CashPosting::ownChequeClearing(const OwnChequeClearing& c) {
    return onAccount(tr_, c, [&](Posting& post, const Account& a, double amount) {
        const Row common = movement(a, c.date, ownChequeClearingHistory(c.number), c.payee, c.plcon, c.number);
        post.caixa(with(common, {{QStringLiteral("DEBIT"), amount}, {QStringLiteral("N_CHEQUE"), text(c.number, kChequeWidth)}}));
        post.landeb(with(common, {{QStringLiteral("DEBIT"), amount},
                                  {QStringLiteral("CODFOR"), c.supplier},
                                  {QStringLiteral("NOMFOR"), text(c.payee, kNomforWidth)},
                                  {QStringLiteral("N_CHEQUE"), text(c.number, kChequeWidth)}}));
        return -amount;
    });
}

CashPostingResult CashPosting::ownChequeClearingReversal(const OwnChequeClearing& c) {
    return onAccount(tr_, c, [&](Posting& post, const Account& a, double amount) {
        const Row common =
            movement(a, c.date, ownChequeClearingReversalHistory(c.number), c.payee, c.plcon, c.number);
        // The clearing's debit stays; the reversal is a new credit and a negative debit.
        post.caixa(with(common, {{QStringLiteral("CREDI"), amount}, {QStringLiteral("N_CHEQUE"), text(c.number, kChequeWidth)}}));
        post.landeb(with(common, {{QStringLiteral("DEBIT"), -amount},
                                  {QStringLiteral("CODFOR"), c.supplier},
                                  {QStringLiteral("NOMFOR"), text(c.payee, kNomforWidth)},
                                  {QStringLiteral("N_CHEQUE"), text(c.number, kChequeWidth)}}));
        return amount;
    });
}

bool BalanceCorrection::changed() const { return std::abs(after - before) >= 0.005; }

std::optional<BalanceCorrection> CashPosting::correctBalance(const QString& conta) {
    // Holding the row first: a posting that moves this balance now waits for the correction.
    db::Statement hold(tr_, QStringLiteral("update CONTAS set SALDO = SALDO where CONTA = :CONTA returning SALDO"));
    hold.bind(QStringLiteral("CONTA"), conta);
    hold.execute();
    if (hold.affectedRows() != 1)
        return std::nullopt;
    BalanceCorrection c;
    c.conta = conta;
    c.before = text::roundMoney(hold.value(0).toDouble());
    db::Statement sum(tr_, QStringLiteral("select count(*), coalesce(sum(coalesce(CREDI, 0)), 0), "
                                          "coalesce(sum(coalesce(DEBIT, 0)), 0) from CAIXA where CONTA = :CONTA"));
    sum.bind(QStringLiteral("CONTA"), conta);
    sum.openCursor();
    sum.fetch();
    c.cashRows = sum.value(0).toInt();
    c.after = text::roundMoney(sum.value(1).toDouble() - sum.value(2).toDouble());
    sum.closeCursor();
    db::Statement store(tr_, QStringLiteral("update CONTAS set SALDO = :SALDO where CONTA = :CONTA"));
    store.bind(QStringLiteral("SALDO"), c.after);
    store.bind(QStringLiteral("CONTA"), conta);
    store.execute();
    return c;
}

bool controle1Option(db::Transaction& tr, int position) {
    db::Statement st(tr, QStringLiteral("select first 1 CONTROLE1 from PARAM"));
    st.openCursor();
    const QString flags = st.fetch() ? st.value(0).toString() : QString();
    st.closeCursor();
    return text::flagIs(flags, position, QLatin1Char('V'));
}

bool cashRegisterOpen(db::Transaction& tr, const QDate& day) {
    db::Statement st(tr, QStringLiteral("select first 1 CODIGO from CA_CAIXA where DTABE = :DIA and DTFEC is null"));
    st.bind(QStringLiteral("DIA"), day);
    st.openCursor();
    const bool open = st.fetch();
    st.closeCursor();
    return open;
}

void requireOpenCashRegister(db::Transaction& tr, const QDate& date) {
    if (controle1Option(tr, kCashRegisterOption) && !cashRegisterOpen(tr, date))
        throw CashPostingRefusal(refusal::noOpenCashRegister);
}

namespace {
std::function<void()>& beforeOwnCommit() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void setBeforeOwnCommit(std::function<void()> hook) { beforeOwnCommit() = std::move(hook); }

void runBeforeOwnCommit() {
    if (beforeOwnCommit())
        beforeOwnCommit()();
}

void postInOwnTransaction(db::Database& database, const std::function<void(db::Transaction&)>& operation,
                          const shell::LockRetry& retry) {
    shell::retryWhileLocked(retry,
                            QStringLiteral("Não foi possível gravar o lançamento: outra estação está lançando na mesma "
                                           "conta. Nada foi gravado; tente de novo em instantes."),
                            [&] {
                                db::Transaction tr(database, db::TransactionParams::posting(),
                                                   db::EndAction::Rollback);
                                operation(tr);
                                runBeforeOwnCommit();
                                tr.commit();
                            });
}

std::optional<shell::DrawnRow> firstDrawnRow(const CashPostingResult& result) {
    if (!result.caixa.isEmpty())
        return shell::DrawnRow{QStringLiteral("CAIXA"), QStringLiteral("CODIGO"), result.caixa.first(),
                               QStringLiteral("lançamento %1 do caixa").arg(result.caixa.first())};
    if (result.ownCheque)
        return shell::DrawnRow{QStringLiteral("PRED"), QStringLiteral("CODIGO"), *result.ownCheque,
                               QStringLiteral("cheque próprio de código %1").arg(*result.ownCheque)};
    return std::nullopt;
}

QString accountStatement(const QString& conta, const QDate& date) {
    return QStringLiteral("o extrato da conta %1 do dia %2 (Extrato de Conta Corrente)")
        .arg(conta.trimmed(), text::dateToStr(date));
}

QString postTellingLoss(db::Database& database, const std::function<CashPostingResult(db::Transaction&)>& operation,
                        const shell::PostingName& name, const QString& lookUp, const shell::LockRetry& retry) {
    CashPostingResult written;
    return shell::commitTellingLoss(
        [&] {
            postInOwnTransaction(
                database,
                [&](db::Transaction& tr) {
                    written = {};
                    written = operation(tr);
                },
                retry);
        },
        database, name, [&] { return firstDrawnRow(written); }, lookUp, retry);
}

bool PaidBill::supplierCredit() const { return text::roundMoney(debit) < 0; }

bool isMoneyAmount(double amount) { return db::numberRefusal(amount, kMoneyIntegerDigits, {}).isEmpty(); }

double moneyAmount(double amount, const QString& refusalText) {
    if (!isMoneyAmount(amount))
        throw CashPostingRefusal(refusalText);
    return text::roundMoney(amount);
}

void checkAccountNumber(const QString& conta) {
    if (conta.trimmed().isEmpty())
        throw CashPostingRefusal(refusal::noAccount);
    if (conta.size() > kAccountNumberWidth)
        throw CashPostingRefusal(refusal::unknownAccount);
}

void checkPostingDate(const QDate& date) {
    if (!date.isValid())
        throw CashPostingRefusal(refusal::invalidDate);
    if (postingDateFixed() && date != QDate::currentDate())
        throw CashPostingRefusal(refusal::dateLocked);
}

bool postingDateFixed() {
    const shell::LoggedUser& user = shell::currentUser();
    return shell::grantsPosition(user.libera, kDateFixedPosition) && !shell::isAdministrator(user.master);
}

} // namespace accounts_payables
