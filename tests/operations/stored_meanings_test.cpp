// What the production operations store, tied to the version: a fixed walk of releases (with and
// without measures, of whole and of three-decimal quantities), a reversal, generations and removals,
// each followed by the columns it wrote, is compared with schema/meanings/production.txt. That
// record is part of the schema's fingerprint (schema/versions.txt), so a change of what a stored column means (what a release
// keeps, what a removal gives back) fails here until the record is written anew, and then the
// version test until the version is raised, as a change of a table does; the rows of the earlier
// meaning then need a fill of their own (docs/schema-upgrade.md).

#include "ProductionFixture.h"

#include "operations/ProductionOrders.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/FirstValue.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace productiontest;

namespace {

const QString kRecord = QDir(QStringLiteral(TARVO_SCHEMA_SOURCE_DIR)).filePath(QStringLiteral("meanings/production.txt"));

QString number(const QVariant& v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 4); }

class StoredMeanings : public ProductionFixture {
protected:
    // The stored figures of the order's lines, production items and production orders.
    QStringList stored(int order) {
        QStringList out;
        db::Transaction tr(t.db());
        const auto rows = [&](const QString& label, const QString& sql) {
            db::Statement st(tr, sql);
            st.bind(QStringLiteral("O"), order);
            st.openCursor();
            int n = 0;
            while (st.fetch()) {
                QStringList row{QStringLiteral("  %1 %2:").arg(label).arg(++n)};
                for (int i = 0; i < st.columns().size(); ++i)
                    row << QStringLiteral("%1=%2").arg(st.columns()[i].name,
                                                      i == 0 ? st.value(i).toString() : number(st.value(i)));
                out << row.join(QLatin1Char(' '));
            }
        };
        rows(QStringLiteral("linha"),
             QStringLiteral("select coalesce(OS, '-') as OS, QTDE_SAIDA, M2_SAIDA, M2_SALDO, QTDE_PR, QTDE_E, QTDE_M2_E, "
                            "QTDE_LAN, COMP_LAN, LARG_LAN, COMPRIMENTO_E, LARGURA_E, M2_ENTREGUE from MOVIMENTO1 where N_VENDAS = :O "
                            "order by I_VENDAS"));
        rows(QStringLiteral("item"),
             QStringLiteral("select cast(p.SEQUENCIA as varchar(5)) as SEQ, p.QTDE, p.QTDE_LAN, p.M2_SAIDA, p.M2_SALDO, p.M2_LANC, "
                            "p.COMPRIMENTO, p.LARGURA, p.VALOR from MOVIPRO m join MOVIPRO1 p on p.N_VENDA = m.CODIGO "
                            "where m.N_VENDA = :O order by p.CODIGO"));
        rows(QStringLiteral("ordem"),
             QStringLiteral("select cast(SEQUENCIA as varchar(5)) as SEQ, VALOR from MOVIPRO where N_VENDA = :O "
                            "order by CODIGO"));
        return out;
    }
};

} // namespace

TEST_F(StoredMeanings, WhatTheProductionOperationsStoreIsTheRecordedMeaningOfThisVersion) {
    // A top of 2,4 m² and 1.200,00, a sill counted in pieces (no area), a sink; a discount of 10 %.
    const int order = addSaleOrder({{QStringLiteral("BANCADA"), QStringLiteral("1"), 1, 2.4, 1200},
                                    {QStringLiteral("SOLEIRA"), QStringLiteral("1"), 3, 0, 300},
                                    {QStringLiteral("CUBA"), QStringLiteral("2"), 4, 0, 200}},
                                   1530, 170);
    operations::ProductionOrders orders(t.db());
    QStringList walk;
    const auto step = [&](const QString& what, const std::function<void()>& operation) {
        operation();
        walk << what;
        walk << stored(order);
    };
    const QDate day(2026, 12, 16);
    // Removes the bench top's first ("min") or last ("max") production item.
    const auto removeBenchItem = [&](const char* which) {
        orders.removeItem(testsupport::firstValue(t.db(), QStringLiteral("select %1(CODIGO) from MOVIPRO1 where N_ITEM = %2")
                                                              .arg(QString::fromLatin1(which))
                                                              .arg(lines[0]))
                              .toInt());
    };
    step(QStringLiteral("liberação de 2 peças de 1,0 x 0,6 da bancada"), [&] { orders.release(order, lines[0], 2, 1.0, 0.6); });
    step(QStringLiteral("estorno da bancada"), [&] { orders.reverseRelease(lines[0]); });
    step(QStringLiteral("liberação de 2 peças de 1,0 x 0,6 da bancada"), [&] { orders.release(order, lines[0], 2, 1.0, 0.6); });
    step(QStringLiteral("liberação de 1 peça de 1,0 x 0,3 da soleira"), [&] { orders.release(order, lines[1], 1, 1.0, 0.3); });
    step(QStringLiteral("liberação de 3 cubas"), [&] { orders.release(order, lines[2], 3, 0, 0); });
    step(QStringLiteral("geração"), [&] { orders.generate(order, day); });
    step(QStringLiteral("liberação de 1 m² da bancada, sem medidas"), [&] { orders.release(order, lines[0], 1, 0, 0); });
    step(QStringLiteral("geração"), [&] { orders.generate(order, day); });
    step(QStringLiteral("exclusão do primeiro item da bancada"), [&] { removeBenchItem("min"); });
    step(QStringLiteral("exclusão da segunda ordem de produção"), [&] {
        orders.removeOrder(testsupport::firstValue(t.db(), QStringLiteral("select CODIGO from MOVIPRO where N_VENDA = %1 "
                                                                          "and SEQUENCIA = 2")
                                                               .arg(order))
                               .toInt());
    });
    // A quantity of three decimals, which the production item's QTDE keeps to two.
    step(QStringLiteral("liberação de 0,345 m² da bancada, sem medidas"), [&] { orders.release(order, lines[0], 0.345, 0, 0); });
    step(QStringLiteral("geração"), [&] { orders.generate(order, day); });
    step(QStringLiteral("exclusão do item da bancada"), [&] { removeBenchItem("max"); });

    QFile file(kRecord);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kRecord.toStdString();
    QStringList recorded;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('#')) && !line.trimmed().isEmpty())
            recorded << line;
    EXPECT_EQ(walk, recorded)
        << "What the production operations store changed. The rows the earlier versions wrote keep the earlier "
           "meaning: give them a fill of their own in schema/fills (or a rule that reads them by their meaning), write "
           "the new walk below into schema/meanings/production.txt (its comment lines stay), and raise the version as "
           "the version test then asks (docs/schema-upgrade.md, \"A change of what a column means\"). The walk as this "
           "build stores it:\n"
        << walk.join(QLatin1Char('\n')).toStdString();
}
