#pragma once

#include "registers/SearchWindow.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The product register's search: products of the register's kind found by code, description,
// brand or manufacturer's number. Administrators also deactivate a product (kind '5'), reactivate
// it into a kind, and delete for good an inactive product that no order item uses.
class TF_Pesqpro : public registers::SearchWindow {
    Q_OBJECT
public:
    // registerKind: the kind selected in the register ('1' to '4').
    explicit TF_Pesqpro(const QString& registerKind, QWidget* owner = nullptr);

    QRadioButton* searchField(int n) const;   // 1 code, 2 description, 3 brand, 4 manufacturer's number
    QRadioButton* kindFilter(int n) const;    // kinds '1' to '4'
    QCheckBox* inactiveList() const { return inactive_; }
    QGroupBox* reactivationPanel() const { return panel_; }
    QRadioButton* reactivationKind(int n) const;   // kinds '1' to '4'
    QPushButton* btDesativar() const { return deactivate_; }
    QPushButton* btExclusao() const { return deleteForGood_; }
    QPushButton* btAtivar() const { return activate_; }
    QPushButton* btFechaPainel() const { return closePanel_; }
    QPushButton* btSair() const { return exit_; }

    // The administrator actions, as their buttons run them.
    void DesativarClick();
    void AtivarClick();
    void ExclusaoClick();

protected:
    QStringList listLines() const override;
    QStringList filterLines() const override;

private:
    QString listedKind() const;   // '5' while the inactive products are listed
    QString highlightedKind();
    QVariant highlightedCode();
    void highlightChanged();
    void closePanel();
    // Runs one write on the highlighted product in a transaction of its own; false when it did
    // not change exactly that product or did not commit (the user was told).
    bool writeProduct(const QString& sql, const QVariantMap& values, bool refuseWhenUsed = false);

    QButtonGroup* fields_;
    QButtonGroup* kinds_;
    QButtonGroup* reactivationKinds_;
    QCheckBox* inactive_;
    QGroupBox* panel_;
    QPushButton* deactivate_;
    QPushButton* deleteForGood_;
    QPushButton* activate_;
    QPushButton* closePanel_;
    QPushButton* exit_;
};
