// The product register's search: listing and narrowing by the search field within the register's
// kind, and the administrator actions (deactivate, reactivate, delete for good), which each test
// the administrator right themselves.

#include "ProductFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "registers/U_Pesqpro.h"
#include "registers/U_Produto.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::product;
using ui::Button;

namespace {

const QString refusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");

// Three products of kind 1 and one of kind 2. "GRANITO EM CUBA" is the odd one: its description
// matches the searches for granite, so it would turn up if narrowing let go of the kind.
class ProductSearch : public registerstest::ProductFixture {
protected:
    // The window is left to each test, which may first add products or become administrator.
    void SetUp() override {
        pretoCode = addProduct(product(QStringLiteral("GRANITO PRETO"), QStringLiteral("1")));
        addProduct(product(QStringLiteral("MARMORE CARRARA"), QStringLiteral("1")));
        addProduct(product(QStringLiteral("GRANITO AMARELO"), QStringLiteral("1")));
        addProduct(product(QStringLiteral("GRANITO EM CUBA"), QStringLiteral("2")));
    }
    void TearDown() override { w.reset(); }
    // The kind is handed to the constructor, standing for the kind chosen in the register that
    // opens the search.
    void open(const QString& kind = QStringLiteral("1")) {
        w = std::make_unique<TF_Pesqpro>(kind);
        activate(w.get());
    }
    db::Query& q() { return w->Query1(); }
    // Gives the descriptions in the order listed. Everything is fetched first, or rowCount() might
    // not cover the whole list; the values are then read by row number.
    QStringList listed() {
        QStringList names;
        q().fetchAll();
        for (int row = 0; row < q().rowCount(); ++row)
            names << q().valueAt(row, q().fieldByName(QStringLiteral("DESCRICAO")).index()).toString();
        return names;
    }
    // Makes the product the current row, the one the administrator actions work on. It returns
    // false when the product is not in the list shown, so callers assert it before acting.
    bool highlight(const QString& description) {
        return q().locate(QStringLiteral("DESCRICAO"), description);
    }
    // The committed kind, where "5" marks a product as inactive.
    QString kindOf(int code) { return committedProduct(code)[QStringLiteral("LINHA")].toString(); }

    std::unique_ptr<TF_Pesqpro> w;
    int pretoCode = 0;
};

} // namespace

TEST_F(ProductSearch, ListsAndNarrowsWithinTheRegistersKind) {
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pesquisa de Produtos"));
    EXPECT_TRUE(w->kindFilter(1)->isChecked());
    // The other kinds are locked, so a user cannot search outside the kind of the register.
    for (int k = 2; k <= 4; ++k)
        EXPECT_FALSE(w->kindFilter(k)->isEnabled()) << k;
    EXPECT_TRUE(w->searchField(2)->isChecked());   // by description
    EXPECT_EQ(listed(), (QStringList{"GRANITO AMARELO", "GRANITO PRETO", "MARMORE CARRARA"}));

    typeText(w->Edit1(), QStringLiteral("gran"));
    EXPECT_EQ(w->Edit1()->text(), QStringLiteral("GRAN"));
    EXPECT_EQ(listed(), (QStringList{"GRANITO AMARELO", "GRANITO PRETO"}));

    // With the whole text selected, one Backspace empties the box.
    w->Edit1()->selectAll();
    pressKey(w->Edit1(), Qt::Key_Backspace);   // every product of the kind again
    EXPECT_EQ(listed().size(), 3);

    click(w->searchField(1));   // by code
    replaceText(w->Edit1(), QString::number(pretoCode));
    // Tests for presence and not for an exact list, leaving room for other codes that match the
    // same digits.
    EXPECT_TRUE(listed().contains(QStringLiteral("GRANITO PRETO")));

    click(w->searchField(2));
    replaceText(w->Edit1(), QStringLiteral("GRANITO X"));   // only the last key leaves the list empty
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(saysNothingFound(w.get()));
}

TEST_F(ProductSearch, ANonAdministratorNeitherSeesNorRunsTheAdministratorActions) {
    const int inactive = addProduct(product(QStringLiteral("GRANITO ANTIGO"), QStringLiteral("5")));
    open();
    // For anyone but an administrator the controls are hidden altogether, not just disabled.
    EXPECT_FALSE(w->btDesativar()->isVisibleTo(w.get()));
    EXPECT_FALSE(w->inactiveList()->isVisibleTo(w.get()));
    ASSERT_TRUE(highlight(QStringLiteral("GRANITO PRETO")));

    // Each handler refuses by itself, whatever shows its button.
    scripted.messages().expectMessage(refusal);
    // The handler is called directly, since a hidden button cannot be clicked by a user.
    w->DesativarClick();
    EXPECT_EQ(kindOf(pretoCode), QStringLiteral("1"));

    w->inactiveList()->setChecked(true);   // as a forged click would
    ASSERT_TRUE(highlight(QStringLiteral("GRANITO ANTIGO")));
    // A kind is marked so that the refusal can only come from the missing right; with none marked,
    // AtivarClick() has another message to give.
    w->reactivationKind(3)->setChecked(true);
    scripted.messages().expectMessage(refusal);
    w->AtivarClick();
    scripted.messages().expectMessage(refusal);
    w->ExclusaoClick();
    // Holds for both refused actions at once: the product was neither moved to kind 3 nor deleted.
    EXPECT_EQ(kindOf(inactive), QStringLiteral("5"));
}

TEST_F(ProductSearch, AnAdministratorDeactivatesAndReactivatesIntoAnotherKind) {
    // Done before the window is built, so that it opens with the administrator's controls showing.
    becomeAdministrator();
    open();
    EXPECT_TRUE(w->btDesativar()->isVisibleTo(w.get()));
    ASSERT_TRUE(highlight(QStringLiteral("GRANITO PRETO")));
    // Deleting for good is closed while active products are listed; it opens with the inactive
    // list below.
    EXPECT_FALSE(w->btExclusao()->isEnabled());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma DESATIVAR este Produto/Serviço?"), Button::Yes);
    click(w->btDesativar());
    // Deactivating deletes nothing: the row stays and its kind becomes "5", which takes it out of
    // the list of kind 1.
    EXPECT_EQ(kindOf(pretoCode), QStringLiteral("5"));
    EXPECT_FALSE(listed().contains(QStringLiteral("GRANITO PRETO")));

    click(w->inactiveList());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("GRANITO PRETO")});
    EXPECT_TRUE(w->btExclusao()->isEnabled());
    scripted.messages().expectConfirmation(QStringLiteral("Abrir opção para REATIVAÇÃO do Produto/Serviço?"), Button::Yes);
    // The same button now works the other way: with the inactive list showing, it only opens the
    // panel where the new kind is chosen, and nothing is stored yet.
    click(w->btDesativar());
    EXPECT_TRUE(w->reactivationPanel()->isVisible());

    // With no kind marked the panel stays open, so the choice can be made and the button pressed
    // again.
    scripted.messages().expectMessage(QStringLiteral("Não foi marcado nemhuma opção de tipos de produtos"));
    click(w->btAtivar());
    w->reactivationKind(3)->setChecked(true);
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a REATIVAÇÃO deste Produto/Serviço?"), Button::Yes);
    click(w->btAtivar());
    // The product had kind 1 and returns as 3: the kind marked in the panel decides, as the
    // earlier one was overwritten by "5".
    EXPECT_EQ(kindOf(pretoCode), QStringLiteral("3"));
    EXPECT_FALSE(w->reactivationPanel()->isVisible());
    EXPECT_FALSE(w->btAtivar()->isEnabled());
}

TEST_F(ProductSearch, DeletesForGoodOnlyAnInactiveProductNoOrderItemUses) {
    becomeAdministrator();
    const int sold = addProduct(product(QStringLiteral("GRANITO VENDIDO"), QStringLiteral("5")));
    const int unused = addProduct(product(QStringLiteral("GRANITO ESQUECIDO"), QStringLiteral("5")));
    addOrderItem(sold);
    open();
    click(w->inactiveList());
    ASSERT_TRUE(highlight(QStringLiteral("GRANITO VENDIDO")));
    // Two boxes in this order: here the order items are looked up only after the user has said
    // yes, whereas the register refuses before asking.
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão definitiva deste produto?"), Button::Yes);
    scripted.messages().expectMessage(QStringLiteral("Existe Registro que Depende Deste Produto, Não Pode Ser Excluido"));
    click(w->btExclusao());
    EXPECT_FALSE(committedProduct(sold).isEmpty());

    ASSERT_TRUE(highlight(QStringLiteral("GRANITO ESQUECIDO")));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão definitiva deste produto?"), Button::Yes);
    click(w->btExclusao());
    EXPECT_TRUE(committedProduct(unused).isEmpty());
    // The list is read again after the deletion and still holds the product that was refused.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("GRANITO VENDIDO")});
}

TEST_F(ProductSearch, AProductReactivatedAsAServiceSwitchesTheRegisterToServices) {
    becomeAdministrator();
    // This test drives the register itself and lets it open the search, so the fixture's own
    // window w stays empty.
    TF_Produto reg;
    activate(&reg);
    click(reg.RadioButton(1));
    scripted.modal().expect(QStringLiteral("F_Pesqpro"), [this](QDialog& d) {
        // The cast relies on the name given to expect(): the window called F_Pesqpro is a
        // TF_Pesqpro.
        auto& s = static_cast<TF_Pesqpro&>(d);
        ASSERT_TRUE(s.Query1().locate(QStringLiteral("CODIGO"), pretoCode));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma DESATIVAR este Produto/Serviço?"), Button::Yes);
        click(s.btDesativar());
        click(s.inactiveList());
        scripted.messages().expectConfirmation(QStringLiteral("Abrir opção para REATIVAÇÃO do Produto/Serviço?"), Button::Yes);
        click(s.btDesativar());
        click(s.reactivationKind(3));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a REATIVAÇÃO deste Produto/Serviço?"), Button::Yes);
        click(s.btAtivar());
        // Back to the active products, since the reactivated one is no longer among the inactive.
        s.inactiveList()->setChecked(false);
        // The product is no longer in the slabs' list; choosing it by code from the services.
        s.kindFilter(3)->setEnabled(true);
        // The register opened the search with kind 1, which locks the other filters; the services'
        // one was enabled by hand just above.
        click(s.kindFilter(3));
        // Found among the services, which shows that the reactivation is already visible to a new
        // listing.
        ASSERT_TRUE(s.Query1().locate(QStringLiteral("CODIGO"), pretoCode));
        // Closing is enough to choose: the register takes over the current row.
        s.close();
    });
    click(reg.bt_pesquisa());
    // The register was listing kind 1 when the search opened. It has to follow the kind of the
    // chosen product, or that product would not be in its list.
    EXPECT_TRUE(reg.RadioButton(3)->isChecked());
    EXPECT_EQ(reg.Query1().fieldByName(QStringLiteral("CODIGO")).asInteger(), pretoCode);
    EXPECT_EQ(reg.Query1().fieldByName(QStringLiteral("LINHA")).asString(), QStringLiteral("3"));
}
