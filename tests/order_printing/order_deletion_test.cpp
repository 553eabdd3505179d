// Deleting a quote or order: everything hanging on it goes in one transaction, an order gives its
// stock back, and a paid or billed document stays whole.

#include "SearchFixture.h"

#include "order_printing/OrderDeletion.h"
#include "order_printing/U_Excluped.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/U_DM.h"

#include <QPushButton>
#include <QRadioButton>

#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

using namespace testsupport;
using order_printing::DeletionOutcome;
using order_printing::OrderDeletion;

namespace {

class OrderDeletionTest : public searchtest::SearchFixture {
protected:
    // Document 12 with two items of raw material 10 (3.5 m2 and 1.25 m2), resale 20 (4 units),
    // service 30 and a product code that names nothing; its commissions, instalments and production
    // rows; and document 112, whose production rows share the digits, left alone.
    void seed(const QString& tipo) {
        addProduct(10, QStringLiteral("1"), 100);
        addProduct(20, QStringLiteral("2"), 50);
        addProduct(30, QStringLiteral("3"), 7);
        addDocument({12, tipo, QStringLiteral("CLIENTE"), QStringLiteral("ANA"), 100, QDate(2024, 3, 10), {}});
        addDocument({112, QStringLiteral("2"), QStringLiteral("CLIENTE"), QStringLiteral("ANA"), 100, QDate(2024, 3, 10), {}});
        addItem(12, QStringLiteral("10"), 2, 3.5);
        addItem(12, QStringLiteral("10"), 1, 1.25);
        addItem(12, QStringLiteral("20"), 4, 0);
        addItem(12, QStringLiteral("30"), 1, 9);
        addItem(12, QStringLiteral("X9"), 1, 1);
        addItem(112, QStringLiteral("10"), 1, 1);
        for (int doc : {12, 112}) {
            addRowWithKey(QStringLiteral("CONTASR"), {{QStringLiteral("C_VENDA"), doc}, {QStringLiteral("VALOR_PG"), 0}},
                          QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASR_ID"));
            addRowWithKey(QStringLiteral("COMISSOES"), {{QStringLiteral("C_VENDA"), doc}}, QStringLiteral("CODIGO"),
                          QStringLiteral("GEN_COMISSOES_ID"));
            addRow(QStringLiteral("COMIARQ"), {{QStringLiteral("CODIGO"), doc}, {QStringLiteral("C_VENDA"), doc}});
        }
        int key = 1;
        for (const char* n : {"12/1", "12/1", "12/4", "12/5", "12/16", "112/1", "1/12"})
            addRow(QStringLiteral("PRODUCAO"), {{QStringLiteral("CODIGO"), key++}, {QStringLiteral("N_VENDA"), QString::fromLatin1(n)}});
    }

    void expectNothingLeftOf12() {
        EXPECT_EQ(countWhere(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 12), 0);
        EXPECT_EQ(countWhere(QStringLiteral("MOVIMENTO1"), QStringLiteral("N_VENDAS"), 12), 0);
        for (const char* table : {"CONTASR", "COMISSOES", "COMIARQ"})
            EXPECT_EQ(countWhere(QString::fromLatin1(table), QStringLiteral("C_VENDA"), 12), 0) << table;
        for (const char* n : {"12/1", "12/4", "12/5", "12/16"})
            EXPECT_EQ(countWhere(QStringLiteral("PRODUCAO"), QStringLiteral("N_VENDA"), QString::fromLatin1(n)), 0) << n;
    }

    void expectDocument112Whole() {
        EXPECT_EQ(countWhere(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 112), 1);
        EXPECT_EQ(countWhere(QStringLiteral("MOVIMENTO1"), QStringLiteral("N_VENDAS"), 112), 1);
        for (const char* table : {"CONTASR", "COMISSOES", "COMIARQ"})
            EXPECT_EQ(countWhere(QString::fromLatin1(table), QStringLiteral("C_VENDA"), 112), 1) << table;
        EXPECT_EQ(countWhere(QStringLiteral("PRODUCAO"), QStringLiteral("N_VENDA"), QStringLiteral("112/1")), 1);
        EXPECT_EQ(countWhere(QStringLiteral("PRODUCAO"), QStringLiteral("N_VENDA"), QStringLiteral("1/12")), 1);
    }

    void expectDocument12Whole(int instalments = 1) {
        EXPECT_EQ(countWhere(QStringLiteral("MOVIMENTO"), QStringLiteral("CODIGO"), 12), 1);
        EXPECT_EQ(countWhere(QStringLiteral("MOVIMENTO1"), QStringLiteral("N_VENDAS"), 12), 5);
        EXPECT_EQ(countWhere(QStringLiteral("CONTASR"), QStringLiteral("C_VENDA"), 12), instalments);
        EXPECT_EQ(countWhere(QStringLiteral("PRODUCAO"), QStringLiteral("N_VENDA"), QStringLiteral("12/16")), 1);
        EXPECT_DOUBLE_EQ(stock(10), 100);
        EXPECT_DOUBLE_EQ(stock(20), 50);
    }
};

} // namespace

TEST_F(OrderDeletionTest, AnOrderLeavesNothingBehindAndGivesItsStockBack) {
    seed(QStringLiteral("2"));
    EXPECT_EQ(OrderDeletion(dm->IBDatabase1()).run(12), DeletionOutcome::Deleted);
    expectNothingLeftOf12();
    expectDocument112Whole();
    EXPECT_DOUBLE_EQ(stock(10), 104.75);   // both raw-material items, by area
    EXPECT_DOUBLE_EQ(stock(20), 54);       // the resale item, by units
    EXPECT_DOUBLE_EQ(stock(30), 7);        // services keep no stock
}

TEST_F(OrderDeletionTest, AQuoteLeavesNothingBehindAndNeverTouchesStock) {
    seed(QStringLiteral("1"));
    EXPECT_EQ(OrderDeletion(dm->IBDatabase1()).run(12), DeletionOutcome::Deleted);
    expectNothingLeftOf12();
    expectDocument112Whole();
    EXPECT_DOUBLE_EQ(stock(10), 100);
    EXPECT_DOUBLE_EQ(stock(20), 50);
}

TEST_F(OrderDeletionTest, APaidOrBilledInstalmentKeepsTheWholeDocument) {
    struct Case { double paid; const char* ieB; const char* ieD; DeletionOutcome outcome; };
    const Case cases[] = {
        {0.01, nullptr, nullptr, DeletionOutcome::Paid},
        {0, "1", nullptr, DeletionOutcome::BillingIssued},
        {0, nullptr, "1", DeletionOutcome::BillingIssued},
        {50, "1", "1", DeletionOutcome::Paid},   // the payment is told first
    };
    seed(QStringLiteral("2"));
    for (const Case& c : cases) {
        t.exec(QStringLiteral("DELETE FROM CONTASR WHERE CODIGO > 1000"));
        QVariantMap row{{QStringLiteral("CODIGO"), 1001}, {QStringLiteral("C_VENDA"), 12}, {QStringLiteral("VALOR_PG"), c.paid}};
        if (c.ieB)
            row.insert(QStringLiteral("IE_B"), QString::fromLatin1(c.ieB));
        if (c.ieD)
            row.insert(QStringLiteral("IE_D"), QString::fromLatin1(c.ieD));
        addRow(QStringLiteral("CONTASR"), row);
        EXPECT_EQ(OrderDeletion(dm->IBDatabase1()).run(12), c.outcome);
        expectDocument12Whole(2);
    }
}

TEST_F(OrderDeletionTest, AFailureMidwayLeavesTheDatabaseAsItWas) {
    seed(QStringLiteral("2"));
    // The last step, the header's delete, is refused after everything else was deleted.
    t.exec(QStringLiteral("CREATE EXCEPTION E_NAO_APAGA 'nao apaga'"));
    t.exec(QStringLiteral("CREATE TRIGGER T_MOVIMENTO_NAO_APAGA FOR MOVIMENTO BEFORE DELETE AS BEGIN "
                          "IF (OLD.CODIGO = 12) THEN EXCEPTION E_NAO_APAGA; END"));
    EXPECT_THROW(OrderDeletion(dm->IBDatabase1()).run(12), db::Error);
    expectDocument12Whole();
    EXPECT_EQ(countWhere(QStringLiteral("COMISSOES"), QStringLiteral("C_VENDA"), 12), 1);
    EXPECT_EQ(countWhere(QStringLiteral("PRODUCAO"), QStringLiteral("N_VENDA"), QStringLiteral("12/1")), 2);
}

TEST_F(OrderDeletionTest, ADocumentAnotherWorkstationHoldsIsNotTouched) {
    seed(QStringLiteral("2"));
    auto other = t.attachAnother();
    db::Transaction holding(*other);
    db::Statement st(holding, QStringLiteral("UPDATE MOVIMENTO SET COMENTARIO = 'EM USO' WHERE CODIGO = 12"));
    st.execute();
    try {
        OrderDeletion(dm->IBDatabase1()).run(12);
        ADD_FAILURE() << "deleted a document held elsewhere";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict() || e.isUpdateConflict()) << e.message().toStdString();
    }
    holding.rollback();
    expectDocument12Whole();
    EXPECT_EQ(OrderDeletion(dm->IBDatabase1()).run(404), DeletionOutcome::Gone);
}

TEST_F(OrderDeletionTest, TheWindowDeletesTheSelectedOrderAndStandsOnTheNextOne) {
    seed(QStringLiteral("2"));
    addDocument(13, QStringLiteral("2"), QStringLiteral("OUTRO"));
    addDocument(14, QStringLiteral("1"));
    addDocument({15, QStringLiteral("1"), QStringLiteral("CLIENTE"), QStringLiteral("ANA"), 1, QDate(2024, 3, 10),
                 {{QStringLiteral("ID"), QStringLiteral("1")}}});   // a slab quote is never listed
    becomeAdministrator();
    TF_Excluped w;
    activate(&w);
    // Quotes at opening, on the last one.
    EXPECT_EQ(w.Qy_Movimento().rowCount(), 1);
    EXPECT_EQ(w.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), 14);
    click(w.RadioButton(5));
    ASSERT_EQ(w.Qy_Movimento().rowCount(), 3);   // 12, 13, 112
    w.Qy_Movimento().first();
    w.Qy_Movimento1().fetchAll();
    EXPECT_EQ(w.Qy_Movimento1().recordCount(), 5);   // the selected order's items

    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja excluir este Orçamento/Pedio?"), ui::Button::No);
    click(w.BitBtn2());
    expectDocument12Whole();

    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja excluir este Orçamento/Pedio?"), ui::Button::Yes);
    click(w.BitBtn2());
    expectNothingLeftOf12();
    EXPECT_DOUBLE_EQ(stock(10), 104.75);
    w.Qy_Movimento().fetchAll();
    EXPECT_EQ(w.Qy_Movimento().recordCount(), 2);
    EXPECT_EQ(w.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), 13);
    EXPECT_EQ(w.Qy_Movimento1().recordCount(), 0);
}

TEST_F(OrderDeletionTest, OnlyAnAdministratorDeletes) {
    seed(QStringLiteral("1"));
    TF_Excluped w;
    activate(&w);
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w.BitBtn2());
    expectDocument12Whole();
}

// A payment received at another workstation after the deletion checked the instalments, and
// committed before they are deleted: the deletion stops and the payment stays.
TEST_F(OrderDeletionTest, APaymentCommittedDuringTheDeletionStopsIt) {
    seed(QStringLiteral("2"));
    // The payment lands at the moment the seller commissions go, between the check and the
    // instalments' turn.
    t.exec(QStringLiteral("CREATE TRIGGER PAID_MEANWHILE FOR COMISSOES BEFORE DELETE AS "
                          "BEGIN IN AUTONOMOUS TRANSACTION DO UPDATE CONTASR SET VALOR_PG = 40 WHERE C_VENDA = OLD.C_VENDA; END"));
    becomeAdministrator();
    TF_Excluped w;
    activate(&w);
    click(w.RadioButton(5));
    w.Qy_Movimento().first();
    scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja excluir este Orçamento/Pedio?"), ui::Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Existe pagamento para este pedido, não pode ser excluido"));
    click(w.BitBtn2());
    expectDocument12Whole();
    EXPECT_EQ(countWhere(QStringLiteral("CONTASR"), QStringLiteral("VALOR_PG"), 40), 1);
}

// A product of the order removed from the register, long ago or at another workstation while the
// deletion runs: the order is deleted all the same, the other products get their stock back, and
// the window names the items whose stock had nowhere to go (the activity log keeps them). An item
// naming no product ("0", as a slab item without a product is stored) gives nothing back and is
// not named, nor is a service whose product is gone: it never held stock.
TEST_F(OrderDeletionTest, AnItemWhoseProductIsGoneIsNamedAndTheOrderIsDeletedAllTheSame) {
    const struct {
        const char* when;
        QString setUp;
    } cases[] = {
        {"before the deletion", QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = 20")},
        // Committed on its own at the moment the instalments go, after the document was locked.
        {"during the deletion", QStringLiteral("CREATE TRIGGER PRODUCT_GONE FOR CONTASR BEFORE DELETE AS BEGIN "
                                               "IN AUTONOMOUS TRANSACTION DO DELETE FROM PRODUTOS WHERE CODIGO = 20; END")},
    };
    becomeAdministrator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        t.exec(QStringLiteral("DELETE FROM PRODUTOS"));
        t.exec(QStringLiteral("DELETE FROM ARQLOG"));
        seed(QStringLiteral("2"));
        t.exec(QStringLiteral("UPDATE MOVIMENTO1 SET DESCRICAO = 'CUBA INOX' WHERE N_VENDAS = 12 AND COD_PRODUTO = '20'"));
        addItem(12, QStringLiteral("0"), 1, 4.2);
        addItem(12, QStringLiteral("25"), 1, 2.5, {{QStringLiteral("DESCRICAO"), QStringLiteral("TAMPO")}});   // removed long ago
        addItem(12, QStringLiteral("35"), 2, 3.6, {{QStringLiteral("DESCRICAO"), QStringLiteral("POLIMENTO")},
                                                   {QStringLiteral("TIPO_ITEM"), QStringLiteral("3")}});   // a service, removed
        t.exec(c.setUp);
        TF_Excluped w;
        activate(&w);
        click(w.RadioButton(5));
        w.Qy_Movimento().first();
        ASSERT_EQ(w.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), 12);
        scripted.messages().expectConfirmation(QStringLiteral("Tem certeza que deseja excluir este Orçamento/Pedio?"),
                                               ui::Button::Yes);
        scripted.messages().expectMessage(QStringLiteral("O estoque destes itens não foi devolvido, pois os produtos deles não "
                                                         "estão mais no cadastro:\n20 CUBA INOX (qtde 4,00; m2 0,00)\n"
                                                         "25 TAMPO (qtde 1,00; m2 2,50)"));
        click(w.BitBtn2());
        scripted.verify();
        expectNothingLeftOf12();
        expectDocument112Whole();
        EXPECT_DOUBLE_EQ(stock(10), 104.75);
        EXPECT_DOUBLE_EQ(stock(30), 7);
        // The logged user's one row of the day.
        const QString log = firstValue(t.db(), QStringLiteral("SELECT CAST(TEXTO AS VARCHAR(4000)) FROM ARQLOG")).toString();
        EXPECT_TRUE(log.contains(QStringLiteral("PEDIDO 12 EXCLUÍDO SEM DEVOLVER AO ESTOQUE"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("20 CUBA INOX (qtde 4,00; m2 0,00); 25 TAMPO (qtde 1,00; m2 2,50)")))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("(qtde 1,00; m2 4,20)"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("POLIMENTO"))) << log.toStdString();
        // The next case seeds its own rows.
        t.exec(QStringLiteral("DELETE FROM MOVIMENTO"));
        t.exec(QStringLiteral("DELETE FROM MOVIMENTO1"));
        for (const char* table : {"CONTASR", "COMISSOES", "COMIARQ", "PRODUCAO"})
            t.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    }
}
