/*
 * Collects the filters of an expense report, copies the matching bills or cash movements into work
 * tables under the user's code, and prints from those tables. BitBtn1Click drives a run: it checks
 * the input, has writeWorkRows replace the user's rows and commit, then has openPrintRows read
 * them back joined to their headings. That order matters, because the writing uses a transaction
 * of its own and the form's read-committed one sees the rows only after the commit. The click
 * handlers set in build keep the options consistent with one another.
 */
#include "accounts_payables/U_Relctap.h"

#include "accounts_payables/U_Relctap1.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shown when no state button is checked, which uncheck() makes possible.
const QString kNoState = QStringLiteral("Escolha a situação das contas: A Pagar, Pagas ou Todas.");
// Pasted between quotes into the SQL of openPrintRows, so the text must not contain an apostrophe.
const QString kUnclassified = QStringLiteral("CONTAS NÃO CLASSIFICADAS");

// The parent decides which buttons exclude one another: Qt treats auto-exclusive radio buttons
// with the same parent as one set, hence a group box for each question.
QRadioButton* radio(QWidget* parent, const char* name, const QString& text) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Qt does not let the checked button of an exclusive set be cleared by setChecked(false), so
// exclusivity is lifted for the moment of the change. Afterwards the set may have no button
// checked.
void uncheck(QRadioButton* r) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

// Turns a textual code into an integer for an integer column: " 12 " gives 12, while empty text,
// letters or a number too large for int give null instead of 0.
QVariant intOrNull(const QVariant& text) {
    bool ok = false;
    const int n = text.toString().trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

// The transaction is built before the queries that work in it, following the declaration order of
// the members. The two lists have their SQL from the start but open in firstShow; rows_ gets its
// SQL at each run.
TF_Relctap::TF_Relctap(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      tabdes_(std::make_unique<db::Query>(*transaction_, QStringLiteral("select * from TABDES order by DESCRI"))),
      fornecedor_(std::make_unique<db::Query>(*transaction_, QStringLiteral("select * from FORNECEDORES order by RAZAO"))),
      rows_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Relctap"));
    setWindowTitle(QStringLiteral("Relação de Contas Pagas e a Pagar"));
    setEnterKeys(ui::EnterKeys::Full);
    tabdes_->setReadOnly(true);
    fornecedor_->setReadOnly(true);
    rows_->setReadOnly(true);
    build();
}

// The cursors are closed while their transaction still exists; the members are then destroyed in
// reverse order, transaction_ last.
TF_Relctap::~TF_Relctap() {
    for (db::Query* q : {tabdes_.get(), fornecedor_.get(), rows_.get()})
        q->close();
}

void TF_Relctap::build() {
    from_ = new ui::MaskEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::MaskEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    for (ui::MaskEdit* box : {from_, to_}) {
        box->setEditMask(QStringLiteral("!99/99/0000;1;_"));
        box->setMaximumWidth(100);
    }
    auto* states = new QGroupBox(this);
    toPay_ = radio(states, "RadioButton1", QStringLiteral("A Pagar"));
    paid_ = radio(states, "RadioButton2", QStringLiteral("Pagas"));
    every_ = radio(states, "RadioButton3", QStringLiteral("Todas"));
    toPay_->setChecked(true);
    auto* statesRow = new QHBoxLayout(states);
    for (QRadioButton* r : {toPay_, paid_, every_})
        statesRow->addWidget(r);
    auto* scope = new QGroupBox(this);
    allPlans_ = radio(scope, "RadioButton4", QStringLiteral("Todas as Contas"));
    onePlan_ = radio(scope, "RadioButton5", QStringLiteral("Somente a Informada"));
    allPlans_->setChecked(true);
    auto* scopeRow = new QHBoxLayout(scope);
    scopeRow->addWidget(allPlans_);
    scopeRow->addWidget(onePlan_);
    auto* kinds = new QGroupBox(QStringLiteral("Definição do Período Por"), this);
    byDue_ = radio(kinds, "RadioButton6", QStringLiteral("Dt. Vencimento:"));
    byEntry_ = radio(kinds, "RadioButton7", QStringLiteral("Dt  Lançamento"));
    byPayment_ = radio(kinds, "RadioButton8", QStringLiteral("Dt. Pagamento"));
    byDue_->setChecked(true);
    auto* kindsRow = new QHBoxLayout(kinds);
    for (QRadioButton* r : {byDue_, byEntry_, byPayment_})
        kindsRow->addWidget(r);
    plans_ = new ui::DbGrid(this);
    plans_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    plans_->setQuery(tabdes_.get());
    plans_->setColumns({ui::gridColumn(QStringLiteral("DESCRI"), QStringLiteral("DESCRIÇÃO")),
                        ui::gridColumn(QStringLiteral("CL"), QStringLiteral("CX"))});
    planSearch_ = new QLineEdit(this);
    planSearch_->setObjectName(QStringLiteral("Edit1"));
    // Starts disabled to match allPlans_, which is the button checked at the start.
    planSearch_->setEnabled(false);
    bySupplier_ = check(this, "CheckBox1", QStringLiteral("Relação Por Fornecedor"));
    supplier_ = new ui::DbLookupComboBox(this);
    supplier_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    supplier_->setListSource(fornecedor_.get(), QStringLiteral("CODIGO"), QStringLiteral("RAZAO"));
    supplier_->setEnabled(false);
    simple_ = check(this, "CheckBox2", QStringLiteral("Simples"));
    byForma_ = check(this, "CheckBox3", QStringLiteral("Por Forma:"));
    forma_ = new QComboBox(this);
    forma_->setObjectName(QStringLiteral("ComboBox1"));
    // These texts are also data: the chosen one is compared with PLCONH in the query, and
    // writeWorkRows maps the same two words to N and E.
    forma_->addItems({QStringLiteral("NORMAL"), QStringLiteral("ESPECIAL")});   // a list, nothing typed
    cashBook_ = check(this, "CheckBox5", QStringLiteral("Movimento de Lançamentos no Caixa"));
    cashBook_->setToolTip(QStringLiteral("(Mesmo os não lançados em contas a pagar.)"));
    byDescription_ = check(this, "CheckBox6", QStringLiteral("Ordenar Plano por Descrição"));
    print_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Imprimir"));
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Sair"));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Período:"), this));
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("Até"), this));
    period->addWidget(to_);
    period->addStretch(1);
    auto* options = new QGridLayout;
    options->addWidget(bySupplier_, 0, 0);
    options->addWidget(supplier_, 0, 1, 1, 2);
    options->addWidget(simple_, 1, 0);
    options->addWidget(byForma_, 1, 1);
    options->addWidget(forma_, 1, 2);
    options->addWidget(cashBook_, 2, 0, 1, 2);
    options->addWidget(byDescription_, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(states);
    layout->addWidget(scope);
    layout->addWidget(planSearch_);
    planNote_ = new ui::SearchNote(this);
    layout->addWidget(planNote_);
    layout->addWidget(plans_, 1);
    layout->addWidget(kinds);
    layout->addLayout(options);
    layout->addLayout(buttons);
    resize(560, 600);

    // The handlers listen to clicked, which Qt emits for user clicks and not for setChecked, so
    // one handler changing a button does not set off another.
    connectGuarded(paid_, &QRadioButton::clicked, [this] { byEntry_->setChecked(true); });
    // This can leave the form without a state; BitBtn1Click then refuses to run until one is
    // chosen.
    connectGuarded(byDue_, &QRadioButton::clicked, [this] { uncheck(paid_); });
    connectGuarded(allPlans_, &QRadioButton::clicked, [this] {
        planSearch_->clear();
        planSearch_->setEnabled(false);
    });
    connectGuarded(onePlan_, &QRadioButton::clicked, [this] {
        planSearch_->clear();
        planSearch_->setEnabled(true);
    });
    // textEdited reports typing only, so the clear() calls of the two handlers above do not start
    // a search. Typing "luz" looks for %LUZ% anywhere in the description, and the row current
    // afterwards is the account a one-account report uses.
    connectGuarded(planSearch_, &QLineEdit::textEdited, [this] {
        tabdes_->close();
        tabdes_->sql() = {QStringLiteral("select * from TABDES where upper(DESCRI) like :N"), QStringLiteral("order by DESCRI")};
        tabdes_->setParam(QStringLiteral("N"), QLatin1Char('%') + text::upperAscii(planSearch_->text()) + QLatin1Char('%'));
        tabdes_->open();
        planNote_->follow(*tabdes_);
    });
    // Disabling a box only blocks input: writeWorkRows still reads the dates, the date kind and
    // the account choice as they stand. simple_ follows this box both ways, but a supplier report
    // is ungrouped even if simple_ is cleared later.
    connectGuarded(bySupplier_, &QCheckBox::clicked, [this] {
        const bool on = bySupplier_->isChecked();
        simple_->setChecked(on);
        for (QWidget* w : {static_cast<QWidget*>(byDue_), static_cast<QWidget*>(byEntry_),
                           static_cast<QWidget*>(byPayment_), static_cast<QWidget*>(allPlans_),
                           static_cast<QWidget*>(onePlan_), static_cast<QWidget*>(from_), static_cast<QWidget*>(to_),
                           static_cast<QWidget*>(planSearch_)})
            w->setEnabled(!on);
        supplier_->setEnabled(on);
    });
    // Cash movements have no payment state and are selected by DTLAN, so the state and the other
    // two date kinds are locked and the entry date is chosen. Turning the option off goes back to
    // the due date.
    connectGuarded(cashBook_, &QCheckBox::clicked, [this] {
        const bool on = cashBook_->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(toPay_), static_cast<QWidget*>(paid_), static_cast<QWidget*>(every_),
                           static_cast<QWidget*>(byDue_), static_cast<QWidget*>(byPayment_)})
            w->setEnabled(!on);
        if (on) {
            byEntry_->setChecked(true);
            // Enabled explicitly because the supplier option, which is switched off next, may have
            // disabled it.
            byEntry_->setEnabled(true);
            bySupplier_->setChecked(false);
        } else {
            byEntry_->setEnabled(true);
            byDue_->setChecked(true);
        }
        bySupplier_->setEnabled(!on);
        byForma_->setEnabled(!on);
        forma_->setEnabled(!on);
    });
    connectGuarded(print_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

// The lists are opened here rather than in the constructor, and the period starts as today to
// today.
void TF_Relctap::firstShow() {
    tabdes_->open();
    fornecedor_->open();
    const QString today = text::dateToStr(QDate::currentDate());
    from_->setText(today);
    to_->setText(today);
}

// All checks come before writeWorkRows, so refused input leaves the rows of the previous run
// untouched.
void TF_Relctap::BitBtn1Click() {
    // A run needs a payment state; without one it would list what the last run left.
    if (!cashBook_->isChecked() && !toPay_->isChecked() && !paid_->isChecked() && !every_->isChecked())
        return ui::Messages::showMessage(kNoState);
    // Both dates must parse. Their order is not checked: a start later than the end selects no
    // rows.
    bool ok1 = false, ok2 = false;
    text::parseDate(from_->text(), &ok1);
    text::parseDate(to_->text(), &ok2);
    if (!ok1 || !ok2)
        return ui::Messages::showMessage(QStringLiteral("Data Inválida..."));
    // Without a current account the plan filter would stay empty, and writeWorkRows reads an empty
    // filter as every account.
    if (onePlan_->isChecked() && tabdes_->isEmpty())
        return ui::Messages::showMessage(QStringLiteral("Nenhum registro encontrado!"));
    const int user = shell::currentUser().codigo.toInt();
    // The failure message has already been shown there, and rows_ is left as it was.
    if (!writeWorkRows(user))
        return;
    // Headings are printed only if neither option asks for a plain list. The same flag chooses the
    // sort order and goes to the print form, so the two agree.
    const bool grouped = !simple_->isChecked() && !bySupplier_->isChecked();
    openPrintRows(user, grouped);

    TF_Relctap1::Titles titles;
    // Index into the title tables below; the last value also serves when no state is checked,
    // which a cash-book run allows.
    const int state = toPay_->isChecked() ? 0 : paid_->isChecked() ? 1 : 2;
    const QString period = from_->editText() + QStringLiteral(" Até ") + to_->editText();
    if (bySupplier_->isChecked()) {
        static const char* const second[] = {"RELAÇÃO DE CONTAS A PAGAR DO FORNECEDOR ", "RELAÇÃO DE CONTAS PAGAS DO FORNECEDOR ",
                                             "RELAÇÃO DE CONTAS PAGAS E A PAGAR DO FORNECEDOR "};
        titles.first = QStringLiteral("RELATÓRIO DE CONTAS A PAGAS E A PAGAR");
        titles.second = QString::fromUtf8(second[state]) + supplier_->displayText();
    } else {
        // First index of the title table: 0 for due date, 1 for entry date and 2 for payment date.
        // With the due date, every state and all accounts, the second title is second[0][2][0]
        // followed by the period.
        const int kind = cashBook_->isChecked() || byEntry_->isChecked() ? 1 : byPayment_->isChecked() ? 2 : 0;
        static const char* const first[] = {"RELATÓRIO POR PERÍODO DE VENCIMENTO", "RELATÓRIO POR PERÍODO DE LANÇAMENTO",
                                            "RELATÓRIO POR PERÍODO DE PAGAMENTO"};
        // [kind][state][all plans, one plan]
        static const char* const second[3][3][2] = {
            {{"RELAÇÃO DE CONTAS A PAGAR NO PERÍODO DE ", "RELAÇÃO DAS CONTAS A PAGAR NO PERÍODO DE "},
             {"RELAÇÃO DE CONTAS PAGAS NO PERÍODO DE ", "RELAÇÃO DAS CONTAS PAGAS NO PERÍODO DE "},
             {"RELAÇÃO DE CONTAS PAGAS E A PAGAR NO PERÍODO DE ", "RELAÇÃO DAS CONTA PAGAS E A PAGAR NO PERÍODO DE "}},
            {{"RELAÇÃO DE CONTAS A PAGAR NO PERÍODO DE ", "RELAÇÃO DAS CONTA A PAGAR NO PERÍODO DE "},
             {"RELAÇÃO DE CONTAS PAGAS NO PERÍODO DE ", "RELAÇÃO DAS CONTAS PAGAS NO PERÍODO DE "},
             {"RELAÇÃO DE TODAS A CONTAS PAGAS E A PAGAR NO PERÍODO DE ", "RELAÇÃO DAS CONTA PAGAS E A PAGAR NO PERÍODO DE "}},
            {{"RELAÇÃO DE CONTAS A PAGAR NO PERÍODO DE ", "RELAÇÃO DE CONTAS A PAGAR NO PERÍODO DE "},
             {"RELAÇÃO DE CONTAS PAGAS NO PERÍODO DE ", "RELAÇÃO DE CONTAS PAGAS NO PERÍODO DE "},
             {"RELAÇÃO DE CONTAS PAGAS E A PAGAR NO PERÍODO DE ", "RELAÇÃO DE CONTAS PAGAS E A PAGAR NO PERÍODO DE "}}};
        titles.first = QString::fromUtf8(first[kind]);
        titles.second = QString::fromUtf8(second[kind][state][onePlan_->isChecked() ? 1 : 0]) + period;
    }
    // The rows are handed over open and standing on the first one, as openPrintRows leaves them.
    TF_Relctap1 print(*rows_, grouped, paid_->isChecked(), titles);
    print.preview(this);
}

// The user's work rows of this run, all in one transaction: the headings of the chart entries the
// rows name, and one detail row per bill or cash movement.
bool TF_Relctap::writeWorkRows(int user) {
    // BitBtn1Click has already proved that both texts parse, so no flag is asked for here.
    const QDate d1 = text::parseDate(from_->text());
    const QDate d2 = text::parseDate(to_->text());
    // Empty stands for no restriction, both in the SQL and when the chart is read.
    const QString informedPlan = onePlan_->isChecked() ? tabdes_->value(QStringLiteral("PLCON")).toString() : QString();
    QVariantMap params{{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}};
    QString sql;
    // If both boxes were checked the supplier report would win, the same precedence the titles
    // use.
    const bool cash = cashBook_->isChecked() && !bySupplier_->isChecked();
    if (cash) {
        sql = QStringLiteral("select * from CAIXA where DTLAN >= :D1 and DTLAN <= :D2");
    } else {
        // The first match decides: with paid_ checked the period is tested on DTPAG whichever date
        // button is on. Rows whose chosen date is null fall out, as a comparison with null is not
        // true.
        const QString column = paid_->isChecked() || byPayment_->isChecked() ? QStringLiteral("DTPAG")
                               : byEntry_->isChecked()                       ? QStringLiteral("DTLAN")
                                                                             : QStringLiteral("PRED");
        sql = QStringLiteral("select * from CONTASP where %1 >= :D1 and %1 <= :D2").arg(column);
        // "is distinct from" also keeps bills whose PC is null, which a plain <> '1' would drop.
        if (toPay_->isChecked())
            sql += QStringLiteral(" and PC is distinct from '1'");
        else if (paid_->isChecked() && onePlan_->isChecked())
            sql += QStringLiteral(" and PC = '1'");
        if (bySupplier_->isChecked()) {
            // The supplier current in the list: the one chosen, or the first by name.
            sql += QStringLiteral(" and CODFOR = :F");
            params.insert(QStringLiteral("F"),
                          fornecedor_->isEmpty() ? QString() : fornecedor_->value(QStringLiteral("CODIGO")).toString());
        } else if (byForma_->isChecked()) {
            // Reached only when the supplier option is off, so the two filters are not combined.
            sql += QStringLiteral(" and PLCONH = :FORMA");
            params.insert(QStringLiteral("FORMA"), forma_->currentText());
        }
    }
    if (!informedPlan.isEmpty()) {
        sql += QStringLiteral(" and PLCON = :P");
        params.insert(QStringLiteral("P"), informedPlan);
    }
    // The chart entries that take a heading, and the suppliers' names.
    QMap<QString, QString> chart;
    // Keyed by number so that codes written differently still meet: a bill's "007" and a
    // supplier's 7 both look up 7.
    QMap<int, QString> suppliers;
    try {
        // Deletes and inserts share this transaction, which rolls back unless the commit is
        // reached; after an error the user's earlier rows are still there.
        db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted(), db::EndAction::Rollback);
        {
            // Reading the chart into memory spares a lookup per bill. With one account chosen,
            // only that entry is kept, so no other can get a heading.
            db::Statement st(tr, QStringLiteral("select PLCON, DESCRI from TABDES"));
            st.openCursor();
            while (st.fetch())
                if (informedPlan.isEmpty() || st.value(0).toString() == informedPlan)
                    chart.insert(st.value(0).toString(), st.value(1).toString());
        }
        {
            db::Statement st(tr, QStringLiteral("select CODIGO, RAZAO from FORNECEDORES"));
            st.openCursor();
            while (st.fetch())
                suppliers.insert(st.value(0).toInt(), st.value(1).toString());
        }
        // Clears what the user's last run left, in both tables, and leaves other users' rows
        // alone. The table name is put into the text because SQL cannot bind an identifier.
        for (const char* table : {"X_CARTA", "X_RECTEMP"}) {
            db::Statement del(tr, QStringLiteral("delete from %1 where USUARIO = :U").arg(QString::fromLatin1(table)));
            del.bind(QStringLiteral("U"), user);
            del.execute();
        }
        db::Statement heading(tr, QStringLiteral("insert into X_CARTA (COD, CODCLI, NOME, USUARIO) "
                                                 "values (gen_id(GEN_X_CARTA_ID, 1), :C, :N, :U)"));
        // gen_id numbers the rows in the order they are inserted, and openPrintRows relies on COD1
        // as its last sort key. Gaps after a rollback do not disturb that order.
        db::Statement detail(tr, QStringLiteral(
            "insert into X_RECTEMP (COD1, CODIGO, C_VENDA, C_CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, DTPGTO, FORNEC, "
            "HIST1, TIPO, USUARIO) values (gen_id(GEN_X_RECTEMP_ID, 1), :CODIGO, :C_VENDA, :C_CLIENTE, :DTLAN, :DTVEN, "
            ":VALOR_PA, :VALOR_PG, :DTPGTO, :FORNEC, :HIST1, :TIPO, :U)"));
        // One heading per account: a second one would match the join again and print each of its
        // bills twice.
        QSet<QString> headed;
        db::Statement source(tr, sql);
        // Each entry of params was added together with the piece of SQL that names it; keep the
        // two in step, or a bind has no place to go.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            source.bind(it.key(), it.value());
        source.openCursor();
        while (source.fetch()) {
            const QString plcon = source.value(QStringLiteral("PLCON")).toString();
            if (chart.contains(plcon) && !headed.contains(plcon)) {
                headed.insert(plcon);
                // The print query compares this text with C_VENDA cast to seven characters, so
                // account 3101 finds the heading '3101'.
                heading.bind(QStringLiteral("C"), plcon.left(7));
                heading.bind(QStringLiteral("N"), chart.value(plcon).left(40));
                heading.bind(QStringLiteral("U"), user);
                heading.execute();
            }
            detail.bind(QStringLiteral("CODIGO"), source.value(QStringLiteral("CODIGO")));
            // Only a code of the chart links the row to a heading; the others print unclassified.
            detail.bind(QStringLiteral("C_VENDA"), chart.contains(plcon) ? intOrNull(plcon) : QVariant());
            detail.bind(QStringLiteral("U"), user);
            // The statement is reused for each row, so both branches bind the same set of
            // parameters and give null where they have nothing to say.
            if (cash) {
                const double debit = source.value(QStringLiteral("DEBIT")).toDouble();
                const double credi = source.value(QStringLiteral("CREDI")).toDouble();
                // Credits count against the expenses: CREDI 50 is written as -50, DEBIT 80 as 80.
                // If both are filled, the credit is taken.
                const double value = credi > 0 ? -credi : debit;
                // A movement has a single date; copying it to DTVEN lets the ungrouped list,
                // sorted by that column, serve cash rows as well.
                const QVariant date = source.value(QStringLiteral("DTLAN"));
                detail.bind(QStringLiteral("C_CLIENTE"), QVariant());
                detail.bind(QStringLiteral("DTLAN"), date);
                detail.bind(QStringLiteral("DTVEN"), date);
                detail.bind(QStringLiteral("DTPGTO"), date);
                detail.bind(QStringLiteral("VALOR_PA"), value);
                detail.bind(QStringLiteral("VALOR_PG"), value);
                detail.bind(QStringLiteral("HIST1"), source.value(QStringLiteral("HIST1")).toString().left(40));
                const QVariant hist = source.value(QStringLiteral("HIST"));
                // Only debits carry HIST in the supplier column, cut to 52 characters like the
                // supplier names below.
                detail.bind(QStringLiteral("FORNEC"), debit > 0 && !hist.isNull() ? QVariant(hist.toString().left(52)) : QVariant());
                detail.bind(QStringLiteral("TIPO"), QVariant());
            } else {
                const QVariant codfor = intOrNull(source.value(QStringLiteral("CODFOR")));
                detail.bind(QStringLiteral("C_CLIENTE"), codfor);
                detail.bind(QStringLiteral("DTLAN"), source.value(QStringLiteral("DTLAN")));
                detail.bind(QStringLiteral("DTVEN"), source.value(QStringLiteral("PRED")));
                detail.bind(QStringLiteral("DTPGTO"), source.value(QStringLiteral("DTPAG")));
                detail.bind(QStringLiteral("VALOR_PA"), source.value(QStringLiteral("DEBIT")).toDouble());
                detail.bind(QStringLiteral("VALOR_PG"), source.value(QStringLiteral("CREDI")).toDouble());
                // A null code is looked up as 0 and an unknown one is simply not found; where
                // there is no entry the name comes out empty and the row is still written.
                detail.bind(QStringLiteral("FORNEC"), suppliers.value(codfor.toInt()).left(52));
                // The document number comes first and so survives the cut: "123 - " takes 6 of the
                // 40 characters and leaves 34 for the description.
                detail.bind(QStringLiteral("HIST1"), (source.value(QStringLiteral("NUMD")).toString() + QStringLiteral(" - ")
                                                      + source.value(QStringLiteral("HIST1")).toString())
                                                         .left(40));
                // Any other form, including an empty one, is stored as null.
                const QString forma = source.value(QStringLiteral("PLCONH")).toString();
                detail.bind(QStringLiteral("TIPO"), forma == QLatin1String("NORMAL")     ? QVariant(QStringLiteral("N"))
                                                    : forma == QLatin1String("ESPECIAL") ? QVariant(QStringLiteral("E"))
                                                                                         : QVariant());
            }
            detail.execute();
        }
        source.closeCursor();
        // From here on the form's own transaction can see the rows, which openPrintRows needs.
        tr.commit();
    } catch (const db::Error&) {
        // By now tr has left its scope and the unfinished work is undone; the caller only has to
        // stop.
        ui::Messages::showMessage(shell::kWriteFailed);
        return false;
    }
    return true;
}

// Reads the committed work rows back in print order; writeWorkRows must have succeeded first.
void TF_Relctap::openPrintRows(int user, bool grouped) {
    rows_->close();
    // SEM_PLANO is 0 for rows with a heading and 1 for the rest, so unclassified rows come last in
    // either grouped order. C_VENDA sorts as a number, 9 before 10, and COD1 settles ties.
    const QString order = grouped ? (byDescription_->isChecked() ? QStringLiteral("order by SEM_PLANO, c.NOME, r.COD1")
                                                                 : QStringLiteral("order by SEM_PLANO, r.C_VENDA, r.COD1"))
                                  : QStringLiteral("order by r.DTVEN, r.COD1");
    // The left join keeps rows that have no heading; coalesce gives them an empty group and the
    // unclassified title. Matching on USUARIO too keeps another user's headings from joining in.
    rows_->sql() = {QStringLiteral("select r.*, coalesce(c.CODCLI, '') as GRUPO, coalesce(c.NOME, '%1') as GRUPO_NOME, "
                                   "case when c.CODCLI is null then 1 else 0 end as SEM_PLANO")
                        .arg(kUnclassified),
                    QStringLiteral("from X_RECTEMP r left join X_CARTA c on c.USUARIO = r.USUARIO "
                                   "and c.CODCLI = cast(r.C_VENDA as varchar(7))"),
                    QStringLiteral("where r.USUARIO = :U"), order};
    rows_->setParam(QStringLiteral("U"), user);
    rows_->open();
    // Loads the whole result and then returns to the first row, where printing begins.
    rows_->fetchAll();
    rows_->first();
}

#include "moc_U_Relctap.cpp"
