#pragma once

#include "../purchasing_stock/StockFixture.h"

#include "reports/PeriodReport.h"

#include <QDate>
#include <QVariantMap>

namespace reportstest {

// The sales of March 2024 that the analyses are checked against, written as the order windows and
// the registers would have written them (the tables below the fixture give every figure):
//
// orders (TIPO '2' unless said)   date   customer        seller  architect   value  disc. labour freight
//   101                           05/03  MARIA           ANA     ARQ. ELISA  1000   100   200    10
//   102                           05/03  JOSE            BRUNO   (none)       500    60     0     0
//   103 (slab document)           12/03  PEDRO           ANA     ARQ. FABIO  2000     0   100    20
//   104                           20/03  999, not a customer CARLA ARQ. ELISA  800     0     0     0
//   105 quote                     20/03  MARIA           ANA     ARQ. ELISA  9000
//   106                           05/04  JOSE            BRUNO   (none)       300
//   107                           28/03  MARIA           ana     ''             0
//
// items   order product group       unit qty  m2    line total  description
//   i1    101   10      GRANITOS    M2   2    3.5   1    700    BANCADA: GRANITO PRETO
//   i2    101   30      ACESSORIOS  UN   1    0     2    300    CUBA INOX
//   i3    102   50      MARMORES    UN   2    0     2    500    PIA: MARMORE BRANCO
//   i4    103   20      MARMORES    M2   1    4.25  1   1500    MARMORE CARRARA
//   i5    103   10      GRANITOS    M2   1    1.5   1    500    SOLEIRA: GRANITO PRETO
//   i6    104   40      (none)      UN   1    0     4    800    INSTALACAO
//   i7    104   777     OUTROS      UN   3    0     3     90    PRODUTO AVULSO
//   and one item of the quote and one of order 106 (April), of product 10.
//
// Product 50 ("PIA") is sold at a loss. The user's code is 1; PARAM.LIMITE_C5 is 10 and
// INDICE_COLOCACAO 20; the latest dollar is 5 and the latest euro 6.
class SalesFixture : public stocktest::StockFixture {
protected:
    SalesFixture();

    void seedSales();

    // Rows written in one transaction of the test's own attachment, committed at once.
    void insert(const QString& table, const QVariantMap& row);
    void addOrder(int code, QDate date, const QVariantMap& columns);
    void addItem(int order, QDate date, const QString& product, const QVariantMap& columns);
    // A slab order of 15/03 returned to reservation (order 108): its header a quote again, its item
    // (4.707,52 of product 10, GRANITOS, raw material) still of TIPO '2'. It was sold in no period.
    void addSlabOrderReturnedToReservation();
    void addCommission(const QString& table, const QString& person, QDate date, double amount,
                       const QVariantMap& columns = {});

    // The points of a window's chart as "label=value", in the chart's order.
    static QStringList chartPoints(const reports::PeriodReportWindow& window);

    int maria = 0, jose = 0, pedro = 0;
};

inline const QDate kMarch1(2024, 3, 1);
inline const QDate kMarch31(2024, 3, 31);
inline QDate march(int day) { return QDate(2024, 3, day); }

} // namespace reportstest
