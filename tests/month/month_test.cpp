// A new shop's first month on a new database, through the windows alone, as its people work it:
// the first administrator, the registers, accounts, charts and payment forms; a products order in
// three instalments; slabs bought, received and sold; instalments received in cash and by cheque,
// a receipt, the cheque taken to the bank; an expense item, a supplier's bill entered and paid, a
// debit. Then the statement, the cash flow, the receivables report, the result statement and the
// sales movement are read and must agree with each other and with the rows stored, to the cent.

#include "MonthWalk.h"

#include "accounts_payables/U_Conta.h"
#include "accounts_payables/U_PlconD.h"
#include "accounts_payables/U_PlconDG.h"
#include "accounts_payables/U_PlconR.h"
#include "accounts_payables/U_fpgto.h"
#include "accounts_payables/U_Extcon.h"
#include "accounts_payables/untPagar.h"
#include "accounts_payables/untPagarBaixa.h"
#include "accounts_payables/untPagarDadosAdd.h"
#include "receivables/U_Landeb.h"
#include "shell/LookupForm.h"
#include "order_printing/U_Pespro.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/U_Vendasd.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "purchasing_stock/U_Entrad.h"
#include "purchasing_stock/U_Entradad.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DateEdit.h"
#include "platform/text/Format.h"
#include "receivables/U_Cheques.h"
#include "receivables/U_Ctarec.h"
#include "reports/U_Relven.h"
#include "reports/U_Result_dre.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Recibos.h"
#include "receivables/U_Transch.h"
#include "registers/FieldEdits.h"
#include "registers/SearchWindow.h"
#include "registers/U_Clientes.h"
#include "registers/U_Funcionarios.h"
#include "registers/U_Produto.h"
#include "registers/U_Usuario.h"
#include "registers/untFornecedor.h"
#include "registers/untFornecedorDados.h"
#include "shell/TREdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace monthtest {
namespace {

// The question of the register windows. The order windows ask differently: the products order
// writes Gravação with a capital G, and the slab order puts the delivery term into its question,
// so those steps script their own texts.
const QString kSaveQuestion = QStringLiteral("Confirma a gravação?");

// The steps of the month as methods, to be run in the order the test calls them. They hand work on
// through the database and through two order numbers kept here, so a step finds its customer,
// items, accounts and cheque by the very texts an earlier step typed. A name, price or quantity
// changed in one step has to be followed into the later steps and into the totals at the end of
// the test.
class Month : public MonthWalk {
protected:
    // The service access code opens the users register; the first user, an administrator.
    void firstAdministrator() {
        // Two sessions. The first is entered with the service code and only creates the user; the
        // second logs in as that user, which shows that the record was stored and is accepted, and
        // the rest of the month runs under it.
        start();
        logIn(QStringLiteral("KX4629"));
        open<TF_Usuario>(QStringLiteral("Cadastro de Usuários|Manutenção do Cadastro de Usuários"), QStringLiteral("F_Usuario"),
                         [this](TF_Usuario& u) {
                             clickAt(u.bt_inclui());
                             typeInto(u.DBEdit1(), QStringLiteral("ANA SOUZA"));
                             typeInto(u.DBEdit2(), QStringLiteral("pedra7"));
                             clickAt(u.CheckBox99());   // "MASTER"
                             // Answers are scripted before the click that raises the question,
                             // because the click does not return until the dialog has been dealt
                             // with. The same order, expectation first and click second, holds for
                             // messages and child windows throughout these steps.
                             answerYes(kSaveQuestion);
                             clickAt(u.bt_grava());
                             clickAt(u.bt_sair());
                         });
        leave();
        start();
        logIn(QStringLiteral("pedra7"));
        ASSERT_TRUE(main().isLoggedIn());
    }

    // The seller, the customer, the quarry that sells the slabs, the slab material and the sill
    // sold by the metre.
    void registers() {
        open<TF_Funcionarios>(QStringLiteral("Cadastros|Cadastros Pessoais|Funcionários"), QStringLiteral("F_Funcionarios"),
                              [this](TF_Funcionarios& f) {
                                  clickAt(f.bt_inclui());   // a commissioned seller unless told otherwise
                                  typeInto(f.fieldBox(QStringLiteral("DTADM")), QStringLiteral("01022024"));
                                  // Both order windows choose the seller by this exact name from
                                  // their lookup box, so it has to be saved before the first
                                  // order.
                                  typeInto(f.fieldBox(QStringLiteral("NOME")), QStringLiteral("BRUNO VENDEDOR"));
                                  answerYes(kSaveQuestion);
                                  clickAt(f.bt_grava());
                              });
        open<TF_Clientes>(QStringLiteral("Cadastros|Cadastros Pessoais|Clientes"), QStringLiteral("F_Clientes"),
                          [this](TF_Clientes& c) {
                              clickAt(c.bt_inclui());
                              typeText(c.DBEdit2(), QStringLiteral("1"));   // a person
                              enter(c.DBEdit2());
                              typeInto(c.DBEdit6(), QStringLiteral("CARLA MENDES"));
                              typeInto(c.DBEdit7(), QStringLiteral("52998224725"));
                              enter(c.DBEdit7());
                              // Column and value pairs, typed into the box bound to that column.
                              // The products order copies this address as the address of the work,
                              // and the receipt compares its address box and its printed line with
                              // these same values, so a change here belongs in receipt() too.
                              const std::pair<const char*, QString> address[] = {
                                  {"CLI_ENDERECO", QStringLiteral("Rua das Pedras")}, {"CLI_NUM", QStringLiteral("120")},
                                  {"CLI_BAIRRO", QStringLiteral("CENTRO")},          {"CLI_CIDADE", QStringLiteral("CAMPINAS")},
                                  {"CLI_UF", QStringLiteral("SP")},                  {"CLI_CEP", QStringLiteral("13010-000")},
                                  {"CLI_TELEFONE", QStringLiteral("(19) 3232-4545")}};
                              for (const auto& [column, value] : address)
                                  typeInto(c.fieldBox(QString::fromLatin1(column)), value);
                              clickAt(c.SpeedButton2());   // the billing address is the same
                              answerYes(kSaveQuestion);
                              clickAt(c.bt_grava());
                          });
        open<TfrmFornecedor>(QStringLiteral("Cadastros|Cadastros Pessoais|&Fornecedores"), QStringLiteral("frmFornecedor"),
                             [this](TfrmFornecedor& list) {
                                 // The handler for the data window is set up first and runs inside
                                 // the click on btnNovo. By the time btnFechar is clicked the
                                 // supplier has been entered and its save button pressed. The
                                 // purchase and the bill later find the supplier by the RAZAO
                                 // typed here.
                                 expectWindow<TfrmFornecedorDados>(QStringLiteral("frmFornecedorDados"), [](TfrmFornecedorDados& d) {
                                     typeInto(d.fieldBox(QStringLiteral("CGC")), QStringLiteral("11222333000181"));
                                     typeInto(d.fieldBox(QStringLiteral("RAZAO")), QStringLiteral("PEDREIRA SUL LTDA"));
                                     typeInto(d.fieldBox(QStringLiteral("FANTAZIA")), QStringLiteral("PEDREIRA SUL"));
                                     clickAt(d.btnSalvar);
                                 });
                                 clickAt(list.btnNovo);
                                 clickAt(list.btnFechar);
                             });
        open<TF_Produto>(QStringLiteral("Cadastros|Produtos e Serviços"), QStringLiteral("F_Produto"), [this](TF_Produto& p) {
            // Cost and sale price per unit. The order steps type quantities and no prices, so
            // their totals rest on the sale prices here: 8,40 m at 90 gives 756,00, and 12 square
            // metres at 320 gives 3.840,00. The purchase types its own price of 180.
            const struct {
                const char* description;
                const char* unit;
                const char* cost;
                const char* price;
            } products[] = {{"GRANITO PRETO ABSOLUTO", "M2", "180", "320"}, {"SOLEIRA GRANITO CINZA", "M", "40", "90"}};
            clickAt(p.RadioButton(1));   // stone sold by area or length
            for (const auto& product : products) {
                clickAt(p.bt_inclui());
                typeInto(p.fieldBox(QStringLiteral("DESCRICAO")), QString::fromLatin1(product.description));
                typeInto(p.fieldBox(QStringLiteral("UN")), QString::fromLatin1(product.unit));
                typeInto(p.DBEdit9(), QString::fromLatin1(product.cost));
                typeInto(p.fieldBox(QStringLiteral("VL_VENDA")), QString::fromLatin1(product.price));
                enter(p.fieldBox(QStringLiteral("VL_VENDA")));
                answerYes(kSaveQuestion);
                clickAt(p.bt_grava());
            }
        });
        // Fatal, because the orders and the purchase look these two products up by description and
        // could not go on without them.
        ASSERT_EQ(scalar(QStringLiteral("select count(*) from PRODUTOS")).toInt(), 2);
    }

    // The cash box and the bank account; the revenue of sales; the expense items of the slabs
    // bought and of the electricity, each numbered by "&Incluir"; the payment forms.
    void accountsChartsAndPaymentForms() {
        open<TF_Conta>(QStringLiteral("Financeiro|Cadastros|Contas Correntes"), QStringLiteral("F_Conta"), [this](TF_Conta& c) {
            // The numbers come from kCash and kBank, but the names are repeated as plain text
            // later: the payment of the bill picks the account by its name, and the statement by
            // number and name together. Renaming or renumbering an account means changing those
            // texts as well.
            const struct {
                const char* conta;
                const char* banco;
                const char* descri;
            } accounts[] = {{kCash, "000", "CAIXA DA LOJA"}, {kBank, "341", "BANCO ITAU"}};
            for (const auto& a : accounts) {
                clickAt(c.bt_inclui());
                typeInto(c.box(QStringLiteral("CONTA")), QString::fromLatin1(a.conta));
                typeInto(c.box(QStringLiteral("BANCO")), QString::fromLatin1(a.banco));
                typeInto(c.box(QStringLiteral("DESCRI")), QString::fromLatin1(a.descri));
                typeInto(c.box(QStringLiteral("TITUL")), QStringLiteral("MARMORARIA"));
                answerYes(kSaveQuestion);
                clickAt(c.bt_grava());
            }
        });
        open<TF_PlconR>(QStringLiteral("Financeiro|Cadastros|Plano de Contas|Receita"), QStringLiteral("F_PlconR"),
                        [this](TF_PlconR& r) {
                            // The number of the item is not typed; the window gives it. The check
                            // at the end of this method expects 1010, and the final comparison
                            // sums the cash book under that number.
                            clickAt(r.bt_inclui());
                            typeInto(r.box(QStringLiteral("DESCRI")), QStringLiteral("RECEITA DE VENDAS"));
                            answerYes(kSaveQuestion);
                            clickAt(r.bt_grava());
                        });
        // The groups of the result statement: the costs of what is sold, and the general expenses.
        open<TF_PlconDG>(QStringLiteral("Financeiro|Cadastros|Plano de Contas|`Grupo - Plano de Contas da Despesa"),
                         QStringLiteral("F_PlconDG"), [this](TF_PlconDG& g) {
                             // The groups must exist before the next window can relate expense
                             // items to them. Their names are also what the relating step double
                             // clicks.
                             for (const char* group : {"CUSTOS DAS VENDAS", "DESPESAS GERAIS"}) {
                                 clickAt(g.bt_inclui());
                                 typeInto(g.box(QStringLiteral("DESCRICAO")), QString::fromLatin1(group));
                                 answerYes(kSaveQuestion);
                                 clickAt(g.bt_grava());
                             }
                             // The general expenses are administrative: a double click while altering marks them.
                             clickAt(g.bt_alterar());
                             // The double click sets the DA column of the group, which the last
                             // check of this method reads back as X, while the group left alone
                             // reads 0. The result statement is later expected to show the
                             // electricity under its administrative total.
                             doubleClickRow(g.DBGrid1(), QStringLiteral("DESCRICAO"), QStringLiteral("DESPESAS GERAIS"));
                         });
        open<TF_PlconD>(QStringLiteral("Financeiro|Cadastros|Plano de Contas|Plano de Contas da Despesa"), QStringLiteral("F_PlconD"),
                        [this](TF_PlconD& d) {
                            // The order of this list matters: the first item saved becomes 5010
                            // and the second 5020, and the queries at the end of the test tell
                            // slab costs from electricity by those numbers alone.
                            for (const char* item : {"COMPRA DE CHAPAS", "ENERGIA ELETRICA"}) {
                                clickAt(d.bt_inclui());
                                typeInto(d.box(QStringLiteral("DESCRI")), QString::fromLatin1(item));
                                answerYes(kSaveQuestion);
                                clickAt(d.bt_grava());
                            }
                            clickAt(d.BtGrupo());   // "Relacionar com Grupo": each double click relates an item
                            // A double click on a group relates it to the item current in the
                            // other grid, so the item's row has to be clicked first each time.
                            // Without the second clickRow the electricity would not be the item
                            // being related.
                            clickRow(d.DBGrid1(), QStringLiteral("DESCRI"), QStringLiteral("COMPRA DE CHAPAS"));
                            doubleClickRow(d.DBGrid3(), QStringLiteral("DESCRICAO"), QStringLiteral("CUSTOS DAS VENDAS"));
                            clickRow(d.DBGrid1(), QStringLiteral("DESCRI"), QStringLiteral("ENERGIA ELETRICA"));
                            doubleClickRow(d.DBGrid3(), QStringLiteral("DESCRICAO"), QStringLiteral("DESPESAS GERAIS"));
                            clickAt(d.BtFechaGrupo());
                        });
        open<TF_Fpgto>(QStringLiteral("Financeiro|Cadastros|Formas de Pagamentos"), QStringLiteral("F_Fpgto"), [this](TF_Fpgto& f) {
            // The flag picks between the two radio buttons, cash or not. The orders later choose
            // BOLETO and DINHEIRO by these descriptions.
            const struct {
                const char* descri;
                bool cash;
            } forms[] = {{"DINHEIRO", true}, {"BOLETO", false}, {"CHEQUE", false}};
            for (const auto& form : forms) {
                clickAt(f.bt_inclui());
                typeInto(f.DBEdit2(), QString::fromLatin1(form.descri));
                clickAt(form.cash ? f.RadioButton1() : f.RadioButton2());
                answerYes(kSaveQuestion);
                clickAt(f.bt_grava());
            }
        });
        // Pins the numbers the window handed out. If numbering changed, the sums by PLCON at the
        // end would find no rows, and this check names the cause earlier.
        EXPECT_EQ(rows(QStringLiteral("select PLCON, DESCRI from TABDES order by PLCON")),
                  (QList<QVariantList>{{QStringLiteral("5010"), QStringLiteral("COMPRA DE CHAPAS")},
                                       {QStringLiteral("5020"), QStringLiteral("ENERGIA ELETRICA")}}));
        EXPECT_EQ(scalar(QStringLiteral("select PLCON from TABREC")).toString(), QStringLiteral("1010"));
        // Reads the relation through the join, so an item left without a group would drop out of
        // the result and fail the comparison, as would a group with the wrong mark.
        EXPECT_EQ(rows(QStringLiteral("select T.DESCRI, G.DA from TABDES T join TABDES_GRU G on G.CODIGO = T.COD_GRU order by T.PLCON")),
                  (QList<QVariantList>{{QStringLiteral("COMPRA DE CHAPAS"), QStringLiteral("0")},
                                       {QStringLiteral("ENERGIA ELETRICA"), QStringLiteral("X")}}));
    }

    // A kitchen top of the sill material, 8,40 m at 90,00: a quote saved, altered into an order
    // paid in three monthly instalments by boleto.
    void productsOrder() {
        open<TF_Vendas>(QStringLiteral("Toolbar|&Vendas Produtos"), QStringLiteral("F_Vendas"), [this](TF_Vendas& v) {
            // This only prepares the customer search; the window itself opens from the click on
            // the next line. The name in Edit2 then shows that the chosen row reached the order.
            chooseCustomer(QStringLiteral("F_Pescliven"));
            clickAt(v.BitBtn1());   // "&Novo"
            ASSERT_EQ(v.Edit2()->text(), QStringLiteral("CARLA MENDES"));
            chooseItem(v.DBLookupComboBox1(), QStringLiteral("BRUNO VENDEDOR"));
            expectWindow<TF_Pespro>(QStringLiteral("F_Pespro"), [](TF_Pespro& search) {
                clickAt(search.RadioButton4());
                typeText(search.Edit3(), QStringLiteral("soleira"));
                doubleClickRow(search.EvDBGrid3D2(), QStringLiteral("DESCRICAO"), QStringLiteral("SOLEIRA GRANITO CINZA"));
            });
            clickAt(v.cmdNovo());   // an item, from the product search
            typeInto(v.Edit15(), QStringLiteral("COZINHA"));
            // The quantity is typed with a decimal comma, as the shop's people write it. 8,4 at
            // the registered price of 90 makes the 756,00 checked below.
            typeInto(v.RealEdit1(), QStringLiteral("8,4"));
            // The warning is expected here because no sill has been bought: the purchase comes
            // later and brings in granite slabs only. It must be scripted before the quantity box
            // is left, and the item is still accepted after it.
            scripted.messages().expectWarning(QStringLiteral("SALDO INSUFICIENTE"));   // a new shop has no stock
            tab(v.RealEdit1());
            clickAt(v.BitBtn13());   // the item confirmed
            EXPECT_EQ(v.RealEdit11()->text().trimmed(), QStringLiteral("756,00"));
            typeInto(v.Edit16(), QStringLiteral("15 dias"));
            answerYes(QStringLiteral("Confirma a Gravação?"));
            clickAt(v.BitBtn2());
            // The number is read after saving, and the order keeps it when the quote is altered,
            // since the checks below look for the altered order under it. receiving() types it to
            // find the instalments.
            productsOrder_ = v.Edit1()->text().toInt();

            clickAt(v.BitBtn4());   // "Al&terar" into an order in instalments
            clickAt(v.RadioButton2());
            clickAt(v.RadioButton4());
            clickAt(v.Button1());
            ASSERT_TRUE(v.Panel4()->isVisible());
            // 756,00 in three parts is exactly 252,00 each, so no cent is left over to be placed
            // on one of the instalments. A total that does not divide by three would need other
            // expected amounts in the cashier's step.
            typeInto(v.RealEdit14(), QStringLiteral("3"));
            enter(v.RealEdit14());
            // Dates go into the masked boxes as bare digits, day, month and year, without
            // separators. The first instalment falls due thirty days after the case began, and the
            // others follow by the month.
            typeInto(v.MaskEdit2(), firstDue_.toString(QStringLiteral("ddMMyyyy")));
            clickAt(v.BitBtn8());   // "Gerar"
            chooseItem(v.ComboBox2(), QStringLiteral("BOLETO"));
            clickAt(v.BitBtn10());   // "Confirmar"
            // An order needs the address of the work: the customer's own.
            expectMessage(QStringLiteral("O endereço da obra esta incompleto, verifique..."));
            // The first attempt at saving. No answer to the save question is scripted for it,
            // because the window stops at the missing address and opens the address panel instead.
            // The same button is pressed again further down, once the address is filled, and then
            // the question comes.
            clickAt(v.BitBtn2());
            ASSERT_TRUE(v.Panel12()->isVisible());
            clickAt(v.BitBtn25());   // "? End.Cliente:"
            clickAt(v.BitBtn17());   // "Fechar"
            answerYes(QStringLiteral("Confirma a Gravação?"));
            clickAt(v.BitBtn2());
            clickAt(v.BitBtn3());   // "&Sair"
        });
        // Outside the window's handler on purpose: a fatal assertion inside the handler leaves
        // only the handler, so the number is tested again here before the queries use it.
        ASSERT_GT(productsOrder_, 0);
        // TIPO 2 is what the altered order must carry. The sales total at the end of the test
        // counts only rows of that type, so a quote that stayed a quote would be missing from it.
        EXPECT_EQ(scalar(QStringLiteral("select TIPO from MOVIMENTO where CODIGO = :P1"), {productsOrder_}).toString(),
                  QStringLiteral("2"));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from CONTASR where C_VENDA = :P1"), {productsOrder_}).toInt(), 3);
    }

    // Three slabs of black granite, 3,00 x 2,00 m at 180,00 the square metre, ordered from the
    // quarry: the quote saved, approved, converted and received, the slabs numbered.
    void slabPurchase() {
        open<TF_Entradad>(QStringLiteral("Rotina Diária|Pedido de Compras - Chapas"), QStringLiteral("F_Entradad"),
                          [this](TF_Entradad& p) {
                              // Two searches are prepared in this step, each just before the click
                              // that opens it: the supplier when a new purchase is started, the
                              // material when an item is added. Both are the same search window
                              // class under different names, so their boxes are fetched by object
                              // name.
                              expectWindow<registers::SearchWindow>(QStringLiteral("F_Pesqforc"), [](registers::SearchWindow& s) {
                                  typeText(s.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("pedreira"));
                                  doubleClickRow(s.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1")), QStringLiteral("RAZAO"),
                                                 QStringLiteral("PEDREIRA SUL LTDA"));
                              });
                              clickAt(p.BitBtn4);   // "&Incluir"
                              expectWindow<registers::SearchWindow>(QStringLiteral("F_Pesqmatfd"), [](registers::SearchWindow& s) {
                                  typeText(s.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("granito preto"));
                                  doubleClickRow(s.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1")), QStringLiteral("DESCRICAO"),
                                                 QStringLiteral("GRANITO PRETO ABSOLUTO"));
                              });
                              clickAt(p.BitBtn1);   // "+ Item"
                              // Price, then three figures that multiply to the area: 3 x 3 x 2 =
                              // 18 square metres, and 18 at 180 is the 3.240,00 checked after the
                              // item is confirmed. The bill entered in supplierBill() repeats that
                              // amount by hand.
                              typeInto(p.RealEdit1, QStringLiteral("180"));
                              typeInto(p.RealEdit2, QStringLiteral("3"));
                              typeInto(p.RealEdit9, QStringLiteral("3"));
                              typeInto(p.RealEdit10, QStringLiteral("2"));
                              tab(p.RealEdit10);
                              clickAt(p.BitBtn3);   // "OK"
                              EXPECT_EQ(p.RealEdit4->text().trimmed(), QStringLiteral("3.240,00"));
                              // Saving has no scripted question here, while approving and
                              // converting have one each. The sequence is fixed: the quote is
                              // saved, approved, converted, and only when the label reads PEDIDO
                              // are the goods received.
                              clickAt(p.BitBtn6);   // "&Gravar"
                              answerYes(QStringLiteral("Confirma a aprovação deste orçamento?"));
                              clickAt(p.BitBtn9);   // "&Aprovar", at once
                              answerYes(QStringLiteral("Confirma converter este orçamento em pedido?"));
                              clickAt(p.BitBtn12);   // "Con&verter em Pedido"
                              EXPECT_EQ(p.Label3->text(), QStringLiteral("PEDIDO"));
                              // Receiving is what puts the slabs into CHAPA. The row of the
                              // material has to be current and the invoice number typed before the
                              // entry is confirmed. The same invoice number is typed again as the
                              // document of the supplier's bill.
                              expectWindow<TF_Entrad>(QStringLiteral("F_Entrad"), [](TF_Entrad& r) {
                                  clickRow(r.DBGrid2, QStringLiteral("PRODUTO"), QStringLiteral("GRANITO PRETO ABSOLUTO"));
                                  typeInto(r.Edit1, QStringLiteral("NF-1001"));
                                  clickAt(r.BitBtn6);   // "&Confirma"
                                  clickAt(r.BitBtn10);
                              });
                              clickAt(p.BitBtn11);   // "&En&trada"
                              clickAt(p.BitBtn10);   // "&Sair"
                          });
        // One row per physical slab, not one per purchase item. Status 0 is a slab free to be
        // sold; slabOrder() expects two of the three to move to status 2.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from CHAPA where STATUS = '0'")).toInt(), 3);
    }

    // The customer search of an order window: her name typed, her row chosen.
    void chooseCustomer(const QString& search) {
        // Call this before the click that opens the search. The window name is a parameter because
        // the two order windows open searches whose names differ by a single letter, F_Pescliven
        // and F_Pesclivend. The search is by a lower-case part of the name, and the row is chosen
        // by the full name.
        expectWindow<registers::SearchWindow>(search, [](registers::SearchWindow& s) {
            typeText(s.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("carla"));
            doubleClickRow(s.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1")), QStringLiteral("CLI_NOME"), QStringLiteral("CARLA MENDES"));
        });
    }

    // Two of the slabs picked from the stock list into a quote, saved; the quote altered into an
    // order paid in cash.
    void slabOrder() {
        open<TF_Vendasd>(QStringLiteral("Toolbar|&Vendas Chapas"), QStringLiteral("F_Vendasd"), [this](TF_Vendasd& v) {
            chooseCustomer(QStringLiteral("F_Pesclivend"));
            clickAt(v.BitBtn1());   // "&Novo"
            chooseItem(v.DBLookupComboBox1(), QStringLiteral("BRUNO VENDEDOR"));
            clickAt(v.BitBtn14());   // "C.Estoque"
            ASSERT_TRUE(v.Panel9()->isVisible());
            // The slab numbers are given by the program, so they are read from the database
            // instead of being written here. The list is complete before the first double click,
            // so picking a slab cannot change which one comes next.
            for (const QVariantList& slab : rows(QStringLiteral("select first 2 NUMERO from CHAPA order by NUMERO")))
                doubleClickRow(v.DBGrid2(), QStringLiteral("NUMERO"), slab[0].toString());
            clickAt(v.BitBtn17());   // "Fechar"
            EXPECT_EQ(v.RealEdit11()->text().trimmed(), QStringLiteral("3.840,00"));   // 12 m² at 320,00
            typeInto(v.Edit16(), QStringLiteral("10 dias"));
            // The question repeats the delivery term typed in Edit16, so the two texts must be
            // changed together. It is scripted again below because altering the quote into an
            // order saves a second time.
            answerYes(QStringLiteral("10 dias, Confirma Este prazo para entrega?"));
            clickAt(v.BitBtn2());   // "&Gravar"
            // Kept for the cashier's step, like the number of the products order.
            slabOrder_ = v.Edit1()->text().toInt();

            clickAt(v.BitBtn4());   // "Al&terar"
            clickAt(v.RadioButton2());   // "Pedido"
            clickAt(v.RadioButton3());   // "A Vista"
            // The panel for the payment form has to be open before a form can be chosen in it;
            // without this check a wrong radio button would show up only as a failure in the combo
            // box.
            ASSERT_TRUE(v.Panel17()->isVisible());
            chooseItem(v.ComboBox3(), QStringLiteral("DINHEIRO"));
            clickAt(v.Button3());
            answerYes(QStringLiteral("10 dias, Confirma Este prazo para entrega?"));
            clickAt(v.BitBtn2());
            clickAt(v.BitBtn3());   // "&Sair"
        });
        ASSERT_GT(slabOrder_, 0);
        // The order is the same record as the quote, now of type 2. Of the three slabs received,
        // the two picked are now sold and one stays in stock.
        EXPECT_EQ(scalar(QStringLiteral("select TIPO from MOVIMENTO where CODIGO = :P1"), {slabOrder_}).toString(), QStringLiteral("2"));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from CHAPA where STATUS = '2'")).toInt(), 2);
    }

    // The cashier: the first instalment of the products order in cash, the second by a cheque of
    // the customer, the slab order in cash; everything into the cash box.
    void receiving() {
        open<TF_Recebimento>(QStringLiteral("Financeiro|Recebimento"), QStringLiteral("F_Recebimento"), [this](TF_Recebimento& r) {
            // Chosen once and left alone for the three receipts that follow, so the whole 4.344,00
            // enters the cash box, the cheque included. The bank gets its first money from the
            // cheque transfer.
            chooseItem(r.DBLookupComboBox1(), QString::fromLatin1(kCash));
            // Leaving the box after typing the order number is what brings up its instalments; the
            // grid has nothing to click before that.
            typeInto(r.Edit2(), QString::number(productsOrder_));
            tab(r.Edit2());
            clickRow(r.EvDBGrid3D2(), QStringLiteral("SEQU"), QStringLiteral("1"));
            EXPECT_EQ(r.RealEdit3()->text().trimmed(), QStringLiteral("252,00"));
            clickAt(r.BitBtn1());   // "&Baixar"
            // The boxes show the instalment as it now stands: received, nothing left to receive.
            EXPECT_EQ(r.currentInstalment()->sequ, 1);
            EXPECT_EQ(r.RealEdit3()->text().trimmed(), QStringLiteral("0,00"));
            EXPECT_TRUE(r.BitBtn3()->isEnabled());   // "Estorno"
            clickRow(r.EvDBGrid3D2(), QStringLiteral("SEQU"), QStringLiteral("2"));
            // The cheque has to be registered before the instalment is marked as received: the
            // Cheques button opens this window for the current instalment, and the second click on
            // Baixar then settles it.
            expectWindow<TF_Cheques>(QStringLiteral("F_Cheques"), [this](TF_Cheques& c) {
                clickAt(c.bt_inclui());
                chooseItem(c.ComboBox1(), QStringLiteral("341 - Banco Itaú S.A."));
                tab(c.ComboBox1());
                typeInto(c.box(QStringLiteral("AGENCIA")), QStringLiteral("0456"));
                typeInto(c.box(QStringLiteral("CONTA")), QStringLiteral("12345-6"));
                // This box and the next three are clicked and nothing is typed in them: the window
                // is expected to fill them itself. For the amount this is proved by the query at
                // the end of the method, which finds 252,00 in the stored cheque.
                clickAt(c.box(QStringLiteral("EMITENTE")));
                clickAt(c.fieldBox(QStringLiteral("DATA")));
                clickAt(c.fieldBox(QStringLiteral("DTVEN")));
                clickAt(c.box(QStringLiteral("VALOR")));   // what is open of the instalment
                typeInto(c.box(QStringLiteral("DOCUMENTO")), QStringLiteral("000777"));
                answerYes(kSaveQuestion);
                clickAt(c.bt_grava());
                clickAt(c.bt_sair());
            });
            clickAt(r.BitBtn2());   // "Cheques"
            clickAt(r.BitBtn1());   // "&Baixar"

            // The slab order was sold for cash and has a single instalment, so no row is clicked:
            // its full 3.840,00 must already stand in the amount box.
            typeInto(r.Edit2(), QString::number(slabOrder_));
            tab(r.Edit2());
            EXPECT_EQ(r.RealEdit3()->text().trimmed(), QStringLiteral("3.840,00"));
            clickAt(r.BitBtn1());
            clickAt(r.findChild<QPushButton*>(QStringLiteral("BitBtn5")));   // "&Sair"
        });
        // Two instalments of the products order and the single one of the slab order. The third
        // instalment, 252,00, stays open on purpose, so that the cash flow and the receivables
        // report have something to show as still to come.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from CONTASR where HIST_PGTO = '1'")).toInt(), 3);
        EXPECT_DOUBLE_EQ(cents(QStringLiteral("select VALOR from CHEQUES where DOCUMENTO = '000777'")), 252.0);
    }

    // A receipt for the cheque, printed.
    void receipt() {
        open<TF_Recibos>(QStringLiteral("Rotina Diária|Emissão de Recibos"), QStringLiteral("F_Recibos"), [this](TF_Recibos& w) {
            clickAt(w.BtIncluir());
            // Prepared after the new receipt is started and opened by the search button below. The
            // address box must then show street and number joined by a comma, as registered.
            expectWindow<registers::SearchWindow>(QStringLiteral("F_Pesqclir"), [](registers::SearchWindow& s) {
                typeText(s.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("carla"));
                doubleClickRow(s.findChild<ui::DbGrid*>(QStringLiteral("DBGrid1")), QStringLiteral("CLI_NOME"),
                               QStringLiteral("CARLA MENDES"));
            });
            clickAt(w.SpeedButton1());
            EXPECT_EQ(w.Edit3()->text(), QStringLiteral("Rua das Pedras, 120"));
            // The amount is typed, not taken from the cheque. The receipt is a paper only: the
            // totals worked out at the end of the test contain nothing for it.
            typeInto(w.RealEdit1(), QStringLiteral("252"));
            typeInto(w.Memo1(), QStringLiteral("SEGUNDA PARCELA DO PEDIDO, EM CHEQUE"));
            clickAt(w.BtGravar());
            // Filled by the preview's handler while the print button is being clicked. Inside this
            // handler the variable hides the method printed() of the class.
            report::Document printed;
            expectWindow<report::PreviewDialog>(QStringLiteral("ReportPreview"),
                                                [&printed](report::PreviewDialog& d) { printed = d.document(); });
            clickAt(w.BtImprimir());
            // Fatal, since the next line takes the first page and an empty document would have
            // none.
            ASSERT_EQ(printed.pageCount(), 1);
            const report::Page& page = printed.pages[0];
            EXPECT_TRUE(page.containsText(QStringLiteral("Rua das Pedras, 120 - CENTRO - CAMPINAS-SP")));
            // The address line is joined from its parts with hyphens. A text that began with one
            // would mean that its first part came out empty.
            for (const report::Element* e : page.findAll(QStringLiteral("QRLocalData")))
                EXPECT_FALSE(e->text().startsWith(QLatin1Char('-'))) << e->text().toStdString();
            clickAt(w.BtSair());
        });
        // The first receipt of a new database has number 1, so the row can be looked up without
        // reading the number from the window.
        EXPECT_DOUBLE_EQ(cents(QStringLiteral("select VALOR from RECIBO where NUMERO = 1")), 252.0);
    }

    // The cheque deposited: from the cash box to the bank.
    void chequeTransfer() {
        open<TF_Transch>(QStringLiteral("Financeiro|Controle de Cheques Recebidos|Transferência"), QStringLiteral("F_Transch"),
                         [this](TF_Transch& w) {
                             // The end of the period for the cheques listed. It lies two months
                             // past the first due date, and the cheque pays the second monthly
                             // instalment, so the period reaches beyond it.
                             typeInto(w.MaskEdit2(), firstDue_.addMonths(2).toString(QStringLiteral("ddMMyyyy")));
                             tab(w.MaskEdit2());
                             // First the account the cheque leaves, then the one it enters. With
                             // the two exchanged the balances at the end would come out wrong by
                             // 252,00 in each direction.
                             chooseItem(w.DBLookupComboBox1(), QString::fromLatin1(kCash));
                             chooseItem(w.DBLookupComboBox2(), QString::fromLatin1(kBank));
                             typeInto(w.Edit1(), QStringLiteral("DEPOSITO DO CHEQUE"));
                             clickRow(w.DBGrid1(), QStringLiteral("DOCUMENTO"), QStringLiteral("000777"));
                             // Adds the selected cheque to the transfer; the total beside it must
                             // equal that one cheque. Confirming moves 252,00 from the cash box to
                             // the bank without changing the sum of both.
                             clickAt(w.BtMais());
                             EXPECT_EQ(w.RealEdit1()->text().trimmed(), QStringLiteral("252,00"));
                             expectMessage(QStringLiteral("Transferência Realizada"));
                             clickAt(w.BtConfirma());
                             clickAt(w.BtSair());
                         });
        // BX goes to 1 when the cheque has been passed on.
        EXPECT_EQ(scalar(QStringLiteral("select BX from CHEQUES where DOCUMENTO = '000777'")).toString(), QStringLiteral("1"));
    }

    // The quarry's bill for the slabs, entered and paid from the cash box.
    void supplierBill() {
        open<TfrmPagar>(QStringLiteral("Financeiro|&Contas a Pagar"), QStringLiteral("frmPagar"), [this](TfrmPagar& w) {
            // Windows nested two deep: while the entry window is open, its own handler prepares
            // each lookup just before the button that opens it. The bill is saved within that
            // handler, so the click on btnAdicionar returns with the new bill ready to be selected
            // in the list.
            expectWindow<TfrmPagarDadosAdd>(QStringLiteral("frmPagarDadosAdd"), [this](TfrmPagarDadosAdd& e) {
                typeInto(e.edtDocumento, QStringLiteral("NF-1001"));
                expectWindow<shell::LookupForm>(QStringLiteral("frmPesqFornecedor"), [](shell::LookupForm& l) {
                    clickRow(l.gridDados, QStringLiteral("RAZAO"), QStringLiteral("PEDREIRA SUL LTDA"));
                    clickAt(l.btnSelecionar);
                });
                clickAt(e.btnFornecedor);
                // The expense item decides where the payment is counted: as a purchase of slabs it
                // must reach the cash book under 5010, which the result statement shows among the
                // costs of sales.
                expectWindow<shell::LookupForm>(QStringLiteral("frmPesqPlanoContas"), [](shell::LookupForm& l) {
                    clickRow(l.gridDados, QStringLiteral("DESCRI"), QStringLiteral("COMPRA DE CHAPAS"));
                    clickAt(l.btnSelecionar);
                });
                clickAt(e.btnPlanoContas);
                typeInto(e.edtValor, QStringLiteral("3240"));
                clickAt(e.btnSalvar);
            });
            clickAt(w.btnAdicionar);
            // The bill must be the current row before it is paid, and it is found by the document
            // number typed above.
            clickRow(w.gridDados, QStringLiteral("NUMD"), QStringLiteral("NF-1001"));
            expectWindow<TfrmPagarBaixa>(QStringLiteral("frmPagarBaixa"), [](TfrmPagarBaixa& b) {
                // This box lists the accounts by name, where the other windows of the month choose
                // them by number. Paying from the cash box takes 3.240,00 out of it.
                chooseItem(b.cmbConta, QStringLiteral("CAIXA DA LOJA"));
                clickAt(b.btnSalvar);   // the whole amount due
            });
            clickAt(w.btnBaixar);
        });
        EXPECT_EQ(scalar(QStringLiteral("select PC from CONTASP where NUMD = 'NF-1001'")).toString(), QStringLiteral("1"));
    }

    // The electricity, paid in cash.
    void debit() {
        open<TF_Landeb>(QStringLiteral("Financeiro|Lançamentos|Débito"), QStringLiteral("F_Landeb"), [this](TF_Landeb& w) {
            // The account and the expense item together place the debit: 150,00 less in the cash
            // box, counted under 5020 and so among the administrative expenses of the result
            // statement.
            chooseItem(w.DBLookupComboBox1(), QString::fromLatin1(kCash));
            chooseItem(w.DBLookupComboBox2(), QStringLiteral("ENERGIA ELETRICA"));
            typeInto(w.RealEdit1(), QStringLiteral("150"));
            typeInto(w.Edit1(), QStringLiteral("CONTA DE LUZ"));
            typeInto(w.Edit2(), QStringLiteral("FAT 77"));
            answerYes(QStringLiteral("Confirma o Débito?"));
            clickAt(w.BitBtn1());
            clickAt(w.BitBtn2());
        });
        // Sums the item instead of looking for one row, so a debit stored twice would fail here as
        // 300,00.
        EXPECT_DOUBLE_EQ(cents(QStringLiteral("select sum(DEBIT) from LANDEB where PLCON = '5020'")), 150.0);
    }

    // A report printed by a button of its window, as its preview shows it.
    report::Document printed(QPushButton* button) {
        // The handler copies the document out while the preview is open, inside the click, so it
        // is complete when the click returns. If no preview came, the empty document would make
        // last() answer its marker and the comparisons fail.
        report::Document doc;
        expectWindow<report::PreviewDialog>(QStringLiteral("ReportPreview"), [&doc](report::PreviewDialog& d) { doc = d.document(); });
        clickAt(button);
        return doc;
    }
    // The last text a report prints under that name.
    static QString last(const report::Document& doc, const char* name) {
        // Each match overwrites the one before, page after page, so a total repeated on several
        // pages ends as the one printed last. The marker for a name not found differs from an
        // empty text, which tells a missing field from a blank one.
        QString found = QStringLiteral("<none>");
        for (const report::Page& page : doc.pages)
            for (const report::Element* e : page.findAll(QString::fromLatin1(name)))
                found = e->text().trimmed();
        return found;
    }
    // Writes a number from the database the way the windows and reports write theirs, so that the
    // comparison is of the text a person reads: 4596 must equal the printed 4.596,00.
    static QString money(double value) { return text::formatFloat(QStringLiteral("###,###,##0.00"), value); }

    // The figures as printed or shown, kept as text. A figure that no report supplied stays empty
    // and cannot equal a formatted amount.
    struct Figures {
        QString cashBalance, bankBalance, accountsBalance, flowReceivable, flowFinal;
        QString billed, received, open;
        QString revenue, costsOfSales, administrative;
        QString sales;
    };

    // The five reports of the month, read as their windows and printouts show them.
    Figures reports() {
        Figures f;
        // From the day the case began to the day the reports run: a month walked past midnight
        // writes its first rows on one day and its last on the next.
        const QString from = firstDay_.toString(QStringLiteral("ddMMyyyy"));
        // Taken when the reports run, while the start of the period is the day the fixture was
        // made. The two normally agree and differ when the case runs past midnight.
        const QString today = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        // Three months past the first due date. The last of the three monthly instalments falls
        // two months past it, so the open one is inside the period of the cash flow and of the
        // receivables report.
        const QString farther = firstDue_.addMonths(3).toString(QStringLiteral("ddMMyyyy"));
        open<TF_Extcon>(QStringLiteral("Financeiro|Relatórios do Financeiro|Extratos de Contas Correntes"), QStringLiteral("F_Extcon"),
                        [&](TF_Extcon& w) {
                            typeInto(w.MaskEdit1(), from);
                            typeInto(w.MaskEdit2(), today);
                            clickAt(w.CaixaGeral());   // one account at a time
                            // Each account is paired with the field its balance goes to, so one
                            // loop prints both statements. The texts must match the entries of the
                            // account box, number and name.
                            for (const auto& [account, balance] : {std::pair{"101 - CAIXA DA LOJA", &f.cashBalance},
                                                                   std::pair{"201 - BANCO ITAU", &f.bankBalance}}) {
                                chooseItem(w.DBLookupComboBox1(), QString::fromLatin1(account));
                                *balance = last(printed(w.Imprimir()), "QRLabelSaldoFinal");
                            }
                            clickAt(w.FluxoCaixa());   // the cash flow of the months to come
                            // Only the end date is replaced: the start typed for the statements
                            // stays in the window and serves the cash flow as well.
                            typeInto(w.MaskEdit2(), farther);
                            const report::Document flow = printed(w.Imprimir());
                            f.accountsBalance = last(flow, "QRLabelSaldoContas");
                            // The report has no single total read for this, so the amounts to
                            // receive are added up from each printed line. The dots that separate
                            // thousands are removed before the conversion: 1.234,56 is read as
                            // 1234,56. In this month the sum is the one open instalment, 252,00.
                            double receivable = 0;
                            for (const report::Page& page : flow.pages)
                                for (const report::Element* e : page.findAll(QStringLiteral("RECEBER")))
                                    receivable += text::strToFloat(e->text().remove(QLatin1Char('.')));
                            f.flowReceivable = money(receivable);
                            f.flowFinal = last(flow, "QRLabelSaldoFinal");
                        });
        open<TF_Ctarec>(QStringLiteral("Financeiro|Relatórios do Financeiro|Relatório de Contas a Receber e Recebidas"),
                        QStringLiteral("F_Ctarec"), [&](TF_Ctarec& w) {
                            typeInto(w.MaskEdit1(), from);
                            typeInto(w.MaskEdit2(), farther);
                            // With both open and received instalments listed, the three totals can
                            // be tested against each other: billed 4.596,00, received 4.344,00,
                            // open 252,00.
                            clickAt(w.RadioButton6());   // "Todas"
                            const report::Document doc = printed(w.cmdImprimir());
                            f.billed = last(doc, "TotalParcela");
                            f.received = last(doc, "TotalPago");
                            f.open = last(doc, "TotalAberto");
                        });
        open<TF_Result_dre>(QStringLiteral("Financeiro|Relatórios do Financeiro|Demonstrativo de Resultados - D.R.E"),
                            QStringLiteral("F_Result_dre"), [&](TF_Result_dre& w) {
                                typeInto(w.MaskEdit1(), from);
                                typeInto(w.MaskEdit2(), today);
                                clickAt(w.BitBtn2());   // "&Processar"
                                ui::QueryModel* lines = w.DBGrid1()->queryModel();
                                // The model loads its rows in portions, and rowCount() knows only
                                // those already loaded. Without this loop the totals further down
                                // the statement could be missed.
                                while (lines->canFetchMore({}))
                                    lines->fetchMore({});
                                for (int row = 0; row < lines->rowCount(); ++row) {
                                    // Lines of the statement are recognised by their text, trimmed
                                    // because it may be padded. The comparison is exact otherwise,
                                    // with the leading hyphen of the revenue line included. A line
                                    // that is not found leaves its figure empty, and the check in
                                    // the test then fails.
                                    const QString text = lines->value(row, QStringLiteral("DESCRICAO")).toString().trimmed();
                                    const QString value = money(lines->value(row, QStringLiteral("VL1")).toDouble());
                                    if (text == QLatin1String("- TOTAL DA RECEITA"))
                                        f.revenue = value;
                                    else if (text == QStringLiteral("CUSTOS DAS VENDAS/SERVIÇOS"))
                                        f.costsOfSales = value;
                                    else if (text == QLatin1String("TOTAL DAS DESPESAS ADMINISTRATIVAS"))
                                        f.administrative = value;
                                }
                            });
        open<TF_Relven>(QStringLiteral("Relatórios|Movimentação de Vendas"), QStringLiteral("F_Relven"), [&](TF_Relven& w) {
            typeInto(w.MaskEdit1(), from);
            typeInto(w.MaskEdit2(), today);
            clickAt(w.BitBtn2());   // "&Processar"
            // The total is read from the window after processing and from the printout after that,
            // and the two must agree before the figure is used against the other reports.
            f.sales = w.Label12()->text().trimmed();
            const report::Document doc = printed(w.BitBtn3());
            EXPECT_EQ(last(doc, "SomaTotal"), f.sales);
            // The orders of one day: no empty chart before them (a walk past midnight lists two).
            if (from == today)
                for (const report::Page& page : doc.pages)
                    EXPECT_EQ(page.find(QStringLiteral("DBChart1")), nullptr);
        });
        return f;
    }

    // Both numbers are zero until their order has been saved; the steps that set them assert that
    // they are above zero before going on.
    int productsOrder_ = 0;
    int slabOrder_ = 0;
    // Declared before firstDue_, which is worked out from it: members are initialised in the order
    // of their declaration, so the two must not change places. Both are fixed when the fixture is
    // made and do not move if midnight passes.
    const QDate firstDay_ = QDate::currentDate();
    const QDate firstDue_ = firstDay_.addDays(30);
    // Typed into the register, chosen in the lookup boxes and used in the queries. The statement
    // step also spells both numbers out in its texts.
    static constexpr const char* kCash = "101";
    static constexpr const char* kBank = "201";
};

// Runs the steps in the one order in which each finds what it needs. A fatal assertion leaves only
// the function or handler it stands in, so after each step the test asks whether one has failed
// and stops there, instead of letting later steps fail for want of an order or an account.
TEST_F(Month, ANewShopsFirstMonthThroughTheWindowsAgreesToTheCent) {
    firstAdministrator();
    ASSERT_FALSE(HasFatalFailure());
    // The first user gets code 00001 and must be stored as an administrator. The check is not
    // fatal, so the month goes on and shows what else is affected.
    EXPECT_EQ(scalar(QStringLiteral("select MASTER from USUARIOS where CODIGO = '00001'")).toString(), QStringLiteral("S"));
    registers();
    ASSERT_FALSE(HasFatalFailure());
    accountsChartsAndPaymentForms();
    ASSERT_FALSE(HasFatalFailure());
    productsOrder();
    ASSERT_FALSE(HasFatalFailure());
    slabPurchase();
    ASSERT_FALSE(HasFatalFailure());
    slabOrder();
    ASSERT_FALSE(HasFatalFailure());
    receiving();
    ASSERT_FALSE(HasFatalFailure());
    receipt();
    ASSERT_FALSE(HasFatalFailure());
    chequeTransfer();
    ASSERT_FALSE(HasFatalFailure());
    supplierBill();
    ASSERT_FALSE(HasFatalFailure());
    debit();
    ASSERT_FALSE(HasFatalFailure());
    const Figures f = reports();
    ASSERT_FALSE(HasFatalFailure());

    // The stored rows: balances moved only with their cash book; the instalments, the orders.
    const double cash = cents(QStringLiteral("select SALDO from CONTAS where CONTA = :P1"), {QString::fromLatin1(kCash)});
    // Balances as stored with the accounts. The loop below works them out again from the cash
    // book: for the cash box 4.344,00 in, less 252,00, 3.240,00 and 150,00 out, leaves 702,00; for
    // the bank, the 252,00 of the cheque. Empty credits and debits count as zero, since a null in
    // the subtraction would drop the row from the sum.
    const double bank = cents(QStringLiteral("select SALDO from CONTAS where CONTA = :P1"), {QString::fromLatin1(kBank)});
    for (const auto& [conta, balance] : {std::pair{kCash, cash}, std::pair{kBank, bank}})
        EXPECT_DOUBLE_EQ(cents(QStringLiteral("select sum(coalesce(CREDI, 0) - coalesce(DEBIT, 0)) from CAIXA where CONTA = :P1"),
                               {QString::fromLatin1(conta)}),
                         balance)
            << conta;
    // Billed is what the instalments ask for, 756,00 + 3.840,00 = 4.596,00. Received is what was
    // paid on them, so the difference between the two is what is still open.
    const double billed = cents(QStringLiteral("select sum(VALOR_PA) from CONTASR"));
    const double received = cents(QStringLiteral("select sum(VALOR_PG) from CONTASR"));
    // Quotes are left out by the type; both orders of this month began as quotes and count here
    // because they were altered.
    const double sales = cents(QStringLiteral("select sum(VALOR) from MOVIMENTO where TIPO = '2'"));
    // Money that came in from sales, by its revenue item. It must equal what the instalments say
    // was received, so the cheque's move to the bank must not appear under this number a second
    // time.
    const double receiptsInCash = cents(QStringLiteral("select sum(CREDI) from CAIXA where PLCON = '1010'"));
    const double costsOfSales = cents(QStringLiteral("select sum(DEBIT) from CAIXA where PLCON = '5010'"));
    const double administrative = cents(QStringLiteral("select sum(DEBIT) from CAIXA where PLCON = '5020'"));

    // The month as worked out by hand: sales 756,00 + 3.840,00; received 252,00 + 252,00 +
    // 3.840,00; the cheque moved to the bank; 3.240,00 and 150,00 paid from the cash box.
    EXPECT_DOUBLE_EQ(sales, 4596.0);
    // Written as plain numbers and not derived from the queries: a mistake that touched rows and
    // reports alike would leave them agreeing with each other, and would be caught here.
    EXPECT_DOUBLE_EQ(received, 4344.0);
    EXPECT_DOUBLE_EQ(cash, 702.0);
    EXPECT_DOUBLE_EQ(bank, 252.0);

    // Each report with the rows, and the reports with each other.
    EXPECT_EQ(f.cashBalance, money(cash));
    EXPECT_EQ(f.bankBalance, money(bank));
    // The cash flow starts from both accounts together: 702,00 + 252,00 = 954,00.
    EXPECT_EQ(f.accountsBalance, money(cash + bank));
    EXPECT_EQ(f.flowReceivable, money(billed - received));
    EXPECT_EQ(f.open, f.flowReceivable);
    // What the accounts hold and what is still to come: 954,00 + 252,00 = 1.206,00.
    EXPECT_EQ(f.flowFinal, money(cash + bank + billed - received));
    EXPECT_EQ(f.billed, money(billed));
    EXPECT_EQ(f.received, money(received));
    EXPECT_EQ(f.received, money(receiptsInCash));
    EXPECT_EQ(f.sales, money(sales));
    // Holds because the instalments of both orders add up to the order totals and fall due within
    // the period of the receivables report.
    EXPECT_EQ(f.billed, f.sales);
    // The revenue of the result statement follows the sales, 4.596,00, and not the 4.344,00
    // received. The costs and expenses below are compared with what was paid through the cash
    // book.
    EXPECT_EQ(f.revenue, f.sales);
    EXPECT_EQ(f.costsOfSales, money(costsOfSales));
    EXPECT_EQ(f.administrative, money(administrative));
    // Closes the circle: what came in less what was spent, 4.344,00 - 3.240,00 - 150,00 = 954,00,
    // is what the two accounts hold. The transfer between them cancels out. Both sides are
    // formatted first, so the comparison is to the cent and not to the last binary digit.
    EXPECT_EQ(money(cash + bank), money(receiptsInCash - costsOfSales - administrative));
}

} // namespace
} // namespace monthtest
