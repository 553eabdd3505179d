#pragma once

#include <QHash>
#include <QWidget>

class QPushButton;
class QTabWidget;

namespace db {
class Query;
class Transaction;
}

namespace ui { class DbEdit; }

namespace purchasing_stock {

// The page "Dados da Nota" of a receipt window: the supplier invoice's fiscal data, typed into
// boxes bound to the document row. "Lançar" (BitBtn3) puts the row in edit; "&Confirma" (BitBtn2)
// writes it with one keyed update of that row and commits. A value that does not convert, an
// unknown date or a row changed or deleted at another workstation is told to the user, and the
// row stays in edit with what was typed.
class InvoiceDataPage : public QWidget {
    Q_OBJECT
public:
    // document: the dataset on the one ENTRADA row, writable in transaction.
    InvoiceDataPage(db::Query& document, db::Transaction& transaction, QWidget* parent);

    QPushButton* BitBtn3;   // "Lançar"
    QPushButton* BitBtn2;   // "&Confirma"

    // The box of a column ("UF", "DTEMISSAO", ...), nullptr for another name.
    ui::DbEdit* box(const QString& column) const { return boxes_.value(column); }
    // The row is being typed: the window must not reopen the document meanwhile.
    bool isEditing() const;

    void BitBtn3Click();
    void BitBtn2Click();

private:
    void formatFields();
    void showButtons(bool editing);

    db::Query& document_;
    db::Transaction& transaction_;
    QHash<QString, ui::DbEdit*> boxes_;
};

// The two pages of a receipt window (PageControl1): "Entrada" (TabSheet1), empty for the window's
// own controls, and "Dados da Nota" (TabSheet2) on the document row.
struct ReceiptPages {
    QTabWidget* pages;
    QWidget* receipt;
    InvoiceDataPage* invoice;
};
ReceiptPages receiptPages(QWidget* window, db::Query& document, db::Transaction& transaction);

} // namespace purchasing_stock
