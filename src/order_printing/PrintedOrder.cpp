/*
 * Derives the texts that order printouts share from a filled PrintedOrder, and reads the database
 * rows those texts are built from. The read functions run one query each within the caller's
 * transaction and either fill fields of the order or company or return a row, a text or a list.
 * The text functions touch no database; they combine the stored rows, the fields taken from the
 * window and the option string. Since the option checks look at the order's control string, the
 * parameters have to be in place before a footer or delivery term is asked for. A missing row is
 * not an error here: it surfaces as empty texts and zeros.
 */
#include "order_printing/PrintedOrder.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/WorkRows.h"

#include <algorithm>

namespace order_printing {

namespace {

const QString kWalkInCpf = QStringLiteral("000.000.000-00");

// A column that is absent from the row or null gives an empty text, so callers need no check for a
// row that was not found. Keys are case-sensitive and must match the column name exactly.
QString textOf(const QVariantMap& row, const char* column) { return row.value(QString::fromLatin1(column)).toString(); }

// The first row of a statement, its columns by name; empty when there is none.
QVariantMap firstRow(db::Transaction& tr, const QString& sql, const QString& param = {}, const QVariant& value = {}) {
    db::Statement st(tr, sql);
    // Statements without a placeholder leave the parameter name empty, and nothing is bound for
    // them.
    if (!param.isEmpty())
        st.bind(param, value);
    return st.firstRow();
}

} // namespace

bool PrintedOrder::option(int position) const { return text::flagIs(controle, position, QLatin1Char('V')); }
QString PrintedOrder::movimentoText(const char* column) const { return textOf(movimento, column); }
QString PrintedOrder::clienteText(const char* column) const { return textOf(cliente, column); }
QString PrintedOrder::vendedorText(const char* column) const { return textOf(vendedorRow, column); }
QString PrintedOrder::arquitetoText(const char* column) const { return textOf(arquitetoRow, column); }

QString documentKind(const PrintedOrder& order) {
    return order.pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO");
}

QString customerName(const PrintedOrder& order) {
    // The comparison is with the punctuated form, so a CPF held as bare digits would not match.
    // When the customer row is empty the CPF is empty too, and the result is the register's empty
    // name, not the typed one.
    return order.clienteText("CLI_CPF") == kWalkInCpf ? order.clienteDigitado : order.clienteText("CLI_NOME");
}

QString customerStreet(const PrintedOrder& order) {
    const QVariant number = order.cliente.value(QStringLiteral("CLI_NUM"));
    QString street = order.clienteText("CLI_ENDERECO");
    // An absent column gives an invalid variant and a database null a null one; both leave the
    // street without its comma. A stored 0 is a value and prints as ", 0".
    if (!number.isNull() && number.isValid())
        street += QStringLiteral(", ") + number.toString();
    return street;
}

QString customerAddressLine(const PrintedOrder& order) {
    // The separators are fixed, so empty columns still leave theirs behind. Street "Rua A" with
    // number 12, district "Centro", city "Santos" and state "SP" gives "Rua A, 12, Centro -
    // Santos-SP".
    return customerStreet(order) + QStringLiteral(", ") + order.clienteText("CLI_BAIRRO") + QStringLiteral(" - ") +
           order.clienteText("CLI_CIDADE") + QLatin1Char('-') + order.clienteText("CLI_UF");
}

QString siteStreet(const PrintedOrder& order) {
    QString street = order.movimentoText("ENDERECO");
    const QString complement = order.movimentoText("COMPLEMENTO");
    if (!complement.isEmpty())
        street += QStringLiteral(", Compl.: ") + complement;
    return street;
}

QString companyAddressLine(const Company& c) {
    return c.endereco + QStringLiteral(" - Fone: ") + c.telefone + QStringLiteral(" CEP: ") + c.cep + QStringLiteral(" - ") +
           c.bairro + QStringLiteral(" - ") + c.cidade + QLatin1Char('-') + c.estado + QStringLiteral(" - ") + c.email;
}

QString sellerAddressLine(const PrintedOrder& order) {
    return order.vendedorText("END_EMP") + QStringLiteral(" Bairro: ") + order.vendedorText("BAIRRO_EMP") +
           QStringLiteral(" - CEP: ") + order.vendedorText("CEP_EMP") + QStringLiteral(" - ") +
           order.vendedorText("CIDADE_EMP") + QStringLiteral(" - Fone: ") + order.vendedorText("TELE_EMP");
}

QString footerLine(const PrintedOrder& order, bool sellerAddressAllowed) {
    // Tested first so that pre-printed paper wins when option 25 is on as well.
    if (order.option(controle::kFormularioPronto))
        return {};
    if (sellerAddressAllowed && order.option(controle::kEnderecoVendedor))
        return sellerAddressLine(order);
    return companyAddressLine(order.empresa);
}

QString deliveryTerm(const PrintedOrder& order, bool honourOption13) {
    if (honourOption13 && order.option(controle::kSemDiasUteis))
        return order.prazoEntrega;
    return order.prazoEntrega + QStringLiteral(" Dias Úteis");
}

QString instalmentLabel(const PrintedOrder& order, const Instalment& instalment) {
    // The count is the size of the order's whole list, not the highest number in it, so the list
    // must be complete before any label is made.
    return order.numero + QLatin1Char('-') + QString::number(order.parcelas.size()) + QLatin1Char('/') + instalment.parcela;
}

void sortInstalments(QVector<Instalment>& instalments) {
    // Stability keeps instalments with equal numbers, such as "1" and "01", in the order they
    // arrived. For example "10", "A", "2" becomes "2", "10", "A".
    std::stable_sort(instalments.begin(), instalments.end(), [](const Instalment& a, const Instalment& b) {
        bool okA = false, okB = false;
        const qlonglong na = a.parcela.trimmed().toLongLong(&okA);
        const qlonglong nb = b.parcela.trimmed().toLongLong(&okB);
        // Just one of the two is a number here. Deciding this before comparing values keeps the
        // ordering consistent, which the sort requires; an empty number fails the conversion and
        // falls among the texts.
        if (okA != okB)
            return okA;   // numbers first
        return okA ? na < nb : a.parcela < b.parcela;
    });
}

void readCompany(db::Transaction& tr, Company& c) {
    // With several company rows the lowest CODIGO is taken. With none, every field is overwritten
    // with an empty value.
    const QVariantMap row = firstRow(tr, QStringLiteral(
        "SELECT FIRST 1 NOME, SITE, ENDERECO, TELEFONE, CEP, BAIRRO, CIDADE, ESTADO, EMAIL, TIPO, LOGO "
        "FROM EMPRESA ORDER BY CODIGO"));
    c.nome = textOf(row, "NOME");
    c.site = textOf(row, "SITE");
    c.endereco = textOf(row, "ENDERECO");
    c.telefone = textOf(row, "TELEFONE");
    c.cep = textOf(row, "CEP");
    c.bairro = textOf(row, "BAIRRO");
    c.cidade = textOf(row, "CIDADE");
    c.estado = textOf(row, "ESTADO");
    c.email = textOf(row, "EMAIL");
    c.tipo = textOf(row, "TIPO");
    c.logo = row.value(QStringLiteral("LOGO")).toByteArray();
}

void readParameters(db::Transaction& tr, PrintedOrder& order) {
    const QVariantMap row = firstRow(tr, QStringLiteral(
        "SELECT FIRST 1 CONTROLE, NVIAS, DIAS_ENTREGA, FRASE, FICHA_CONTROLE, VERCOLO, INDICE_COLOCACAO FROM PARAM"));
    order.controle = textOf(row, "CONTROLE");
    order.nvias = row.value(QStringLiteral("NVIAS")).toInt();
    order.diasEntrega = row.value(QStringLiteral("DIAS_ENTREGA")).toInt();
    order.frase = textOf(row, "FRASE");
    order.fichaControle = textOf(row, "FICHA_CONTROLE");
    order.verColo = textOf(row, "VERCOLO");
    order.indiceColocacao = row.value(QStringLiteral("INDICE_COLOCACAO")).toDouble();
}

void readTexts(db::Transaction& tr, PrintedOrder& order) {
    const QVariantMap row = firstRow(tr, QStringLiteral("SELECT FIRST 1 ORCAMENTO, COND_PGTO, PEDIDO FROM TEXTOS"));
    order.textoOrcamento = textOf(row, "ORCAMENTO");
    order.textoCondPgto = textOf(row, "COND_PGTO");
    order.textoPedido = textOf(row, "PEDIDO");
}

QVariantMap readSeller(db::Transaction& tr, const QString& name) {
    // An empty name returns an empty row without a query. Names need not be unique, so the lowest
    // CODIGO decides between people who share one.
    if (name.isEmpty())
        return {};
    return firstRow(tr, QStringLiteral("SELECT FIRST 1 EMAIL, CELULAR, END_EMP, BAIRRO_EMP, CEP_EMP, CIDADE_EMP, TELE_EMP "
                                       "FROM FUNCIONARIOS WHERE NOME = :NOME ORDER BY CODIGO"),
                    QStringLiteral("NOME"), name);
}

QVariantMap readArchitect(db::Transaction& tr, const QString& name) {
    if (name.isEmpty())
        return {};
    return firstRow(tr, QStringLiteral("SELECT FIRST 1 CELULAR, TELEFONE FROM ARQUITETO WHERE DESCRICAO = :D ORDER BY CODIGO"),
                    QStringLiteral("D"), name);
}

QVariantMap readCustomer(db::Transaction& tr, const QString& code) {
    bool ok = false;
    const int number = code.trimmed().toInt(&ok);
    // The code arrives as text: " 42 " looks up customer 42, while an empty or non-numeric one
    // gives an empty row without a query.
    if (!ok)
        return {};
    return firstRow(tr, QStringLiteral("SELECT * FROM CLIENTES WHERE CLI_NUMERO = :N"), QStringLiteral("N"), number);
}

QString readPaymentForm(db::Transaction& tr, const QVariant& code, bool cashList) {
    bool ok = false;
    const int number = code.toString().trimmed().toInt(&ok);
    if (!ok)
        return {};
    // Both lists live in one table, so the code alone does not tell them apart; PLCON selects the
    // list. The null case needs its own statement because SQL equality never matches null.
    const QVariantMap row = firstRow(tr, cashList ? QStringLiteral("SELECT DESCRI FROM TABDESH WHERE CODIGO = :C AND PLCON = 'X'")
                                                  : QStringLiteral("SELECT DESCRI FROM TABDESH WHERE CODIGO = :C AND PLCON IS NULL"),
                                     QStringLiteral("C"), number);
    return textOf(row, "DESCRI");
}

QVector<Instalment> readInstalments(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral("SELECT PARCELA, VENCIMENTO, VALOR FROM X_PARCETEMP WHERE USUARIO = :USUARIO ORDER BY COD1"));
    // The table holds rows of several users, so the owner must be bound before the cursor opens.
    st.bind(QStringLiteral("USUARIO"), shell::workrows::owner());
    st.openCursor();
    QVector<Instalment> out;
    // Values are read by position and must follow the order of the SELECT list. A null due date
    // becomes an invalid QDate.
    while (st.fetch())
        out.append(Instalment{st.value(0).toString(), st.value(1).toDateTime().date(), st.value(2).toDouble()});
    st.closeCursor();
    // The query's COD1 order only settles ties, since the stable sort then arranges the rows by
    // instalment number.
    sortInstalments(out);
    return out;
}

} // namespace order_printing
