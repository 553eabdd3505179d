/*
 * Prepares a copy of the shop's data for posting and stores a posting's rows with plain SQL. The
 * setup half, shopReadyToSell and addInstalments, commits each statement through run, while the
 * other half works inside the transaction it is handed and leaves the commit to the caller. Within
 * one posting the work rows get their item keys first, because copyWorkRowsIntoItems copies those
 * keys into the items. The work rows and payment rows of kOwner are read but not deleted, so the
 * same ones serve posting after posting, each under a new document number.
 */
#include "OrderPostingSetup.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "scale/ShopData.h"

#include <QTemporaryDir>
#include <QVariant>

namespace orderbench {

// The keys of params are the parameter names without their colon, so "P" fills :P. The commit
// comes last: if binding or executing throws, it is not reached.
void run(db::Database& database, const QString& sql, const QVariantMap& params) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        st.bind(it.key(), it.value());
    st.execute();
    tr.commit();
}

// The database file lives inside dir, and a QTemporaryDir deletes its directory when destroyed by
// default. The caller therefore keeps dir alive longer than the returned connection, for instance
// by declaring it first in the same struct.
std::unique_ptr<db::Database> shopReadyToSell(const QTemporaryDir& dir) {
    const QString path = scale::copyOfShopDatabase(scale::ShopSizes::fromEnvironment(),
                                                   dir.filePath(QStringLiteral("bench.fdb")));
    std::unique_ptr<db::Database> database = db::Database::attach(path, db::ConnectOptions{});
    // CLIENTE is also the customerName that instalmentOrder puts in the document, so the two have
    // to change together.
    run(*database, QStringLiteral("update CLIENTES set CLI_NOME = 'CLIENTE', CLI_CPF = '529.982.247-25' "
                                  "where CLI_NUMERO = 1"));
    // Code 1 is the form instalmentOrder names in instalmentForm.
    run(*database, QStringLiteral("insert into TABDESH (CODIGO, DESCRI) values (1, 'BOLETO')"));
    return database;
}

// The value is that of one instalment, not of the whole order: 2500 gives six rows adding up to
// 15000.
void addInstalments(db::Database& database, double value) {
    // PARCELA is bound as text, "1" to "6", which is why insertInstalmentRows casts it to integer.
    // addMonths counts from today each time and falls back to the month's last day when needed:
    // from 31 January, k = 1 gives the end of February and k = 2 gives 31 March.
    for (int k = 1; k <= kInstalments; ++k)
        run(database, QStringLiteral("insert into X_PARCETEMP (COD1, PARCELA, VENCIMENTO, VALOR, USUARIO) "
                                     "values (gen_id(GEN_X_PARCETEMP_ID, 1), :P, :D, :V, :U)"),
            {{QStringLiteral("P"), QString::number(k)}, {QStringLiteral("D"), QDate::currentDate().addMonths(k)},
             {QStringLiteral("V"), value}, {QStringLiteral("U"), kOwner}});
}

// The address is left unset here; a benchmark that stores one fills it in afterwards. The date is
// fixed at this call, so every posting of the same document carries the same day.
orders_products::PostingDocument instalmentOrder() {
    orders_products::PostingDocument document;
    document.mode = QStringLiteral("1");
    document.order = true;
    document.payment = orders_products::PaymentTerms::Instalments;
    document.customer = 1;
    document.customerName = QStringLiteral("CLIENTE");
    document.date = QDate::currentDate();
    document.sellerCode = QStringLiteral("1");
    document.sellerName = QStringLiteral("VENDEDOR");
    document.instalmentForm = QStringLiteral("1");
    document.userName = QStringLiteral("OPERADOR");
    return document;
}

// Each call overwrites the keys of the call before, so work rows posted again get fresh item keys
// instead of repeating those already in MOVIMENTO1.
void giveWorkRowsTheirItemKeys(classvsbare::PlainClientStatements& kept, db::Transaction& tr) {
    db::Statement& keys = kept.in(tr, QStringLiteral("update X_MOVITEMP set I_VENDAS = gen_id(GEN_MOVIMENTO1_ID, 1) where USUARIO = :U "
                                          "order by AMBIENTE, JUNTA, COD1"));
    keys.bind(QStringLiteral("U"), kOwner);
    keys.execute();
}

// Needs giveWorkRowsTheirItemKeys to have run earlier in the same transaction, since I_VENDAS is
// taken from the work rows as it stands.
void copyWorkRowsIntoItems(classvsbare::PlainClientStatements& kept, db::Transaction& tr, int codigo, const orders_products::PostingDocument& d, double commission,
                           bool slabDocument) {
    // The work row's LINHA becomes the item's TIPO_ITEM, and :C fills both the cash and the term
    // commission column. The two column lists match by position, so a column added to one needs
    // its counterpart at the same place in the other.
    db::Statement& items = kept.in(tr, QStringLiteral(
        "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, VENDEDOR, CODCLI, N_FABRICANTE, COD_PRODUTO, "
        "DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, UM, UN, ICMS, TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, "
        "PRECO_PRAZO, TOTAL_VISTA, TOTAL_PRAZO, GL, DESCONTO, COMPRIMENTO, LARGURA, AMBIENTE, MAODEOBRA, GRUPO, "
        "COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
        "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, ID, BAIXA_SALDO, BAIXA_PREV) "
        "select I_VENDAS, :N, '2', :DATA, :V, :CLI, N_FABRICANTE, COD_PRODUTO, "
        "DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, UM, UN, ICMS, TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, "
        "PRECO_PRAZO, TOTAL_VISTA, TOTAL_PRAZO, GL, DESCONTO, COMPRIMENTO, LARGURA, AMBIENTE, MAODEOBRA, GRUPO, "
        ":C, :C, LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, PR_CUSTO_INSUMOS, PR_GANHO_LIQ, "
        "PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, :ID, :BS * QTDE, 0 from X_MOVITEMP where USUARIO = :U"));
    items.bind(QStringLiteral("N"), codigo);
    items.bind(QStringLiteral("DATA"), d.date);
    items.bind(QStringLiteral("V"), d.sellerName);
    items.bind(QStringLiteral("CLI"), QString::number(d.customer));
    items.bind(QStringLiteral("C"), commission);
    items.bind(QStringLiteral("ID"), slabDocument ? QVariant(QStringLiteral("1")) : QVariant());
    // A factor on QTDE rather than a quantity: a work row of 2 stores BAIXA_SALDO 2 with factor 1,
    // and 0 with factor 0.
    items.bind(QStringLiteral("BS"), slabDocument ? 0 : 1);
    items.bind(QStringLiteral("U"), kOwner);
    items.execute();
}

// The receivables go in first because both commission inserts select from them by C_VENDA. With
// six instalments that makes six receivables, six seller rows and, when asked for, six architect
// rows.
void insertInstalmentRows(classvsbare::PlainClientStatements& kept, db::Transaction& tr, int codigo, const orders_products::PostingDocument& d, const InstalmentRows& rows) {
    // The cast makes SEQU a number and sorts by it; sorted as text, a tenth instalment would come
    // before the second.
    db::Statement& receivables = kept.in(tr, QStringLiteral(
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, FPGTO, SEQU, "
        "TIPO) select gen_id(GEN_CONTASR_ID, 1), :VENDA, :CLI, :NOME, :DATA, VENCIMENTO, VALOR, 0, '0', :F, "
        "cast(PARCELA as integer), '0' from X_PARCETEMP where USUARIO = :U order by cast(PARCELA as integer)"));
    receivables.bind(QStringLiteral("VENDA"), codigo);
    receivables.bind(QStringLiteral("CLI"), d.customer);
    receivables.bind(QStringLiteral("NOME"), d.customerName);
    receivables.bind(QStringLiteral("DATA"), d.date);
    receivables.bind(QStringLiteral("F"), d.instalmentForm);
    receivables.bind(QStringLiteral("U"), kOwner);
    receivables.execute();
    // Each instalment's commission rows name it, as the posting writes them.
    db::Statement& seller = kept.in(tr, QStringLiteral(
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, "
        "ARQUITETO, VALOR, ENTREGA, OBS, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO, CODCONTASR) "
        "select gen_id(GEN_COMISSOES_ID, 1), '2', C_VENDA, 0, :CODCLI, CLIENTE, DTLAN, :CODVEN, :V, :V, '', :VALOR, "
        ":HOJE, '', 0, :COM, DTVEN, '0', CODIGO from CONTASR where C_VENDA = :VENDA order by SEQU"));
    seller.bind(QStringLiteral("CODCLI"), QString::number(d.customer));
    seller.bind(QStringLiteral("CODVEN"), d.sellerCode);
    seller.bind(QStringLiteral("V"), d.sellerName);
    // Each row carries the value of the whole document, while the commission is one instalment's
    // share: for an order of 15000 with a commission of 750 over six instalments, every row holds
    // 15000 and 125.
    seller.bind(QStringLiteral("VALOR"), rows.documentValue);
    seller.bind(QStringLiteral("HOJE"), QDate::currentDate());
    // :COM is stored in COMISSAO_ARQ, the column that holds the commission in the seller's rows
    // too.
    seller.bind(QStringLiteral("COM"), rows.sellerCommission);
    seller.bind(QStringLiteral("VENDA"), codigo);
    seller.execute();
    if (!rows.withArchitect)
        return;
    // Here the seller's name goes only into REP_COM; CODVEN and VENDEDOR stay blank and the
    // commission is 0.
    db::Statement& architect = kept.in(tr, QStringLiteral(
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, "
        "ARQUITETO, VALOR, ENTREGA, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO, CODCONTASR) "
        "select gen_id(GEN_COMIARQ_ID, 1), '2', C_VENDA, 0, :CODCLI, CLIENTE, DTLAN, '', '', :V, '', :VALOR, :HOJE, 0, 0, "
        "DTVEN, '0', CODIGO from CONTASR where C_VENDA = :VENDA order by SEQU"));
    architect.bind(QStringLiteral("CODCLI"), QString::number(d.customer));
    architect.bind(QStringLiteral("V"), d.sellerName);
    architect.bind(QStringLiteral("VALOR"), rows.documentValue);
    architect.bind(QStringLiteral("HOJE"), QDate::currentDate());
    architect.bind(QStringLiteral("VENDA"), codigo);
    architect.execute();
}

} // namespace orderbench
