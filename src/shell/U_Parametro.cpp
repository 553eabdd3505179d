/*
 * Shows and edits the system's parameters: the first row of PARAM and the first row of
 * TAB_FINANCA, spread over tab pages. Tables of captions and columns drive the building of the
 * controls, the select list, the loading and the saving, so the column name is the key that ties
 * these steps together. Text boxes bound to PARAM write into the row as the user types, while
 * numbers, years and check boxes are copied in by loadControls and copied back by save. The row's
 * edit state decides which buttons are enabled. PARAM is saved first, TAB_FINANCA only if that
 * succeeds, and then the main window's copy is read again.
 */
#include "shell/U_Parametro.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/CommitOrUndo.h"
#include "shell/ParameterOptions.h"
#include "shell/Session.h"
#include "shell/SingleRow.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

using shell::ParamPage;
// The position firstShow hands to shell::requirePosition before it opens either query.
constexpr int kRightParameters = 77;

// One numeric box that is not bound to its field. The column name is the field name, the key in
// numberBoxes_ and numberFormats_, and part of the object name. Both tables below share those
// hashes, so a column name must not occur in both: the second box would replace the first. The
// order of the rows is the order on the page.
struct NumberBox {
    ParamPage page;
    const char* caption;
    const char* column;
    const char* format;
    // False hides the box and its label, but the value is still loaded and goes through save like
    // the shown ones.
    bool shown;
};

// Numeric edits of PARAM, then of TAB_FINANCA (I1..I12, TAC).
const NumberBox kParamNumbers[] = {
    {ParamPage::ComProducao, "Serrador", "COMISSAO_SERRADOR", "10.2", true},
    {ParamPage::ComProducao, "Aj. Serra", "COMISSAO_AJSERRA", "10.2", true},
    {ParamPage::ComProducao, "Acabador", "COMISSAO_ACABADOR", "10.2", true},
    {ParamPage::ComProducao, "Motorista", "COMISSAO_MOTORISTA", "10.2", true},
    {ParamPage::ComProducao, "Polidor", "COMISSAO_POLIDOR", "10.2", true},
    {ParamPage::ComProducao, "Polidor de Borda", "COMISSAO_POLIDORBOR", "10.2", true},
    {ParamPage::ComProducao, "Ajudante Geral", "COMISSAO_AJUDANTEG", "10.2", true},
    {ParamPage::ComProducao, "Ajudante de Entrega", "COMISSAO_AJUDANTEE", "10.2", true},
    {ParamPage::ComProducao, "Medidor", "COMISSAO_MEDIDOR", "10.2", true},
    {ParamPage::ComProducao, "Gerente de Produção", "COMISSAO_GERENTE", "10.2", true},
    {ParamPage::ComProducao, "Almoxarife", "COMISSAO_ALMOXARIFE", "10.2", true},
    {ParamPage::ComProducao, "Operador de Ponte Rolante", "COMISSAO_OPERADOR", "10.2", true},
    {ParamPage::ComProducao, "Gerente de Obra", "COMISSAO_GERENTEOB", "10.2", true},
    {ParamPage::ComProducao, "Telefonista", "COMISSAO_TELEFONISTA", "10.2", true},
    {ParamPage::ComProducao, "Financeiro", "COMISSAO_FINANCEIRO", "10.2", true},
    {ParamPage::ComProducao, "Auxiliar de Serviços", "COMISSAO_AUXILIARSE", "10.2", true},
    {ParamPage::ContrOrcPed, "Validade do Orçamento   (Dias)..................:", "DIAS_ENTREGA", "5.0", true},
    {ParamPage::ContrOrcPed, "Custo Fixo por M2 (Médio)", "INDICE_COLOCACAO", "10.2", true},
    {ParamPage::ContrOrcPed, "Peso p/ M2 do Material...........................:", "PESO", "10.2", false},
    {ParamPage::ContrOrcPed, "Indice do IPI", "IPI", "10.2", true},
    {ParamPage::ContrOrcPed, "Juros Diários (%)", "JUROS", "10.2", true},
    {ParamPage::Outros, "Definição de Topo:", "NVIAS", "10.0", false},
};

// These columns are also spelled out in the select of Qy_Financa_ in the constructor. A row added
// here needs its column there too, or loadControls and save will ask for a field the query does
// not have. The PARAM tables need no such step, since paramColumns reads them.
const NumberBox kFinancaNumbers[] = {
    {ParamPage::TabelaFinanceira, "01 Mes:", "I1", "10.2", true},
    {ParamPage::TabelaFinanceira, "02 Mes:", "I2", "10.2", true},
    {ParamPage::TabelaFinanceira, "03 Mes:", "I3", "10.2", true},
    {ParamPage::TabelaFinanceira, "04 Mes:", "I4", "10.2", true},
    {ParamPage::TabelaFinanceira, "05 Mes:", "I5", "10.2", true},
    {ParamPage::TabelaFinanceira, "06 Mes:", "I6", "10.2", true},
    {ParamPage::TabelaFinanceira, "07 Parcela:", "I7", "10.2", false},
    {ParamPage::TabelaFinanceira, "08 Parcela:", "I8", "10.2", false},
    {ParamPage::TabelaFinanceira, "09 Parcela:", "I9", "10.2", false},
    {ParamPage::TabelaFinanceira, "10 Parcela:", "I10", "10.2", false},
    {ParamPage::TabelaFinanceira, "11 Parcela:", "I11", "10.2", false},
    {ParamPage::TabelaFinanceira, "12 Parcela:", "I12", "10.2", false},
    {ParamPage::TabelaFinanceira, "TAC:", "TAC", "10.2", false},
};

// One edit tied to a PARAM column through DbEdit. It has no format of its own and no part in
// loadControls. The first row of the table below is the box that takes the focus when an
// alteration starts, so it should stay a shown one.
struct FieldBox {
    ParamPage page;
    const char* caption;
    const char* column;
    bool shown;
};

// Boxes bound to their column: what is typed goes into the row directly.
const FieldBox kFieldBoxes[] = {
    {ParamPage::Comissoes, "DESCONTO DE", "LIMITE_C1", true},
    {ParamPage::Comissoes, "REDUÇÃO DE", "REDUTOR_1", true},
    {ParamPage::Comissoes, "DESCONTO DE", "LIMITE_C2", true},
    {ParamPage::Comissoes, "REDUÇÃO DE", "REDUTOR_2", true},
    {ParamPage::Comissoes, "DESCONTO DE", "LIMITE_C3", true},
    {ParamPage::Comissoes, "REDUÇÃO DE", "REDUTOR_3", true},
    {ParamPage::Comissoes, "DESCONTO DE", "LIMITE_C4", true},
    {ParamPage::Comissoes, "REDUÇÃO DE", "REDUTOR_4", true},
    {ParamPage::Comissoes, "DESCONTO DE", "LIMITE_C5", true},
    {ParamPage::Comissoes, "REDUÇÃO DE", "REDUTOR_5", true},
    {ParamPage::Comissoes, "LIMITE RT", "LIMIRT", true},
    {ParamPage::Comissoes, "N. MAXIMO DE DIAS:", "N_DIAS_LIM", false},
    {ParamPage::Comissoes, "MAX. DESC. A VISTA:", "DESC_VISTA", false},
    {ParamPage::Comissoes, "MAX. DESC. A PRAZO:", "DESC_PRAZO", false},
    {ParamPage::Comissoes, "REDUÇÃO - Ñ Cump. Param.", "REDUTOR", false},
    {ParamPage::Comissoes, "VALOR MIN. VENDIDO - T1", "VENDAS_A", false},
    {ParamPage::Comissoes, "VALOR MIN. VENDIDO - T2", "VENDAS_B", false},
    {ParamPage::Comissoes, "VALOR MIN. VENDIDO - T3", "VENDAS_C", false},
    {ParamPage::Comissoes, "INDICE PARA VENDEDOR", "IND_VEN", false},
    {ParamPage::ContrOrcPed, "Custo Operacional", "PAR1", true},
    {ParamPage::ContrOrcPed, "Calcular o Custo Operacional a Partir de (Dias)", "PAR2", true},
    {ParamPage::ContrOrcPed, "Perda no M.L.(%)", "IND_MED", true},
    {ParamPage::DadosBoleto, "HISTORICO - LINHA 1", "HIST_COB1", true},
    {ParamPage::DadosBoleto, "HISTORICO - LINHA 2", "HIST_COB2", true},
    {ParamPage::DadosBoleto, "HISTORICO - LINHA 3", "HIST_COB3", true},
    {ParamPage::DadosBoleto, "HISTORICO - LINHA 4", "HIST_COB4", true},
    {ParamPage::DadosBoleto, "TITULO - CABEÇALHO.", "TITULO_COB", true},
    {ParamPage::ImpOrcPed, "Frase p/ Orçamento:", "FRASE", true},
};

// Every column the window holds; the others (SENHAMASTER, CFGVERSAOCONTASPAGAR, CONTROLE1, TEXTO_SQL)
// are never read, so a save cannot put back an old value of theirs.
QString paramColumns() {
    // CONTROLE, ENTREGA, ANOI and ANOF are added by hand because loadControls and save use them by
    // name. Another column used that way must be added here as well.
    QStringList columns{QStringLiteral("CODIGO"), QStringLiteral("CONTROLE")};
    for (const NumberBox& n : kParamNumbers)
        columns << QString::fromUtf8(n.column);
    for (const FieldBox& f : kFieldBoxes)
        columns << QString::fromUtf8(f.column);
    for (const shell::FlagBox& f : shell::parameterFlags())
        columns << QString::fromUtf8(f.column);
    columns << QStringLiteral("ENTREGA") << QStringLiteral("ANOI") << QStringLiteral("ANOF");
    // The tables are independent of one another, so a column named in two of them would otherwise
    // be selected twice.
    columns.removeDuplicates();
    return columns.join(QStringLiteral(", "));
}

const char* pageTitle(ParamPage page) {
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // page without a title. The return after the switch serves a value outside the cases.
    switch (page) {
    case ParamPage::Comissoes: return "Comissões de Vendas";
    case ParamPage::ContrOrcPed: return "Contr. Orç/Ped.";
    case ParamPage::Relatorios: return "Relatórios do Pedido";
    case ParamPage::TabelaFinanceira: return "Tabela Financeira";
    case ParamPage::ImpOrcPed: return "Imp. Orç/Ped";
    case ParamPage::ImpLogo: return "Imp. Logo";
    case ParamPage::Outros: return "Outros";
    case ParamPage::ComProducao: return "Com. Produção";
    case ParamPage::DadosBoleto: return "Dados do Boleto";
    }
    return "";
}

// A number the user left as it was shown keeps the stored value (which may carry more decimals
// than the box shows); one typed over is written.
void writeNumber(db::Field& field, double typed, const QString& format) {
    // Example with a "10.2" box: a stored 2.346 is shown as 2.35. If the box still gives 2.35, the
    // rounded stored value equals it and 2.346 stays; if 2.40 is typed, 2.40 is written. A null
    // field counts as 0, so an untouched 0 leaves it null. The comparison is exact, so the format
    // passed in must be the one the box was given.
    if (field.isNull() ? typed == 0.0 : roundAsEdit(field.asFloat(), format) == typed)
        return;
    field.setAsFloat(typed);
}

// Unlike writeNumber, this turns a null field into a written value even when the value is 0. An
// equal value is not written again.
void writeWhole(db::Field& field, qint64 value) {
    if (!field.isNull() && field.asInteger() == value)
        return;
    field.setAsInteger(value);
}


} // namespace

// Bookkeeping for buildWindow alone, where it lives as a local variable. Both hashes are keyed by
// the ParamPage value cast to int.
struct TF_Parametro::Layout {
    QHash<int, QGridLayout*> grids;   // by page
    QHash<int, int> used;             // cells used per page
};

TF_Parametro::TF_Parametro(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Parametro"));
    setWindowTitle(QStringLiteral("Parametros do Sistema"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // Made before the two queries, which both run in it. It ends in a rollback, so only what save
    // has committed survives the window.
    transaction_ = std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted(),
                                                     db::EndAction::Rollback);
    Qy_Param_ = std::make_unique<db::Query>(*transaction_,
                                            QStringLiteral("Select %1 from PARAM order by CODIGO").arg(paramColumns()));
    Qy_Financa_ = std::make_unique<db::Query>(
        *transaction_, QStringLiteral("Select CODIGO, I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11, I12, TAC "
                                      "from TAB_FINANCA order by CODIGO"));
    buildWindow();
    // followState touches the buttons, so the connection is made after buildWindow has created
    // them.
    connect(Qy_Param_.get(), &db::Query::stateChanged, this, [this] { followState(); });
}

// Defaulted in this source file, where db::Query and db::Transaction are complete types; a
// std::unique_ptr needs the complete type to delete its object.
TF_Parametro::~TF_Parametro() = default;

// Creates the controls without reading any data, since the queries are opened later, in firstShow.
// The order of the blocks matters: pages first, then the group of "Tabela Financeira", then the
// boxes, and each exclusive group after its check boxes exist.
void TF_Parametro::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BtAlterar_ = new QPushButton(QStringLiteral("&Alterar"), this);
    BtAlterar_->setObjectName(QStringLiteral("BtAlterar"));
    connectGuarded(BtAlterar_, &QPushButton::clicked, [this] { Manutencao(2); });
    BtGrava_ = new QPushButton(QStringLiteral("&Grava"), this);
    BtGrava_->setObjectName(QStringLiteral("BtGrava"));
    connectGuarded(BtGrava_, &QPushButton::clicked, [this] { Manutencao(4); });
    BtSair_ = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair_->setObjectName(QStringLiteral("BtSair"));
    connectGuarded(BtSair_, &QPushButton::clicked, [this] { Manutencao(7); });
    BtTextos_ = new QPushButton(QStringLiteral("Modificação de Textos"), this);
    BtTextos_->setObjectName(QStringLiteral("BtTextos"));
    connectGuarded(BtTextos_, &QPushButton::clicked, [this] { BtTextosClick(); });
    for (QPushButton* b : {BtAlterar_, BtGrava_, BtSair_, BtTextos_}) {
        // Qt lets Enter press an auto-default button in a dialog. Turned off, Enter typed in a box
        // cannot set off one of these buttons.
        b->setAutoDefault(false);
    }
    bar->addWidget(BtAlterar_);
    bar->addWidget(BtGrava_);
    bar->addWidget(BtSair_);
    bar->addStretch(1);
    bar->addWidget(BtTextos_);
    outer->addLayout(bar);

    pages_ = new QTabWidget(this);
    outer->addWidget(pages_, 1);
    Layout layout;
    // Returns the page's grid and creates the page on the first request. A new page is appended to
    // the tabs at once, so the first requests fix the tab order; the loop further down makes them
    // in the wanted order before any box is placed.
    auto grid = [&](ParamPage page) -> QGridLayout* {
        const int key = static_cast<int>(page);
        if (QGridLayout* existing = layout.grids.value(key))
            return existing;
        auto* content = new QWidget;
        auto* g = new QGridLayout(content);
        g->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        const bool shown = page != ParamPage::ComProducao && page != ParamPage::DadosBoleto;
        if (shown) {
            auto* scroll = new QScrollArea(pages_);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(content);
            pages_->addTab(scroll, QString::fromUtf8(pageTitle(page)));
        } else {
            // Defined, never shown: its boxes are loaded and saved all the same.
            content->setParent(this);
            content->hide();
        }
        content->setObjectName(QStringLiteral("Page%1").arg(key));
        layout.grids.insert(key, g);
        return g;
    };
    // One control per row, or a label and its box side by side.
    auto place = [&](ParamPage page, QWidget* control, const QString& caption, bool shown) {
        QGridLayout* g = grid(page);
        // A page's counter starts at 0, because QHash's operator[] inserts a zero for a missing
        // key. The first control therefore takes row 0 and the next row 1. Hidden controls use up
        // a row number too.
        const int row = layout.used[static_cast<int>(page)]++;
        if (!caption.isEmpty()) {
            auto* label = new QLabel(caption, control->parentWidget());
            label->setVisible(shown);
            g->addWidget(label, row, 0);
            g->addWidget(control, row, 1, Qt::AlignLeft);
        } else {
            g->addWidget(control, row, 0, 1, 2);
        }
        // Showing a widget that has no parent would open it as a window of its own, so callers
        // create each control with its page as parent.
        control->setVisible(shown);
    };
    // The widget that carries the page's current grid. Once the grid of "Tabela Financeira" has
    // been exchanged below, this returns the group box instead of the page.
    auto pageWidget = [&](ParamPage page) { return grid(page)->parentWidget(); };
    auto checkBox = [&](ParamPage page, const QString& caption, const QString& name, bool shown) {
        auto* box = new QCheckBox(caption, pageWidget(page));
        box->setObjectName(name);
        place(page, box, QString(), shown);
        return box;
    };
    // The pages in the order of their tabs.
    for (ParamPage page : {ParamPage::Comissoes, ParamPage::ContrOrcPed, ParamPage::Relatorios,
                           ParamPage::TabelaFinanceira, ParamPage::ImpOrcPed, ParamPage::ImpLogo, ParamPage::Outros,
                           ParamPage::ComProducao, ParamPage::DadosBoleto})
        grid(page);
    // The boxes of "Tabela Financeira" stand in a group of their own: the page's rows go into it.
    {
        const int key = static_cast<int>(ParamPage::TabelaFinanceira);
        auto* indices = new QGroupBox(QStringLiteral("Indices para composição de valor das parcelas"),
                                      pageWidget(ParamPage::TabelaFinanceira));
        indices->setObjectName(QStringLiteral("GBIndices"));
        place(ParamPage::TabelaFinanceira, indices, QString(), true);
        auto* rows = new QGridLayout(indices);
        rows->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // The group has already been placed in the page's own grid; from here on grid() returns
        // the group's rows for this page. The counter goes back to 0 because row 0 was spent on
        // the group itself. This has to come before the boxes of kFinancaNumbers, or they would
        // land outside the group.
        layout.grids.insert(key, rows);
        layout.used.insert(key, 0);
    }

    for (const FieldBox& f : kFieldBoxes) {
        const QString column = QString::fromUtf8(f.column);
        auto* edit = new ui::DbEdit(pageWidget(f.page));
        edit->setObjectName(QStringLiteral("DBEdit") + column);
        // Binds the edit to the column by name. The query is still closed at this point.
        edit->setField(Qy_Param_.get(), column);
        if (column == QLatin1String("FRASE")) {
            edit->setMaxLength(121);
            edit->setMinimumWidth(520);
        }
        fieldBoxes_.insert(column, edit);
        place(f.page, edit, QString::fromUtf8(f.caption), f.shown);
    }
    // Builds a numeric box and files it under its column. The format is kept in numberFormats_ as
    // well, since writeNumber must round the stored value just as the box did to tell whether the
    // user changed it.
    auto number = [&](const NumberBox& n) {
        const QString column = QString::fromUtf8(n.column);
        auto* edit = new TRealEdit(pageWidget(n.page));
        edit->setObjectName(QStringLiteral("RE") + column);
        edit->SetFormatSize(QString::fromUtf8(n.format));
        if (column == QLatin1String("NVIAS"))
            edit->SetFormatReal(fFixed);
        edit->setFixedWidth(110);
        numberBoxes_.insert(column, edit);
        numberFormats_.insert(column, QString::fromUtf8(n.format));
        place(n.page, edit, QString::fromUtf8(n.caption), n.shown);
    };
    for (const NumberBox& n : kParamNumbers)
        number(n);
    for (const NumberBox& n : kFinancaNumbers)
        number(n);

    // The hash built here is later read by fixed names: save asks for C_JUROS, and the label
    // models need ETIQMOD06, ETIQMOD07 and ETIQMOD08. The flag table must keep those columns,
    // since a missing key gives a null pointer.
    for (const shell::FlagBox& f : shell::parameterFlags()) {
        const QString column = QString::fromUtf8(f.column);
        flagBoxes_.insert(column, checkBox(f.page, QString::fromUtf8(f.caption), QStringLiteral("CB") + column, f.shown));
    }
    // ENTREGA_B and ENTREGA_C are keys of this hash, not columns. The two boxes together stand for
    // the single column ENTREGA, so they are created apart from the flag table.
    flagBoxes_.insert(QStringLiteral("ENTREGA_B"),
                      checkBox(ParamPage::ContrOrcPed, QStringLiteral("Ordem de Serviço - Mod. B"),
                               QStringLiteral("CBENTREGA_B"), false));
    flagBoxes_.insert(QStringLiteral("ENTREGA_C"),
                      checkBox(ParamPage::ContrOrcPed, QStringLiteral("Ordem de Serviço - Mod. C"),
                               QStringLiteral("CBENTREGA_C"), false));
    makeExclusive({flagBoxes_.value(QStringLiteral("ENTREGA_B")), flagBoxes_.value(QStringLiteral("ENTREGA_C"))});

    auto* vendas = new QLabel(QStringLiteral("Vendas:"), pageWidget(ParamPage::ImpOrcPed));
    place(ParamPage::ImpOrcPed, vendas, QString(), true);
    // Only model 3 is visible, but the six boxes are loaded and saved. With a stored 5, hidden box
    // 5 is ticked and the next save keeps 5, unless the user ticks model 3, which unticks box 5.
    for (int model = 1; model <= 6; ++model)
        printModels_ << checkBox(ParamPage::ImpOrcPed, QStringLiteral("Imp. Orç. Mod. %1").arg(model),
                                 QStringLiteral("CBModelo%1").arg(model), model == 3);
    makeExclusive(printModels_);

    CBCadastro_ = checkBox(ParamPage::ContrOrcPed, QStringLiteral("Com Codigo de Cadastro"),
                           QStringLiteral("CBCodigoCadastro"), false);
    CBFabricante_ = checkBox(ParamPage::ContrOrcPed, QStringLiteral("Com Codigo do Fabricante"),
                             QStringLiteral("CBCodigoFabricante"), false);
    makeExclusive({CBCadastro_, CBFabricante_});

    bool hideHeadingPlaced = false;
    for (const shell::OptionPosition& p : shell::controlePositions()) {
        const bool hides = p.page == ParamPage::ImpOrcPed && p.shown;
        // The heading "Ocultar:" goes in once, just ahead of the first shown option of this page.
        // Its place therefore depends on the order of controlePositions.
        if (hides && !hideHeadingPlaced) {
            place(ParamPage::ImpOrcPed, new QLabel(QStringLiteral("Ocultar:"), pageWidget(ParamPage::ImpOrcPed)),
                  QString(), true);
            hideHeadingPlaced = true;
        }
        controleBoxes_.insert(p.position, checkBox(p.page, QString::fromUtf8(p.caption),
                                                   QStringLiteral("CBControle%1").arg(p.position), p.shown));
    }
    // This group spans two kinds of storage: positions inside the CONTROLE string and the separate
    // columns ETIQMOD06 to ETIQMOD08. Ticking a model of one kind unticks a model of the other.
    QList<QCheckBox*> labelModels;
    for (int position : shell::kLabelModelPositions)
        labelModels << controleBoxes_.value(position);
    for (const char* column : {"ETIQMOD06", "ETIQMOD07", "ETIQMOD08"})
        labelModels << flagBoxes_.value(QString::fromUtf8(column));
    makeExclusive(labelModels);

    auto* years = new QGroupBox(QStringLiteral("Gráfico de Faturamento/Despesas"), pageWidget(ParamPage::Outros));
    auto* yearsLayout = new QHBoxLayout(years);
    yearsLayout->addWidget(new QLabel(QStringLiteral("Ano Inicial"), years));
    EditAnoI_ = new ui::Edit(years);
    EditAnoI_->setObjectName(QStringLiteral("EditAnoI"));
    EditAnoI_->setFixedWidth(60);
    yearsLayout->addWidget(EditAnoI_);
    yearsLayout->addWidget(new QLabel(QStringLiteral("Ano Final"), years));
    EditAnoF_ = new ui::Edit(years);
    EditAnoF_->setObjectName(QStringLiteral("EditAnoF"));
    EditAnoF_->setFixedWidth(60);
    yearsLayout->addWidget(EditAnoF_);
    yearsLayout->addStretch(1);
    place(ParamPage::Outros, years, QString(), true);

    // Comes last because it goes through the edits created above. They stay read-only until
    // Manutencao(2).
    setEditable(false);
    resize(900, 640);
}

// Ticking one box unticks the others of the group. Each of those emits toggled(false), which
// returns at once, so the boxes do not call each other in circles. Unlike radio buttons, the group
// may end with nothing ticked. The rule also applies when code sets the ticks: of several set in a
// row, the last one wins. The lambda holds its own copy of the list, so the caller's may go away.
void TF_Parametro::makeExclusive(const QList<QCheckBox*>& group) {
    for (QCheckBox* box : group)
        connect(box, &QCheckBox::toggled, this, [box, group](bool on) {
            if (!on)
                return;
            for (QCheckBox* other : group)
                if (other != box)
                    other->setChecked(false);
        });
}

void TF_Parametro::firstShow() {
    // The window tests the right itself, not only the menu entry that opens it.
    if (!shell::requirePosition(kRightParameters)) {
        // The zero timer puts the close off until control is back in the event loop, after the
        // showing now under way. The queries stay closed, and no control is loaded.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    Qy_Param_->open();
    Qy_Param_->first();
    Qy_Financa_->open();
    Qy_Financa_->first();
    loadControls();
    pages_->setCurrentIndex(0);
    followState();
}

// Copies the two rows into the controls that are not bound to a field, so both queries must be
// open. The exclusive groups are already connected, which makes the order of the setChecked calls
// count.
void TF_Parametro::loadControls() {
    db::Query& param = *Qy_Param_;
    for (const NumberBox& n : kParamNumbers) {
        const QString column = QString::fromUtf8(n.column);
        numberBoxes_.value(column)->SetValue(param.fieldByName(column).asFloat());
    }
    for (const NumberBox& n : kFinancaNumbers) {
        const QString column = QString::fromUtf8(n.column);
        // With no row in TAB_FINANCA, its boxes show 0.
        const db::Field* field = Qy_Financa_->isEmpty() ? nullptr : &Qy_Financa_->fieldByName(column);
        numberBoxes_.value(column)->SetValue(field ? field->asFloat() : 0.0);
    }
    for (auto [edit, column] : {std::pair{EditAnoI_, QStringLiteral("ANOI")}, std::pair{EditAnoF_, QStringLiteral("ANOF")}}) {
        const db::Field& field = param.fieldByName(column);
        // A null year leaves the box empty rather than showing 0. That matters in save, which
        // writes the years only when both boxes are filled.
        edit->setText(field.isNull() ? QString() : QString::number(field.asInteger()));
    }

    // Flags in the order of their table; the label models (positions and ETIQMOD) come last, so
    // that of several stored as ticked only the last one stays ticked.
    for (const shell::FlagBox& f : shell::parameterFlags()) {
        // The flags of kind VF are left to the last loop of this method, which names ETIQMOD06,
        // ETIQMOD07 and ETIQMOD08. A VF flag with another column must be loaded there too: its box
        // would otherwise stay unticked and save would write "F" over a stored "V".
        if (f.kind == shell::FlagKind::VF)
            continue;
        const QString stored = param.fieldByName(QString::fromUtf8(f.column)).asString();
        const QString ticked = f.kind == shell::FlagKind::XZero ? QStringLiteral("X") : QStringLiteral("1");
        flagBoxes_.value(QString::fromUtf8(f.column))->setChecked(stored == ticked);
    }
    // One column feeds two boxes: "1" ticks model B, "2" ticks model C, and another value ticks
    // neither. save turns this round and writes "0" for neither.
    const QString entrega = param.fieldByName(QStringLiteral("ENTREGA")).asString();
    flagBoxes_.value(QStringLiteral("ENTREGA_B"))->setChecked(entrega == QLatin1String("1"));
    flagBoxes_.value(QStringLiteral("ENTREGA_C"))->setChecked(entrega == QLatin1String("2"));
    // The print model is kept as a number in N_DIAS_LIM: 3 ticks the box at index 2, and a value
    // outside 1 to 6 ticks none.
    const qint64 model = param.fieldByName(QStringLiteral("N_DIAS_LIM")).asInteger();
    for (int i = 0; i < 6; ++i)
        printModels_[i]->setChecked(model == i + 1);

    const shell::ControleOptions options = shell::parseControle(param.fieldByName(QStringLiteral("CONTROLE")).asString());
    CBCadastro_->setChecked(options.productCode == shell::ProductCode::Cadastro);
    CBFabricante_->setChecked(options.productCode == shell::ProductCode::Fabricante);
    const auto isLabelModel = [](int position) {
        return std::find(shell::kLabelModelPositions.begin(), shell::kLabelModelPositions.end(), position) !=
               shell::kLabelModelPositions.end();
    };
    // Index and position are the same number here, so on[p] needs no shift. The loop starts at 2;
    // the product code comes out of parseControle as a member of its own.
    for (int p = 2; p <= shell::kControleLength; ++p)
        if (!isLabelModel(p))
            controleBoxes_.value(p)->setChecked(options.on[p]);
    for (int p : shell::kLabelModelPositions)
        controleBoxes_.value(p)->setChecked(options.on[p]);
    // If a label position and ETIQMOD07 are both stored as ticked, the position is ticked first,
    // and ticking ETIQMOD07 here then clears it.
    for (const char* column : {"ETIQMOD06", "ETIQMOD07", "ETIQMOD08"})
        flagBoxes_.value(QString::fromUtf8(column))->setChecked(
            param.fieldByName(QString::fromUtf8(column)).asString() == QLatin1String("V"));
}

// Locks or opens the edits only. Check boxes are left alone: a tick reaches the row through save,
// and "&Grava" is enabled only while the row is in edit.
void TF_Parametro::setEditable(bool editable) {
    for (ui::DbEdit* edit : fieldBoxes_)
        edit->setReadOnly(!editable);
    for (TRealEdit* edit : numberBoxes_)
        edit->setReadOnly(!editable);
    EditAnoI_->setReadOnly(!editable);
    EditAnoF_->setReadOnly(!editable);
}

// Three states result. In edit, only "&Grava" is enabled; with the row open but not in edit,
// "&Alterar" and "&Sair"; with the query closed, only "&Sair". It runs on each state change of
// Qy_Param_ and once at the end of firstShow.
void TF_Parametro::followState() {
    const bool editing = Qy_Param_->isEditing();
    BtGrava_->setEnabled(editing);
    BtAlterar_->setEnabled(!editing && Qy_Param_->isActive());
    BtSair_->setEnabled(!editing);
}

void TF_Parametro::Manutencao(int tag) {
    switch (tag) {
    case 2: {
        setEditable(true);
        // The state change this brings about reaches followState, which swaps the enabled buttons.
        Qy_Param_->edit();
        // What is typed next lands in the row's first box, its page turned to it, not on "&Grava".
        QWidget* first = fieldBoxes_.value(QString::fromUtf8(kFieldBoxes[0].column));
        // The page is brought to the front before the focus is set, because a box on a tab that is
        // not showing cannot receive typing.
        ui::showPagesOf(first);
        first->setFocus(Qt::TabFocusReason);
        break;
    }
    case 4:
        // The edits are locked before the question is asked. save opens them again if a number
        // cannot be converted or PARAM is not saved.
        setEditable(false);
        if (!ui::Messages::confirm(QStringLiteral("Confirma a gravação?")))
            return;   // still in edit: a later "&Grava" saves what was typed
        save();
        break;
    case 7:
        close();
        break;
    default:
        break;
    }
}

// Expects PARAM to be in edit. The bound boxes have already put their text in the row, so this
// adds the rest: flags, numbers, print model, CONTROLE, ENTREGA and years. PARAM and TAB_FINANCA
// are posted and committed one after the other, so the first can stand without the second.
void TF_Parametro::save() {
    db::Query& param = *Qy_Param_;
    // Every typed value is read before anything is written: a value that is no number is said, the
    // row stays in edit and the boxes open again for the correction.
    QHash<QString, double> numbers;
    qint64 diasEntrega = 0;
    qint64 nvias = 0;
    std::optional<std::pair<qint64, qint64>> years;
    try {
        for (auto it = numberBoxes_.cbegin(); it != numberBoxes_.cend(); ++it)
            if (it.key() != QLatin1String("NVIAS"))
                numbers.insert(it.key(), it.value()->GetValue());
        // Uses the value the loop has just gathered and rounds halves away from zero, so 10.5 days
        // become 11.
        diasEntrega = static_cast<qint64>(text::roundHalfAwayFromZero(numbers.value(QStringLiteral("DIAS_ENTREGA")), 0));
        nvias = text::strToInt(TRealEdit::StripFormatting(numberBoxes_.value(QStringLiteral("NVIAS"))->text()));
        // The years count only as a pair. With 2020 in one box and the other empty, neither is
        // written and both stored years stay; clearing a box therefore does not clear its column.
        if (!EditAnoI_->text().isEmpty() && !EditAnoF_->text().isEmpty())
            years = std::pair{text::strToInt(EditAnoI_->text()), text::strToInt(EditAnoF_->text())};
    } catch (const text::ConversionError&) {
        // Manutencao locked the edits before calling. The error is passed on after they are
        // opened, and nothing has yet been written to the row by this method.
        setEditable(true);
        throw;
    }

    for (const shell::FlagBox& f : shell::parameterFlags()) {
        const bool on = flagBoxes_.value(QString::fromUtf8(f.column))->isChecked();
        QString value;
        switch (f.kind) {
        case shell::FlagKind::OneZero: value = on ? QStringLiteral("1") : QStringLiteral("0"); break;
        case shell::FlagKind::XZero: value = on ? QStringLiteral("X") : QStringLiteral("0"); break;
        case shell::FlagKind::VF: value = on ? QStringLiteral("V") : QStringLiteral("F"); break;
        // Such a flag is ticked on loading when "1" is stored, but "0" is saved whatever the box
        // shows.
        case shell::FlagKind::LoadsOnly: value = QStringLiteral("0"); break;
        }
        param.fieldByName(QString::fromUtf8(f.column)).setAsString(value);
    }
    for (const NumberBox& n : kParamNumbers) {
        const QString column = QString::fromUtf8(n.column);
        // DIAS_ENTREGA and NVIAS go in as whole numbers. JUROS is passed over here because it
        // depends on the C_JUROS box, tested below.
        if (column == QLatin1String("DIAS_ENTREGA"))
            writeWhole(param.fieldByName(column), diasEntrega);
        else if (column == QLatin1String("NVIAS"))
            writeWhole(param.fieldByName(column), nvias);
        else if (column != QLatin1String("JUROS"))
            writeNumber(param.fieldByName(column), numbers.value(column), numberFormats_.value(column));
    }
    std::array<bool, 6> models{};
    for (int i = 0; i < 6; ++i)
        models[i] = printModels_[i]->isChecked();
    // N_DIAS_LIM also has a hidden bound box in kFieldBoxes. This later write settles what is
    // saved.
    param.fieldByName(QStringLiteral("N_DIAS_LIM")).setAsInteger(shell::printModel(models));

    shell::ControleOptions options;
    options.productCode = CBCadastro_->isChecked()     ? shell::ProductCode::Cadastro
                          : CBFabricante_->isChecked() ? shell::ProductCode::Fabricante
                                                       : shell::ProductCode::Neither;
    // CONTROLE is rebuilt in full from the boxes, not patched. Each position from 2 up therefore
    // needs a box, hidden or not, to carry its stored option through a save.
    for (int p = 2; p <= shell::kControleLength; ++p)
        options.on[p] = controleBoxes_.value(p)->isChecked();
    param.fieldByName(QStringLiteral("CONTROLE")).setAsString(shell::buildControle(options));

    const bool modB = flagBoxes_.value(QStringLiteral("ENTREGA_B"))->isChecked();
    const bool modC = flagBoxes_.value(QStringLiteral("ENTREGA_C"))->isChecked();
    param.fieldByName(QStringLiteral("ENTREGA")).setAsString(modB ? QStringLiteral("1") : modC ? QStringLiteral("2") : QStringLiteral("0"));
    // The rate is written only while interest is charged; unticked, the stored rate stays.
    if (flagBoxes_.value(QStringLiteral("C_JUROS"))->isChecked())
        writeNumber(param.fieldByName(QStringLiteral("JUROS")), numbers.value(QStringLiteral("JUROS")),
                    numberFormats_.value(QStringLiteral("JUROS")));
    if (years) {
        writeWhole(param.fieldByName(QStringLiteral("ANOI")), years->first);
        writeWhole(param.fieldByName(QStringLiteral("ANOF")), years->second);
    }

    const bool paramSaved = shell::postAndCommit(param, *transaction_);
    if (paramSaved) {
        db::Query& financa = *Qy_Financa_;
        // The TAB_FINANCA row is put in edit only now, since "&Alterar" does that for PARAM alone.
        shell::editFirstRow(financa);
        for (const NumberBox& n : kFinancaNumbers) {
            const QString column = QString::fromUtf8(n.column);
            writeNumber(financa.fieldByName(column), numbers.value(column), numberFormats_.value(column));
        }
        // PARAM is already saved when this fails. A row still in edit is cancelled, so the
        // TAB_FINANCA query is not left in edit after the save.
        if (!shell::postAndCommit(financa, *transaction_) && financa.isEditing())
            financa.cancel();
    } else {
        setEditable(true);
    }
    // Every window reads the parameters from the main window's copy.
    if (TF_Abertura* main = F_Abertura(); main && main->isLoggedIn()) {
        // Closing and opening runs the query again, which is how the main window's copy gets the
        // new values. It also happens when the save failed.
        main->Qy_Param().close();
        main->Qy_Param().open();
    }
}

void TF_Parametro::BtTextosClick() {
    // A QPointer becomes null if the window is destroyed while it runs modally. The test after
    // execModal then skips the delete, so the object is not deleted twice.
    QPointer<QDialog> texts = shell::createWindow(QStringLiteral("TF_Textoorc"), this);
    ui::execModal(*texts);
    if (texts)
        delete texts;
}

// "&Sair" is disabled during an edit, but the window can still be closed by its frame, so this can
// run with the row in edit.
void TF_Parametro::closeEvent(QCloseEvent* event) {
    // Changes not saved are dropped.
    Qy_Param_->close();
    Qy_Financa_->close();
    ui::Form::closeEvent(event);
}

#include "moc_U_Parametro.cpp"
