/*
 * Lays out the printed forms of measurement visits: a single order filled from a map of values,
 * and an agenda list printed either as one sheet per visit or as a continuous run. Captioned rows
 * read their columns through a VisitValue, a function from column name to value, so the same
 * helpers serve a map and a query. The constructors build the bands and attach closures that read
 * the values when the report prints. The visits query and the transaction must therefore outlive
 * the printing of a list.
 */
#include "operations/MeasurementPrintForms.h"

#include "operations/MeasurementVisits.h"
#include "order_printing/PrintedBlocks.h"
#include "platform/db/Query.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <functional>

namespace {

using namespace order_printing::blocks;

// In millimetres: 210 less the 10 on either side that both setPage calls ask for. The offsets in
// the tables below are laid out by hand against it, as in 124 + 66 = 190, so new margins mean new
// offsets.
constexpr double kSheetWidth = 190;   // A4 less the margins
constexpr double kVisitLine = 5;

using VisitValue = std::function<QVariant(const char* column)>;

// A null or missing value becomes an empty text, which leaves the caption standing alone on the
// form. A timestamp loses its time of day.
QString visitText(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.userType() == QMetaType::QDate)
        return text::dateToStr(v.toDate());
    if (v.userType() == QMetaType::QDateTime)
        return text::dateToStr(v.toDateTime().date());
    return v.toString();
}

// A caption and a column's value of the row being printed, as one text.
struct Captioned {
    // The caption is decoded as UTF-8 while name and column are read as Latin-1, so accented
    // letters belong in the caption only.
    const char* name;
    const char* caption;
    const char* column;
    // Left edge and width in millimetres within the band; the height is the same for every entry.
    double x;
    double width;
};

void addCaptioned(report::Band& band, double top, const QVector<Captioned>& row, const QFont& font, const VisitValue& value) {
    for (const Captioned& c : row) {
        const QString caption = QString::fromUtf8(c.caption);
        // The closure outlives the table it was built from, so it copies the caption; the column
        // may stay a bare pointer because it points to a string literal.
        const char* column = c.column;
        expression(band, QString::fromLatin1(c.name), QRectF(c.x, top, c.width, kVisitLine - 0.5), font,
                   [caption, column, value] { return caption + QLatin1Char(' ') + visitText(value(column)); });
    }
}

// The visit as the field sheet and the continuous list print it; returns where the block ends.
double addVisitBlock(report::Band& band, double top, const VisitValue& value) {
    const QFont font = arial(9);
    // Each inner list is one printed line. Nine lines of 5 mm starting at 1 end at 46, and the
    // band of the continuous list is sized for nine, so a line added here needs a higher band
    // there and moves everything below it on the field sheet.
    const QVector<QVector<Captioned>> rows = {
        {{"QRPrevisao", "Previsão:", "DTMARC", 0, 60}, {"QRAnotacao", "Anotação:", "DTANOT", 62, 60},
         {"QRVendedor", "Vendedor:", "NOMVEN", 124, 66}},
        {{"QRCliente", "Cliente:", "NOMCLI", 0, 122}, {"QRFone", "Fone:", "FONE", 124, 66}},
        {{"QREndereco", "Endereço:", "ENDERECO", 0, 122}, {"QRCompl", "Compl.:", "COMPLEMENTO", 124, 66}},
        {{"QRCelular", "Celular:", "CELULAR", 0, 60}, {"QRReferencia", "P.Ref.:", "REFERENCIA", 62, 128}},
        {{"QRBairro", "Bairro:", "BAIRRO", 0, 90}, {"QRCidade", "Cidade:", "CIDADE", 92, 98}},
        {{"QRMedidor", "Medidor:", "NOMEDI", 0, 90}, {"QRMedicao", "Medição:", "DTMEDI", 92, 98}},
        {{"QRInformacao", "Informação:", "MOTMED", 0, kSheetWidth}},
        {{"QRObservacao", "Observação:", "OBS", 0, kSheetWidth}},
        {{"QREncerramento", "Encerramento:", "DTMEDI", 0, 90}},
    };
    double y = top;
    for (const auto& row : rows) {
        addCaptioned(band, y, row, font, value);
        y += kVisitLine;
    }
    return y;
}

// Keeps a reference to the query and reads the row it stands on at the moment of the call, which
// is how one set of items prints a different visit each time. A closed or empty query yields an
// invalid value instead of a field access.
VisitValue visitRowOf(db::Query& q) {
    return [&q](const char* column) {
        return q.isActive() && !q.isEmpty() ? q.fieldByName(QString::fromLatin1(column)).value() : QVariant();
    };
}

void addVisitLogo(report::Band& band, const order_printing::Company& company, const QRectF& rect) {
    auto& logo = band.addNamed<report::Picture>(QStringLiteral("QRLogo"), rect);
    logo.setStretch(true);
    logo.setKeepAspectRatio(true);
    if (!company.logo.isEmpty())
        logo.setData(company.logo);
}

} // namespace

// ---------------------------------------------------------------------------- one visit

TF_Medicao1::TF_Medicao1(QVariantMap visit, db::Transaction& transaction) : visit_(std::move(visit)) {
    // Comes before the layout because the logo is handed to its picture item while the header is
    // built.
    order_printing::readCompany(transaction, empresa_);
    report::Report& r = report();
    r.setName(QStringLiteral("TF_Medicao1"));
    r.setTitle(QStringLiteral("Impressão da Ordem de Medição"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;

    auto& header = r.addPageHeader(30);
    header.setName(QStringLiteral("QRBand1"));
    addVisitLogo(header, empresa_, QRectF(0, 0, 45, 26));
    label(header, QStringLiteral("QRTitulo"), QRectF(50, 2, 90, 8), arial(14, report::Bold), QStringLiteral("Ordem de Medição"),
          Qt::AlignHCenter | Qt::AlignVCenter);
    // This number is joined into a fixed text here and now, unlike the body's values, which go
    // through closures.
    label(header, QStringLiteral("QRNumero"), QRectF(50, 12, 90, 6), arial(11, report::Bold),
          QStringLiteral("Numero: ") + visitText(visit_.value(QStringLiteral("CODIGO"))), Qt::AlignHCenter | Qt::AlignVCenter);
    header.addNamed<report::SystemData>(QStringLiteral("QRDataImp"), QRectF(145, 4, 45, 5), report::SystemData::Kind::Date,
                                        QStringLiteral("Dt.Imp. "))
        .setFont(arial(9));
    header.addNamed<report::SystemData>(QStringLiteral("QRHora"), QRectF(145, 10, 45, 5), report::SystemData::Kind::Time,
                                        QStringLiteral("Hora: "))
        .setFont(arial(9));
    rule(header, 28, 0, kSheetWidth);

    // The visit fits in a title band because there is only one and no detail query to step
    // through. The height is set again at the end from the lines actually laid out.
    auto& body = r.addTitle(60);
    body.setName(QStringLiteral("QRBand2"));
    // Refers to the member and not to the constructor's argument, which has been moved from. The
    // closures below hold this reference after the constructor has returned, so it must name
    // something that lives as long as the form.
    const QVariantMap& v = visit_;
    const VisitValue value = [&v](const char* column) { return v.value(QString::fromLatin1(column)); };
    const QFont font = arial(10);
    const QVector<QVector<Captioned>> rows = {
        {{"QRDigitador", "Digitador:", "USUARIO", 0, 94}, {"QRMedidor", "Medidor:", "NOMEDI", 96, 94}},
        {{"QRVendedor", "Vendedor:", "NOMVEN", 0, 94}, {"QRDataAnotacao", "Data Anotação", "DTANOT", 96, 94}},
        {{"QRDataMarcada", "Data Marcada:", "DTMARC", 0, 94}, {"QRDataMedicao", "Data Medição:", "DTMEDI", 96, 94}},
        {{"QRObs", "Obs.:", "OBS", 0, kSheetWidth}},
    };
    // Four lines of 5.5 mm bring y from 1 to 23; the rule is drawn at 23.5 and the customer's part
    // starts at 25.
    double y = 1;
    for (const auto& row : rows) {
        addCaptioned(body, y, row, font, value);
        y += kVisitLine + 0.5;
    }
    rule(body, y + 0.5, 0, kSheetWidth);
    y += 2;
    const QVector<QVector<Captioned>> customer = {
        {{"QRCliente", "Cliente:", "NOMCLI", 0, kSheetWidth}},
        {{"QRFone", "Fone:", "FONE", 0, 94}, {"QRCelular", "Celular:", "CELULAR", 96, 94}},
        {{"QRBairro", "Bairro:", "BAIRRO", 0, 94}, {"QRCidade", "Cidade:", "CIDADE", 96, 94}},
        {{"QRReferencia", "P. Ref.:", "REFERENCIA", 0, kSheetWidth}},
        {{"QRMotivo", "Motivo da Medição:", "MOTMED", 0, kSheetWidth}},
    };
    // The first customer line is placed apart from the others so that the address, which needs an
    // expression of its own, can follow it; the loop further down resumes at index 1.
    addCaptioned(body, y, customer[0], font, value);
    y += kVisitLine + 0.5;
    // The address with its complement after it.
    expression(body, QStringLiteral("QREndereco"), QRectF(0, y, kSheetWidth, kVisitLine - 0.5), font, [&v] {
        QString text = QStringLiteral("Endereço: ") + v.value(QStringLiteral("ENDERECO")).toString();
        const QString more = v.value(QStringLiteral("COMPLEMENTO")).toString();
        // The space is added only with a complement, so an address without one has no trailing
        // blank.
        if (!more.isEmpty())
            text += QLatin1Char(' ') + more;
        return text;
    });
    y += kVisitLine + 0.5;
    for (int i = 1; i < customer.size(); ++i) {
        addCaptioned(body, y, customer[i], font, value);
        y += kVisitLine + 0.5;
    }
    // With the lines above, y has reached 58 and the band becomes 60 mm high.
    body.setHeight(y + 2);
}

// ---------------------------------------------------------------------------- the agenda list

MeasurementListPrint::MeasurementListPrint(Kind kind, db::Query& visits, const QString& from, const QString& to,
                                           db::Transaction& transaction)
    : visits_(visits), transaction_(transaction) {
    order_printing::readCompany(transaction, empresa_);
    report::Report& r = report();
    const bool sheets = kind == Kind::FieldSheets;
    r.setName(sheets ? QStringLiteral("TF_Impmed1") : QStringLiteral("TF_Impmed2"));
    r.setTitle(sheets ? QStringLiteral("Impressão da Ordem de Medição - Folha Separada")
                      : QStringLiteral("Impressão da Ordem de Medição - Relação Continua"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    // Runs at the start of each print. Emptying the cache makes a repeated print read the pictures
    // again, and going back to the first row undoes the position a previous run or the window
    // left.
    r.beforePrint = [this](report::Report&) {
        pictures_.clear();
        // The first sheet's heading names the first visit.
        if (visits_.isActive())
            visits_.first();
    };

    auto& header = r.addPageHeader(24);
    header.setName(QStringLiteral("QRBand1"));
    label(header, QStringLiteral("QRTitulo"), QRectF(0, 1, 130, 7), arial(13, report::Bold),
          QStringLiteral("AGENDA DE MEDIÇÃO / PREVISÃO"));
    label(header, QStringLiteral("QREmpresa"), QRectF(0, 8.5, 130, 5), arial(10, report::Bold), empresa_.nome);
    label(header, QStringLiteral("QRPeriodo"), QRectF(0, 14.5, 130, 5), arial(10),
          QStringLiteral("Período: ") + from + QStringLiteral("  Até  ") + to);
    // Only a sheet can carry a visit's number in its heading, since it holds a single visit. The
    // closure reads the row current when the heading prints.
    if (sheets) {
        db::Query* q = &visits_;
        expression(header, QStringLiteral("QRRegistro"), QRectF(135, 1, 55, 5), arial(10, report::Bold), [q] {
            return QStringLiteral("N. Reg.: ") + (q->isActive() && !q->isEmpty() ? q->fieldByName(QStringLiteral("CODIGO")).asString() : QString());
        });
    }
    header.addNamed<report::SystemData>(QStringLiteral("QRPagina"), QRectF(135, 8.5, 55, 5), report::SystemData::Kind::PageNumber,
                                        QStringLiteral("Pag.: "))
        .setFont(arial(9));
    header.addNamed<report::SystemData>(QStringLiteral("QRData"), QRectF(135, 14.5, 55, 5), report::SystemData::Kind::Date,
                                        QStringLiteral("Data: "))
        .setFont(arial(9));
    rule(header, 22, 0, kSheetWidth);

    // buildSheet adds the detail band for the sheets; going on from here would add a second detail
    // band over the same query.
    if (sheets) {
        buildSheet();
        return;
    }
    // The band is 49 mm high: the visit runs from 1 to 46 and the rule lies at 47.5, which leaves
    // a small gap before the next visit.
    auto& block = r.addDetail(&visits_, 9 * kVisitLine + 4);
    block.setName(QStringLiteral("QRBand2"));
    const double end = addVisitBlock(block, 1, visitRowOf(visits_));
    rule(block, end + 1.5, 0, kSheetWidth);
}

// Pictures are kept by the code's text for one print run, so visits sharing a profile cost one
// read. An empty result is kept as well, and a profile without a picture is not asked for again.
QByteArray MeasurementListPrint::picture(const QVariant& codper) {
    const QString code = visitText(codper);
    if (code.isEmpty())
        return {};
    auto it = pictures_.find(code);
    if (it == pictures_.end())
        it = pictures_.insert(code, operations::profilePicture(transaction_, code));
    return *it;
}

void MeasurementListPrint::buildSheet() {
    report::Report& r = report();
    // A band as high as what a sheet holds under its heading: each visit on a sheet of its own.
    const double height = r.page().contentBottom() - r.page().contentTop() - 24;
    // The 24 taken off above is the height given to addPageHeader, and the two must change
    // together. On A4 that leaves 297 - 20 - 24 = 253 mm, of which the items below use 233.
    auto& sheet = r.addDetail(&visits_, height);
    sheet.setName(QStringLiteral("QRBand2"));
    const VisitValue value = visitRowOf(visits_);
    double y = addVisitBlock(sheet, 1, value);

    // The finishing profile: its picture and its text.
    y += 2;
    label(sheet, QStringLiteral("QRPerfilCaption"), QRectF(0, y, 60, kVisitLine), arial(10, report::Bold), QStringLiteral("Perfil de Acabamento:"));
    auto& profile = sheet.addNamed<report::Picture>(QStringLiteral("QRPerfilImagem"), QRectF(0, y + kVisitLine + 1, 50, 35));
    profile.setStretch(true);
    profile.setKeepAspectRatio(true);
    expression(sheet, QStringLiteral("QRPerfil"), QRectF(55, y + kVisitLine + 1, 135, kVisitLine), arial(10),
               [value] { return visitText(value("PERFIL")); });
    // The same picture item prints on every sheet, so it is cleared first; otherwise a visit
    // without a picture would show the profile of the one before. The item belongs to the band,
    // which keeps the captured reference good after buildSheet returns.
    sheet.beforePrint = [this, &profile, value](report::Band&, bool&) {
        profile.clear();
        const QByteArray bytes = picture(value("CODPER"));
        if (!bytes.isEmpty())
            profile.setData(bytes);
    };
    // The caption line, a gap of 1 and the 35 mm picture take 41, which leaves 2 mm before the
    // sketch area: y goes from 48 to 91.
    y += kVisitLine + 38;

    // The squared area for the sketch.
    constexpr double kSquare = 5;
    const double areaHeight = 90;
    auto& frame = sheet.addNamed<report::Frame>(QStringLiteral("QRDesenho"), QRectF(0, y, kSheetWidth, areaHeight));
    (void)frame;
    // The lines start one square in and stop before the far edge because the frame already draws
    // the border. Verticals run from 5 to 185 and horizontals from 5 to 85, giving 38 by 18
    // squares.
    for (double x = kSquare; x < kSheetWidth; x += kSquare) {
        auto& l = sheet.add<report::Line>(QRectF(x, y, 0, areaHeight), report::Line::Direction::Vertical);
        l.setColor(Qt::lightGray);
        l.setPenWidth(0.1);
    }
    for (double dy = kSquare; dy < areaHeight; dy += kSquare) {
        auto& l = sheet.add<report::Line>(QRectF(0, y + dy, kSheetWidth, 0));
        l.setColor(Qt::lightGray);
        l.setPenWidth(0.1);
    }
    y += areaHeight + 3;

    // The checklist filled in by hand at the site.
    const QFont font = arial(10);
    // The order here is the order on paper. Seven lines at steps of 7 mm take y from 184 to 233,
    // so about two more would fit before the sheet's 253 mm are used up.
    const QVector<QPair<const char*, QString>> checklist = {
        {"QRCheckCliente", QStringLiteral("Cliente:___________________________________________________")},
        {"QRCheckMontagem", QStringLiteral("Tipo de Montagem:     (   ) Contratada     (   ) Cliente")},
        {"QRCheckMovel", QStringLiteral("Existe Móvel no Local:     (   ) Sim     (   ) Não")},
        {"QRCheckGrapa", QStringLiteral("Grapa:     (   ) Sim     (   ) Não     Qtde:__________")},
        {"QRCheckFuro", QStringLiteral("Furo de Torneira:     (   ) Parede     (   ) Monocomando     (   ) Misturador     (   ) Água Fria")},
        {"QRCheckCuba", QStringLiteral("Tipo de Cuba:________________________________________")},
        {"QRCheckEntrega", QStringLiteral("Entrega:  _____/_____/_________")},
    };
    for (const auto& line : checklist) {
        label(sheet, QString::fromLatin1(line.first), QRectF(0, y, kSheetWidth, kVisitLine + 1), font, line.second);
        y += kVisitLine + 2;
    }
}
