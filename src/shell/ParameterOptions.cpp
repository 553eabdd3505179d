/*
 * Holds the tables behind the parameter check boxes and converts the option string CONTROLE to
 * boxes and back. One table ties boxes to PARAM columns, the other to positions of CONTROLE.
 * parseControle and buildControle go by position number and do not consult the tables, so a new
 * position needs both its table entry and a larger kControleLength. Reading accepts a string of
 * any length and writing gives the full length, so a load followed by a save brings a short string
 * to the standard form.
 */
#include "shell/ParameterOptions.h"

namespace shell {

namespace {
using P = ParamPage;
using K = FlagKind;
} // namespace

// The kind of a row must agree with what its column holds, or a ticked box would load as not
// ticked: ETIQMOD06 marked OneZero would look for "1" where "V" is stored. Most rows are OneZero;
// the exceptions are RT, COLOCA and the three ETIQMOD columns.
const std::vector<FlagBox>& parameterFlags() {
    // Built at the first call and kept for the life of the program, so callers may hold the
    // returned reference.
    static const std::vector<FlagBox> flags = {
        {P::Comissoes, "Pagar comissão cheia quando venda a vista", "OSI", K::OneZero, true},
        {P::ContrOrcPed, "Cobrar Juros Diários", "C_JUROS", K::OneZero, true},
        {P::ContrOrcPed, "Mostrar Comissão do Vendedor na Venda", "VERCOMISSAO", K::OneZero, true},
        {P::ContrOrcPed, "Pagar Comissão do Vendedor Somente Após Liquidação", "CM_VENDEDOR", K::OneZero, true},
        {P::ContrOrcPed, "Pagar Reserva Técnica  Somente Após Liquidação", "CM_ARQUITETO", K::OneZero, true},
        {P::ContrOrcPed, "Mostrar Reserva Técnica na Tela de Venda", "VERRT", K::OneZero, true},
        {P::ContrOrcPed, "Pagar RT Sobre Produtos de Revenda", "RT", K::XZero, true},
        {P::ContrOrcPed, "Não adicionar RT no valor da venda", "CL", K::OneZero, true},
        {P::ContrOrcPed, "Informar Comissão No Controle de Venda", "FICHA_CONTROLE", K::OneZero, false},
        {P::ContrOrcPed, "Mostrar o Valor da Colocação (Parte do Colocador) no Controle de Qualidade", "VERCOLO",
         K::OneZero, false},
        {P::ContrOrcPed, "Ordernar pesquisa por descrição na execução do orçamento", "PESQUISA", K::OneZero, false},
        {P::ContrOrcPed, "Habilitar a opção acrescimos em Insumos e Serviços", "ACRESCIMO", K::OneZero, false},
        {P::ContrOrcPed, "Usar indice da tabela de grupo de serviços para calculo de orçamento.", "IND_SER",
         K::OneZero, false},
        {P::ContrOrcPed, "Ordem de Colocação Mod. 2", "COLOCA", K::LoadsOnly, false},
        {P::Relatorios, "Impressão do Orçamento/Pedido", "PEDIDO", K::OneZero, true},
        {P::Relatorios, "Romaneio de Entrega ", "ROMANEIO", K::OneZero, true},
        {P::Relatorios, "Resumo", "RESUMO", K::OneZero, true},
        {P::Relatorios, "Normas para Execução do Pedido", "CONTRATO", K::OneZero, true},
        {P::Relatorios, "Lançamento da Comissão Pós Venda", "OD_PRODUCAO", K::OneZero, false},
        {P::Relatorios, "Controle de Qualidade", "FORMA", K::OneZero, false},
        {P::Relatorios, "Check List de Colocação", "CHECK_L", K::OneZero, false},
        {P::Relatorios, "Comparativo entre orçado e produzido", "CHECK_LP", K::OneZero, false},
        {P::Relatorios, "Relatório de Conferência", "CONFERENCIA", K::OneZero, false},
        {P::TabelaFinanceira, "Definir esta tabela como padrão", "TAB_FINANCA", K::OneZero, false},
        {P::Outros, "Imp. Etiquetas de Chapas Mod. 06 - 100 x 50 mm - 1 Col.", "ETIQMOD06", K::VF, true},
        {P::Outros, "Imp. Etiquetas de Chapas Mod. 07 - 100 x 100 mm - 1 Col.", "ETIQMOD07", K::VF, true},
        {P::Outros, "Imp. Etiquetas de Chapas Mod. 08 - 100 x 17 mm - 2 Col.", "ETIQMOD08", K::VF, true},
    };
    return flags;
}

// Runs from 2 to 42 without gaps or repeats, so position p stands at index p - 2: position 18,
// "Medidas", is element 16. Position 1 has no entry because it holds a product code and not a yes
// or no. Stored strings depend on the numbers: renumbering an entry would tie its caption to
// another option's stored value, while a caption or page can change without touching stored data.
const std::vector<OptionPosition>& controlePositions() {
    static const std::vector<OptionPosition> positions = {
        {2, P::ImpOrcPed, "Habilitar Botão de Busca de Endereço do Cliente, Qdo. digitar Endereço da Obra", false},
        {3, P::ContrOrcPed, "Autorizar utilizar o campo acréscimo de serivços, pelos vendedores, para desconto", true},
        {4, P::Outros, "Gravar a solicitação de compra já convertido em pedido", true},
        {5, P::ContrOrcPed, "Deixar o valor de venda em edição", true},
        {6, P::ContrOrcPed, "O. S. - Mod. B/C - Imprimir Mod. 2", false},
        {7, P::ImpLogo, "Impressão da Logomarca na Impressão de Receibos", true},
        {8, P::ContrOrcPed, "Usar o acréscimo de serviços em Reais", true},
        {9, P::ContrOrcPed, "Qtde M2, com duas casas decimais - Ex: 10.00 M2", true},
        {10, P::ContrOrcPed, "Efetuar o lançamento de cheques recebidos a partir da criação do pedido", true},
        {11, P::Outros, "Trabalhar com situações especiais de preços. (separação de tabela de preços)", false},
        {12, P::Outros, "Gravar desenho na ordem de produção (Modelo Padrão)", false},
        {13, P::ContrOrcPed, "Em prazo de entrega, não apresentar a descrição (Dias Úteis)", true},
        {14, P::Outros, "Relatórios em formulários prontos", false},
        {15, P::ContrOrcPed, "Gerar Ordem de Produção Sem os Itens", false},
        {16, P::Outros, "Imprimir Orçamentos e Pedidos em Impressora Matricial", false},
        {17, P::Outros, "Imprimir Orçamento no Mod. 6 com fonte 10", false},
        {18, P::ImpOrcPed, "Medidas", true},
        {19, P::ImpOrcPed, "Tot.p/Item", true},
        {20, P::ImpOrcPed, "Un", true},
        {21, P::ImpOrcPed, "M2", true},
        {22, P::ImpOrcPed, "Qtdes", true},
        {23, P::ImpOrcPed, "V. Unit.", true},
        {24, P::ImpOrcPed, "Texto", true},
        {25, P::Outros,
         "Imprimir Endereço da Empresa que consta no cadastro do funcionario(vendedor) no rodapé dos orçamentos/pedidos",
         true},
        {26, P::Outros, "Usa Windows anterior ao Vista", true},
        {27, P::ContrOrcPed, "Pagar RT Sob. Acréscimos", true},
        {28, P::Outros, "Imprimir movimento Caixa Geral, considerando o saldo das contas de acordo com a data final",
         true},
        {29, P::Outros, "Imprimir CPF do cliente no cabeçalho do romaneio.", false},
        {30, P::Outros, "Não usar o endereço da obra", true},
        {31, P::ImpOrcPed, "Logotipo", true},
        {32, P::Outros, "Escrever Orçamento no lugar de pedido.", false},
        {33, P::Outros,
         "Em Agenda de Medição: Imprimir Ponto de Referência e Celular, quando a opção for Pesquisar Pelo Endereço do "
         "Cliente",
         false},
        {34, P::ContrOrcPed, "Substituir - Ambiente por Item", false},
        {35, P::Outros, "Lançar chapas manualmente (sem leitor de código de Barras)", true},
        {36, P::Outros, "Imp. Etiquetas de Chapas Mod. 01", true},
        {37, P::Outros, "Imp. Etiquetas de Chapas Mod. 02", true},
        {38, P::Outros, "Imp. Etiquetas de Chapas Mod. 03", true},
        {39, P::ContrOrcPed, "Buscar Preço de Venda na Tabela do Protudo.", true},
        {40, P::ContrOrcPed, "Deixar medidas em edição", true},
        {41, P::Outros, "Imp. Etiquetas de Chapas Mod. 04", true},
        {42, P::Outros, "Imp. Etiquetas de Chapas Mod. 05", true},
    };
    return positions;
}

// Position p is the character at index p - 1. "CVF" gives Cadastro, on[2] true, on[3] false, and 4
// to 42 off because the string ends there. An empty string gives Neither with everything off.
// Positions are read independently of one another, so "V" at both 36 and 37 turns both on.
ControleOptions parseControle(const QString& stored) {
    ControleOptions options;
    if (!stored.isEmpty()) {
        // "F" means Fabricante here but off at the later positions, so position 1 is kept out of
        // the loop below.
        if (stored.at(0) == QLatin1Char('C'))
            options.productCode = ProductCode::Cadastro;
        else if (stored.at(0) == QLatin1Char('F'))
            options.productCode = ProductCode::Fabricante;
    }
    // The length is tested before the character is read, because QString::at needs an index inside
    // the string. A small "v" counts as off.
    for (int p = 2; p <= kControleLength; ++p)
        options.on[p] = p <= stored.size() && stored.at(p - 1) == QLatin1Char('V');
    return options;
}

// Fabricante with only on[3] set gives "FFV" followed by 39 times "F". on[0] and on[1] are not
// read. A first character that parseControle took as Neither is written back as "V", whatever it
// was.
QString buildControle(const ControleOptions& options) {
    QString text;
    text.reserve(kControleLength);
    // Each case must append exactly one character: a product code without a case would shift every
    // later position one place to the left.
    switch (options.productCode) {
    case ProductCode::Cadastro:
        text += QLatin1Char('C');
        break;
    case ProductCode::Fabricante:
        text += QLatin1Char('F');
        break;
    case ProductCode::Neither:
        text += QLatin1Char('V');
        break;
    }
    for (int p = 2; p <= kControleLength; ++p)
        text += options.on[p] ? QLatin1Char('V') : QLatin1Char('F');
    return text;
}

int printModel(const std::array<bool, 6>& ticked) {
    int model = 0;
    // Goes on after a hit so that a later box overrides an earlier one: with the second and fifth
    // ticked, model becomes 2, then 5.
    for (int i = 0; i < 6; ++i)
        if (ticked[i])
            model = i + 1;
    return model;
}

} // namespace shell
