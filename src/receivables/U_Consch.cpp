/*
 * Builds the window that searches received cheques: one group of radio buttons picks what to
 * search by, another the write-off state, and the rows are read from table Cheques into
 * Qy_Cheques. Choosing a kind only swaps the input boxes. The search itself starts when the second
 * date is left, when the text or value box changes, or when a state is clicked. These paths build
 * their SQL around the state, bind what was typed and hand both to relist, ordered by DTVEN.
 * Printing passes the same query and its transaction to TF_Rconsch, with a title made from the
 * kind.
 */
#include "receivables/U_Consch.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "receivables/ChequeWindowParts.h"
#include "receivables/U_Rconsch.h"
#include "shell/U_Abertura.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

namespace rc = ::receivables::cheques;
using Kind = TF_Consch::Kind;
using State = TF_Consch::State;

// Position decides the meaning: the caption at index i belongs to Kind value i + 1. "Período" at 0
// is EntryPeriod (1) and "Valor" at 7 is Value (8), so the order here must follow the enum.
const char* const kKindCaptions[] = {"Período", "Vencimento", "Emitente", "Cheque", "Banco", "Nº Pedido", "Por Destino",
                                     "Valor"};

// The caption of the text box, and the column a text kind searches (numbers by their text).
struct TextKind {
    Kind kind;
    const char* caption;
    // An SQL expression, not necessarily a bare column name. listText splices it into UPPER(...),
    // so it has to stay a constant of the program and yield text.
    const char* column;
};
const TextKind kTextKinds[] = {{Kind::Issuer, "Cliente:", "EMITENTE"},
                               {Kind::Number, "Cheque:", "DOCUMENTO"},
                               {Kind::Bank, "Banco:", "N_BANCO"},
                               {Kind::Order, "Pedido:", "cast(PEDIDO as varchar(20))"},
                               {Kind::Destination, "Destino:", "DESTINO"}};
const QString kValueColumn = QStringLiteral("cast(VALOR as varchar(30))");

// Gives nullptr for None, the two periods and Value. Callers read that as "not a text kind":
// kindChosen hides the text box and the textChanged handler does nothing.
const TextKind* textKind(Kind kind) {
    for (const TextKind& t : kTextKinds)
        if (t.kind == kind)
            return &t;
    return nullptr;
}

} // namespace

TF_Consch::TF_Consch(QWidget* owner)
    : ChequeListForm(owner, QStringLiteral("F_Consch"), QStringLiteral("Consulta de cheques")) {
    auto* kindBox = new QGroupBox(QStringLiteral("Consulta por:"), this);
    auto* kindLayout = new QGridLayout(kindBox);
    int k = 0;
    for (const char* caption : kKindCaptions) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), kindBox);
        b->setObjectName(QStringLiteral("RbConsulta%1").arg(k + 1));
        // Four buttons to a row: the sixth, with k = 5, lands in row 1, column 1.
        kindLayout->addWidget(b, k / 4, k % 4);
        kinds_ << b;
        // Copied into the handler, because k has moved on by the time the button is clicked.
        const Kind kind = static_cast<Kind>(k + 1);
        connect(b, &QRadioButton::clicked, this, ui::guarded([this, kind] { kindChosen(kind); }));
        ++k;
    }
    auto* stateBox = new QGroupBox(this);
    auto* stateLayout = new QHBoxLayout(stateBox);
    int s = 0;
    for (const char* caption : {"Baixados", "Não Baixados", "Todos"}) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), stateBox);
        b->setObjectName(QStringLiteral("RbSituacao%1").arg(++s));
        stateLayout->addWidget(b);
        states_ << b;
        connect(b, &QRadioButton::clicked, this, ui::guarded([this] { stateChosen(); }));
    }
    // setChecked does not emit clicked, so stateChosen does not run and no list is read while the
    // window is still being built.
    states_.last()->setChecked(true);

    from_ = new ui::DateEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::DateEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    fromCaption_ = new QLabel(QStringLiteral("Período:"), this);
    toCaption_ = new QLabel(QStringLiteral("Até"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Edit1"));
    text_->setMaxLength(50);
    textCaption_ = new QLabel(this);
    textCaption_->setObjectName(QStringLiteral("LbTexto"));
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("Edit2"));
    value_->setMaxLength(20);
    valueCaption_ = new QLabel(this);
    valueTo_ = new QLabel(QStringLiteral("Até"), this);
    print_ = new QPushButton(QStringLiteral("&Imprimir"), this);
    print_->setObjectName(QStringLiteral("BtImprimir"));
    close_ = new QPushButton(QStringLiteral("&Sair"), this);
    close_->setObjectName(QStringLiteral("BtSair"));
    ui::DbGrid* grid = makeGrid({rc::chequeColumn("N_BANCO", QStringLiteral("BANCO")), rc::chequeColumn("EMITENTE"),
                                 rc::chequeColumn("DOCUMENTO"), rc::chequeColumn("DATA"),
                                 rc::chequeColumn("DTVEN", QStringLiteral("VENCIMENTO")),
                                 rc::chequeColumn("VALOR", {}, QStringLiteral("#########,0.00")),
                                 rc::chequeColumn("PEDIDO"), rc::chequeColumn("DESTINO"), rc::chequeColumn("CONTA"),
                                 rc::chequeColumn("AGENCIA", QStringLiteral("AGÊNCIA")), rc::chequeColumn("CLIENTE"),
                                 rc::chequeColumn("BANCO"), rc::chequeColumn("PRED")});

    auto* fields = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{fromCaption_, from_, toCaption_, to_, textCaption_, text_, valueCaption_,
                                                      value_, valueTo_})
        fields->addWidget(w);
    fields->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kindBox);
    layout->addWidget(stateBox);
    layout->addLayout(fields);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(900, 560);
    // Has to come after the input boxes are created, since it shows or hides them. With None the
    // value box stays visible under an empty caption, and typing there already searches by value.
    kindChosen(Kind::None);

    // The period is listed on leaving the second date; leaving the first starts nothing.
    ui::onExit(to_, [this] { listPeriod(); });
    // The kind is looked up at each change, not when connecting, so one box serves all five text
    // kinds.
    connect(text_, &QLineEdit::textChanged, this, ui::guarded([this](const QString& typed) {
                if (const TextKind* t = textKind(kind()))
                    listText(QString::fromLatin1(t->column), typed);
            }));
    connect(value_, &QLineEdit::textChanged, this, ui::guarded([this](const QString& typed) { listText(kValueColumn, typed); }));
    // listText uses note_ without a null check, so it must be set before either box can change its
    // text.
    note_ = ui::SearchNote::below(text_);
    connect(print_, &QPushButton::clicked, this,
            ui::guarded([this] { TF_Rconsch(Qy_Cheques(), transaction(), listingTitle()).preview(this); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    if (F_Abertura() && F_Abertura()->CheckBox1()->isChecked())
        move(0, 0);
}

// The inverse of kind(): a Kind of value n sits at index n - 1, so Bank (5) is kinds_[4]. None has
// no button and gives nullptr.
QRadioButton* TF_Consch::kindButton(Kind kind) const {
    return kind == Kind::None ? nullptr : kinds_.value(static_cast<int>(kind) - 1);
}

QRadioButton* TF_Consch::stateButton(State state) const { return states_.value(static_cast<int>(state)); }

TF_Consch::Kind TF_Consch::kind() const {
    for (int i = 0; i < kinds_.size(); ++i)
        if (kinds_[i]->isChecked())
            return static_cast<Kind>(i + 1);
    return Kind::None;
}

TF_Consch::State TF_Consch::state() const {
    for (int i = 0; i < states_.size(); ++i)
        if (states_[i]->isChecked())
            return static_cast<State>(i);
    return State::All;
}

// Dates restart at today, while the text and value boxes keep what was typed. Nothing is listed
// here, so the rows of the previous search stay until the new kind's box is used.
void TF_Consch::kindChosen(Kind kind) {
    const bool period = kind == Kind::EntryPeriod || kind == Kind::DuePeriod;
    const TextKind* t = textKind(kind);
    const bool value = kind == Kind::Value || kind == Kind::None;
    for (QWidget* w : std::initializer_list<QWidget*>{fromCaption_, from_, toCaption_, to_})
        w->setVisible(period);
    textCaption_->setVisible(t != nullptr);
    text_->setVisible(t != nullptr);
    valueCaption_->setVisible(value);
    value_->setVisible(value);
    valueTo_->setVisible(value);
    valueCaption_->setText(kind == Kind::Value ? QStringLiteral("Valores:") : QString());
    if (period) {
        from_->setDate(QDate::currentDate());
        to_->setDate(QDate::currentDate());
        from_->setFocus();
    } else if (t != nullptr) {
        textCaption_->setText(QString::fromUtf8(t->caption));
        text_->setFocus();
    } else if (kind == Kind::Value) {
        value_->setFocus();
    }
}

// The state alone: "Baixados" are the cheques whose flag is set, picked ones included.
void TF_Consch::stateChosen() {
    // Indexed by State, so the order must be WrittenOff, InHand, All. The leading blank is needed
    // because the piece is glued straight onto "Cheques". The chosen kind and typed text play no
    // part in this list.
    static const char* const where[] = {" Where BX IS NOT NULL", " Where BX IS NULL", ""};
    rc::relist(Qy_Cheques(), {QStringLiteral("Select * from Cheques") + QString::fromLatin1(where[static_cast<int>(state())]),
                           QStringLiteral("Order By DTVEN")});
}

// Cheques of the first day up to and including the last.
void TF_Consch::listPeriod() {
    const QString column = kind() == Kind::EntryPeriod ? QStringLiteral("DATA") : QStringLiteral("DTVEN");
    static const char* const flag[] = {"and BX IS NOT NULL", "and BX IS NULL", ""};
    // arg() replaces both %1 with the same column. For DuePeriod and InHand the pieces read "Where
    // DTVEN >= :D1 and DTVEN <= :D2", "and BX IS NULL", "Order By DTVEN".
    QStringList sql{QStringLiteral("Select * from Cheques Where %1 >= :D1 and %1 <= :D2").arg(column)};
    if (state() != State::All)
        sql << QString::fromLatin1(flag[static_cast<int>(state())]);
    sql << QStringLiteral("Order By DTVEN");
    rc::relist(Qy_Cheques(), sql, {{QStringLiteral("D1"), rc::typedDate(from_)}, {QStringLiteral("D2"), rc::typedDate(to_)}});
}

void TF_Consch::listText(const QString& column, const QString& typed) {
    // Written off means BX = '1' exactly here, whereas the state-only and period lists take every
    // non-null BX.
    static const char* const where[] = {"WHERE BX = '1'AND ", "WHERE BX IS NULL AND ", "WHERE "};
    // The column is spliced in as text, since a parameter can only stand for a value; the typed
    // text is bound as :N. Number with InHand gives "WHERE BX IS NULL AND UPPER(DOCUMENTO) LIKE
    // :N".
    rc::relist(Qy_Cheques(),
               {QStringLiteral("SELECT * FROM CHEQUES "),
                QString::fromLatin1(where[static_cast<int>(state())]) + QStringLiteral("UPPER(%1) LIKE :N").arg(column),
                QStringLiteral("Order By DTVEN")},
               {{QStringLiteral("N"), rc::anywhere(typed)}});
    note_->follow(Qy_Cheques());
}

// Reads the kind and dates as they stand when called, not as they were at the last search. Order,
// Destination, Value and None share the general title.
QString TF_Consch::listingTitle() const {
    const QString period = QStringLiteral("   ") + from_->text() + QStringLiteral("  até  ") + to_->text();
    switch (kind()) {
    case Kind::EntryPeriod: return QStringLiteral("Relação de cheques correspondentes ao período de") + period;
    case Kind::DuePeriod: return QStringLiteral("Relação de cheques correspondentes ao vencimento de") + period;
    case Kind::Issuer: return QStringLiteral("Relação de cheques por cliente");
    case Kind::Number: return QStringLiteral("Relação de cheques por cheque");
    case Kind::Bank: return QStringLiteral("Relação de cheques por banco");
    default: return QStringLiteral("Relação de Cheques");
    }
}

#include "moc_U_Consch.cpp"
