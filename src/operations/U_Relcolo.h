#pragma once

#include "platform/report/PrintForm.h"
#include "platform/ui/Form.h"
#include "registers/SearchWindow.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DateEdit;
class Edit;
}

// "Extrato do Movimento de Colocadores": the ledger of one installer over a period, optionally of
// one order only, opened by the balance before the period and with a running balance.
class TF_Relcolo : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relcolo(QWidget* owner = nullptr);
    ~TF_Relcolo() override;

    db::Query& Qy_Comicolo() const { return *rows_; }
    ui::DateEdit* EdInicio() const { return start_; }     // "Período:"
    ui::DateEdit* EdFim() const { return end_; }          // "Até"
    ui::Edit* EdColocador() const { return code_; }       // "Colocador:"
    QLabel* LbNome() const { return name_; }
    ui::Edit* EdPedido() const { return order_; }         // "N. Pedido:"
    QPlainTextEdit* Memo1() const { return memo_; }
    QToolButton* BtPesquisa() const { return search_; }
    QPushButton* BtImprimir() const { return print_; }

    void codeExit();
    void BtPesquisaClick();
    void BtImprimirClick();
    // Writes the search's choice into the code and name (the search window calls it on closing).
    void takeChoice(const QString& code, const QString& name);

    void done(int result) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> rows_;
    ui::DateEdit* start_;
    ui::DateEdit* end_;
    ui::Edit* code_;
    QLabel* name_;
    ui::Edit* order_;
    QPlainTextEdit* memo_;
    QToolButton* search_;
    QPushButton* print_;
    int installer_ = 0;   // the code accepted last
};

// The installer search of the statement: on closing it writes the chosen code and name into the
// statement window.
class TF_Pescolo : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pescolo(TF_Relcolo* statement);
    void done(int result) override;

private:
    TF_Relcolo* statement_;
};

// The printed statement over the period rows the window selected.
struct InstallerStatementHead {
    QString start;             // the dates as typed
    QString end;
    QString installer;         // the installer's name
    double openingBalance = 0;
    QString memo;              // printed at the end
};

class TF_Relcolo1 : public report::PrintForm {
public:
    TF_Relcolo1(db::Query& rows, db::Transaction& transaction, InstallerStatementHead head);
    ~TF_Relcolo1() override;

private:
    InstallerStatementHead head_;
    double running_ = 0;
};
