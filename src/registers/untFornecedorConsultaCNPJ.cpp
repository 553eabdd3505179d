/*
 * Looks a company up in two steps: it fetches a captcha picture, then sends the typed CNPJ with
 * the captcha text and writes the answer into the supplier being edited. Both requests go through
 * registry_ and answer through callbacks, so setBusy locks the request buttons meanwhile and each
 * callback unlocks them first. A timer started at the first show asks for the first picture.
 * Nothing is posted here: the fields change in the shared dataset, and the window that opened this
 * one saves or discards them.
 */
#include "registers/untFornecedorConsultaCNPJ.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "registers/CompanyRegistry.h"
#include "registers/SupplierRules.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

TfrmFornecedorConsultaCNPJ::TfrmFornecedorConsultaCNPJ(QWidget* owner)
    : ui::Form(owner), registry_(new registers::CompanyRegistry(this)) {
    setObjectName(QStringLiteral("frmFornecedorConsultaCNPJ"));
    setWindowTitle(QStringLiteral("Consulta CNPJ do Fornecedor"));
    setEnterKeys(ui::EnterKeys::EnterOnly);

    EditCNPJ = new ui::MaskEdit(this);
    EditCNPJ->setObjectName(QStringLiteral("EditCNPJ"));
    EditCNPJ->setEditMask(QStringLiteral("00.000.000/0000-00;1;_"));
    // Fourteen digits and four separators: 2+1+3+1+3+1+4+1+2 = 18.
    EditCNPJ->setMaxLength(18);
    EditCaptcha = new ui::Edit(this);
    EditCaptcha->setObjectName(QStringLiteral("EditCaptcha"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(180, 50);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    // The link leads nowhere; it is there so that a click makes the label emit linkActivated,
    // which loads a new picture.
    LabAtualizarCaptcha = new QLabel(QStringLiteral("<a href=\"#\">Atualizar Captcha</a>"), this);
    LabAtualizarCaptcha->setObjectName(QStringLiteral("LabAtualizarCaptcha"));
    ckRemoverEspacosDuplos = new QCheckBox(QStringLiteral("Remover espaços duplos dos dados retornados"), this);
    ckRemoverEspacosDuplos->setObjectName(QStringLiteral("ckRemoverEspacosDuplos"));
    ckRemoverEspacosDuplos->setChecked(true);
    ButBuscar = new QPushButton(QStringLiteral("Consultar"), this);
    ButBuscar->setObjectName(QStringLiteral("ButBuscar"));
    ButBuscar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    auto* g = new QGridLayout(this);
    auto* cnpjLabel = new QLabel(QStringLiteral("Digite o CNPJ:"), this);
    cnpjLabel->setBuddy(EditCNPJ);
    g->addWidget(cnpjLabel, 0, 0);
    g->addWidget(EditCNPJ, 1, 0);
    auto* captchaLabel = new QLabel(QStringLiteral("Digite o Captcha"), this);
    captchaLabel->setBuddy(EditCaptcha);
    g->addWidget(captchaLabel, 2, 0);
    g->addWidget(EditCaptcha, 3, 0);
    g->addWidget(Image1, 0, 1, 3, 1);
    g->addWidget(LabAtualizarCaptcha, 3, 1, Qt::AlignCenter);
    g->addWidget(ckRemoverEspacosDuplos, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButBuscar);
    buttons->addWidget(btnSair);
    g->addLayout(buttons, 5, 0, 1, 2);

    connect(Timer1, &QTimer::timeout, this, [this] {
        // The first tick only: the picture is asked for once the window is on the screen.
        Timer1->stop();
        // False leaves the focus alone when the picture arrives, since the user starts with the
        // CNPJ; the refresh link passes true.
        loadCaptcha(false);
        EditCNPJ->setFocus(Qt::TabFocusReason);
    });
    connectGuarded(LabAtualizarCaptcha, &QLabel::linkActivated, [this] { LabAtualizarCaptchaClick(); });
    connectGuarded(ButBuscar, &QPushButton::clicked, [this] { ButBuscarClick(); });
    connectGuarded(btnSair, &QPushButton::clicked, [this] { close(); });
}

TfrmFornecedorConsultaCNPJ::~TfrmFornecedorConsultaCNPJ() = default;

// Only the first show starts the timer; a repeated show event would otherwise fetch a new picture
// and clear the captcha being typed.
void TfrmFornecedorConsultaCNPJ::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    if (started_)
        return;
    started_ = true;
    Timer1->start();
}

bool TfrmFornecedorConsultaCNPJ::isBusy() const { return registry_->isBusy(); }

// Locks just the two controls that start a request, so a second one cannot be started from them
// while one runs. "Sair" stays enabled throughout.
void TfrmFornecedorConsultaCNPJ::setBusy(bool busy) {
    ButBuscar->setEnabled(!busy);
    LabAtualizarCaptcha->setEnabled(!busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// The error path of both requests. The buttons are unlocked before the message appears, and the
// window stays open with what was typed.
void TfrmFornecedorConsultaCNPJ::fail(const QString& message) {
    setBusy(false);
    ui::Messages::warning(message);
}

void TfrmFornecedorConsultaCNPJ::LabAtualizarCaptchaClick() { loadCaptcha(true); }

void TfrmFornecedorConsultaCNPJ::loadCaptcha(bool focusCaptcha) {
    setBusy(true);
    registry_->requestCaptcha(
        [this, focusCaptcha](const QByteArray& picture) {
            setBusy(false);
            // Only PNG is tried; bytes in another format give a null image and end in the warning
            // below.
            const QImage image = QImage::fromData(picture, "PNG");
            if (image.isNull()) {
                // The picture shown before stays.
                ui::Messages::warning(QStringLiteral("A imagem do captcha recebida não é um PNG válido."));
                return;
            }
            Image1->setPixmap(QPixmap::fromImage(image));
            // A text typed for the previous picture does not fit the new one.
            EditCaptcha->clear();
            if (focusCaptcha)
                EditCaptcha->setFocus(Qt::TabFocusReason);
        },
        [this](const QString& message) { fail(message); });
    if (!registry_->isBusy())
        setBusy(false);   // refused before any request (no address configured)
}

void TfrmFornecedorConsultaCNPJ::ButBuscarClick() {
    // Only the captcha is checked here; the number goes to the registry as typed.
    if (EditCaptcha->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("É necessário digitar o captcha."));
        EditCaptcha->setFocus(Qt::TabFocusReason);
        return;
    }
    // The box can still be edited while the request runs, so the callback captures this copy: the
    // number stored is the one that was asked for.
    const QString typedNumber = EditCNPJ->text();
    setBusy(true);
    registry_->lookup(
        typedNumber, EditCaptcha->text(), ckRemoverEspacosDuplos->isChecked(),
        [this, typedNumber](const registers::CompanyRecord& company) {
            setBusy(false);
            db::Query& q = *DM()->qrFornecedor;
            // If the supplier is no longer being edited when the answer comes, the data is dropped
            // and the window still closes.
            if (q.isEditing()) {
                const bool capitals = registers::lookupCapitalsOption();
                // Every column returned is written, even without a value: an empty one is stored
                // as null and replaces what the user had typed.
                for (const auto& [column, value] : registers::registryColumns(company, typedNumber, capitals))
                    q.fieldByName(column).setValue(value.isEmpty() ? QVariant() : QVariant(value));
            }
            close();
        },
        [this](const QString& message) { fail(message); });
    // As after the captcha request: unlocks the buttons if the call came back with nothing
    // running.
    if (!registry_->isBusy())
        setBusy(false);
}

#include "moc_untFornecedorConsultaCNPJ.cpp"
