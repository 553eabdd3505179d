/*
 * Builds one database in which a whole shop is filled with the widest values, so that any form
 * printed from it shows fields that are too narrow. The file starts as a copy of the template
 * database; the functions below then fill it area by area inside a single transaction, and the
 * path is kept for later callers. Rows refer to each other through shared constants and through
 * keys computed from document numbers, so a change to a number or a key formula in one function
 * has to be followed in the others. Columns that are links, states or zero amounts are given
 * explicitly, since everything else becomes as wide as it can be.
 */
#include "WideShop.h"

#include "WideRows.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <stdexcept>

namespace printstest {

// Written to the user's row below and also used by the print fixture for the logged user, so the
// session and the table agree on the name.
const QString kWideUserName = wide(30);

namespace {

using Row = QVariantMap;

void company(db::Transaction& tr) {
    // These tables are updated, not inserted into, so it is the template's own rows that become
    // wide. The key and the columns FONTE and LOGO keep what the template holds.
    widenRows(tr, QStringLiteral("EMPRESA"), {{QStringLiteral("TIPO"), QStringLiteral("1")}},
              {QStringLiteral("CODIGO"), QStringLiteral("FONTE"), QStringLiteral("LOGO")});
    // The key is kept because the update touches every row, and one value for all of them would
    // make the codes collide.
    widenRows(tr, QStringLiteral("TEXTOS"), {}, {QStringLiteral("CODIGO")});
    // The parameters are the shop's settings; what they print is at its widest.
    widenColumns(tr, QStringLiteral("PARAM"), {QStringLiteral("FRASE"), QStringLiteral("HIST_COB1"), QStringLiteral("HIST_COB2"),
                                               QStringLiteral("HIST_COB3"), QStringLiteral("HIST_COB4"), QStringLiteral("TITULO_COB")});
}

void registers(db::Transaction& tr) {
    // The code and the name must match those the print fixture logs in with.
    insertWide(tr, QStringLiteral("USUARIOS"), {{QStringLiteral("CODIGO"), kWideUserCode}, {QStringLiteral("NOME"), kWideUserName},
                                                {QStringLiteral("MASTER"), QStringLiteral("S")}});
    insertWide(tr, QStringLiteral("CLIENTES"), {{QStringLiteral("CLI_NUMERO"), kWideCustomer}, {QStringLiteral("CLI_TIPO"), 1}});
    // A seller and a measurer, by the sectors the windows list them by.
    insertWide(tr, QStringLiteral("FUNCIONARIOS"), {{QStringLiteral("CODIGO"), kWideSeller}, {QStringLiteral("SETOR"), QStringLiteral("1")}});
    // One below the seller's code, so that the two employees have different keys; only the sector
    // tells their roles apart.
    insertWide(tr, QStringLiteral("FUNCIONARIOS"), {{QStringLiteral("CODIGO"), kWideSeller - 1}, {QStringLiteral("SETOR"), QStringLiteral("6")}});
    // The architect's commission rows in commissions() carry this same 99999, so the two must
    // change together.
    insertWide(tr, QStringLiteral("ARQUITETO"), {{QStringLiteral("CODIGO"), 99999}});
    insertWide(tr, QStringLiteral("FORNECEDORES"), {{QStringLiteral("CODIGO"), kWideSupplier}});
    insertWide(tr, QStringLiteral("CONTATOS"), {{QStringLiteral("CODIGO"), 99999}});
    insertWide(tr, QStringLiteral("PATRIMONIO"), {{QStringLiteral("CODIGO"), 99999}});
    insertWide(tr, QStringLiteral("X_CARTA"), {{QStringLiteral("COD"), 1}, {QStringLiteral("USUARIO"), 1}});
}

// A document of the customer, of the seller, architect and modality of the registers (their names
// at the width the document's columns keep them), its items in two rooms: a stone sold by the
// square metre, a resale product, a service; its instalments.
void document(db::Transaction& tr, int number, const QString& tipo, bool slab) {
    // A column left out of this list gets its widest value, so a link that must be empty is given
    // an explicit null. TIPO is "1" for the quotes and "2" for the orders, and a slab document is
    // marked by ID "1", which is null otherwise. The discount is zero, as a column of nines there
    // would swamp the totals.
    insertWide(tr, QStringLiteral("MOVIMENTO"),
               {{QStringLiteral("CODIGO"), number}, {QStringLiteral("TIPO"), tipo}, {QStringLiteral("TIPO_V"), QStringLiteral("2")},
                {QStringLiteral("CODCLI"), QString::number(kWideCustomer)}, {QStringLiteral("VENDEDOR"), wide(30)},
                {QStringLiteral("ARQUITETO"), wide(40)}, {QStringLiteral("COLOCADOR"), wide(40)},
                {QStringLiteral("TIPO_PGTO"), QString::number(kWidePaymentForm)}, {QStringLiteral("ID"), slab ? QStringLiteral("1") : QVariant()},
                {QStringLiteral("N_ORIGEM"), QVariant()}, {QStringLiteral("S_ORIGEM"), QVariant()}, {QStringLiteral("ORC_ORIGEM"), QVariant()},
                {QStringLiteral("COD_COLO"), QVariant()}, {QStringLiteral("DESCONTO"), 0.0}, {QStringLiteral("FINAL"), QVariant()}});
    // The line goes into TIPO_ITEM; the room is the single letter that ends the room's name.
    struct Item {
        const char* line;
        const char* room;
    };
    // Runs on through the items to make their keys from the last two digits of the document
    // number: a number ending in 07 gives 71, 72 and 73. work() computes the same keys to point at
    // the order's items, so both formulas have to change together.
    int key = 1;
    // The first two items share room A and the third stands alone in room B, so a form that groups
    // by room has a group of two and a group of one.
    for (const Item item : {Item{"1", "A"}, Item{"2", "A"}, Item{"3", "B"}}) {
        // The room name is 49 letters and then its own, 50 in all. The letter must fall within the
        // 50 characters that are kept, or both rooms would become one.
        insertWide(tr, QStringLiteral("MOVIMENTO1"),
                   {{QStringLiteral("I_VENDAS"), (number % 100) * 10 + key++}, {QStringLiteral("N_VENDAS"), number},
                    {QStringLiteral("TIPO"), tipo}, {QStringLiteral("CODCLI"), QString::number(kWideCustomer)},
                    {QStringLiteral("VENDEDOR"), wide(30)}, {QStringLiteral("COD_PRODUTO"), QStringLiteral("999999999")},
                    {QStringLiteral("TIPO_ITEM"), QString::fromLatin1(item.line)},
                    // Rooms are told apart by their names; the work rows keep 50 characters of them.
                    {QStringLiteral("AMBIENTE"), wide(49) + QString::fromLatin1(item.room)},
                    // Written from the work row and the product, which keep 30 characters of the group.
                    {QStringLiteral("GRUPO"), wide(30)}, {QStringLiteral("ID"), slab ? QStringLiteral("1") : QVariant()},
                    {QStringLiteral("ITEM_SERV"), QVariant()}, {QStringLiteral("CODCOL"), QVariant()},
                    {QStringLiteral("DESCONTO"), 0.0}});
    }
    // The row with SEQU 0 takes the round key, 700 for a document ending in 07, and the
    // instalments take the keys after it. Nothing is paid yet, so VALOR_PG is zero here instead of
    // the widest amount.
    insertWide(tr, QStringLiteral("CONTASR"),
               {{QStringLiteral("CODIGO"), (number % 100) * 100}, {QStringLiteral("C_VENDA"), number}, {QStringLiteral("C_CLIENTE"), kWideCustomer},
                {QStringLiteral("SEQU"), 0}, {QStringLiteral("PARCELA"), kWideInstalments}, {QStringLiteral("C_OBRA"), QVariant()},
                {QStringLiteral("CODEMP"), QVariant()}, {QStringLiteral("VALOR_PG"), 0.0}, {QStringLiteral("HIST_PGTO"), QStringLiteral("0")},
                {QStringLiteral("FPGTO"), QString::number(kWidePaymentForm)}, {QStringLiteral("CONTA"), kWideAccount}});
    // Instalment k has key 700 + k for a document ending in 07 and falls due k months after the
    // wide day: 15 April 2024, then 15 May. There is room for 99 instalments before the keys would
    // run into those of the next number.
    for (int k = 1; k <= kWideInstalments; ++k)
        insertWide(tr, QStringLiteral("CONTASR"),
                   {{QStringLiteral("CODIGO"), (number % 100) * 100 + k}, {QStringLiteral("C_VENDA"), number},
                    {QStringLiteral("C_CLIENTE"), kWideCustomer}, {QStringLiteral("SEQU"), k}, {QStringLiteral("PARCELA"), kWideInstalments},
                    {QStringLiteral("DTVEN"), kWideDay.addMonths(k)}, {QStringLiteral("C_OBRA"), QVariant()},
                    {QStringLiteral("CODEMP"), QVariant()}, {QStringLiteral("VALOR_PG"), 0.0}, {QStringLiteral("HIST_PGTO"), QStringLiteral("0")},
                    {QStringLiteral("FPGTO"), QString::number(kWidePaymentForm)}, {QStringLiteral("CONTA"), kWideAccount}});
}

void orders(db::Transaction& tr) {
    // The stone: the purchase, the slabs and the production items refer to it by this code.
    insertWide(tr, QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), kWideProduct}, {QStringLiteral("LINHA"), QStringLiteral("1")}});
    insertWide(tr, QStringLiteral("GRUPOS"), {{QStringLiteral("CODIGO"), 99999}});
    insertWide(tr, QStringLiteral("AMBIENTES"), {{QStringLiteral("CODIGO"), 99999}});
    // A form of the instalment list (no chart code) and one of the cash list.
    insertWide(tr, QStringLiteral("TABDESH"), {{QStringLiteral("CODIGO"), kWidePaymentForm}, {QStringLiteral("CODEMP"), QVariant()},
                                               {QStringLiteral("PLCON"), QVariant()}});
    // The two forms differ in PLCON alone, null in the first and filled in this one, and that is
    // what puts them in different lists. The documents use the first.
    insertWide(tr, QStringLiteral("TABDESH"), {{QStringLiteral("CODIGO"), kWidePaymentForm - 1}, {QStringLiteral("CODEMP"), QVariant()},
                                               {QStringLiteral("PLCON"), QStringLiteral("X")}});
    // A quote and an order, each without and with the slab mark. Item and instalment keys come
    // from the number modulo 100, so the four numbers must differ in their last two digits or the
    // inserts would collide.
    document(tr, kWideQuote, QStringLiteral("1"), false);
    document(tr, kWideOrder, QStringLiteral("2"), false);
    document(tr, kWideSlabQuote, QStringLiteral("1"), true);
    document(tr, kWideSlabOrder, QStringLiteral("2"), true);
}

// Slabs of the widest product, free, reserved and sold, of one batch of a slab purchase, with
// the purchase's items and work rows, stock movements and the latest quotes of the currencies.
void stock(db::Transaction& tr) {
    // A resale product besides the stone.
    insertWide(tr, QStringLiteral("PRODUTOS"), {{QStringLiteral("CODIGO"), kWideResale}, {QStringLiteral("LINHA"), QStringLiteral("2")}});
    insertWide(tr, QStringLiteral("MARCAS"), {{QStringLiteral("CODIGO"), 99999}});
    // CODIGO and N_ENTRADA hold the same number, so the purchase is found by either; the items and
    // work rows below refer to it by N_ENTRADA.
    insertWide(tr, QStringLiteral("ENTRADA"), {{QStringLiteral("CODIGO"), kWidePurchase}, {QStringLiteral("N_ENTRADA"), kWidePurchase},
                                               {QStringLiteral("COD_FOR"), kWideSupplier}});
    // The first item is the stone and the second the resale product, so a listing of the purchase
    // shows both kinds. The order and work links are null, as neither item was bought for a given
    // order.
    for (int k = 1; k <= 2; ++k)
        insertWide(tr, QStringLiteral("ENTRADA1"), {{QStringLiteral("CODIGO"), k}, {QStringLiteral("N_ENTRADA"), kWidePurchase},
                                                    {QStringLiteral("COD_FOR"), kWideSupplier},
                                                    {QStringLiteral("COD_PRO"), k == 1 ? kWideProduct : kWideResale},
                                                    {QStringLiteral("N_PEDIDO"), QVariant()}, {QStringLiteral("N_OBRA"), QVariant()}});
    // The same two items again as the work rows of user 1, with the same keys and products as the
    // purchase's own.
    for (int k = 1; k <= 2; ++k)
        insertWide(tr, QStringLiteral("X_AMX_ENTRADA1"), {{QStringLiteral("CODIGO"), k}, {QStringLiteral("N_ENTRADA"), kWidePurchase},
                                                          {QStringLiteral("COD_FOR"), kWideSupplier},
                                                          {QStringLiteral("COD_PRO"), k == 1 ? kWideProduct : kWideResale},
                                                          {QStringLiteral("USUARIO"), 1}, {QStringLiteral("N_PEDIDO"), QVariant()}});
    // Tied to the purchase and its supplier, with the state given explicitly so that it does not
    // depend on the width of the column.
    insertWide(tr, QStringLiteral("OCORRENCIAS"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("N_ENTRADA"), kWidePurchase},
                                                   {QStringLiteral("CODFOR"), kWideSupplier}, {QStringLiteral("STATUS"), QStringLiteral("0")}});
    // The batch is the step between slab and purchase: its ENTRADA holds the purchase number,
    // while the ENTRADA of the slabs below holds the batch.
    insertWide(tr, QStringLiteral("CONCHAPA"), {{QStringLiteral("CODIGO"), kWideBatch}, {QStringLiteral("ENTRADA"), kWidePurchase},
                                                {QStringLiteral("CODPRO"), kWideProduct}, {QStringLiteral("CODFOR"), kWideSupplier}});
    // Indexed by k - 1: slabs 1 and 2 are free, 3 is reserved and 4 is sold. Two free ones give a
    // list of the available slabs more than one row.
    const char* statuses[] = {"0", "0", "1", "2"};
    // All four slabs share product, supplier and batch, so their state and key are what tell them
    // apart. The links that would place a slab elsewhere are null.
    for (int k = 1; k <= 4; ++k)
        insertWide(tr, QStringLiteral("CHAPA"), {{QStringLiteral("CODIGO"), k}, {QStringLiteral("CODPRO"), kWideProduct},
                                                 {QStringLiteral("CODFOR"), kWideSupplier}, {QStringLiteral("NLOTE"), kWideBatch},
                                                 {QStringLiteral("ENTRADA"), kWideBatch}, {QStringLiteral("STATUS"), QString::fromLatin1(statuses[k - 1])},
                                                 {QStringLiteral("MOEDA"), QStringLiteral("Real")}, {QStringLiteral("CODEMP"), QVariant()},
                                                 {QStringLiteral("CODGRU"), QVariant()}, {QStringLiteral("CONT"), QVariant()}});
    insertWide(tr, QStringLiteral("MOVESTOQUE"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("CODPRO"), kWideProduct},
                                                  {QStringLiteral("IE"), QStringLiteral("E")}});
    insertWide(tr, QStringLiteral("DOLAR"), {{QStringLiteral("CODIGO"), 1}});
    insertWide(tr, QStringLiteral("EURO"), {{QStringLiteral("CODIGO"), 1}});
}

// The bank account with its credits and debits in the cash book and the journals, the revenue and
// expense charts with a group, bills open and paid with a cost centre, cheques received and
// issued, and a receipt.
void money(db::Transaction& tr) {
    // The cash book, the journals, the bills, the issued cheques and the instalments all name this
    // account, and those that also carry a bank repeat its bank code.
    insertWide(tr, QStringLiteral("CONTAS"), {{QStringLiteral("CONTA"), kWideAccount}, {QStringLiteral("BANCO"), kWideBank},
                                              {QStringLiteral("CODEMP"), QVariant()}, {QStringLiteral("ATIVA"), QStringLiteral("S")}});
    insertWide(tr, QStringLiteral("TABREC"), {{QStringLiteral("CODIGO"), 99999}, {QStringLiteral("PLCON"), kWideRevenueCode}});
    insertWide(tr, QStringLiteral("TABDES_GRU"), {{QStringLiteral("CODIGO"), 99999}});
    // COD_GRU ties the expense to the group inserted just above, so both codes must stay equal.
    insertWide(tr, QStringLiteral("TABDES"), {{QStringLiteral("CODIGO"), 99999}, {QStringLiteral("PLCON"), kWideExpenseCode},
                                              {QStringLiteral("COD_GRU"), 99999}, {QStringLiteral("CODEMP"), QVariant()}});
    // A credit and a debit of the account, in the cash book and in the journals.
    for (int k = 1; k <= 2; ++k) {
        // The first pass is the credit, the second the debit. Both go to the cash book, but each
        // journal receives only its own side, so LANCRE and LANDEB end up with one row apiece.
        const bool credit = k == 1;
        // The opposite side is set to zero: the credit row has DEBIT 0 and leaves CREDI at its
        // widest, the debit row the reverse. Without this both columns would be filled and each
        // row would cancel itself out in a balance.
        const QVariantMap row{{QStringLiteral("CODIGO"), k}, {QStringLiteral("CONTA"), kWideAccount}, {QStringLiteral("BANCO"), kWideBank},
                              {QStringLiteral("PLCON"), credit ? kWideRevenueCode : kWideExpenseCode},
                              {credit ? QStringLiteral("DEBIT") : QStringLiteral("CREDI"), 0.0}, {QStringLiteral("PC"), QVariant()}};
        // Each table gets its own copy of the common values, because a name that is not one of the
        // table's columns makes the insert throw.
        QVariantMap cash = row;
        // Nulls these links, which would otherwise be filled with large numbers that refer to no
        // row.
        for (const char* none : {"CODEMP", "COD_DESP", "COD_RECE"})
            cash.insert(QString::fromLatin1(none), QVariant());
        insertWide(tr, QStringLiteral("CAIXA"), cash);
        QVariantMap journal = row;
        journal.insert(QStringLiteral("CODFOR"), kWideSupplier);
        // The credit is tied to the products order and to the revenue code inserted above; the
        // debit needs only one more link emptied.
        if (credit) {
            journal.insert(QStringLiteral("PEDIDO"), kWideOrder);
            journal.insert(QStringLiteral("CODVEN"), 99999);
            journal.insert(QStringLiteral("CODREC"), 99999);
            insertWide(tr, QStringLiteral("LANCRE"), journal);
        } else {
            journal.insert(QStringLiteral("CODEMP"), QVariant());
            insertWide(tr, QStringLiteral("LANDEB"), journal);
        }
    }
    // Bills of the supplier: open and paid.
    for (int k = 1; k <= 2; ++k) {
        // Three columns have to agree on this: the open bill has PC "0", nothing paid and no
        // payment date; the paid one has PC "1", the full amount and the wide day.
        const bool paid = k == 2;
        // SEQ, NSEQ and NPAR are all 1, so each bill stands as a single instalment. The supplier
        // is written as text here, while other tables take the same code as a number.
        insertWide(tr, QStringLiteral("CONTASP"),
                   {{QStringLiteral("CODIGO"), k}, {QStringLiteral("CONTA"), kWideAccount}, {QStringLiteral("BANCO"), kWideBank},
                    {QStringLiteral("CODFOR"), QString::number(kWideSupplier)}, {QStringLiteral("PLCON"), kWideExpenseCode},
                    {QStringLiteral("PC"), paid ? QStringLiteral("1") : QStringLiteral("0")},
                    {QStringLiteral("CREDI"), paid ? QVariant(9999999999999.99) : QVariant(0.0)},
                    {QStringLiteral("DTPAG"), paid ? QVariant(kWideDay) : QVariant()}, {QStringLiteral("BX"), QVariant()},
                    {QStringLiteral("PEDIDO"), QVariant()}, {QStringLiteral("CODRT"), QVariant()}, {QStringLiteral("CODEMP"), QVariant()},
                    {QStringLiteral("COD_FPGTO"), QVariant()}, {QStringLiteral("SEQ"), 1}, {QStringLiteral("NSEQ"), 1},
                    {QStringLiteral("NPAR"), 1}});
    }
    insertWide(tr, QStringLiteral("CENTROCUSTO"), {{QStringLiteral("CCUCODIGO"), 99999}, {QStringLiteral("CCUNIVEL"), 1}});
    // PAGCODIGO 1 is the open bill from the loop above, so the cost centre is reached through that
    // one and not through the paid bill.
    insertWide(tr, QStringLiteral("PAGARCENTROCUSTO"), {{QStringLiteral("PCCCODIGO"), 1}, {QStringLiteral("PAGCODIGO"), 1},
                                                        {QStringLiteral("CCUCODIGO"), 99999}});
    // Cheques the shop issued from the account, and cheques of the customer in hand.
    insertWide(tr, QStringLiteral("PRED"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("CONTA"), kWideAccount},
                                            {QStringLiteral("BANCO"), kWideBank}, {QStringLiteral("BAIXA"), QStringLiteral("0")},
                                            {QStringLiteral("PRED"), QVariant()}, {QStringLiteral("CLIENTE"), QVariant()},
                                            {QStringLiteral("INCREMENTE"), QVariant()}, {QStringLiteral("CODEMP"), QVariant()},
                                            {QStringLiteral("CODCONTASP"), QVariant()}, {QStringLiteral("CODCAIXA_EMISSAO"), QVariant()},
                                            {QStringLiteral("CODCAIXA_BAIXA"), QVariant()}});
    // Received from the customer for the products order. BX, PRED and DEVOLUCAO are null, which
    // leaves the cheque in hand.
    insertWide(tr, QStringLiteral("CHEQUES"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("CLIENTE"), kWideCustomer},
                                               {QStringLiteral("PEDIDO"), kWideOrder}, {QStringLiteral("BX"), QVariant()},
                                               {QStringLiteral("PRED"), QVariant()}, {QStringLiteral("DEVOLUCAO"), QVariant()},
                                               {QStringLiteral("CODEMP"), QVariant()}});
    // The number is given as nine nines instead of being left to the column's own width.
    insertWide(tr, QStringLiteral("RECIBO"), {{QStringLiteral("NUMERO"), 999999999}, {QStringLiteral("CODCLI"), kWideCustomer}});
}

// The work on the products order: a production order of two items, a delivery order, the
// installer with his ledger, a measurement visit and an occurrence bulletin.
void work(db::Transaction& tr) {
    // Inserted first, as the ledger below and the bulletin further down refer to the installer by
    // this code.
    insertWide(tr, QStringLiteral("TERCERIZADO"), {{QStringLiteral("CODIGO"), kWideInstaller}});
    // One amount per row, in the opposite order to the cash book: the first has CREDI at zero and
    // a wide DEBIT, the second a wide CREDI.
    for (int k = 1; k <= 2; ++k)
        insertWide(tr, QStringLiteral("COMICOLO"), {{QStringLiteral("CODIGO"), k}, {QStringLiteral("VENDA"), kWideOrder},
                                                    {QStringLiteral("CODCOL"), kWideInstaller},
                                                    {k == 1 ? QStringLiteral("CREDI") : QStringLiteral("DEBIT"), 0.0}});
    // FINAL is null, so this production order is still open. It is the second one's SEQUENCIA and
    // its code, one lower, that keep the two apart on the same sale.
    insertWide(tr, QStringLiteral("MOVIPRO"), {{QStringLiteral("CODIGO"), kWideProduction}, {QStringLiteral("N_VENDA"), kWideOrder},
                                               {QStringLiteral("SEQUENCIA"), 1}, {QStringLiteral("CODCLI"), kWideCustomer},
                                               {QStringLiteral("N_ITEM"), QVariant()}, {QStringLiteral("CODCOL"), QVariant()},
                                               {QStringLiteral("FINAL"), QVariant()}});
    // And one finished: what the production analysis counts.
    insertWide(tr, QStringLiteral("MOVIPRO"), {{QStringLiteral("CODIGO"), kWideProduction - 1}, {QStringLiteral("N_VENDA"), kWideOrder},
                                               {QStringLiteral("SEQUENCIA"), 2}, {QStringLiteral("CODCLI"), kWideCustomer},
                                               {QStringLiteral("N_ITEM"), QVariant()}, {QStringLiteral("CODCOL"), QVariant()},
                                               {QStringLiteral("FINAL"), QStringLiteral("1")}});
    // Items 1 and 2 belong to the open production order, 3 and 4 to the finished one. N_ITEM goes
    // 1, 2, 3 and back to 1 after the order's digits, so an order ending in 07 gives 71, 72, 73
    // and 71, each an item document() has written. JUNTA alternates between "1" and "3".
    for (int k = 1; k <= 4; ++k)
        insertWide(tr, QStringLiteral("MOVIPRO1"), {{QStringLiteral("CODIGO"), k}, {QStringLiteral("N_VENDA"), k <= 2 ? kWideProduction : kWideProduction - 1},
                                                    {QStringLiteral("SEQUENCIA"), k}, {QStringLiteral("N_ITEM"), (kWideOrder % 100) * 10 + (k - 1) % 3 + 1},
                                                    {QStringLiteral("COD_PRODUTO"), k == 4 ? kWideResale : kWideProduct},
                                                    {QStringLiteral("JUNTA"), k % 2 ? QStringLiteral("1") : QStringLiteral("3")}});
    // A delivery order to deliver, and one delivered.
    for (int k = 0; k <= 1; ++k)
        insertWide(tr, QStringLiteral("MOVENTREGA"),
                   {{QStringLiteral("CODIGO"), kWideDelivery - k}, {QStringLiteral("N_VENDA"), kWideOrder},
                    {QStringLiteral("TIPO"), QString::number(k + 1)}, {QStringLiteral("SEQUENCIA"), k + 1},
                    {QStringLiteral("CODCLI"), QString::number(kWideCustomer)}, {QStringLiteral("VENDEDOR"), wide(30)},
                    {QStringLiteral("ARQUITETO"), wide(40)}, {QStringLiteral("COD_COLO"), QVariant()},
                    {QStringLiteral("TIPO_PGTO"), QString::number(kWidePaymentForm)}});
    // The integer division shares the rows out: (k - 1) / 2 is 0 for the first two, which go to
    // the delivery order still to deliver, and 1 for the last two, which go to the delivered one.
    // The last row has item type "3", so the delivered order mixes two types.
    for (int k = 1; k <= 4; ++k)
        insertWide(tr, QStringLiteral("MOVENTREGA1"), {{QStringLiteral("I_VENDAS"), k}, {QStringLiteral("N_VENDAS"), kWideDelivery - (k - 1) / 2},
                                                       {QStringLiteral("COD_ITEM"), (kWideOrder % 100) * 10 + k},
                                                       {QStringLiteral("TIPO"), QStringLiteral("1")},
                                                       {QStringLiteral("TIPO_ITEM"), k == 4 ? QStringLiteral("3") : QStringLiteral("1")},
                                                       {QStringLiteral("COD_PRODUTO"), QString::number(kWideProduct)},
                                                       {QStringLiteral("CODCLI"), QString::number(kWideCustomer)},
                                                       {QStringLiteral("ITEM_SERV"), QVariant()}, {QStringLiteral("SEQUENCIA"), k}});
    // Refers to the products order and its customer. The order number is written as text here,
    // unlike in the bulletin below, where it is a number.
    insertWide(tr, QStringLiteral("ORDMED"), {{QStringLiteral("CODIGO"), 99999}, {QStringLiteral("CODUSU"), 1},
                                              {QStringLiteral("CODMED"), 99999}, {QStringLiteral("CODVEN"), 99999},
                                              {QStringLiteral("CODCLI"), kWideCustomer}, {QStringLiteral("CODPER"), QVariant()},
                                              {QStringLiteral("ORCPED"), QString::number(kWideOrder)}});
    // Brings the order, its customer and the installer together in one row, so each of them must
    // already have the code used here.
    insertWide(tr, QStringLiteral("BOLETIM"), {{QStringLiteral("CODIGO"), 99999}, {QStringLiteral("PEDIDO"), kWideOrder},
                                               {QStringLiteral("CODCLI"), kWideCustomer}, {QStringLiteral("CODCOL"), kWideInstaller},
                                               {QStringLiteral("CODVEN"), 99999}, {QStringLiteral("CPD"), QVariant()}});
    // The user's item rows as a window left them: what the delivery order prints.
    for (int k = 1; k <= 3; ++k)
        insertWide(tr, QStringLiteral("X_MOVITEMP"), {{QStringLiteral("COD1"), k}, {QStringLiteral("USUARIO"), 1},
                                                      {QStringLiteral("N_VENDAS"), kWideOrder},
                                                      {QStringLiteral("COD_PRODUTO"), QString::number(kWideProduct)},
                                                      {QStringLiteral("LINHA"), QString::number(k)}, {QStringLiteral("TIPO_ITEM"), QString::number(k)},
                                                      {QStringLiteral("AMBIENTE"), wide(50)}, {QStringLiteral("I_VENDAS"), QVariant()},
                                                      {QStringLiteral("ITEM_SERV"), QVariant()}});
}

// The commissions of the products order: the seller's and the architect's rows of an instalment,
// released and paid.
void commissions(db::Transaction& tr) {
    // Both tables take the same rows and differ only in CODVEN, the seller's code in one and the
    // architect's 99999 in the other. QLatin1String compares the text of the table name, not the
    // pointer. C_PARCELA repeats the instalment key formula of document(), so an order ending in
    // 07 gives 701 and 702; HIST_PGTO is "0" in the first row and "1" in the second.
    for (const char* table : {"COMISSOES", "COMIARQ"})
        for (int k = 1; k <= 2; ++k)
            insertWide(tr, QString::fromLatin1(table),
                       {{QStringLiteral("CODIGO"), k}, {QStringLiteral("C_PARCELA"), (kWideOrder % 100) * 100 + k},
                        {QStringLiteral("C_VENDA"), kWideOrder}, {QStringLiteral("TIPO"), QStringLiteral("2")},
                        {QStringLiteral("CODCLI"), QString::number(kWideCustomer)},
                        {QStringLiteral("CODVEN"), QString::number(table == QLatin1String("COMISSOES") ? kWideSeller : 99999)},
                        {QStringLiteral("VENDEDOR"), wide(30)}, {QStringLiteral("ARQUITETO"), wide(40)},
                        {QStringLiteral("HIST_PGTO"), k == 1 ? QStringLiteral("0") : QStringLiteral("1")}});
}

QString build() {
    // The template itself is never written to: all that follows happens in a copy at a scratch
    // path.
    const QString path = testsupport::scratchDatabasePath();
    if (!QFile::copy(testsupport::templateDatabase(), path))
        throw std::runtime_error("cannot copy the template database");
    // QFile::copy() carries the permissions over, so a read-only template would give a copy that
    // cannot be filled. This has to come before the attach.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    auto database = db::Database::attach(path, testsupport::testConnectOptions());
    // Declared after the attachment it runs on, so it is destroyed before it.
    db::Transaction tr(*database);
    // The steps go from the registers to what refers to them, and none commits by itself. The
    // single commit at the end writes the shop as a whole, and an exception on the way leaves
    // without reaching it.
    company(tr);
    registers(tr);
    orders(tr);
    stock(tr);
    money(tr);
    work(tr);
    commissions(tr);
    tr.commit();
    return path;
}

} // namespace

QString wideShopDatabase() {
    // Built at the first call and then shared, since filling the shop is slow next to copying a
    // file. If build() throws, the static stays uninitialised and the next call tries again. Every
    // caller gets the same path, so a test that writes has to work on a copy of its own.
    static const QString path = build();
    return path;
}

} // namespace printstest
