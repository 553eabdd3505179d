#pragma once

#include "SalesFixture.h"

namespace reportstest {

// A year of the small shop of SalesFixture (its March sales, order 106 of April) with the rest of
// its money and work, written as the other windows would have written them:
//
// orders: 101 has VALOR_PGTO 10 (a tenth of each item's cash total off); modalities of the
// documents (COLOCADOR): 101 and 105 "INDICACAO", 102 "INTERNET", 107 '' (empty), the others none.
//
// cash book (CAIXA) of 2024, by chart code:
//   1010 receipts   15/03 C 600 (001)   20/03 C 1000 (002)   22/03 C 100 D 30 (001)   25/03 C -100 (001)
//   0000 transfer   11/03 D 100 (001)   11/03 C 100 (002)
//   4900 FRETE ANTIGO        06/03 D 80
//   5100 MATERIAL DE PRODUCAO  10/03 D 400   12/04 D 200   15/04 C 50
//   5200 ENERGIA (fixed)     05/03 D 300
//   5300 IMPOSTO SIMPLES (tax) 31/03 D 250   31/03 C 20 D 10
//   6100 ALUGUEL (fixed)     05/03 D 1500   and 31/12/2023 D 999 (last year)
//   6200 MATERIAL ESCRITORIO 07/03 D 120,55
//   6300 RETIRADA SOCIOS (kept out of the statement) 08/03 D 5000
//   6400 SALARIOS (fixed)    30/03 D 2000
//   7000 (no account)        29/03 D 45
// expense groups: 1 CUSTOS DE PRODUCAO (costs of sales: 5100, 5200, 5300, 4900), 2 DESPESAS GERAIS
// (6100, 6200, 6300), 3 PESSOAL (6400), 4 SEM CONTAS (none); 2 to 4 administrative.
// accounts (CONTAS): 001 CAIXA 1000, 002 BANCO 2500,50. Payment forms: 2 "Boleto".
// instalments of order 101: entry of 300 (paid 300 on 05/03, no form) and 1 of 700 due 05/04 (Boleto).
// credits (LANCRE): 05/03 300 MARIA (cheque 123), 20/03 1000 JOSE, 25/03 -100 MARIA, 10/04 250 MARIA,
//   29/02 77; debits (LANDEB): 10/03 400 supplier 1, 05/04 200 supplier 2, 29/02 33.
// job of order 101: withdrawals 2 of warehouse product 5 (12,50 each) and 1 of product 99 (not in the
// warehouse); bought 4 m2 at 80; payable of 150 with 100 paid; installation 3,5 m for 70; seller
// commission 30 (and a row of 0), R.T. 50.
// production: PARAM.ENTREGA '0'; production orders sent to delivery (FINAL '1') 501 on 10/03 with
// items product 10 kind 1 (2,5 m2) and product 60 kind 3 (4 ML), 502 on 11/03 with product 60 kind 3
// (1,5) and product 10 kind 1 (1), 503 not sent (FINAL '0'); delivery orders delivered (TIPO '2')
// 601 on 12/03 with a kind 1 item (3 m2), a kind 3 item of 6 ML and an installation of 2 UN.
class ShopYearFixture : public SalesFixture {
protected:
    void seedYear();
    // The expense account the chart gives after 9990: 10000 "PEDRAS NOVAS" of the costs of production
    // group, with a payment of 500 from 001 on 16/03.
    void addAccountPast9990();
};

inline const QDate kJan1(2024, 1, 1);
inline const QDate kDec31(2024, 12, 31);

} // namespace reportstest
