// The product pictures window: a JPEG file stored in a product, shown, replaced and removed; a file
// that is no JPEG picture refused with nothing stored; the searches; and the catalogue's pictures.

#include "ProductFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/Edit.h"
#include "registers/ProductPicture.h"
#include "registers/U_Catalogo.h"
#include "registers/U_Imagem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "support/QStringPrinter.h"

using namespace testsupport;
using registerstest::pictureBytes;
using registerstest::product;
using ui::Button;

namespace {

const QString notJpeg = QStringLiteral("O arquivo escolhido não é uma imagem JPEG válida; nenhuma imagem foi gravada.");
const QString unreadable = QStringLiteral("Não foi possível ler o arquivo escolhido; nenhuma imagem foi gravada.");

// Every test starts with two products of kind 1. The letters opening their descriptions put alpha
// first in the window's list, so alpha is the current product until a test moves to beta.
class ProductImage : public registerstest::ProductFixture {
protected:
    // No window is opened here, so a test can still add products or deny positions before it calls
    // open().
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        alpha = addProduct(product(QStringLiteral("A GRANITO"), QStringLiteral("1")));
        beta = addProduct(product(QStringLiteral("B MARMORE"), QStringLiteral("1")));
    }
    // Destroys the window while the rest of the fixture is still whole.
    void TearDown() override { w.reset(); }
    void open() {
        w = std::make_unique<TF_Imagem>();
        activate(w.get());
    }
    // The QFile closes when the method returns, which writes out the bytes, so the window later
    // finds a complete file at the returned path.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Reads the committed row, not the window's dataset. A null column and an empty one both come
    // back as an empty array, so a test that must tell them apart asks isNull() on the row itself.
    QByteArray stored(int code) { return committedProduct(code)[QStringLiteral("IMAGEM")].toByteArray(); }
    int current() { return static_cast<int>(w->Query1().fieldByName(QStringLiteral("CODIGO")).asInteger()); }
    // "Selecionar e Gravar Imagem" with this file chosen in the dialog, then what follows it.
    void choose(const QString& path, const std::function<void()>& expectAfter = {}) {
        // Everything is queued before the click, because the file dialog and the boxes after it
        // come up while the click is still running. An empty path stands for a cancelled dialog.
        scripted.messages().expectOpenFile(path);
        if (expectAfter)
            expectAfter();
        click(w->BtGravar());
    }

    QTemporaryDir dir;
    std::unique_ptr<TF_Imagem> w;
    int alpha = 0;
    int beta = 0;
};

} // namespace

TEST_F(ProductImage, StoresShowsAndRemovesAPicture) {
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Manutenção de Imagens no Cadastro de Produtos e Serviços"));
    EXPECT_FALSE(w->Image1()->hasPicture());
    // Moves off the first row, so that a picture written to the wrong product would be seen in
    // alpha.
    w->Query1().locate(QStringLiteral("CODIGO"), beta);
    const QByteArray jpeg = pictureBytes("JPG", Qt::darkGreen);
    choose(file(QStringLiteral("verde.jpg"), jpeg), [this] {
        scripted.messages().expectConfirmation(QStringLiteral("Deseja gravar este arquivo?"), Button::Yes);
    });
    EXPECT_EQ(stored(beta), jpeg);   // the file's bytes unchanged
    EXPECT_TRUE(stored(alpha).isEmpty());
    EXPECT_EQ(current(), beta);   // the same product, read again
    EXPECT_TRUE(w->Image1()->hasPicture());
    EXPECT_EQ(w->codeLabel()->text(), QString::number(beta));

    // Answering No leaves the stored picture as it was.
    choose(file(QStringLiteral("azul.jpeg"), pictureBytes("JPG", Qt::blue)), [this] {
        scripted.messages().expectConfirmation(QStringLiteral("Deseja gravar este arquivo?"), Button::No);
    });
    EXPECT_EQ(stored(beta), jpeg);

    scripted.messages().expectConfirmation(QStringLiteral("Deseja Excluir Esta Imagem?"), Button::Yes);
    click(w->BtExcluir());
    // Removing sets the column to null; empty bytes would not pass here, though stored() would
    // show both alike.
    EXPECT_TRUE(committedProduct(beta)[QStringLiteral("IMAGEM")].isNull());
    EXPECT_EQ(current(), alpha);   // back on the first product by description
    EXPECT_FALSE(w->Image1()->hasPicture());
}

TEST_F(ProductImage, RefusesAFileThatIsNoJpegPictureAndStoresNothing) {
    open();
    // The last case keeps only the first 20 bytes of a real JPEG: its opening marker is there but
    // the picture is not, so looking at the leading bytes alone would accept it. The PNG under a
    // .jpg name shows in the same way that the extension decides nothing.
    const struct {
        QString name;
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {QStringLiteral("texto.jpg"), QByteArray("apenas texto, nenhuma imagem"), notJpeg},
        {QStringLiteral("vazio.jpg"), QByteArray(), notJpeg},
        {QStringLiteral("desenho.jpg"), pictureBytes("PNG", Qt::red), notJpeg},   // a picture, but no JPEG
        {QStringLiteral("cortada.jpg"), pictureBytes("JPG", Qt::red).left(20), notJpeg},
    };
    for (const auto& c : cases) {
        // Only the refusal is scripted, not the question "Deseja gravar este arquivo?": the file
        // is judged before the user is asked anything.
        choose(file(c.name, c.bytes), [&] { scripted.messages().expectMessage(c.refusal); });
        EXPECT_TRUE(stored(alpha).isEmpty()) << c.name.toStdString();
    }
    // A path that cannot be read gets its own message, apart from the one for a file that was read
    // and is no JPEG.
    auto refused = [this] { scripted.messages().expectMessage(unreadable); };
    choose(dir.filePath(QStringLiteral("nao-existe.jpg")), refused);
    choose(dir.path(), refused);   // a folder
    EXPECT_TRUE(stored(alpha).isEmpty());
}

TEST_F(ProductImage, CancellingTheDialogReadsTheProductsAgainOnTheSameOne) {
    open();
    w->Query1().locate(QStringLiteral("CODIGO"), beta);
    // "b m" matches "B MARMORE", so the search leaves beta current and the text is there to be
    // cleared when the products are read again.
    typeText(w->EdDescricao(), QStringLiteral("b m"));
    choose(QString());
    EXPECT_EQ(current(), beta);
    EXPECT_TRUE(w->EdDescricao()->text().isEmpty());
    EXPECT_TRUE(w->EdCodigo()->text().isEmpty());
}

TEST_F(ProductImage, SearchesMoveToTheLowestMatchingCode) {
    int twelve = 0;
    // Adds fillers until one has been given code 12, which relies on codes rising one at a time.
    // They are of kind 2 while alpha and beta are of kind 1, so finding 12 also shows that the
    // search is not held to one kind.
    while ((twelve = addProduct(product(QStringLiteral("Z FILLER"), QStringLiteral("2")))) < 12) {
    }
    open();
    typeText(w->EdCodigo(), QStringLiteral("12"));
    EXPECT_EQ(current(), 12);
    // No description in the table contains an X.
    typeText(w->EdDescricao(), QStringLiteral("x"));
    EXPECT_EQ(current(), 12);   // an empty search does not move
    EXPECT_TRUE(saysNothingFound(w.get()));
    // "marm" is found inside "B MARMORE": the match may start anywhere in the description and
    // ignores case.
    replaceText(w->EdDescricao(), QStringLiteral("marm"));
    EXPECT_EQ(current(), beta);
}

TEST_F(ProductImage, StoringOrRemovingNeedsPosition41Or42) {
    // Either position is sufficient, so denying 41 alone still lets the removal get as far as its
    // question.
    denyPositions({41});
    open();
    scripted.messages().expectConfirmation(QStringLiteral("Deseja Excluir Esta Imagem?"), Button::No);
    click(w->BtExcluir());   // 42 is enough
    // Denials add up: 41 is still denied, so now neither position is left. The window is already
    // open, which shows that the right is tested at each click.
    denyPositions({42});
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    // No file dialog is scripted: the refusal comes before the user can choose a file.
    click(w->BtGravar());
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    click(w->BtExcluir());
}

TEST_F(ProductImage, TheCatalogueShowsOnePictureOfTheChosenCategory) {
    TF_Catalogo c;
    activate(&c);
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Consulta de Catálogos"));
    // Every picture is loaded from the start but stays hidden until its category is chosen.
    for (int n = 1; n <= TF_Catalogo::kPictures; ++n) {
        EXPECT_TRUE(c.picture(n)->hasPicture()) << n;   // each one decodes
        EXPECT_FALSE(c.picture(n)->isVisible()) << n;
    }
    // All the pictures are checked after each click, so a choice must also hide the picture shown
    // by the one before.
    for (int n = 1; n <= TF_Catalogo::kPictures; ++n) {
        click(c.categoryButton(n));
        for (int m = 1; m <= TF_Catalogo::kPictures; ++m)
            EXPECT_EQ(c.picture(m)->isVisible(), m == n) << n << " " << m;
    }
    EXPECT_EQ(c.picture(4)->size(), QSize(335, 155));
}
