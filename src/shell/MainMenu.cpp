/*
 * Describes the main menu and the toolbar as two tables of entries, each giving a path, the right
 * it asks for, what it opens and the flags to write for the window it opens. It only holds data:
 * no window is opened and no right is tested here. Each row is written as a chain of E's setters
 * and converted into a MainMenuEntry as the list is built. The public functions build their list
 * on the first call and hand out the same one from then on.
 */
#include "shell/MainMenu.h"

namespace shell {

namespace {

using F = CallerFlags;

// Reads like a row of the menu's table: E("Cadastros|Grupos|Marcas").right(36).classic("TF_Marcas").
struct E {
    // The entry under construction. A setter that a row does not call leaves its field as
    // MainMenuEntry starts it.
    MainMenuEntry e;
    // The path's parts are divided by "|": "Financeiro|Cadastros|Formas de Pagamentos" is an item
    // in the submenu Cadastros of the menu Financeiro. An "&" stands before the access key, as in
    // Qt's menu texts, and is part of the path.
    explicit E(const char* path) { e.path = path; }
    // Sets the kind of right and its number together. administrator() and supportMode() change
    // only the kind, so in a chain that called more than one of the three, the last would decide.
    E& right(int position) { e.right = EntryRight::Position; e.position = position; return *this; }
    E& administrator() { e.right = EntryRight::Administrator; return *this; }
    E& supportMode() { e.right = EntryRight::SupportMode; return *this; }
    // Chooses the refusal text only. It does not touch the right, so it may stand before or after
    // right() in the chain.
    E& refusal(RefusalText text) { e.refusal = text; return *this; }
    // classic(), newer() and fresh() differ only in the action they store. Each replaces both
    // action and window, so a row should call just one of them.
    E& classic(const char* window) { return opens(EntryAction::Classic, window); }
    E& newer(const char* window) { return opens(EntryAction::Newer, window); }
    E& fresh(const char* window) { return opens(EntryAction::Fresh, window); }
    // The window may be left out for actions that need no name, as in opens(EntryAction::Backup);
    // the entry then holds an empty window name.
    E& opens(EntryAction action, const char* window = "") { e.action = action; e.window = window; return *this; }
    // Records a flag with beforeTest true, where sets() records false. For Funcionários the stored
    // write is OrigemPesqfun, "1", true. The two are not interchangeable: the mark is the only
    // thing that tells the reader of the entry which kind it has.
    E& first(QString F::*flag, const char* value) { return flag_(flag, value, true); }
    // An empty value is a write like the others: sets(&F::PesquisaAvulsa, "") asks for that flag
    // to be emptied, which differs from not naming the flag at all.
    E& sets(QString F::*flag, const char* value) { return flag_(flag, value, false); }
    // A hidden row stays in the list with its right, window and flags, so code that goes through
    // the entries still meets it and must look at this field.
    E& hidden() { e.hidden = true; return *this; }
    E& disabled() { e.disabled = true; return *this; }
    // The separator belongs to the row it precedes and has no entry of its own, so it travels with
    // the row when the row is moved.
    E& separatorBefore() { e.separatorBefore = true; return *this; }
    // Gives the entry a name apart from its visible text. Toolbar rows all have one, menu rows
    // only where it is called, and the numbers in the names do not follow the order of the rows.
    E& named(const char* name) { e.name = name; return *this; }
    E& hint(const char* text) { e.hint = text; return *this; }
    // Left implicit on purpose of use: it lets E chains stand directly in the braces of a vector
    // of MainMenuEntry. It returns a copy, which matters because the setters return a reference to
    // a temporary E that is gone once the full expression ends. Do not keep such a reference in a
    // variable.
    operator MainMenuEntry() const { return e; }

private:
    // The flag is a pointer to a member of CallerFlags, so a row can name the field without having
    // an object. The text is written only when someone applies the entry to a real CallerFlags.
    E& flag_(QString F::*flag, const char* value, bool beforeTest) {
        // Takes the first slot whose flag pointer is null, so writes are kept in the order of the
        // chain. In the row for Recebimento, OrigemRecibos "1" fills the first slot and
        // OrigemPesclirec "1" the second. The slot is tested by its pointer and not by its value,
        // since an empty value is allowed.
        for (FlagWrite& w : e.flags)
            if (!w.flag) {
                w = {flag, value, beforeTest};
                return *this;
            }
        // With no free slot the row comes back unchanged and the write is not recorded. A row must
        // therefore not ask for more writes than e.flags has slots; the rows below ask for two at
        // most.
        return *this;
    }
};

// Each first part is spelt exactly as in topMenus, "&" included, except Sair, which has no menu
// above it. Paths that differ by a single "&" are different entries: the hidden Fornecedores opens
// TF_Fornecedores, while &Fornecedores opens TfrmFornecedor, both under right 25. Change a menu's
// text in both places.
std::vector<MainMenuEntry> buildMenu() {
    // A short name for the refusal text that the two currency rows, Dolar and Euro, share.
    const RefusalText misspelt = RefusalText::Misspelt;
    // A position may serve several rows: 99 covers Vendas Por Grupo and the Fatura chart alike, so
    // granting it opens them together. Rows that call no action setter, such as N.F. and QG, are
    // all hidden as well; give such a row an action before taking hidden() away. As an example,
    // Pagamentos becomes an entry with right 3, the classic window TF_Bpagar01 and one write,
    // ModoPesquisaBaixa "2", with beforeTest true.
    return {
        // Cadastros
        E("Cadastros|Cadastros Pessoais|Arquiteto").right(48).classic("TF_Arquiteto"),
        E("Cadastros|Cadastros Pessoais|Clientes").right(23).classic("TF_Clientes")
            .first(&F::OrigemPesqfun, "2").named("ManutenodeRuas1"),
        E("Cadastros|Cadastros Pessoais|Contatos").right(98).classic("TF_Contatos"),
        E("Cadastros|Cadastros Pessoais|Fornecedores").right(25).classic("TF_Fornecedores")
            .sets(&F::OrigemPesqfor, "1").hidden(),
        E("Cadastros|Cadastros Pessoais|&Fornecedores").right(25).refusal(RefusalText::Suppliers)
            .newer("TfrmFornecedor"),
        E("Cadastros|Cadastros Pessoais|Funcionários").right(24).classic("TF_Funcionarios")
            .first(&F::OrigemPesqfun, "1"),
        E("Cadastros|Cadastros Pessoais|Funcionários da Produção").right(113).classic("TF_Comprodu").hidden(),
        E("Cadastros|Cadastros Pessoais|Mestre de Obras/Predreiros").right(94).classic("TF_Pedreiro").hidden(),
        E("Cadastros|Cadastros Pessoais|Colocadores").right(108).classic("TF_Terceiros").hidden(),
        E("Cadastros|Cotação do Dolar").right(89).classic("TF_Dolar").hidden(),
        E("Cadastros|Grupos|Marcas").right(36).classic("TF_Marcas"),
        E("Cadastros|Grupos|Produtos").right(26).classic("TF_Grupos"),
        E("Cadastros|Grupos|Serviços").right(27).classic("TF_Servico").hidden(),
        E("Cadastros|Modalidades de Marketing").right(32).classic("TF_Ambientes").hidden(),
        E("Cadastros|Inclusão de Imagens").right(44).classic("TF_Imagem").separatorBefore(),
        E("Cadastros|Produtos e Serviços").right(40).classic("TF_Produto"),

        // Rotina Diária
        E("Rotina Diária|Controle de Entrega e Colocação").right(79).hidden(),
        E("Rotina Diária|Emissão de Recibos").right(112).classic("TF_Recibos").sets(&F::OrigemRecibos, "2"),
        E("Rotina Diária|Lançamento de Comissão Pós Venda").right(106).hidden(),
        E("Rotina Diária|Lançamento de Colocação").right(117).classic("TF_Lancol").hidden(),
        E("Rotina Diária|Mala Direta e Marketing").right(70).classic("TF_Mdireta1").hidden(),
        E("Rotina Diária|Pedido de Compras - Produtos").right(53).classic("TF_Entrada")
            .first(&F::OrigemPespro, "2").separatorBefore(),
        E("Rotina Diária|Pedido de Compras - Chapas").right(53).classic("TF_Entradad"),
        E("Rotina Diária|Vendas/Orçamentos").right(52).classic("TF_Vendas").sets(&F::PesquisaAvulsa, "").hidden(),
        E("Rotina Diária|Ordem de Serviço Interna").right(118).hidden(),
        E("Rotina Diária|Ordem de Colocação").right(119).classic("TF_Agencol").hidden(),
        E("Rotina Diária|Agenda de Medição").right(119).classic("TF_Medicao").hidden(),
        E("Rotina Diária|Relação da Ordem de Medição").right(122).classic("TF_Impmed").hidden(),
        E("Rotina Diária|Ordem de Produção(Serviço)").right(120).opens(EntryAction::ProductionOrder).hidden(),
        E("Rotina Diária|Ordem de Entrega").right(121).classic("TF_Vendas_rm").sets(&F::PesquisaAvulsa, "").hidden(),
        E("Rotina Diária|N.F.").right(127).hidden(),

        // Relatórios
        E("Relatórios|Análise Gráfica|Analítico Arquiteto").right(75).classic("TF_Relarqui"),
        E("Relatórios|Análise Gráfica|Analítico Vendedor").right(59).classic("TF_Relcomi"),
        E("Relatórios|Análise Gráfica|Vendas Por Grupo").right(99).classic("TF_Relvenda"),
        E("Relatórios|Análise Gráfica|Estatística de Marketing").right(99).classic("TF_Relvendam"),
        E("Relatórios|Análise Gráfica|Detalhamento Geral de Vendas").right(99).classic("TF_Relvenp"),
        E("Relatórios|Análise Gráfica|Analise de Produção").right(99).classic("TF_Relprodu").hidden(),
        E("Relatórios|Análise Gráfica|Grafico - Fatura/Recebimento/Pagamento").right(99).classic("TF_Fatura"),
        E("Relatórios|Análise Gráfica|Movimentação do Estoque").hidden().disabled(),
        E("Relatórios|Cadastros Pessoais|Arquitetos").right(104).classic("TF_Relarquiteto")
            .first(&F::OrigemPesqfun, "2"),
        E("Relatórios|Cadastros Pessoais|Clientes").right(102).classic("TF_Relcli"),
        E("Relatórios|Cadastros Pessoais|Contatos").right(105).classic("TF_Relcont"),
        E("Relatórios|Cadastros Pessoais|Fornecedores").right(103).classic("TF_Relfor"),
        E("Relatórios|Cadastros Pessoais|Tercerizados").right(108).classic("TF_Relter").hidden(),
        E("Relatórios|Comissão da Área de Produção").right(106).hidden(),
        E("Relatórios|Controle de Entregas").right(78).classic("TF_Check"),
        E("Relatórios|Extrato de RT- Arquitetos").right(83).classic("TF_Relexarqu").separatorBefore(),
        E("Relatórios|Extrato de Vendedor").right(82).classic("TF_Relextraven").sets(&F::OrigemPesqven, "1"),
        E("Relatórios|Extrato de Colocador").right(117).classic("TF_Relcolo").hidden(),
        E("Relatórios|Movimentação de Vendas").right(58).classic("TF_Relven").separatorBefore(),
        E("Relatórios|Relaçao de Vendas p/ Produto").right(58).classic("TF_Relvenpro"),
        E("Relatórios|Relação de Chapas").right(88).classic("TF_Relestoqued").separatorBefore(),
        E("Relatórios|Relação de chapas/ret vendidas").newer("TfrmRelChapasVendidas"),
        E("Relatórios|Análise do Estoque|Situação do Estoque").right(88).classic("TF_Relestoque"),
        E("Relatórios|Análise do Estoque|Movimento do Estoque").right(88).classic("TF_Movestoque"),
        E("Relatórios|Análise do Estoque|Relatório Estoque").right(88).classic("TF_Movestoquel"),
        E("Relatórios|Tabela de Colocação").right(28).hidden(),
        E("Relatórios|Tabela de Preços").right(57).classic("TF_Precos"),
        E("Relatórios|Relatório de Produção por Medidor").classic("TF_Relmed").sets(&F::OrigemPesqven, "2").hidden(),
        E("Relatórios|Analítico de Obra").right(126).classic("TF_Relobra").hidden(),
        E("Relatórios|Relatório dos Cadastros").hidden().disabled(),
        E("Relatórios|Relatório de Entrada (Contábil)").right(126).classic("TF_Relsai").hidden().separatorBefore(),

        // Financeiro (the payables entries are shown by PARAM.CFGVERSAOCONTASPAGAR)
        E("Financeiro|Pagamentos").right(3).classic("TF_Bpagar01").first(&F::ModoPesquisaBaixa, "2"),
        E("Financeiro|&Contas a Pagar").right(2).newer("TfrmPagar"),
        E("Financeiro|Cadastros|Contas Correntes").right(66).classic("TF_Conta"),
        E("Financeiro|Cadastros|Plano de Contas|Receita").right(65).classic("TF_PlconR"),
        E("Financeiro|Cadastros|Plano de Contas|`Grupo - Plano de Contas da Despesa").right(65).classic("TF_PlconDG"),
        E("Financeiro|Cadastros|Plano de Contas|Plano de Contas da Despesa").right(65).classic("TF_PlconD"),
        E("Financeiro|Cadastros|Formas de Pagamentos").right(65).classic("TF_Fpgto"),
        E("Financeiro|Cadastros|&Centro de Custo").right(77).newer("TfrmCentroCusto").separatorBefore(),
        E("Financeiro|Cadastros|C&ontas de categorização").right(77).newer("TfrmCentroCustoConta"),
        E("Financeiro|Controle de Cheques Recebidos|Entrada").right(101).classic("TF_Cadcheq"),
        E("Financeiro|Controle de Cheques Recebidos|Destino/Baixa").right(101).classic("TF_Destch"),
        E("Financeiro|Controle de Cheques Recebidos|Baixa").right(101).classic("TF_Baixach").hidden(),
        E("Financeiro|Controle de Cheques Recebidos|Consulta").right(101).classic("TF_Consch"),
        E("Financeiro|Controle de Cheques Recebidos|Transferência").right(86).classic("TF_Transch"),
        E("Financeiro|Controle de Cheques Pré - Emitidos").right(3).classic("TF_Chequepre"),
        E("Financeiro|Lançamentos|Crédito").right(115).classic("TF_Lancre"),
        E("Financeiro|Lançamentos|Contas a Pagar").right(2).classic("TF_ContasP").sets(&F::OrigemPesqfor, "2"),
        E("Financeiro|Lançamentos|Contas a Receber").right(116).classic("TF_Lanrec"),
        E("Financeiro|Lançamentos|Débito").right(84).classic("TF_Landeb"),
        E("Financeiro|Lançamentos|Débitos Para o Cliente").right(84).sets(&F::OrigemPesclirec, "2").hidden(),
        E("Financeiro|Lançamentos|Pagamento de RT - Arquitetos").right(81).classic("TF_Pgarqui").separatorBefore(),
        E("Financeiro|Lançamentos|Pagamento de Vendedor").right(80).classic("TF_Pgvende"),
        E("Financeiro|Lançamentos|Pagamento de Mão de Obra").right(81).classic("TF_Pginstal").hidden(),
        E("Financeiro|Lançamentos|Transferências").right(86).classic("TF_Transfere").separatorBefore(),
        E("Financeiro|Recebimento").right(68).classic("TF_Recebimento")
            .sets(&F::OrigemRecibos, "1").sets(&F::OrigemPesclirec, "1"),
        E("Financeiro|Relatórios do Financeiro|Relatório de Contas a Receber e Recebidas").right(69).classic("TF_Ctarec"),
        E("Financeiro|Relatórios do Financeiro|Contas a Pagar e Pagas").right(4).classic("TF_Relctap"),
        E("Financeiro|Relatórios do Financeiro|Relação de Débito e Crédito").right(133).classic("TF_Relan"),
        E("Financeiro|Relatórios do Financeiro|Movimentação por Período").right(67).classic("TF_Movdia"),
        E("Financeiro|Relatórios do Financeiro|Demonstrativo de Resultados - D.R.E").right(67).classic("TF_Result_dre"),
        E("Financeiro|Relatórios do Financeiro|Extratos de Contas Correntes").right(67).classic("TF_Extcon"),
        E("Financeiro|Relatórios do Financeiro|Saldo das Contas").right(100).classic("TF_Disponibilidade"),
        E("Financeiro|Patrimônio").right(74).classic("TF_Patrimonio").separatorBefore(),

        // Utilitários
        E("Utilitários|Agenda Interna").classic("TF_Agenda_IN").hidden(),
        E("Utilitários|Amoxarifado").hidden(),
        E("Utilitários|Impressão de Eitquetas Mod. 1").classic("TF_Impetio"),
        E("Utilitários|Boletim de Ocorrência").right(96).classic("TF_Boletim").hidden(),
        E("Utilitários|Editor de Contratos (formato RTF)").right(113).hidden(),
        E("Utilitários|Catálogos").classic("TF_Catalogo").hidden(),
        E("Utilitários|Atualização de Moeda|Dolar").right(89).refusal(misspelt).classic("TF_Dolar"),
        E("Utilitários|Atualização de Moeda|Euro").right(89).refusal(misspelt).classic("TF_Euro"),
        E("Utilitários|Correção de Saldos").right(97).classic("TF_Corconta").separatorBefore(),
        E("Utilitários|Exclusão de Orçamento/Pedidos").administrator().classic("TF_Excluped"),
        E("Utilitários|Gerar Backup").opens(EntryAction::Backup).hidden(),
        E("Utilitários|Manutenção do Estoque").right(85).classic("TF_Estoque"),
        E("Utilitários|Parametro de Codificações").right(95).classic("TF_Codificacao").hidden(),
        E("Utilitários|Parametros do Sistema").right(77).classic("TF_Parametro").separatorBefore(),
        E("Utilitários|QG").hidden(),
        E("Utilitários|SQL").administrator().classic("TF_Sql"),
        E("Utilitários|Correção de Vendedor no Arquivo de Movimento").right(97).classic("TF_Corfun").hidden(),
        E("Utilitários|Atualização do Pedido com Itens do Pedido").administrator().classic("TF_Relmov"),
        E("Utilitários|Correção do Centro de Custo").right(77).classic("TF_Corcentro").hidden(),
        E("Utilitários|Dados da Empresa").administrator().classic("TF_Empresa").separatorBefore(),

        // Manutenção do Sistema (the whole menu is hidden)
        E("Manutenção do Sistema|Reconstrução de Arquivos Temporários").classic("TFrmIndexa"),

        // Cadastro de Usuários (enabled for an administrator or by the service access code)
        E("Cadastro de Usuários|Manutenção do Cadastro de Usuários").classic("TF_Usuario"),
        E("Cadastro de Usuários|Informar ALIAS para acesso remoto").administrator().refusal(RefusalText::Denied)
            .classic("TF_Remoto").hidden(),

        // &Sistema
        E("&Sistema|&Configuração").supportMode().fresh("TfrmConfig").named("menSisConfig"),

        // Sair, a top-level item of its own
        E("Sair").opens(EntryAction::Exit).named("Sair1"),
    };
}

// The toolbar repeats rights and windows and does not look them up in the menu. Clientes has right
// 23 in both tables, Arquitetos 48, Contatos 98 and TF_Vendas 52, so a change to one table must be
// carried to the other by hand. "Toolbar" is only the first part of these paths and is not one of
// topMenus.
std::vector<MainMenuEntry> buildToolbar() {
    // Flags may differ from those of the menu row for the same window: the button for TF_Vendas
    // writes OrigemPespro "1" besides emptying PesquisaAvulsa, while the menu row only empties it.
    // &Produtos writes "2" and "1" to these same two flags. Modo Suporte, Mensagem and &Sair name
    // no right, and Modo Suporte is the one row that passes a window to opens() directly.
    return {
        E("Toolbar|&Vendas Produtos").right(52).classic("TF_Vendas")
            .sets(&F::OrigemPespro, "1").sets(&F::PesquisaAvulsa, "").named("SpeedButton1"),
        E("Toolbar|&Vendas Chapas").right(52).classic("TF_Vendasd")
            .sets(&F::OrigemPespro, "1").sets(&F::PesquisaAvulsa, "").named("SpeedButton2"),
        E("Toolbar|&Entrega").right(121).classic("TF_Vendas_rm").sets(&F::PesquisaAvulsa, "").named("SpeedButton3"),
        E("Toolbar|&Produtos").right(125).classic("TF_Pespro")
            .sets(&F::PesquisaAvulsa, "1").sets(&F::OrigemPespro, "2").named("SpeedButton5"),
        E("Toolbar|&Clientes").right(23).classic("TF_Clientes").first(&F::OrigemPesqfun, "2").named("SpeedButton6"),
        E("Toolbar|&Arquitetos").right(48).classic("TF_Arquiteto").named("SpeedButton8"),
        E("Toolbar|&Contatos").right(98).classic("TF_Contatos").named("SpeedButton9"),
        E("Toolbar|Modo Suporte").opens(EntryAction::SupportSwitch, "TfrmLogin").named("btnModoSuporte")
            .hint("Acesso Modo Suporte"),
        E("Toolbar|Mensagem").classic("TF_Agenda_IN").named("BitBtn1"),
        E("Toolbar|&Sair").opens(EntryAction::Exit).named("SpeedButton4"),
    };
}

} // namespace

// The menus in a fixed order, without Sair, which is an entry in mainMenuEntries but no menu. The
// elements are plain character pointers, so compare them by their text: == would compare
// addresses, and equal literals need not share one.
const std::vector<const char*>& topMenus() {
    // Built once, on the first call, and kept until the program ends. The pointers refer to string
    // literals, so they stay valid as well.
    static const std::vector<const char*> menus = {
        "Cadastros", "Rotina Diária", "Relatórios", "Financeiro", "Utilitários",
        "Manutenção do Sistema", "Cadastro de Usuários", "&Sistema",
    };
    return menus;
}

// The entries are const and shared by all callers, so anything decided at run time, such as
// showing the payables entries by a parameter, has to be kept outside this list.
const std::vector<MainMenuEntry>& mainMenuEntries() {
    // buildMenu runs only when this line is first reached; C++ makes other threads wait until that
    // is done. The vector is not rebuilt afterwards, so references and pointers to its entries
    // stay good for the rest of the run.
    static const std::vector<MainMenuEntry> entries = buildMenu();
    return entries;
}

// A list apart from the menu's, so an index into one means nothing in the other.
const std::vector<MainMenuEntry>& toolbarEntries() {
    // Built on its own first call, whether or not the menu's list exists yet; neither build
    // depends on the other.
    static const std::vector<MainMenuEntry> entries = buildToolbar();
    return entries;
}

} // namespace shell
