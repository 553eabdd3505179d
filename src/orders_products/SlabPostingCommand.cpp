// "&Gravar" of the slab order window and the payment choices that lead to it: the document handed
// to the order posting as a slab document, the deadline confirmed, the saved document shown.

#include "orders_products/U_Vendasd.h"

#include "orders_products/SlabEntryRules.h"
#include "orders_products/U_Lanchecd.h"
#include "orders_products/VendasControls.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/Session.h"
#include "shell/TREdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace orders_products::controls;
using orders_products::VendasVariables;

void TF_Vendasd::BitBtn2Click() { postDocument(); }

void TF_Vendasd::RadioButton1Click() { RadioButton4_->setEnabled(false); }

void TF_Vendasd::RadioButton2Click() {
    // An order is saved only once its payment is chosen.
    setButtons({RadioButton3_, RadioButton4_}, true);
    uncheck({RadioButton3_, RadioButton4_});
    setButtons({BitBtn2_, SpeedButton3_}, false);
}

void TF_Vendasd::clearPayment() {
    for (QComboBox* b : {ComboBox1_, ComboBox2_, ComboBox3_})
        b->setCurrentIndex(-1);
    ComboBox1_->setEnabled(false);
    for (TRealEdit* e : {RealEdit14_, RealEdit15_})
        e->SetValue(0);
    MaskEdit2_->clear();
    BitBtn10_->setText(QStringLiteral("Confirmar"));
    setInstalmentsEditable(false);
    financed_.reset();
    instalmentBasis_.reset();
}

orders_products::PostingDocument TF_Vendasd::postingDocument() const {
    orders_products::PostingDocument d = commonPostingDocument();
    d.slabDocument = true;
    d.freight = RealEdit23_->Value();
    d.jaGravado = d.refazPagamento;
    return d;
}

bool TF_Vendasd::confirmPosting() {
    // The question names the deadline typed; a quote may have none, and then the question says so
    // and, answered No, leaves the user in "Prazo entr." to type it.
    const QString deadline = Edit16_->text().trimmed();
    if (!deadline.isEmpty())
        return ui::Messages::confirm(Edit16_->text() + QStringLiteral(", Confirma Este prazo para entrega?"));
    if (ui::Messages::confirm(orders_products::slabentry::kNoDeadlineQuestion))
        return true;
    if (Edit16_->isEnabled())
        Edit16_->setFocus();
    return false;
}

void TF_Vendasd::openCheques(const orders_products::ChequeOrder& order, db::Transaction& transaction) {
    TF_Lanchecd cheques(order, &transaction, this);
    ui::execModal(cheques);
}

// After the commit: the window idle, showing the document as it was saved.
void TF_Vendasd::showSavedDocument(const orders_products::PostingResult& result) {
    VendasVariables& v = vars();
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2_, Edit10_, Edit15_, DBLookupComboBox1_, DBLookupComboBox2_,
                                                      DBLookupComboBox3_, RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_,
                                                      RealEdit5_, RealEdit7_, RealEdit9_, RealEdit13_, RealEdit23_, RadioButton1_,
                                                      RadioButton2_, RadioButton3_, RadioButton4_, Memo1_, Edit16_, BitBtn13_,
                                                      BitBtn15_, SpeedButton3_, SpeedButton1_, Button1_})
        w->setEnabled(false);
    v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = v.TotalAnterior = v.ComissaoAnterior =
        v.TotalItemAnterior = v.TotalParcelas = 0;
    v.ContadorItem = 0;
    for (QString* s : {&v.ModoDocumento, &v.ModoItem, &v.DocumentoGravado, &v.RefazPagamento, &v.JaGravado})
        s->clear();
    for (TRealEdit* e : {RealEdit1_, RealEdit2_, RealEdit3_, RealEdit4_, RealEdit5_, RealEdit6_, RealEdit7_, RealEdit18_})
        e->SetValue(0);
    Edit1_->setText(QString::number(result.codigo));
    forgetDocument();
    for (QGroupBox* p : {Panel4_, Panel17_, Panel10_})
        p->setVisible(false);
    reopenItems();
    QY_MOVIMENTO_->close();
    // What this save stored is what the next one must find.
    rememberWrittenState(result.codigo, result.stored, result.slabsMissing);
    // The totals panel and the payment show what was stored, as a consult of the document would.
    if (openStoredDocument(result.codigo)) {
        showStoredHeader();
        showStoredPayment();
        showStoredTotals();
    }
    setButtons({BitBtn1_, BitBtn4_, BitBtn3_, BitBtn5_, BitBtn6_}, true);
    setButtons({BitBtn7_, BitBtn2_}, false);
}
