// Occurrence bulletins as the shop records them: one started from an order chosen in the sales
// lookup, saved with its installer and inspector, found again by customer or installer (never an
// order's follow-up notes, which share the table), altered, printed from what the window shows,
// and deleted.

#include "OperationsFixture.h"

#include "operations/U_Boletim.h"
#include "operations/U_Consbol.h"
#include "operations/U_Consvenda.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;

namespace {

// These tests drive the real bulletin window and then judge it by what is committed in BOLETIM.
// The constructor seeds an installer, a full customer address, an order and one follow-up note,
// and the window is built only when a test first asks for it. What a click will bring up, a
// lookup, a message or a preview, is queued on scripted before the click, because a modal dialog
// has to be answered while the click is still running. Checks then compare the window's fields
// with rows read back through the committed helpers.
class OccurrenceBulletins : public operationstest::OperationsFixture {
protected:
    OccurrenceBulletins() {
        // The installer is a new row of TERCERIZADO, while the inspector is looked up among the
        // rows of FUNCIONARIOS. The two keys are later expected in CODCOL and CODVEN, so each
        // choice on the window is tied to its own table.
        installer = addRowWithKey(QStringLiteral("TERCERIZADO"), {{QStringLiteral("NOME"), QStringLiteral("JOSÉ COLOCADOR")}},
                                  QStringLiteral("CODIGO"), QStringLiteral("GEN_TERCERIZADO_ID"));
        inspector = committedValue(QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS WHERE NOME = 'BEATRIZ'")).toInt();
        // The district, city and state are set here because the address tests expect the composed
        // text "Rua das Pedras, 10 - CENTRO - SANTOS-SP", which takes those three parts from the
        // customer.
        exec(QStringLiteral("UPDATE CLIENTES SET CLI_BAIRRO = 'CENTRO', CLI_CIDADE = 'SANTOS', CLI_UF = 'SP' WHERE CLI_NUMERO = :P1"), {customer});
        order = addOrderWithItems({{QStringLiteral("GRANITO"), QStringLiteral("1")}});
        // The order's follow-up notes, kept in the same table.
        addRowWithKey(QStringLiteral("BOLETIM"), {{QStringLiteral("PEDIDO"), order}, {QStringLiteral("CPD"), 9},
                                                  {QStringLiteral("TEXTO"), QStringLiteral(" - OPERADOR - ligar amanhã.")}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_BOLETIM_ID"));
    }
    // The window is closed and destroyed here, while the base fixture and its scripted answers
    // still exist. A test that never called bulletin() leaves w null, hence the guard.
    ~OccurrenceBulletins() override {
        if (w)
            w->close();
        w.reset();
    }
    // The first call creates and activates the window, and later calls return the same one, so
    // helpers can call it freely. Rows a test adds before its first call are already in the
    // database when the window is constructed.
    TF_Boletim& bulletin() {
        if (!w) {
            w = std::make_unique<TF_Boletim>();
            activate(w.get());
            settle();
        }
        return *w;
    }
    // Picks a list entry as a user would. All rows are fetched first so that findText has the
    // whole list to look through, and activated is emitted by hand because Qt does not send it
    // when the index is set from code. A name that is missing ends only this helper: the failure
    // is recorded and the calling test goes on.
    void choose(ui::DbLookupComboBox* box, const QString& name) {
        box->listSource()->fetchAll();
        const int row = box->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    // "Incluir" with the order chosen in the sales lookup by the customer's name.
    void startFromOrder(const QString& typed) {
        // The handler only types into the lookup and presses nothing itself. A text that matches
        // no customer therefore leaves the window without an order, which the conversion test
        // relies on.
        scripted.modal().expect(QStringLiteral("F_Consvenda"), [typed](QDialog& d) {
            auto& s = dynamic_cast<TF_Consvenda&>(d);
            EXPECT_FALSE(s.Edit2()->isEnabled());
            typeText(s.Edit1(), typed);
            settle();
        });
        click(bulletin().BtIncluir());
    }
    // "Consulta", the bulletin search narrowed by the customer's name (or left as it opens).
    void consult(const QString& customerName, const std::function<void(TF_Consbol&)>& more = {}) {
        // Checks on the search itself belong in more, which runs while the dialog is open and
        // after the customer's name has been entered.
        scripted.modal().expect(QStringLiteral("F_Consbol"), [customerName, more](QDialog& d) {
            auto& s = dynamic_cast<TF_Consbol&>(d);
            if (!customerName.isEmpty())
                s.Edit1()->setText(customerName);
            // Calling an empty std::function throws, and the default argument is an empty one.
            if (more)
                more(s);
        });
        click(bulletin().BtConsulta());
    }
    // Lists every row of the table, follow-up notes included. The seeded note makes the count 1
    // before any bulletin is saved.
    QStringList bulletins() { return committedList(QStringLiteral("SELECT CODIGO, PEDIDO, CPD FROM BOLETIM ORDER BY CODIGO")); }

    int installer = 0;
    int inspector = 0;
    int order = 0;
    // Null until bulletin() is first called.
    std::unique_ptr<TF_Boletim> w;
};

} // namespace

TEST_F(OccurrenceBulletins, OneStartedFromAnOrderCarriesTheOrderCustomerAddressAndSeller) {
    TF_Boletim& b = bulletin();
    EXPECT_FALSE(b.BtAlterar()->isEnabled());
    EXPECT_FALSE(b.MmOcorrencia()->isEnabled());
    // Lower-case "bom" has to find "Marmoraria Cliente Bom", so the lookup is held to ignoring
    // case and to matching inside the name.
    startFromOrder(QStringLiteral("bom"));
    EXPECT_EQ(b.EdPedido()->text(), QString::number(order));
    EXPECT_EQ(b.MkData()->text(), text::dateToStr(QDate::currentDate()));
    EXPECT_EQ(b.EdCodcli()->text(), QString::number(customer));
    EXPECT_EQ(b.EdCliente()->text(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_EQ(b.EdEndereco()->text(), QStringLiteral("Rua das Pedras, 10 - CENTRO - SANTOS-SP"));
    EXPECT_EQ(b.EdVendedor()->text(), QStringLiteral("OPERADOR"));
    EXPECT_FALSE(b.EdPedido()->isEnabled());
    EXPECT_TRUE(b.MkData()->isEnabled());
    EXPECT_TRUE(b.DblProfissional()->isEnabled());

    // Each required field in turn, the focus then on it, nothing written meanwhile.
    const struct {
        QString message;
        QWidget* box;
        std::function<void()> fill;
    } required[] = {
        {QStringLiteral("É Obrigatório, Informar a Ocorrência"), b.MmOcorrencia(),
         [&b] { b.MmOcorrencia()->setPlainText(QStringLiteral("Bancada trincada na instalação.")); }},
        {QStringLiteral("É Obrigatório, Informar o Profissional"), b.DblProfissional(),
         [this, &b] { choose(b.DblProfissional(), QStringLiteral("JOSÉ COLOCADOR")); }},
        {QStringLiteral("É Obrigatório, Informar o Vistoriador"), b.DblVistoriador(), [] {}},
    };
    // The array follows the order in which the window asks for its fields: filling one lets the
    // next save get as far as the next message. The last entry fills nothing, so the inspector is
    // still missing after the loop and the count below is taken before any save could succeed.
    for (const auto& r : required) {
        SCOPED_TRACE(r.message.toStdString());
        scripted.messages().expectMessage(r.message);
        activate(&b);   // a list just chosen from had the keyboard
        click(b.BtGravar());
        // Verifying inside the loop ties each message to its own save, under the trace that names
        // it.
        scripted.verify();
        EXPECT_EQ(QApplication::focusWidget(), r.box);
        r.fill();
    }
    // The one row is the seeded follow-up note, so the three refused saves wrote nothing.
    EXPECT_EQ(bulletins().size(), 1);

    choose(b.DblVistoriador(), QStringLiteral("BEATRIZ"));
    click(b.BtGravar());
    // Stops the test here if the save left no bulletin shown, since the next line dereferences it.
    ASSERT_TRUE(b.shownBulletin());
    const QVariantMap row = committedRow(QStringLiteral("BOLETIM"), QStringLiteral("CODIGO"), *b.shownBulletin());
    EXPECT_EQ(row.value(QStringLiteral("PEDIDO")).toInt(), order);
    EXPECT_EQ(row.value(QStringLiteral("DATA")).toDate(), QDate::currentDate());
    EXPECT_EQ(row.value(QStringLiteral("CODCLI")).toInt(), customer);
    EXPECT_EQ(row.value(QStringLiteral("ENDERECO")).toString(), QStringLiteral("Rua das Pedras, 10 - CENTRO - SANTOS-SP"));
    EXPECT_EQ(row.value(QStringLiteral("OCORRENCIA")).toString(), QStringLiteral("Bancada trincada na instalação."));
    // Installer and inspector are each stored twice, as a name and as a key, and both halves must
    // come from the same choice.
    EXPECT_EQ(row.value(QStringLiteral("COLOCADOR")).toString(), QStringLiteral("JOSÉ COLOCADOR"));
    EXPECT_EQ(row.value(QStringLiteral("CODCOL")).toInt(), installer);
    EXPECT_EQ(row.value(QStringLiteral("VISTORIADOR")).toString(), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(row.value(QStringLiteral("CODVEN")).toInt(), inspector);
    // CPD 0 marks a bulletin, against the 9 of the seeded follow-up note.
    EXPECT_EQ(row.value(QStringLiteral("CPD")).toInt(), 0);
    EXPECT_EQ(b.EdNumero()->text(), QString::number(*b.shownBulletin()));
    EXPECT_FALSE(b.MmOcorrencia()->isEnabled());
    EXPECT_TRUE(b.BtImprimir()->isEnabled());
}

TEST_F(OccurrenceBulletins, ALookupClosedOnNothingStopsTheSaveWithTheConversionMessage) {
    TF_Boletim& b = bulletin();
    startFromOrder(QStringLiteral("ninguém"));
    EXPECT_TRUE(b.EdPedido()->text().isEmpty());
    // The three required fields are filled so that their messages cannot come first. What is left
    // to stop the save is turning the empty order number into an integer.
    b.MmOcorrencia()->setPlainText(QStringLiteral("Sem pedido."));
    choose(b.DblProfissional(), QStringLiteral("JOSÉ COLOCADOR"));
    choose(b.DblVistoriador(), QStringLiteral("BEATRIZ"));
    scripted.messages().expectError(QStringLiteral("'' não é um valor inteiro válido"));
    click(b.BtGravar());
    EXPECT_EQ(bulletins().size(), 1);
    EXPECT_TRUE(b.BtGravar()->isEnabled());
}

TEST_F(OccurrenceBulletins, TheSearchListsBulletinsOnlyAndAlteringChangesTheOccurrenceOfTheOneShown) {
    // Both bulletins carry the same order and customer key but different stored names, neither of
    // them the customer's own. The search and the window must therefore use the name kept in the
    // bulletin.
    auto add = [this](const QString& cliente, const QString& colocador) {
        return addRowWithKey(QStringLiteral("BOLETIM"),
                             {{QStringLiteral("PEDIDO"), order}, {QStringLiteral("CPD"), 0}, {QStringLiteral("CLIENTE"), cliente},
                              {QStringLiteral("CODCLI"), customer},
                              {QStringLiteral("COLOCADOR"), colocador}, {QStringLiteral("VISTORIADOR"), QStringLiteral("BEATRIZ")},
                              {QStringLiteral("DATA"), QDate(2024, 6, 1)}, {QStringLiteral("OCORRENCIA"), QStringLiteral("RISCO NA PEÇA")}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_BOLETIM_ID"));
    };
    const int first = add(QStringLiteral("ANA PEDRA"), QStringLiteral("JOSÉ COLOCADOR"));
    const int second = add(QStringLiteral("BRUNO MÁRMORE"), QStringLiteral("PAULO"));
    TF_Boletim& b = bulletin();
    // Opening, by customer and by installer: the follow-up notes never come, whatever is typed.
    consult({}, [second](TF_Consbol& s) {
        // Two of the three rows in BOLETIM are listed, and the current one is the bulletin added
        // last although both have the same date.
        EXPECT_EQ(s.Query1().recordCount(), 2);
        EXPECT_EQ(s.Query1().fieldByName(QStringLiteral("CODIGO")).asInteger(), second);
        // "r" occurs in both PEDRA and MÁRMORE, so nothing drops out. Adding "josé" as installer
        // leaves only ANA PEDRA, the bulletin the window shows once the search closes.
        s.Edit1()->setText(QStringLiteral("r"));
        EXPECT_EQ(s.Query1().recordCount(), 2);
        s.findChild<ui::Edit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("josé"));
        EXPECT_EQ(s.Query1().recordCount(), 1);
    });
    EXPECT_EQ(*b.shownBulletin(), first);
    EXPECT_EQ(b.EdCliente()->text(), QStringLiteral("ANA PEDRA"));
    EXPECT_EQ(b.DblProfissional()->displayText(), QStringLiteral("JOSÉ COLOCADOR"));
    EXPECT_EQ(b.MmOcorrencia()->toPlainText(), QStringLiteral("RISCO NA PEÇA"));
    EXPECT_TRUE(b.BtAlterar()->isEnabled());

    click(b.BtAlterar());
    EXPECT_TRUE(b.MmOcorrencia()->isEnabled());
    // An alteration opens the occurrence text while customer and installer stay locked.
    EXPECT_FALSE(b.EdCliente()->isEnabled());
    EXPECT_FALSE(b.DblProfissional()->isEnabled());
    b.MmOcorrencia()->setPlainText(QStringLiteral("RISCO NA PEÇA, TROCADA"));
    click(b.BtGravar());
    EXPECT_EQ(committedRow(QStringLiteral("BOLETIM"), QStringLiteral("CODIGO"), first).value(QStringLiteral("OCORRENCIA")).toString(),
              QStringLiteral("RISCO NA PEÇA, TROCADA"));
    // The two bulletins and the follow-up note share one PEDIDO, so an update keyed by the order
    // would change this row too.
    EXPECT_EQ(committedRow(QStringLiteral("BOLETIM"), QStringLiteral("CODIGO"), second).value(QStringLiteral("OCORRENCIA")).toString(),
              QStringLiteral("RISCO NA PEÇA"));
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM BOLETIM WHERE CPD = 9 AND TEXTO LIKE '%ligar amanhã%'")).toInt(), 1);

    // A name that only the follow-up notes' order has finds nothing.
    consult(QStringLiteral("zzz"), [](TF_Consbol& s) { EXPECT_TRUE(saysNothingFound(&s)); });
    // A search that finds nothing leaves the bulletin already on the window in place.
    EXPECT_EQ(*b.shownBulletin(), first);
}

TEST_F(OccurrenceBulletins, ThePrintShowsTheWindowsFieldsAndDeletingRemovesOnlyTheOneShown) {
    exec(QStringLiteral("UPDATE EMPRESA SET NOME = 'MARMORARIA PEDRA', ENDERECO = 'RUA A, 1', BAIRRO = 'CENTRO', CIDADE = 'SANTOS', "
                        "ESTADO = 'SP', TELEFONE = '3333-0000'"));
    // A second bulletin of the same order, there to show that deletion goes by CODIGO and not by
    // PEDIDO.
    const int other = addRowWithKey(QStringLiteral("BOLETIM"), {{QStringLiteral("PEDIDO"), order}, {QStringLiteral("CPD"), 0},
                                                                {QStringLiteral("CLIENTE"), QStringLiteral("OUTRO")}},
                                    QStringLiteral("CODIGO"), QStringLiteral("GEN_BOLETIM_ID"));
    TF_Boletim& b = bulletin();
    startFromOrder(QStringLiteral("bom"));
    b.MmOcorrencia()->setPlainText(QStringLiteral("Rodapé solto.\nCliente pede visita."));
    choose(b.DblProfissional(), QStringLiteral("JOSÉ COLOCADOR"));
    choose(b.DblVistoriador(), QStringLiteral("BEATRIZ"));
    click(b.BtGravar());
    // The key is copied now because the window shows no bulletin after the deletion.
    const int saved = *b.shownBulletin();

    report::Document doc;
    // The document is copied out while the preview is open, so the checks after the click do not
    // depend on the dialog.
    scripted.modal().expect(QStringLiteral("ReportPreview"), [&doc](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(b.BtImprimir());
    // Gives the first text printed under a name, or an empty string when there is none, so a
    // missing field fails its comparison instead of reading past the list.
    auto one = [&doc](const char* name) { return textsOf(doc, QString::fromLatin1(name)).value(0); };
    EXPECT_EQ(one("QREmpresa"), QStringLiteral("MARMORARIA PEDRA"));
    EXPECT_EQ(one("QRCidadeEmpresa"), QStringLiteral("CENTRO - SANTOS-SP   FONE: 3333-0000"));
    EXPECT_EQ(one("QRPedido"), QStringLiteral("Pedido.......: %1").arg(order));
    EXPECT_EQ(one("QRCliente"), QStringLiteral("Cliente......: %1 - Marmoraria Cliente Bom").arg(customer));
    EXPECT_EQ(one("QREndereco"), QStringLiteral("Endereço..: Rua das Pedras, 10 - CENTRO - SANTOS-SP"));
    EXPECT_TRUE(one("QROcorrencia").contains(QStringLiteral("Rodapé solto.")));
    EXPECT_EQ(one("QRProfissional"), QStringLiteral("Profissional...: JOSÉ COLOCADOR"));
    EXPECT_EQ(one("QRVistoriador"), QStringLiteral("Vistoriador..: BEATRIZ"));
    EXPECT_EQ(one("QRResponsavel"), QStringLiteral("RESPONSÁVEL PELA EMPRESA"));

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), ui::Button::Yes);
    click(b.BtExcluir());
    EXPECT_TRUE(committedRow(QStringLiteral("BOLETIM"), QStringLiteral("CODIGO"), saved).isEmpty());
    EXPECT_FALSE(committedRow(QStringLiteral("BOLETIM"), QStringLiteral("CODIGO"), other).isEmpty());
    EXPECT_EQ(committedValue(QStringLiteral("SELECT COUNT(*) FROM BOLETIM WHERE CPD = 9")).toInt(), 1);
    EXPECT_FALSE(b.shownBulletin());
    EXPECT_TRUE(b.EdCliente()->text().isEmpty());
    EXPECT_FALSE(b.BtExcluir()->isEnabled());
}

TEST_F(OccurrenceBulletins, ABulletinDeletedAtAnotherWorkstationIsNotWrittenBackByAnAlteration) {
    const int codigo = addRowWithKey(QStringLiteral("BOLETIM"),
                                     {{QStringLiteral("PEDIDO"), order}, {QStringLiteral("CPD"), 0}, {QStringLiteral("CODCLI"), customer},
                                      {QStringLiteral("CLIENTE"), QStringLiteral("ANA PEDRA")}, {QStringLiteral("DATA"), QDate(2024, 6, 1)},
                                      {QStringLiteral("COLOCADOR"), QStringLiteral("JOSÉ COLOCADOR")},
                                      {QStringLiteral("VISTORIADOR"), QStringLiteral("BEATRIZ")}, {QStringLiteral("OCORRENCIA"), QStringLiteral("RISCO")}},
                                     QStringLiteral("CODIGO"), QStringLiteral("GEN_BOLETIM_ID"));
    TF_Boletim& b = bulletin();
    consult({});
    ASSERT_EQ(*b.shownBulletin(), codigo);
    click(b.BtAlterar());
    // The row goes after the alteration has been opened and before it is saved, so the window
    // still holds a key that no longer exists. The save must report the error and must not insert
    // the bulletin again.
    exec(QStringLiteral("DELETE FROM BOLETIM WHERE CODIGO = :P1"), {codigo});
    b.MmOcorrencia()->setPlainText(QStringLiteral("RISCO, TROCADA"));
    scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
    click(b.BtGravar());
    EXPECT_TRUE(committedRow(QStringLiteral("BOLETIM"), QStringLiteral("CODIGO"), codigo).isEmpty());
    // The entry stays open with what was typed.
    EXPECT_TRUE(b.BtGravar()->isEnabled());
    EXPECT_EQ(b.MmOcorrencia()->toPlainText(), QStringLiteral("RISCO, TROCADA"));
}
