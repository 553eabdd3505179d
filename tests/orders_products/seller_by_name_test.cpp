// A seller held to his own documents (right 76 "N") is the employee his user's name names, whatever
// the case of its letters and the blanks around it: his new order names the employee as the
// register spells it, its commissions go to the employee's code, and "Extrato de Vendedor" of the
// employee shows them. His documents saved before, under his user's spelling, stay his.

#include "OrderFixture.h"

#include "order_printing/DocumentLoader.h"
#include "orders_products/SellerRestriction.h"
#include "orders_products/U_Vendas.h"
#include "orders_products/VendasVariables.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "reports/U_Relextraven.h"
#include "shell/CallerFlags.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

using namespace testsupport;
using orders_products::vendasVariables;

namespace {

class SellerByName : public orderstest::OrderFixture {
protected:
    void SetUp() override {
        const int granite = addProduct(QStringLiteral("GRANITO PRETO"), QStringLiteral("1"), 500, 50);
        exec(QStringLiteral("UPDATE PRODUTOS SET COMISSAO1 = 5 WHERE CODIGO = :P1"), {granite});
        exec(QStringLiteral("INSERT INTO TABDESH (CODIGO, DESCRI, PLCON) VALUES (8, 'DINHEIRO', 'X')"));
        // Orders without a work address, no interest.
        QString controle(42, QLatin1Char('F'));
        controle[29] = QLatin1Char('V');
        exec(QStringLiteral("UPDATE PARAM SET PAR1 = 0, PAR2 = 0, CONTROLE = :P1"), {controle});
    }
    int addSeller(const QString& name) {
        return addRowWithKey(QStringLiteral("FUNCIONARIOS"),
                             {{QStringLiteral("NOME"), name}, {QStringLiteral("SETOR"), QStringLiteral("1")},
                              {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
    }
    // A quote of two square metres of granite, saved, altered into an order paid in cash and saved
    // again; its number.
    int sellOrder() {
        startNewDocument(QStringLiteral("cliente bom"));
        TF_Vendas& v = window();
        enterItem(QStringLiteral("GRANITO PRETO"), QStringLiteral("COZINHA"), QStringLiteral("2"));
        saveDocument();
        click(v.BitBtn4());          // "Al&terar"
        click(v.RadioButton2());     // "Pedido"
        click(v.RadioButton3());     // "A Vista"
        v.ComboBox3()->setCurrentIndex(v.ComboBox3()->findText(QStringLiteral("DINHEIRO")));
        click(v.Button3());
        saveDocument();
        EXPECT_TRUE(vendasVariables().ModoDocumento.isEmpty());
        return v.Edit1()->text().toInt();
    }
    // "Extrato de Vendedor" of the employee for today, as printed.
    report::Document statement(int employee) {
        shell::callerFlags().OrigemPesqven = QStringLiteral("1");
        TF_Relextraven w;
        activate(&w);
        const QString today = text::dateToStr(QDate::currentDate());
        w.MaskEdit1()->setText(today);
        w.MaskEdit2()->setText(today);
        replaceText(w.Edit1(), QString::number(employee));
        pressKey(w.Edit1(), Qt::Key_Return);
        report::Document doc;
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
        click(w.BitBtn1());
        return doc;
    }
};

TEST_F(SellerByName, AUserSpeltOtherwiseSellsAsTheEmployeeAndHisStatementShowsTheCommission) {
    const struct {
        const char* user;
        const char* employee;
    } cases[] = {
        {"JOANA PRADO", "Joana Prado"},
        {" maria luz ", "MARIA LUZ"},
        {"JOÃO PRADO", "João Prado"},   // accented letters change case too, as the database's UPPER changes them
    };
    int code = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        closeWindow();
        const QString employee = QString::fromUtf8(c.employee);
        const int seller = addSeller(employee);
        grantAll();
        loginAs(QStringLiteral("%1").arg(++code, 5, 10, QLatin1Char('0')), QString::fromUtf8(c.user));
        denyPositions({76});

        const int order = sellOrder();
        ASSERT_GT(order, 0);
        EXPECT_EQ(committedValue(QStringLiteral("SELECT VENDEDOR FROM MOVIMENTO WHERE CODIGO = %1").arg(order)).toString(), employee);
        const QStringList rows = committedList(
            QStringLiteral("SELECT TRIM(CODVEN) || '|' || VENDEDOR || '|' || COMISSAO_ARQ FROM COMISSOES WHERE C_VENDA = :P1"),
            {order});
        ASSERT_FALSE(rows.isEmpty());
        double commission = 0;
        for (const QString& row : rows) {
            const QStringList cells = row.split(QLatin1Char('|'));
            EXPECT_EQ(cells.value(0), QString::number(seller));
            EXPECT_EQ(cells.value(1), employee);
            commission += cells.value(2).toDouble();
        }
        EXPECT_DOUBLE_EQ(text::roundMoney(commission), 50);   // 5 % of 1.000,00

        // The seller's list names the employee as the register spells it.
        startNewDocument(QStringLiteral("cliente bom"));
        EXPECT_EQ(window().DBLookupComboBox1()->keyValue().toString(), employee);
        EXPECT_EQ(window().DBLookupComboBox1()->currentText(), employee);
        scripted.messages().expectConfirmation(QStringLiteral("Confirma o cancelamento?"), ui::Button::Yes);
        click(window().BitBtn7());

        const report::Document doc = statement(seller);
        const QStringList orders = textsOf(doc, QStringLiteral("C_VENDA")) + textsOf(doc, QStringLiteral("PEND_C_VENDA"));
        EXPECT_TRUE(orders.contains(QString::number(order))) << orders.join(u',').toStdString();
        EXPECT_EQ(textsOf(doc, QStringLiteral("SaldoTotal")), QStringList{QStringLiteral("50,00")});
    }
}

TEST_F(SellerByName, DocumentsSavedUnderTheUsersSpellingStayHis) {
    addSeller(QStringLiteral("Joana Prado"));
    loginAs(QStringLiteral("00002"), QStringLiteral("JOANA PRADO"));
    denyPositions({76});
    const int before = addDocument(QStringLiteral("2"), customer, QStringLiteral("JOANA PRADO "), 100);
    const int others = addDocument(QStringLiteral("2"), customer, QStringLiteral("BEATRIZ"), 100);
    order_printing::DocumentLoader loader(dm->IBDatabase1());
    EXPECT_TRUE(loader.load(before, orders_products::restrictedSeller()).has_value());
    EXPECT_FALSE(loader.load(others, orders_products::restrictedSeller()).has_value());
    EXPECT_TRUE(orders_products::userMaySeeDocumentOf(QStringLiteral("Joana Prado")));
    EXPECT_FALSE(orders_products::userMaySeeDocumentOf(QStringLiteral("BEATRIZ")));
}

} // namespace
