#include "order_printing/KeySearchBox.h"

#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace order_printing {

KeySearchBox::KeySearchBox(QWidget* parent, bool labelled) : QGroupBox(QStringLiteral("Pesquisar por"), parent) {
    const QStringList captions = {QStringLiteral("Cliente"), QStringLiteral("Número"), QStringLiteral("Data")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], this);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        radios_ << r;
    }
    edit1_ = new ui::Edit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit2_ = new ui::Edit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    mask1_ = new ui::MaskEdit(this);
    mask1_->setObjectName(QStringLiteral("MaskEdit1"));
    mask2_ = new ui::MaskEdit(this);
    mask2_->setObjectName(QStringLiteral("MaskEdit2"));
    makeDateBox(*mask1_);
    makeDateBox(*mask2_);

    auto* grid = new QGridLayout(this);
    const int boxColumn = labelled ? 2 : 1;
    grid->addWidget(radios_[0], 0, 0);
    grid->addWidget(radios_[1], 1, 0);
    if (labelled) {
        grid->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Número:"), this), 1, 1);
    }
    grid->addWidget(edit1_, 0, boxColumn, 1, 3);
    grid->addWidget(edit2_, 1, boxColumn);
    grid->addWidget(radios_[2], 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Período:"), this), 2, 1);
    grid->addWidget(mask1_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Até"), this), 2, 3);
    grid->addWidget(mask2_, 2, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{edit1_, edit2_, mask1_, mask2_})
        w->setEnabled(false);

    for (int key = 1; key <= 3; ++key)
        connect(radios_[key - 1], &QRadioButton::clicked, this, [this, key] { chooseKey(key); });
    connect(edit1_, &QLineEdit::textChanged, this, &KeySearchBox::nameTyped);
    connect(edit2_, &QLineEdit::textChanged, this, &KeySearchBox::numberTyped);
    mask2_->installEventFilter(this);
}

std::optional<Period> KeySearchBox::period() const { return typedPeriod(*mask1_, *mask2_); }

bool KeySearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mask2_ && event->type() == QEvent::FocusOut && mask2_->isEnabled())
        emit periodLeft();
    return QGroupBox::eventFilter(watched, event);
}

void KeySearchBox::chooseKey(int key) {
    edit1_->setEnabled(key == 1);
    edit2_->setEnabled(key == 2);
    mask1_->setEnabled(key == 3);
    mask2_->setEnabled(key == 3);
    if (key == 1)
        edit1_->setFocus();
    else if (key == 2)
        edit2_->setFocus();
    else
        mask1_->setFocus();
}

} // namespace order_printing
