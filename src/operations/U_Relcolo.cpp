/*
 * Lets the user choose an installer, a period and perhaps one order, then prints the installer's
 * account from COMICOLO with a running balance. A code counts only once codeExit has found it in
 * TERCERIZADO: that sets installer_ and enables the print button. The search window merely fills
 * in the boxes, so its choice goes through the same check. BtImprimirClick reads the opening
 * balance, opens the period's rows and hands them to TF_Relcolo1, which adds up the balance line
 * by line while it prints. The window's own reads share one transaction, started when first needed
 * and committed when the dialog ends.
 */
#include "operations/U_Relcolo.h"

#include "operations/InstallerLedger.h"
#include "operations/ReportColumns.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "registers/RecordSheet.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Formats the row amounts, the unit value and the closing total; the opening balance in the page
// header has its own mask.
const QString kStatementMask = QStringLiteral("#########,0.00");
const QString kStatementOpeningMask = QStringLiteral("##########,0.00");

// TF_Pescolo::done reads CODIGO and NOME from the chosen row, so both fields have to stay
// available here.
registers::SearchProfile statementSearch() {
    using registers::searchColumn;
    registers::SearchProfile p =
        registers::nameSearch(QStringLiteral("F_Pescolo"), QStringLiteral("Extrato de Movimentação de Colocadores(Mão de Obra)."),
                              QStringLiteral("TERCERIZADO"));
    p.nameField = QStringLiteral("NOME");
    p.columns = {searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 60), searchColumn("NOME", QStringLiteral("NOME"), 260)};
    return p;
}

} // namespace

// rows_ is built on *transaction_, which works because the class declares transaction_ first; the
// same order destroys the query before its transaction.
TF_Relcolo::TF_Relcolo(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      rows_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Relcolo"));
    setWindowTitle(QStringLiteral("Extrato do Movimento de Colocadores"));
    setEnterKeys(ui::EnterKeys::Full);
    rows_->setReadOnly(true);
    move(120, 139);

    start_ = new ui::DateEdit(this);
    start_->setObjectName(QStringLiteral("EdInicio"));
    end_ = new ui::DateEdit(this);
    end_->setObjectName(QStringLiteral("EdFim"));
    end_->setDate(QDate::currentDate());
    code_ = new ui::Edit(this);
    code_->setObjectName(QStringLiteral("EdColocador"));
    // With nine digits the largest code is 999999999, below the int limit of 2147483647, so toInt
    // in codeExit cannot overflow.
    code_->setMaxLength(9);
    code_->setMaxIntegerDigits(9);
    search_ = new QToolButton(this);
    search_->setObjectName(QStringLiteral("BtPesquisa"));
    search_->setText(QStringLiteral("..."));
    // The button takes no focus, so clicking it does not by itself set off codeExit on a
    // half-typed code.
    search_->setFocusPolicy(Qt::NoFocus);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("LbNome"));
    order_ = new ui::Edit(this);
    order_->setObjectName(QStringLiteral("EdPedido"));
    order_->setMaxLength(9);
    order_->setMaxIntegerDigits(9);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("&Imprimir"));
    // Stays off until codeExit accepts an installer: the statement is selected by installer_,
    // which is 0 until then.
    print_->setEnabled(false);
    auto* leave = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));

    auto* form = new QGridLayout;
    using registers::caption;
    using registers::place;
    place(form, 0, 0, caption(this, QStringLiteral("Período:")), start_);
    place(form, 0, 2, caption(this, QStringLiteral("Até")), end_);
    place(form, 1, 0, caption(this, QStringLiteral("Colocador:")), code_);
    form->addWidget(search_, 1, 2);
    form->addWidget(name_, 1, 3, 1, 2);
    place(form, 2, 0, caption(this, QStringLiteral("N. Pedido:")), order_);
    form->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(memo_, 1);
    layout->addLayout(buttons);
    resize(560, 330);

    ui::onExit(code_, [this] { codeExit(); });
    connect(search_, &QToolButton::clicked, this, ui::guarded([this] { BtPesquisaClick(); }));
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { BtImprimirClick(); }));
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here because the header only forward-declares db::Transaction and db::Query, and
// unique_ptr needs the complete types to delete them.
TF_Relcolo::~TF_Relcolo() = default;

// Qt sends accept and reject alike through done, so the reads end here either way. The query
// closes before the commit ends its transaction; the isActive test covers a window left before
// anything was read.
void TF_Relcolo::done(int result) {
    ui::runGuarded([this] {
        rows_->close();
        if (transaction_->isActive())
            transaction_->commit();
    });
    ui::Form::done(result);
}

// Turns the typed code into the accepted installer. Success sets installer_, the name and the
// print button together, and a failed lookup resets all three, so the button is never enabled here
// for an unknown code.
void TF_Relcolo::codeExit() {
    const QString typed = code_->text().trimmed();
    // An empty box is passed over without a lookup or a message, so the user can move through the
    // field freely.
    if (typed.isEmpty())
        return;
    if (!transaction_->isActive())
        transaction_->start();
    db::Query installer(*transaction_, QStringLiteral("Select * from TERCERIZADO where CODIGO = :CODIGO"));
    bool numeric = false;
    const int code = typed.toInt(&numeric);
    // Text that is not a number is looked up as -1, so it ends in the not-found branch like an
    // unknown code.
    installer.setParam(QStringLiteral("CODIGO"), numeric ? code : -1);
    installer.open();
    if (installer.isEmpty()) {
        // The installer accepted before is no longer the one named in the box: nothing to print.
        installer_ = 0;
        name_->clear();
        print_->setEnabled(false);
        ui::Messages::showMessage(QStringLiteral("Colocador %1 Não Localizado...").arg(typed));
        code_->setFocus();
        return;
    }
    // From here on the statement goes by installer_, not by the text in the box.
    installer_ = code;
    name_->setText(installer.fieldByName(QStringLiteral("NOME")).asString());
    print_->setEnabled(true);
    print_->setFocus();
}

// The result of showModal is not needed: TF_Pescolo::done has already passed any choice to
// takeChoice by the time it returns.
void TF_Relcolo::BtPesquisaClick() {
    TF_Pescolo search(this);
    search.showModal();
}

// Only the two boxes change here. installer_ and the print button wait for codeExit, which runs
// when the focus leaves the code box, and that is why the focus is put there.
void TF_Relcolo::takeChoice(const QString& code, const QString& name) {
    code_->setText(code);
    name_->setText(name);
    code_->setFocus();
}

void TF_Relcolo::BtImprimirClick() {
    const QDate start = start_->date();
    const QDate end = end_->date();
    // Checked before the print button goes off, so a wrong date can be corrected and printed
    // without passing through the code box again.
    if (!start.isValid() || !end.isValid()) {
        ui::Messages::showMessage(QStringLiteral("Data Inválida..."));
        return;
    }
    // One accepted code serves one printing; codeExit switches the button on again.
    print_->setEnabled(false);
    if (!transaction_->isActive())
        transaction_->start();
    InstallerStatementHead head;
    head.start = start_->text();
    head.end = end_->text();
    head.installer = name_->text();
    // Movements from the start date onwards come in through the query below, so this figure has to
    // stop short of that day or they would count twice.
    head.openingBalance = operations::installerBalance(*transaction_, installer_, start);
    head.memo = memo_->toPlainText();

    // The rows of an earlier printing may still be open, so they are closed before the statement
    // text is replaced.
    rows_->close();
    QStringList sql{QStringLiteral("select * from COMICOLO where CODCOL = :CODCOL"),
                    // The whole of the last day, whatever the time a row carries.
                    QStringLiteral("and DATA >= :INICIO and DATA < :DIA_SEGUINTE")};
    bool numeric = false;
    const int order = order_->text().trimmed().toInt(&numeric);
    if (!order_->text().trimmed().isEmpty())
        sql << QStringLiteral("and VENDA = :VENDA");
    // The running balance is added up in this order; CODIGO settles the sequence of rows with the
    // same DATA.
    sql << QStringLiteral("Order By DATA, CODIGO");
    rows_->sql() = sql;
    rows_->setParam(QStringLiteral("CODCOL"), installer_);
    rows_->setParam(QStringLiteral("INICIO"), start);
    // An end date of 31/03 binds 01/04 here: a row stamped 31/03 17:45 is in, one stamped 01/04
    // 00:00 is out.
    rows_->setParam(QStringLiteral("DIA_SEGUINTE"), end.addDays(1));
    // Bound under the same test that added the clause, because without it the statement has no
    // VENDA parameter. Text that is not a number becomes -1, as in codeExit.
    if (!order_->text().trimmed().isEmpty())
        rows_->setParam(QStringLiteral("VENDA"), numeric ? order : -1);
    rows_->open();
    // The form reads rows_ in place instead of copying it, so the query must stay open and
    // untouched until the preview is over.
    TF_Relcolo1 form(*rows_, *transaction_, head);
    form.preview(this);
}

TF_Pescolo::TF_Pescolo(TF_Relcolo* statement) : registers::SearchWindow(statementSearch(), statement), statement_(statement) {}

// The base class finishes first and only then is the chosen row read. An empty row means nothing
// was chosen, and the statement's boxes stay as they were.
void TF_Pescolo::done(int result) {
    registers::SearchWindow::done(result);
    const QVariantMap& row = chosenRow();
    if (!row.isEmpty())
        statement_->takeChoice(row.value(QStringLiteral("CODIGO")).toString(), row.value(QStringLiteral("NOME")).toString());
}

// Only lays out the bands; the row values come from lambdas that run while the report prints. They
// hold this form and a pointer to rows, so the query must outlive the form.
TF_Relcolo1::TF_Relcolo1(db::Query& rows, db::Transaction& transaction, InstallerStatementHead head)
    : head_(std::move(head)) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Extrato de Colocador"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 8);
    const QFont bold = report::font(QStringLiteral("Arial"), 8, report::Bold);

    auto& header = r.addPageHeader(38);
    header.setName(QStringLiteral("PageHeaderBand1"));
    registers::addCompanyName(header, QRectF(0, 0, 140, 8), report::font(QStringLiteral("Arial"), 14, report::Bold),
                              transaction);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataPagina"), QRectF(150, 0, 40, 5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(150, 5, 40, 5),
                                        report::SystemData::Kind::DateTime)
        .setFont(plain);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 10, 190, 6),
                                   QStringLiteral("Extrato de Movimento do Período de:  ") + head_.start +
                                       QStringLiteral("    Até   ") + head_.end)
        .setFont(report::font(QStringLiteral("Arial"), 11, report::Bold));
    header.addNamed<report::Label>(QStringLiteral("QRLabelColocador"), QRectF(0, 17, 130, 5),
                                   QStringLiteral("Colocador:  ") + head_.installer)
        .setFont(bold);
    header.add<report::Label>(QRectF(130, 17, 30, 5), QStringLiteral("Saldo Anterior:")).setFont(bold);
    auto& opening = header.addNamed<report::Label>(QStringLiteral("QRLabelSaldoAnterior"), QRectF(160, 17, 30, 5),
                                                   text::formatFloat(kStatementOpeningMask, head_.openingBalance));
    opening.setFont(bold);
    opening.setAlignment(Qt::AlignRight | Qt::AlignTop);
    header.add<report::Line>(QRectF(0, 29, 190, 0));
    // The widths add up to 190, the 210 mm of an A4 page less its two margins of 10. Widening one
    // column means narrowing another and moving the starts after it.
    const operations::ReportColumn date{0, 16, "Data"}, order{16, 12, "Ped.:"}, history{28, 70, "Histórico"},
        quantity{98, 16, "Metragem", true}, unit{114, 16, "Vl.Un.", true}, credit{130, 20, "Crédito", true},
        debit{150, 20, "Débito", true}, balance{170, 20, "Saldo", true};
    operations::addColumnHeads(header, {date, order, history, quantity, unit, credit, debit, balance}, 31, bold);

    auto& detail = r.addDetail(&rows, 5);
    detail.setName(QStringLiteral("DetailBand1"));
    db::Query* q = &rows;
    using operations::addColumnText;
    using operations::numberOf;
    // An amount column: empty when the row has none.
    auto amount = [q](const char* column) {
        // Keeps the bare pointer to the column name until printing, so callers must pass a string
        // literal or text that lives as long.
        return [q, column] {
            const db::Field& f = q->fieldByName(QString::fromLatin1(column));
            return f.isNull() ? QString() : text::formatFloat(kStatementMask, f.asFloat());
        };
    };
    addColumnText(detail, QStringLiteral("QRData"), date, plain, [q] { return operations::dateTextOf(*q, "DATA"); });
    addColumnText(detail, QStringLiteral("QRVenda"), order, plain, [q] {
        const int venda = static_cast<int>(numberOf(*q, "VENDA"));
        // A movement that belongs to no order, with VENDA 0, leaves the column blank.
        return venda == 0 ? QString() : QString::number(venda);
    });
    addColumnText(detail, QStringLiteral("QRHistorico"), history, plain, [q] {
        return q->fieldByName(QStringLiteral("HISTORICO")).asString() + QStringLiteral(" - ") +
               q->fieldByName(QStringLiteral("CLIENTE")).asString();
    });
    addColumnText(detail, QStringLiteral("QRMetragem"), quantity, plain, amount("METRAGEM"));
    // CREDI is the amount for the whole quantity: 150.00 for 12.5 prints 12.00. The test for more
    // than zero also keeps a zero METRAGEM out of the division.
    addColumnText(detail, QStringLiteral("QRUnitario"), unit, plain, [q] {
        const double metragem = numberOf(*q, "METRAGEM");
        // Only work recorded has a unit value: reversals, payments and credits print none.
        return metragem > 0 ? text::formatFloat(kStatementMask, numberOf(*q, "CREDI") / metragem) : QString();
    });
    addColumnText(detail, QStringLiteral("QRCredito"), credit, plain, amount("CREDI"));
    addColumnText(detail, QStringLiteral("QRDebito"), debit, plain, amount("DEBIT"));
    addColumnText(detail, QStringLiteral("QRSaldo"), balance, plain, [this] { return text::formatFloat(kStatementMask, running_); });
    // The running balance moves before its line prints, and starts again at every run.
    r.beforePrint = [this](report::Report&) { running_ = head_.openingBalance; };
    // From an opening 100.00, a credit of 50.00 prints 150.00 and a debit of 30.00 after it prints
    // 120.00. Rounding at each step keeps binary fractions from piling up over a long statement.
    detail.beforePrint = [this, q](report::Band&, bool&) {
        running_ = text::roundMoney(running_ + numberOf(*q, "CREDI") - numberOf(*q, "DEBIT"));
    };

    auto& summary = r.addSummary(16);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    auto& memo = summary.addNamed<report::Memo>(QStringLiteral("QRMemo"), QRectF(0, 2, 120, 5), head_.memo);
    memo.setFont(plain);
    summary.add<report::Label>(QRectF(130, 2, 30, 5), QStringLiteral("Saldo Total")).setFont(bold);
    // Evaluated when the summary prints, after the last row has moved running_, so it shows the
    // closing balance. With no rows it is still the opening balance.
    auto& total = summary.addNamed<report::Expression>(QStringLiteral("QRSaldoTotal"), QRectF(160, 2, 30, 5),
                                                       [this] { return text::formatFloat(kStatementMask, running_); });
    total.setFont(bold);
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TF_Relcolo1::~TF_Relcolo1() = default;

#include "moc_U_Relcolo.cpp"
