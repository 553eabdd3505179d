// Every print form the program can open, each model and option, rendered from the shop's data at
// their widest (WideShop.h): no text the engine cuts, nothing outside the page's content. A new
// form joins the table below.

#include "PrintFormsFixture.h"
#include "WideRows.h"
#include "WideShop.h"

#include "accounts_payables/CostCentrePicker.h"
#include "accounts_payables/U_Bpagar.h"
#include "accounts_payables/U_Bpagar01.h"
#include "accounts_payables/U_Disponibilidade.h"
#include "accounts_payables/U_Extcon.h"
#include "accounts_payables/U_PlconD.h"
#include "accounts_payables/U_Relctap.h"
#include "accounts_payables/U_Situacao.h"
#include "accounts_payables/untCentroCustoRelatorio.h"
#include "accounts_payables/untPagar.h"
#include "operations/MeasurementPrintForms.h"
#include "operations/U_Ctrcolo.h"
#include "operations/U_Impedido_rm.h"
#include "operations/U_Impordcol.h"
#include "operations/U_Ordprod.h"
#include "operations/U_Rboletim.h"
#include "operations/U_Relcolo.h"
#include "operations/U_Terceiros.h"
#include "order_printing/DocumentLoader.h"
#include "order_printing/PrintedOrder.h"
#include "order_printing/U_Relped.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/MaskEdit.h"
#include "orders_products/OrderPrintForms.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/WindowRegistry.h"
#include "platform/report/PrintForm.h"
#include "platform/report/Painter.h"
#include "purchasing_stock/SlabLabelSheet.h"
#include "purchasing_stock/SlabLabels.h"
#include "purchasing_stock/U_Impetio.h"
#include "purchasing_stock/U_Movestoque.h"
#include "purchasing_stock/U_Movestoquel.h"
#include "purchasing_stock/U_Precos.h"
#include "purchasing_stock/U_Relestoque.h"
#include "purchasing_stock/U_Relestoqued.h"
#include "purchasing_stock/U_Relpedfab.h"
#include "purchasing_stock/U_Relsai.h"
#include "purchasing_stock/untRelChapasVendidas.h"
#include "receivables/U_Chequepre.h"
#include "receivables/U_Consch.h"
#include "receivables/U_Ctarec.h"
#include "receivables/U_Destch.h"
#include "receivables/U_Idupl.h"
#include "receivables/U_Recibos.h"
#include "registers/U_Mdireta1.h"
#include "reports/U_Fatura.h"
#include "reports/U_Movdia.h"
#include "reports/U_Relan.h"
#include "reports/U_Relarqui.h"
#include "reports/U_Relcomi.h"
#include "reports/U_Relexarqu.h"
#include "reports/U_Relextraven.h"
#include "reports/U_Relmed.h"
#include "reports/U_Relobra.h"
#include "reports/U_Relprodu.h"
#include "reports/U_Relven.h"
#include "reports/U_Relvenda.h"
#include "reports/U_Relvendam.h"
#include "reports/U_Relvenp.h"
#include "reports/U_Relvenpro.h"
#include "reports/U_Result_dre.h"
#include "registers/U_Printcli.h"
#include "registers/U_Printfun.h"
#include "registers/U_Relpatri.h"
#include "registers/U_Rexame.h"
#include "registers/PersonLists.h"

#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using namespace printstest;
using testsupport::activate;
using testsupport::click;

namespace {

using Pages = std::vector<report::Document>;

// One row of the table in everyForm(). The form text and the picture are pointers to string
// literals, so a row can be copied freely; the rendering waits in the function, which runs when
// the row's own test calls it. That is why the table can be built before a database or a window
// exists.
struct PrintCase {
    // The part before the first comma also becomes the test's name through caseName, while failure
    // messages carry the whole text. Rows may share the part before the comma, as the
    // TF_Impedido_a rows do, so the rest of the text is what tells them apart in a failure.
    const char* form;   // the form and its option, as a failure names it
    // Gets a fixture made for this case alone and returns its documents by value. They are checked
    // after the function has ended, when the windows and forms that produced them are gone.
    std::function<Pages(PrintFormsFixture&)> print;
    // The first page of the first document, written as <picture>.png under TARVO_SCREENSHOT_DIR
    // when that names a folder; none when empty.
    const char* picture = "";
};

// A window of the program, shown and active, with a print command that shows one preview.
template <class Window>
Pages printedBy(PrintFormsFixture& f, std::function<QAbstractButton*(Window&)> button, std::function<void(Window&)> prepare = {},
                int count = 1) {
    // The window lives on this function's stack, so the button is passed as a function and not as
    // a pointer: there is no button to point at until the window has been built here.
    Window w;
    activate(&w);
    // The preparation runs on the active window and before the print click, so what it ticks,
    // types or searches is in place when the form is made. An empty function means the window
    // prints as it opens.
    if (prepare)
        prepare(w);
    // The click is handed over as a callback because previews() has to be in charge while the
    // preview opens. The count is the number of previews the one click must show.
    return f.previews(count, [&] { click(button(w)); });
}

// A form made as its window makes it, laid out into the pages its preview shows.
template <class Form, class... Args>
Pages formOf(Args&&... args) {
    // No window or preview takes part here: the form is built straight from the forwarded
    // arguments, laid out by run(), and its one document wrapped in a list so that it is checked
    // like the documents of a window. Queries passed in must stay open until run() returns.
    Form form(std::forward<Args>(args)...);
    return {form.run()};
}

// The option string with the given positions on.
QString options(std::initializer_list<int> on) {
    // One V and 41 F make 42 characters, so position 1 is on whatever the caller asks.
    QString s = QStringLiteral("V") + QString(41, QLatin1Char('F'));
    // Positions count from 1 and must lie between 1 and 42. For example, options({14}) sets index
    // 13, which gives a V, twelve F, a V and then 28 F.
    for (int p : on)
        s[p - 1] = QLatin1Char('V');
    return s;
}

// What "&Imprimir" of the order windows prints by: the document printed (PEDIDO), the print model,
// the options and the companion sheets switched on.
QString printParameters(int model, std::initializer_list<int> on = {}, bool companions = false, bool manifest = false) {
    // One switch drives the six companion columns together through the repeated %3, while the
    // manifest has its own flag in %4. A case that wants the manifest can so have it without the
    // other sheets.
    const QString flag = companions ? QStringLiteral("1") : QStringLiteral("0");
    // The text is the SET list that fromOrderWindow puts after UPDATE PARAM. The first arg() fills
    // %1 with the model, and the second fills %2 to %4 in one pass. For example,
    // printParameters(2, {14}) gives N_DIAS_LIM = 2, a CONTROLE with positions 1 and 14 on, and
    // '0' in the columns after it.
    return QStringLiteral("PEDIDO = '1', N_DIAS_LIM = %1, CONTROLE = '%2', CONFERENCIA = '%3', RESUMO = '%3', CHECK_L = '%3', "
                          "CONTRATO = '%3', FORMA = '%3', OD_PRODUCAO = '%3', ROMANEIO = '%4'")
        .arg(model).arg(options(on), flag, manifest ? QStringLiteral("1") : QStringLiteral("0"));
}

// The slab window's item rows of a stored document, as its search leaves them: three slabs of two
// batches in two rooms.
void loadSlabItems(PrintFormsFixture& f, int document) {
    // The rows are written through a second connection in a transaction of their own, so they can
    // be committed here without touching any transaction the open window holds.
    auto other = f.t.attachAnother();
    db::Transaction tr(*other);
    // Rows left for user 1 go first; otherwise they would be printed among the three slabs below.
    db::Statement(tr, QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = 1")).execute();
    // The remainder k % 2 deals the slabs out. COD1 runs 901, 902, 903, ITEM_SERV gives 101, 100,
    // 101 and the room name ends in 1, 0, 1, so the first and third slabs share a batch and a room
    // and the second stands alone. The digit goes at the end of the long room name, which would
    // otherwise be the same for both rooms.
    for (int k = 1; k <= 3; ++k)
        insertWide(tr, QStringLiteral("X_MOVITEMP"),
                   {{QStringLiteral("COD1"), 900 + k}, {QStringLiteral("USUARIO"), 1}, {QStringLiteral("N_VENDAS"), document},
                    {QStringLiteral("COD_PRODUTO"), QStringLiteral("999999999")}, {QStringLiteral("ITEM_SERV"), 100 + k % 2},
                    {QStringLiteral("AMBIENTE"), wide(49) + QString::number(k % 2)}, {QStringLiteral("LINHA"), QStringLiteral("1")},
                    {QStringLiteral("TIPO_ITEM"), QStringLiteral("1")}, {QStringLiteral("I_VENDAS"), QVariant()}});
    // Until this commit the rows cannot be seen from the window's own connection, so it has to
    // come before openStoredDocument is called.
    tr.commit();
}

// An order window opened anew (it reads the parameters when it opens) on a stored document, as
// "Consultar" leaves it; then the command runs and the previews it shows are read.
template <class Window>
Pages fromOrderWindow(PrintFormsFixture& f, int document, const QString& parameters, int count,
                      const std::function<void(Window&)>& command) {
    // This must stay ahead of the window's construction, or the window would work with the former
    // parameters. The statement has no WHERE clause, so it sets the columns in the whole table.
    f.exec(QStringLiteral("UPDATE PARAM SET ") + parameters);
    // The search is played here: the document is loaded as choosing it there loads it.
    shell::registerWindow(QStringLiteral("TF_Consped"), {});
    // Both search names are registered with an empty maker whichever window is tested, which lets
    // one function serve the product and the slab windows.
    shell::registerWindow(QStringLiteral("TF_Conspedd"), {});
    // The window is built here and not by printedBy, because a stored document has to be opened in
    // it, through a scripted search, before the print command makes sense.
    Window w;
    activate(&w);
    // The answer to the search must be scripted before the click on BitBtn5 further down, since
    // that click opens the search and the handler runs inside it. The handler does two things in
    // order: it puts the document's rows where the window reads them, then tells the window to
    // open the document.
    f.scripted.modal().expect({}, [&](QDialog&) {
        // The choice is made at compile time from the window's type. The slab window gets the item
        // rows written by loadSlabItems; the other gets its document from DocumentLoader, on the
        // data module's own database.
        if constexpr (std::is_same_v<Window, TF_Vendasd>)
            loadSlabItems(f, document);
        else
            EXPECT_TRUE(order_printing::DocumentLoader(f.dm->IBDatabase1()).load(document));
        // This comes after the loading because the window opens the document from the rows just
        // prepared. A refusal is recorded as a failure, but the run goes on to the print command.
        EXPECT_TRUE(w.openStoredDocument(document));
    });
    click(w.BitBtn5());
    // The script is checked before anything is printed, so that a search which did not open is
    // reported as such and not as a missing or empty form later on.
    f.scripted.verify();
    // The command may click several things, and the count covers the previews of all of them
    // together. The product confirmation with its companion sheets gives 7 from one click, for
    // instance.
    Pages pages = f.previews(count, [&] { command(w); });
    // The window is closed while the fixture and its database are still there; the pages are
    // already held by value.
    w.close();
    return pages;
}

// The same button prints every product quote and confirmation. Which form comes out follows from
// the document and the parameters: the quote with model 3 gives TF_Impedido_b, and the order with
// the companions on gives seven documents.
Pages productOrderPrint(PrintFormsFixture& f, int document, const QString& parameters, int count) {
    return fromOrderWindow<TF_Vendas>(f, document, parameters, count, [](TF_Vendas& w) { click(w.BitBtn6()); });
}

// The command is a parameter here because some slab sheets come from a menu action and not from
// BitBtn6. Passing a command replaces the default click, it does not add to it, so the count must
// then cover that command's previews alone.
Pages slabOrderPrint(PrintFormsFixture& f, int document, const QString& parameters, int count,
                     const std::function<void(TF_Vendasd&)>& command = [](TF_Vendasd& w) { click(w.BitBtn6()); }) {
    return fromOrderWindow<TF_Vendasd>(f, document, parameters, count, command);
}

// A form of the order window shown by its name, after "&Imprimir" built the work rows it reads.
Pages productOrderForm(PrintFormsFixture& f, int document, const QString& form) {
    // Two previews are expected: the click shows the model 1 form of the document and builds the
    // work rows, then showPrintForm shows the named form from those rows. Both are returned and
    // checked. Without the click the named form would have no rows prepared for it.
    return fromOrderWindow<TF_Vendas>(f, document, printParameters(1), 2, [&form](TF_Vendas& w) {
        click(w.BitBtn6());
        orders_products::showPrintForm(form, w);
    });
}

// The price tables window with a table chosen, every column of it on.
Pages priceTable(PrintFormsFixture& f, int table, bool rawMaterial = false) {
    // The number picks the table: 0 the price list, 1 the complete sheet, 2 the cost table and 3
    // the resale products. The raw material choice is clicked before the table is picked; the cost
    // table is the one case that asks for it.
    return printedBy<TF_Precos>(f, [](TF_Precos& w) { return w.SpeedButton5(); }, [=](TF_Precos& w) {
        if (rawMaterial)
            click(w.RadioButton3());
        click(w.reportChoice(table));
    });
}

// The slab stock window on the widest product, with the options given ticked.
Pages slabStock(PrintFormsFixture& f, std::initializer_list<QCheckBox* (TF_Relestoqued::*)() const> ticked,
                QPushButton* (TF_Relestoqued::*print)() const = &TF_Relestoqued::BitBtn1) {
    // The boxes come as pointers to the window's accessors, since no window exists when the caller
    // lists them. Capturing the initializer_list copies a view and not its elements, which live
    // until the call to slabStock ends. The lambda runs within that call and must not be kept for
    // later.
    return printedBy<TF_Relestoqued>(f, [print](TF_Relestoqued& w) { return (w.*print)(); }, [ticked](TF_Relestoqued& w) {
        // The report covers the product the window's query stands on, so the query is moved to the
        // product that owns the wide slabs before any option is ticked.
        EXPECT_TRUE(w.Qy_Produtos().locate(QStringLiteral("CODIGO"), kWideProduct));
        for (auto box : ticked)
            click((w.*box)());
    });
}

// The labels of the batch of slabs in one layout, as "&Imprimir Etiquetas" shows them.
Pages slabLabels(PrintFormsFixture& f, purchasing_stock::SlabLabelLayout layout) {
    // The sheet is made directly from the batch's slabs, with the layout given as an argument, so
    // the eight layouts can be tried without setting up the option that selects each one. The
    // query is held by the fixture and must remain open until run() has read it.
    db::Query& slabs = f.rows(QStringLiteral("SELECT NUMERO, DESCRICAO, CAVALETE, COMP, ALTURA, NLOTE, SEQU FROM CHAPA "
                                             "WHERE ENTRADA = %1 ORDER BY CODIGO").arg(kWideBatch));
    const QString name = wide(60);
    auto sheet = purchasing_stock::makeSlabLabels(layout, slabs, {name, name}, QString());
    return {sheet->run()};
}

// The account statement window on the wide account over the year of the rows, the options given
// ticked, printed.
Pages statement(PrintFormsFixture& f, bool cashFlow) {
    // One window and one button give two forms. With the cash flow box off the statement
    // TF_Extcon1 is printed, with it on TF_Relfluxo; the period, the account and the cheque option
    // are the same for both.
    return printedBy<TF_Extcon>(f, [](TF_Extcon& w) { return w.Imprimir(); }, [cashFlow](TF_Extcon& w) {
        testsupport::replaceText(w.MaskEdit1(), QStringLiteral("01/01/2024"));
        testsupport::replaceText(w.MaskEdit2(), QStringLiteral("31/12/2024"));
        // This box is cleared explicitly, ahead of choosing the account, so that the case does not
        // depend on how the window opens.
        w.CaixaGeral()->setChecked(false);
        // The account is chosen by its key and not by the text the list shows, so the case holds
        // however wide the description is.
        w.DBLookupComboBox1()->setKeyValue(kWideAccount);
        w.ChequePre()->setChecked(true);
        w.FluxoCaixa()->setChecked(cashFlow);
    });
}

// The newer payables window over the year of the bills.
template <class Pick>
Pages newerPayables(PrintFormsFixture& f, Pick button, int bill = 0) {
    // The button comes as a template parameter so that callers can pass a plain lambda; printedBy
    // turns it into its own function type. A bill of 0 means no bill in particular, which suits
    // the listing, while the receipt asks for bill 2.
    return printedBy<TfrmPagar>(f, button, [bill](TfrmPagar& w) {
        w.edtDataIni->setDate(QDate(2024, 1, 1));
        w.edtDataFim->setDate(QDate(2024, 12, 31));
        // The search has to follow both dates, as it is what brings the bills of that period into
        // the query used below.
        click(w.btnPesquisar);
        if (bill) {
            // The bill is looked for in the data module's query, which the window shares, and
            // after the search, because a new search would move the query off the row. A receipt
            // prints the bill it stands on.
            EXPECT_TRUE(DM()->qrPagar->locate(QStringLiteral("CODIGO"), bill));
        }
    });
}

// A settlement window listing every bill of the year, printed.
template <class Window>
Pages settlement(PrintFormsFixture& f) {
    // TF_Bpagar and TF_Bpagar01 have no common base in use here. The template relies on both
    // giving the same names to the print button, the two dates and the third radio button, so
    // renaming one of these in either window stops this from compiling.
    return printedBy<Window>(f, [](Window& w) { return w.BitBtn3(); }, [](Window& w) {
        w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
        w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
        click(w.RadioButton3());
    });
}

// Both variants print from the same window and the same cost centre; the chart of accounts box is
// the one thing that differs between them.
Pages costCentres(PrintFormsFixture& f, bool byChart) {
    return printedBy<TfrmCentroCustoRelatorio>(f, [](TfrmCentroCustoRelatorio& w) { return w.btnImprimir; },
                                               [byChart](TfrmCentroCustoRelatorio& w) {
                                                   w.edtDataIni->setDate(QDate(2024, 1, 1));
                                                   w.edtDataFim->setDate(QDate(2024, 12, 31));
                                                   // Finding the cost centre in the list of available
                                                   // ones only moves to it. The click on btnAdicionar
                                                   // after it is what adds the centre to the report, so
                                                   // the two steps must stay in this order.
                                                   EXPECT_TRUE(w.picker->available().locate(QStringLiteral("CCUCODIGO"), 99999));
                                                   click(w.picker->btnAdicionar);
                                                   if (byChart)
                                                       click(w.chkPlanoContas);
                                               });
}

// The receivables report over the year of the instalments, the option given ticked.
Pages receivablesReport(PrintFormsFixture& f, QCheckBox* (TF_Ctarec::*option)() const = nullptr) {
    // The period covers 2024 and 2025, where the payables helpers take 2024 alone. Narrowing it
    // would drop the instalments due in the second year and leave the report shorter than
    // intended.
    return printedBy<TF_Ctarec>(f, [](TF_Ctarec& w) { return w.cmdImprimir(); }, [option](TF_Ctarec& w) {
        w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
        w.MaskEdit2()->setText(QStringLiteral("31/12/2025"));
        // With no option the pointer is null and must not be called; the window then prints the
        // plain TF_Ctarec1.
        if (option)
            click((w.*option)());
    });
}

// The stored receipt found by the receipts window's search and printed.
Pages receipt(PrintFormsFixture& f) {
    // The window prints the receipt that its search has loaded, so the whole search is played in
    // the preparation and the print click comes after it.
    return printedBy<TF_Recibos>(f, [](TF_Recibos& w) { return w.BtImprimir(); }, [&f](TF_Recibos& w) {
        // The answer is scripted before the click that opens the search, and the dialog is
        // accepted with nothing typed in it.
        f.scripted.modal().expect({}, [](QDialog& d) { d.accept(); });
        click(w.BtPesquisar());
    });
}

// A window of received cheques over the year of the cheques.
template <class Window>
Pages receivedCheques(PrintFormsFixture& f) {
    // No search button is clicked in these windows. The settle() at the end gives them the chance
    // to react to the new dates before the print click arrives.
    return printedBy<Window>(f, [](Window& w) { return w.BtImprimir(); }, [](Window& w) {
        w.MaskEdit1()->setDate(QDate(2024, 1, 1));
        w.MaskEdit2()->setDate(QDate(2024, 12, 31));
        testsupport::settle();
    });
}

// The production order window standing on the products order and its production order.
Pages production(PrintFormsFixture& f, const std::function<void(TF_Ordprod&)>& command) {
    // This does not go through printedBy, because the commands need the window already standing on
    // an order and click several buttons of their own while the preview is awaited.
    TF_Ordprod w;
    activate(&w);
    // Pending events are let through first so that the window has finished opening before its
    // query is searched; the second settle() lets whatever follows the current order catch up
    // before the command runs.
    testsupport::settle();
    EXPECT_TRUE(w.Qy_Movimento().locate(QStringLiteral("CODIGO"), kWideOrder));
    testsupport::settle();
    // Everything the command does happens while one preview is awaited, so its earlier clicks must
    // not open a preview themselves.
    Pages pages = f.previews(1, [&] { command(w); });
    w.close();
    return pages;
}

// A period report over the year of the rows: "&Processar", then "Imprimir".
template <class Window>
Pages periodReport(PrintFormsFixture& f, const std::function<void(Window&)>& prepare = {}) {
    // These windows work in two steps: BitBtn2 computes the report and BitBtn3 prints what was
    // computed. The first is clicked in the preparation below and the second by printedBy, which
    // keeps them in that order.
    return printedBy<Window>(f, [](Window& w) { return w.BitBtn3(); }, [&prepare](Window& w) {
        w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
        w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
        // The extra options go in after the period and before the processing, since an option
        // ticked later would miss the rows already computed.
        if (prepare)
            prepare(w);
        click(w.BitBtn2());
        testsupport::settle();
    });
}

// A person's period window: the person's code accepted, the year, "&Imprimir".
template <class Window>
Pages personPeriod(PrintFormsFixture& f, int person, const std::function<void(Window&)>& prepare = {}) {
    // Unlike periodReport there is no processing step: BitBtn1 prints straight from the fields.
    // The lambda captures by reference, which holds because it runs before this function returns.
    return printedBy<Window>(f, [](Window& w) { return w.BitBtn1(); }, [&](Window& w) {
        w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
        w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
        // A person of 0 leaves the code field untouched, which is how the R.T. payable is printed
        // for nobody in particular.
        if (person) {
            testsupport::replaceText(w.Edit1(), QString::number(person));
            // Typing the code is not enough; the Return key makes the window accept it, and
            // settle() lets that finish before the options are set and the report is printed.
            testsupport::pressKey(w.Edit1(), Qt::Key_Return);
            testsupport::settle();
        }
        if (prepare)
            prepare(w);
    });
}

// The table is built once, at the first call, and handed out by reference. The functions in it do
// not run at that point. A row's place also gives the number in its test name, counted from 0, so
// a row put in the middle renumbers the tests after it, while one added at the end leaves the
// names as they are.
const std::vector<PrintCase>& everyForm() {
    static const std::vector<PrintCase> cases = {
        // ---- registers
        {"TF_Printcli, the customer's record sheet",
         [](PrintFormsFixture& f) { return formOf<TF_Printcli>(f.rows(QStringLiteral("SELECT * FROM CLIENTES"))); }},
        {"TF_Printfun, the employee's record sheet",
         [](PrintFormsFixture& f) { return formOf<TF_Printfun>(f.rows(QStringLiteral("SELECT * FROM FUNCIONARIOS"))); }},
        {"TF_Rexame, the employees' examinations", [](PrintFormsFixture& f) { return formOf<TF_Rexame>(f.transaction()); }},
        {"TF_Relpatri, the patrimony list",
         [](PrintFormsFixture& f) { return formOf<TF_Relpatri>(f.rows(QStringLiteral("SELECT * FROM PATRIMONIO")), f.transaction()); }},
        {"TfrmEtiqueta, the mailing labels",
         [](PrintFormsFixture& f) {
             // The mailing labels and the birthday list share this window and its print button;
             // the choice clicked in the preparation decides which form appears.
             return printedBy<TF_Mdireta1>(f, [](TF_Mdireta1& w) { return w.printButton(); },
                                           [](TF_Mdireta1& w) { click(w.labelsButton()); });
         }},
        {"TfrmEtiqueta1, the birthday list",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Mdireta1>(f, [](TF_Mdireta1& w) { return w.printButton(); },
                                           [](TF_Mdireta1& w) { click(w.listButton()); });
         }},
        {"TF_Relcli, the customers' address list",
         [](PrintFormsFixture& f) { return printedBy<TF_Relcli>(f, [](TF_Relcli& w) { return w.printButton(); }); }},
        {"TF_Relfor, the suppliers' address list",
         [](PrintFormsFixture& f) { return printedBy<TF_Relfor>(f, [](TF_Relfor& w) { return w.printButton(); }); }},
        {"TF_Relarquiteto, the architects' address list",
         [](PrintFormsFixture& f) { return printedBy<TF_Relarquiteto>(f, [](TF_Relarquiteto& w) { return w.printButton(); }); }},
        {"TF_Relcont, the contacts' address list",
         [](PrintFormsFixture& f) { return printedBy<TF_Relcont>(f, [](TF_Relcont& w) { return w.printButton(); }); }},

        // ---- product orders: the quote of each model, the confirmation and the companion sheets
        {"TF_Impedido, the quote of model 1", [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(1), 1); }},
        {"TF_Impedido_a, the quote of model 2", [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(2), 1); }},
        {"TF_Impedido_b, the quote of model 3", [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(3), 1); }},
        {"TF_impedido_c, the quote of model 4", [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(4), 1); }},
        {"TF_impedido_d, the quote of model 5", [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(5), 1); }},
        {"TF_Impedido_e, the quote of model 6", [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(6), 1); }},
        {"TF_Impedido_im, the dot-matrix quote",
         [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(1, {16}), 1); }},
        {"TF_Impedido_a, the quote of model 2 on pre-printed paper",
         [](PrintFormsFixture& f) { return productOrderPrint(f, kWideQuote, printParameters(2, {14}), 1); }},
        {"TF_Impevenda_a, the confirmation, with TF_Conferencia, TF_Resumo, TF_Check_L, TF_Normas, TF_Conven and TF_Contpro",
         [](PrintFormsFixture& f) { return productOrderPrint(f, kWideOrder, printParameters(1, {}, true), 7); },
         "order-confirmation-widest-page"},
        {"TF_Impevenda_a, the confirmation on pre-printed paper",
         [](PrintFormsFixture& f) { return productOrderPrint(f, kWideOrder, printParameters(1, {14}), 1); }},
        {"TF_Impevenda_im, the dot-matrix confirmation",
         [](PrintFormsFixture& f) { return productOrderPrint(f, kWideOrder, printParameters(1, {16}), 1); }},
        {"TF_Impedido_f, the quote by sets", [](PrintFormsFixture& f) { return productOrderForm(f, kWideQuote, QStringLiteral("TF_Impedido_f")); }},
        {"TF_Comparativo, quoted and produced", [](PrintFormsFixture& f) { return productOrderForm(f, kWideOrder, QStringLiteral("TF_Comparativo")); }},
        {"TF_Romaneio, the delivery manifest",
         [](PrintFormsFixture& f) {
             // The manifest comes from a menu action and not from the print button, so BitBtn6 is
             // not clicked and one preview is expected. The companion sheets stay off and the
             // manifest's own parameter is on.
             return fromOrderWindow<TF_Vendas>(f, kWideOrder, printParameters(1, {}, false, true), 1,
                                               [](TF_Vendas& w) { w.ImpressodeRomaneiosemordemdeproduo1()->trigger(); });
         },
         "manifest-widest-page"},
        {"TF_Relped, the list of the quote and order search",
         [](PrintFormsFixture& f) { return formOf<TF_Relped>(f.rows(QStringLiteral("SELECT * FROM MOVIMENTO WHERE ID IS NULL ORDER BY CODIGO"))); }},
        {"TF_Relpedd, the list of the slab quote and order search",
         [](PrintFormsFixture& f) { return formOf<TF_Relpedd>(f.rows(QStringLiteral("SELECT * FROM MOVIMENTO WHERE ID = '1' ORDER BY CODIGO"))); }},
        {"TF_Normas, the rules sheet from the pop-up menu",
         [](PrintFormsFixture& f) {
             // The companion sheets are off in the parameters, so the one preview counted here can
             // come from the menu action alone.
             return fromOrderWindow<TF_Vendas>(f, kWideOrder, printParameters(1), 1, [](TF_Vendas& w) { w.Normasparaexecuodopedido1()->trigger(); });
         }},

        // ---- purchasing and stock
        {"TF_Relpedfab, the purchase order sent to the supplier",
         [](PrintFormsFixture& f) {
             // The heading is filled by hand, as the purchase window would pass it, and the items
             // come from the work table of user 1. The form can so be tested without going through
             // the window.
             PrintedPurchase d;
             d.kind = purchasing_stock::PurchaseKind::Product;
             d.statusText = QStringLiteral("ORÇAMENTO APROVADO");
             d.number = QString::number(kWidePurchase);
             d.supplierCode = QString::number(kWideSupplier);
             d.supplierName = wide(40);
             d.date = kWideDay;
             d.prazo = d.condicao = wide(100);
             // The totals reach the form as finished text, so their width is set by writing the
             // text itself: thirteen digits before the comma, with their separators, and two after
             // it.
             d.totalProdutos = d.totalFrete = d.valorTotal = QStringLiteral("9.999.999.999.999,99");
             d.usuario = d.aprovador = wide(30);
             d.occurrence = wide(100);
             d.codeColumn = QStringLiteral("F");
             db::Query& work = f.rows(QStringLiteral("SELECT * FROM X_AMX_ENTRADA1 WHERE USUARIO = 1 ORDER BY CODIGO"));
             return formOf<TF_Relpedfab>(d, work, f.transaction());
         }},
        {"TF_Precos1, the price list", [](PrintFormsFixture& f) { return priceTable(f, 0); }},
        {"TF_Relcomp, the complete product sheet", [](PrintFormsFixture& f) { return priceTable(f, 1); }},
        {"TF_Rbalanco, the cost table", [](PrintFormsFixture& f) { return priceTable(f, 2, true); }},
        {"TF_Insumos, the resale products' control", [](PrintFormsFixture& f) { return priceTable(f, 3); }},
        {"TF_Movestoque1, the slab movement",
         [](PrintFormsFixture& f) {
             // The product, then the period, then executar, then the print: executar works on the
             // product and dates it finds, so neither may be set after it.
             return printedBy<TF_Movestoque>(f, [](TF_Movestoque& w) { return w.imprimir(); }, [](TF_Movestoque& w) {
                 EXPECT_TRUE(w.Qy_Produtos().locate(QStringLiteral("CODIGO"), kWideProduct));
                 w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
                 w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
                 click(w.executar());
             });
         }},
        {"TF_Movestoquel1, the stock by product",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Movestoquel>(f, [](TF_Movestoquel& w) { return w.imprimir(); }, [](TF_Movestoquel& w) {
                 // Just the closing date is set in this window, and no product is chosen, as the
                 // report lists the stock of all products.
                 w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
                 click(w.executar());
             });
         }},
        {"TF_Relchapa, the slabs of a product", [](PrintFormsFixture& f) { return slabStock(f, {}); }},
        {"TF_Relchapa, the slabs of a product at cost", [](PrintFormsFixture& f) { return slabStock(f, {&TF_Relestoqued::CheckBox4}); }},
        {"TF_Relchapacb, the slabs with their bar codes", [](PrintFormsFixture& f) { return slabStock(f, {&TF_Relestoqued::CheckBox5}); }},
        {"TF_Relestoque1d, the slab stock summary", [](PrintFormsFixture& f) { return slabStock(f, {&TF_Relestoqued::CheckBox3}); }},
        {"TF_Relconf, the slab check list",
         [](PrintFormsFixture& f) {
             // The check list has its own print button, BitBtn7, and BitBtn5 must be clicked
             // before it with the product already found. This is why the case does not use
             // slabStock.
             return printedBy<TF_Relestoqued>(f, [](TF_Relestoqued& w) { return w.BitBtn7(); }, [](TF_Relestoqued& w) {
                 EXPECT_TRUE(w.Qy_Produtos().locate(QStringLiteral("CODIGO"), kWideProduct));
                 click(w.BitBtn5());
             });
         }},
        {"TF_Relestoque1, the stock situation",
         [](PrintFormsFixture& f) { return printedBy<TF_Relestoque>(f, [](TF_Relestoque& w) { return w.BitBtn1(); }); }},
        {"TF_Relestoque1, the counting sheet at cost",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Relestoque>(f, [](TF_Relestoque& w) { return w.BitBtn1(); }, [](TF_Relestoque& w) {
                 click(w.CheckBox1());
                 click(w.CheckBox3());
             });
         }},
        {"TF_Relsai1, the entry report",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Relsai>(f, [](TF_Relsai& w) { return w.BitBtn3(); }, [](TF_Relsai& w) {
                 w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
                 w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
             });
         }},
        {"LooseLabels, the loose price labels",
         [](PrintFormsFixture& f) {
             // The labels need a product in the window first. The search window is scripted by
             // name before BitBtn1 opens it, and the value box is then ticked so that the price is
             // printed too.
             return printedBy<TF_Impetio>(f, [](TF_Impetio& w) { return w.BitBtn31(); }, [&f](TF_Impetio& w) {
                 f.scripted.modal().expect(QStringLiteral("F_Pesqproe"), [](QDialog& d) { d.accept(); });
                 click(w.BitBtn1());
                 click(w.chkComValor());
             });
         }},
        {"SoldSlabsReport, the sold slabs of a batch",
         [](PrintFormsFixture& f) {
             return printedBy<TfrmRelChapasVendidas>(f, [](TfrmRelChapasVendidas& w) { return w.btnRelatorio(); },
                                                     [](TfrmRelChapasVendidas& w) {
                                                         w.edtDataIni()->setDate(QDate(2024, 1, 1));
                                                         w.edtDataFim()->setDate(QDate(2024, 12, 31));
                                                         // The batch number narrows the period to the wide
                                                         // batch. It has to be in the field before
                                                         // btnPesquisar is clicked, because the report prints
                                                         // the result of that search.
                                                         w.edtNumeroLote()->setText(QString::number(kWideBatch));
                                                         click(w.btnPesquisar());
                                                     });
         }},
        {"TF_Impeti, the slab labels of option 36", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::Impeti); }},
        {"TF_Impetie, the slab labels of option 37", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::Impetie); }},
        {"TF_Impetin, the slab labels of option 38", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::Impetin); }},
        {"TF_Impetim, the slab labels of option 42", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::Impetim); }},
        {"RelEtiquetaImp, the slab labels of model 6", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::EtiquetaImp); }},
        {"relEtiqMod7, the slab labels of model 7", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::EtiqMod7); }},
        {"relEtiqueta100x17duasColunas, the slab labels of model 8", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::Etiqueta100x17); }},
        {"TF_Imp_Belcor, the slab labels of the exclusive layout", [](PrintFormsFixture& f) { return slabLabels(f, purchasing_stock::SlabLabelLayout::ImpBelcor); }},

        // ---- accounts and payables
        {"TF_Relconta, the account balances",
         [](PrintFormsFixture& f) { return printedBy<TF_Disponibilidade>(f, [](TF_Disponibilidade& w) { return w.BitBtn1(); }); }},
        {"TF_Relplano, the expense chart",
         [](PrintFormsFixture& f) { return printedBy<TF_PlconD>(f, [](TF_PlconD& w) { return w.printButton(); }); }},
        {"TF_Relctap1, the bills of the period by chart",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Relctap>(f, [](TF_Relctap& w) { return w.BitBtn1(); }, [](TF_Relctap& w) {
                 click(w.RadioButton3());
                 w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
                 w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
             });
         }},
        {"TF_Relctap1, the bills of the period by supplier",
         [](PrintFormsFixture& f) {
             // The same steps as the listing by chart, with CheckBox1 ticked at the end to group
             // by supplier.
             return printedBy<TF_Relctap>(f, [](TF_Relctap& w) { return w.BitBtn1(); }, [](TF_Relctap& w) {
                 click(w.RadioButton3());
                 w.MaskEdit1()->setText(QStringLiteral("01/01/2024"));
                 w.MaskEdit2()->setText(QStringLiteral("31/12/2024"));
                 click(w.CheckBox1());
             });
         }},
        {"TF_Extcon1, the account statement", [](PrintFormsFixture& f) { return statement(f, false); }},
        {"TF_Relfluxo, the cash flow", [](PrintFormsFixture& f) { return statement(f, true); }},
        {"TF_Situacao1, the financial situation",
         [](PrintFormsFixture& f) {
             // The list is declared outside because the preview is read inside the handler of a
             // modal window, and the pages have to survive it. printedBy does not fit: the print
             // button belongs to that modal window and not to TF_Extcon, which just supplies the
             // period.
             Pages pages;
             TF_Extcon w;
             activate(&w);
             testsupport::replaceText(w.MaskEdit1(), QStringLiteral("01/01/2024"));
             testsupport::replaceText(w.MaskEdit2(), QStringLiteral("31/12/2024"));
             f.scripted.modal().expect(QStringLiteral("F_Situacao"), [&](QDialog& d) {
                 // The cast is to a reference, so a dialog of another type throws and fails the
                 // case instead of being used as if it were the right one.
                 auto& s = dynamic_cast<TF_Situacao&>(d);
                 click(s.Processar());
                 // The preview is awaited from within the modal window, after its processing,
                 // since the window is open only while this handler runs.
                 pages = f.previews(1, [&] { click(s.Imprimir()); });
             });
             // The handler above runs during this click, so the pages are filled by the time it
             // returns. Should it not run, the list stays empty and the test fails on that.
             click(w.Situacao());
             return pages;
         }},
        {"TF_Rbpagar, the bills of the settlement", [](PrintFormsFixture& f) { return settlement<TF_Bpagar>(f); }},
        {"TF_Rbpagar, the bills of the settlement with received cheques", [](PrintFormsFixture& f) { return settlement<TF_Bpagar01>(f); }},
        {"PayablesReceipt, the receipt of a bill paid",
         [](PrintFormsFixture& f) { return newerPayables(f, [](TfrmPagar& w) { return w.btnRecibo; }, 2); }},
        {"BillListing, the newer payables' listing",
         [](PrintFormsFixture& f) { return newerPayables(f, [](TfrmPagar& w) { return w.btnRelatorio; }); }},
        {"TfrmCentroCustoRelatorio, the cost centres' bills", [](PrintFormsFixture& f) { return costCentres(f, false); }},
        {"TfrmCentroCustoRelatorio, the cost centres' bills by chart", [](PrintFormsFixture& f) { return costCentres(f, true); }},

        // ---- receivables and cheques
        {"TF_Ctarec1, the receivables report", [](PrintFormsFixture& f) { return receivablesReport(f); }},
        {"TF_Ctarec1a, the compact receivables report", [](PrintFormsFixture& f) { return receivablesReport(f, &TF_Ctarec::CheckBox5); }},
        {"TF_Ctarec1, the receivables report by seller", [](PrintFormsFixture& f) { return receivablesReport(f, &TF_Ctarec::CheckBox3); }},
        {"TF_Ctarec3, the receivables totalled by customer", [](PrintFormsFixture& f) { return receivablesReport(f, &TF_Ctarec::CheckBox4); }},
        {"TF_Chequepre1, the cheques issued",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Chequepre>(f, [](TF_Chequepre& w) { return w.BitBtn2(); }, [](TF_Chequepre& w) {
                 // The digits are typed without slashes, unlike the other windows, and the field's
                 // mask puts them in their places.
                 testsupport::replaceText(w.MaskEdit1(), QStringLiteral("01012024"));
                 testsupport::replaceText(w.MaskEdit2(), QStringLiteral("31122024"));
                 // Moving the focus to another field makes the window take the date as finished,
                 // as when a user leaves the field. It comes before the choice of RadioButton3,
                 // which lists the cheques of that period.
                 testsupport::focus(w.Edit1());
                 testsupport::settle();
                 click(w.RadioButton3());
             });
         }},
        {"TF_Rconsch, the cheques received", [](PrintFormsFixture& f) { return receivedCheques<TF_Consch>(f); }},
        {"TF_Relche, the cheques' destinations", [](PrintFormsFixture& f) { return receivedCheques<TF_Destch>(f); }},
        {"TF_Recibos1, the receipt", [](PrintFormsFixture& f) { return receipt(f); }},
        {"TF_Recibos1, the receipt on pre-printed paper",
         [](PrintFormsFixture& f) {
             // The parameters are changed before receipt() opens the window. Each test has its own
             // fixture and copy of the database, so the plain receipt case above is not affected,
             // whatever the order they run in.
             f.exec(QStringLiteral("UPDATE PARAM SET CONTROLE = '%1', NVIAS = 96").arg(options({14})));
             return receipt(f);
         }},
        {"TF_Idupli, the duplicata of an instalment",
         [](PrintFormsFixture& f) {
             // The form takes two open queries, the instalment and its customer. Instalment 14 is
             // chosen from the order, so the number printed has two digits.
             return formOf<TF_Idupli>(f.rows(QStringLiteral("SELECT * FROM CONTASR WHERE C_VENDA = %1 AND SEQU = %2").arg(kWideOrder).arg(kWideInstalments)),
                                      f.rows(QStringLiteral("SELECT * FROM CLIENTES WHERE CLI_NUMERO = %1").arg(kWideCustomer)));
         }},

        // ---- production, delivery and installation
        {"TF_Improd, the production order's shop floor sheet",
         [](PrintFormsFixture& f) {
             // The fixture is captured by reference because the command scripts an answer on it
             // while production() is already waiting for the preview.
             return production(f, [&f](TF_Ordprod& w) {
                 click(w.BitBtn(4));   // the order's production orders, where their sheet is printed
                 testsupport::settle();
                 // The question comes up during the click on BitBtn(8), so the answer must be
                 // scripted first. The text has to match what the window asks.
                 f.scripted.messages().expectConfirmation(QStringLiteral("Confirma este medidor?"), ui::Button::Yes);
                 click(w.BitBtn(8));
             });
         }},
        {"TF_Relordprod, the production orders' list",
         [](PrintFormsFixture& f) {
             return production(f, [](TF_Ordprod& w) {
                 // The list is chosen first and given time to load; BitBtn(16) then prints what is
                 // shown.
                 click(w.RadioButton(6));
                 testsupport::settle();
                 click(w.BitBtn(16));
             });
         }},
        {"TF_Impedido_rm, the delivery order",
         [](PrintFormsFixture& f) {
             // The header is put together from the stored rows, as the delivery window would pass
             // it, and the form reads the remaining data through the transaction. A column missing
             // from a row would give an empty text and not an error, so a misspelt name shows up
             // as a blank on the form.
             const QVariantMap delivery = f.firstRow(QStringLiteral("SELECT * FROM MOVENTREGA WHERE CODIGO = %1").arg(kWideDelivery));
             ImpedidoRmHeader h;
             h.orcOrigem = delivery.value(QStringLiteral("ORC_ORIGEM")).toString();
             h.codigo = kWideDelivery;
             h.exceptional = true;
             h.deliveredOn = kWideDay;
             h.data = QStringLiteral("15/03/2024");
             h.customerName = delivery.value(QStringLiteral("NOMCLI")).toString();
             h.cliente = order_printing::readCustomer(f.transaction(), QString::number(kWideCustomer));
             const QVariantMap architect = f.firstRow(QStringLiteral("SELECT * FROM ARQUITETO"));
             h.arquiteto = architect.value(QStringLiteral("DESCRICAO")).toString();
             h.arquitetoCelular = architect.value(QStringLiteral("CELULAR")).toString();
             h.arquitetoTelefone = architect.value(QStringLiteral("TELEFONE")).toString();
             h.entrega = f.firstRow(QStringLiteral("SELECT ENTREGA FROM TEXTOS")).value(QStringLiteral("ENTREGA")).toString();
             return formOf<TF_Impedido_rm>(h, f.transaction());
         }},
        {"TF_Relcolo1, the installer's statement",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Relcolo>(f, [](TF_Relcolo& w) { return w.BtImprimir(); }, [](TF_Relcolo& w) {
                 // The installer's code is typed and accepted with Return, and the window is left
                 // to settle before the dates are typed, so that whatever it does on accepting the
                 // code cannot undo them.
                 testsupport::replaceText(w.EdColocador(), QString::number(kWideInstaller));
                 testsupport::pressKey(w.EdColocador(), Qt::Key_Return);
                 testsupport::settle();
                 testsupport::replaceText(w.EdInicio(), QStringLiteral("01/01/2024"));
                 testsupport::replaceText(w.EdFim(), QStringLiteral("31/12/2024"));
             });
         }},
        {"TF_Relter, the installers' address list",
         [](PrintFormsFixture& f) { return printedBy<TF_Relter>(f, [](TF_Relter& w) { return w.printButton(); }); }},
        {"TF_Impordcol, the installation order",
         [](PrintFormsFixture& f) {
             InstallationOrderSheet sheet;
             // The company is read into the sheet's own field, while the customer is returned and
             // assigned. The sheet must be complete before the form is made, as the form gets it
             // as an argument together with the items.
             order_printing::readCompany(f.transaction(), sheet.empresa);
             sheet.movimento = f.firstRow(QStringLiteral("SELECT * FROM MOVIMENTO WHERE CODIGO = %1").arg(kWideOrder));
             sheet.cliente = order_printing::readCustomer(f.transaction(), QString::number(kWideCustomer));
             sheet.colocacao = f.firstRow(QStringLiteral("SELECT COLOCACAO FROM TEXTOS")).value(QStringLiteral("COLOCACAO")).toString();
             return formOf<TF_Impordcol>(f.rows(QStringLiteral("SELECT * FROM MOVIMENTO1 WHERE N_VENDAS = %1").arg(kWideOrder)), sheet);
         }},
        {"TF_Ctrcolo, the installation control",
         [](PrintFormsFixture& f) {
             // The form reads the order and its items side by side, so each call to rows() must
             // give a query of its own; one shared query would lose the order as soon as the items
             // were opened.
             return formOf<TF_Ctrcolo>(f.rows(QStringLiteral("SELECT * FROM MOVIMENTO WHERE CODIGO = %1").arg(kWideOrder)),
                                       f.rows(QStringLiteral("SELECT * FROM MOVIMENTO1 WHERE N_VENDAS = %1").arg(kWideOrder)),
                                       f.transaction());
         }},
        {"TF_Medicao1, the measurement visit",
         [](PrintFormsFixture& f) { return formOf<TF_Medicao1>(f.firstRow(QStringLiteral("SELECT * FROM ORDMED")), f.transaction()); }},
        {"TF_Impmed1, the measurement field sheets",
         [](PrintFormsFixture& f) {
             // The two dates are texts for the heading and select nothing here: the query already
             // brings every measurement order.
             return formOf<TF_Impmed1>(f.rows(QStringLiteral("SELECT * FROM ORDMED")), QStringLiteral("01/01/2024"),
                                       QStringLiteral("31/12/2024"), f.transaction());
         }},
        {"TF_Impmed2, the measurement list",
         [](PrintFormsFixture& f) {
             return formOf<TF_Impmed2>(f.rows(QStringLiteral("SELECT * FROM ORDMED")), QStringLiteral("01/01/2024"),
                                       QStringLiteral("31/12/2024"), f.transaction());
         }},
        {"TF_Rboletim, the occurrence bulletin",
         [](PrintFormsFixture& f) {
             const QVariantMap b = f.firstRow(QStringLiteral("SELECT * FROM BOLETIM"));
             // A column the row does not have gives an empty text, so a wrong name here leaves a
             // blank in the bulletin instead of stopping the test.
             auto v = [&b](const char* column) { return b.value(QString::fromLatin1(column)).toString(); };
             // The values are matched to the fields by position, so their order must follow the
             // declaration of RboletimFields.
             RboletimFields fields{QStringLiteral("15/03/2024"), v("PEDIDO"), v("CODCLI"), v("CLIENTE"), v("ENDERECO"), v("VENDEDOR"),
                                   v("OCORRENCIA"), v("TEXTO"), v("COLOCADOR"), v("VISTORIADOR")};
             return formOf<TF_Rboletim>(fields, f.transaction());
         }},

        // ---- commissions and management reports
        {"TF_Relven1, the sales movement", [](PrintFormsFixture& f) { return periodReport<TF_Relven>(f); }},
        {"TF_Relvenda1, the sales by group", [](PrintFormsFixture& f) { return periodReport<TF_Relvenda>(f); }},
        {"TF_relvendam1, the marketing statistics", [](PrintFormsFixture& f) { return periodReport<TF_Relvendam>(f); }},
        {"TF_Relvenp1, the sales breakdown", [](PrintFormsFixture& f) { return periodReport<TF_Relvenp>(f); }},
        {"TF_Relvenpro1, the sales per product", [](PrintFormsFixture& f) { return periodReport<TF_Relvenpro>(f); }},
        {"TF_Relproducao, the production analysis", [](PrintFormsFixture& f) { return periodReport<TF_Relprodu>(f); }},
        {"TF_Movdia1, the financial movement", [](PrintFormsFixture& f) { return periodReport<TF_Movdia>(f); }},
        {"TF_Result_DRE1, the result statement",
         [](PrintFormsFixture& f) {
             // The four boxes are ticked before the processing that periodReport starts. Using
             // setChecked gives the same state however the window opens, where a click would turn
             // off a box already on.
             return periodReport<TF_Result_dre>(f, [](TF_Result_dre& w) {
                 for (QCheckBox* box : {w.CheckBox1(), w.CheckBox2(), w.CheckBox3(), w.CheckBox4()})
                     box->setChecked(true);
             });
         }},
        {"TF_Relcomi1, the sellers' commissions", [](PrintFormsFixture& f) { return periodReport<TF_Relcomi>(f); }},
        {"TF_Relcomi2, the sellers' orders",
         [](PrintFormsFixture& f) { return periodReport<TF_Relcomi>(f, [](TF_Relcomi& w) { w.CheckBox4()->setChecked(true); }); }},
        {"TF_Relarqui1, the architects' commissions", [](PrintFormsFixture& f) { return periodReport<TF_Relarqui>(f); }},
        {"TF_Relarqui2, the architects' orders",
         [](PrintFormsFixture& f) { return periodReport<TF_Relarqui>(f, [](TF_Relarqui& w) { w.CheckBox4()->setChecked(true); }); }},
        {"TF_Relmed1, the production by measurer", [](PrintFormsFixture& f) { return personPeriod<TF_Relmed>(f, kWideSeller - 1); }},
        {"TF_Relextraven1, the seller's statement", [](PrintFormsFixture& f) { return personPeriod<TF_Relextraven>(f, kWideSeller); }},
        {"TF_Relexarq1, the architect's statement", [](PrintFormsFixture& f) { return personPeriod<TF_Relexarqu>(f, 99999); }},
        {"TF_RelRTpg, the R.T. payable",
         [](PrintFormsFixture& f) {
             // No person is given, so the code field is left alone and CheckBox1 alone turns the
             // architect's statement into this report.
             return personPeriod<TF_Relexarqu>(f, 0, [](TF_Relexarqu& w) { w.CheckBox1()->setChecked(true); });
         }},
        {"TF_Relobra1, the job analysis",
         [](PrintFormsFixture& f) { return printedBy<TF_Relobra>(f, [](TF_Relobra& w) { return w.BitBtn1(); }); }},
        {"TF_Fatura1, the billing chart",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Fatura>(f, [](TF_Fatura& w) { return w.BitBtn2(); }, [](TF_Fatura& w) {
                 // List positions count from 0, so 0 and 11 are the first and the twelfth entries
                 // and the chart spans the whole of 2024. BitBtn1 computes it, and BitBtn2 prints
                 // it afterwards.
                 w.ComboBox1()->setCurrentIndex(0);
                 w.ComboBox2()->setCurrentText(QStringLiteral("2024"));
                 w.ComboBox3()->setCurrentIndex(11);
                 w.ComboBox4()->setCurrentText(QStringLiteral("2024"));
                 click(w.BitBtn1());
             });
         }},
        {"TF_Relan1, the credits and debits",
         [](PrintFormsFixture& f) {
             return printedBy<TF_Relan>(f, [](TF_Relan& w) { return w.BitBtn1(); }, [](TF_Relan& w) {
                 w.MaskEdit1()->setDate(QDate(2024, 1, 1));
                 w.MaskEdit2()->setDate(QDate(2024, 12, 31));
                 click(w.both());
             });
         }},

        // ---- slab orders
        {"TF_Impedido_dd, the slab quote", [](PrintFormsFixture& f) { return slabOrderPrint(f, kWideSlabQuote, printParameters(1), 1); }},
        {"TF_Impedido_im, the dot-matrix slab quote",
         [](PrintFormsFixture& f) { return slabOrderPrint(f, kWideSlabQuote, printParameters(1, {16}), 1); }},
        {"TF_Impevenda_dd, the slab confirmation, with TF_Resumod and TF_Check_L",
         [](PrintFormsFixture& f) { return slabOrderPrint(f, kWideSlabOrder, printParameters(1, {}, true), 3); }},
        {"TF_Impevenda_add, the slab confirmation by room", [](PrintFormsFixture& f) { return slabOrderPrint(f, kWideSlabOrder, printParameters(2), 1); }},
        {"TF_Impevenda, the slab confirmation with a measured line",
         [](PrintFormsFixture& f) { return slabOrderPrint(f, kWideSlabOrder, printParameters(5), 1); }},
        {"TF_Impevenda_dd, the slab confirmation on pre-printed paper",
         [](PrintFormsFixture& f) { return slabOrderPrint(f, kWideSlabOrder, printParameters(3, {14}), 1); }},
        {"TF_Resumod, the simple slab summary",
         [](PrintFormsFixture& f) {
             // The menu action takes the place of the print button here, so the confirmation is
             // not printed and the summary is the one preview counted.
             return slabOrderPrint(f, kWideSlabOrder, printParameters(1), 1, [](TF_Vendasd& w) { w.ImpressodoResumoSimples1()->trigger(); });
         }},
        {"TF_Romaneiod, the slab delivery manifest",
         [](PrintFormsFixture& f) {
             return slabOrderPrint(f, kWideSlabOrder, printParameters(1, {}, false, true), 1,
                                   [](TF_Vendasd& w) { w.ImpressodeRomaneiosemordemdeproduo1()->trigger(); });
         }},
        {"TF_Normasd, the slab rules sheet",
         [](PrintFormsFixture& f) {
             return slabOrderPrint(f, kWideSlabOrder, printParameters(1), 1, [](TF_Vendasd& w) { w.Normasparaexecu1()->trigger(); });
         }},
    };
    return cases;
}

// GoogleTest finds this function by the type of its argument, so it must stay in the namespace of
// PrintCase. Without it a failing parameter would be shown as raw bytes.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.form; }

// It carries the parameter and nothing else; the PrintFormsFixture is made in the test body, where
// it can be handed to the case's function.
class EveryPrintForm : public ::testing::TestWithParam<PrintCase> {};

TEST_P(EveryPrintForm, PrintsTheWidestValuesWholeInsideThePage) {
    // A new fixture for every case keeps the parameters and work rows one case changes from
    // reaching the next. It is declared before the documents and so outlives them.
    PrintFormsFixture f;
    const Pages docs = GetParam().print(f);
    // Without this check an empty list would skip the loop below and the case would pass with
    // nothing looked at.
    ASSERT_FALSE(docs.empty()) << GetParam().form;
    const QString pictures = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    // The first character tells whether the row names a picture, so the name may be empty but not
    // null. The page count is tested here as well because front() on an empty list of pages is
    // undefined, and the check in the loop comes too late for it.
    if (*GetParam().picture && !pictures.isEmpty() && docs.front().pageCount() > 0) {
        QDir().mkpath(pictures);
        EXPECT_TRUE(report::renderPage(docs.front().pages.front(), 96)
                        .save(pictures + QLatin1Char('/') + QString::fromLatin1(GetParam().picture) + QStringLiteral(".png")));
    }
    for (const report::Document& doc : docs) {
        // A document without pages ends the case at once, as there is nothing to search in it. The
        // checks after it record their failure and go on, so one run reports the faults of all the
        // companion sheets and not just the first.
        ASSERT_GT(doc.pageCount(), 0) << GetParam().form;
        // The wide rows reached the form.
        EXPECT_TRUE(doc.texts().join(QLatin1Char(' ')).contains(wide(8))) << GetParam().form << ": no wide value printed";
        // An empty list means the document passed. Otherwise each fault is printed on a line of
        // its own under the form's text.
        const QStringList faults = cutOrOutside(doc);
        EXPECT_TRUE(faults.isEmpty()) << GetParam().form << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Test names must be unique and made of letters, digits and underscores. The row's number makes
// them unique, since several rows share a form name, and any other character becomes an
// underscore. The first row, whose text starts with TF_Printcli and a comma, gives 0_TF_Printcli.
std::string caseName(const ::testing::TestParamInfo<PrintCase>& info) {
    std::string name;
    // The loop stops at the first comma, or at the end of a text that has none, which keeps the
    // description out of the name. The cast below is needed because isalnum is undefined for
    // negative values, and a plain char can be negative for accented letters.
    for (const char* c = info.param.form; *c && *c != ','; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return std::to_string(info.index) + "_" + name;
}

// The names come out as Forms/EveryPrintForm, the test's name, a slash and the result of caseName,
// so a filter such as *TF_Romaneio* runs the rows of one form. ValuesIn keeps its own copy of the
// rows.
INSTANTIATE_TEST_SUITE_P(Forms, EveryPrintForm, ::testing::ValuesIn(everyForm()), caseName);

} // namespace
