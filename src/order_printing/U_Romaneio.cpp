#include "order_printing/U_Romaneio.h"

#include "order_printing/RoomWorkRows.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

namespace {

constexpr double kWidth = 190;   // A4 less the margins
const QColor kGrey(225, 225, 225);

QVariantMap readRow(db::Transaction& tr, const QString& sql, const QString& param = {}, const QVariant& value = {}) {
    db::Statement st(tr, sql);
    if (!param.isEmpty())
        st.bind(param, value);
    st.openCursor();
    QVariantMap row;
    if (st.fetch())
        for (int i = 0; i < st.columns().size(); ++i)
            row.insert(st.columns()[i].name, st.value(i));
    return row;
}

} // namespace

std::optional<QVariantMap> romaneioCustomer(db::Transaction& transaction, const QString& codcli) {
    bool ok = false;
    const int number = codcli.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    QVariantMap row = readRow(transaction, QStringLiteral(
        "SELECT CLI_NOME, CLI_END_COB, CLI_BAIRRO_COB, CLI_CIDADE_COB, CLI_CEP_COB, CLI_UF_COB, CLI_CPF, CLI_RG, "
        "CLI_TELEFONE, CLI_CELULAR, CLI_FAX, CLI_REFERENCIA FROM CLIENTES WHERE CLI_NUMERO = :N"), QStringLiteral("N"), number);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

TF_Romaneio::TF_Romaneio(RomaneioHeader header, db::Transaction& transaction)
    : header_(std::move(header)), transaction_(transaction), tAmbiente_(std::make_unique<db::Query>(transaction)),
      tMovitemp_(std::make_unique<db::Query>(transaction)), report_(std::make_unique<report::Report>()) {
    // Materials and resale products only: services and labour are not delivered. Items stored
    // without a room print under the room list's empty entry.
    order_printing::prepareRoomRows(*tAmbiente_, *tMovitemp_, QStringLiteral(
        "SELECT QTDE, DESCRICAO, DESCRICAO1, UM, COMPRIMENTO, LARGURA, LINHA FROM X_MOVITEMP "
        "WHERE USUARIO = :USUARIO AND AMBIENTE IS NOT DISTINCT FROM :NOME AND LINHA < '3' ORDER BY JUNTA, COD1"));
    build();
}

TF_Romaneio::~TF_Romaneio() = default;

void TF_Romaneio::build() {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Romaneio"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 10);
    const QFont bold = report::font(QStringLiteral("Arial"), 10, report::Bold);
    const RomaneioHeader* h = &header_;
    QVariantMap* empresa = &empresa_;
    db::Query* ambientes = tAmbiente_.get();
    db::Query* itens = tMovitemp_.get();
    db::Transaction* tr = &transaction_;

    r.beforePrint = [=](report::Report&) {
        *empresa = readRow(*tr, QStringLiteral("SELECT FIRST 1 NOME, ENDERECO, TELEFONE, CEP, BAIRRO, CIDADE, ESTADO, EMAIL "
                                               "FROM EMPRESA ORDER BY CODIGO"));
        order_printing::openRoomRows(*ambientes, *itens);
    };
    auto label = [](report::Band& band, const QString& name, const QRectF& rect, const QFont& font, const QString& text = {}) -> report::Label& {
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
    auto customer = [h](const char* column) { return h->cliente.value(QString::fromLatin1(column)).toString(); };

    auto& header = r.addPageHeader(26);
    header.setName(QStringLiteral("QRBand1"));
    header.setBorder(report::Border{report::Top | report::Bottom});
    header.add<report::Box>(QRectF(0, 0, kWidth, 26), kGrey);
    expression(header, QStringLiteral("QREmpresa"), QRectF(2, 2, 120, 8), report::font(QStringLiteral("Arial"), 16, report::Bold),
               [empresa] { return empresa->value(QStringLiteral("NOME")).toString(); });
    label(header, QStringLiteral("QRTitulo"), QRectF(2, 12, 120, 6), report::font(QStringLiteral("Arial"), 12, report::Bold | report::Italic),
          QStringLiteral("Romaneio de Entrega"));
    header.add<report::Box>(QRectF(130, 1, 59, 24), QColor(200, 200, 200));
    label(header, QStringLiteral("QRTipo"), QRectF(132, 2, 55, 5), bold, h->pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO"));
    label(header, QStringLiteral("QRNumero"), QRectF(132, 7, 55, 4.5), plain, QStringLiteral("Numero.: ") + h->numero);
    label(header, QStringLiteral("QRData"), QRectF(132, 11.5, 55, 4.5), plain, QStringLiteral("Data ") + h->data);
    header.addNamed<report::SystemData>(QStringLiteral("QRDtImp"), QRectF(132, 16, 55, 4.5), report::SystemData::Kind::Date,
                                        QStringLiteral("Dt.Imp. ")).setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRHora"), QRectF(132, 20.5, 55, 4.5), report::SystemData::Kind::Time,
                                        QStringLiteral("Hora: ")).setFont(plain);

    auto& title = r.addTitle(44);
    title.setName(QStringLiteral("QRBand3"));
    title.add<report::Box>(QRectF(0, 0, kWidth, 43), kGrey);
    struct Line { double x, y, w; const char* caption; const char* column; const char* name; };
    const Line lines[] = {
        {2, 1, 186, "Nome do Cliente: ", "CLI_NOME", "QRNome"},
        {2, 6, 186, "Endereço..........: ", "CLI_END_COB", "QREndereco"},
        {2, 11, 70, "Bairro...............: ", "CLI_BAIRRO_COB", "QRBairro"},
        {74, 11, 55, "Cidade: ", "CLI_CIDADE_COB", "QRCidade"},
        {131, 11, 35, "CEP: ", "CLI_CEP_COB", "QRCep"},
        {168, 11, 20, "UF: ", "CLI_UF_COB", "QRUf"},
        {2, 16, 90, "CPF/CNPJ.........: ", "CLI_CPF", "QRCpf"},
        {94, 16, 94, "RG/Inscrição: ", "CLI_RG", "QRRg"},
        {2, 21, 70, "Telefone............: ", "CLI_TELEFONE", "QRTelefone"},
        {74, 21, 55, "Celular: ", "CLI_CELULAR", "QRCelular"},
        {131, 21, 57, "Fax: ", "CLI_FAX", "QRFax"},
        {2, 26, 186, "Ponto de Referência: ", "CLI_REFERENCIA", "QRReferencia"},
    };
    for (const Line& l : lines) {
        const QString caption = QString::fromUtf8(l.caption);
        const char* column = l.column;
        expression(title, QString::fromLatin1(l.name), QRectF(l.x, l.y, l.w, 4.5), plain,
                   [caption, customer, column] { return caption + customer(column); });
    }
    title.add<report::Line>(QRectF(0, 32, kWidth, 0));
    label(title, QStringLiteral("QRArquiteto"), QRectF(2, 34, 90, 4.5), plain, QStringLiteral("Arquiteto: ") + h->arquiteto);
    // The architect's phones only with an architect; the captions always.
    const bool architect = !h->arquiteto.isEmpty();
    label(title, QStringLiteral("QRArqCelular"), QRectF(94, 34, 45, 4.5), plain,
          QStringLiteral("Celular: ") + (architect ? h->arquitetoCelular : QString()));
    label(title, QStringLiteral("QRArqTelefone"), QRectF(141, 34, 47, 4.5), plain,
          QStringLiteral("Telefone: ") + (architect ? h->arquitetoTelefone : QString()));
    title.add<report::Line>(QRectF(0, 40, kWidth, 0));

    auto& room = r.addDetail(ambientes, 12);
    room.setName(QStringLiteral("QRBand4"));
    room.setPrintIfEmpty(true);
    expression(room, QStringLiteral("QRAmbiente"), QRectF(0, 1, 120, 5), report::font(QStringLiteral("Arial"), 10, report::Bold | report::Underline),
               [ambientes] { return ambientes->isEmpty() ? QString() : ambientes->fieldByName(QStringLiteral("NOME")).asString(); });
    const QStringList captions = {QStringLiteral("Qtde.:"), QStringLiteral("Descrição:"), QStringLiteral("Und.:"),
                                  QStringLiteral("Compri.:"), QStringLiteral("Largura:")};
    const double captionX[] = {0, 22, 120, 138, 162};
    for (int i = 0; i < captions.size(); ++i)
        room.add<report::Label>(QRectF(captionX[i], 7, 22, 4.5), captions[i]).setFont(bold);

    auto& item = r.addSubDetail(room, itens, 10);
    item.setName(QStringLiteral("QRSubDetail1"));
    item.setPrintIfEmpty(true);
    auto value = [itens](const char* column) {
        return itens->isActive() && !itens->isEmpty() ? itens->fieldByName(QString::fromLatin1(column)).value() : QVariant();
    };
    auto isSlab = [value] { return !(value("LINHA").toString() > QLatin1String("1")); };
    auto& qtde = expression(item, QStringLiteral("QRQtde"), QRectF(0, 0.5, 20, 4.5), plain,
                            [value] { return text::formatFloat(QStringLiteral("######,0.00"), value("QTDE").toDouble()); });
    qtde.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    expression(item, QStringLiteral("QRDescricao"), QRectF(22, 0.5, 96, 4.5), plain, [value] { return value("DESCRICAO").toString(); });
    expression(item, QStringLiteral("QRDescricao1"), QRectF(22, 5, 96, 4.5), plain,
               [value] { return value("DESCRICAO1").toString().left(40); });
    expression(item, QStringLiteral("QRUm"), QRectF(120, 0.5, 16, 4.5), plain, [value] { return value("UM").toString(); });
    // Resale products have no measures.
    expression(item, QStringLiteral("QRComprimento"), QRectF(138, 0.5, 20, 4.5), plain, [value, isSlab] {
        return isSlab() ? text::formatFloat(QStringLiteral("#######,0.00"), value("COMPRIMENTO").toDouble()) : QString();
    });
    expression(item, QStringLiteral("QRX"), QRectF(158, 0.5, 4, 4.5), plain, [isSlab] { return isSlab() ? QStringLiteral("X") : QString(); });
    expression(item, QStringLiteral("QRLargura"), QRectF(162, 0.5, 20, 4.5), plain, [value, isSlab] {
        return isSlab() ? text::formatFloat(QStringLiteral("#######,0.00"), value("LARGURA").toDouble()) : QString();
    });
    item.add<report::Frame>(QRectF(184, 0.5, 4.5, 4.5));

    auto& summary = r.addSummary(96);
    summary.setName(QStringLiteral("QRBand5"));
    summary.add<report::Frame>(QRectF(0, 2, kWidth, 78));
    const QString signature = QStringLiteral("_____/_____/________        ___________________________");
    for (int i = 0; i < 4; ++i) {
        const double y = 4 + i * 19;
        const bool last = i == 3;
        label(summary, QStringLiteral("QREntrega%1").arg(i + 1), QRectF(2, y, 45, 4.5), last ? bold : plain,
              last ? QStringLiteral("Finalização da Entrega") : QStringLiteral("Entrega Parcial"));
        label(summary, QStringLiteral("QRCliente%1").arg(i + 1), QRectF(48, y, 60, 4.5), plain, customer("CLI_NOME"));
        label(summary, QStringLiteral("QRAssinatura%1").arg(i + 1), QRectF(2, y + 9, 106, 4.5), plain, signature);
    }
    label(summary, QStringLiteral("QRObservacoes"), QRectF(112, 4, 70, 4.5), bold, QStringLiteral("Observações:"));
    for (int i = 0; i < 4; ++i)
        summary.add<report::Frame>(QRectF(112, 10 + i * 13, 75, 11));
    label(summary, QStringLiteral("QRSuporte"), QRectF(2, 75, 186, 4.5), bold,
          QStringLiteral("(   ) Suporte de Ferro                  (   ) Massa Plástica"));
    summary.add<report::Line>(QRectF(5, 90, 80, 0));
    summary.add<report::Line>(QRectF(105, 90, 80, 0));
    auto& seller = label(summary, QStringLiteral("QRVendedor"), QRectF(5, 91, 80, 4.5), plain, h->vendedor);
    seller.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto& driver = label(summary, QStringLiteral("QREntregador"), QRectF(105, 91, 80, 4.5), plain, QStringLiteral("ENTREGADOR"));
    driver.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    auto& footer = r.addPageFooter(7);
    footer.setName(QStringLiteral("QRBand2"));
    auto& address = expression(footer, QStringLiteral("QREnderecoEmpresa"), QRectF(0, 1, kWidth, 4.5),
                               report::font(QStringLiteral("Arial"), 8), [empresa] {
        auto e = [empresa](const char* c) { return empresa->value(QString::fromLatin1(c)).toString(); };
        return e("ENDERECO") + QStringLiteral(" - Fone: ") + e("TELEFONE") + QStringLiteral(" CEP: ") + e("CEP") +
               QStringLiteral(" - ") + e("BAIRRO") + QStringLiteral(" - ") + e("CIDADE") + QLatin1Char('-') + e("ESTADO") +
               QStringLiteral(" - ") + e("EMAIL");
    });
    address.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

report::Document TF_Romaneio::run() { return report_->run(); }

void TF_Romaneio::preview(QWidget* owner) { report::preview(*report_, owner); }
