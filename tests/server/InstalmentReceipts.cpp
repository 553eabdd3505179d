#include "InstalmentReceipts.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/ReceiptPosting.h"
#include "shell/Session.h"
#include "shell/ConnectionConfig.h"

#include <QDate>
#include <QRandomGenerator>
#include <QThread>
#include <QVariantMap>

#include <cstdio>

namespace servertest {

namespace {

constexpr int kOwner = 1;

int insertRow(db::Transaction& tr, const QString& table, const QString& keyColumn, const QString& generator,
              const QVariantMap& row) {
    const int key = static_cast<int>(tr.genId(generator));
    QStringList names{keyColumn}, params{QStringLiteral(":K")};
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db::Statement st(tr, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    st.bind(QStringLiteral("K"), key);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    return key;
}

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString amountText(double amount) { return QString::number(amount, 'f', 2); }

receivables::Instalment readInstalment(db::Database& database, int codigo) {
    db::Transaction tr(database, db::TransactionParams{db::TransactionParams::Isolation::ReadCommitted, true, false, true});
    db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = :C").arg(receivables::instalmentColumns()));
    st.bind(QStringLiteral("C"), codigo);
    st.openCursor();
    st.fetch();
    return receivables::instalmentFrom(st);
}

} // namespace

ReceivableOrders prepareReceivables(db::Database& database, int orders, int instalmentsPerOrder) {
    ReceivableOrders r;
    int customer = 0, seller = 0, architect = 0, form = 0, product = 0;
    {
        db::Transaction tr(database);
        customer = insertRow(tr, QStringLiteral("CLIENTES"), QStringLiteral("CLI_NUMERO"), QStringLiteral("GEN_CLIENTES_ID"),
                             {{QStringLiteral("CLI_NOME"), QStringLiteral("JOÃO DA OBRA")},
                              {QStringLiteral("CLI_CPF"), QStringLiteral("529.982.247-25")},
                              {QStringLiteral("CLI_TIPO"), 1},
                              {QStringLiteral("CLI_DATA_CADASTRO"), QDate(2020, 5, 4)}});
        seller = insertRow(tr, QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"),
                           {{QStringLiteral("NOME"), QStringLiteral("MARIA VENDEDORA")}, {QStringLiteral("SETOR"), QStringLiteral("1")},
                            {QStringLiteral("DTADM"), QDate(2019, 3, 1)}});
        architect = insertRow(tr, QStringLiteral("ARQUITETO"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQUITETO_ID"),
                              {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}});
        form = insertRow(tr, QStringLiteral("TABDESH"), QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"),
                         {{QStringLiteral("DESCRI"), QStringLiteral("Boleto")}});
        product = insertRow(tr, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"),
                            {{QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")},
                             {QStringLiteral("LINHA"), QStringLiteral("3")}, {QStringLiteral("COMISSAO1"), 5.0}});
        db::Statement account(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI) values (:C, '341', 'CAIXA')"));
        account.bind(QStringLiteral("C"), r.conta);
        account.execute();
        tr.commit();
    }
    const double total = 500.0 * instalmentsPerOrder;
    for (int o = 0; o < orders; ++o) {
        {
            db::Transaction tr(database);
            insertRow(tr, QStringLiteral("X_MOVITEMP"), QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"),
                      {{QStringLiteral("USUARIO"), kOwner}, {QStringLiteral("COD_PRODUTO"), QString::number(product)},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA DE GRANITO")}, {QStringLiteral("LINHA"), QStringLiteral("3")},
                       {QStringLiteral("QTDE"), 1.0}, {QStringLiteral("PRECO_UNIT"), total},
                       {QStringLiteral("TOTAL_VISTA"), total}, {QStringLiteral("UN"), QStringLiteral("PC")},
                       {QStringLiteral("AMBIENTE"), QStringLiteral("COZINHA")}});
            for (int k = 1; k <= instalmentsPerOrder; ++k)
                insertRow(tr, QStringLiteral("X_PARCETEMP"), QStringLiteral("COD1"), QStringLiteral("GEN_X_PARCETEMP_ID"),
                          {{QStringLiteral("PARCELA"), QString::number(k)},
                           {QStringLiteral("VENCIMENTO"), QDate::currentDate().addMonths(k)},
                           {QStringLiteral("VALOR"), 500.0},
                           {QStringLiteral("USUARIO"), kOwner}});
            tr.commit();
        }
        orders_products::PostingDocument d;
        d.mode = QStringLiteral("1");
        d.order = true;
        d.payment = orders_products::PaymentTerms::Instalments;
        d.customer = customer;
        d.customerName = QStringLiteral("JOÃO DA OBRA");
        d.date = QDate::currentDate();
        d.sellerCode = QString::number(seller);
        d.sellerName = QStringLiteral("MARIA VENDEDORA");
        d.architectCode = QString::number(architect);
        d.architectName = QStringLiteral("ANA ARQUITETA");
        d.architectPercent = 5;
        d.address = {QStringLiteral("Casa"), QStringLiteral("Rua das Pedras, 10"), {}, QStringLiteral("Centro"),
                     QStringLiteral("Cachoeiro"), QStringLiteral("ES"), QStringLiteral("(28) 3522-0000"), {}, {}, {}};
        d.instalmentForm = QString::number(form);
        d.userName = QStringLiteral("OPERADOR");
        r.orders << orders_products::OrderPosting(database, kOwner).post(d).codigo;
        db::Transaction tr(database);
        for (const char* table : {"X_MOVITEMP", "X_PARCETEMP"}) {
            db::Statement clear(tr, QStringLiteral("delete from %1 where USUARIO = :U").arg(QLatin1String(table)));
            clear.bind(QStringLiteral("U"), kOwner);
            clear.execute();
        }
        db::Statement rows(tr, QStringLiteral("select CODIGO from CONTASR where C_VENDA = :V order by DTVEN"));
        rows.bind(QStringLiteral("V"), r.orders.last());
        rows.openCursor();
        while (rows.fetch())
            r.instalments << rows.value(0).toInt();
        rows.closeCursor();
        tr.commit();
    }
    return r;
}

int runInstalmentReceipts(const QStringList& a) {
    const QString location = a.value(0);
    const int station = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const QString conta = a.value(3);
    QList<int> instalments;
    for (const QString& code : a.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
        instalments << code.toInt();
    auto database = db::Database::attach(
        location, shell::workstationLogin(qEnvironmentVariable("TARVO_STATION_USER"), qEnvironmentVariable("TARVO_STATION_PASSWORD")));
    // A user of its own per workstation (its own line of the activity log), holding no right.
    shell::setCurrentUser({QStringLiteral("%1").arg(station + 1, 5, 10, QLatin1Char('0')),
                           QStringLiteral("ESTACAO %1").arg(station + 1), QString(), QStringLiteral("N")});
    QRandomGenerator random(static_cast<quint32>(1000 + station));
    receivables::ReceiptPosting posting(*database, shell::LockRetry{400, 20});
    const QDate today = QDate::currentDate();
    for (int r = 0; r < rounds; ++r) {
        const int codigo = instalments[static_cast<int>(random.bounded(static_cast<quint32>(instalments.size())))];
        const receivables::Instalment shown = readInstalment(*database, codigo);
        // The cashier looks at the row a moment before pressing the button.
        QThread::usleep(random.bounded(3000u));
        receivables::ReceiptEntry entry;
        entry.date = today;
        entry.dateText = text::dateToStr(today);
        entry.conta = conta;
        const bool whole = random.bounded(2u) == 0;
        try {
            if (!shown.settled()) {
                const double left = shown.balance();
                entry.amount = whole || left < 0.02 ? left : text::roundMoney(left / 2);
                entry.amountText = text::formatNumber(QStringLiteral("%10.2n"), entry.amount);
                const receivables::ReceiptResult result = posting.receive(shown, entry);
                say(QStringLiteral("RECEIVED %1 %2 %3").arg(codigo).arg(amountText(entry.amount)).arg(result.cash->caixa.value(0)));
            } else {
                entry.amount = whole ? shown.valorPg : qMin(100.0, shown.valorPg);
                entry.amountText = text::formatNumber(QStringLiteral("%10.2n"), entry.amount);
                const receivables::ReceiptResult result =
                    posting.reverse(shown, entry, receivables::ReversalKind::Settled);
                say(QStringLiteral("REVERSED %1 %2 %3").arg(codigo).arg(amountText(entry.amount)).arg(result.cash->caixa.value(0)));
            }
        } catch (const receivables::ReceiptRefusal& refusal) {
            if (refusal.text() != receivables::message::changedElsewhere)
                throw std::runtime_error(refusal.text().toStdString());
            say(QStringLiteral("STALE %1").arg(codigo));
        } catch (const db::Error& e) {
            if (!e.isLockConflict())
                throw;
            say(QStringLiteral("BUSY %1").arg(codigo));
        }
    }
    return 0;
}

} // namespace servertest
