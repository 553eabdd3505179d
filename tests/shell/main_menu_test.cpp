/*
 * Checks what the entries of the main window's menu and toolbar do: the right they ask for, the
 * window they open, the caller flags they write and the refusal they show. Most of it is driven by
 * two tables, where an entry names a window class and the class leads to the expected window's
 * name and caption. A test registers the window or message it expects, triggers the action, lets
 * events settle and then verifies, in that order. The current user and the caller flags are
 * global, so the table test sets both anew before each trigger.
 */
#include "MainWindowFixture.h"

#include "platform/ui/AltLetters.h"
#include "platform/ui/ScriptedModal.h"
#include "shell/CallerFlags.h"
#include "shell/PasswordHash.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/WorkstationSettings.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace shelltest;

namespace {

// ---------------------------------------------------------------- what each entry should do

struct Window {
    // The class is the key that kEntries uses and is compared with windowClassName. The form
    // variable is the name under which the scripted host expects the window, and the caption must
    // equal its title to the letter, accents included.
    const char* cls;
    const char* formVariable;
    const char* caption;
};

// Classes must be unique here, since the lookup stops at the first match. Captions need not be:
// TF_Vendas and TF_Vendasd share one, as do TF_Relven and TF_Relvenpro, and only the class and the
// form variable tell such windows apart. An entry that names a class needs its row in this table.
const Window kWindows[] = {
    {"TF_Arquiteto", "F_Arquiteto", "Manutenção do Cadastro de Arquitetos"},
    {"TF_Clientes", "F_Clientes", "Manutenção do Cadastro de Clientes"},
    {"TF_Contatos", "F_Contatos", "Manutenção do Cadastro Contatos"},
    {"TF_Fornecedores", "F_Fornecedores", "Manutenção do Cadastro de Fornecedores"},
    {"TfrmFornecedor", "frmFornecedor", "Cadastro de Fornecedores"},
    {"TF_Funcionarios", "F_Funcionarios", "Manutenção do Cadastro de Funcionários"},
    {"TF_Comprodu", "F_Comprodu", "Manutenção do Cadastro  -  Funcionários da Produção"},
    {"TF_Pedreiro", "F_Pedreiro", "Manutenção do Cadastro de Mestres de Obras e Pedreiros"},
    {"TF_Terceiros", "F_Terceiros", "Manutenção do Cadastro de Colocadores"},
    {"TF_Dolar", "F_Dolar", "Cotação do Dolar"},
    {"TF_Euro", "F_Euro", "Cotação do Euro"},
    {"TF_Marcas", "F_Marcas", "Manutenção do Cadastro de Marcas"},
    {"TF_Grupos", "F_Grupos", "Manutenção do Cadastro de Grupos de Produtos"},
    {"TF_Servico", "F_Servico", "Manutenção do Cadastro de Grupos de Serviços"},
    {"TF_Ambientes", "F_Ambientes", "Manutenção de Modalidades de Marketing"},
    {"TF_Imagem", "F_Imagem", "Manutenção de Imagens no Cadastro de Produtos e Serviços"},
    {"TF_Produto", "F_Produto", "Manutenção do Cadastro de Produtos e Serviços"},
    {"TF_Recibos", "F_Recibos", "Emissão de Recibos"},
    {"TF_Lancol", "F_Lancol", "Lançamento de Colocação"},
    {"TF_Mdireta1", "F_Mdireta1", "Mala Direta"},
    {"TF_Entrada", "F_Entrada", "Manutenção de Orçamentos e Pedidos de Compra - [PRODUTOS]"},
    {"TF_Entradad", "F_Entradad", "Manutenção do Orçamento/Pedido de Compra - [CHAPAS]"},
    {"TF_Vendas", "F_Vendas", "Manutenção de Orçamentos/Pedidos"},
    {"TF_Vendasd", "F_Vendasd", "Manutenção de Orçamentos/Pedidos"},
    {"TF_Vendas_rm", "F_Vendas_rm", "Romaneio de Entrega"},
    {"TF_Pespro", "F_Pespro", "Pesquisa de Produtos e Serviços"},
    {"TF_Agencol", "F_Agencol", "Agendamento de Colocação"},
    {"TF_Medicao", "F_Medicao", "Agenda de Medição"},
    {"TF_Impmed", "F_Impmed", "Relação da Ordem de Medição"},
    {"TF_Ordprod", "F_Ordprod", "Manutenção da Ordem de Produção"},
    {"TF_Relarqui", "F_Relarqui", "Movimento de R.T."},
    {"TF_Relcomi", "F_Relcomi", "Comissão Sobre Vendas"},
    {"TF_Relvenda", "F_Relvenda", "Vendas Por Grupo"},
    {"TF_Relvendam", "F_Relvendam", "Estatísticas de Marketing"},
    {"TF_Relvenp", "F_Relvenp", "Detalhamento Geral de Vendas"},
    {"TF_Relprodu", "F_Relprodu", "Ánalise da Produção"},
    {"TF_Fatura", "F_Fatura", "Gráfico de Faturamento, Recebimento e Despesa"},
    {"TF_Relarquiteto", "F_Relarquiteto", "Relação de Arquitetos"},
    {"TF_Relcli", "F_Relcli", "Relação de Clientes"},
    {"TF_Relcont", "F_Relcont", "Relação de Contatos"},
    {"TF_Relfor", "F_Relfor", "Relação de Fornecedores"},
    {"TF_Relter", "F_Relter", "Relação de Tercerizados"},
    {"TF_Relexarqu", "F_Relexarqu", "Extrato do Movimento de Arquiteto"},
    {"TF_Relextraven", "F_Relextraven", "Extrato de Comissão de Vendedor"},
    {"TF_Relcolo", "F_Relcolo", "Extrato do Movimento de Colocadores"},
    {"TF_Relven", "F_Relven", "Movimentação de Vendas"},
    {"TF_Relvenpro", "F_Relvenpro", "Movimentação de Vendas"},
    {"TF_Relestoqued", "F_Relestoqued", "Relação do Estoque"},
    {"TfrmRelChapasVendidas", "frmRelChapasVendidas", "Relação de Chapas/Ret Vendidas"},
    {"TF_Relestoque", "F_Relestoque", "Relação do Estoque"},
    {"TF_Movestoque", "F_Movestoque", "Movimentação do Estoque de Chapas"},
    {"TF_Movestoquel", "F_Movestoquel", "Movimentação do Estoque"},
    {"TF_Precos", "F_Precos", "Tabela de Preços"},
    {"TF_Relmed", "F_Relmed", "Relatório de Produção por Medidor"},
    {"TF_Check", "F_Check", "Controle de Entrega"},
    {"TF_Relobra", "F_Relobra", "Relatório Análitico de Obra"},
    {"TF_Relsai", "F_Relsai", "Relatório de Entrada (Contábil)"},
    {"TF_Bpagar01", "F_Bpagar01", "Baixa de Contas a Pagar"},
    {"TfrmPagar", "frmPagar", "Contas a Pagar"},
    {"TF_Conta", "F_Conta", "Manutenção do Cadastro de Contas Correntes"},
    {"TF_PlconR", "F_PlconR", "Manutenção do Plano de Contas da Receita"},
    {"TF_PlconDG", "F_PlconDG", "Manutenção dos Grupos do Plano de Contas da Despesa"},
    {"TF_PlconD", "F_PlconD", "Manutenção do Plano de Contas da Despesa"},
    {"TF_Fpgto", "F_Fpgto", "Manutenção do Cadastro de Formas de Pagamentos"},
    {"TfrmCentroCusto", "frmCentroCusto", "Cadastro de Centro de Custos"},
    {"TfrmCentroCustoConta", "frmCentroCustoConta", "Cadastro de Conta de Categorização - Centro de Custo"},
    {"TF_Cadcheq", "F_Cadcheq", "Manutenção do Cadastro de Cheques"},
    {"TF_Destch", "F_Destch", "Destinação e Baixa de Cheques"},
    {"TF_Baixach", "F_Baixach", "Baixa de Cheques (Compensados)"},
    {"TF_Consch", "F_Consch", "Consulta de cheques"},
    {"TF_Transch", "F_Transch", "Transferência e Baixa de Cheques"},
    {"TF_Chequepre", "F_Chequepre", "Controle de Cheques Pré Datados - EMITIDOS"},
    {"TF_Lancre", "F_Lancre", "Lançamentos de Créditos"},
    {"TF_ContasP", "F_ContasP", "Lançamentos de Contas a Pagar"},
    {"TF_Lanrec", "F_Lanrec", "Lançamento no Contas a Receber"},
    {"TF_Landeb", "F_Landeb", "Lançamento de Débitos"},
    {"TF_Pgarqui", "F_Pgarqui", "Pagamento de Comissão de Arquiteto"},
    {"TF_Pgvende", "F_Pgvende", "Lançar Pagamento de Vendedor"},
    {"TF_Pginstal", "F_Pginstal", "Pagamento de Mão de Obra"},
    {"TF_Transfere", "F_Transfere", "Lançamento de Transferências"},
    {"TF_Recebimento", "F_Recebimento", "Recebimento de Contas"},
    {"TF_Ctarec", "F_Ctarec", "Relatório de Contas a Receber e Recebidas"},
    {"TF_Relctap", "F_Relctap", "Relação de Contas Pagas e a Pagar"},
    {"TF_Relan", "F_Relan", "Relação de Lançamentos de Créditos e Débitos"},
    {"TF_Movdia", "F_Movdia", "Movimento Financeiro por Período"},
    {"TF_Result_dre", "F_Result_dre", "Demonstrativo de Resultado"},
    {"TF_Extcon", "F_Extcon", "Extrato de Conta Corrente"},
    {"TF_Disponibilidade", "F_Disponibilidade", "Disponibilidades das Contas"},
    {"TF_Patrimonio", "F_Patrimonio", "Manutenção do Cadastro de Patrimônio"},
    {"TF_Agenda_IN", "F_Agenda_IN", "Agenda Interna"},
    {"TF_Impetio", "F_Impetio", "Impressão de Etiquetas Avulsas"},
    {"TF_Boletim", "F_Boletim", "Boletim de Ocorrências"},
    {"TF_Catalogo", "F_Catalogo", "Consulta de Catálogos"},
    {"TF_Corconta", "F_Corconta", "Utilitário Para Correção de Saldo das Contas."},
    {"TF_Excluped", "F_Excluped", "Exclusão de Orçamento/Pedidos"},
    {"TF_Estoque", "F_Estoque", "Manutenção e Acerto de Estoque"},
    {"TF_Codificacao", "F_Codificacao", "Atualizar todas as Codificaçoes"},
    {"TF_Parametro", "F_Parametro", "Parametros do Sistema"},
    {"TF_Sql", "F_Sql", "SQL"},
    {"TF_Corfun", "F_Corfun", "Atualização do Vendedor no Arquivos de Movimento"},
    {"TF_Relmov", "F_Relmov", "Correção da Data de Movimento com os Itens do Movimento"},
    {"TF_Corcentro", "F_Corcentro", "Correção do Centro de Custo"},
    {"TF_Empresa", "F_Empresa", "Manutenção de Dados da Empresa"},
    {"TFrmIndexa", "FrmIndexa", "Reconstrução de Arquivos Temporários"},
    {"TF_Usuario", "F_Usuario", "Manutenção do Cadastro de Usuários"},
    {"TF_Remoto", "F_Remoto", "Informar - Alias ( Acesso Remoto )"},
    {"TfrmConfig", "frmConfig", "Configuração do Sistema"},
    {"TfrmLogin", "frmLogin", "Acesso ao Sistema"},
};

// Searches the table from the top and returns a reference into it, which stays valid because the
// table lives as long as the program. A class with no row throws, so a misspelt name in kEntries
// ends the test with that name in the message.
const Window& expectedWindow(const QString& cls) {
    for (const Window& w : kWindows)
        if (cls == QLatin1String(w.cls))
            return w;
    throw std::logic_error("no expected window " + cls.toStdString());
}

// Yes and NewerPayables are the values the tests expect to be within reach. OlderPayables is out
// of reach too, but is kept apart from Hidden because it depends on a parameter and is not counted
// with the entries that are hidden in any case.
enum class Shown { Yes, Hidden, OlderPayables, NewerPayables };
// The three refusals differ by a few characters, and the whole text is compared. kSuppliers lacks
// the dots after "Autorizado" and kMisspelt swaps two letters, so folding them into one constant
// would fail the supplier or the currency entries.
const char* const kStandard = "Usuário Não Autorizado..., Acesso Negado...";
const char* const kSuppliers = "Usuário Não Autorizado, Acesso Negado...";
const char* const kMisspelt = "Usuário Não Atuorizado..., Acesso Negado...";

// right: a position, "admin", or empty for no test. opens: the window's class, empty for none.
// flags: "Name=value" pairs separated by ';', written once the right is granted; a leading '!' marks
// a flag written before the test, whatever its outcome. newer: refusals in the "Atenção" box and a
// window owned by the application.
struct Entry {
    // The captions from the top menu down, joined by '|', with the '&' kept. The '&' matters:
    // "Fornecedores" and "&Fornecedores" under the same menu are two entries that open different
    // windows.
    const char* path;
    // Positions count from 1, so "48" is the character at index 47 of the user's string of rights.
    const char* right;
    const char* opens;
    // "OrigemRecibos=1;OrigemPesclirec=1" expects two writes, while "PesquisaAvulsa=" expects one
    // write of an empty value. That is not the same as leaving the flag out, which expects it
    // untouched.
    const char* flags = "";
    Shown shown = Shown::Yes;
    const char* refusal = kStandard;
    bool newer = false;
};

// Trailing members left out take the defaults of Entry, so a row that sets refusal or newer has to
// spell out flags and shown first. An empty opens means that no window is expected even with the
// right granted. The same window may appear in several rows with different flags, as TF_Vendas
// does in the daily menu and on the toolbar.
const Entry kEntries[] = {
    // Cadastros
    {"Cadastros|Cadastros Pessoais|Arquiteto", "48", "TF_Arquiteto"},
    {"Cadastros|Cadastros Pessoais|Clientes", "23", "TF_Clientes", "!OrigemPesqfun=2"},
    {"Cadastros|Cadastros Pessoais|Contatos", "98", "TF_Contatos"},
    {"Cadastros|Cadastros Pessoais|Fornecedores", "25", "TF_Fornecedores", "OrigemPesqfor=1", Shown::Hidden},
    {"Cadastros|Cadastros Pessoais|&Fornecedores", "25", "TfrmFornecedor", "", Shown::Yes, kSuppliers, true},
    {"Cadastros|Cadastros Pessoais|Funcionários", "24", "TF_Funcionarios", "!OrigemPesqfun=1"},
    {"Cadastros|Cadastros Pessoais|Funcionários da Produção", "113", "TF_Comprodu", "", Shown::Hidden},
    {"Cadastros|Cadastros Pessoais|Mestre de Obras/Predreiros", "94", "TF_Pedreiro", "", Shown::Hidden},
    {"Cadastros|Cadastros Pessoais|Colocadores", "108", "TF_Terceiros", "", Shown::Hidden},
    {"Cadastros|Cotação do Dolar", "89", "TF_Dolar", "", Shown::Hidden},
    {"Cadastros|Grupos|Marcas", "36", "TF_Marcas"},
    {"Cadastros|Grupos|Produtos", "26", "TF_Grupos"},
    {"Cadastros|Grupos|Serviços", "27", "TF_Servico", "", Shown::Hidden},
    {"Cadastros|Modalidades de Marketing", "32", "TF_Ambientes", "", Shown::Hidden},
    {"Cadastros|Inclusão de Imagens", "44", "TF_Imagem"},
    {"Cadastros|Produtos e Serviços", "40", "TF_Produto"},
    // Rotina Diária
    {"Rotina Diária|Controle de Entrega e Colocação", "79", "", "", Shown::Hidden},
    {"Rotina Diária|Emissão de Recibos", "112", "TF_Recibos", "OrigemRecibos=2"},
    {"Rotina Diária|Lançamento de Comissão Pós Venda", "106", "", "", Shown::Hidden},
    {"Rotina Diária|Lançamento de Colocação", "117", "TF_Lancol", "", Shown::Hidden},
    {"Rotina Diária|Mala Direta e Marketing", "70", "TF_Mdireta1", "", Shown::Hidden},
    {"Rotina Diária|Pedido de Compras - Produtos", "53", "TF_Entrada", "!OrigemPespro=2"},
    {"Rotina Diária|Pedido de Compras - Chapas", "53", "TF_Entradad"},
    {"Rotina Diária|Vendas/Orçamentos", "52", "TF_Vendas", "PesquisaAvulsa=", Shown::Hidden},
    {"Rotina Diária|Ordem de Serviço Interna", "118", "", "", Shown::Hidden},
    {"Rotina Diária|Ordem de Colocação", "119", "TF_Agencol", "", Shown::Hidden},
    {"Rotina Diária|Agenda de Medição", "119", "TF_Medicao", "", Shown::Hidden},
    {"Rotina Diária|Relação da Ordem de Medição", "122", "TF_Impmed", "", Shown::Hidden},
    {"Rotina Diária|Ordem de Produção(Serviço)", "120", "TF_Ordprod", "", Shown::Hidden},   // PARAM.ENTREGA "0"
    {"Rotina Diária|Ordem de Entrega", "121", "TF_Vendas_rm", "PesquisaAvulsa=", Shown::Hidden},
    {"Rotina Diária|N.F.", "127", "", "", Shown::Hidden},
    // Relatórios
    {"Relatórios|Análise Gráfica|Analítico Arquiteto", "75", "TF_Relarqui"},
    {"Relatórios|Análise Gráfica|Analítico Vendedor", "59", "TF_Relcomi"},
    {"Relatórios|Análise Gráfica|Vendas Por Grupo", "99", "TF_Relvenda"},
    {"Relatórios|Análise Gráfica|Estatística de Marketing", "99", "TF_Relvendam"},
    {"Relatórios|Análise Gráfica|Detalhamento Geral de Vendas", "99", "TF_Relvenp"},
    {"Relatórios|Análise Gráfica|Analise de Produção", "99", "TF_Relprodu", "", Shown::Hidden},
    {"Relatórios|Análise Gráfica|Grafico - Fatura/Recebimento/Pagamento", "99", "TF_Fatura"},
    {"Relatórios|Cadastros Pessoais|Arquitetos", "104", "TF_Relarquiteto", "!OrigemPesqfun=2"},
    {"Relatórios|Cadastros Pessoais|Clientes", "102", "TF_Relcli"},
    {"Relatórios|Cadastros Pessoais|Contatos", "105", "TF_Relcont"},
    {"Relatórios|Cadastros Pessoais|Fornecedores", "103", "TF_Relfor"},
    {"Relatórios|Cadastros Pessoais|Tercerizados", "108", "TF_Relter", "", Shown::Hidden},
    {"Relatórios|Comissão da Área de Produção", "106", "", "", Shown::Hidden},
    {"Relatórios|Controle de Entregas", "78", "TF_Check"},
    {"Relatórios|Extrato de RT- Arquitetos", "83", "TF_Relexarqu"},
    {"Relatórios|Extrato de Vendedor", "82", "TF_Relextraven", "OrigemPesqven=1"},
    {"Relatórios|Extrato de Colocador", "117", "TF_Relcolo", "", Shown::Hidden},
    {"Relatórios|Movimentação de Vendas", "58", "TF_Relven"},
    {"Relatórios|Relaçao de Vendas p/ Produto", "58", "TF_Relvenpro"},
    {"Relatórios|Relação de Chapas", "88", "TF_Relestoqued"},
    {"Relatórios|Relação de chapas/ret vendidas", "", "TfrmRelChapasVendidas", "", Shown::Yes, kStandard, true},
    {"Relatórios|Análise do Estoque|Situação do Estoque", "88", "TF_Relestoque"},
    {"Relatórios|Análise do Estoque|Movimento do Estoque", "88", "TF_Movestoque"},
    {"Relatórios|Análise do Estoque|Relatório Estoque", "88", "TF_Movestoquel"},
    {"Relatórios|Tabela de Colocação", "28", "", "", Shown::Hidden},
    {"Relatórios|Tabela de Preços", "57", "TF_Precos"},
    {"Relatórios|Relatório de Produção por Medidor", "", "TF_Relmed", "OrigemPesqven=2", Shown::Hidden},
    {"Relatórios|Analítico de Obra", "126", "TF_Relobra", "", Shown::Hidden},
    {"Relatórios|Relatório de Entrada (Contábil)", "126", "TF_Relsai", "", Shown::Hidden},
    // Financeiro
    {"Financeiro|Pagamentos", "3", "TF_Bpagar01", "!ModoPesquisaBaixa=2", Shown::OlderPayables},
    {"Financeiro|&Contas a Pagar", "2", "TfrmPagar", "", Shown::NewerPayables, kStandard, true},
    {"Financeiro|Cadastros|Contas Correntes", "66", "TF_Conta"},
    {"Financeiro|Cadastros|Plano de Contas|Receita", "65", "TF_PlconR"},
    {"Financeiro|Cadastros|Plano de Contas|`Grupo - Plano de Contas da Despesa", "65", "TF_PlconDG"},
    {"Financeiro|Cadastros|Plano de Contas|Plano de Contas da Despesa", "65", "TF_PlconD"},
    {"Financeiro|Cadastros|Formas de Pagamentos", "65", "TF_Fpgto"},
    {"Financeiro|Cadastros|&Centro de Custo", "77", "TfrmCentroCusto", "", Shown::Yes, kStandard, true},
    {"Financeiro|Cadastros|C&ontas de categorização", "77", "TfrmCentroCustoConta", "", Shown::Yes, kStandard, true},
    {"Financeiro|Controle de Cheques Recebidos|Entrada", "101", "TF_Cadcheq"},
    {"Financeiro|Controle de Cheques Recebidos|Destino/Baixa", "101", "TF_Destch"},
    {"Financeiro|Controle de Cheques Recebidos|Baixa", "101", "TF_Baixach", "", Shown::Hidden},
    {"Financeiro|Controle de Cheques Recebidos|Consulta", "101", "TF_Consch"},
    {"Financeiro|Controle de Cheques Recebidos|Transferência", "86", "TF_Transch"},
    {"Financeiro|Controle de Cheques Pré - Emitidos", "3", "TF_Chequepre"},
    {"Financeiro|Lançamentos|Crédito", "115", "TF_Lancre"},
    {"Financeiro|Lançamentos|Contas a Pagar", "2", "TF_ContasP", "OrigemPesqfor=2", Shown::OlderPayables},
    {"Financeiro|Lançamentos|Contas a Receber", "116", "TF_Lanrec"},
    {"Financeiro|Lançamentos|Débito", "84", "TF_Landeb"},
    {"Financeiro|Lançamentos|Débitos Para o Cliente", "84", "", "OrigemPesclirec=2", Shown::Hidden},
    {"Financeiro|Lançamentos|Pagamento de RT - Arquitetos", "81", "TF_Pgarqui"},
    {"Financeiro|Lançamentos|Pagamento de Vendedor", "80", "TF_Pgvende"},
    {"Financeiro|Lançamentos|Pagamento de Mão de Obra", "81", "TF_Pginstal", "", Shown::Hidden},
    {"Financeiro|Lançamentos|Transferências", "86", "TF_Transfere"},
    {"Financeiro|Recebimento", "68", "TF_Recebimento", "OrigemRecibos=1;OrigemPesclirec=1"},
    {"Financeiro|Relatórios do Financeiro|Relatório de Contas a Receber e Recebidas", "69", "TF_Ctarec"},
    {"Financeiro|Relatórios do Financeiro|Contas a Pagar e Pagas", "4", "TF_Relctap"},
    {"Financeiro|Relatórios do Financeiro|Relação de Débito e Crédito", "133", "TF_Relan"},
    {"Financeiro|Relatórios do Financeiro|Movimentação por Período", "67", "TF_Movdia"},
    {"Financeiro|Relatórios do Financeiro|Demonstrativo de Resultados - D.R.E", "67", "TF_Result_dre"},
    {"Financeiro|Relatórios do Financeiro|Extratos de Contas Correntes", "67", "TF_Extcon"},
    {"Financeiro|Relatórios do Financeiro|Saldo das Contas", "100", "TF_Disponibilidade"},
    {"Financeiro|Patrimônio", "74", "TF_Patrimonio"},
    // Utilitários
    {"Utilitários|Agenda Interna", "", "TF_Agenda_IN", "", Shown::Hidden},
    {"Utilitários|Amoxarifado", "", "", "", Shown::Hidden},
    {"Utilitários|Impressão de Eitquetas Mod. 1", "", "TF_Impetio"},
    {"Utilitários|Boletim de Ocorrência", "96", "TF_Boletim", "", Shown::Hidden},
    {"Utilitários|Editor de Contratos (formato RTF)", "113", "", "", Shown::Hidden},
    {"Utilitários|Catálogos", "", "TF_Catalogo", "", Shown::Hidden},
    {"Utilitários|Atualização de Moeda|Dolar", "89", "TF_Dolar", "", Shown::Yes, kMisspelt},
    {"Utilitários|Atualização de Moeda|Euro", "89", "TF_Euro", "", Shown::Yes, kMisspelt},
    {"Utilitários|Correção de Saldos", "97", "TF_Corconta"},
    {"Utilitários|Exclusão de Orçamento/Pedidos", "admin", "TF_Excluped"},
    {"Utilitários|Manutenção do Estoque", "85", "TF_Estoque"},
    {"Utilitários|Parametro de Codificações", "95", "TF_Codificacao", "", Shown::Hidden},
    {"Utilitários|Parametros do Sistema", "77", "TF_Parametro"},
    {"Utilitários|QG", "", "", "", Shown::Hidden},
    {"Utilitários|SQL", "admin", "TF_Sql"},
    {"Utilitários|Correção de Vendedor no Arquivo de Movimento", "97", "TF_Corfun", "", Shown::Hidden},
    {"Utilitários|Atualização do Pedido com Itens do Pedido", "admin", "TF_Relmov"},
    {"Utilitários|Correção do Centro de Custo", "77", "TF_Corcentro", "", Shown::Hidden},
    {"Utilitários|Dados da Empresa", "admin", "TF_Empresa"},
    // Manutenção do Sistema, hidden as a whole
    {"Manutenção do Sistema|Reconstrução de Arquivos Temporários", "", "TFrmIndexa", "", Shown::Hidden},
    // Cadastro de Usuários
    {"Cadastro de Usuários|Manutenção do Cadastro de Usuários", "", "TF_Usuario"},
    {"Cadastro de Usuários|Informar ALIAS para acesso remoto", "admin", "TF_Remoto", "", Shown::Hidden, "Acesso Negado"},
    // Toolbar
    {"Toolbar|&Vendas Produtos", "52", "TF_Vendas", "OrigemPespro=1;PesquisaAvulsa="},
    {"Toolbar|&Vendas Chapas", "52", "TF_Vendasd", "OrigemPespro=1;PesquisaAvulsa="},
    {"Toolbar|&Entrega", "121", "TF_Vendas_rm", "PesquisaAvulsa="},
    {"Toolbar|&Produtos", "125", "TF_Pespro", "PesquisaAvulsa=1;OrigemPespro=2"},
    {"Toolbar|&Clientes", "23", "TF_Clientes", "!OrigemPesqfun=2"},
    {"Toolbar|&Arquitetos", "48", "TF_Arquiteto"},
    {"Toolbar|&Contatos", "98", "TF_Contatos"},
    {"Toolbar|Mensagem", "", "TF_Agenda_IN"},
};

// Turns a flag's name from the table into its present value. The map is built on each call, so it
// shows the flags as they stand at that moment. An unknown name gives a text that matches no
// expected value, which makes a misspelt flag in kEntries fail instead of passing unnoticed. A new
// flag has to be added here, in markEveryFlag and in expectedFlags.
QString CallerFlagsValue(const QString& name) {
    const shell::CallerFlags& f = shell::callerFlags();
    const QHash<QString, QString> values = {
        {QStringLiteral("OrigemPesqfun"), f.OrigemPesqfun},     {QStringLiteral("OrigemPespro"), f.OrigemPespro},
        {QStringLiteral("PesquisaAvulsa"), f.PesquisaAvulsa},   {QStringLiteral("OrigemRecibos"), f.OrigemRecibos},
        {QStringLiteral("OrigemPesclirec"), f.OrigemPesclirec}, {QStringLiteral("OrigemPesqfor"), f.OrigemPesqfor},
        {QStringLiteral("OrigemPesqven"), f.OrigemPesqven},     {QStringLiteral("ModoPesquisaBaixa"), f.ModoPesquisaBaixa},
    };
    return values.value(name, QStringLiteral("(no such flag)"));
}

// Every flag holds a mark before an entry runs, so that writing an empty value shows.
void markEveryFlag() {
    shell::CallerFlags& f = shell::callerFlags();
    // No row of kEntries writes "?", so finding it afterwards means that the entry did not touch
    // the flag. ModoSuporte is not in the list, as it is a mode of the program and not a message
    // to the window being opened.
    for (QString* flag : {&f.OrigemPesqfun, &f.OrigemPespro, &f.PesquisaAvulsa, &f.OrigemRecibos, &f.OrigemPesclirec,
                          &f.OrigemPesqfor, &f.OrigemPesqven, &f.ModoPesquisaBaixa})
        *flag = QStringLiteral("?");
}

// The flags an entry should leave; written: all of them (granted) or those marked '!' (refused).
QHash<QString, QString> expectedFlags(const Entry& e, bool granted) {
    QHash<QString, QString> out;
    const QStringList names = {QStringLiteral("OrigemPesqfun"),   QStringLiteral("OrigemPespro"),
                               QStringLiteral("PesquisaAvulsa"),  QStringLiteral("OrigemRecibos"),
                               QStringLiteral("OrigemPesclirec"), QStringLiteral("OrigemPesqfor"),
                               QStringLiteral("OrigemPesqven"),   QStringLiteral("ModoPesquisaBaixa")};
    // All names start out with the mark, so the result also states which flags must stay
    // untouched. An entry that writes one flag too many fails just like one that writes too few.
    for (const QString& n : names)
        out.insert(n, QStringLiteral("?"));
    // Skipping empty parts lets an entry without flags give no pairs at all, rather than one pair
    // with an empty name.
    for (const QString& item : QString::fromUtf8(e.flags).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const bool first = item.startsWith(QLatin1Char('!'));
        const QString pair = first ? item.mid(1) : item;
        // The insert replaces the mark. "!OrigemPesqfun=2" loses its '!' and gives "2" whether or
        // not the right is granted, "OrigemRecibos=2" gives "2" only when granted, and
        // "PesquisaAvulsa=" gives an empty value because nothing follows the '='.
        if (granted || first)
            out.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }
    return out;
}

// Has the same code and name as the user that loggedIn adds, so that only the rights and the
// administrator mark vary between cases. libera holds one 'S' or 'N' for each position, and master
// is "S" for an administrator.
shell::LoggedUser userWith(const QString& libera, const QString& master) {
    return {QStringLiteral("00001"), QStringLiteral("ANA"), libera, master};
}

} // namespace

class MainMenu : public MainWindowFixture {
protected:
    // Logs in through the window with a user who holds all 140 positions and the administrator
    // mark. Tests that need fewer rights replace the current user afterwards and do not log in
    // again. The reference is to the window that the fixture opened.
    TF_Abertura& loggedIn() {
        addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")),
                QString(140, QLatin1Char('S')), QStringLiteral("S"));
        TF_Abertura& w = openWindow();
        logIn(QStringLiteral("ANA123"));
        // This cannot be an ASSERT: GoogleTest's fatal checks return without a value, and this
        // method has to return the window.
        EXPECT_TRUE(w.isLoggedIn());
        return w;
    }
};

TEST_F(MainMenu, EveryEntryOpensItsWindowWithItsRightAndRefusesWithoutIt) {
    TF_Abertura& w = loggedIn();
    for (const Entry& e : kEntries) {
        // One test runs through the whole table, so the path in the trace is what tells which
        // entry a failure belongs to.
        SCOPED_TRACE(e.path);
        const QString path = QString::fromUtf8(e.path);
        QAction* action = w.entry(path);
        ASSERT_NE(action, nullptr);
        // Hidden entries are out of the user's reach (next test); their behaviour is built all the
        // same, and run here through the action itself.
        if (e.shown == Shown::Yes || e.shown == Shown::NewerPayables) {
            EXPECT_TRUE(action->isEnabled());
        }

        const QString right = QString::fromUtf8(e.right);
        const bool administrator = right == QStringLiteral("admin");
        // An administrator entry has no position and gets 0, and so does an empty right, because
        // toInt gives 0 for text that is no number. Zero therefore means that there is no
        // character to change in the strings built below.
        const int position = administrator ? 0 : right.toInt();

        // Granted: the bare right and nothing else.
        QString only(140, QLatin1Char('N'));
        // "48" sets index 47. The test for zero keeps entries without a position from indexing at
        // -1.
        if (position)
            only[position - 1] = QLatin1Char('S');
        // For a position, the administrator mark is "N", so the right alone must be enough. For an
        // administrator entry it is the other way round: the mark is "S" and all the positions are
        // 'N'.
        shell::setCurrentUser(userWith(only, administrator ? QStringLiteral("S") : QStringLiteral("N")));
        markEveryFlag();
        const QString cls = QString::fromUtf8(e.opens);
        // Entries with no class register nothing. They are triggered all the same, and only their
        // flags are compared.
        if (!cls.isEmpty()) {
            const Window& expected = expectedWindow(cls);
            scripted.modal().expect(QString::fromUtf8(expected.formVariable), [&, expected](QDialog& opened) {
                EXPECT_EQ(shell::windowClassName(opened), QString::fromUtf8(expected.cls));
                EXPECT_EQ(opened.windowTitle(), QString::fromUtf8(expected.caption));
                // The newer windows have no parent widget, while the others must be owned by this
                // very main window.
                EXPECT_EQ(opened.parentWidget(), e.newer ? nullptr : static_cast<QWidget*>(&w));
                const QHash<QString, QString> flags = expectedFlags(e, true);
                for (auto it = flags.cbegin(); it != flags.cend(); ++it)   // written before the window opens
                    EXPECT_EQ(CallerFlagsValue(it.key()), it.value()) << it.key().toStdString();
            });
        }
        action->trigger();
        testsupport::settle();
        scripted.verify();
        // Compared a second time after the window has closed. This is the only check for entries
        // that write a flag but open nothing, such as "Débitos Para o Cliente" with
        // OrigemPesclirec=2, and for the rest it shows that the values outlast the window.
        const QHash<QString, QString> granted = expectedFlags(e, true);
        for (auto it = granted.cbegin(); it != granted.cend(); ++it)
            EXPECT_EQ(CallerFlagsValue(it.key()), it.value()) << it.key().toStdString();

        // Without a right there is nothing to refuse, so the second half would wait for a message
        // that has no reason to come.
        if (right.isEmpty())
            continue;
        // Refused: an administrator without the position, or everything but the administrator mark.
        QString allBut(140, QLatin1Char('S'));
        // Takes away only the position asked for. An entry that looks at a neighbouring position
        // finds 'S' there and is caught, which the first half alone would show only from the other
        // side.
        if (position)
            allBut[position - 1] = QLatin1Char('N');
        // With a position, the administrator mark stays "S" to show that it does not stand in for
        // the missing right. With "admin", all 140 positions are granted and only the mark is
        // missing.
        shell::setCurrentUser(userWith(allBut, administrator ? QStringLiteral("N") : QStringLiteral("S")));
        // Needed again, since the granted run has just written the flags and its values would
        // otherwise look like writes made by the refused run.
        markEveryFlag();
        if (e.newer)
            scripted.messages().expectWarning(QString::fromUtf8(e.refusal));
        else
            scripted.messages().expectMessage(QString::fromUtf8(e.refusal));
        action->trigger();
        testsupport::settle();
        scripted.verify();
        // The requests must not be empty before last() is taken, as it is undefined on an empty
        // list. When no message came, verify has its say and this check is left out.
        if (e.newer && !scripted.messages().requests().isEmpty()) {
            EXPECT_EQ(scripted.messages().requests().last().caption, QStringLiteral("Atenção"));
        }
        // Only the flags marked '!' may have changed. After a refusal "Clientes" still leaves
        // OrigemPesqfun at "2", while "Emissão de Recibos" leaves OrigemRecibos at "?".
        const QHash<QString, QString> refused = expectedFlags(e, false);
        for (auto it = refused.cbegin(); it != refused.cend(); ++it)
            EXPECT_EQ(CallerFlagsValue(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST_F(MainMenu, HiddenEntriesCannotBeReachedAndTheOthersCan) {
    TF_Abertura& w = loggedIn();   // PARAM.CFGVERSAOCONTASPAGAR 0: the newer payables window
    int hidden = 0;
    for (const Entry& e : kEntries) {
        const bool shown = e.shown == Shown::Yes || e.shown == Shown::NewerPayables;
        // Compares both ways, so an entry that should be hidden but can be reached fails just as
        // one that should be shown but cannot.
        EXPECT_EQ(reachable(QString::fromUtf8(e.path)), shown) << e.path;
        // OlderPayables is not counted: "Pagamentos" and "Lançamentos|Contas a Pagar" are out of
        // reach here because of the parameter, not because they are hidden for good.
        hidden += e.shown == Shown::Hidden ? 1 : 0;
    }
    // Not in the table above: the backup entry, hidden too, and two hidden items with no action.
    EXPECT_FALSE(reachable(QStringLiteral("Utilitários|Gerar Backup")));
    ++hidden;
    // The table has 41 rows marked Hidden, and the backup entry makes 42. The fixed total makes a
    // change to any row's Hidden mark a deliberate one, since the number has to be changed with
    // it.
    EXPECT_EQ(hidden, 42);
    for (const char* path : {"Relatórios|Relatório dos Cadastros", "Relatórios|Análise Gráfica|Movimentação do Estoque"}) {
        QAction* action = w.entry(QString::fromUtf8(path));
        // The items must exist all the same. Without this check a mistyped path would be as
        // unreachable as a hidden item, and the test would pass for the wrong reason.
        ASSERT_NE(action, nullptr) << path;
        EXPECT_FALSE(reachable(QString::fromUtf8(path))) << path;
        EXPECT_FALSE(action->isEnabled()) << path;
    }
}

TEST_F(MainMenu, AnOpenNewerWindowIsBroughtToTheFrontInsteadOfASecondOne) {
    TF_Abertura& w = loggedIn();
    // Made without an owner, like the window the entry itself would open, so nothing else deletes
    // it and the test has to do so.
    QDialog* existing = shell::createWindow(QStringLiteral("TfrmPagar"), nullptr);
    existing->show();
    // Puts the main window in front first. Otherwise the payables window would still be active
    // from show(), and the check on activeWindow would hold even if the entry did nothing.
    testsupport::activate(&w);
    w.entry(QStringLiteral("Financeiro|&Contas a Pagar"))->trigger();   // no modal window expected
    testsupport::settle();
    EXPECT_TRUE(existing->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), existing);
    // Deleting and not merely closing it leaves no window of this class to find, so the next
    // trigger has to take the other path and create one.
    delete existing;

    // Gone: the entry creates a new one.
    scripted.modal().expect(QStringLiteral("frmPagar"));
    w.entry(QStringLiteral("Financeiro|&Contas a Pagar"))->trigger();
    testsupport::settle();
}

TEST_F(MainMenu, TheProductionOrderEntryFollowsTheDeliveryModelOfTheParameters) {
    struct Case { const char* entrega; const char* window; QString pesquisaAvulsa; };
    // Only "0" leads to the production order window, and there PesquisaAvulsa keeps its mark. "1"
    // and "2" both lead to the delivery window, before which the flag is written empty.
    const Case cases[] = {{"0", "F_Ordprod", QStringLiteral("?")}, {"1", "F_Vendas_rm", QString()},
                          {"2", "F_Vendas_rm", QString()}};
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrega);
        // The parameter is set before the main window opens, and each case opens its own window,
        // so every value is in place from the start of its session.
        exec(QStringLiteral("update PARAM set ENTREGA = :P1"), {QString::fromUtf8(c.entrega)});
        TF_Abertura& w = openWindow();
        logIn(QStringLiteral("ANA123"));
        // Marked after the login, so that only what the entry itself writes is seen.
        markEveryFlag();
        scripted.modal().expect(QString::fromUtf8(c.window));
        // This entry is hidden from the user, so it is triggered through its action and not by way
        // of the menu.
        w.entry(QStringLiteral("Rotina Diária|Ordem de Produção(Serviço)"))->trigger();
        testsupport::settle();
        scripted.verify();
        EXPECT_EQ(shell::callerFlags().PesquisaAvulsa, c.pesquisaAvulsa);
        // Each case ends its own session, as the next one opens the main window again.
        closeWindow();
    }
}

TEST_F(MainMenu, TheDeliveryOrderDeletionRoutineAdmitsAnAdministratorOrRight130) {
    TF_Abertura& w = loggedIn();
    QString without130(140, QLatin1Char('S'));
    // Right 130 is index 129, since positions count from 1.
    without130[129] = QLatin1Char('N');
    struct Case { QString libera; const char* master; bool opens; };
    // The mark without the right, the right without the mark, then neither. Here either one is
    // enough, unlike the table's entries, where the administrator mark does not make up for a
    // missing position.
    const Case cases[] = {{without130, "S", true}, {QString(140, QLatin1Char('S')), "N", true}, {without130, "N", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        shell::setCurrentUser(userWith(c.libera, QString::fromLatin1(c.master)));
        if (c.opens)
            scripted.modal().expect(QStringLiteral("F_Excluped_rm"));
        else
            scripted.messages().expectMessage(QString::fromUtf8(kStandard));
        // Called on the window directly, as kEntries has no row for this routine.
        w.openDeliveryOrderDeletion();
        testsupport::settle();
        scripted.verify();
    }
}

TEST_F(MainMenu, ConfigurationOpensAFreshWindowOnlyInSupportMode) {
    TF_Abertura& w = loggedIn();
    QAction* configuration = w.entry(QStringLiteral("&Sistema|&Configuração"));
    scripted.messages().expectWarning(QStringLiteral("Modo Suporte Desativado\nNão é permitido o acesso"));
    configuration->trigger();
    testsupport::settle();
    scripted.verify();

    // Sets the mode directly in the global flags; the way there through the support login has its
    // own test.
    shell::callerFlags().ModoSuporte = 1;
    QList<QDialog*> seen;
    // Both openings are registered before the first trigger, each use of the entry taking one. A
    // configuration window that was kept and merely shown again is ruled out by the handler's
    // checks on a window with no parent and by the count of two.
    for (int i = 0; i < 2; ++i)
        scripted.modal().expect(QStringLiteral("frmConfig"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração do Sistema"));
            EXPECT_EQ(d.parentWidget(), nullptr);
            // Only the number of pointers is used later. They are not followed once the windows
            // have closed.
            seen << &d;
        });
    configuration->trigger();
    testsupport::settle();
    configuration->trigger();
    testsupport::settle();
    scripted.verify();
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(MainMenu, TheSupportButtonSwitchesTheModeOffOrOpensTheSupportLogin) {
    // No login takes place in this test: the button must be enabled on the bare window.
    TF_Abertura& w = openWindow();   // works before any login
    QAction* button = w.entry(QStringLiteral("Toolbar|Modo Suporte"));
    ASSERT_TRUE(button->isEnabled());

    // A login window that refuses the password: nothing more.
    scripted.modal().expect(QStringLiteral("frmLogin"));
    // The login window closes without touching the mode. No message is registered for this press,
    // and the mode has to stay 0.
    button->trigger();
    testsupport::settle();
    scripted.verify();
    EXPECT_EQ(shell::callerFlags().ModoSuporte, 0);

    // One that accepts it.
    scripted.modal().expect(QStringLiteral("frmLogin"), [](QDialog&) { shell::callerFlags().ModoSuporte = 1; });
    scripted.messages().expectWarning(QStringLiteral("Modo Suporte Ativado..."));
    // The handler sets the mode in place of a typed password. The button is expected to look at
    // the mode once the login window has closed and to announce it.
    button->trigger();
    testsupport::settle();
    scripted.verify();

    scripted.messages().expectWarning(QStringLiteral("Modo Suporte Desativado..."));
    // With the mode on, the same button switches it off directly. Only the message is registered
    // this time, not a login window.
    button->trigger();
    testsupport::settle();
    scripted.verify();
    EXPECT_EQ(shell::callerFlags().ModoSuporte, 0);
}

TEST_F(MainMenu, TheMessageButtonOverThePicturePausesThePollWhileTheMessagesAreOpen) {
    TF_Abertura& w = loggedIn();
    // The poll has to be running beforehand, or finding it stopped during the message window would
    // prove nothing.
    ASSERT_TRUE(w.Timer3()->isActive());
    // Starts false, so the test also fails if the handler does not run. The timer is read inside
    // the handler because that is the only moment when the window is open.
    bool pausedMeanwhile = false;
    scripted.modal().expect(QStringLiteral("F_Agenda_IN"), [&](QDialog&) { pausedMeanwhile = !w.Timer3()->isActive(); });
    w.SpeedButton7Click();
    testsupport::settle();
    scripted.verify();
    EXPECT_TRUE(pausedMeanwhile);
    // The pause must end with the window; otherwise the poll for messages would stay off for the
    // rest of the session.
    EXPECT_TRUE(w.Timer3()->isActive());

    // The toolbar's message button leaves the poll running.
    bool runningMeanwhile = false;
    scripted.modal().expect(QStringLiteral("F_Agenda_IN"), [&](QDialog&) { runningMeanwhile = w.Timer3()->isActive(); });
    w.entry(QStringLiteral("Toolbar|Mensagem"))->trigger();
    testsupport::settle();
    EXPECT_TRUE(runningMeanwhile);
}

// Each toolbar button shows its caption's Alt letter, and the letters answer by the window's one
// rule: the menu bar's titles first, so Alt+S opens "&Sistema" (the toolbar's "&Sair" is pressed by
// a click or Space); a letter two toolbar buttons share presses the first, which opens its window.
TEST_F(MainMenu, EachToolbarLetterAnswersByTheRuleOfLetters) {
    TF_Abertura& w = loggedIn();
    testsupport::activate(&w);
    // The window column follows the rule of letters and not the button's own action. "&Vendas
    // Chapas" expects TF_Vendas because the first V button wins, though a click on it opens
    // TF_Vendasd, and "&Contatos" expects TF_Clientes because "&Clientes" comes before it.
    const struct {
        const char* button;
        const char* caption;
        const char* window;   // class of the window its letter opens; empty: the letter opens no window
    } buttons[] = {
        {"SpeedButton1", "&Vendas Produtos", "TF_Vendas"}, {"SpeedButton2", "&Vendas Chapas", "TF_Vendas"},
        {"SpeedButton3", "&Entrega", "TF_Vendas_rm"},       {"SpeedButton5", "&Produtos", "TF_Pespro"},
        {"SpeedButton6", "&Clientes", "TF_Clientes"},       {"SpeedButton8", "&Arquitetos", "TF_Arquiteto"},
        {"SpeedButton9", "&Contatos", "TF_Clientes"},       {"SpeedButton4", "&Sair", ""},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        testsupport::activate(&w);   // back from the window the last letter opened
        auto* button = w.findChild<QToolButton*>(QString::fromLatin1(b.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        const QChar letter = ui::AltLetters::letterOf(QString::fromUtf8(b.caption));
        QString opened;
        // The window is registered without a name, and its class is noted instead. If a letter
        // opens the wrong window, the comparison below then shows which one it was.
        if (*b.window)
            scripted.modal().expect({}, [&opened](QDialog& d) { opened = shell::windowClassName(d); });
        // The cast works because Qt's key codes for A to Z are those of the capital letters: 'V'
        // is 0x56, which is Qt::Key_V.
        QTest::keyClick(&w, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
        testsupport::settle();
        // Only Alt+S should bring up a menu, and it must be "&Sistema". It is closed at once,
        // since an open popup would take the keys of the next round.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            EXPECT_EQ(menu, w.topMenu(QStringLiteral("&Sistema")));
            menu->close();
        }
        scripted.verify();
        // For "&Sair" no window is registered and the text stays empty, which matches the empty
        // class in its row.
        EXPECT_EQ(opened, QString::fromLatin1(b.window));
        EXPECT_TRUE(w.isVisible());
    }
    // "&Sair" itself still closes the main window, by Space.
    auto* leave = w.findChild<QToolButton*>(QStringLiteral("SpeedButton4"));
    testsupport::activate(&w);
    testsupport::focus(leave);
    // The button needs the focus for Space to press it. No question is registered, in contrast to
    // the menu bar's title "Sair", which asks before closing.
    QTest::keyClick(leave, Qt::Key_Space);
    testsupport::settle();
    EXPECT_FALSE(w.isVisible());
}

// The menu "&Sistema" answers Alt+S, as the main window's menu bar is captioned, whatever control
// has the focus: the toolbar's "&Sair" shares the letter, and the menu bar's titles come first, so
// the session is never ended by the letter that opens the menu.
TEST_F(MainMenu, AltSOpensTheSistemaMenuAndEndsNothing) {
    TF_Abertura& w = loggedIn();
    auto* leave = w.findChild<QToolButton*>(QStringLiteral("SpeedButton4"));
    // The type of the list is spelled out because the main window and the button are pointers of
    // different classes, from which no common type can be deduced. The button is the harder case,
    // as it has the focus and carries the same letter.
    for (QWidget* from : std::initializer_list<QWidget*>{&w, leave}) {
        SCOPED_TRACE(from->objectName().toStdString());
        testsupport::activate(&w);
        from->setFocus(Qt::OtherFocusReason);
        // Sent from the focused widget, so the key takes the route it would take from the
        // keyboard.
        testsupport::pressAltLetter(from, 's');
        EXPECT_EQ(QApplication::activePopupWidget(), w.topMenu(QStringLiteral("&Sistema")));
        // Closed so that the second round starts with no popup. If one were still open, the check
        // would hold without the key having done anything.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        EXPECT_TRUE(w.isVisible());
    }
}

// "Sair", a title of the menu bar with no menu of its own, is chosen by keys as by the mouse, the
// keys going where the keyboard sends them: Alt+S opens "&Sistema", Right moves to "Sair", Enter
// asks "Tem certeza que deseja sair do sistema?"; No keeps the program, Yes closes the main window.
// Before the login as after it: the password box's Enter, which logs in, is not the menu's.
TEST_F(MainMenu, SairIsChosenByKeysAndAsksBeforeClosing) {
    addUser(QStringLiteral("00001"), QStringLiteral("ANA"), shell::hashPassword(QStringLiteral("ANA123")),
            QString(140, QLatin1Char('S')), QStringLiteral("S"));
    TF_Abertura& w = openWindow();
    confirmDateAndTime();
    // Looks up the focused window at every key, because it changes along the way between the main
    // window and whatever has the keyboard after it. Sending all the keys to the main window would
    // skip that routing, which is what this test is about.
    auto key = [](Qt::Key k) {
        QTest::keyClick(QGuiApplication::focusWindow(), k);
        testsupport::settle();
    };
    // Must return nothing, since ASSERT_EQ leaves by a plain return. A failed ASSERT ends only
    // this lambda, and the test carries on with its next line.
    auto chooseSairByKeys = [&](ui::Button answer) {
        testsupport::activate(&w);
        // Before the login this is normally the password box, the control whose own Enter could be
        // mistaken for the menu's. The main window is used only when nothing has the focus.
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        testsupport::pressAltLetter(from, 's');
        ASSERT_EQ(QApplication::activePopupWidget(), w.topMenu(QStringLiteral("&Sistema")));
        key(Qt::Key_Right);
        // "Sair" has no menu of its own, so moving to it leaves no popup open. The Enter that
        // follows then has to be answered by the title itself.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // Registered before Enter, because the answer has to be ready when the question appears.
        scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja sair do sistema?"), answer);
        key(Qt::Key_Return);
        scripted.verify();
    };
    typePassword(QStringLiteral("ANA123"));   // typed, not yet sent
    chooseSairByKeys(ui::Button::No);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isLoggedIn());   // the menu's Enter logged nobody in
    // "Sair" under the mouse, no menu open: Enter in the password is the login's.
    auto* bar = w.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QAction* sair = w.findChild<QAction*>(QStringLiteral("Sair1"));
    const QPoint over = bar->actionGeometry(sair).center();
    QMouseEvent move(QEvent::MouseMove, over, bar->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event is handed to the menu bar at the centre of "Sair", so the title is under the mouse
    // without the real pointer being moved. Enter in the password box must not be taken for a
    // choice of that title.
    QApplication::sendEvent(bar, &move);
    testsupport::settle();
    testsupport::pressKey(w.findChild<QLineEdit*>(QStringLiteral("Edit2")), Qt::Key_Return);   // the password as typed
    // Stops here on failure, as the remaining steps are meant to repeat the choice in a logged-in
    // session.
    ASSERT_TRUE(w.isLoggedIn());
    chooseSairByKeys(ui::Button::No);
    EXPECT_TRUE(w.isVisible());
    // Yes comes last because it closes the window that the other steps need.
    chooseSairByKeys(ui::Button::Yes);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainMenu, TheBackupEntryStartsOnlyTheConfiguredProgramWithItsArgumentsAsGiven) {
    TF_Abertura& w = loggedIn();
    ui::setDesktopHost(nullptr);   // the real program runs and writes down what it received
    QTemporaryDir folder;
    // Pointed at the temporary folder before the settings file is first asked for, and put back to
    // empty at the end so that later tests do not keep a folder that has been deleted.
    shell::setProgramFolder(folder.path());
    QAction* backup = w.entry(QStringLiteral("Utilitários|Gerar Backup"));

    // First of three stages on the same action: nothing configured, then a path with no file
    // behind it, then a program that exists.
    scripted.messages().expectMessage(
        QStringLiteral("O programa de cópia de segurança não está configurado (%1).").arg(shell::settings::file()));
    backup->trigger();
    testsupport::settle();
    scripted.verify();

    const QString missing = QDir(folder.path()).filePath(QStringLiteral("nao-existe"));
    {
        // The inner block matters: QSettings writes its changes at the latest in its destructor,
        // so the file is complete on disk before the entry is triggered.
        QSettings s(shell::settings::file(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Backup/Programa"), missing);
    }
    scripted.messages().expectMessage(QStringLiteral("Programa de cópia de segurança não encontrado: %1").arg(missing));
    backup->trigger();
    testsupport::settle();
    scripted.verify();

    // A program that writes down the arguments it received, one a line.
    const QString program = QDir(folder.path()).filePath(QStringLiteral("copia.sh"));
    const QString output = QDir(folder.path()).filePath(QStringLiteral("argumentos.txt"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each argument goes on a line of its own, first into a ".tmp" file that is then renamed.
        // The final name therefore appears only when the content is complete, and the waiting loop
        // cannot read half of it.
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                         .arg(output).toUtf8());
        script.close();
        // A newly written file has no execute permission, so it has to be added before the entry
        // can start the script.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSettings s(shell::settings::file(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Backup/Programa"), program);
        // Chosen to show whether a command line is put together on the way: a shell would split
        // the second argument at its spaces and ';' and would expand $HOME. Passed on as given,
        // they arrive as three arguments, accent included.
        s.setValue(QStringLiteral("Backup/Argumentos"),
                   QStringList{QStringLiteral("--destino"), QStringLiteral("/mnt/cópias; rm -rf x"), QStringLiteral("$HOME")});
    }
    backup->trigger();
    testsupport::settle();
    QFile received(output);
    // The program runs on its own after the trigger returns, so its result is looked for every 50
    // ms until it appears or the time limit runs out. If it never appears, the open below fails
    // and ends the test.
    for (QDeadlineTimer waited(ui::ScriptedModal::kHangMs); !waited.hasExpired() && !received.exists();)
        QThread::msleep(50);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(received.readAll()), QStringLiteral("--destino\n/mnt/cópias; rm -rf x\n$HOME\n"));
    shell::setProgramFolder(QString());
}

TEST_F(MainMenu, ABuiltWindowTakesThePlaceOfItsStandIn) {
    TF_Abertura& w = loggedIn();
    // Registers another way to create the same class name. The menu entry stays as it is and asks
    // for TF_Grupos, which shows that a window can be replaced without changing the menu.
    shell::registerWindow(QStringLiteral("TF_Grupos"), [](QWidget* owner) {
        auto* built = new QDialog(owner);
        built->setWindowTitle(QStringLiteral("Manutenção do Cadastro de Grupos de Produtos"));
        // A property that only this dialog sets, so the handler can tell that the registered
        // function made the window.
        built->setProperty("built", true);
        return built;
    });
    scripted.modal().expect(QStringLiteral("F_Grupos"), [&](QDialog& d) {
        EXPECT_TRUE(d.property("built").toBool());
        // The class name is now that of the plain QDialog, while the window is still expected
        // under F_Grupos. The form's name therefore does not depend on the class that was built.
        EXPECT_EQ(shell::windowClassName(d), QStringLiteral("QDialog"));
        EXPECT_EQ(d.parentWidget(), &w);
    });
    w.entry(QStringLiteral("Cadastros|Grupos|Produtos"))->trigger();
    testsupport::settle();
    scripted.verify();
    // An empty function takes the registration back. The registry is shared, so leaving the
    // replacement there would fail the table test, which expects the class TF_Grupos for this
    // entry.
    shell::registerWindow(QStringLiteral("TF_Grupos"), {});

    scripted.modal().expect(QStringLiteral("F_Grupos"), [](QDialog& d) {
        EXPECT_EQ(shell::windowClassName(d), QStringLiteral("TF_Grupos"));   // the stand-in again
    });
    w.entry(QStringLiteral("Cadastros|Grupos|Produtos"))->trigger();
    testsupport::settle();
}
