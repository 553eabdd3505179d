// Two workstations settling bills at once with the received cheques of the same customer, each
// taking the first cheques its list shows: no cheque is handed on twice, none is lost, and the
// account's balance is the sum of its cash book.

#include "PrivateServer.h"
#include "StationProcess.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using servertest::StationProcess;

qint64 inCents(double amount) { return std::llround(amount * 100); }

TEST(SettlementsOnServer, TwoWorkstationsHandingOnTheSameCustomersChequesNeverGiveOneTwice) {
    constexpr int kStations = 2;
    constexpr int kRounds = 8;
    constexpr int kCheques = kStations * kRounds * 2;
    const QString location = servertest::server().freshDatabase();
    auto admin = db::Database::attach(location, servertest::server().administrator());
    {
        db::Transaction tr(*admin);
        db::Statement(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI, SALDO) values ('101', '341', "
                                         "'BANCO', 0)"))
            .execute();
        db::Statement bill(tr, QStringLiteral(
            "insert into CONTASP (CODIGO, CONTA, CODFOR, NOMFOR, TITUL, DEBIT, CREDI, PRED, PC, PARC) "
            "values (gen_id(GEN_CONTASP_ID, 1), ' ', :F, :N, :N, 1000, 0, :DIA, '0', '1/1')"));
        for (int k = 0; k < kStations; ++k)
            for (int r = 0; r < kRounds + 2; ++r) {
                bill.bind(QStringLiteral("F"), QString::number(k + 1));
                bill.bind(QStringLiteral("N"), QStringLiteral("FORNECEDOR %1").arg(k + 1));
                bill.bind(QStringLiteral("DIA"), QDate::currentDate());
                bill.execute();
            }
        db::Statement cheque(tr, QStringLiteral(
            "insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, DTVEN, VALOR, DOCUMENTO) "
            "values (gen_id(GEN_CHEQUES_ID, 1), 7, 'CONSTRUTORA ALFA', :DIA, :V, :D)"));
        for (int c = 0; c < kCheques; ++c) {
            cheque.bind(QStringLiteral("V"), 100.0 + c + 0.25);
            cheque.bind(QStringLiteral("D"), QStringLiteral("CH%1").arg(c));
            cheque.bind(QStringLiteral("DIA"), QDate::currentDate());
            cheque.execute();
        }
        tr.commit();
    }

    const db::ConnectOptions user = servertest::server().workstationUser();
    std::vector<std::unique_ptr<StationProcess>> stations;
    for (int k = 0; k < kStations; ++k)
        stations.emplace_back(StationProcess::working(
            QStringLiteral("settle"),
            QStringList{location, QString::number(k), QString::number(kRounds), QStringLiteral("101")}, user.user,
            user.password));

    QMap<int, QString> handedBy;   // cheque -> the supplier whose bill it paid
    int payments = 0, taken = 0, twice = 0;
    qint64 paidCents = 0;
    for (int k = 0; k < kStations; ++k) {
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(300000), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("PAID"))) {
            const QStringList f = line.split(QLatin1Char(' '));   // <bill> <cheque> <cheque> <amount>
            for (int c : {f.value(1).toInt(), f.value(2).toInt()}) {
                if (handedBy.contains(c))
                    ++twice;
                handedBy.insert(c, QStringLiteral("FORNECEDOR %1").arg(k + 1));
            }
            paidCents += inCents(f.value(3).toDouble());
            ++payments;
        }
        taken += stations[k]->linesStartingWith(QStringLiteral("TAKEN")).size();
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(payments, kStations * kRounds);

    db::Transaction tr(*admin);
    db::Statement cheques(tr, QStringLiteral("select CODIGO, BX, DESTINO from CHEQUES"));
    cheques.openCursor();
    int handedOn = 0, available = 0, lost = 0;
    while (cheques.fetch()) {
        const int code = cheques.value(0).toInt();
        if (cheques.value(1).toString() == QLatin1String("1")) {
            ++handedOn;
            // Handed on exactly by the payment that says so, to that payment's supplier.
            EXPECT_EQ(cheques.value(2).toString(), handedBy.value(code)) << code;
        } else if (cheques.value(1).isNull()) {
            ++available;
            if (handedBy.contains(code))
                ++lost;   // a payment said it handed it on, yet it is still available
        }
    }
    EXPECT_EQ(handedOn, handedBy.size());
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(handedOn + available, kCheques);

    auto single = [&](const QString& sql) {
        db::Statement st(tr, sql);
        st.openCursor();
        st.fetch();
        return st.value(0);
    };
    const double saldo = single(QStringLiteral("select SALDO from CONTAS where CONTA = '101'")).toDouble();
    const double book = single(QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA "
                                              "where CONTA = '101'"))
                            .toDouble();
    EXPECT_EQ(inCents(saldo), inCents(book));
    EXPECT_EQ(inCents(saldo), -paidCents);
    EXPECT_EQ(single(QStringLiteral("select count(*) from CAIXA")).toInt(), payments);
    EXPECT_EQ(single(QStringLiteral("select count(*) from LANDEB")).toInt(), payments);
    std::printf("FIGURES settlements: %d payments, %d cheques handed on, %d choices taken by the other workstation, "
                "%d handed twice, %d lost; SALDO %.2f, cash book %.2f\n",
                payments, handedOn, taken, twice, lost, saldo, book);
}

} // namespace
