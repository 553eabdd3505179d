// The supplier and expense-account lookups of the data module, driven as a user would through the
// scripted modal host (its watchdog closes a window left open).

#include "DataModuleFixture.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "shell/untPesqFornecedor.h"
#include "shell/untPesqPlanoContas.h"
#include "support/ScriptedUi.h"

#include <QPushButton>

#include "support/QStringPrinter.h"

using testsupport::DataModuleTest;

namespace {

// Reads every row through the grid's model in the order shown, so comparing the result checks the
// filter and the sort order together. An empty grid gives an empty list, and a null field gives an
// empty string.
QStringList column(ui::DbGrid* grid, int col) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, col).data().toString();
    return out;
}

// The box is found by its object name and must be a ui::Edit inside the dialog. Return is sent to
// the box itself, as after typing, so the list has been searched again when this returns.
void search(QDialog& d, const char* box, const QString& text) {
    auto* edit = d.findChild<ui::Edit*>(QString::fromLatin1(box));
    testsupport::replaceText(edit, text);
    testsupport::pressKey(edit, Qt::Key_Return);
}

} // namespace

class LookupDialogs : public DataModuleTest {
protected:
    // The base set-up runs first, since the inserts go through the connection the fixture holds.
    // The names run against the codes: sorted by RAZAO the suppliers come out as 2, 3, 1, so a
    // list left in code order is noticed.
    void SetUp() override {
        DataModuleTest::SetUp();
        t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (1, 'Pedreira Santos Ltda', 'Granitos do Vale')"));
        // The null trade name checks that a search over both names still finds a supplier having
        // only one.
        t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (2, 'Abrasivos Ômega', NULL)"));
        t.exec(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, RAZAO, FANTAZIA) VALUES (3, 'Comercial Beta', 'Só Fantasia')"));
        // Inserted in reverse alphabetical order, and with PLCON unlike CODIGO, so neither the
        // sorting nor the code handed back can be right by accident.
        t.exec(QStringLiteral("INSERT INTO TABDES (CODIGO, DESCRI, PLCON) VALUES (1, 'Energia elétrica', '5020')"));
        t.exec(QStringLiteral("INSERT INTO TABDES (CODIGO, DESCRI, PLCON) VALUES (2, 'Aluguel', '5010')"));
    }
    testsupport::ScriptedUi scripted;
};

TEST_F(LookupDialogs, TheSupplierListFollowsTheTextAndHandsBackTheLegalName) {
    QStringList shown;
    QStringList searches;
    // Registered before the lookup is called, because PesquisaFornecedor returns only once its
    // window has closed. The lists are gathered inside the handler and compared afterwards.
    scripted.modal().expect(QStringLiteral("frmPesqFornecedor"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa de Fornecedor"));
        auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("gridDados"));
        EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Razão Social / Nome"));
        EXPECT_TRUE(d.findChild<ui::Edit*>(QStringLiteral("edtNomeFornecedor"))->hasFocus());
        shown = column(grid, 2);   // on showing: every supplier with either name
        // "Vale" occurs only in supplier 1's trade name, "vale" differs in case and finds nobody,
        // "Ômega" finds 2, and "a" is in all three, giving "2,3,1" in name order.
        for (const QString& text : {QStringLiteral("Vale"), QStringLiteral("vale"), QStringLiteral("Ômega"), QStringLiteral("a")}) {
            search(d, "edtNomeFornecedor", text);
            searches << column(grid, 0).join(QLatin1Char(','));
        }
        // The search for "a" left supplier 2 on top. Narrowing to one row makes supplier 1 the
        // only one that Return can choose.
        search(d, "edtNomeFornecedor", QStringLiteral("Vale"));
        testsupport::focus(grid);
        testsupport::pressKey(grid, Qt::Key_Return);   // chooses and closes
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dm->PesquisaFornecedor(), 1);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Abrasivos Ômega"), QStringLiteral("Comercial Beta"),
                                  QStringLiteral("Pedreira Santos Ltda")}));
    // The trade name matches too; the match is as typed.
    EXPECT_EQ(searches, (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2"), QStringLiteral("2,3,1")}));
    EXPECT_EQ(dm->CodigoFornecedor, 1);
    // The match came through "Granitos do Vale", yet RAZAO is what must be handed back.
    EXPECT_EQ(dm->NomeFornecedor, QStringLiteral("Pedreira Santos Ltda"));
}

TEST_F(LookupDialogs, ClosingWithoutChoosingKeepsThePreviousChoiceAndAnEmptyListChoosesNothing) {
    dm->CodigoFornecedor = 2;
    dm->NomeFornecedor = QStringLiteral("Abrasivos Ômega");
    scripted.modal().expect(QStringLiteral("frmPesqFornecedor"), [](QDialog& d) {
        // Only supplier 1 is listed when the window closes, so a result of 2 shows that the
        // earlier choice was kept and the listed row was not taken.
        search(d, "edtNomeFornecedor", QStringLiteral("Santos"));
    });   // closed by its close box
    EXPECT_EQ(dm->PesquisaFornecedor(), 2);
    EXPECT_EQ(dm->NomeFornecedor, QStringLiteral("Abrasivos Ômega"));

    scripted.modal().expect(QStringLiteral("frmPesqFornecedor"), [](QDialog& d) {
        search(d, "edtNomeFornecedor", QStringLiteral("ninguém"));
        // Selecting with no row counts as a choice of nothing: the code 2 and the name still held
        // from the first half must give way to 0 and an empty name.
        testsupport::click(d.findChild<QPushButton*>(QStringLiteral("btnSelecionar")));
    });
    EXPECT_EQ(dm->PesquisaFornecedor(), 0);
    EXPECT_EQ(dm->NomeFornecedor, QString());
}

TEST_F(LookupDialogs, TheAccountChosenByADoubleClickGivesItsChartCodeAndDescription) {
    // Starts at a count no list can have, so a handler that does not run cannot pass for a result.
    int listed = -1;
    scripted.modal().expect(QStringLiteral("frmPesqPlanoContas"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa de Plano de Contas"));
        auto* grid = d.findChild<ui::DbGrid*>(QStringLiteral("gridDados"));
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titles, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Plano Contas")}));
        EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Energia elétrica")}));
        search(d, "edtDescricao", QStringLiteral("elétrica"));
        listed = grid->model()->rowCount();
        // visualRect gives viewport coordinates, so the double click has to be sent to the
        // viewport and not to the grid. After the search row 0 is "Energia elétrica".
        testsupport::doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    });
    dm->PesquisaPlanoContas();
    EXPECT_EQ(listed, 1);
    // This is the PLCON of the row, not its CODIGO, which is 1.
    EXPECT_EQ(dm->CodigoPlanoContas, QStringLiteral("5020"));
    EXPECT_EQ(dm->DescricaoPlanoContas, QStringLiteral("Energia elétrica"));

    scripted.modal().expect(QStringLiteral("frmPesqPlanoContas"), [](QDialog& d) {
        // No account matches, so selecting must clear the "5020" and its description left by the
        // first choice.
        search(d, "edtDescricao", QStringLiteral("Água"));
        testsupport::click(d.findChild<QPushButton*>(QStringLiteral("btnSelecionar")));
    });
    dm->PesquisaPlanoContas();
    EXPECT_EQ(dm->CodigoPlanoContas, QString());
    EXPECT_EQ(dm->DescricaoPlanoContas, QString());
}
