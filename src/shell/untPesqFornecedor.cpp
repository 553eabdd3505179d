/*
 * Finds suppliers by a part of their legal or trade name and hands the chosen one back to the
 * caller. The base LookupForm holds the search box, the list query and the grid, and the
 * constructor here gives them their SQL and columns. search() binds the typed text and reopens the
 * query; choose() then copies the current row's code and name into choice_. The caller reads the
 * outcome through choice().
 */
#include "shell/untPesqFornecedor.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"

// The two public pointers are other names for the base's searchBox_ and list_, not further
// objects. They can be set from them because the base is constructed before the members.
TfrmPesqFornecedor::TfrmPesqFornecedor(db::Transaction& transaction, QWidget* parent)
    : shell::LookupForm(transaction, QStringLiteral("Pesquisa de Fornecedor"), QStringLiteral("Fornecedor"),
                        QStringLiteral("edtNomeFornecedor"), parent),
      edtNomeFornecedor(searchBox_), qrFornecedor(list_) {
    setObjectName(QStringLiteral("frmPesqFornecedor"));
    qrFornecedor->setObjectName(QStringLiteral("qrFornecedor"));
    // Only the text is set here; search() binds both parameters and opens the query.
    qrFornecedor->sql() = {QStringLiteral("select * "), QStringLiteral("from fornecedores"),
                           QStringLiteral("where ( Razao like :xRazao ) or ( Fantazia like :xFantasia ) "),
                           QStringLiteral("order by Razao")};
    // The first text of each column names a field, which has to be among those "select *" returns
    // from fornecedores; the second is its heading.
    gridDados->setColumns({gridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código")),
                           gridColumn(QStringLiteral("CGC"), QStringLiteral("CNPJ / CPF")),
                           gridColumn(QStringLiteral("RAZAO"), QStringLiteral("Razão Social / Nome")),
                           gridColumn(QStringLiteral("FANTAZIA"), QStringLiteral("Nome Fantasia")),
                           gridColumn(QStringLiteral("DTCAD"), QStringLiteral("Data Cad")),
                           gridColumn(QStringLiteral("INSCRICAO"), QStringLiteral("Inscrição")),
                           gridColumn(QStringLiteral("ENDERECO"), QStringLiteral("Endereço")),
                           gridColumn(QStringLiteral("BAIRRO"), QStringLiteral("Bairro")),
                           gridColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade")),
                           gridColumn(QStringLiteral("CEP"), QStringLiteral("CEP")),
                           gridColumn(QStringLiteral("UF"), QStringLiteral("UF")),
                           gridColumn(QStringLiteral("CONTATO"), QStringLiteral("Contato")),
                           gridColumn(QStringLiteral("TELEFONE"), QStringLiteral("Telefone")),
                           gridColumn(QStringLiteral("EMAIL"), QStringLiteral("e-mail")),
                           gridColumn(QStringLiteral("SITE"), QStringLiteral("Site")),
                           gridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo")),
                           gridColumn(QStringLiteral("OBS"), QStringLiteral("Observação"))});
}

void TfrmPesqFornecedor::search() {
    // "silva" becomes "%silva%" and is found anywhere in a name. An empty box gives "%%", which
    // lists the suppliers that have at least one of the two names not null.
    const QString pattern = QStringLiteral("%") + edtNomeFornecedor->text() + QStringLiteral("%");
    // Closed first so that open() runs the statement again with the new pattern. A match in either
    // name is enough to list a supplier.
    qrFornecedor->close();
    qrFornecedor->setParam(QStringLiteral("xRazao"), pattern);
    qrFornecedor->setParam(QStringLiteral("xFantasia"), pattern);
    qrFornecedor->open();
}

void TfrmPesqFornecedor::choose() {
    Choice c;
    // Without a current row, c keeps the defaults of Choice: code 0 and an empty name.
    if (qrFornecedor->isActive() && !qrFornecedor->isEmpty()) {
        c.codigo = static_cast<int>(qrFornecedor->fieldByName(QStringLiteral("CODIGO")).asInteger());
        c.razao = qrFornecedor->fieldByName(QStringLiteral("RAZAO")).asString();
    }
    // Assigned for an empty list too, so the caller can tell a choice of nothing (a value with
    // code 0) from a window closed without choosing (no value).
    choice_ = c;
}
