/*
 * Shows one catalogue picture at a time, chosen by radio button. The constructor loads all the
 * pictures from the program's resources and stacks them hidden in one fixed area; a click then
 * only changes which one is visible. Buttons and pictures are appended in the same order, and
 * numbers seen from outside start at 1 while the lists start at 0.
 */
#include "registers/U_Catalogo.h"

#include "registers/ProductPicture.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Catalogo::TF_Catalogo(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Catalogo"));
    setWindowTitle(QStringLiteral("Consulta de Catálogos"));
    // Entry i here belongs to entry i of the captions below, so the two lists must keep the same
    // order and length.
    const char* files[kPictures] = {"silestones", "rudedezs", "granitos", "romastone", "acabamentos"};
    const QStringList captions = {QStringLiteral("Silestones"), QStringLiteral("Rudedezs"), QStringLiteral("Granitos"),
                                  QStringLiteral("Romastone"), QStringLiteral("Tipos de Acabamentos")};
    auto* area = new QWidget(this);
    area->setFixedSize(665, 390);
    auto* choices = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < kPictures; ++i) {
        auto* box = new registers::PictureBox(area);
        box->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        QFile file(QStringLiteral(":/catalogue/%1.jpg").arg(QLatin1String(files[i])));
        // A picture that cannot be opened leaves its box empty but still in the list, so the later
        // numbers do not shift.
        if (file.open(QIODevice::ReadOnly))
            box->showPicture(file.readAll());
        // The fourth picture is smaller and centred in the area; the others fill it.
        box->setGeometry(i == 3 ? QRect((665 - 335) / 2, (390 - 155) / 2, 335, 155) : QRect(0, 0, 665, 390));
        box->setVisible(false);
        pictures_.append(box);
        auto* button = new QRadioButton(captions[i], this);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        group->addButton(button, i + 1);
        choices->addWidget(button);
        buttons_.append(button);
    }
    connectGuarded(group, &QButtonGroup::idClicked, [this](int id) { showOnly(id); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(area);
}

// value() gives a null pointer for a number outside 1 to 5.
QWidget* TF_Catalogo::categoryButton(int n) const { return buttons_.value(n - 1); }
registers::PictureBox* TF_Catalogo::picture(int n) const { return pictures_.value(n - 1); }

void TF_Catalogo::showOnly(int n) {
    for (int i = 0; i < pictures_.size(); ++i)
        pictures_[i]->setVisible(i == n - 1);
}

#include "moc_U_Catalogo.cpp"
