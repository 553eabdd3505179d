/*
 * Stores and reads back the numbered rows of RECIBO and shapes the amount in words and the address
 * lines printed on them. ReceiptBook keeps only the database reference: each call opens its own
 * transaction and commits it. Adding and changing first check the date and amount, then share one
 * function that binds the columns; both reads share one that maps a row back. ReceiptBook does not
 * build the words or address lines, so the caller fills those fields beforehand.
 */
#include "receivables/Receipts.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/AmountBox.h"
#include "shell/KeyCounters.h"
#include "shell/U_DM.h"

namespace receivables {

namespace {

// Several workstations saving receipts at once wait for each other's commit for a few seconds.
const shell::LockRetry kReceiptNumberRetry{100, 40};

// The order matters: readReceipt takes the values by position, 0 to 11, and the insert in add
// lists its parameters in the same order. A column added here must be added in both.
const QString kReceiptColumns = QStringLiteral("NUMERO, DATA, HISTORICO, VALORE, VALOR, CODCLI, CLIENTE, ENDERECO1, ENDERECO2, "
                                        "EMITENTE, CPF_CNPJ, USUARIO");

// Serves the insert and the update alike, so both statements must name all twelve parameters.
void bindReceiptColumns(db::Statement& st, const Receipt& r) {
    st.bind(QStringLiteral("NUMERO"), r.numero);
    st.bind(QStringLiteral("DATA"), r.data);
    // Cut to the column's room, since the database refuses a longer text: of 310 characters the
    // first 300 are stored.
    st.bind(QStringLiteral("HISTORICO"), r.historico.left(kHistoricoLength));
    st.bind(QStringLiteral("VALORE"), r.valore);
    st.bind(QStringLiteral("VALOR"), r.valor);
    st.bind(QStringLiteral("CODCLI"), r.codcli);
    st.bind(QStringLiteral("CLIENTE"), r.cliente.left(kClienteLength));
    st.bind(QStringLiteral("ENDERECO1"), r.endereco1.left(kAddressLength));
    st.bind(QStringLiteral("ENDERECO2"), r.endereco2.left(kAddressLength));
    st.bind(QStringLiteral("EMITENTE"), r.emitente.left(kEmitenteLength));
    st.bind(QStringLiteral("CPF_CNPJ"), r.cpfCnpj.left(kCpfCnpjLength));
    st.bind(QStringLiteral("USUARIO"), r.usuario.left(35));
}

// The SQL must select kReceiptColumns. An invalid numero means the statement has no NUMERO
// parameter, as in first(); no row found gives an empty result.
std::optional<Receipt> readReceipt(db::Database& database, const QString& sql, const QVariant& numero) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    if (numero.isValid())
        st.bind(QStringLiteral("NUMERO"), numero);
    st.openCursor();
    std::optional<Receipt> out;
    if (st.fetch()) {
        Receipt r;
        r.numero = st.value(0).toInt();
        r.data = st.value(1).toDate();
        r.historico = st.value(2).toString();
        r.valore = st.value(3).toString();
        r.valor = st.value(4).toDouble();
        r.codcli = st.value(5).toInt();
        r.cliente = st.value(6).toString();
        r.endereco1 = st.value(7).toString();
        r.endereco2 = st.value(8).toString();
        r.emitente = st.value(9).toString();
        r.cpfCnpj = st.value(10).toString();
        r.usuario = st.value(11).toString();
        out = r;
    }
    st.closeCursor();
    tr.commit();
    return out;
}

// A receipt is written only with a date and an amount its columns keep; nothing is written, and no
// number drawn, for any other.
void checkReceipt(const Receipt& r) {
    if (!r.data.isValid())
        throw accounts_payables::CashPostingRefusal(accounts_payables::refusal::invalidDate);
    // A receipt of less than nothing acknowledges no payment.
    if (accounts_payables::moneyAmount(r.valor) < 0)
        throw accounts_payables::CashPostingRefusal(shell::kNegativeAmount);
}

} // namespace

std::array<QString, 2> amountInWords(double amount) {
    const QString words = TDM::ValorPorExtenso(amount).trimmed().toUpper();
    // The cut falls at a fixed position, even inside a word. A text of 150 characters fills both
    // lines and loses its last 10; one of 50 leaves the second line empty.
    return {words.left(kWordsLineLength), words.mid(kWordsLineLength, kWordsLineLength)};
}

QString addressLine1(const QString& endereco, const QString& numero) {
    const QString street = endereco.trimmed();
    const QString number = numero.trimmed();
    // The comma appears only when both parts are present. The cut comes last, so a street of 58
    // characters plus the comma and blank already takes all 60 and the number drops off.
    return (number.isEmpty() || street.isEmpty() ? street + number : street + QStringLiteral(", ") + number).left(kAddressLength);
}

QString addressLine2(const QString& bairro, const QString& cidade, const QString& uf) {
    // Parts are joined as given, and the separators stay even when a part is empty: "CENTRO",
    // "SANTOS" and "SP" give "CENTRO - SANTOS-SP".
    return bairro + QStringLiteral(" - ") + cidade + QLatin1Char('-') + uf;
}

int ReceiptBook::add(const Receipt& receipt) {
    checkReceipt(receipt);
    db::Transaction tr(database_, db::TransactionParams::posting());
    // A number already in the caller's receipt is ignored; the copy takes the drawn one, which the
    // caller learns from the return value.
    Receipt r = receipt;
    r.numero = static_cast<int>(shell::highestPlusOne(tr, QStringLiteral("RECIBO"), QStringLiteral("NUMERO"), kReceiptNumberRetry));
    db::Statement st(tr, QStringLiteral("insert into RECIBO (%1) values (:NUMERO, :DATA, :HISTORICO, :VALORE, :VALOR, "
                                        ":CODCLI, :CLIENTE, :ENDERECO1, :ENDERECO2, :EMITENTE, :CPF_CNPJ, :USUARIO)")
                            .arg(kReceiptColumns));
    bindReceiptColumns(st, r);
    st.execute();
    tr.commit();
    return r.numero;
}

bool ReceiptBook::change(const Receipt& r) {
    checkReceipt(r);
    db::Transaction tr(database_, db::TransactionParams::posting());
    db::Statement st(tr, QStringLiteral("update RECIBO set DATA = :DATA, HISTORICO = :HISTORICO, VALORE = :VALORE, "
                                        "VALOR = :VALOR, CODCLI = :CODCLI, CLIENTE = :CLIENTE, ENDERECO1 = :ENDERECO1, "
                                        "ENDERECO2 = :ENDERECO2, EMITENTE = :EMITENTE, CPF_CNPJ = :CPF_CNPJ, "
                                        "USUARIO = :USUARIO where NUMERO = :NUMERO"));
    // Here the receipt's number only picks the row in the where clause; the update never alters
    // it.
    bindReceiptColumns(st, r);
    st.execute();
    // Zero rows means the receipt was deleted in the meantime: nothing is written, and the caller
    // gets false instead of an exception.
    const bool changed = st.affectedRows() == 1;
    tr.commit();
    return changed;
}

void ReceiptBook::remove(int numero) {
    db::Transaction tr(database_);
    db::Statement st(tr, QStringLiteral("delete from RECIBO where NUMERO = :NUMERO"));
    st.bind(QStringLiteral("NUMERO"), numero);
    st.execute();
    tr.commit();
}

std::optional<Receipt> ReceiptBook::read(int numero) {
    return readReceipt(database_, QStringLiteral("select %1 from RECIBO where NUMERO = :NUMERO").arg(kReceiptColumns), numero);
}

// Ascending order makes the single row fetched the lowest number; the statement takes no
// parameter, hence the empty value passed.
std::optional<Receipt> ReceiptBook::first() {
    return readReceipt(database_, QStringLiteral("select first 1 %1 from RECIBO order by NUMERO").arg(kReceiptColumns), {});
}

} // namespace receivables
