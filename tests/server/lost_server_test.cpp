// The server stops and starts again between two postings of a workstation, or while one is
// writing: the workstation is told once, in the program's words, that the connection was lost;
// nothing of the posting it met is stored; its next posting attaches again and stores right.

#include "PrivateServer.h"
#include "ShopFixture.h"
#include "StationWork.h"

#include "orders_products/OrderPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/ConnectionConfig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using orders_products::OrderPosting;
using orders_products::PaymentTerms;
using orders_products::PostingDocument;
using orders_products::PostingResult;

namespace {

const QString kLost = QStringLiteral(
    "A conexão com o servidor foi perdida (o servidor parou ou foi reiniciado, ou a rede caiu). O que estava sendo "
    "feito não foi gravado. Verifique se o servidor está ligado e tente de novo: o sistema se conecta outra vez sozinho.");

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

    // A posting as the window runs it, what the user is shown when it fails.
    QStringList shown(const std::function<void()>& posting) {
        ui::ScriptedMessages messages;
        ui::Messages::setHost(&messages);
        ui::runGuarded(posting);
        ui::Messages::setHost(nullptr);
        return messages.texts();
    }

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
    EXPECT_EQ(told, QStringList{kLost});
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
