/*
 * Shows the deliveries of one sale order, the items of the selected delivery and a JPEG picture
 * kept for that delivery in the OSI table. Moving through the deliveries refreshes the picture,
 * and both picture buttons act on the delivery selected at that time. Showing, storing and
 * removing all find the OSI row through the same lookup, so they agree on which picture is meant.
 * Reads go through the form's own transaction, while writes are handed to a helper with the
 * database.
 */
#include "operations/U_OsBS.h"

#include "operations/GridColumns.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "registers/ProductPicture.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using operations::listColumn;

// Only prepares the queries and widgets; no rows are read before firstShow. The sale order is
// bound once here and stays fixed for the life of the form. Both queries are built on the
// transaction, so that member must be initialised before them.
TF_OsBS::TF_OsBS(int saleOrder, QWidget* owner)
    : ui::Form(owner), saleOrder_(saleOrder),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      entregas_(std::make_unique<db::Query>(*transaction_)), itens_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_OsBS"));
    setWindowTitle(QStringLiteral("Elaboração de Ordem de Serviços Interna"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    entregas_->setReadOnly(true);
    itens_->setReadOnly(true);
    entregas_->setSql(QStringLiteral(
        "select CODIGO, CODCLI, NOMCLI, DATA, VALOR from MOVENTREGA where N_VENDA = :O order by CODIGO"));
    entregas_->setParam(QStringLiteral("O"), saleOrder_);
    itens_->setSql(QStringLiteral("select * from MOVENTREGA1 where N_VENDAS = :CODIGO order by I_VENDAS"));
    // The items follow the delivery's CODIGO, not the sale order: N_VENDAS in MOVENTREGA1 is
    // matched with MOVENTREGA.CODIGO, whereas N_VENDA in MOVENTREGA holds the sale order.
    itens_->setMasterSource(entregas_.get(), QStringLiteral("CODIGO"));

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(entregas_.get());
    grid_->setColumns({listColumn("CODIGO"), listColumn("CODCLI"), listColumn("NOMCLI"), listColumn("DATA"), listColumn("VALOR")});
    itemGrid_ = new ui::DbGrid(this);
    itemGrid_->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid_->setQuery(itens_.get());
    itemGrid_->setColumns({listColumn("COD_PRODUTO", QStringLiteral("CÓDIGO")), listColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO")),
                           listColumn("QTDE"), listColumn("COMPRIMENTO", QStringLiteral("COMP.")),
                           listColumn("LARGURA", QStringLiteral("LARG.")), listColumn("QTDE_M2", QStringLiteral("M2")),
                           listColumn("TOTAL_VISTA", QStringLiteral("VALOR")), listColumn("AMBIENTE"), listColumn("UM"),
                           listColumn("N_VENDAS", QStringLiteral("NUMERO"))});
    auto* pictureBox = new QGroupBox(QStringLiteral("SERVIÇO"), this);
    picture_ = new registers::PictureBox(pictureBox);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setMinimumSize(320, 240);
    (new QVBoxLayout(pictureBox))->addWidget(picture_);
    store_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Selecionar e Gravar Imagem"));
    remove_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Excluir Imagem"));
    auto* leave = ui::commandButton(this, "BitBtn3", QStringLiteral("Sair"));
    // Both stay off until data proves them usable: firstShow enables storing once there is a
    // delivery, and showPicture enables removing once there is an OSI row.
    store_->setEnabled(false);
    remove_->setEnabled(false);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {store_, remove_, leave})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(pictureBox, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(itemGrid_, 1);
    layout->addLayout(lower, 2);
    resize(900, 700);

    connectGuarded(store_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(remove_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
    // showPicture runs SQL, so this plain connection wraps it in runGuarded, as connectGuarded is
    // used for the two picture buttons.
    connect(entregas_.get(), &db::Query::scrolled, this, [this] { ui::runGuarded([this] { showPicture(); }); });
}

TF_OsBS::~TF_OsBS() {
    // The detail query closes before the master that supplies its CODIGO.
    itens_->close();
    entregas_->close();
}

void TF_OsBS::firstShow() {
    // The master opens first because the items take their parameter from its current row.
    entregas_->open();
    itens_->open();
    store_->setEnabled(!entregas_->isEmpty());
    showPicture();
}

// A null result stands for no delivery, whether the query is closed or empty; callers test for it
// before using the key.
QVariant TF_OsBS::currentDelivery() const {
    if (!entregas_->isActive() || entregas_->isEmpty())
        return {};
    return entregas_->value(QStringLiteral("CODIGO"));
}

// Gives the CODIGO of the OSI row in use for the current delivery, or null. If a delivery has rows
// 4 and 9, max picks 9, so the newest key wins.
QVariant TF_OsBS::pictureRow() {
    const QVariant delivery = currentDelivery();
    if (delivery.isNull())
        return {};
    db::Statement st(*transaction_, QStringLiteral("select max(CODIGO) from OSI where PEDIDO = :P"));
    st.bind(QStringLiteral("P"), delivery);
    st.openCursor();
    // An aggregate over no rows still returns one row holding NULL, so a delivery without a
    // picture row shows up as a null value, not as a failed fetch.
    const QVariant row = st.fetch() ? st.value(0) : QVariant();
    st.closeCursor();
    return row;
}

void TF_OsBS::showPicture() {
    const QVariant row = pictureRow();
    remove_->setEnabled(!row.isNull());
    if (row.isNull()) {
        picture_->clearPicture();
        return;
    }
    db::Statement st(*transaction_, QStringLiteral("select IMAGEM from OSI where CODIGO = :C"));
    st.bind(QStringLiteral("C"), row);
    st.openCursor();
    const QByteArray bytes = st.fetch() ? st.value(0).toByteArray() : QByteArray();
    st.closeCursor();
    // Empty bytes cover both a NULL IMAGEM, as left by BitBtn2Click, and a row that is no longer
    // found.
    if (bytes.isEmpty())
        picture_->clearPicture();
    else
        picture_->showPicture(bytes);
}

void TF_OsBS::BitBtn1Click() {
    const QVariant delivery = currentDelivery();
    if (delivery.isNull())
        return;
    const QString file = ui::Messages::openFileName(QStringLiteral("Selecionar Imagem"),
                                                    QStringLiteral("JPEG Image File (*.jpg *.jpeg)"));
    if (!file.isEmpty()) {
        const registers::PictureFile picture = registers::readJpegFile(file);
        if (!picture.ok()) {
            ui::Messages::showMessage(picture.refusal);
        } else if (ui::Messages::confirm(QStringLiteral("Deseja gravar este arquivo?"))) {
            // Looked up after the dialogs, just before writing, to choose between a first insert
            // and an update that replaces the existing picture.
            const QVariant row = pictureRow();
            if (row.isNull())
                shell::writeOneRow(DM()->IBDatabase1(),
                                   QStringLiteral("insert into OSI (CODIGO, PEDIDO, IMAGEM) values "
                                                  "(gen_id(GEN_OSI_ID, 1), :PEDIDO, :IMAGEM)"),
                                   {{QStringLiteral("PEDIDO"), delivery}, {QStringLiteral("IMAGEM"), picture.bytes}});
            else
                shell::writeOneRow(DM()->IBDatabase1(), QStringLiteral("update OSI set IMAGEM = :IMAGEM where CODIGO = :C"),
                                   {{QStringLiteral("IMAGEM"), picture.bytes}, {QStringLiteral("C"), row}});
        }
    }
    // Also reached after a cancelled or refused file. The read committed transaction lets this
    // query see what was committed outside it.
    showPicture();
}

void TF_OsBS::BitBtn2Click() {
    const QVariant row = pictureRow();
    if (row.isNull())
        return;
    // Only the image is emptied; the OSI row stays, so a later BitBtn1Click updates it instead of
    // inserting another.
    if (ui::Messages::confirm(QStringLiteral("Deseja Excluir Esta Imagem?")))
        shell::writeOneRow(DM()->IBDatabase1(), QStringLiteral("update OSI set IMAGEM = null where CODIGO = :C"),
                           {{QStringLiteral("C"), row}});
    showPicture();
}

#include "moc_U_OsBS.cpp"
