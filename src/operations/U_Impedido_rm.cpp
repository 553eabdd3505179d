#include "operations/U_Impedido_rm.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "shell/WorkRows.h"

namespace {

constexpr double kWidth = 190;   // A4 less the margins
const QString kWalkIn = QStringLiteral("000.000.000-00");

QVariantMap companyRow(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral("SELECT FIRST 1 NOME, LOGO, TIPO, ENDERECO, TELEFONE, CEP, BAIRRO, CIDADE, ESTADO, EMAIL "
                                        "FROM EMPRESA ORDER BY CODIGO"));
    st.openCursor();
    QVariantMap row;
    if (st.fetch())
        for (int i = 0; i < st.columns().size(); ++i)
            row.insert(st.columns()[i].name, st.value(i));
    st.closeCursor();
    return row;
}

} // namespace

TF_Impedido_rm::TF_Impedido_rm(ImpedidoRmHeader header, db::Transaction& transaction)
    : header_(std::move(header)), transaction_(transaction), tMovitemp_(std::make_unique<db::Query>(transaction)) {
    tMovitemp_->setReadOnly(true);
    build();
}

TF_Impedido_rm::~TF_Impedido_rm() = default;

void TF_Impedido_rm::build() {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Romaneio de Entrega"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 10);
    const QFont bold = report::font(QStringLiteral("Arial"), 10, report::Bold);
    const ImpedidoRmHeader* h = &header_;
    QVariantMap* empresa = &empresa_;
    db::Query* itens = tMovitemp_.get();
    db::Transaction* tr = &transaction_;

    auto label = [](report::Band& band, const QString& name, const QRectF& rect, const QFont& font,
                    const QString& text = {}) -> report::Label& {
        auto& l = band.addNamed<report::Label>(name, rect, text);
        l.setFont(font);
        return l;
    };
    auto expression = [](report::Band& band, const QString& name, const QRectF& rect, const QFont& font,
                         report::Expression::Function f) -> report::Expression& {
        auto& e = band.addNamed<report::Expression>(name, rect, std::move(f));
        e.setFont(font);
        return e;
    };
    auto company = [empresa](const char* column) { return empresa->value(QString::fromLatin1(column)).toString(); };

    // ---- page header: the company, its logo, the number and the dates
    auto& header = r.addPageHeader(30);
    header.setName(QStringLiteral("QRBand1"));
    header.setBorder(report::Border{report::Bottom});
    auto& logo = header.addNamed<report::Picture>(QStringLiteral("QRLogo"), QRectF(0, 1, 36, 27));
    logo.setStretch(true);
    logo.setKeepAspectRatio(true);
    report::Picture* logoItem = &logo;
    expression(header, QStringLiteral("QREmpresa"), QRectF(38, 2, 100, 8), report::font(QStringLiteral("Arial"), 14, report::Bold),
               [company] { return company("NOME"); });
    QString number = h->orcOrigem + QLatin1Char('-') + QString::number(h->codigo);
    if (h->exceptional)
        number += QStringLiteral("/EX");
    label(header, QStringLiteral("QRTitulo"), QRectF(38, 13, 100, 6), report::font(QStringLiteral("Arial"), 12, report::Bold),
          QStringLiteral("Romaneio de Entrega: ") + number);
    label(header, QStringLiteral("QRData"), QRectF(142, 2, 48, 4.5), plain, QStringLiteral("Data ") + h->data);
    header.addNamed<report::SystemData>(QStringLiteral("QRDtImp"), QRectF(142, 7, 48, 4.5), report::SystemData::Kind::Date,
                                        QStringLiteral("Dt.Imp. ")).setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRHora"), QRectF(142, 12, 48, 4.5), report::SystemData::Kind::Time,
                                        QStringLiteral("Hora: ")).setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRPagina"), QRectF(142, 17, 48, 4.5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: ")).setFont(plain);

    r.beforePrint = [=](report::Report&) {
        *empresa = companyRow(*tr);
        // The logo only when the company asks for it and its picture can be read.
        logoItem->clear();
        if (empresa->value(QStringLiteral("TIPO")).toString().trimmed() == QLatin1String("1"))
            logoItem->setData(empresa->value(QStringLiteral("LOGO")).toByteArray());
        itens->close();
        shell::workrows::open(*itens, QStringLiteral("X_MOVITEMP"), QStringLiteral("COD2, COD1"));
    };

    // ---- title: the customer and the architect
    auto& title = r.addTitle(44);
    title.setName(QStringLiteral("QRBand2"));
    auto customer = [h](const char* column) { return h->cliente.value(QString::fromLatin1(column)).toString(); };
    // A walk-in customer, or one the register no longer holds, goes by the name on the delivery order.
    const bool byWindowName = h->cliente.isEmpty() || customer("CLI_CPF").trimmed() == kWalkIn;
    struct Line { double x, y, w; const char* caption; const char* column; const char* name; };
    const Line lines[] = {
        {0, 1, kWidth, "Nome do Cliente: ", "CLI_NOME", "QRNome"},
        {0, 6, kWidth, "Endereço..........: ", "CLI_ENDERECO", "QREndereco"},
        {0, 11, 74, "Bairro...............: ", "CLI_BAIRRO", "QRBairro"},
        {76, 11, 56, "Cidade: ", "CLI_CIDADE", "QRCidade"},
        {134, 11, 34, "CEP: ", "CLI_CEP", "QRCep"},
        {170, 11, 20, "UF: ", "CLI_UF", "QRUf"},
        {0, 16, 94, "CPF/CNPJ.........: ", "CLI_CPF", "QRCpf"},
        {96, 16, 94, "RG/Inscrição: ", "CLI_RG", "QRRg"},
        {0, 21, 74, "Telefone............: ", "CLI_TELEFONE", "QRTelefone"},
        {76, 21, 56, "Celular: ", "CLI_CELULAR", "QRCelular"},
        {134, 21, 56, "Fax: ", "CLI_FAX", "QRFax"},
    };
    for (const Line& l : lines) {
        const QString caption = QString::fromUtf8(l.caption);
        QString value = customer(l.column);
        if (QByteArrayView(l.column) == "CLI_NOME" && byWindowName)
            value = h->customerName;
        label(title, QString::fromLatin1(l.name), QRectF(l.x, l.y, l.w, 4.5), plain, caption + value);
    }
    title.add<report::Line>(QRectF(0, 28, kWidth, 0));
    label(title, QStringLiteral("QRArquiteto"), QRectF(0, 30, 94, 4.5), plain, QStringLiteral("Arquiteto: ") + h->arquiteto);
    // The architect's phones only with an architect; the captions always.
    const bool architect = !h->arquiteto.isEmpty();
    label(title, QStringLiteral("QRArqCelular"), QRectF(96, 30, 46, 4.5), plain,
          QStringLiteral("Celular: ") + (architect ? h->arquitetoCelular : QString()));
    label(title, QStringLiteral("QRArqTelefone"), QRectF(144, 30, 46, 4.5), plain,
          QStringLiteral("Telefone: ") + (architect ? h->arquitetoTelefone : QString()));
    title.add<report::Line>(QRectF(0, 36, kWidth, 0));

    // ---- column headings and one line per item
    auto& heads = r.addColumnHeader(7);
    heads.setName(QStringLiteral("QRBand3"));
    label(heads, QStringLiteral("QRCabQtde"), QRectF(0, 1, 22, 4.5), bold, QStringLiteral("Qtde.:"));
    label(heads, QStringLiteral("QRCabDescricao"), QRectF(26, 1, 120, 4.5), bold, QStringLiteral("Descrição:"));
    label(heads, QStringLiteral("QRCabUnd"), QRectF(172, 1, 18, 4.5), bold, QStringLiteral("Und.:"));

    auto& item = r.addDetail(itens, 6);
    item.setName(QStringLiteral("QRBand4"));
    auto value = [itens](const char* column) {
        return itens->isActive() && !itens->isEmpty() ? itens->fieldByName(QString::fromLatin1(column)).value() : QVariant();
    };
    auto& qtde = expression(item, QStringLiteral("QRQtde"), QRectF(0, 0.5, 22, 4.5), plain,
                            [value] { return text::formatFloat(QStringLiteral("######,0.00"), value("QTDE").toDouble()); });
    qtde.setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& description = expression(item, QStringLiteral("QRDescricao"), QRectF(26, 0.5, 120, 4.5), plain, [value] {
        QString text = value("DESCRICAO").toString().trimmed();
        const QString more = value("DESCRICAO1").toString().trimmed();
        if (!more.isEmpty())
            text += QStringLiteral(" ( ") + more + QStringLiteral(" ) ");
        return text;
    });
    // A long complement goes on over more lines instead of being cut.
    description.setWordWrap(true);
    description.setAutoStretch(true);
    expression(item, QStringLiteral("QRCodigo"), QRectF(148, 0.5, 22, 4.5), plain, [value] { return value("COD_PRODUTO").toString(); });
    expression(item, QStringLiteral("QRUm"), QRectF(172, 0.5, 18, 4.5), plain, [value] { return value("UM").toString(); });

    // ---- summary: the delivery note, the delivery date and the signatures
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("QRBand5"));
    auto& note = summary.addNamed<report::Memo>(QStringLiteral("QREntrega"), QRectF(0, 2, kWidth, 5), h->entrega);
    note.setFont(plain);
    note.setWordWrap(true);
    note.setAutoStretch(true);

    auto& signatures = r.addChild(summary, 66);
    signatures.setName(QStringLiteral("QRBand6"));
    if (h->deliveredOn.isValid())
        label(signatures, QStringLiteral("QRDataEntrega"), QRectF(0, 3, kWidth, 5), bold,
              QStringLiteral("Entregue em: ") + text::dateToStr(h->deliveredOn));
    else
        label(signatures, QStringLiteral("QRDataEntrega"), QRectF(0, 3, kWidth, 5), bold,
              QStringLiteral("Data da Entrega: _____/_____/__________"));
    const QString blank(40, QLatin1Char('_'));
    const struct { double x; const char* caption; const char* name; } sides[] = {
        {0, "Entregador:", "QREntregador"}, {98, "Responsável pela Obra", "QRResponsavel"}};
    for (const auto& side : sides) {
        const QString name = QString::fromLatin1(side.name);
        label(signatures, name, QRectF(side.x, 13, 92, 5), bold, QString::fromUtf8(side.caption));
        label(signatures, name + QStringLiteral("Nome"), QRectF(side.x, 22, 92, 5), plain, QStringLiteral("Nome: ") + blank);
        label(signatures, name + QStringLiteral("Rg"), QRectF(side.x, 31, 92, 5), plain, QStringLiteral("RG/CPF: ") + blank);
    }
    const QString obs(100, QLatin1Char('_'));
    label(signatures, QStringLiteral("QRObs1"), QRectF(0, 44, kWidth, 5), plain, QStringLiteral("Obs.: ") + obs);
    label(signatures, QStringLiteral("QRObs2"), QRectF(0, 54, kWidth, 5), plain, QStringLiteral("Obs.: ") + obs);

    // ---- page footer: the company's address line
    auto& footer = r.addPageFooter(7);
    footer.setName(QStringLiteral("QRBand7"));
    auto& address = expression(footer, QStringLiteral("QREnderecoEmpresa"), QRectF(0, 1, kWidth, 4.5),
                               report::font(QStringLiteral("Arial"), 8), [company] {
        return company("ENDERECO") + QStringLiteral(" - Fone: ") + company("TELEFONE") + QStringLiteral(" CEP: ") +
               company("CEP") + QStringLiteral(" - ") + company("BAIRRO") + QStringLiteral(" - ") + company("CIDADE") +
               QLatin1Char('-') + company("ESTADO") + QStringLiteral(" - ") + company("EMAIL");
    });
    address.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}
