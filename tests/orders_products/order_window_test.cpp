// The product order window as a user meets it: a new quote for a customer chosen in the customer
// search, products chosen in the product search, cancel; a stored document consulted and altered;
// the rights that guard those steps; the overdue-instalment warning.

#include "OrderFixture.h"

#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"
#include "platform/text/Format.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

// Drives the order window through its buttons and checks three things together: the fields shown,
// which buttons are enabled, and the rows and counters in the database. ModoDocumento carries the
// state between steps: empty when idle, "1" for a new document, "2" while a stored one is altered.
// Searches, messages and confirmations are modal, so their answers are queued in scripted before
// the click that opens them. consult() replaces the document search and fills the work rows
// itself, which lets a test choose the items or pass none.
class OrderWindow : public orderstest::OrderFixture {
protected:
    QString todayText() const { return text::dateToStr(QDate::currentDate()); }
    // The states come back in the order of the arguments, so a whole button pattern is compared at
    // once and a failure shows the complete list. The expected list must follow the same order.
    static QList<bool> enabled(std::initializer_list<QWidget*> widgets) {
        QList<bool> out;
        for (QWidget* w : widgets)
            out << w->isEnabled();
        return out;
    }
    // "&Consultar", the search closing on the document as the quote and order search does: the
    // document's items copied into the user's work rows and the window positioned on it.
    void consult(int document, const QStringList& items = {QStringLiteral("PIA"), QStringLiteral("SOLEIRA")}) {
        // The work rows are written before openStoredDocument(), which then finds them as it would
        // after the real search. The two default items cost 100 each, so a consulted document
        // shows items worth 200 whatever total was stored for it.
        scripted.modal().expect(QStringLiteral("F_Consped"), [this, document, items](QDialog&) {
            for (const QString& item : items)
                addWorkItem(item, 100);
            w->openStoredDocument(document);
        });
        click(window().BitBtn5());
    }
};

} // namespace

TEST_F(OrderWindow, ShownIdleWithTheUserAndTheLatestQuotes) {
    addRowWithKey(QStringLiteral("DOLAR"), {{QStringLiteral("DATA"), QDate(2024, 1, 1)}, {QStringLiteral("VALOR"), 4.9}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_DOLAR_ID"));
    // Of the two dollar rates the later one is shown, 5.1 written as 5,10. No euro rate is stored,
    // and the label then reads 0,00 instead of staying blank.
    addRowWithKey(QStringLiteral("DOLAR"), {{QStringLiteral("DATA"), QDate(2024, 2, 1)}, {QStringLiteral("VALOR"), 5.1}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_DOLAR_ID"));
    TF_Vendas& v = window();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Manutenção de Orçamentos/Pedidos"));
    EXPECT_EQ(v.Label92()->text(), QStringLiteral("00001 - OPERADOR"));
    EXPECT_EQ(v.Label26()->text(), QStringLiteral("US$  5,10"));
    EXPECT_EQ(v.Label24()->text(), QStringLiteral("€  0,00"));
    EXPECT_EQ(v.MaskEdit1()->text(), todayText());
    EXPECT_EQ(enabled({v.BitBtn1(), v.BitBtn5(), v.BitBtn3(), v.BitBtn4(), v.BitBtn6(), v.BitBtn7(), v.BitBtn2()}),
              (QList<bool>{true, true, true, false, false, false, false}));
    EXPECT_TRUE(v.RadioButton1()->isChecked());
}

TEST_F(OrderWindow, NewQuoteForACustomerOfTheSearchThenProductsOfTheProductSearchThenCancel) {
    const int granite = addProduct(QStringLiteral("GRANITO PRETO SÃO GABRIEL"), QStringLiteral("1"), 200);
    addProduct(QStringLiteral("CUBA INOX"), QStringLiteral("2"), 150.5);
    addServiceGroup(QStringLiteral("ACABAMENTO"), 10, QStringLiteral("M2"));
    // The new document shows 41 + 1 = 42 while the counter stays at 41. The number is not taken at
    // this point, so cancelling leaves no gap in the numbering.
    exec(QStringLiteral("UPDATE CODIFICADOR SET VENDAS = 41"));
    addWorkItem(QStringLiteral("RESTO DE OUTRO DOCUMENTO"), 10);   // emptied by "&Novo"

    startNewDocument(QStringLiteral("cliente bom"));
    TF_Vendas& v = window();
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("1"));
    EXPECT_EQ(v.Edit5()->text(), QString::number(customer));
    EXPECT_EQ(v.Edit2()->text(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_TRUE(v.Edit2()->isReadOnly());   // not the walk-in customer
    EXPECT_EQ(v.Edit1()->text(), QStringLiteral("42"));   // the next number, only shown
    EXPECT_EQ(counter(QStringLiteral("VENDAS")), 41);
    EXPECT_EQ(workItemCount(), 0);
    EXPECT_FALSE(v.Panel20()->isVisible());
    EXPECT_EQ(enabled({v.BitBtn1(), v.BitBtn3(), v.BitBtn4(), v.BitBtn5(), v.BitBtn6(), v.BitBtn7(), v.cmdNovo()}),
              (QList<bool>{false, false, false, false, false, true, true}));
    // A new document starts as a quote, and the choice that marks an order is locked. It is also
    // locked while a document is merely consulted, and opens once a stored quote is being altered.
    EXPECT_FALSE(v.RadioButton2()->isEnabled());

    // Item entry needs a seller.
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório O Representante Comercial..."));
    // Without an active window QApplication::focusWidget() returns null, so the focus check after
    // the click would fail for the wrong reason.
    activate(&v);   // the customer search just closed
    click(v.cmdNovo());
    EXPECT_EQ(QApplication::focusWidget(), v.DBLookupComboBox1());   // where the seller is chosen
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));

    // The typed text is lower case and starts in the middle of the name, so the search has to
    // ignore case, accented letters included, and match inside the description. The slab option is
    // chosen first; the sink below is found without it.
    scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
        click(d.findChild<QRadioButton*>(QStringLiteral("RadioButton1")));   // "Chapas"
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("são gab"));
    });
    click(v.cmdNovo());
    EXPECT_EQ(v.Edit3()->text(), QStringLiteral("GRANITO PRETO SÃO GABRIEL"));
    EXPECT_EQ(v.Edit4()->text(), QStringLiteral("M2"));
    EXPECT_DOUBLE_EQ(v.RealEdit5()->Value(), 200);   // IND_SER is not '1': the group's index is the surcharge
    EXPECT_DOUBLE_EQ(v.RealEdit4()->Value(), 10);
    EXPECT_DOUBLE_EQ(v.RealEdit6()->Value(), 5);
    EXPECT_DOUBLE_EQ(v.RealEdit1()->Value(), 1);     // a slab is measured
    EXPECT_TRUE(v.RealEdit2()->isEnabled());
    EXPECT_EQ(v.Edit17()->text(), QStringLiteral("M2"));
    // The product query must stand on the chosen product too, not just the visible fields.
    EXPECT_EQ(v.Qy_Produtos().fieldByName(QStringLiteral("CODIGO")).asInteger(), granite);

    scripted.modal().expect(QStringLiteral("F_Pespro"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit3")), QStringLiteral("CUBA"));
    });
    click(v.cmdNovo());
    EXPECT_EQ(v.Edit3()->text(), QStringLiteral("CUBA INOX"));
    EXPECT_DOUBLE_EQ(v.RealEdit5()->Value(), 150.5);
    EXPECT_DOUBLE_EQ(v.RealEdit1()->Value(), 0);     // not measured: the quantity is typed
    // Length and width mean nothing for an item that is not measured, so this field is closed
    // here, while it was open for the slab.
    EXPECT_FALSE(v.RealEdit2()->isEnabled());

    // An item was confirmed meanwhile (the entry line's confirmation writes it).
    addWorkItem(QStringLiteral("CUBA INOX"), 150.5);
    // Answering No must change nothing: the document stays in mode "1" and the item remains. The
    // same click answered Yes then clears the mode, the fields and the work rows.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::No);
    click(v.BitBtn7());
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("1"));
    EXPECT_EQ(workItemCount(), 1);

    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_TRUE(v.Edit1()->text().isEmpty());
    EXPECT_TRUE(v.Edit5()->text().isEmpty());
    EXPECT_EQ(workItemCount(), 0);
    // The window's own dataset is checked as well as the table, because rows deleted in the
    // database could otherwise still be displayed.
    EXPECT_EQ(v.tMovitemp().recordCount(), 0);
    EXPECT_EQ(enabled({v.BitBtn1(), v.BitBtn5(), v.BitBtn3(), v.BitBtn4(), v.BitBtn6(), v.BitBtn7(), v.SpeedButton1()}),
              (QList<bool>{true, true, true, false, false, false, false}));
}

// A new quote cancelled before any item: nothing of it is stored, so the window is idle and empty
// again, with nothing to alter or print, as it was when shown.
TEST_F(OrderWindow, ANewQuoteCancelledWithoutItemsLeavesTheWindowIdleAndEmpty) {
    // The lookup needs an architect in the register to select. With a value chosen, the check for
    // an empty key after the cancel proves that it was cleared.
    addRowWithKey(QStringLiteral("ARQUITETO"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ANA ARQUITETA")}}, QStringLiteral("CODIGO"),
                  QStringLiteral("GEN_ARQUITETO_ID"));
    startNewDocument(QStringLiteral("cliente bom"));
    TF_Vendas& v = window();
    v.DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    v.DBLookupComboBox2()->setKeyValue(QStringLiteral("ANA ARQUITETA"));
    // Confirms that the name was filled in before the cancel. If it had been empty from the start,
    // the later check for an empty field would prove nothing.
    ASSERT_EQ(v.Edit2()->text(), QStringLiteral("Marmoraria Cliente Bom"));

    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_TRUE(v.Edit1()->text().isEmpty());
    EXPECT_TRUE(v.Edit5()->text().isEmpty());
    EXPECT_TRUE(v.Edit2()->text().isEmpty());
    EXPECT_TRUE(v.DBLookupComboBox2()->keyValue().toString().isEmpty());
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    EXPECT_EQ(enabled({v.BitBtn1(), v.BitBtn5(), v.BitBtn3(), v.BitBtn4(), v.BitBtn6(), v.BitBtn7(), v.BitBtn2()}),
              (QList<bool>{true, true, true, false, false, false, false}));
}

// The walk-in code stands for whoever comes to the counter, so the name stays open for typing. For
// a registered customer the same field is read-only, as the new quote test checks.
TEST_F(OrderWindow, TheWalkInCustomerKeepsHisNameTypable) {
    startNewDocument(QStringLiteral("balcão"));
    EXPECT_EQ(window().Edit5()->text(), QString::number(walkIn));
    EXPECT_FALSE(window().Edit2()->isReadOnly());
    EXPECT_TRUE(window().Edit2()->isEnabled());
}

TEST_F(OrderWindow, ItemEntryNeedsACustomerOfTheRegister) {
    // The search closed on an empty list hands back code "0": no customer, no item.
    scripted.modal().expect(QStringLiteral("F_Pescliven"), [](QDialog& d) {
        typeText(d.findChild<ui::Edit*>(QStringLiteral("Edit1")), QStringLiteral("x"));
        EXPECT_TRUE(saysNothingFound(&d));
    });
    click(window().BitBtn1());
    EXPECT_EQ(window().Edit5()->text(), QStringLiteral("0"));
    // The seller is set first because item entry also demands one. Without it the click could stop
    // at the seller's message and the customer check would not be reached.
    window().DBLookupComboBox1()->setKeyValue(QStringLiteral("BEATRIZ"));
    scripted.messages().expectMessage(QStringLiteral("É Obrigatório Pesquisar um Cliente que Faça Parte do Cadastro..."));
    activate(&window());   // the search just closed
    click(window().cmdNovo());
    EXPECT_EQ(QApplication::focusWidget(), window().SpeedButton1());   // the customer search
}

// An instalment is listed when it belongs to the chosen customer, was due before today and is
// unpaid. Of the five rows 501 and 502 qualify; 503 is paid, 504 is due today and 505 belongs to
// someone else. Amounts use the Brazilian format, 1234.5 as 1.234,50.
TEST_F(OrderWindow, OverdueInstalmentsOfTheCustomerAreListedWhenADocumentStarts) {
    const QDate yesterday = QDate::currentDate().addDays(-1);
    addInstalment(501, customer, 1, yesterday, 1234.5);
    addInstalment(502, customer, 2, yesterday, 99.9);
    addInstalment(503, customer, 3, yesterday, 50, 50, QStringLiteral("1"));    // paid
    addInstalment(504, customer, 4, QDate::currentDate(), 70);                   // due today: not overdue
    addInstalment(505, walkIn, 1, yesterday, 300);                               // another customer's

    startNewDocument(QStringLiteral("cliente bom"));
    TF_Vendas& v = window();
    EXPECT_TRUE(v.Panel20()->isVisible());
    const QString day = text::dateToStr(yesterday);
    EXPECT_EQ(v.Memo2()->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Pedido: 501       Valor: 1.234,50      Vencimento: ") + day,
                           QStringLiteral("Pedido: 502       Valor: 99,90      Vencimento: ") + day}));
    click(v.BitBtn31());
    EXPECT_FALSE(v.Panel20()->isVisible());

    // A customer without overdue instalments: no panel, no old lines. The warning never blocks.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(v.BitBtn7());
    addInstalment(506, walkIn, 2, QDate::currentDate().addDays(3), 10);
    // Row 505 was the walk-in customer's overdue instalment. With it gone, he has just one that is
    // due in three days, so the panel must stay hidden and the previous customer's lines must be
    // gone.
    exec(QStringLiteral("DELETE FROM CONTASR WHERE C_VENDA = 505"));
    startNewDocument(QStringLiteral("balcão"));
    EXPECT_FALSE(v.Panel20()->isVisible());
    EXPECT_TRUE(v.Memo2()->toPlainText().isEmpty());
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("1"));
}

// Rights are changed while the window is open and count from the next click, so it does not have
// to be reopened. Denying a position affects one step: 49 starting a document, 50 altering one, 76
// working with other sellers' documents.
TEST_F(OrderWindow, RightsToStartAlterAndSeeDocuments) {
    const int quote = addDocument(QStringLiteral("1"), customer, QStringLiteral("BEATRIZ"), 200);

    // Without right 49 the item list is emptied and nothing more happens.
    addWorkItem(QStringLiteral("ANTIGO"), 5);
    denyPositions({49});
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Atuorizado..., Acesso Negado..."));
    click(window().BitBtn1());
    EXPECT_EQ(workItemCount(), 0);
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_TRUE(window().BitBtn1()->isEnabled());
    EXPECT_TRUE(window().BitBtn5()->isEnabled());
    grantAll();

    // Without right 50 a quote is consulted but not altered.
    consult(quote);
    denyPositions({50});
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Atuorizado..., Acesso Negado..."));
    click(window().BitBtn4());
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
    EXPECT_FALSE(window().BitBtn2()->isEnabled());
    grantAll();
    // The same click, with the document still open from before, now succeeds. The refusal
    // therefore left the consulted document usable.
    click(window().BitBtn4());
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));

    // Right 76 "N": the user is the seller of his new documents and sees no other seller's.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(window().BitBtn7());
    denyPositions({76});
    startNewDocument(QStringLiteral("cliente bom"));
    EXPECT_EQ(window().DBLookupComboBox1()->keyValue().toString(), QStringLiteral("OPERADOR"));
    EXPECT_FALSE(window().DBLookupComboBox1()->isEnabled());
    addWorkItem(QStringLiteral("PIA"), 10);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
    click(window().BitBtn7());
    // The cancel clears the document but not the seller, who stays fixed to the user as long as
    // right 76 is denied.
    EXPECT_EQ(window().DBLookupComboBox1()->keyValue().toString(), QStringLiteral("OPERADOR"));

    scripted.messages().expectMessage(QStringLiteral("Usuário Não Atuorizado..., Acesso Negado..."));
    // The quote belongs to BEATRIZ, so openStoredDocument() is expected to refuse it with the
    // message queued above, and no number may appear. The user's own quote, consulted next, opens
    // normally.
    consult(quote, {});
    EXPECT_TRUE(window().Edit1()->text().isEmpty());
    EXPECT_FALSE(window().BitBtn4()->isEnabled());
    const int own = addDocument(QStringLiteral("1"), customer, QStringLiteral("OPERADOR"), 80);
    consult(own);
    EXPECT_EQ(window().Edit1()->text(), QString::number(own));
}

// The figures fit together: two items of 100 make 200, less the discount of 20 gives 180, and 20 /
// 200 is the 10 % shown. The payments cover the same 180: instalment number 0 is the down payment
// of 30, followed by three of 50.
TEST_F(OrderWindow, ConsultAStoredQuoteWithItsInstalmentsThenAlterIt) {
    const int quote = addDocument(QStringLiteral("1"), customer, QStringLiteral("BEATRIZ"), 180, 20);
    addInstalment(quote, customer, 0, QDate(2024, 3, 1), 30);
    addInstalment(quote, customer, 1, QDate(2024, 4, 1), 50);
    addInstalment(quote, customer, 2, QDate(2024, 5, 1), 50);
    addInstalment(quote, customer, 3, QDate(2024, 6, 1), 50);
    addInstalment(quote, customer, 99, QDate(2024, 3, 1), 1);   // the cash balance row is not an instalment
    // Another user's rows stay as they are.
    loginAs(QStringLiteral("00002"), QStringLiteral("BEATRIZ"));
    // The row is written under the second user's login, which is switched back before the window
    // is used. It must survive the consult and the alteration, since work rows are kept per user
    // in shared tables.
    addWorkItem(QStringLiteral("DE OUTRO USUÁRIO"), 1);
    loginAs(QStringLiteral("00001"), QStringLiteral("OPERADOR"));

    consult(quote);
    TF_Vendas& v = window();
    EXPECT_EQ(v.Edit1()->text(), QString::number(quote));
    EXPECT_EQ(v.MaskEdit1()->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(v.Edit5()->text(), QString::number(customer));
    EXPECT_EQ(v.Edit2()->text(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_EQ(v.DBLookupComboBox1()->keyValue().toString(), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(v.Memo1()->toPlainText(), QStringLiteral("Entrega combinada"));
    EXPECT_EQ(v.Edit16()->text(), QStringLiteral("20 dias"));
    EXPECT_EQ(v.Edit18()->text(), QStringLiteral("Casa da praia"));
    EXPECT_DOUBLE_EQ(v.RealEdit10()->Value(), 200);   // the items' totals
    EXPECT_DOUBLE_EQ(v.RealEdit13()->Value(), 20);
    EXPECT_DOUBLE_EQ(v.RealEdit11()->Value(), 180);
    EXPECT_DOUBLE_EQ(v.RealEdit9()->Value(), 10);
    EXPECT_DOUBLE_EQ(v.RealEdit6()->Value(), 12.5);
    EXPECT_EQ(v.Label39()->text(), QStringLiteral("12,50"));
    EXPECT_DOUBLE_EQ(v.RealEdit8()->Value(), 30);
    EXPECT_DOUBLE_EQ(v.RealEdit14()->Value(), 3);
    EXPECT_DOUBLE_EQ(v.RealEdit15()->Value(), 30);
    EXPECT_EQ(v.MaskEdit2()->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(v.BitBtn10()->text(), QStringLiteral("Fechar"));
    v.tParcetemp().fetchAll();
    // Five instalments are stored and three are shown: number 0 appears as the down payment in its
    // own field, and number 99 is left out. fetchAll() comes before the count so that it covers
    // the whole result.
    EXPECT_EQ(v.tParcetemp().recordCount(), 3);
    EXPECT_EQ(workInstalmentCount(), 3);
    v.tMovitemp().fetchAll();
    EXPECT_EQ(v.tMovitemp().recordCount(), 2);
    EXPECT_EQ(workItemCount(QStringLiteral("2")), 1);
    EXPECT_TRUE(v.RadioButton1()->isChecked());
    EXPECT_EQ(enabled({v.BitBtn4(), v.BitBtn6(), v.Button1(), v.RadioButton2()}), (QList<bool>{true, true, false, false}));

    click(v.BitBtn4());
    EXPECT_EQ(vendasVariables().ModoDocumento, QStringLiteral("2"));
    // Altering a quote dates it today; while it was merely consulted it kept its stored date,
    // 01/03/2024.
    EXPECT_EQ(v.MaskEdit1()->text(), todayText());
    EXPECT_DOUBLE_EQ(vendasVariables().TotalRT, 12.5);
    EXPECT_DOUBLE_EQ(vendasVariables().BaseComissao, 30);
    // While altering, the buttons that would start or open another document are closed, so the way
    // out is to save or cancel. Item entry and the choice of an order become available.
    EXPECT_EQ(enabled({v.BitBtn1(), v.BitBtn4(), v.BitBtn3(), v.BitBtn5(), v.BitBtn7(), v.BitBtn2(), v.RadioButton2(), v.cmdNovo()}),
              (QList<bool>{false, false, false, false, true, true, true, true}));

    // A second consult by the other user empties only that user's rows.
    EXPECT_EQ(workItemCount(QStringLiteral("2")), 1);
}

// The refusal depends on the document being an order, not on a missing right. The mode stays
// empty, so the order remains on view without becoming editable.
TEST_F(OrderWindow, AStoredOrderIsNotAltered) {
    const int order = addDocument(QStringLiteral("2"), customer, QStringLiteral("BEATRIZ"), 300);
    consult(order);
    EXPECT_TRUE(window().RadioButton2()->isChecked());
    EXPECT_TRUE(window().RadioButton4()->isChecked());
    scripted.messages().expectMessage(QStringLiteral("Trata-se de Pedido, não pode ser alterado"));
    click(window().BitBtn4());
    EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
}

// The document stores a total of 300, but its search brought no work rows. The click is refused,
// the button is then closed and the total reads 0, so a document without items cannot enter mode
// "2".
TEST_F(OrderWindow, AlterWithoutItemsIsRefused) {
    const int quote = addDocument(QStringLiteral("1"), customer, QStringLiteral("BEATRIZ"), 300);
    consult(quote, {});
    scripted.messages().expectMessage(QStringLiteral("Não ha Dados à Serem Alterados..."));
    click(window().BitBtn4());
    EXPECT_FALSE(window().BitBtn4()->isEnabled());
    EXPECT_DOUBLE_EQ(window().RealEdit11()->Value(), 0);
}
