#include "CommissionFixture.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "shell/PasswordHash.h"
#include "support/FirstValue.h"

#include <QDialog>

namespace commissionstest {

namespace {

constexpr int kOwner = 1;   // whose work rows hold the order being posted

} // namespace

CommissionFixture::CommissionFixture() {
    setCompanyName();
    customer = addRegisterRow(QStringLiteral("CLIENTES"),
                               {{QStringLiteral("CLI_NOME"), QStringLiteral("JOÃO DA OBRA")},
                                {QStringLiteral("CLI_CPF"), QStringLiteral("529.982.247-25")},
                                {QStringLiteral("CLI_TIPO"), 1},
                                {QStringLiteral("CLI_DATA_CADASTRO"), QDate(2020, 5, 4)}},
                               QStringLiteral("CLI_NUMERO"));
    seller = addRegisterRow(QStringLiteral("FUNCIONARIOS"),
                             {{QStringLiteral("NOME"), QStringLiteral("MARIA VENDEDORA")},
                              {QStringLiteral("SETOR"), QStringLiteral("1")},
                              {QStringLiteral("DTADM"), QDate(2019, 3, 1)}},
                             QStringLiteral("CODIGO"));
    architect = addRegisterRow(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}},
                                QStringLiteral("CODIGO"));
    boleto = addRegisterRow(QStringLiteral("TABDESH"), {{QStringLiteral("DESCRI"), QStringLiteral("Boleto")}},
                             QStringLiteral("CODIGO"));
    product = addRegisterRow(QStringLiteral("PRODUTOS"),
                              {{QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")},
                               {QStringLiteral("LINHA"), QStringLiteral("3")},
                               {QStringLiteral("COMISSAO1"), 5.0}},
                              QStringLiteral("CODIGO"));
    addRegisterRow(QStringLiteral("TABDES"), {{QStringLiteral("DESCRI"), QStringLiteral("COMISSOES")},
                                               {QStringLiteral("PLCON"), QStringLiteral("3050")}},
                    QStringLiteral("CODIGO"));
    addAccount(QStringLiteral("101"), 1000.0);
}

void CommissionFixture::setCompanyName() {
    t.exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA MODELO'"));
}

int CommissionFixture::postOrder(const QList<QPair<QDate, double>>& instalments, const QDate& orderDate) {
    double total = 0;
    for (const auto& [due, amount] : instalments)
        total += amount;
    addRowWithKey(QStringLiteral("X_MOVITEMP"),
                  {{QStringLiteral("USUARIO"), kOwner}, {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")}, {QStringLiteral("LINHA"), QStringLiteral("3")},
                   {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("PRECO_UNIT"), total}, {QStringLiteral("TOTAL_VISTA"), total},
                   {QStringLiteral("UN"), QStringLiteral("PC")}, {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    int parcela = 0;
    for (const auto& [due, amount] : instalments)
        addRowWithKey(QStringLiteral("X_PARCETEMP"),
                      {{QStringLiteral("PARCELA"), QString::number(++parcela)}, {QStringLiteral("VENCIMENTO"), due},
                       {QStringLiteral("VALOR"), amount}, {QStringLiteral("USUARIO"), kOwner}},
                      QStringLiteral("COD1"), QStringLiteral("GEN_X_PARCETEMP_ID"));
    orders_products::PostingDocument d;
    d.mode = QStringLiteral("1");
    d.order = true;
    d.payment = orders_products::PaymentTerms::Instalments;
    d.customer = customer;
    d.customerName = QStringLiteral("JOÃO DA OBRA");
    d.date = orderDate;
    d.sellerCode = QString::number(seller);
    d.sellerName = QStringLiteral("MARIA VENDEDORA");
    d.architectCode = QString::number(architect);
    d.architectName = QStringLiteral("ANA ARQUITETA");
    d.architectPercent = 5;
    d.address = {QStringLiteral("Casa"), QStringLiteral("Rua das Pedras, 10"), QString(), QStringLiteral("Centro"),
                 QStringLiteral("Cachoeiro"), QStringLiteral("ES"), QStringLiteral("(28) 3522-0000"),
                 QStringLiteral("29300-000"), QStringLiteral("João"), QString()};
    d.instalmentForm = QString::number(boleto);
    d.userName = QStringLiteral("OPERADOR");
    const int codigo = orders_products::OrderPosting(t.db(), kOwner).post(d).codigo;
    // The next order's work rows start empty, as the order window leaves them after a save.
    t.exec(QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = 1"));
    t.exec(QStringLiteral("DELETE FROM X_PARCETEMP WHERE USUARIO = 1"));
    return codigo;
}

void CommissionFixture::releaseInstalment(int order, const QDate& due, const QDate& received, double amount) {
    db::Transaction tr(t.db());
    for (const char* table : {"COMISSOES", "COMIARQ"}) {
        db::Statement st(tr, QStringLiteral("update %1 set DATA_PGTO = :D, VALOR_PGTO = :V, HIST_PGTO = '1' where CODIGO = "
                                            "(select first 1 CODIGO from %1 where C_VENDA = :O and DATA_VENCIMENTO = :DV "
                                            "and HIST_PGTO = '0' order by CODIGO)")
                                 .arg(QLatin1String(table)));
        st.bind(QStringLiteral("D"), received);
        st.bind(QStringLiteral("V"), amount);
        st.bind(QStringLiteral("O"), order);
        st.bind(QStringLiteral("DV"), due);
        st.execute();
    }
    tr.commit();
}

double CommissionFixture::ledgerBalance(const QString& table, const QString& person, const QString& basis,
                                        const QDate& before) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, QStringLiteral("select coalesce(sum(case when TIPO = '0' then -COMISSAO_ARQ else COMISSAO_ARQ end), 0) "
                                        "from %1 where CODVEN = :C and %2 < :B")
                             .arg(table, basis));
    st.bind(QStringLiteral("C"), person);
    st.bind(QStringLiteral("B"), before);
    st.openCursor();
    return st.fetch() ? st.value(0).toDouble() : 0.0;
}

void CommissionFixture::addUser(const QString& code, const QString& name, const QString& password, bool administrator) {
    addRow(QStringLiteral("USUARIOS"), {{QStringLiteral("CODIGO"), code},
                                        {QStringLiteral("NOME"), name},
                                        {QStringLiteral("SENHA"), shell::hashPassword(password, shell::kMinPasswordIterations)},
                                        {QStringLiteral("LIBERA"), QString(140, QLatin1Char('S'))},
                                        {QStringLiteral("MASTER"), administrator ? QStringLiteral("S") : QStringLiteral("N")}});
}

void CommissionFixture::setDateBasis(const QString& sellers, const QString& architects) {
    db::Transaction tr(t.db());
    db::Statement st(tr, QStringLiteral("UPDATE PARAM SET CM_VENDEDOR = :S, CM_ARQUITETO = :A"));
    st.bind(QStringLiteral("S"), sellers);
    st.bind(QStringLiteral("A"), architects);
    st.execute();
    tr.commit();
}

report::Document CommissionFixture::printed(QAbstractButton* button) {
    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    testsupport::click(button);
    return doc;
}

QStringList CommissionFixture::column(const report::Document& doc, const char* item) {
    QStringList texts;
    for (const report::Page& p : doc.pages)
        for (const report::Element* e : p.findAll(QString::fromLatin1(item)))
            texts << e->text();
    return texts;
}

QString CommissionFixture::single(const report::Document& doc, const char* item) {
    for (auto page = doc.pages.rbegin(); page != doc.pages.rend(); ++page)
        if (const report::Element* e = page->find(QString::fromLatin1(item)))
            return e->text();
    return QStringLiteral("<none>");
}

} // namespace commissionstest
