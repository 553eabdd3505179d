// The order window's delivery-manifest commands and its two pop-up printouts: preparing a
// manifest (the delivery selection and the manifest posting mode), posting it, and printing the
// sale summary and the delivery manifest of the order shown.

#include "orders_products/U_Vendas.h"

#include "orders_products/DeliveryManifest.h"
#include "orders_products/OrderPrintForms.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/OrderWorkRows.h"
#include "orders_products/PrintWorkTables.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgressGauge.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"
#include "shell/WorkRows.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

using orders_products::vendasVariables;
using orders_products::VendasVariables;

// Takes a braced list, so each call shows at a glance which buttons change together; the pointers
// are used unchecked, so the widgets must already be built.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

} // namespace

// Adds the pop-up entries through addPopupEntry(), keeping each returned action in a member so
// that its visibility can be changed later.
void TF_Vendas::buildDeliveryCommands() {
    auto add = [this](const QString& caption, const char* name, void (TF_Vendas::*handler)()) {
        return addPopupEntry(caption, name, handler);
    };
    GerarRomaneiodeEntrega1_ =
        add(QStringLiteral("Gerar Romaneio de Entrega"), "GerarRomaneiodeEntrega1", &TF_Vendas::GerarRomaneiodeEntrega1Click);
    ImpressodoResumo1_ =
        add(QStringLiteral("Impressão do Resumo Completo"), "ImpressodoResumo1", &TF_Vendas::ImpressodoResumo1Click);
    ImpressodeRomaneiosemordemdeproduo1_ = add(QStringLiteral("Impressão de Romaneio [sem ordem de produção]"),
                                               "ImpressodeRomaneiosemordemdeproduo1",
                                               &TF_Vendas::ImpressodeRomaneiosemordemdeproduo1Click);
    ImpressodeRomaneiosemordemdeproduo1_->setVisible(false);   // shown by the parameters when the window opens
}

// The active test comes first, so isEmpty() is asked only of an open item set; a closed one counts
// as having no items.
bool TF_Vendas::hasItems() const { return tMovitemp_->isActive() && !tMovitemp_->isEmpty(); }

// Prefers the customer stored with the loaded document over the code in Edit5_, so a box that says
// something else does not change whose document this is. Edit5_ counts only while no document is
// loaded.
QString TF_Vendas::documentCustomerCode() const {
    if (QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty())
        return QY_MOVIMENTO_->fieldByName(QStringLiteral("CODCLI")).asString().trimmed();
    return Edit5_->text().trimmed();
}

// ---- "Gerar Romaneio de Entrega" ------------------------------------------------------------------

void TF_Vendas::GerarRomaneiodeEntrega1Click() {
    VendasVariables& v = vendasVariables();
    // The marks of an earlier start are dropped first, so a manifest begun and then left cannot
    // pass its re-delivery on to this one.
    v.RomaneioFinal.clear();
    redelivered_.clear();
    db::Query& items = *tMovitemp_;
    bool undelivered = false;
    // Stops at the first item not marked "G". With marks G, G, blank the third sets undelivered;
    // with G, G it stays false. A closed or empty item set also leaves it false and so takes the
    // re-delivery branch below.
    if (items.isActive())
        for (items.first(); !items.eof() && !undelivered; items.next())
            undelivered = items.fieldByName(QStringLiteral("TIPO_ITEM")).asString().trimmed() != QLatin1String("G");
    if (!undelivered) {
        if (!shell::userHasPosition(138)) {
            ui::Messages::showMessage(QStringLiteral("Não possui itens a serem entregues"));
            return;
        }
        // manifestDocument() turns this "1" into allDeliveredBefore, which tells the posting that
        // it starts from an order with no undelivered item.
        v.RomaneioFinal = QStringLiteral("1");   // a re-delivery, allowed by right 138
    }
    // The search above leaves the cursor beyond the item that ended it, or at the end, so it goes
    // back to the first row.
    if (items.isActive())
        items.first();
    if (!RadioButton2_->isChecked()) {
        ui::Messages::showMessage(QStringLiteral("Não se trada de pedido..."));
        return;
    }
    const QString entrega = param("ENTREGA").toString().trimmed();
    // With "9" the delivery selection is not opened and the command goes straight on to the
    // posting mode.
    if (entrega != QLatin1String("9")) {
        Panel18_->setVisible(true);
        DBGrid6_->setFocus();
    }
    // The conditions run left to right: earlier manifests are counted only when the parameter is
    // "1", and the question is put only when that count is above zero. With no earlier manifest
    // the user is not asked.
    if (entrega == QLatin1String("1") && orders_products::earlierManifests(*trans_, Edit1_->text().trimmed().toInt()) > 0 &&
        !ui::Messages::confirm(QStringLiteral("Já foi feito ordem de produção para este pedido, Deseja fazer outro?")))
        return;
    // These choices are read again at posting, where manifestDocument() derives lineType from
    // RadioButton2_ and paymentCode from RadioButton4_. The order test above therefore has to come
    // before this line, while the buttons still describe the loaded document.
    RadioButton1_->setChecked(true);
    RadioButton3_->setChecked(true);
    enableAll({BitBtn1_, BitBtn4_, BitBtn5_}, false);
    enableAll({BitBtn7_, BitBtn2_}, true);
    v.BaseComissao = RealEdit8_->Value();
    // Set only after the last early return, so a start that was refused or declined leaves the
    // saving mode as it was.
    v.ModoGravacao = QStringLiteral("1");
    v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = 0;
}

// ---- "&Gravar" in the manifest posting mode -------------------------------------------------------

orders_products::ManifestDocument TF_Vendas::manifestDocument() const {
    // Copies boxes, choices and variables into one plain value, so the posting works from a fixed
    // set of data and does not read the window itself.
    orders_products::ManifestDocument d;
    // toInt() gives 0 when the box holds no number.
    d.order = Edit1_->text().trimmed().toInt();
    d.entrega = param("ENTREGA").toString();
    d.allDeliveredBefore = vendasVariables().RomaneioFinal == QLatin1String("1");
    d.redelivered = redelivered_;
    d.lineType = RadioButton2_->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    d.paymentCode = RadioButton4_->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    d.customerCode = documentCustomerCode();
    d.customerName = Edit2_->text();
    d.date = text::parseDate(MaskEdit1_->text());
    // A blank box becomes a null date, meaning no delivery date. A filled one was already checked
    // by postManifest(), so an invalid date does not arrive here disguised as a blank one.
    d.deliveryDate = MaskEdit3_->isBlank() ? QDate() : text::parseDate(MaskEdit3_->text());
    d.sellerName = DBLookupComboBox1_->keyValue().toString();
    d.architectName = DBLookupComboBox2_->keyValue().toString();
    d.marketing = DBLookupComboBox3_->keyValue().toString();
    d.obs = Memo1_->toPlainText();
    d.obra = Edit18_->text();
    d.endereco = Edit10_->text();
    d.bairro = Edit11_->text();
    d.cidade = Edit12_->text();
    d.uf = Edit13_->text();
    d.telefone = Edit14_->text();
    d.discount = RealEdit13_->Value();
    d.salesTotal = RealEdit10_->Value();
    d.architectPercent = RealEdit16_->Value();
    d.commission = RealEdit8_->Value();
    d.userName = shell::currentUser().nome;
    return d;
}

// Runs in three stages: check the date, switch the window to its busy state, then post. Success
// goes on to emptyAfterManifest(); a refusal or database error goes through stayInMode(), which
// takes the busy state back.
void TF_Vendas::postManifest() {
    VendasVariables& v = vendasVariables();
    // Tested before any flag, button or panel changes, so this return has nothing to undo. A blank
    // date is accepted.
    if (!MaskEdit3_->isBlank() && !text::parseDate(MaskEdit3_->text()).isValid()) {
        ui::Messages::showMessage(QStringLiteral("Data de entrega inválida: corrija ou apague a data."));
        ui::focusNamedBox(MaskEdit3_);
        return;
    }
    // Must be cleared again on both ways out: stayInMode() does it after a failure,
    // emptyAfterManifest() after a success.
    v.DocumentoGravado = QStringLiteral("1");
    v.TotalRT = 0;
    const orders_products::ManifestDocument document = manifestDocument();
    enableAll({BitBtn2_, BitBtn7_}, false);
    Panel10_->setVisible(true);
    Gauge1_->setValue(0);
    // Refused or rolled back: nothing was written and the window stays in the manifest posting
    // mode, so the user can correct the marks and post again, or cancel.
    auto stayInMode = [&] {
        // Reverses the panel, the buttons and the flag, and deliberately leaves ModoGravacao,
        // RomaneioFinal and redelivered_ alone: a second attempt needs them to build the same kind
        // of manifest.
        Panel10_->setVisible(false);
        enableAll({BitBtn2_, BitBtn7_}, true);
        v.DocumentoGravado.clear();
    };
    orders_products::ManifestResult result;
    try {
        // Declared before manifest and so destroyed after it: the progress callback holds a
        // reference to task, which must outlive the object that calls it. Both are gone before a
        // catch block shows its message.
        ui::LongTask task(Gauge1_);
        orders_products::DeliveryManifest manifest(DM()->IBDatabase1(), shell::workrows::owner());
        manifest.setProgress([&task](int done, int total) {
            // The posting reports a running total while step() takes an increment, so the
            // difference is passed. If task.done() is 3 and the report says 5, the gauge advances
            // by 2.
            task.setTotal(total);
            task.step(done - task.done());
        });
        result = manifest.post(document);
    } catch (const orders_products::OrderRefusal& refusal) {
        stayInMode();
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& error) {
        stayInMode();
        ui::Messages::error(QStringLiteral("Houve erro na Gravação!"), {}, error.message());
        return;
    }
    // Dropped only now that the post has succeeded; a failed one returned earlier and still needs
    // them.
    v.RomaneioFinal.clear();
    redelivered_.clear();
    emptyAfterManifest(result.codigo);
}

// Brings the window back to having no document after a manifest is posted. The order of steps
// matters: texts to keep are saved first, the clearing follows, and the kept texts and the new
// number are written last.
void TF_Vendas::emptyAfterManifest(int codigo) {
    VendasVariables& v = vendasVariables();
    v.BaseComissao = v.TotalRT = v.ComissaoItemAnterior = v.RTItemAnterior = v.TotalAnterior = v.ComissaoAnterior =
        v.TotalItemAnterior = v.TotalParcelas = 0;
    v.ContadorItem = 0;
    // Clearing ModoGravacao is what ends the manifest mode, so the next "&Gravar" posts a document
    // again.
    for (QString* s : {&v.ModoDocumento, &v.ModoItem, &v.DocumentoGravado, &v.ModoGravacao})
        s->clear();
    // The work's name, its person in charge and its e-mail stay for the next document.
    const QString obra = Edit18_->text(), responsavel = Edit19_->text(), email = Edit20_->text();
    enableEditing(false);
    clearTotals();
    clearHeaderAndEntryLine();
    // Put back only after the clearing calls above, which would otherwise wipe them.
    Edit18_->setText(obra);
    Edit19_->setText(responsavel);
    Edit20_->setText(email);
    setSellerToUserWhenRestricted();
    forgetDocument();
    RadioButton1_->setChecked(true);
    enableAll({RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_, SpeedButton3_, SpeedButton1_, Button1_}, false);
    // BitBtn1_ and BitBtn5_, disabled when the manifest was started, come back here; BitBtn4_
    // stays disabled because no document is open.
    enableAll({BitBtn1_, BitBtn3_, BitBtn5_}, true);
    enableAll({BitBtn4_, BitBtn7_, BitBtn2_, BitBtn6_}, false);
    // Written after the header is cleared, so the number stays in view for the user.
    Edit1_->setText(QString::number(codigo));   // the manifest's number
    for (QComboBox* b : {ComboBox1_, ComboBox2_, ComboBox3_})
        b->setCurrentIndex(-1);
    emptyWorkRows();
    // With this query closed, documentCustomerCode() falls back on the typed code until a document
    // is loaded again.
    QY_MOVIMENTO_->close();   // the order is loaded again to see its delivery marks
    MaskEdit3_->clear();
    Panel4_->setVisible(false);
    Panel10_->setVisible(false);
}

// ---- the printouts of the pop-up menu --------------------------------------------------------------

void TF_Vendas::ImpressodoResumo1Click() {
    if (!hasItems()) {
        ui::Messages::showMessage(QStringLiteral("Não possui orçamento ou pedido para impressão do resumo..."));
        return;
    }
    vendasVariables().TipoResumo = QStringLiteral("1");
    // The summary rows are built and committed before the items are reopened, so the window and
    // the preview read the finished rows.
    orders_products::PrintWorkTables(*Transtemp_).MontaResumo();
    shell::commitOrUndo(*Transtemp_);
    reopenItems();
    customerLocated();
    // Right 107 governs only the preview; by now the work rows are built and the items reopened,
    // whoever the user is.
    if (!shell::userHasPosition(107)) {
        ui::Messages::showMessage(QStringLiteral("Usuário não atuorizado..."));
        return;
    }
    orders_products::showPrintForm(QStringLiteral("TF_Resumo"), *this);
}

void TF_Vendas::ImpressodeRomaneiosemordemdeproduo1Click() {
    if (!RadioButton2_->isChecked()) {
        ui::Messages::showMessage(QStringLiteral("Não se trada de pedido, romaneio cancelado"));
        return;
    }
    orders_products::PrintWorkTables(*Transtemp_).roomsOfItems();
    shell::commitOrUndo(*Transtemp_);
    reopenItems();
    // A manifest goes out only with the order's own customer, never with whatever row is current.
    const QString codcli = documentCustomerCode();
    bool ok = false;
    // "125" gives 125 with ok true. An empty code or "12A" gives ok false, and the query is opened
    // with -1 instead. The test below refuses on ok itself, so the result does not depend on
    // whether a customer -1 exists.
    const int number = codcli.toInt(&ok);
    Qy_Cliente_->close();
    Qy_Cliente_->setParam(QStringLiteral("CLI_NUMERO"), ok ? number : -1);
    Qy_Cliente_->open();
    if (!ok || Qy_Cliente_->isEmpty()) {
        ui::Messages::showMessage(orders_products::kManifestCustomerNotFound);
        return;
    }
    // With another parameter value the command ends here without a preview, the rooms and the
    // customer having been prepared all the same.
    if (param("ROMANEIO").toString() == QLatin1String("1"))
        orders_products::showPrintForm(QStringLiteral("TF_Romaneio"), *this);
}
