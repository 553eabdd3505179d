/*
 * Gives the dialogs derived from it a bill read from the query's current record, a grid of
 * read-only boxes and an account list. The constructor copies the figures into shown_, which later
 * calls leave as they were, while fieldText reads the query as it stands at the call. So the boxes
 * have to be added while the query is still on the same bill. The constructor only links the
 * account list to its query; reopenAccounts reads the accounts again and chooses the bill's own.
 */
#include "accounts_payables/BillDialog.h"

#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace accounts_payables {

namespace {

// "Desabilitar datas no financeiro para senhas não MASTER".
constexpr int kDateLockedRight = 134;

} // namespace

// Only a reference to the query is kept, so the query must outlive the dialog.
BillDialog::BillDialog(const QString& objectName, const QString& caption, db::Query& bill, QWidget* owner)
    : ui::Form(owner), bill_(bill) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // A null amount counts as 0, and the others are rounded as money, so later comparisons do not
    // trip over binary fractions.
    auto number = [&](const char* field) {
        const db::Field& f = bill_.fieldByName(QString::fromLatin1(field));
        return f.isNull() ? 0.0 : text::roundMoney(f.asFloat());
    };
    shown_.code = static_cast<int>(bill_.fieldByName(QStringLiteral("CODIGO")).asInteger());
    shown_.debit = number("DEBIT");
    shown_.credi = number("CREDI");
    // A bill with nothing paid is stored with a single blank as its account (see enterBill);
    // trimmed, it is empty, which reopenAccounts turns into no choice.
    shown_.conta = bill_.fieldByName(QStringLiteral("CONTA")).asString().trimmed();
    shown_.nomfor = bill_.fieldByName(QStringLiteral("NOMFOR")).asString();

    // Made without a parent: the derived dialog takes it from billFields() and has to place it in
    // its own layout.
    billFields_ = new QGridLayout;
    cmbConta = new ui::DbLookupComboBox(this);
    cmbConta->setObjectName(QStringLiteral("cmbConta"));
    cmbConta->setListSource(DM()->qrContas, QStringLiteral("CONTA"), QStringLiteral("DESCRI"));
}

BillDialog::~BillDialog() = default;

QString BillDialog::shownBill() const {
    return QStringLiteral("a conta de código %1 (%2) em Contas a Pagar").arg(shown_.code).arg(shown_.nomfor.trimmed());
}

QString BillDialog::fieldText(const char* field) const {
    const db::Field& f = bill_.fieldByName(QString::fromLatin1(field));
    return text::displayText(f.value(), f.displayFormat());
}

QLineEdit* BillDialog::addBillField(const QString& caption, const QString& text, const char* objectName) {
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    auto* label = new QLabel(caption, this);
    label->setBuddy(box);
    // Two pairs of label and box go on a row, so a pair takes two grid columns. The fourth field
    // (fieldCount_ 3) lands on row 1 with its label in column 2 and its box in column 3; the fifth
    // starts row 2 at column 0.
    const int row = fieldCount_ / 2, column = (fieldCount_ % 2) * 2;
    billFields_->addWidget(label, row, column);
    billFields_->addWidget(box, row, column + 1);
    ++fieldCount_;
    return box;
}

void BillDialog::addIdentityFields() {
    addBillField(QStringLiteral("Código"), fieldText("CODIGO"), "edtCodigo");
    addBillField(QStringLiteral("Data Lançamento"), fieldText("DTLAN"), "edtDataLancamento");
    addBillField(QStringLiteral("Competência"), fieldText("COMPETENCIA"), "edtCompetencia");
    addBillField(QStringLiteral("Classificação"), fieldText("PLCONH"), "edtClassificacao");
    addBillField(QStringLiteral("Documento"), fieldText("NUMD"), "edtDocumento");
    addBillField(QStringLiteral("Forma Pagto."), fieldText("FORPGTO"), "edtFormaPgto");
    addBillField(QStringLiteral("Plano Contas"), fieldText("HIST"), "edtPlanoContas");
    addBillField(QStringLiteral("Fornecedor"), fieldText("NOMFOR"), "edtFornecedor");
    addBillField(QStringLiteral("Parcela"), fieldText("PARC"), "edtParcela");
}

ui::DateEdit* BillDialog::dateBox(const char* objectName, const QDate& date) {
    auto* box = new ui::DateEdit(this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setDate(date);
    box->setEnabled(!(shell::userHasPosition(kDateLockedRight) && !shell::userIsAdministrator()));
    return box;
}

// Gives an empty text both for no key and for a null one, so a caller has one case to test.
QString BillDialog::chosenAccount() const {
    const QVariant key = cmbConta->keyValue();
    return key.isValid() && !key.isNull() ? key.toString().trimmed() : QString();
}

// The query belongs to the data module, so whatever else uses it sees it closed and opened too. An
// account the user had picked before is replaced by the bill's.
void BillDialog::reopenAccounts() {
    db::Query& accounts = *DM()->qrContas;
    accounts.close();
    accounts.open();
    cmbConta->setKeyValue(shown_.conta.isEmpty() ? QVariant() : QVariant(shown_.conta));
}

} // namespace accounts_payables

#include "moc_BillDialog.cpp"
