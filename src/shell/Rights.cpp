/*
 * Lists the numbered positions of the rights string with their captions, decides whether a user's
 * strings grant one, and finds the user a typed password belongs to. The list is assembled once in
 * layout order, and a copy sorted by number is made from it; both stay for the life of the
 * program. The rights tests work on the strings they are given and read neither list nor database.
 * The password searches read USUARIOS and try row after row with passwordMatches, since a salted
 * hash cannot be looked up by SQL.
 */
#include "shell/Rights.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/PasswordHash.h"

#include <algorithm>

namespace shell {

namespace {

constexpr const char* kCadastros = "CADASTROS";
constexpr const char* kRotina = "ROTINA DIARIA";
constexpr const char* kRelatorios = "RELATÓRIOS";
constexpr const char* kFinanceiro = "FINANCEIRO";
constexpr const char* kUtilitarios = "UTILITÁRIOS";
constexpr const char* kOutros = "OUTROS";

// Enters each number from 1 to 140 exactly once. The number is the place in the stored rights
// string, so changing one would give users a different right, while moving a line changes only the
// layout order. Hidden positions are entered too, so their numbers are not free for a new right.
std::vector<RightPosition> buildPositions() {
    std::vector<RightPosition> p;
    // Grids of registers: one row per register, boxes R (list), I, A, E (include, alter, delete), C (open).
    struct GridRow { const char* label; int r, i, a, e, c; bool hidden; };
    const GridRow registers[] = {
        {"Cadastro de Clientes.............:", 102, 5, 11, 17, 23, false},
        {"Cadastro de Funcionarios.....:", 0, 6, 12, 18, 24, false},
        {"Cadastro de Fornecedores...:", 103, 7, 13, 19, 25, false},
        {"Cad.  Grupos de Produtos:...:", 0, 8, 14, 20, 26, false},
        {"Cad.  Grupos de Serviços....:", 0, 9, 15, 21, 27, false},
        {"Grupos de Colocação.................:", 0, 10, 16, 22, 28, true},
        {"Modalidades de Marketing.........:", 0, 29, 30, 31, 32, false},
        {"Cadastro de Marcas..................:", 0, 33, 34, 35, 36, false},
        {"Cadastro de Produtos...................:", 0, 37, 38, 39, 40, false},
        {"Inclusão de Imagens...................:", 0, 41, 42, 43, 44, false},
        {"Cadastro de Arquitetos................:", 104, 45, 46, 47, 48, false},
        {"Patrimonio....................................", 0, 71, 72, 73, 74, false},
        {"Mestre de Obras/Pedreiro............", 0, 91, 92, 93, 94, true},
    };
    // Clientes yields 102, 5, 11, 17 and 23; Funcionarios, whose r is 0, yields four entries
    // starting at 6. Without the test on r, such rows would enter a position 0, which no rights
    // string has. A row's hidden mark goes to all its boxes.
    for (const GridRow& g : registers) {
        if (g.r)
            p.push_back({g.r, kCadastros, g.label, "R", g.hidden});
        p.push_back({g.i, kCadastros, g.label, "I", g.hidden});
        p.push_back({g.a, kCadastros, g.label, "A", g.hidden});
        p.push_back({g.e, kCadastros, g.label, "E", g.hidden});
        p.push_back({g.c, kCadastros, g.label, "C", g.hidden});
    }
    // 98 and 105 are separate rights with the same words: 98 carries them as the caption of its
    // box, 105 as the row label beside an R box.
    p.push_back({98, kCadastros, "", "Manutenção do Cadastro de Contatos", false});
    p.push_back({105, kCadastros, "Manutenção do Cadastro de Contatos", "R", false});
    p.push_back({125, kCadastros, "", "Consulta de Tabela de Produtos", false});
    p.push_back({113, kCadastros, "", "Funcionários de Produção", true});
    p.push_back({108, kCadastros, "", "Manut. Cadastro Terceiros", true});

    const char* recibos = "Manutenção de Recibos............";
    // Hiding goes box by box here: of these four only 110 is hidden, which a GridRow could not
    // express.
    p.push_back({109, kRotina, recibos, "I", false});
    p.push_back({110, kRotina, recibos, "A", true});
    p.push_back({111, kRotina, recibos, "E", false});
    p.push_back({112, kRotina, recibos, "C", false});
    const char* compras = "Movimento de Compras...............:";
    p.push_back({53, kRotina, compras, "Incluir", false});
    p.push_back({54, kRotina, compras, "Aprovar", false});
    p.push_back({55, kRotina, compras, "Transf. Orçamento em Pedido", false});
    p.push_back({56, kRotina, compras, "C", false});
    const char* vendas = "Vendas/Orçamentos...................:";
    p.push_back({49, kRotina, vendas, "I", false});
    p.push_back({50, kRotina, vendas, "A", false});
    p.push_back({51, kRotina, vendas, "E", false});
    p.push_back({52, kRotina, vendas, "C", false});

    struct Single { int position; const char* caption; bool hidden; };
    // Adds boxes that have no row label. It appends to p itself, so the order of the calls below,
    // and of the entries within each, is the layout order.
    auto singles = [&p](const char* page, std::initializer_list<Single> list) {
        for (const Single& s : list)
            p.push_back({s.position, page, "", s.caption, s.hidden});
    };
    singles(kRotina, {{139, "Retornar Pedido p/ Reserva", false},
                      {79, "Lançamento de Entrega", false},
                      {70, "Mala Direta - Aniversariantes", false},
                      {121, "Ordem de Entrega", false},
                      {132, "Excluir Ordem de Entrega", false},
                      {129, "Autorizar a opção Desconto/Acrécimo de Serviços", false},
                      {136, "Apenas Acrécimo", false},
                      {106, "Lançamento e Relatório da Área de Produção", true},
                      {117, "Lançamentos de Colocação", true},
                      {118, "Ordem de Serviço Interna", true},
                      {119, "Agenda de Medição", true},
                      {120, "Ordem de Produção", true},
                      {135, "Somente Consultar Ordem de Produção Mod B/C", true},
                      {127, "Nota Fiscal", true},
                      {130, "Autorizar a Exclusão de Ordem de Produção", true}});
    singles(kRelatorios, {{59, "Relatório Análitico de Comissões - Vendedor/Arquiteto ", false},
                          {99, "Relatório Analitico Detalhados de Vendas - Vendas por Grupo - Estatística de Rizavod", false},
                          {78, "Relatório - Controle de Entrega", false},
                          {82, "Emissão de Extrato de Vendedor", false},
                          {83, "Emissão de Extrato de Arquiteto", false},
                          {88, "Relatório de Estoque", false},
                          {57, "Tabela de Preços", false},
                          {122, "Relação da Ordem de Medição", true},
                          {126, "Relatório Analítico de Obra", true}});
    singles(kFinanceiro, {{3, "Pagamento de Contas e Cont. Ch. Pré. Emitidos", false},
                          {66, "Contas Correntes", false},
                          {65, "Plano de Contas", false},
                          {101, "Controle de Cheques Recebidos", false},
                          {115, "Lançamento de Créditos", false},
                          {2, "Lançamentos de Contas a  Pagar", false},
                          {116, "Lançamento de Contas a Receber", false},
                          {84, "Lançamentos de Débitos", false},
                          {81, "Lançar Pagamento de Comissão de Arquiteto/MO", false},
                          {80, "Lançar Pagamento de Comissão de Vendedor", false},
                          {86, "Transferencias de Valores Entre Contas Correntes", false},
                          {68, "Recebimento de Contas", false},
                          {69, "Relação de  Contas a Receber e Recebidas", false},
                          {4, "Relação de Contas Pagas e a Pagar", false},
                          {67, "Extrato de Contas Correntes", false},
                          {100, "Disponibilidades das Contas Correntes", false},
                          {58, "Vendas p/Período", false},
                          {63, "Movimento de Vendas Por Período", false},
                          {128, "Alterar forma de pagamento em pedido", false},
                          {133, "Relação de Créditos e Débitos", false}});
    singles(kUtilitarios, {{85, "Manutenção e Acerto do Estoque", false},
                           {75, "Correção de Preços", false},
                           {97, "Correção de Saldo das Contas", false},
                           {77, "Acesso ao Parametro/Centro de Custo", false},
                           {95, "Controle de Codificação do Sistema", false},
                           {96, "Boletim de Ocorrências", true}});
    singles(kOutros, {{138, "Autorizar Modificação em Romeneio de Entrega", false},
                      {61, "Resumo Financeiro do Estoque", false},
                      {62, "Movimentação do Estoque", false},
                      {64, "Relatório de Cadastros", false},
                      {1, "Lançamentos de Créditos", false},
                      {87, "Situação Financeira", false},
                      {76, "Acesso à Todos Orç. e Pedidos", false},
                      {107, "Acesso Ao Resumo do Orçamento", false},
                      {89, "Modificação do Valor de Moeda (Dolar/Euro)", false},
                      {140, "Exclusão de Chapa", false},
                      {123, "Nao utilizado", true},
                      {60, "Sugestão de Compras", true},
                      {131, "Trabalhar com tabela especial", true},
                      {124, "Exclusão da Ordem de Produção.", true},
                      {134, "Desabilitar datas no financeiro para senhas não MASTER", true},
                      {90, "Aterar data de entrega", true},
                      {137, "Alterar o valor da colocação no pedido", true}});
    // Page and row label are both empty, so code that groups positions by page must allow for an
    // entry without one.
    p.push_back({114, "", "", "MODULOS ESPECIAIS - NFE - AMOXARIFADO", false});

    return p;
}

} // namespace

const std::vector<RightPosition>& rightPositionsInLayoutOrder() {
    static const std::vector<RightPosition> positions = buildPositions();
    return positions;
}

// Sorts a copy, so the layout list keeps its own order. As the numbers run from 1 to 140 without
// gaps, position p stands at index p - 1. std::sort does not keep the order of equal elements,
// which is harmless only while no number occurs twice.
const std::vector<RightPosition>& rightPositions() {
    static const std::vector<RightPosition> positions = [] {
        std::vector<RightPosition> p = rightPositionsInLayoutOrder();
        std::sort(p.begin(), p.end(), [](const RightPosition& a, const RightPosition& b) { return a.position < b.position; });
        return p;
    }();
    return positions;
}

// With "SNS", positions 1 and 3 are granted, 2 is refused, and 4 is refused because the string
// ends. The range tests come first, so at() gets only an index inside the string, and 0 or a
// negative number is refused. Whether the position is hidden plays no part.
bool grantsPosition(const QString& libera, int position) {
    // A position the string does not reach is denied; only a capital S grants.
    return position >= 1 && position <= kRightPositions && position <= libera.size() &&
           libera.at(position - 1) == QLatin1Char('S');
}

// The comparison is exact: an empty text, a small "s" or an "S" followed by a blank is not an
// administrator.
bool isAdministrator(const QString& master) { return master == QLatin1String("S"); }

// The administrator mark suffices by itself: with master "S", even an empty rights string or a
// number outside the range gives true.
bool administratorOrPosition(const QString& master, const QString& libera, int position) {
    return isAdministrator(master) || grantsPosition(libera, position);
}

namespace {

// Reports the first match in CODIGO order, so of two users with the same password the one whose
// code sorts first is returned. The result is empty when no row fits. A row with a clear password
// can match too, but its hash is not stored here, as the transaction is read-only. Each hashed row
// tried costs a full derivation, so the time grows with the rows before the match.
std::optional<ReleasingAdministrator> firstUserWithPassword(db::Database& database, const QString& typed,
                                                            bool administratorsOnly) {
    // passwordMatches would refuse an empty text on every row; returning here spares the
    // transaction and the reading.
    if (typed.isEmpty())
        return std::nullopt;
    db::TransactionParams params = db::TransactionParams::readCommitted();
    params.readOnly = true;
    db::Transaction tr(database, params);
    // The value() calls below go by column order, so both selects must list the same three columns
    // in the same order. The filter on MASTER asks for the same "S" as isAdministrator.
    db::Statement st(tr, administratorsOnly
                             ? QStringLiteral("select CODIGO, NOME, SENHA from USUARIOS where MASTER = 'S' order by CODIGO")
                             : QStringLiteral("select CODIGO, NOME, SENHA from USUARIOS order by CODIGO"));
    st.openCursor();
    std::optional<ReleasingAdministrator> found;
    // found is tested before fetch(), so no further row is read once a password fits.
    while (!found && st.fetch())
        if (passwordMatches(typed, st.value(2).toString()))
            found = ReleasingAdministrator{st.value(0).toString(), st.value(1).toString()};
    st.closeCursor();
    return found;
}

} // namespace

// An ordinary user's password gives nothing here unless an administrator has the same one, since
// other rows are not read.
std::optional<ReleasingAdministrator> administratorWithPassword(db::Database& database, const QString& typed) {
    return firstUserWithPassword(database, typed, true);
}

// Administrators are searched as well, and the result is filled with code and name alone, so it
// does not tell whether the user found is one.
std::optional<ReleasingAdministrator> userWithPassword(db::Database& database, const QString& typed) {
    return firstUserWithPassword(database, typed, false);
}

} // namespace shell
