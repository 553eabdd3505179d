#include "shell/U_DM.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/KeyCounters.h"

#include <QDate>

namespace {

void sharedLabel(db::Query* q, const QString& field, const QString& text) { q->fieldByName(field).setDisplayLabel(text); }

void costCentreLabels(db::Query* q) {
    sharedLabel(q, QStringLiteral("CCUCODIGO"), QStringLiteral("Código"));
    sharedLabel(q, QStringLiteral("CCUDESCRICAO"), QStringLiteral("Descrição"));
    sharedLabel(q, QStringLiteral("CCUNIVEL"), QStringLiteral("Nível"));
}

} // namespace

// The shared datasets, made once the connections exist. They run in BcoDados' transaction, which
// commits every post and delete at once; each writes back to its table by the table's key.
void TDM::createServices() {
    db::Transaction& tr = BcoDadosTransaction();
    auto dataset = [&](const char* name, const QStringList& lines, const QString& table) {
        auto* q = new db::Query(tr, {}, this);
        q->setObjectName(QString::fromLatin1(name));
        q->sql() = lines;
        if (table.isEmpty())
            q->setReadOnly(true);
        else
            q->setUpdateTable(table);
        return q;
    };
    const QString none;

    qrAux = dataset("qrAux", {}, none);
    qrAux->setReadOnly(false);   // its users run statements of every kind through it

    qrEmpresa = dataset("qrEmpresa", {QStringLiteral("select * from empresa")}, none);

    qrFornecedor = dataset("qrFornecedor",
                           {QStringLiteral("select * "), QStringLiteral("from fornecedores"),
                            QStringLiteral("where Razao like :xRazao"), QStringLiteral("order by Razao")},
                           QStringLiteral("FORNECEDORES"));
    // One numbering for the suppliers of both supplier windows: their generator, kept above the
    // codes once given as the highest plus one.
    shell::useGeneratorAboveKey(*qrFornecedor, QStringLiteral("FORNECEDORES"), QStringLiteral("CODIGO"),
                                QStringLiteral("GEN_FORNECEDORES_ID"), [](db::Query& q) {
                                    db::Field& f = q.fieldByName(QStringLiteral("DTCAD"));
                                    if (f.isNull())
                                        f.setValue(QDate::currentDate());
                                });
    sharedLabel(qrFornecedor, QStringLiteral("FORPIX"), QStringLiteral("PIX"));
    sharedLabel(qrFornecedor, QStringLiteral("FORNASCIMENTO"), QStringLiteral("Nascimento"));

    qrCentroCustoConta = dataset("qrCentroCustoConta",
                                 {QStringLiteral("select * "), QStringLiteral("from CentroCusto"),
                                  QStringLiteral("where ccuDescricao like :xDescricao"),
                                  QStringLiteral("  and ccuNivel = 0"), QStringLiteral("order by ccuDescricao")},
                                 QStringLiteral("CENTROCUSTO"));
    shell::useHighestPlusOneKey(*qrCentroCustoConta, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"));
    costCentreLabels(qrCentroCustoConta);

    // Line 3 (a level) and line 5 (the order) are the ones the cost-centre window replaces.
    qrCentroCusto = dataset("qrCentroCusto",
                            {QStringLiteral("select * "), QStringLiteral("from CentroCusto"),
                             QStringLiteral("where ccuDescricao like :xDescricao"), QString(),
                             QStringLiteral("  and ccuNivel >= 1"), QStringLiteral("order by ccuNivel, ccuDescricao")},
                            QStringLiteral("CENTROCUSTO"));
    shell::useHighestPlusOneKey(*qrCentroCusto, QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO"));
    costCentreLabels(qrCentroCusto);

    // Lines 3 to 9 are the filters the payables windows write; line 10 the order.
    qrPagar = dataset("qrPagar",
                      {QStringLiteral("select * "), QStringLiteral("from ContasP"),
                       QStringLiteral("where dtlan between :xDataIni and :xDataFim"), QString(), QString(), QString(),
                       QString(), QString(), QString(), QString(), QStringLiteral("order by dtlan")},
                      QStringLiteral("CONTASP"));
    shell::useGeneratorKey(*qrPagar, QStringLiteral("CODIGO"), QStringLiteral("GEN_ContasP_ID"));
    for (const char* amount : {"DEBIT", "CREDI", "MULTA", "JUROS", "CARTORIO", "TARIFA", "VALORCH"})
        qrPagar->fieldByName(QString::fromLatin1(amount)).setDisplayFormat(QStringLiteral("#0.00"));

    qrFormaPgto = dataset("qrFormaPgto",
                          {QStringLiteral("select * "), QStringLiteral("from tabdesh"), QStringLiteral("order by Descri")},
                          QStringLiteral("TABDESH"));
    shell::useGeneratorAboveKey(*qrFormaPgto, QStringLiteral("TABDESH"), QStringLiteral("CODIGO"),
                                QStringLiteral("GEN_TABDESH_ID"));
    sharedLabel(qrFormaPgto, QStringLiteral("CODIGO"), QStringLiteral("Código"));
    sharedLabel(qrFormaPgto, QStringLiteral("DESCRI"), QStringLiteral("Descrição"));

    qrPlanoContas = dataset("qrPlanoContas",
                            {QStringLiteral("select * "), QStringLiteral("from tabdes"), QStringLiteral("order by Descri")},
                            QStringLiteral("TABDES"));
    shell::useGeneratorAboveKey(*qrPlanoContas, QStringLiteral("TABDES"), QStringLiteral("CODIGO"),
                                QStringLiteral("GEN_TABDES_ID"));
    sharedLabel(qrPlanoContas, QStringLiteral("CODIGO"), QStringLiteral("Código"));
    sharedLabel(qrPlanoContas, QStringLiteral("DESCRI"), QStringLiteral("Descrição"));
    sharedLabel(qrPlanoContas, QStringLiteral("PLCON"), QStringLiteral("Plano Contas"));

    qrPagarCentroCusto = dataset(
        "qrPagarCentroCusto",
        {QStringLiteral("select PagarCentroCusto.pccCodigo, PagarCentroCusto.pagCodigo, PagarCentroCusto.ccuCodigo,"),
         QStringLiteral("          CentroCusto.ccuDescricao, CentroCusto.ccuNivel"),
         QStringLiteral("from PagarCentroCusto"),
         QStringLiteral("inner join ContasP on PagarCentroCusto.pagCodigo =  ContasP.Codigo"),
         QStringLiteral("inner join CentroCusto on PagarCentroCusto.ccuCodigo = CentroCusto.ccuCodigo"),
         QStringLiteral("where CentroCusto.ccuNivel > 0"), QStringLiteral("order by CentroCusto.ccuNivel")},
        QStringLiteral("PAGARCENTROCUSTO"));
    shell::useHighestPlusOneKey(*qrPagarCentroCusto, QStringLiteral("PAGARCENTROCUSTO"), QStringLiteral("PCCCODIGO"));
    sharedLabel(qrPagarCentroCusto, QStringLiteral("PAGCODIGO"), QStringLiteral("Cód. Contas Pagar"));
    sharedLabel(qrPagarCentroCusto, QStringLiteral("CCUCODIGO"), QStringLiteral("Código Centro Custo"));
    sharedLabel(qrPagarCentroCusto, QStringLiteral("CCUDESCRICAO"), QStringLiteral("Descrição"));
    sharedLabel(qrPagarCentroCusto, QStringLiteral("CCUNIVEL"), QStringLiteral("Nível"));
    // The cost centre's columns come with the link for the grid; the link itself does not write them.
    for (const char* joined : {"CCUDESCRICAO", "CCUNIVEL"})
        qrPagarCentroCusto->fieldByName(QString::fromLatin1(joined)).setRequired(false);

    qrTempCentroCusto = dataset("qrTempCentroCusto",
                                {QStringLiteral("select * "), QStringLiteral("from TempCentroCusto"),
                                 QStringLiteral("where ccuNivel >= 1"), QString(),
                                 QStringLiteral("order by ccuNivel, ccuDescricao")},
                                QStringLiteral("TEMPCENTROCUSTO"));
    costCentreLabels(qrTempCentroCusto);

    qrParam = dataset("qrParam", {QStringLiteral("select * "), QStringLiteral("from param")}, QStringLiteral("PARAM"));

    qrCA_Caixa = dataset("qrCA_Caixa",
                         {QStringLiteral("select * "), QStringLiteral("from CA_CAIXA "),
                          QStringLiteral("where dtAbe = :xData"), QStringLiteral("   and dtFec is null")},
                         QStringLiteral("CA_CAIXA"));

    // The cash book, its debits and the accounts are read here, never written: every movement of
    // money goes through the one cash posting (accounts_payables/CashPosting), which moves a
    // balance only with its cash rows. A row of the cash book is read by its key (xCodigo), never
    // the whole table.
    qrCaixa = dataset("qrCaixa",
                      {QStringLiteral("select * "), QStringLiteral("from caixa"), QStringLiteral("where Codigo = :xCodigo")},
                      none);

    qrContas = dataset("qrContas", {QStringLiteral("select * "), QStringLiteral("from contas")}, none);

    qrLanDeb = dataset("qrLanDeb",
                       {QStringLiteral("select * "), QStringLiteral("from LanDeb"), QStringLiteral("where Codigo = :xCodigo"),
                        QStringLiteral("order by Codigo")},
                       none);

    // The post-dated cheque dataset takes new rows, read back by their key.

    qrChequePre = dataset("qrChequePre",
                          {QStringLiteral("select * "), QStringLiteral("from PreD"), QStringLiteral("where Codigo = :xCodigo"),
                           QStringLiteral("order by Codigo")},
                          QStringLiteral("PRED"));
    shell::useGeneratorKey(*qrChequePre, QStringLiteral("CODIGO"), QStringLiteral("GEN_Pred_ID"));

    // The cheques still held (neither handed on nor compensated) that fall due in a period, as the
    // settlement dialog lists them.
    qrCheques = dataset("qrCheques",
                        {QStringLiteral("select * "), QStringLiteral("from Cheques"),
                         QStringLiteral("where DTVEN between :xDataIni and :xDataFim and BX IS NULL and PRED IS NULL"),
                         QStringLiteral("order By DTVEN")},
                        QStringLiteral("CHEQUES"));

    qrLog = dataset("qrLog",
                    {QStringLiteral("select * "), QStringLiteral("from ArqLog"), QStringLiteral("where Data = :xData"),
                     QStringLiteral("  and CodUsu = :xCodUsuario")},
                    QStringLiteral("ARQLOG"));
    shell::useGeneratorKey(*qrLog, QStringLiteral("CODIGO"), QStringLiteral("GEN_ARQLOG_ID"));
}

int TDM::AutoIncremento(db::Database& connection, const QString& generator) {
    return static_cast<int>(connection.genId(generator));
}
