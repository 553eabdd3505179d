/*
 * Links window class names to the windows themselves. A fixed table says which names exist and
 * what their object name and caption are, while a hash filled at run time holds the factories that
 * build the real windows. createWindow consults the table first and the hash second, falling back
 * to a placeholder when no factory is registered, so a factory has to be registered before the
 * window is asked for. windowClassName goes the other way, from a window back to its class name,
 * and gives the same kind of answer for a placeholder.
 */
#include "shell/WindowRegistry.h"

#include "platform/ui/Form.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace shell {

namespace {

// Key of the dynamic property that marks a placeholder. The PlaceholderWindow constructor writes
// it and windowClassName reads it, so both must use this one constant.
constexpr const char* kStandsForProperty = "standsFor";

// Each row gives the class name, the object name for a window that has none of its own, and the
// caption a placeholder shows. The class name is the key and is compared exactly, case included:
// "TFrmIndexa" and "TfrmLogin" differ in their second letter group and must be asked for as
// written. The search stops at the first match, so a second row with the same class name would
// never be found. Captions need not be unique, as the several "Pesquisa de Clientes" rows show. A
// new window needs a row here as well as a factory.
const WindowInfo kWindows[] = {
    // Application shell and registers
    {"TF_Usuario", "F_Usuario", "Manutenção do Cadastro de Usuários"},
    {"TF_Remoto", "F_Remoto", "Informar - Alias ( Acesso Remoto )"},
    {"TFrmIndexa", "FrmIndexa", "Reconstrução de Arquivos Temporários"},
    {"TF_Agenda_IN", "F_Agenda_IN", "Agenda Interna"},
    {"TF_Parametro", "F_Parametro", "Parametros do Sistema"},
    {"TF_Textoorc", "F_Textoorc", "Edição de Textos"},   // opened by the parameters window
    {"TF_Empresa", "F_Empresa", "Manutenção de Dados da Empresa"},
    {"TF_Codificacao", "F_Codificacao", "Atualizar todas as Codificaçoes"},
    {"TF_Sql", "F_Sql", "SQL"},
    {"TF_Corrigeos", "F_Corrigeos", "Informar Itens das Ordens de Serviços nos Pedidos."},
    {"TF_Correcao_os", "F_Correcao_os", "Correçao de Ordens de Produção"},
    {"TF_Prunit", "F_Prunit", "Correção de Preço Unitario"},
    {"TF_Cortabdes", "F_Cortabdes", "F_Cortabdes"},
    {"TF_Codchapa", "F_Codchapa", "Codificação do numero de produtos em chapas com codigo do Produto = 0"},
    {"TF_Relmov", "F_Relmov", "Correção da Data de Movimento com os Itens do Movimento"},
    {"TfrmLogin", "frmLogin", "Acesso ao Sistema"},
    {"TfrmConfig", "frmConfig", "Configuração do Sistema"},
    {"TF_Arquiteto", "F_Arquiteto", "Manutenção do Cadastro de Arquitetos"},
    {"TF_Clientes", "F_Clientes", "Manutenção do Cadastro de Clientes"},
    {"TF_Contatos", "F_Contatos", "Manutenção do Cadastro Contatos"},
    {"TF_Fornecedores", "F_Fornecedores", "Manutenção do Cadastro de Fornecedores"},
    {"TfrmFornecedor", "frmFornecedor", "Cadastro de Fornecedores"},
    {"TF_Funcionarios", "F_Funcionarios", "Manutenção do Cadastro de Funcionários"},
    {"TF_Comprodu", "F_Comprodu", "Manutenção do Cadastro  -  Funcionários da Produção"},
    {"TF_Pedreiro", "F_Pedreiro", "Manutenção do Cadastro de Mestres de Obras e Pedreiros"},
    {"TF_Dolar", "F_Dolar", "Cotação do Dolar"},
    {"TF_Euro", "F_Euro", "Cotação do Euro"},
    {"TF_Marcas", "F_Marcas", "Manutenção do Cadastro de Marcas"},
    {"TF_Grupos", "F_Grupos", "Manutenção do Cadastro de Grupos de Produtos"},
    {"TF_Servico", "F_Servico", "Manutenção do Cadastro de Grupos de Serviços"},
    {"TF_Ambientes", "F_Ambientes", "Manutenção de Modalidades de Marketing"},
    {"TF_Imagem", "F_Imagem", "Manutenção de Imagens no Cadastro de Produtos e Serviços"},
    {"TF_Catalogo", "F_Catalogo", "Consulta de Catálogos"},
    {"TF_Produto", "F_Produto", "Manutenção do Cadastro de Produtos e Serviços"},
    {"TF_Mdireta1", "F_Mdireta1", "Mala Direta"},
    {"TF_Patrimonio", "F_Patrimonio", "Manutenção do Cadastro de Patrimônio"},
    {"TF_Relcli", "F_Relcli", "Relação de Clientes"},
    {"TF_Relfor", "F_Relfor", "Relação de Fornecedores"},
    {"TF_Relarquiteto", "F_Relarquiteto", "Relação de Arquitetos"},
    {"TF_Relcont", "F_Relcont", "Relação de Contatos"},
    // Product orders, slab orders, order search
    {"TF_Vendas", "F_Vendas", "Manutenção de Orçamentos/Pedidos"},
    {"TF_Vendasd", "F_Vendasd", "Manutenção de Orçamentos/Pedidos"},
    {"TF_Pespro", "F_Pespro", "Pesquisa de Produtos e Serviços"},
    {"TF_Pescliven", "F_Pescliven", "Pesquisa de Clientes"},   // opened by the product order window
    {"TF_Sitfin", "F_Sitfin", "Situação Financeira do Cliente"},
    {"TF_Pestroca", "F_Pestroca", "Pesquisa de Produtos"},   // the order window's replace-material panel
    {"TF_Pescliven1", "F_Pescliven1", "Pesquisa de Clientes"},   // the order windows' billing panel
    {"TF_Consped", "F_Consped", "Pesquisa de Orçamentos e Pedidos"},
    {"TF_Pesclivend", "F_Pesclivend", "Pesquisa de Clientes"},   // opened by the slab order window
    {"TF_Sitfind", "F_Sitfind", "Situação Financeira do Cliente"},
    {"TF_Conspedd", "F_Conspedd", "Pesquisa de Orçamentos e Pedidos"},
    {"TF_Excluped", "F_Excluped", "Exclusão de Orçamento/Pedidos"},
    // Purchasing and stock
    {"TF_Entrada", "F_Entrada", "Manutenção de Orçamentos e Pedidos de Compra - [PRODUTOS]"},
    {"TF_Entradad", "F_Entradad", "Manutenção do Orçamento/Pedido de Compra - [CHAPAS]"},
    {"TF_Entrad", "F_Entrad", "Manutenção de Entradas"},   // opened by the purchase windows
    {"TF_Entra", "F_Entra", "Manutenção de Entradas"},
    {"TF_Estoque", "F_Estoque", "Manutenção e Acerto de Estoque"},
    {"TF_Impetio", "F_Impetio", "Impressão de Etiquetas Avulsas"},
    {"TF_Movestoque", "F_Movestoque", "Movimentação do Estoque de Chapas"},
    {"TF_Movestoquel", "F_Movestoquel", "Movimentação do Estoque"},
    {"TF_Precos", "F_Precos", "Tabela de Preços"},
    {"TF_Relestoque", "F_Relestoque", "Relação do Estoque"},
    {"TF_Relestoqued", "F_Relestoqued", "Relação do Estoque"},
    {"TF_Relsai", "F_Relsai", "Relatório de Entrada (Contábil)"},
    {"TfrmRelChapasVendidas", "frmRelChapasVendidas", "Relação de Chapas/Ret Vendidas"},
    // Accounts and payables
    {"TF_Bpagar01", "F_Bpagar01", "Baixa de Contas a Pagar"},
    {"TF_Bpagar", "F_Bpagar", "Baixa de Contas a Pagar"},
    {"TF_Altlanc", "F_Altlanc", "Ultimos Lançamentos"},   // the settlement windows' pop-up menu
    {"TF_Conta", "F_Conta", "Manutenção do Cadastro de Contas Correntes"},
    {"TF_ContasP", "F_ContasP", "Lançamentos de Contas a Pagar"},
    {"TF_Disponibilidade", "F_Disponibilidade", "Disponibilidades das Contas"},
    {"TF_Extcon", "F_Extcon", "Extrato de Conta Corrente"},
    {"TF_Fpgto", "F_Fpgto", "Manutenção do Cadastro de Formas de Pagamentos"},
    {"TF_Lancre", "F_Lancre", "Lançamentos de Créditos"},
    {"TF_PlconD", "F_PlconD", "Manutenção do Plano de Contas da Despesa"},
    {"TF_PlconDG", "F_PlconDG", "Manutenção dos Grupos do Plano de Contas da Despesa"},
    {"TF_PlconR", "F_PlconR", "Manutenção do Plano de Contas da Receita"},
    {"TF_Relctap", "F_Relctap", "Relação de Contas Pagas e a Pagar"},
    {"TfrmCentroCusto", "frmCentroCusto", "Cadastro de Centro de Custos"},
    {"TfrmCentroCustoConta", "frmCentroCustoConta", "Cadastro de Conta de Categorização - Centro de Custo"},
    {"TfrmPagar", "frmPagar", "Contas a Pagar"},
    // Receivables and cheques
    {"TF_Baixach", "F_Baixach", "Baixa de Cheques (Compensados)"},
    {"TF_Cadcheq", "F_Cadcheq", "Manutenção do Cadastro de Cheques"},
    {"TF_Chequepre", "F_Chequepre", "Controle de Cheques Pré Datados - EMITIDOS"},
    {"TF_Consch", "F_Consch", "Consulta de cheques"},
    {"TF_Corcentro", "F_Corcentro", "Correção do Centro de Custo"},
    {"TF_Corconta", "F_Corconta", "Utilitário Para Correção de Saldo das Contas."},
    {"TF_Ctarec", "F_Ctarec", "Relatório de Contas a Receber e Recebidas"},
    {"TF_Destch", "F_Destch", "Destinação e Baixa de Cheques"},
    {"TF_Landeb", "F_Landeb", "Lançamento de Débitos"},
    {"TF_Lanrec", "F_Lanrec", "Lançamento no Contas a Receber"},
    {"TF_Recebimento", "F_Recebimento", "Recebimento de Contas"},
    {"TF_Recibos", "F_Recibos", "Emissão de Recibos"},
    {"TF_Transch", "F_Transch", "Transferência e Baixa de Cheques"},
    {"TF_Transfere", "F_Transfere", "Lançamento de Transferências"},
    // Production, delivery and installation
    {"TF_Vendas_rm", "F_Vendas_rm", "Romaneio de Entrega"},
    {"TF_Excluped_rm", "F_Excluped_rm", "Exclusão de Ordem de Produção "},   // opened by no menu entry
    {"TF_Ordprod", "F_Ordprod", "Manutenção da Ordem de Produção"},
    {"TF_Agencol", "F_Agencol", "Agendamento de Colocação"},
    {"TF_Boletim", "F_Boletim", "Boletim de Ocorrências"},
    {"TF_Impmed", "F_Impmed", "Relação da Ordem de Medição"},
    {"TF_Lancol", "F_Lancol", "Lançamento de Colocação"},
    {"TF_Medicao", "F_Medicao", "Agenda de Medição"},
    {"TF_Pginstal", "F_Pginstal", "Pagamento de Mão de Obra"},
    {"TF_Relcolo", "F_Relcolo", "Extrato do Movimento de Colocadores"},
    {"TF_Relter", "F_Relter", "Relação de Tercerizados"},
    {"TF_Terceiros", "F_Terceiros", "Manutenção do Cadastro de Colocadores"},
    // Commissions and management reports
    {"TF_Corfun", "F_Corfun", "Atualização do Vendedor no Arquivos de Movimento"},
    {"TF_Fatura", "F_Fatura", "Gráfico de Faturamento, Recebimento e Despesa"},
    {"TF_Movdia", "F_Movdia", "Movimento Financeiro por Período"},
    {"TF_Pgarqui", "F_Pgarqui", "Pagamento de Comissão de Arquiteto"},
    {"TF_Pgvende", "F_Pgvende", "Lançar Pagamento de Vendedor"},
    {"TF_Relan", "F_Relan", "Relação de Lançamentos de Créditos e Débitos"},
    {"TF_Relarqui", "F_Relarqui", "Movimento de R.T."},
    {"TF_Relcomi", "F_Relcomi", "Comissão Sobre Vendas"},
    {"TF_Relexarqu", "F_Relexarqu", "Extrato do Movimento de Arquiteto"},
    {"TF_Relextraven", "F_Relextraven", "Extrato de Comissão de Vendedor"},
    {"TF_Relmed", "F_Relmed", "Relatório de Produção por Medidor"},
    {"TF_Check", "F_Check", "Controle de Entrega"},
    {"TF_Relobra", "F_Relobra", "Relatório Análitico de Obra"},
    {"TF_Relprodu", "F_Relprodu", "Ánalise da Produção"},
    {"TF_Relven", "F_Relven", "Movimentação de Vendas"},
    {"TF_Relvenda", "F_Relvenda", "Vendas Por Grupo"},
    {"TF_Relvendam", "F_Relvendam", "Estatísticas de Marketing"},
    {"TF_Relvenp", "F_Relvenp", "Detalhamento Geral de Vendas"},
    {"TF_Relvenpro", "F_Relvenpro", "Movimentação de Vendas"},
    {"TF_Result_dre", "F_Result_dre", "Demonstrativo de Resultado"},
};

// The hash lives inside the function so that it is built on first use. That lets registerWindow be
// called from static initialisers in other source files, whose order relative to this file's is
// not defined. No lock guards the hash, so registering and creating belong on the same thread,
// which for widgets is the GUI thread.
QHash<QString, WindowFactory>& factories() {
    static QHash<QString, WindowFactory> f;
    return f;
}

// Opens in place of a window whose subsystem is not part of the program being run (a test program
// of one subsystem), so that its menu entry still leads somewhere honest.
class PlaceholderWindow : public ui::Form {
public:
    // Copies what it needs out of info into Qt strings, so nothing refers to the row afterwards.
    // It sets no object name for the window itself; createWindow fills that in if it is still
    // empty.
    PlaceholderWindow(const WindowInfo& info, QWidget* owner) : ui::Form(owner) {
        // The class has no Q_OBJECT, so its meta-object reports the name of a base class. This
        // property carries the name of the window it replaces, for windowClassName to return.
        setProperty(kStandsForProperty, QString::fromUtf8(info.className));
        setWindowTitle(QString::fromUtf8(info.caption));
        auto* layout = new QVBoxLayout(this);
        // The label shows rich text, so the caption is escaped in case it holds characters such as
        // & or <. The class names in the table are plain letters, digits and underscores and go in
        // as they are. Passing both strings to one arg() call fills %1 and %2 in a single pass, so
        // a percent sign in the caption cannot be taken for a placeholder.
        auto* text = new QLabel(QStringLiteral("<b>%1</b><br>(%2)<br><br>Esta janela ainda não foi construída.")
                                    .arg(QString::fromUtf8(info.caption).toHtmlEscaped(), QString::fromUtf8(info.className)),
                                this);
        // Gives the label a fixed name by which it can be found among the window's children.
        text->setObjectName(QStringLiteral("Aviso"));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
        // Ends the dialog with the Accepted result; by itself this hides the window rather than
        // deleting it.
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(close, 0, Qt::AlignCenter);
        resize(460, 180);
    }
};

} // namespace

// Walks the table row by row. The result points into the static table, so it stays valid for the
// whole run and must not be deleted. An unknown or empty name gives null, which the caller has to
// test.
const WindowInfo* findWindow(const QString& className) {
    for (const WindowInfo& w : kWindows)
        if (className == QLatin1String(w.className))
            return &w;
    return nullptr;
}

// Registering a name again replaces its earlier factory, and an empty factory withdraws it, after
// which createWindow gives the placeholder again. Withdrawing a name that was never registered
// does nothing. The name is not compared with kWindows here: a factory under a name the table
// lacks is stored, but createWindow refuses that name before it looks for a factory.
void registerWindow(const QString& className, WindowFactory factory) {
    if (factory)
        factories().insert(className, std::move(factory));
    else
        factories().remove(className);
}

// Builds a new window on each call and returns it without showing it. For "TF_Sql" the table row
// is found first; then a registered factory is called with the owner, or, without one, a
// placeholder titled "SQL" is built.
QDialog* createWindow(const QString& className, QWidget* owner) {
    const WindowInfo* info = findWindow(className);
    // An unknown name counts as a programming mistake, not a missing subsystem, so it throws
    // instead of opening a placeholder. The row is also needed below, for the placeholder and the
    // object name.
    if (!info)
        throw std::logic_error("no window of class " + className.toStdString());
    // constFind leaves the hash unchanged, whereas operator[] on it would insert an empty factory
    // for a name that has none.
    const auto built = factories().constFind(className);
    QDialog* window = built != factories().constEnd() ? (*built)(owner) : new PlaceholderWindow(*info, owner);
    // A name set by the window's own constructor wins: TF_Textoorc names itself F_Textoorc and
    // keeps that. Only a window still without a name, such as one whose constructor sets none,
    // takes the one from its row.
    if (window->objectName().isEmpty())
        window->setObjectName(QString::fromUtf8(info->formVariable));
    return window;
}

// For a window built from a class with Q_OBJECT, such as TF_Textoorc, the answer comes from the
// meta-object: "TF_Textoorc". For its placeholder the same text comes from the property, so
// callers can compare names without knowing which of the two is open.
QString windowClassName(const QObject& window) {
    // property() gives an invalid variant when the property was never set, and that is how a real
    // window is told from a placeholder.
    const QVariant standsFor = window.property(kStandsForProperty);
    return standsFor.isValid() ? standsFor.toString() : QString::fromLatin1(window.metaObject()->className());
}

} // namespace shell
