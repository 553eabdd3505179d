// Cost centres as a user keeps and chooses them: the two registers with their numbering, save
// checks and guarded deletions, the selection dialog, a bill's links, and the report by level.

#include "NewerPayablesFixture.h"

#include "accounts_payables/CostCentrePicker.h"
#include "accounts_payables/CostCentreRegister.h"
#include "accounts_payables/untCentroCusto.h"
#include "accounts_payables/untCentroCustoConta.h"
#include "accounts_payables/untCentroCustoEscolha.h"
#include "accounts_payables/untCentroCustoRelatorio.h"
#include "accounts_payables/untCentroCustoSelecao.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "support/QStringPrinter.h"

using namespace testsupport;
using accounts_payables::CostCentreDataDialog;
using accounts_payables::CostCentrePicker;
using ui::Button;

namespace {

// Drives the cost centre windows by their own buttons, boxes and grids, all working on the one
// table CENTROCUSTO. Its rows of level 1 and up are cost centres, and those of level 0 are
// categorisation accounts. What the user sees is read from the grids as displayed text; what was
// saved is read from committed rows and bill links. A dialog's action or a warning is scripted
// before the click that brings it up, because it runs inside that click. The report cases share a
// small set of bills, from which all their expected totals follow.
QStringList column(QAbstractItemView* grid, int col) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, col).data().toString();
    return out;
}

void doubleClickRow(QAbstractItemView* grid, int row) {
    // An item view takes its mouse events in the viewport, and visualRect gives positions in the
    // viewport's coordinates, so both must be used together. The row has to exist: an invalid
    // index has an empty rectangle, and the click would miss the row.
    doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
}

// Both lists are read as the grid displays them, so a picker that changed its data without
// refreshing the grid would fail the checks.
QStringList available(CostCentrePicker& p) { return column(p.gridDisponiveis, 1); }
QStringList chosen(CostCentrePicker& p) { return column(p.gridDefinidos, 1); }

// Adds two helpers to the shared fixture: one works a register's data dialog from opening to
// closing, the other reads the saved rows whatever their level.
class CostCentres : public newerpayablestest::NewerPayablesFixture {
protected:
    // The data dialog a register's button opens, driven by the action.
    void withData(accounts_payables::CostCentreRegister& r, QPushButton* button, const QString& name,
                  std::function<void(CostCentreDataDialog&)> action) {
        // The action is captured by value, so the stored callback holds its own copy. The cast
        // isn't checked at run time: `name` must be that of a CostCentreDataDialog.
        scripted.modal().expect(name, [action](QDialog& d) { action(static_cast<CostCentreDataDialog&>(d)); });
        click(button);
        // The click returns once the modal dialog has closed. The register is then activated again
        // before the test goes on with it.
        activate(&r);
    }
    // Ordered by code, so a row's index is its place in the numbering and newly included rows come
    // last.
    QList<QVariantMap> centres() { return allRows(QStringLiteral("CENTROCUSTO"), QStringLiteral("CCUCODIGO")); }
};

TEST_F(CostCentres, BothRegistersNumberFromTheHighestCodeOfTheTable) {
    // The arguments after the name are the level and the code. This row is the highest cost
    // centre, but not the highest of the table.
    addCostCentre(QStringLiteral("OBRA CENTRO"), 1, 3);
    addCostCentre(QStringLiteral("IMPOSTOS"), 0, 7);   // the highest code is a categorisation account's
    {
        TfrmCentroCusto r;
        activate(&r);
        // Each register lists only its own kind, although the numbering runs across both.
        EXPECT_EQ(column(r.gridDados, 1), QStringList{QStringLiteral("OBRA CENTRO")});
        withData(r, r.btnNovo, QStringLiteral("frmCentroCustoDados"), [](CostCentreDataDialog& d) {
            // A new cost centre is offered level 1, so typing a description is enough to save it.
            EXPECT_EQ(d.edtNivel->text(), QStringLiteral("1"));
            typeText(d.edtDescricao, QStringLiteral("OBRA NORTE"));
            click(d.btnSalvar);
        });
    }
    {
        TfrmCentroCustoConta r;
        activate(&r);
        EXPECT_EQ(column(r.gridDados, 1), QStringList{QStringLiteral("IMPOSTOS")});
        withData(r, r.btnNovo, QStringLiteral("frmCentroCustoContaDados"), [](CostCentreDataDialog& d) {
            // The categorisation dialog has no level box. Its rows get level 0, as the last check
            // of this test confirms.
            EXPECT_EQ(d.edtNivel, nullptr);
            typeText(d.edtDescricao, QStringLiteral("TAXAS"));
            click(d.btnSalvar);
        });
    }
    const QList<QVariantMap> rows = centres();
    ASSERT_EQ(rows.size(), 4);
    // The highest code of the whole table is 7, so OBRA NORTE gets 8. Counting cost centres alone
    // would have given 4. TAXAS then gets 9, following the row the other register has just saved.
    EXPECT_EQ(rows[2].value(QStringLiteral("CCUCODIGO")).toInt(), 8);
    EXPECT_EQ(rows[2].value(QStringLiteral("CCUNIVEL")).toInt(), 1);
    EXPECT_EQ(rows[3].value(QStringLiteral("CCUCODIGO")).toInt(), 9);
    EXPECT_EQ(rows[3].value(QStringLiteral("CCUNIVEL")).toInt(), 0);
}

TEST_F(CostCentres, ASaveWithoutDescriptionOrLevelStaysOpenWithWhatWasTyped) {
    TfrmCentroCusto r;
    activate(&r);
    // All the attempts happen in one opening of the dialog, so the warnings are scripted within
    // the action, each just before the save that raises it.
    withData(r, r.btnNovo, QStringLiteral("frmCentroCustoDados"), [this](CostCentreDataDialog& d) {
        scripted.messages().expectWarning(QStringLiteral("Campo Descrição, deve ser preenchido obrigatoriamente..."));
        click(d.btnSalvar);
        typeText(d.edtDescricao, QStringLiteral("OBRA"));
        // Level 0 marks a categorisation account, so it can't be accepted for a cost centre. The
        // box already holds a value, hence the replacing instead of plain typing.
        replaceText(d.edtNivel, QStringLiteral("0"));
        scripted.messages().expectWarning(QStringLiteral("Campo Nível, deve ser preenchido obrigatoriamente..."));
        click(d.btnSalvar);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edtDescricao->text(), QStringLiteral("OBRA"));
        // An empty level is refused with the same warning as 0.
        replaceText(d.edtNivel, QString());
        scripted.messages().expectWarning(QStringLiteral("Campo Nível, deve ser preenchido obrigatoriamente..."));
        click(d.btnSalvar);
        replaceText(d.edtNivel, QStringLiteral("2"));
        click(d.btnSalvar);
    });
    // One row after four clicks on save: the three refused ones wrote nothing.
    ASSERT_EQ(centres().size(), 1);
    EXPECT_EQ(centres()[0].value(QStringLiteral("CCUNIVEL")).toInt(), 2);
    // The list offers each level from 1 to the highest in use. The only row has level 2, which
    // gives two entries even though no row has level 1.
    EXPECT_EQ(r.cmbNivel->count(), 2);   // the level list follows the new highest level
}

TEST_F(CostCentres, ADeletionIsRefusedWhileABillLinksTheRow) {
    // The leading letters fix the order in the grids: in each register the linked row is row 0 and
    // the free one is row 1, which is what the cases below point to.
    const int linked = addCostCentre(QStringLiteral("A OBRA LIGADA"), 1);
    addCostCentre(QStringLiteral("B OBRA LIVRE"), 1);
    const int account = addCostCentre(QStringLiteral("C CONTA LIGADA"), 0);
    addCostCentre(QStringLiteral("D CONTA LIVRE"), 0);
    // Two separate bills, one for each kind, so each register meets a link of its own.
    link(addBill(100, QDate(2024, 5, 10)), linked);
    link(addBill(100, QDate(2024, 5, 10)), account);
    const struct {
        bool categorisation;
        int row;
        const char* refusal;    // empty: asked and deleted
    } cases[] = {
        {false, 0, "Centro de Custo usado em Lançamento, não é possível Excluir..."},
        {false, 1, ""},
        {true, 0, "Conta de Categorização usada em Lançamento, não é possível Excluir..."},
        {true, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Held by the base type, so one body can work the grid and the delete button of both
        // registers.
        std::unique_ptr<accounts_payables::CostCentreRegister> r;
        if (c.categorisation)
            r = std::make_unique<TfrmCentroCustoConta>();
        else
            r = std::make_unique<TfrmCentroCusto>();
        activate(r.get());
        // Counted again in each pass, since the deletions add up. The four cases go from 4 rows to
        // 4, 3, 3 and 2.
        const int before = static_cast<int>(centres().size());
        // The delete button acts on the query's current row, so moving the query is the same as
        // selecting the row in the grid.
        r->gridDados->query()->moveTo(c.row);
        // Looks at the first character of the text: an empty text has only its terminator there
        // and means that the deletion goes ahead.
        if (*c.refusal) {
            // The text holds accented letters in UTF-8. Read as Latin-1, each of them would become
            // two characters and the warning would not match.
            scripted.messages().expectWarning(QString::fromUtf8(c.refusal));
        } else {
            scripted.messages().expectConfirmation(c.categorisation ? QStringLiteral("Deseja realmente Excluir esse Lançamento?")
                                                                    : QStringLiteral("Deseja realmente Excluir essa Conta?"),
                                                   Button::Yes);
        }
        click(r->btnExcluir);
        EXPECT_EQ(static_cast<int>(centres().size()), *c.refusal ? before : before - 1);
        scripted.verify();
    }
}

TEST_F(CostCentres, TheRegisterSearchesByLevelAndOrders) {
    addCostCentre(QStringLiteral("ZONA SUL"), 1);
    addCostCentre(QStringLiteral("ALVENARIA"), 2);
    addCostCentre(QStringLiteral("MARMORARIA"), 1);
    addCostCentre(QStringLiteral("BANCADAS"), 3);
    TfrmCentroCusto r;
    activate(&r);
    EXPECT_EQ(r.cmbNivel->count(), 3);
    // The opening order is by level, then by description: both rows of level 1 come first, in
    // alphabetical order, then level 2, then level 3.
    EXPECT_EQ(column(r.gridDados, 1),
              (QStringList{QStringLiteral("MARMORARIA"), QStringLiteral("ZONA SUL"), QStringLiteral("ALVENARIA"),
                           QStringLiteral("BANCADAS")}));
    click(r.chkNivel);
    // Index 0 is level 1, the first entry of the list.
    r.cmbNivel->setCurrentIndex(0);
    click(r.btnPesquisar);
    EXPECT_EQ(column(r.gridDados, 1), (QStringList{QStringLiteral("MARMORARIA"), QStringLiteral("ZONA SUL")}));
    // Clears the level filter. Left on, it would keep ALVENARIA, of level 2, out of the next
    // search.
    click(r.chkNivel);
    click(r.rbDescricao);
    // "AR" is found inside ALVENARIA and MARMORARIA, so the search isn't limited to the start of
    // the text. ALVENARIA now comes first in spite of its higher level: the order is by
    // description.
    replaceText(r.edtDescricao, QStringLiteral("AR"));
    // The Return key in the box runs the search as the button does.
    pressKey(r.edtDescricao, Qt::Key_Return);
    EXPECT_EQ(column(r.gridDados, 1), (QStringList{QStringLiteral("ALVENARIA"), QStringLiteral("MARMORARIA")}));
}

TEST_F(CostCentres, ChoosingACostCentreTakesItsLevelOutOfTheList) {
    addCostCentre(QStringLiteral("A OBRA"), 1);
    addCostCentre(QStringLiteral("B OBRA"), 1);
    addCostCentre(QStringLiteral("C ALUMINIO"), 2);
    addCostCentre(QStringLiteral("D VIDRO"), 2);
    addCostCentre(QStringLiteral("E CONTA"), 0);
    TfrmCentroCustoSelecao s;
    activate(&s);
    CostCentrePicker& p = *s.picker;
    // E CONTA is missing because a categorisation account, level 0, isn't offered as a cost
    // centre.
    EXPECT_EQ(available(p), (QStringList{QStringLiteral("A OBRA"), QStringLiteral("B OBRA"), QStringLiteral("C ALUMINIO"),
                                         QStringLiteral("D VIDRO")}));
    // Taking A OBRA also removes B OBRA from the offer, since both are of level 1 and a choice
    // holds one cost centre of each level.
    doubleClickRow(p.gridDisponiveis, 0);
    EXPECT_EQ(chosen(p), QStringList{QStringLiteral("A OBRA")});
    EXPECT_EQ(available(p), (QStringList{QStringLiteral("C ALUMINIO"), QStringLiteral("D VIDRO")}));
    // The button adds the query's current row, here D VIDRO. With levels 1 and 2 both taken,
    // nothing is left to offer.
    p.gridDisponiveis->query()->moveTo(1);
    click(p.btnAdicionar);
    EXPECT_EQ(chosen(p), (QStringList{QStringLiteral("A OBRA"), QStringLiteral("D VIDRO")}));
    EXPECT_TRUE(available(p).isEmpty());
    // Taking A OBRA back frees its level, so B OBRA, which was never chosen, is offered again with
    // it.
    doubleClickRow(p.gridDefinidos, 0);
    EXPECT_EQ(chosen(p), QStringList{QStringLiteral("D VIDRO")});
    EXPECT_EQ(available(p), (QStringList{QStringLiteral("A OBRA"), QStringLiteral("B OBRA")}));
    // Removes D VIDRO, the one choice left. Level 2 has to be free again, or the search for "ALU"
    // could not find C ALUMINIO.
    click(p.btnRemover);
    replaceText(p.edtDescricao, QStringLiteral("ALU"));
    click(p.btnPesquisar);
    EXPECT_EQ(available(p), QStringList{QStringLiteral("C ALUMINIO")});
    // The choice is the dialog's own: nothing of it is in the shared work table.
    EXPECT_EQ(committedCount(QStringLiteral("TEMPCENTROCUSTO")), 0);
}

TEST_F(CostCentres, TheLinksOfAnEnteredBillChangeOneAtATime) {
    const int obra = addCostCentre(QStringLiteral("OBRA"), 1);
    const int loja = addCostCentre(QStringLiteral("LOJA"), 1);
    const int pedra = addCostCentre(QStringLiteral("PEDRA"), 2);
    const int bill = addBill(100, QDate(2024, 5, 10));
    link(bill, obra);
    TfrmCentroCustoEscolha e(bill);
    activate(&e);
    CostCentrePicker& p = *e.picker;
    EXPECT_EQ(chosen(p), QStringList{QStringLiteral("OBRA")});
    // The dialog opens with the bill's saved links, so level 1 is already taken by OBRA and LOJA
    // isn't offered.
    EXPECT_EQ(available(p), QStringList{QStringLiteral("PEDRA")});
    doubleClickRow(p.gridDisponiveis, 0);
    // The link is in the table right after the double click; there is no separate save step in
    // this dialog.
    EXPECT_EQ(links(bill), (QList<int>{obra, pedra}));
    // Row 0 of the chosen list is OBRA. Removing it deletes that link alone and offers both cost
    // centres of level 1 again.
    doubleClickRow(p.gridDefinidos, 0);
    EXPECT_EQ(links(bill), QList<int>{pedra});
    EXPECT_EQ(available(p), (QStringList{QStringLiteral("LOJA"), QStringLiteral("OBRA")}));
    // A level another workstation linked meanwhile is refused, not linked twice.
    link(bill, obra);
    // The dialog's list was filled before the link just added, so it still offers LOJA in row 0.
    // The refusal must therefore come from the bill's links as they now stand in the table, not
    // from what the grid shows.
    p.gridDisponiveis->query()->moveTo(0);
    scripted.messages().expectWarning(QStringLiteral("Esta conta já tem um Centro de Custo desse nível."));
    click(p.btnAdicionar);
    // OBRA is there from the other workstation's link and PEDRA from before; the refused LOJA has
    // added nothing.
    EXPECT_EQ(links(bill), (QList<int>{obra, pedra}));
    EXPECT_FALSE(links(bill).contains(loja));
}

// Holds the bills every report case starts from and a helper that runs the report and hands back
// its pages.
class CostCentreReport : public newerpayablestest::NewerPayablesFixture {
protected:
    void SetUp() override {
        // The first two are of level 1 and the third is of level 2, so a bill can be linked to one
        // of the first two together with the third.
        x = addCostCentre(QStringLiteral("OBRA NORTE"), 1);
        x2 = addCostCentre(QStringLiteral("OBRA SUL"), 1);
        y = addCostCentre(QStringLiteral("GRANITO"), 2);
        // The amounts 100, 40, 7 and 999 all differ, so a printed value tells which bill it came
        // from. DTLAN is set apart from the due date because the report's period goes by DTLAN.
        both = addBill(100, QDate(2024, 3, 5), {{QStringLiteral("DTLAN"), QDate(2024, 3, 1)}});
        link(both, x);
        link(both, y);
        // The one bill with its own description and with a paid amount, 40, so every paid total
        // above zero comes from it.
        onlyX = addBill(40, QDate(2024, 3, 6), {{QStringLiteral("DTLAN"), QDate(2024, 3, 2)},
                                                 {QStringLiteral("HIST"), QStringLiteral("FRETE")},
                                                 {QStringLiteral("CREDI"), 40.0}});
        link(onlyX, x);
        other = addBill(7, QDate(2024, 3, 7), {{QStringLiteral("DTLAN"), QDate(2024, 3, 3)}});
        link(other, x2);
        link(other, y);
        addBill(999, QDate(2024, 3, 7), {{QStringLiteral("DTLAN"), QDate(2024, 3, 3)}});   // no cost centre
    }
    // Runs the report with the given cost centres chosen; returns its pages, or none when nothing
    // was previewed.
    report::Document print(const QStringList& choose, bool byChart = false, const QDate& to = QDate(2024, 3, 31)) {
        // A new window for each run, so no choice or tick carries over from the report before.
        TfrmCentroCustoRelatorio r;
        activate(&r);
        r.edtDataIni->setDate(QDate(2024, 3, 1));
        r.edtDataFim->setDate(to);
        for (const QString& name : choose) {
            // The button adds the row found here. A choice takes its whole level out of the list,
            // so the names passed in must be of different levels, or the second would not be
            // found.
            EXPECT_TRUE(r.picker->available().locate(QStringLiteral("CCUDESCRICAO"), name)) << name.toStdString();
            click(r.picker->btnAdicionar);
        }
        if (byChart)
            click(r.chkPlanoContas);
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"), [&doc](QDialog& d) {
            doc = static_cast<report::PreviewDialog&>(d).document();
        });
        click(r.btnImprimir);
        return doc;
    }
    static QStringList texts(const report::Document& doc, const char* name) {
        QStringList out;
        // Goes page by page, so the texts come back in reading order even when the report runs
        // over several pages.
        for (const report::Page& page : doc.pages)
            for (const report::Element* e : page.findAll(QString::fromLatin1(name)))
                out << e->text();
        return out;
    }
    int x = 0, x2 = 0, y = 0, both = 0, onlyX = 0, other = 0;
};

TEST_F(CostCentreReport, OnlyBillsLinkedToEveryChosenCostCentreAreListed) {
    // A bill must have both links. The one of 40 lacks GRANITO and the one of 7 lacks OBRA NORTE,
    // which leaves only the one of 100.
    const report::Document chosen = print({QStringLiteral("OBRA NORTE"), QStringLiteral("GRANITO")});
    // GRANITO was chosen too but heads no group: the bill is printed once, under its cost centre
    // of level 1.
    EXPECT_EQ(texts(chosen, "lblGrupo"), QStringList{QStringLiteral("OBRA NORTE")});
    EXPECT_EQ(texts(chosen, "DEBIT"), QStringList{QStringLiteral("100,00")});
    // With nothing chosen, every bill with a cost centre is listed. The one of 999 has none and
    // stays out.
    const report::Document all = print({});
    EXPECT_EQ(texts(all, "lblGrupo"), (QStringList{QStringLiteral("OBRA NORTE"), QStringLiteral("OBRA SUL")}));
    EXPECT_EQ(texts(all, "DEBIT"), (QStringList{QStringLiteral("100,00"), QStringLiteral("40,00"), QStringLiteral("7,00")}));
    // 100 and 40 make 140 under OBRA NORTE, and 7 stands under OBRA SUL, 147 in all. The bill of
    // 100 has two links but is counted once.
    EXPECT_EQ(texts(all, "lblGrupoValor"), (QStringList{QStringLiteral("140,00"), QStringLiteral("7,00")}));
    EXPECT_EQ(texts(all, "lblTotal"), QStringList{QStringLiteral("Total: 147,00")});
    EXPECT_EQ(texts(all, "lblTotalPago"), QStringList{QStringLiteral("Total Pago: 40,00")});
    EXPECT_EQ(texts(all, "lblPeriodo"),
              QStringList{QStringLiteral("Período: 01/03/2024 até 31/03/2024 - Filtrado por: Data de Lançamento")});
    EXPECT_GT(all.paperSize.width(), all.paperSize.height());   // landscape
}

TEST_F(CostCentreReport, TotalisingByChartGivesEachChartAccountOfACostCentreItsGroup) {
    // A third bill of the first chart account, entered after the second account's: the groups
    // still hold each account's bills together.
    const int later = addBill(5, QDate(2024, 3, 9), {{QStringLiteral("DTLAN"), QDate(2024, 3, 4)}});
    link(later, x);
    const report::Document doc = print({}, true);
    EXPECT_EQ(texts(doc, "lblGrupo"),
              (QStringList{QStringLiteral("OBRA NORTE"), QStringLiteral("OBRA NORTE"), QStringLiteral("OBRA SUL")}));
    // The bills were entered as 100, 40, 7 and 5. The new one is printed beside the 100 of its own
    // account, so the first group comes to 105 and FRETE keeps 40 to itself.
    EXPECT_EQ(texts(doc, "HIST"), (QStringList{QStringLiteral("CHAPAS"), QStringLiteral("CHAPAS"), QStringLiteral("FRETE"),
                                               QStringLiteral("CHAPAS")}));
    EXPECT_EQ(texts(doc, "lblGrupoValor"), (QStringList{QStringLiteral("105,00"), QStringLiteral("40,00"), QStringLiteral("7,00")}));
    // A group with nothing paid prints "0,00" instead of leaving the place empty.
    EXPECT_EQ(texts(doc, "lblGrupoPago"), (QStringList{QStringLiteral("0,00"), QStringLiteral("40,00"), QStringLiteral("0,00")}));
}

TEST_F(CostCentreReport, APeriodWithoutBillsTellsSoAndPrintsNothing) {
    TfrmCentroCustoRelatorio r;
    activate(&r);
    // All the shared bills are from March 2024, so none falls in this month.
    r.edtDataIni->setDate(QDate(2023, 1, 1));
    r.edtDataFim->setDate(QDate(2023, 1, 31));
    // The warning is all this click is expected to bring up. No preview is scripted, because with
    // no bills found none should open.
    scripted.messages().expectWarning(QStringLiteral("Relatório sem dados, efetue uma Pesquisa primeiro..."));
    click(r.btnImprimir);
}

} // namespace
