#pragma once

#include "accounts_payables/SituationFigures.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QHash>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class TF_Extcon;

namespace db {
class Transaction;
}

// The financial situation of the period typed in the statement window, and of all time: the
// instalments to receive against the bills to pay, each figure with its gauge, and the result
// with the accounts' balances. The figures stay on screen until the next "Processar"; "Imprimir"
// prints them as they stand.
class TF_Situacao : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Situacao(TF_Extcon* opener);
    ~TF_Situacao() override;

    QPushButton* Processar() const { return process_; }
    QPushButton* Imprimir() const { return print_; }
    // The label that shows a figure, by its name (accounts_payables::situationLines), and its gauge.
    QLabel* figure(const QString& name) const { return figures_.value(name); }
    QProgressBar* gauge(const QString& name) const { return gauges_.value(name); }
    // The colour a figure is shown in.
    QColor colour(const QString& name) const;

    void processarClick();
    void imprimirClick();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    TF_Extcon* opener_;
    std::unique_ptr<db::Transaction> transaction_;
    QPushButton* process_ = nullptr;
    QPushButton* print_ = nullptr;
    QHash<QString, QLabel*> figures_;
    QHash<QString, QProgressBar*> gauges_;
};
