// Four workstations depositing the same received cheques at once, each choosing three of the first
// four cheques in hand its list shows: no cheque is booked twice, each transferred cheque has its two
// cash rows, and every balance is the sum of its cash book.

#include "PrivateServer.h"
#include "ShopFixture.h"
#include "StationProcess.h"
#include "WhileHeld.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using servertest::StationProcess;

// Halves round away from zero, so a negative amount gives exactly the opposite of its positive
// one; the check of CAIXA's negative balance relies on that.
qint64 transferCents(double amount) { return std::llround(amount * 100); }

// The test runs in three steps: the workstations are brought up and made to collide on a held
// cheque, their output is gathered into what they claim to have booked, and the cheques, cash rows
// and balances are checked against those claims.
TEST(ChequeTransfersOnServer, WorkstationsTransferringOverlappingChequesBookNoneTwice) {
    constexpr int kStations = 4;
    constexpr int kRounds = 6;
    // Enough for every round to find its cheques: 4 workstations * 6 rounds * 3 cheques take 72,
    // and 8 stay in hand to check that unbooked cheques have no cash rows.
    constexpr int kCheques = 80;
    const QString location = servertest::server().freshDatabase();
    auto admin = db::Database::attach(location, servertest::server().administrator());
    const QStringList banks{QStringLiteral("BANCO 1"), QStringLiteral("BANCO 2")};
    {
        db::Transaction tr(*admin);
        db::Statement account(tr, QStringLiteral("insert into CONTAS (CONTA, BANCO, DESCRI) values (:C, '341', :C)"));
        for (const QString& conta : QStringList{QStringLiteral("CAIXA")} + banks) {
            account.bind(QStringLiteral("C"), conta);
            account.execute();
        }
        // The generator hands out rising codes, so the order of insertion is the order of CODIGO,
        // which the choice of the cheque to hold below depends on.
        db::Statement cheque(tr, QStringLiteral("insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, DATA, DTVEN, VALOR, DOCUMENTO) "
                                                "values (gen_id(GEN_CHEQUES_ID, 1), 7, 'CONSTRUTORA ALFA', :DIA, :DIA, :V, :D)"));
        for (int c = 0; c < kCheques; ++c) {
            // Values run from 50.35 to 287.35 in steps of 3.00, so no two cheques are worth the
            // same.
            cheque.bind(QStringLiteral("V"), 50.0 + c * 3 + 0.35);
            // Each document number is used once, CH0 to CH79; the later count of cash rows finds a
            // cheque's rows by this number alone.
            cheque.bind(QStringLiteral("D"), QStringLiteral("CH%1").arg(c));
            cheque.bind(QStringLiteral("DIA"), QDate::currentDate());
            cheque.execute();
        }
        tr.commit();
    }

    // They choose the same cheques at once whatever the machine's load: the second cheque in hand,
    // which every workstation's first choice holds, is held until each of them is transferring it,
    // then let go; one of them books it and the others are told it was taken.
    QTemporaryDir marks;
    // Only the path is handed out here; the file itself appears later, as the signal. The folder
    // is declared before the workstations and so is removed after they are destroyed.
    const QString go = marks.filePath(QStringLiteral("go"));
    const db::ConnectOptions user = servertest::server().workstationUser();
    std::vector<std::unique_ptr<StationProcess>> stations;
    QList<qint64> choosing;
    for (int k = 0; k < kStations; ++k) {
        // Even workstations deposit into BANCO 1 and odd ones into BANCO 2, so the same cheque is
        // wanted for different accounts.
        stations.emplace_back(StationProcess::working(
            QStringLiteral("chequetransfer"),
            QStringList{location, QString::number(k), QString::number(kRounds), QStringLiteral("CAIXA"), banks[k % 2], go},
            user.user, user.password));
        ASSERT_TRUE(stations[k]->started()) << k;
        // Each must report itself ready before the cheque is held, so that a slow start cannot
        // keep one out of the collision. A null line means the report never came.
        ASSERT_FALSE(stations[k]->awaitLineStartingWith(QStringLiteral("READY")).isNull())
            << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        choosing << stations[k]->pid();
    }
    {
        // The order matters: hold the cheque, give the signal, wait for all to meet the lock, then
        // commit. With the signal first, a workstation could book the cheque before it was held.
        db::Transaction hold(*admin, db::TransactionParams::posting());
        // Setting CODIGO to itself changes no data but keeps the row locked until the transaction
        // ends. The inner query finds the lowest code and the outer one the next: of 1, 2, 3 it
        // picks 2.
        db::Statement(hold, QStringLiteral("update CHEQUES set CODIGO = CODIGO where CODIGO = "
                                           "(select min(CODIGO) from CHEQUES where CODIGO > (select min(CODIGO) from CHEQUES))"))
            .execute();
        QFile(go).open(QIODevice::WriteOnly);
        // A failed wait is recorded without leaving the test, so the commit below still lets the
        // workstations go.
        EXPECT_TRUE(servertest::waitUntilEachMeets(*admin, choosing));
        hold.commit();
    }

    QMap<int, QString> bookedTo;   // cheque -> the account it was deposited into
    QMap<QString, qint64> said;    // account -> cents the stations said they moved into it
    int transfers = 0, refused = 0, twice = 0;
    for (int k = 0; k < kStations; ++k) {
        ASSERT_TRUE(stations[k]->started()) << k;
        EXPECT_EQ(stations[k]->finish(), 0) << k << ": " << stations[k]->lines().join(QLatin1Char('\n')).toStdString();
        for (const QString& line : stations[k]->linesStartingWith(QStringLiteral("TRANSFERRED"))) {
            const QStringList f = line.split(QLatin1Char(' '));   // <total> <cheque> <cheque> <cheque>
            // Field 0 is the total, so the cheques start at 1: "160.05 1 2 3" books cheques 1, 2
            // and 3 and adds 16005 cents to the account.
            for (int i = 1; i < f.size(); ++i) {
                const int c = f[i].toInt();
                // Looked up before the insert, which would overwrite the earlier entry and hide
                // the second booking.
                if (bookedTo.contains(c))
                    ++twice;
                bookedTo.insert(c, banks[k % 2]);
            }
            said[banks[k % 2]] += transferCents(f.value(0).toDouble());
            ++transfers;
        }
        refused += stations[k]->linesStartingWith(QStringLiteral("TAKEN")).size();
    }
    EXPECT_EQ(twice, 0);
    // A refusal does not use up a round: every workstation still has to complete its 6, 24 in all.
    EXPECT_EQ(transfers, kStations * kRounds);
    // One workstation gets the held cheque and the other three are refused. Later rounds may
    // collide as well, so this is a lower bound.
    EXPECT_GE(refused, kStations - 1) << "the workstations never chose the same cheque at once";

    db::Transaction tr(*admin);
    auto single = [&](const QString& sql, const QVariantMap& values = {}) {
        db::Statement st(tr, sql);
        st.bind(values);
        st.openCursor();
        st.fetch();
        return st.value(0);
    };
    // Each cheque written off is one a workstation said it transferred, with its two cash rows.
    db::Statement cheques(tr, QStringLiteral("select c.CODIGO, c.BX, c.PRED, c.DESTINO, "
                                             "(select count(*) from CAIXA x where x.NUMD = c.DOCUMENTO) from CHEQUES c"));
    cheques.openCursor();
    int booked = 0, inHand = 0, lost = 0, wrongRows = 0;
    while (cheques.fetch()) {
        const int code = cheques.value(0).toInt();
        const int cashRows = cheques.value(4).toInt();
        if (cheques.value(1).toString() == QLatin1String("1")) {
            ++booked;
            EXPECT_EQ(cheques.value(2).toString(), QStringLiteral("1")) << code;
            EXPECT_EQ(cheques.value(3).toString(),
                      QStringLiteral("Transferencia para conta = %1 - %1").arg(bookedTo.value(code)))
                << code;
            wrongRows += cashRows != 2;
        } else {
            ++inHand;
            // Counts a cheque that a workstation said it transferred but that is still in hand.
            lost += bookedTo.contains(code);
            wrongRows += cashRows != 0;
        }
    }
    // Together with no cheque lost, equal counts mean that the cheques written off are the very
    // ones the workstations named.
    EXPECT_EQ(booked, bookedTo.size());
    EXPECT_EQ(booked + inHand, kCheques);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(wrongRows, 0);
    // Also catches cash rows whose document number belongs to no cheque, which the count per
    // cheque cannot see.
    EXPECT_EQ(single(QStringLiteral("select count(*) from CAIXA")).toInt(), 2 * booked);

    qint64 allMoved = 0;
    for (const QString& conta : QStringList{QStringLiteral("CAIXA")} + banks) {
        const QVariantMap c{{QStringLiteral("C"), conta}};
        const double saldo = single(QStringLiteral("select SALDO from CONTAS where CONTA = :C"), c).toDouble();
        const double book = single(QStringLiteral("select sum(coalesce(CREDI, 0)) - sum(coalesce(DEBIT, 0)) from CAIXA "
                                                  "where CONTA = :C"), c).toDouble();
        EXPECT_EQ(transferCents(saldo), transferCents(book)) << conta.toStdString();
        if (conta != QLatin1String("CAIXA")) {
            EXPECT_EQ(transferCents(saldo), said.value(conta)) << conta.toStdString();
            // Only the banks are added; CAIXA's balance is their opposite and would bring the sum
            // to zero.
            allMoved += transferCents(saldo);
        } else {
            // The deposits all leave CAIXA, which takes in nothing here, so its balance ends below
            // zero by what both banks received.
            EXPECT_EQ(-transferCents(saldo), said.value(banks[0]) + said.value(banks[1]));
        }
    }
    servertest::reportFigures(QStringLiteral("cheque transfers"),
                              {{QStringLiteral("workstations"), kStations},
                               {QStringLiteral("transfers"), transfers},
                               {QStringLiteral("cheques booked"), booked},
                               {QStringLiteral("refused as taken elsewhere"), refused},
                               {QStringLiteral("booked twice"), twice},
                               {QStringLiteral("cents moved"), allMoved}});
}

} // namespace
