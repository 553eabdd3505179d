// The server stops and starts again between two postings of a workstation, or while one is
// writing: the workstation is told once, in the program's words, that the connection was lost;
// nothing of the posting it met is stored; its next posting attaches again and stores right. The
// connection cut at a posting's commit, before the server receives it or after it answers (an
// order, a receipt, a bill paid, a cash entry, a transfer, a purchase receipt, a register's new
// record): the user is told whether it was stored, looked up by what it drew, and nothing is
// stored twice.

#include "CuttingProxy.h"
#include "PrivateServer.h"
#include "ShopFixture.h"
#include "StationWork.h"

#include "../receivables/ReceivableOrders.h"

#include "accounts_payables/BillSettlement.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/NewerSettlement.h"
#include "accounts_payables/WindowPosting.h"
#include "operations/InstallerPayment.h"
#include "operations/ProductionOrders.h"
#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Guarded.h"
#include "platform/text/Format.h"
#include "platform/ui/ScriptedMessages.h"
#include "purchasing_stock/ProductReceipt.h"
#include "purchasing_stock/SlabReceipt.h"
#include "receivables/ChequeTransfer.h"
#include "receivables/ChequeWindowParts.h"
#include "receivables/Instalment.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/U_Corconta.h"
#include "registers/FieldEdits.h"
#include "registers/U_Arquiteto.h"
#include "reports/CommissionPayment.h"
#include "shell/ConnectionConfig.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <tuple>

using orders_products::OrderPosting;
using orders_products::PaymentTerms;
using orders_products::PostingDocument;
using orders_products::PostingResult;

namespace {

const QString kLost = QStringLiteral(
    "A conexão com o servidor foi perdida (o servidor parou ou foi reiniciado, ou a rede caiu). O que estava sendo "
    "feito não foi gravado. Verifique se o servidor está ligado e tente de novo: o sistema se conecta outra vez sozinho.");

// A posting as the window runs it, what the user is shown when it fails.
QStringList shownBy(const std::function<void()>& posting) {
    ui::ScriptedMessages messages;
    ui::Messages::setHost(&messages);
    ui::runGuarded(posting);
    ui::Messages::setHost(nullptr);
    return messages.texts();
}

// The database's location as a workstation reaches it through a proxy that can cut the connection
// at the commit.
QString throughProxy(const servertest::CuttingProxy& proxy, QString location) {
    return location.replace(QStringLiteral("/%1:").arg(servertest::server().port()),
                            QStringLiteral("/%1:").arg(proxy.port()));
}

// The workstation's attachment through that proxy.
std::unique_ptr<db::Database> attachThrough(const servertest::CuttingProxy& proxy, const QString& location) {
    const db::ConnectOptions user = servertest::server().workstationUser();
    return db::Database::attach(throughProxy(proxy, location), shell::workstationLogin(user.user, user.password));
}

class LostServer : public servertest::ShopFixture {
protected:
    LostServer() : rows(servertest::prepareShop(*admin, 1, kStartStock)) {
        const db::ConnectOptions user = servertest::server().workstationUser();
        station = db::Database::attach(location, shell::workstationLogin(user.user, user.password));
        product = rows.products.value(0);
    }

    // The quote the workstation's work rows make, turned into a cash order.
    PostingDocument orderOf(const PostingResult& quote) const {
        PostingDocument d = servertest::productQuote(rows);
        d.mode = QStringLiteral("2");
        d.codigo = quote.codigo;
        d.loaded = quote.stored;
        d.order = true;
        d.payment = PaymentTerms::Cash;
        return d;
    }

    // What the postings leave, as the administrator reads it.
    QString stored() {
        QStringList out;
        for (const QString& sql : {QStringLiteral("select count(*), coalesce(sum(VALOR), 0) from MOVIMENTO"),
                                   QStringLiteral("select count(*), coalesce(sum(QTDE), 0) from MOVIMENTO1"),
                                   QStringLiteral("select count(*) from CONTASR"),
                                   QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)})
            for (const QVariant& v : rowsOf(sql).value(0))
                out << v.toString();
        return out.join(QLatin1Char(' '));
    }

    QStringList shown(const std::function<void()>& posting) { return shownBy(posting); }

    servertest::ShopRows rows;
    std::unique_ptr<db::Database> station;
    int product = 0;
};

} // namespace

TEST_F(LostServer, BetweenTwoPostingsTheNextIsToldOnceAndTheOneAfterStoresRight) {
    servertest::typeItem(*station, 1, product, 2);
    const PostingResult first = OrderPosting(*station, 1).post(servertest::productQuote(rows));
    OrderPosting(*station, 1).post(orderOf(first));
    // A window's list, open on the workstation's attachment all along.
    db::Transaction window(*station);
    db::Query products(window);
    products.setSql(QStringLiteral("select CODIGO, SALDO_M2 from PRODUTOS order by CODIGO"));
    products.open();
    servertest::typeItem(*station, 1, product, 3);
    const QString before = stored();

    servertest::server().restart();
    QStringList told = shown([&] { OrderPosting(*station, 1).post(servertest::productQuote(rows)); });
    EXPECT_EQ(told, QStringList{kLost});
    EXPECT_EQ(stored(), before);

    told = shown([&] {
        const PostingResult quote = OrderPosting(*station, 1).post(servertest::productQuote(rows));
        const PostingResult order = OrderPosting(*station, 1).post(orderOf(quote));
        EXPECT_TRUE(order.contrato.has_value());
    });
    EXPECT_EQ(told, QStringList{});
    EXPECT_EQ(single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble(),
              kStartStock - 2 - 3);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO where TIPO = '2'")).toInt(), 2);
    expectWholeDocuments();

    // The window's list opens again on the attachment of now.
    told = shown([&] {
        products.close();
        products.open();
        EXPECT_EQ(products.fieldByName(QStringLiteral("SALDO_M2")).asFloat(), kStartStock - 5);
    });
    EXPECT_EQ(told, QStringList{});
}

TEST_F(LostServer, WhileAPostingWritesItIsToldOnceAndNothingOfItIsStored) {
    servertest::typeItem(*station, 1, product, 2);
    const PostingResult quote = OrderPosting(*station, 1).post(servertest::productQuote(rows));
    const QString before = stored();

    QStringList told = shown([&] {
        OrderPosting posting(*station, 1);
        posting.setBeforeCommit([](db::Transaction&, const PostingResult&) { servertest::server().restart(); });
        posting.post(orderOf(quote));
    });
    // The restart met the commit: the posting looked, and found the order's new items absent.
    EXPECT_EQ(told, QStringList{QStringLiteral("A conexão com o servidor caiu enquanto o pedido era gravado. O sistema "
                                               "se conectou outra vez e conferiu: nada dele foi gravado. Grave-o de novo.")});
    EXPECT_EQ(stored(), before);

    told = shown([&] { OrderPosting(*station, 1).post(orderOf(quote)); });
    EXPECT_EQ(told, QStringList{});
    EXPECT_EQ(single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble(),
              kStartStock - 2);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASR")).toInt(), 1);
    expectWholeDocuments();
}

// A window's transaction had written a row and not committed it when the server restarted: the
// row went with the connection, and nothing the transaction writes after it is committed without
// it until the window rolls it back.
TEST_F(LostServer, WhatAnOpenTransactionWroteGoesWithTheConnectionAndNothingIsCommittedWithoutIt) {
    db::Transaction window(*station);
    const auto write = [&](const QString& mark) {
        db::Statement st(window, QStringLiteral("insert into X_MOVITEMP (COD1, USUARIO, DESCRICAO) "
                                                "values (gen_id(GEN_X_MOVITEMP_ID, 1), 9, :D)"));
        st.bind(QStringLiteral("D"), mark);
        st.execute();
    };
    const auto lostSaid = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const db::Error& e) {
            return e.message() == kLost && db::userMessage(e) == kLost;
        }
        return false;
    };
    write(QStringLiteral("A"));
    servertest::server().restart();
    EXPECT_TRUE(lostSaid([&] { write(QStringLiteral("B")); }));
    EXPECT_TRUE(lostSaid([&] { write(QStringLiteral("C")); }));
    EXPECT_TRUE(lostSaid([&] { window.commit(); }));
    window.rollback();
    write(QStringLiteral("D"));
    window.commit();
    QStringList stored;
    for (const QVariantList& row : rowsOf(QStringLiteral("select DESCRICAO from X_MOVITEMP where USUARIO = 9 order by COD1")))
        stored << row.value(0).toString();
    EXPECT_EQ(stored, QStringList{QStringLiteral("D")});
}

namespace {

struct LookupKind {
    const char* name;
    db::TransactionParams params;
};

db::TransactionParams readOnly() {
    db::TransactionParams p = db::TransactionParams::readCommitted();
    p.readOnly = true;
    return p;
}

} // namespace

// Lookups a window opened before the restart, in each kind of transaction a window reads in: the
// one that meets the loss tells it once and reads at its next try; the others read at their first,
// as the attachment was replaced meanwhile. Only what was written goes with the connection.
TEST_F(LostServer, LookupsOpenThroughARestartAreToldOnceAndReadAtTheirNextTry) {
    const std::vector<LookupKind> kinds = {{"read committed", db::TransactionParams::readCommitted()},
                                           {"read-only", readOnly()},
                                           {"snapshot", db::TransactionParams::snapshot()}};
    const QString stock = QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = :CODIGO");
    for (std::size_t first = 0; first < kinds.size(); ++first) {
        SCOPED_TRACE(kinds[first].name);
        std::vector<std::unique_ptr<db::Transaction>> windows;
        std::vector<std::unique_ptr<db::Query>> lookups;
        for (const LookupKind& kind : kinds) {
            windows.push_back(std::make_unique<db::Transaction>(*station, kind.params));
            lookups.push_back(std::make_unique<db::Query>(*windows.back()));
            lookups.back()->setSql(stock);
            lookups.back()->setParam(QStringLiteral("CODIGO"), product);
            lookups.back()->open();
        }
        servertest::server().restart();
        const auto lookUp = [&](std::size_t k) {
            return shown([&] {
                lookups[k]->close();
                lookups[k]->open();
                EXPECT_EQ(lookups[k]->fieldByName(QStringLiteral("SALDO_M2")).asFloat(), kStartStock) << kinds[k].name;
            });
        };
        EXPECT_EQ(lookUp(first), QStringList{kLost});
        EXPECT_EQ(lookUp(first), QStringList{});
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (k == first)
                continue;
            EXPECT_EQ(lookUp(k), QStringList{}) << kinds[k].name;
        }
    }
}

// A list scrolled after the restart says so once; it keeps the rows it had read, scrolled again it
// says nothing more, whether or not another operation attached again in between (its cursor is
// then one of the lost attachment), and opened again it reads them all.
TEST_F(LostServer, AListScrolledAfterARestartSaysSoOnceAndReadsWhenOpenedAgain) {
    // Many more rows than the first fetch brings to the workstation.
    // Enough rows that the list is scrolled past what it fetched before the loss ("an open list scrolled
    // after a loss reopens or says so once"); counted from one table, not the cross join, which no
    // check needs whole.
    const int all = 5000;
    const int fields = single(QStringLiteral("select count(*) from RDB$FIELDS")).toInt();
    ASSERT_GE(fields * fields, all);
    for (const bool anotherAttachedBetween : {false, true}) {
        SCOPED_TRACE(anotherAttachedBetween ? "another operation attached again in between" : "scrolled again at once");
        db::Transaction window(*station, readOnly());
        db::Query list(window);
        list.setSql(QStringLiteral("select first %1 A.RDB$FIELD_NAME from RDB$FIELDS A cross join RDB$FIELDS B").arg(all));
        list.open();
        list.fetchMore(10);
        servertest::server().restart();
        EXPECT_EQ(shown([&] { list.fetchMore(100000); }), QStringList{kLost});
        const int held = list.recordCount();
        EXPECT_LT(held, all);
        if (anotherAttachedBetween) {
            db::Transaction other(*station, readOnly());
            db::Query look(other);
            look.setSql(QStringLiteral("select 1 from RDB$DATABASE"));
            EXPECT_EQ(shown([&] { look.open(); }), QStringList{});
        }
        for (int scroll = 0; scroll < 2; ++scroll) {
            EXPECT_EQ(shown([&] { list.fetchMore(100000); }), QStringList{}) << scroll;
            EXPECT_EQ(list.recordCount(), held) << scroll;
        }
        EXPECT_EQ(shown([&] {
                      list.close();
                      list.open();
                      list.fetchAll();
                  }),
                  QStringList{});
        EXPECT_EQ(list.recordCount(), all);
    }
}

// A window closing after the restart rolls back transactions whose handles belong to the lost
// attachment, whether another operation met the loss first or the rollback itself meets it: the
// rollback lets them go without failing, and each transaction works again after.
TEST_F(LostServer, ARollbackAfterARestartNeverFailsAndTheTransactionWorksAgain) {
    for (const bool anotherMetItFirst : {false, true}) {
        SCOPED_TRACE(anotherMetItFirst ? "another operation met the loss first" : "the rollback meets it");
        db::Transaction reading(*station, readOnly());
        db::Transaction writing(*station);
        db::Query lookup(reading);
        lookup.setSql(QStringLiteral("select CODIGO from PRODUTOS where CODIGO = :C"));
        lookup.setParam(QStringLiteral("C"), product);
        lookup.open();
        const auto takeOne = [&] {
            db::Statement write(writing, QStringLiteral("update PRODUTOS set SALDO_M2 = SALDO_M2 - 1 where CODIGO = :C"));
            write.bind(QStringLiteral("C"), product);
            write.execute();
        };
        takeOne();
        servertest::server().restart();
        if (anotherMetItFirst) {
            // Told there, and the next one attaches again: the window's handles are of the lost attachment.
            db::Transaction other(*station);
            db::Query look(other);
            look.setSql(QStringLiteral("select 1 from RDB$DATABASE"));
            const auto lookAgain = [&] {
                look.close();
                look.open();
            };
            EXPECT_EQ(shown(lookAgain), QStringList{kLost});
            EXPECT_EQ(shown(lookAgain), QStringList{});
        }
        EXPECT_NO_THROW(reading.rollback());
        EXPECT_NO_THROW(writing.rollback());
        EXPECT_FALSE(reading.isActive());
        EXPECT_FALSE(writing.isActive());
        EXPECT_EQ(shown([&] {
                      lookup.open();
                      takeOne();
                      writing.commit();
                  }),
                  QStringList{});
        EXPECT_FALSE(lookup.isEmpty());
    }
    EXPECT_EQ(single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble(),
              kStartStock - 2);
}

namespace {

// The workstation reaches the server through a proxy that cuts the connection at the commit.
class CutAtTheCommit : public LostServer {
protected:
    CutAtTheCommit() : proxy(servertest::server().port()), proxied(attachThrough(proxy, location)) {
        servertest::typeItem(*proxied, 1, product, 2);
    }

    // A new cash order of the typed item, as "&Gravar" of a new document posts it.
    PostingDocument newOrder() const {
        PostingDocument d = servertest::productQuote(rows);
        d.order = true;
        d.payment = PaymentTerms::Cash;
        return d;
    }

    // The posting, the connection cut as the commit goes out; what it returned and what it said.
    std::pair<PostingResult, QStringList> postCut(servertest::CuttingProxy::Cut cut) {
        PostingResult result;
        const QStringList told = shown([&] {
            OrderPosting posting(*proxied, 1);
            posting.setBeforeCommit([&](db::Transaction&, const PostingResult&) { proxy.arm(cut); });
            result = posting.post(newOrder());
        });
        EXPECT_TRUE(proxy.cutMade());
        return {result, told};
    }

    int orders() { return single(QStringLiteral("select count(*) from MOVIMENTO where TIPO = '2'")).toInt(); }
    double stock() {
        return single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble();
    }

    servertest::CuttingProxy proxy;
    std::unique_ptr<db::Database> proxied;
};

} // namespace

// The server stored the order and its answer was lost on the way: the posting attaches again,
// finds the order by the number it drew, and says it was stored; nothing is stored twice.
TEST_F(CutAtTheCommit, AnAnswerLostAfterTheServerStoredTheOrderSaysItWasStored) {
    const auto [result, told] = postCut(servertest::CuttingProxy::Cut::AfterTheServerAnswers);
    EXPECT_EQ(told, QStringList{});
    ASSERT_GT(result.codigo, 0);
    EXPECT_EQ(result.storedDespiteLoss,
              QStringLiteral("A conexão com o servidor caiu enquanto o pedido era gravado. O sistema se conectou outra "
                             "vez e conferiu: o pedido %1 foi gravado. Não o grave de novo.").arg(result.codigo));
    EXPECT_EQ(orders(), 1);
    EXPECT_EQ(single(QStringLiteral("select count(*) from MOVIMENTO where CODIGO = %1").arg(result.codigo)).toInt(), 1);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASR")).toInt(), 1);
    EXPECT_EQ(stock(), kStartStock - 2);
    expectWholeDocuments();
}

// The connection fell before the server received the commit: the posting says nothing of it was
// stored, and the next try stores it once.
TEST_F(CutAtTheCommit, ACommitThatNeverReachedTheServerSaysNothingWasStoredAndTheNextTryStoresOnce) {
    const auto [result, told] = postCut(servertest::CuttingProxy::Cut::BeforeTheServerReceives);
    EXPECT_EQ(told, QStringList{QStringLiteral("A conexão com o servidor caiu enquanto o pedido era gravado. O sistema "
                                               "se conectou outra vez e conferiu: nada dele foi gravado. Grave-o de novo.")});
    EXPECT_EQ(orders(), 0);
    EXPECT_EQ(stock(), kStartStock);

    EXPECT_EQ(shown([&] { OrderPosting(*proxied, 1).post(newOrder()); }), QStringList{});
    EXPECT_EQ(orders(), 1);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CONTASR")).toInt(), 1);
    EXPECT_EQ(stock(), kStartStock - 2);
    expectWholeDocuments();
}

namespace {

// A cashier receives instalments through the proxy that cuts the connection at the commit.
class ReceiptCutAtTheCommit : public servertest::ShopFixture {
protected:
    ReceiptCutAtTheCommit() : proxy(servertest::server().port()), proxied(attachThrough(proxy, location)) {
        db::Transaction tr(*admin);
        db::Statement(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI) values ('CAIXA', '341', 'CAIXA')"))
            .execute();
        tr.commit();
        const receivablestest::OrderParties parties = receivablestest::addOrderParties(*admin);
        QList<QPair<QDate, double>> dues;
        for (int k = 1; k <= 3; ++k)
            dues << qMakePair(QDate::currentDate().addMonths(k), 500.0);
        instalments = receivablestest::postOrderWithInstalments(*admin, parties, dues, QDate::currentDate()).instalments;
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("CAIXA"), QString(), QStringLiteral("N")});
    }
    ~ReceiptCutAtTheCommit() override { shell::clearCurrentUser(); }

    // The instalment as the receiving window lists it.
    receivables::Instalment listed(int codigo) {
        db::Transaction tr(*admin);
        db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = :C").arg(receivables::instalmentColumns()));
        st.bind(QStringLiteral("C"), codigo);
        st.openCursor();
        EXPECT_TRUE(st.fetch());
        return receivables::instalmentFrom(st);
    }
    // "Vl. Baixa:" and "Desconto" as typed, into the account, today.
    static receivables::ReceiptEntry entry(double amount, double discount = 0) {
        receivables::ReceiptEntry e;
        e.date = QDate::currentDate();
        e.dateText = text::dateToStr(e.date);
        e.amount = amount;
        e.amountText = text::formatNumber(QStringLiteral("%10.2n"), amount);
        e.discount = discount;
        e.conta = QStringLiteral("CAIXA");
        return e;
    }
    // The receipt, the connection cut as its commit goes out (or not at all): what it returned and
    // what the user was shown.
    std::pair<receivables::ReceiptResult, QStringList> receive(int codigo, const receivables::ReceiptEntry& e,
                                                               servertest::CuttingProxy::Cut cut) {
        receivables::ReceiptResult result;
        receivables::ReceiptPosting posting(*proxied);
        posting.setBeforeCommit([&] { proxy.arm(cut); });
        const QStringList told = shownBy([&] { result = posting.receive(listed(codigo), e); });
        if (cut != servertest::CuttingProxy::Cut::None)
            EXPECT_TRUE(proxy.cutMade());
        return {result, told};
    }
    // What the instalment and the cash book hold, as the administrator reads them.
    QString stored(int codigo) {
        return QStringLiteral("paid %1, %2 cash rows, balance %3")
            .arg(single(QStringLiteral("select VALOR_PG from CONTASR where CODIGO = %1").arg(codigo)).toDouble())
            .arg(single(QStringLiteral("select count(*) from CAIXA")).toInt())
            .arg(single(QStringLiteral("select SALDO from CONTAS where CONTA = 'CAIXA'")).toDouble());
    }

    servertest::CuttingProxy proxy;
    std::unique_ptr<db::Database> proxied;
    QList<int> instalments;
};

const QString kReceiptLost = QStringLiteral("A conexão com o servidor caiu enquanto o recebimento era gravado. ");

} // namespace

// The answer lost after the server stored the receipt: told it was stored, with its cash-book row,
// and nothing is stored twice. Lost before the server received the commit: told nothing was
// stored, and the next try stores it once.
TEST_F(ReceiptCutAtTheCommit, AReceiptWhoseAnswerWasLostIsToldAsStoredOrNotAndStoredOnce) {
    using Cut = servertest::CuttingProxy::Cut;
    const int first = instalments.value(0);
    auto [result, told] = receive(first, entry(500), Cut::AfterTheServerAnswers);
    EXPECT_EQ(told, QStringList{});
    ASSERT_TRUE(result.cash.has_value());
    const int caixa = result.cash->caixa.value(0);
    EXPECT_EQ(result.storedDespiteLoss, kReceiptLost + QStringLiteral("O sistema se conectou outra vez e conferiu: o "
                                                                      "recebimento foi gravado (lançamento %1 do caixa). "
                                                                      "Não o faça de novo.").arg(caixa));
    EXPECT_EQ(stored(first), QStringLiteral("paid 500, 1 cash rows, balance 500"));
    EXPECT_EQ(single(QStringLiteral("select CREDI from CAIXA where CODIGO = %1").arg(caixa)).toDouble(), 500);

    const int second = instalments.value(1);
    std::tie(result, told) = receive(second, entry(500), Cut::BeforeTheServerReceives);
    EXPECT_EQ(told, QStringList{kReceiptLost + QStringLiteral("O sistema se conectou outra vez e conferiu: nada dele foi "
                                                              "gravado. Faça-o de novo.")});
    EXPECT_EQ(stored(second), QStringLiteral("paid 0, 1 cash rows, balance 500"));
    std::tie(result, told) = receive(second, entry(500), Cut::None);
    EXPECT_EQ(told, QStringList{});
    EXPECT_TRUE(result.storedDespiteLoss.isEmpty());
    EXPECT_EQ(stored(second), QStringLiteral("paid 500, 2 cash rows, balance 1000"));
}

// A balance written off by its discount draws no cash-book row to look for: stored or not, the
// user is told it cannot be told, and which instalment to look up; never that it was not stored.
TEST_F(ReceiptCutAtTheCommit, AWriteOffWhoseAnswerWasLostNamesTheInstalmentToLookUp) {
    const int third = instalments.value(2);
    const receivables::Instalment before = listed(third);
    const auto [result, told] = receive(third, entry(0, 500), servertest::CuttingProxy::Cut::AfterTheServerAnswers);
    EXPECT_EQ(told, QStringList{kReceiptLost + QStringLiteral("Não foi possível conferir se ele foi gravado: antes de "
                                                              "fazê-lo de novo, consulte a parcela %1 do pedido %2 "
                                                              "(vencimento %3) e veja se está lá como foi feito.")
                                                   .arg(before.sequ)
                                                   .arg(before.cVenda)
                                                   .arg(text::dateToStr(before.dtven))});
    EXPECT_TRUE(listed(third).settled());
}

namespace {

// A money posting of the payables and the cash book, as its window runs it (postFromWindow): the
// operation, what the user calls it and the sentences that say what became of it.
struct CashPostingCase {
    const char* kind;
    shell::PostingName name;
    QString lost;       // the sentence that opens every message
    QString stored;     // what follows "conferiu: " when it was stored, before the cash-book row
    QString notStored;  // what follows "conferiu: " when nothing of it was
    std::function<accounts_payables::CashPostingResult(db::Transaction&)> posting;
    // The first row it draws, as the user is told of it, and its table.
    QString drawnRow = QStringLiteral("lançamento %1 do caixa");
    QString drawnTable = QStringLiteral("CAIXA");
};

std::ostream& operator<<(std::ostream& out, const CashPostingCase& c) { return out << c.kind; }

// A case's test name: its kind, words joined by underscores.
struct KindAsName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.kind;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    }
};

// A row of figures, money and counts alike, in hundredths.
QList<qint64> inCents(const QVariantList& row) {
    QList<qint64> out;
    for (const QVariant& v : row)
        out << std::llround(v.toDouble() * 100);
    return out;
}

// The bill as stored now: a payment and a reversal are decided on it as the window shows it.
std::pair<double, double> billAsStored(db::Transaction& tr, int bill) {
    db::Statement st(tr, QStringLiteral("select DEBIT, coalesce(CREDI, 0) as CREDI from CONTASP where CODIGO = :K"));
    st.bind(QStringLiteral("K"), bill);
    const QVariantMap row = st.firstRow();
    return {row.value(QStringLiteral("DEBIT")).toDouble(), row.value(QStringLiteral("CREDI")).toDouble()};
}

const accounts_payables::SettlementStyle kStyle{accounts_payables::PaymentHistory::SupplierWithBillNote, true, {}, true};

const QList<CashPostingCase> kCashPostingCases{
    {"bill paid", {QStringLiteral("pagamento")},
     QStringLiteral("A conexão com o servidor caiu enquanto o pagamento era gravado. "),
     QStringLiteral("o pagamento foi gravado"), QStringLiteral("nada dele foi gravado. Faça-o de novo."),
     [](db::Transaction& tr) {
         const auto [debit, credi] = billAsStored(tr, 1);
         return accounts_payables::payBill(tr, {1, debit, credi, QStringLiteral("101"), QDate::currentDate(), 30},
                                           kStyle);
     }},
    {"payment reversed", {QStringLiteral("estorno")},
     QStringLiteral("A conexão com o servidor caiu enquanto o estorno era gravado. "),
     QStringLiteral("o estorno foi gravado"), QStringLiteral("nada dele foi gravado. Faça-o de novo."),
     [](db::Transaction& tr) { return accounts_payables::reverseBillPayment(tr, {2, QDate::currentDate(), 20}, kStyle); }},
    {"credit", {QStringLiteral("crédito")},
     QStringLiteral("A conexão com o servidor caiu enquanto o crédito era gravado. "),
     QStringLiteral("o crédito foi gravado"), QStringLiteral("nada dele foi gravado. Faça-o de novo."),
     [](db::Transaction& tr) {
         return accounts_payables::CashPosting(tr).manualCredit(
             {QStringLiteral("101"), QDate::currentDate(), 50, QStringLiteral("3010"), QStringLiteral("VENDA AVULSA"),
              {}, {}});
     }},
    {"debit", {QStringLiteral("débito")},
     QStringLiteral("A conexão com o servidor caiu enquanto o débito era gravado. "),
     QStringLiteral("o débito foi gravado"), QStringLiteral("nada dele foi gravado. Faça-o de novo."),
     [](db::Transaction& tr) {
         return accounts_payables::CashPosting(tr).manualDebit({QStringLiteral("101"), QDate::currentDate(), 15,
                                                                QStringLiteral("4010"), QStringLiteral("ENERGIA"),
                                                                QStringLiteral("CONTA DE LUZ"), {}, {}});
     }},
    {"bill paid by own cheque", {QStringLiteral("pagamento")},
     QStringLiteral("A conexão com o servidor caiu enquanto o pagamento era gravado. "),
     QStringLiteral("o pagamento foi gravado"), QStringLiteral("nada dele foi gravado. Faça-o de novo."),
     [](db::Transaction& tr) {
         const auto [debit, credi] = billAsStored(tr, 1);
         accounts_payables::NewerPayment p{1, debit, credi, QStringLiteral("101"), QDate::currentDate(), 10};
         p.ownCheque = accounts_payables::NewerOwnCheque{QStringLiteral("000123"), QDate::currentDate().addDays(30)};
         return accounts_payables::payNewerBill(tr, p);
     },
     QStringLiteral("cheque próprio de código %1"), QStringLiteral("PRED")},
    {"transfer", {QStringLiteral("transferência"), true},
     QStringLiteral("A conexão com o servidor caiu enquanto a transferência era gravada. "),
     QStringLiteral("a transferência foi gravada"), QStringLiteral("nada dela foi gravado. Faça-a de novo."),
     [](db::Transaction& tr) {
         return accounts_payables::CashPosting(tr).transfer({QStringLiteral("101"), QStringLiteral("102"),
                                                             QDate::currentDate(), 25, QStringLiteral("DEPOSITO"), {}, {}});
     }},
};

// A shop whose workstation reaches the server through the proxy that cuts the connection at the
// commit.
class ProxiedShop : public servertest::ShopFixture {
protected:
    ProxiedShop() : proxy(servertest::server().port()), proxied(attachThrough(proxy, location)) {}

    // An armed cut was made, where one was armed.
    void expectCutMade(servertest::CuttingProxy::Cut cut) const {
        if (cut != servertest::CuttingProxy::Cut::None)
            EXPECT_TRUE(proxy.cutMade());
    }
    // What the postings left, as the administrator reads it, in hundredths: the cash-book and
    // journal rows, both balances, the bills and what each has paid, the own cheques, the received
    // cheques written off, the installer's and the commission ledgers, the production orders.
    QList<qint64> figures() {
        return inCents(rowsOf(QStringLiteral(
                                  "select (select count(*) from CAIXA), (select count(*) from LANCRE), "
                                  "(select count(*) from LANDEB), (select count(*) from CONTASP), "
                                  "(select count(*) from PRED), (select SALDO from CONTAS where CONTA = '101'), "
                                  "(select SALDO from CONTAS where CONTA = '102'), "
                                  "(select CREDI from CONTASP where CODIGO = 1), "
                                  "(select CREDI from CONTASP where CODIGO = 2), "
                                  "(select count(*) from CHEQUES where BX = '1'), "
                                  "(select coalesce(sum(CREDI), 0) - coalesce(sum(DEBIT), 0) from COMICOLO), "
                                  "(select count(*) from COMISSOES), (select count(*) from COMIARQ), "
                                  "(select count(*) from MOVIPRO), (select count(*) from MOVIPRO1) from RDB$DATABASE"))
                           .value(0));
    }

    servertest::CuttingProxy proxy;
    std::unique_ptr<db::Database> proxied;
};

// A clerk posts through the proxy that cuts the connection at the commit.
class CashCutAtTheCommit : public ProxiedShop, public ::testing::WithParamInterface<CashPostingCase> {
protected:
    CashCutAtTheCommit() {
        admin->executeImmediate(QStringLiteral(
            "insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) select '101', '341', 'BANCO', 1000 from RDB$DATABASE "
            "union all select '102', '001', 'CAIXA', 0 from RDB$DATABASE"));
        admin->executeImmediate(QStringLiteral(
            "insert into CONTASP (CODIGO, CONTA, CODFOR, NOMFOR, NUMD, DEBIT, CREDI, PRED, PC, PARC) "
            "select gen_id(GEN_CONTASP_ID, 1), null, '7', 'PEDREIRA SUL', 'NF 10', 100, 0, 'TODAY', '0', '1/1' "
            "from RDB$DATABASE"));
        admin->executeImmediate(QStringLiteral(
            "insert into CONTASP (CODIGO, CONTA, CODFOR, NOMFOR, NUMD, DEBIT, CREDI, PRED, PC, PARC) "
            "select gen_id(GEN_CONTASP_ID, 1), '101', '7', 'PEDREIRA SUL', 'NF 11', 100, 100, 'TODAY', '1', '1/1' "
            "from RDB$DATABASE"));
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("CAIXA"), QString(), QStringLiteral("N")});
    }
    ~CashCutAtTheCommit() override { shell::clearCurrentUser(); }

    // The posting as its window runs it, the connection cut as its commit goes out (or not at all):
    // whether the window takes it as done, and what the user was shown.
    std::pair<bool, QStringList> post(servertest::CuttingProxy::Cut cut) {
        bool done = false;
        const QStringList told = shownBy([&] {
            done = accounts_payables::postFromWindow(
                *proxied, GetParam().name, accounts_payables::accountStatement(QStringLiteral("101"), QDate::currentDate()),
                [&](db::Transaction& tr) {
                    const accounts_payables::CashPostingResult written = GetParam().posting(tr);
                    proxy.arm(cut);
                    return written;
                });
        });
        expectCutMade(cut);
        return {done, told};
    }
};

QList<qint64> minus(const QList<qint64>& a, const QList<qint64>& b) {
    QList<qint64> out;
    for (qsizetype k = 0; k < a.size(); ++k)
        out << a[k] - b.value(k);
    return out;
}

} // namespace

// The answer lost after the server stored the posting: told it was stored, with its cash-book row,
// and nothing is stored twice. Lost before the server received the commit: told nothing was stored,
// and the next try stores it once, as much as the first did.
TEST_P(CashCutAtTheCommit, IsToldAsStoredWithItsCashBookRowOrAsNotStoredAndIsStoredOnce) {
    using Cut = servertest::CuttingProxy::Cut;
    const CashPostingCase& c = GetParam();
    const QList<qint64> before = figures();
    // Run as its window runs it, a posting found stored is told to the user and taken as done, where
    // the posting alone handed the words back (moved in a55811f): "after attaching again, the program
    // looks whether what it was committing is stored ... and tells the user in the program's words".
    auto [done, told] = post(Cut::AfterTheServerAnswers);
    EXPECT_TRUE(done);
    const int drawn = single(QStringLiteral("select min(CODIGO) from %1").arg(c.drawnTable)).toInt();
    // The number told is that of the row the posting drew, a cash-book entry or, for a payment by an
    // own cheque alone, that cheque: "tells the user in the program's words that it was stored (with
    // its number)".
    EXPECT_EQ(told, QStringList{c.lost + QStringLiteral("O sistema se conectou outra vez e conferiu: %1 (%2). Não %3 faça "
                                                        "de novo.")
                                             .arg(c.stored, c.drawnRow.arg(drawn),
                                                  c.name.feminine ? QStringLiteral("a") : QStringLiteral("o"))});
    const QList<qint64> once = figures();
    const QList<qint64> oneStep = minus(once, before);
    EXPECT_NE(oneStep, QList<qint64>(oneStep.size(), 0));

    std::tie(done, told) = post(Cut::BeforeTheServerReceives);
    EXPECT_FALSE(done);
    EXPECT_EQ(told, QStringList{c.lost + QStringLiteral("O sistema se conectou outra vez e conferiu: ") + c.notStored});
    EXPECT_EQ(figures(), once);

    std::tie(done, told) = post(Cut::None);
    EXPECT_TRUE(done);
    EXPECT_EQ(told, QStringList{});
    EXPECT_EQ(minus(figures(), once), oneStep);
}

INSTANTIATE_TEST_SUITE_P(Postings, CashCutAtTheCommit, ::testing::ValuesIn(kCashPostingCases),
                         KindAsName());

namespace {

// A storekeeper receives goods through the proxy that cuts the connection at the commit.
class PurchaseCutAtTheCommit : public LostServer {
protected:
    PurchaseCutAtTheCommit() : proxy(servertest::server().port()), proxied(attachThrough(proxy, location)) {}

    // Three slabs (2 m x 1 m) on the slab order's item, the connection cut as the commit goes out (or
    // not at all): what the receipt returned and what the user was shown.
    std::pair<std::optional<purchasing_stock::ReceivedBatch>, QStringList> receive(servertest::CuttingProxy::Cut cut) {
        std::optional<purchasing_stock::ReceivedBatch> received;
        const QStringList told = shown([&] {
            received = purchasing_stock::receiveBatch(*proxied, servertest::batchReceipt(rows, 0, 3),
                                                    [&] { proxy.arm(cut); });
        });
        if (cut != servertest::CuttingProxy::Cut::None)
            EXPECT_TRUE(proxy.cutMade());
        return {received, told};
    }
    // The batches, the slabs and the stock of the item's material, as the administrator reads them.
    QString slabs() {
        return QStringLiteral("%1 batches, %2 slabs, stock %3")
            .arg(single(QStringLiteral("select count(*) from CONCHAPA")).toInt())
            .arg(single(QStringLiteral("select count(*) from CHAPA")).toInt())
            .arg(single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(rows.itemProducts.value(0)))
                     .toDouble());
    }

    servertest::CuttingProxy proxy;
    std::unique_ptr<db::Database> proxied;
};

const QString kSlabsLost = QStringLiteral("A conexão com o servidor caiu enquanto o recebimento das chapas era gravado. ");

} // namespace

// The answer lost after the server stored the batch: told it was stored, with its slabs' numbers,
// and nothing is stored twice. Lost before the server received the commit: told nothing was
// stored, and the next try stores it once.
TEST_F(PurchaseCutAtTheCommit, ASlabBatchWhoseAnswerWasLostIsToldAsStoredWithItsSlabsOrNotAndStoredOnce) {
    using Cut = servertest::CuttingProxy::Cut;
    auto [received, told] = receive(Cut::AfterTheServerAnswers);
    EXPECT_EQ(told, QStringList{});
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->storedDespiteLoss,
              kSlabsLost + QStringLiteral("O sistema se conectou outra vez e conferiu: o recebimento das chapas foi gravado "
                                          "(chapas %1 a %2). Não o faça de novo.")
                               .arg(single(QStringLiteral("select min(NUMERO) from CHAPA")).toString(),
                                    single(QStringLiteral("select max(NUMERO) from CHAPA")).toString()));
    EXPECT_EQ(slabs(), QStringLiteral("1 batches, 3 slabs, stock %1").arg(kStartStock + 6));

    std::tie(received, told) = receive(Cut::BeforeTheServerReceives);
    EXPECT_EQ(told, QStringList{kSlabsLost + QStringLiteral("O sistema se conectou outra vez e conferiu: nada dele foi "
                                                            "gravado. Faça-o de novo.")});
    EXPECT_EQ(slabs(), QStringLiteral("1 batches, 3 slabs, stock %1").arg(kStartStock + 6));
    std::tie(received, told) = receive(Cut::None);
    EXPECT_EQ(told, QStringList{});
    EXPECT_EQ(slabs(), QStringLiteral("2 batches, 6 slabs, stock %1").arg(kStartStock + 12));
}

// The posting of a product order's confirmed items draws no key to look for: whichever side of the
// server the answer was lost on, the user is told it cannot be told and which document to look
// at; never that it was not stored. What the server had is stored once, and what it never had is
// posted once by the next try.
TEST_F(PurchaseCutAtTheCommit, AProductPostingWhoseAnswerWasLostNamesTheDocumentToLookAt) {
    using Cut = servertest::CuttingProxy::Cut;
    const servertest::ProductOrder order = servertest::prepareProductOrder(*admin, rows);
    const int product = rows.products.value(0);
    const auto stockOf = [&] {
        return single(QStringLiteral("select SALDO_M2 from PRODUTOS where CODIGO = %1").arg(product)).toDouble();
    };
    const QString cannotTell =
        QStringLiteral("A conexão com o servidor caiu enquanto o lançamento das entradas era gravado. Não foi possível "
                       "conferir se ele foi gravado: antes de fazê-lo de novo, consulte os itens da entrada %1 em "
                       "Manutenção de Entradas (se estão marcados OK) e o estoque dos seus produtos e veja se está lá "
                       "como foi feito.")
            .arg(order.document);
    for (const Cut cut : {Cut::AfterTheServerAnswers, Cut::BeforeTheServerReceives}) {
        purchasing_stock::productreceipt::confirm(*admin, order.document, order.items.value(0), 5, 50, QString());
        const double before = stockOf();
        const QStringList told = shown([&] {
            purchasing_stock::productreceipt::post(*proxied, order.document, QStringLiteral("NF-9"), QDate(2024, 6, 20),
                                                   [&] { proxy.arm(cut); });
        });
        EXPECT_TRUE(proxy.cutMade());
        EXPECT_EQ(told, QStringList{cannotTell});
        if (cut == Cut::AfterTheServerAnswers) {
            EXPECT_EQ(stockOf(), before + 5);
        } else {
            EXPECT_EQ(stockOf(), before);
            EXPECT_EQ(shown([&] {
                          purchasing_stock::productreceipt::post(*proxied, order.document, QStringLiteral("NF-9"),
                                                                 QDate(2024, 6, 20));
                      }),
                      QStringList{});
            EXPECT_EQ(stockOf(), before + 5);
        }
        EXPECT_EQ(single(QStringLiteral("select count(*) from ENTRADA1 where N_ENTRADA = %1 and ENTRADA = 'X'")
                             .arg(order.document))
                      .toInt(),
                  0);
    }
    EXPECT_EQ(stockOf(), kStartStock + 10);
}

namespace {

// A clerk saves new architects at the register, through the proxy that cuts the connection at the
// commit.
class RegisterCutAtTheCommit : public servertest::ShopFixture {
protected:
    RegisterCutAtTheCommit() : proxy(servertest::server().port()) {
        const db::ConnectOptions user = servertest::server().workstationUser();
        dm = std::make_unique<TDM>(throughProxy(proxy, location), shell::workstationLogin(user.user, user.password));
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                               QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("N")});
    }
    ~RegisterCutAtTheCommit() override {
        shell::clearCurrentUser();
        setDM(nullptr);
    }

    // An architect included, typed and saved ("Confirma a gravação?" answered yes, then what the
    // save tells, expected by `told`), the connection cut as the save's commit goes out (or not at
    // all).
    void include(TF_Arquiteto& r, servertest::CuttingProxy::Cut cut, const QString& name, const QString& number,
                 const std::function<void()>& told = {}) {
        using namespace testsupport;
        click(r.bt_inclui());
        typeText(r.typeBox(), QStringLiteral("1"));
        pressKey(r.typeBox(), Qt::Key_Return);
        replaceText(r.numberBox(), number);
        pressKey(r.numberBox(), Qt::Key_Return);
        settle();
        typeText(r.fieldBox(QStringLiteral("DESCRICAO")), name);
        db::Query& q = r.Query1();
        const auto commit = q.afterPost;
        q.afterPost = [&, commit](db::Query& posted) {
            proxy.arm(cut);
            commit(posted);
        };
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), ui::Button::Yes);
        if (told)
            told();
        click(r.bt_grava());
        settle();
        q.afterPost = commit;
        if (cut != servertest::CuttingProxy::Cut::None)
            EXPECT_TRUE(proxy.cutMade());
    }
    int architects() { return single(QStringLiteral("select count(*) from ARQUITETO")).toInt(); }

    servertest::CuttingProxy proxy;
    std::unique_ptr<TDM> dm;
    testsupport::ScriptedUi scripted;
};

const QString kRecordLost = QStringLiteral("A conexão com o servidor caiu enquanto o registro era gravado. ");

} // namespace

// The answer lost after the server stored the new record: told it was stored, with the code its
// generator drew, and nothing is stored twice. Lost before the server received the commit: told
// nothing was stored, and the next save stores it once.
TEST_F(RegisterCutAtTheCommit, ANewRecordWhoseAnswerWasLostIsToldAsStoredWithItsCodeOrNotAndStoredOnce) {
    using Cut = servertest::CuttingProxy::Cut;
    TF_Arquiteto r;
    testsupport::activate(&r);
    include(r, Cut::AfterTheServerAnswers, QStringLiteral("ARQUITETA UM"), QStringLiteral("52998224725"),
            [&] { scripted.messages().expectInformation(); });
    EXPECT_EQ(architects(), 1);
    EXPECT_EQ(scripted.messages().texts().value(1),
              kRecordLost + QStringLiteral("O sistema se conectou outra vez e conferiu: o registro foi gravado (código "
                                           "%1). Não o faça de novo.")
                                .arg(single(QStringLiteral("select CODIGO from ARQUITETO")).toInt()));
    scripted.verify();

    include(r, Cut::BeforeTheServerReceives, QStringLiteral("ARQUITETA DOIS"), QStringLiteral("11144477735"), [&] {
        scripted.messages().expectMessage(kRecordLost + QStringLiteral("O sistema se conectou outra vez e conferiu: "
                                                                       "nada dele foi gravado. Faça-o de novo."));
    });
    scripted.verify();
    EXPECT_EQ(architects(), 1);

    include(r, Cut::None, QStringLiteral("ARQUITETA DOIS"), QStringLiteral("11144477735"));
    scripted.verify();
    EXPECT_EQ(architects(), 2);
    EXPECT_EQ(single(QStringLiteral("select count(*) from ARQUITETO where DESCRICAO = 'ARQUITETA DOIS'")).toInt(), 1);
}

namespace {

// A posting of a money window that commits on its own (a cheque transfer, an installer's payment or
// credit, a commission payment or credit): how it is run, what the user calls it and the sentences
// that say what became of it.
struct OwnCommitCase {
    const char* kind;
    QString lost;       // the sentence that opens every message
    QString stored;     // what follows "conferiu: " when it was stored, before the row it drew
    QString notStored;  // what follows "conferiu: " when nothing of it was
    // Runs the posting through the workstation's attachment; returns what it says of a commit
    // found stored.
    std::function<QString(db::Database& station, db::Database& admin)> post;
    QString drawnRow = QStringLiteral("lançamento %1 do caixa");
    QString drawnTable = QStringLiteral("CAIXA");
    QString drawnColumn = QStringLiteral("CODIGO");   // the figure drawnRow shows
    // What the user did before the posting (chose cheques, released a line), unless a try that was
    // not stored left it done.
    std::function<void(db::Database& admin)> prepare = [](db::Database&) {};
};

std::ostream& operator<<(std::ostream& out, const OwnCommitCase& c) { return out << c.kind; }

QVariant firstOf(db::Database& database, const QString& sql) {
    db::Transaction tr(database, db::TransactionParams::readCommitted());
    db::Statement st(tr, sql);
    st.openCursor();
    const QVariant value = st.fetch() ? st.value(0) : QVariant();
    st.closeCursor();
    return value;
}

// A cheque in hand chosen for the transfer from 101 into 102, unless one is chosen already (a try
// that was not stored leaves its choice).
void chooseACheque(db::Database& admin) {
    if (firstOf(admin, QStringLiteral("select count(*) from X_CHEQUES where USUARIO = 1")).toInt() > 0)
        return;
    const int cheque = firstOf(admin, QStringLiteral("select gen_id(GEN_CHEQUES_ID, 1) from RDB$DATABASE")).toInt();
    admin.executeImmediate(QStringLiteral("insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO) "
                                          "values (%1, 7, 'CONSTRUTORA ALFA', 'TODAY', 'TODAY', 80, 'CH%1')")
                               .arg(cheque));
    db::Transaction tr(admin, db::TransactionParams::posting());
    receivables::cheques::chooseForTransfer(tr, 1,
                                            {cheque, QStringLiteral("CH%1").arg(cheque), QStringLiteral("CONSTRUTORA ALFA"),
                                             QDate::currentDate(), 80, QDate::currentDate(), QStringLiteral("101"),
                                             QStringLiteral("102")});
    tr.commit();
}

operations::InstallerPaymentEntry installerEntry(db::Database& admin, double amount) {
    operations::InstallerPaymentEntry e;
    e.installer = {7, QStringLiteral("ZECA")};
    e.conta = QStringLiteral("101");
    e.plcon = QStringLiteral("5050");
    e.date = QDate::currentDate();
    e.amount = amount;
    e.history = QStringLiteral("ACERTO");
    // The balance the window shows, as stored now.
    e.shownBalance = firstOf(admin, QStringLiteral("select coalesce(sum(CREDI), 0) - coalesce(sum(DEBIT), 0) from "
                                                   "COMICOLO where CODCOL = 7"))
                         .toDouble();
    return e;
}

reports::CommissionPaymentEntry commissionEntry(reports::Ledger ledger, double amount, bool extraCaixaCredit) {
    reports::CommissionPaymentEntry e;
    e.ledger = ledger;
    e.person = QStringLiteral("3");
    e.personName = QStringLiteral("MARIA");
    e.conta = extraCaixaCredit ? QString() : QStringLiteral("101");
    e.expenseChosen = true;
    e.plcon = QStringLiteral("5050");
    e.date = QDate::currentDate();
    e.amount = amount;
    e.history = QStringLiteral("COMISSAO");
    e.extraCaixa = extraCaixaCredit;
    e.credit = extraCaixaCredit;
    return e;
}

// A line of sale order 800 released for production, unless one is released and waiting already.
void releaseALine(db::Database& admin) {
    if (firstOf(admin, QStringLiteral("select count(*) from MOVIMENTO where CODIGO = 800")).toInt() == 0) {
        admin.executeImmediate(QStringLiteral(
            "insert into MOVIMENTO (CODIGO, TIPO, NOMCLI, CODCLI, VALOR, DESCONTO) values (800, '2', 'OBRA', '1', 0, 0)"));
        for (int i = 1; i <= 3; ++i)
            admin.executeImmediate(QStringLiteral("insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO_ITEM, DESCRICAO, QTDE, "
                                                  "QTDE_M2, TOTAL_VISTA) values (%1, 800, '2', 'PECA %1', 10, 0, 100)")
                                       .arg(i));
    }
    if (firstOf(admin, QStringLiteral("select count(*) from MOVIMENTO1 where N_VENDAS = 800 and OS = 'X'")).toInt() > 0)
        return;
    const int line = firstOf(admin, QStringLiteral("select min(I_VENDAS) from MOVIMENTO1 where N_VENDAS = 800 and OS is "
                                                   "null"))
                         .toInt();
    operations::ProductionOrders(admin).release(800, line, 1, 0, 0);
}

const QString kNothingOfIt = QStringLiteral("nada dele foi gravado. Faça-o de novo.");

const QList<OwnCommitCase> kOwnCommitCases{
    {"cheque transfer",
     QStringLiteral("A conexão com o servidor caiu enquanto a transferência dos cheques era gravada. "),
     QStringLiteral("a transferência dos cheques foi gravada"), QStringLiteral("nada dela foi gravado. Faça-a de novo."),
     [](db::Database& station, db::Database&) {
         return receivables::cheques::transferChosen(station, 1, QDate::currentDate(), QStringLiteral("DEPOSITO"));
     },
     QStringLiteral("lançamento %1 do caixa"), QStringLiteral("CAIXA"), QStringLiteral("CODIGO"), chooseACheque},
    {"installer payment", QStringLiteral("A conexão com o servidor caiu enquanto o pagamento do colocador era gravado. "),
     QStringLiteral("o pagamento do colocador foi gravado"), kNothingOfIt,
     [](db::Database& station, db::Database& admin) {
         return operations::payInstaller(station, installerEntry(admin, 30));
     }},
    {"installer credit", QStringLiteral("A conexão com o servidor caiu enquanto o crédito do colocador era gravado. "),
     QStringLiteral("o crédito do colocador foi gravado"), kNothingOfIt,
     [](db::Database& station, db::Database& admin) {
         return operations::creditInstallerOffCashBook(station, installerEntry(admin, 45));
     },
     QStringLiteral("lançamento %1 da conta do colocador"), QStringLiteral("COMICOLO")},
    {"seller payment", QStringLiteral("A conexão com o servidor caiu enquanto o pagamento era gravado. "),
     QStringLiteral("o pagamento foi gravado"), kNothingOfIt,
     [](db::Database& station, db::Database&) {
         return reports::postCommissionPayment(station, commissionEntry(reports::Ledger::Sellers, 40, false))
             .storedDespiteLoss;
     }},
    {"architect credit", QStringLiteral("A conexão com o servidor caiu enquanto o crédito era gravado. "),
     QStringLiteral("o crédito foi gravado"), kNothingOfIt,
     [](db::Database& station, db::Database&) {
         return reports::postCommissionPayment(station, commissionEntry(reports::Ledger::Architects, 25, true))
             .storedDespiteLoss;
     },
     QStringLiteral("lançamento %1 da conta do arquiteto"), QStringLiteral("COMIARQ")},
    {"production order", QStringLiteral("A conexão com o servidor caiu enquanto a ordem de produção era gravada. "),
     QStringLiteral("a ordem de produção foi gravada"), QStringLiteral("nada dela foi gravado. Faça-a de novo."),
     [](db::Database& station, db::Database&) {
         return operations::ProductionOrders(station).generate(800, QDate::currentDate()).storedDespiteLoss;
     },
     QStringLiteral("ordem de produção %1 do pedido 800"), QStringLiteral("MOVIPRO"), QStringLiteral("SEQUENCIA"),
     releaseALine},
};

// A clerk posts through the proxy that cuts the connection at the commit.
class OwnCommitCutAtTheCommit : public ProxiedShop, public ::testing::WithParamInterface<OwnCommitCase> {
protected:
    OwnCommitCutAtTheCommit() {
        for (const QString& sql :
             {QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) select '101', '341', 'BANCO', 1000 from "
                             "RDB$DATABASE union all select '102', '001', 'CAIXA', 0 from RDB$DATABASE"),
              QStringLiteral("insert into TERCERIZADO (CODIGO, NOME) values (7, 'ZECA')"),
              QStringLiteral("insert into COMICOLO (CODIGO, VENDA, CLIENTE, DATA, CREDI, CODCOL, COLOCADOR) values "
                             "(gen_id(GEN_COMICOLO_ID, 1), 0, 'OBRA', 'TODAY', 500, 7, 'ZECA')")})
            admin->executeImmediate(sql);
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("CAIXA"), QString(), QStringLiteral("N")});
    }
    ~OwnCommitCutAtTheCommit() override {
        accounts_payables::setBeforeOwnCommit({});
        shell::clearCurrentUser();
    }

    // The posting, the connection cut as its commit goes out (or not at all): what it said of a
    // commit found stored, and what the user was shown.
    std::pair<QString, QStringList> post(servertest::CuttingProxy::Cut cut) {
        QString storedDespiteLoss;
        GetParam().prepare(*admin);
        accounts_payables::setBeforeOwnCommit([&] { proxy.arm(cut); });
        const QStringList told = shownBy([&] { storedDespiteLoss = GetParam().post(*proxied, *admin); });
        accounts_payables::setBeforeOwnCommit({});
        expectCutMade(cut);
        return {storedDespiteLoss, told};
    }
};

} // namespace

// The answer lost after the server stored the posting: told it was stored, with the row it drew,
// and nothing is stored twice. Lost before the server received the commit: told nothing was stored,
// and the next try stores it once, as much as the first did.
TEST_P(OwnCommitCutAtTheCommit, IsToldAsStoredWithTheRowItDrewOrAsNotStoredAndIsStoredOnce) {
    using Cut = servertest::CuttingProxy::Cut;
    const OwnCommitCase& c = GetParam();
    const QList<qint64> before = figures();
    const int highest =
        single(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(c.drawnColumn, c.drawnTable)).toInt();
    auto [stored, told] = post(Cut::AfterTheServerAnswers);
    EXPECT_EQ(told, QStringList{});
    const int drawn = single(QStringLiteral("select min(%1) from %2 where %1 > %3")
                                 .arg(c.drawnColumn, c.drawnTable).arg(highest))
                          .toInt();
    EXPECT_EQ(stored, c.lost + QStringLiteral("O sistema se conectou outra vez e conferiu: %1 (%2). Não %3 faça de novo.")
                                   .arg(c.stored, c.drawnRow.arg(drawn),
                                        c.stored.startsWith(QLatin1Char('a')) ? QStringLiteral("a") : QStringLiteral("o")));
    const QList<qint64> once = figures();
    const QList<qint64> oneStep = minus(once, before);
    EXPECT_NE(oneStep, QList<qint64>(oneStep.size(), 0));

    std::tie(stored, told) = post(Cut::BeforeTheServerReceives);
    EXPECT_EQ(stored, QString());
    EXPECT_EQ(told, QStringList{c.lost + QStringLiteral("O sistema se conectou outra vez e conferiu: ") + c.notStored});
    EXPECT_EQ(figures(), once);

    std::tie(stored, told) = post(Cut::None);
    EXPECT_EQ(told, QStringList{});
    EXPECT_EQ(stored, QString());
    EXPECT_EQ(minus(figures(), once), oneStep);
}

INSTANTIATE_TEST_SUITE_P(Postings, OwnCommitCutAtTheCommit, ::testing::ValuesIn(kOwnCommitCases),
                         KindAsName());

namespace {

// A clerk works in the windows of the received cheques and the corrections, through the proxy that
// cuts the connection at the commit.
class WindowCutAtTheCommit : public RegisterCutAtTheCommit {
protected:
    ~WindowCutAtTheCommit() override { accounts_payables::setBeforeOwnCommit({}); }

    // A new cheque in hand, as the destination window's list shows it.
    receivables::cheques::ShownCheque newCheque() {
        receivables::cheques::ShownCheque shown;
        shown.codigo = single(QStringLiteral("select gen_id(GEN_CHEQUES_ID, 1) from RDB$DATABASE")).toInt();
        shown.documento = QStringLiteral("CH%1").arg(shown.codigo);
        shown.emitente = QStringLiteral("CONSTRUTORA ALFA");
        shown.valor = 80;
        admin->executeImmediate(QStringLiteral("insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, DATA, DTVEN, VALOR, "
                                               "DOCUMENTO) values (%1, 7, 'CONSTRUTORA ALFA', 'TODAY', 'TODAY', 80, 'CH%1')")
                                    .arg(shown.codigo));
        return shown;
    }
    // "Baixa" of the cheque as the destination window runs it, the connection cut as its commit
    // goes out (or not at all): what the user was shown.
    QStringList writeOff(const receivables::cheques::ShownCheque& shown, servertest::CuttingProxy::Cut cut) {
        accounts_payables::setBeforeOwnCommit([&] { proxy.arm(cut); });
        const QStringList told = shownBy([&] {
            receivables::cheques::changeCheques(
                {QStringLiteral("baixa do cheque"), true},
                receivables::cheques::chequeLookUp(shown, QStringLiteral("Destinação e Baixa de Cheques"),
                                                   QStringLiteral("se está baixado")),
                [&](db::Transaction& tr) {
                    receivables::cheques::writeOff(tr, shown, QDate::currentDate());
                    return accounts_payables::CashPostingResult{};
                });
        });
        accounts_payables::setBeforeOwnCommit({});
        if (cut != servertest::CuttingProxy::Cut::None)
            EXPECT_TRUE(proxy.cutMade());
        return told;
    }
    QString mark(int cheque) {
        return single(QStringLiteral("select coalesce(BX, '-') from CHEQUES where CODIGO = %1").arg(cheque)).toString();
    }
};

} // namespace

// A write-off draws no key to look for: whichever side of the server the answer was lost on, the
// user is told it cannot be told and which cheque to look at, in which window; never that it was
// not stored. What the server had is stored once, and what it never had is written off once by the
// next try.
TEST_F(WindowCutAtTheCommit, AWriteOffWhoseAnswerWasLostNamesTheChequeToLookAt) {
    using Cut = servertest::CuttingProxy::Cut;
    for (const Cut cut : {Cut::AfterTheServerAnswers, Cut::BeforeTheServerReceives}) {
        const receivables::cheques::ShownCheque shown = newCheque();
        EXPECT_EQ(writeOff(shown, cut),
                  QStringList{QStringLiteral("A conexão com o servidor caiu enquanto a baixa do cheque era gravada. Não foi "
                                             "possível conferir se ela foi gravada: antes de fazê-la de novo, consulte o "
                                             "cheque Nº %1 em Destinação e Baixa de Cheques (se está baixado) e veja se "
                                             "está lá como foi feito.")
                                  .arg(shown.documento)});
        if (cut == Cut::AfterTheServerAnswers) {
            EXPECT_EQ(mark(shown.codigo), QStringLiteral("1"));
        } else {
            EXPECT_EQ(mark(shown.codigo), QStringLiteral("-"));
            EXPECT_EQ(writeOff(shown, Cut::None), QStringList{});
            EXPECT_EQ(mark(shown.codigo), QStringLiteral("1"));
        }
    }
}

// The balances' correction draws no key to look for: whichever side of the server the answer was
// lost on, the user is told it cannot be told and what to look at; never that it was not stored.
TEST_F(WindowCutAtTheCommit, ABalanceCorrectionWhoseAnswerWasLostNamesTheBalancesToLookAt) {
    using Cut = servertest::CuttingProxy::Cut;
    admin->executeImmediate(
        QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('101', '341', 'BANCO', 50)"));
    const auto balance = [&] { return single(QStringLiteral("select SALDO from CONTAS where CONTA = '101'")).toDouble(); };
    for (const Cut cut : {Cut::BeforeTheServerReceives, Cut::AfterTheServerAnswers}) {
        TF_Corconta w;
        testsupport::activate(&w);
        accounts_payables::setBeforeOwnCommit([&] { proxy.arm(cut); });
        scripted.messages().expectMessage(
            QStringLiteral("A conexão com o servidor caiu enquanto a correção dos saldos era gravada. Não foi possível "
                           "conferir se ela foi gravada: antes de fazê-la de novo, consulte os saldos das contas em %1 e "
                           "veja se está lá como foi feito.")
                .arg(w.windowTitle()));
        testsupport::click(w.BitBtn1());
        testsupport::settle();
        accounts_payables::setBeforeOwnCommit({});
        EXPECT_TRUE(proxy.cutMade());
        scripted.verify();
        EXPECT_EQ(balance(), cut == Cut::AfterTheServerAnswers ? 0 : 50);
    }
}
