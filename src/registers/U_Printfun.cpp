/*
 * Lays out the employee's record sheet on A4 and fills part of it at print time. The constructor
 * places caption and value pairs on a title band through a SheetWriter, with a running y that
 * finally sets the band's height. Marital status and children are plain named labels instead: they
 * stay empty until the band's beforePrint handler reads them from the same query.
 */
#include "registers/U_Printfun.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "registers/RecordSheet.h"

TF_Printfun::TF_Printfun(db::Query& f) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Ficha Cadastral do Funcionario"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    registers::addSheetHeader(r, QStringLiteral("Ficha Cadastral do Funcionário"));

    // The 200 is only a starting height, replaced after the last row has been placed.
    auto& band = r.addTitle(200);
    band.setName(QStringLiteral("TitleBand1"));
    registers::SheetWriter w(band, f);
    const QString date = QStringLiteral("dd/mm/yyyy");
    double y = 2;
    // Same rule as in any row of this sheet: a pair takes x plus its two widths. The first ends at
    // 0 + 15 + 25 = 40, before the next begins at 45; the right edge is 190, the A4 width less
    // both margins.
    w.pair(0, y, 15, QStringLiteral("Código:"), QStringLiteral("CODIGO"), 25);
    w.pair(45, y, 33, QStringLiteral("Data de Admissão:"), QStringLiteral("DTADM"), 25, date);
    w.pair(110, y, 33, QStringLiteral("Data de Demissão:"), QStringLiteral("DTDEM"), 25, date);
    y += registers::kSheetRow;
    w.pair(0, y, 15, QStringLiteral("Nome:"), QStringLiteral("NOME"), 80);
    w.pair(100, y, 16, QStringLiteral("Função:"), QStringLiteral("FUNCAO"), 74);
    y += registers::kSheetRow + 3;

    w.heading(y, QStringLiteral("Dados Pessoais:"));
    y += registers::kSheetRow + 1;
    w.pair(0, y, 18, QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"), 100);
    w.pair(122, y, 14, QStringLiteral("Bairro:"), QStringLiteral("BAIRRO"), 54);
    y += registers::kSheetRow;
    w.pair(0, y, 18, QStringLiteral("Cidade:"), QStringLiteral("CIDADE"), 60);
    w.pair(82, y, 10, QStringLiteral("CEP:"), QStringLiteral("CEP"), 25);
    w.pair(120, y, 8, QStringLiteral("UF:"), QStringLiteral("UF"), 10);
    w.pair(140, y, 20, QStringLiteral("Dt. Nasc.:"), QStringLiteral("DTNASC"), 30, date);
    y += registers::kSheetRow;
    w.pair(0, y, 18, QStringLiteral("Telefone:"), QStringLiteral("TELEFONE"), 40);
    // Filled in when the band prints, as the register keeps them.
    band.add<report::Label>(QRectF(62, y, 24, 5), QStringLiteral("Estado Civil:"))
        .setFont(report::font(QStringLiteral("Arial"), 9));
    // The name is the link to the beforePrint handler, which finds the label by it and uses the
    // result without a check, so both places must change together. Its box ends at 86 + 40 = 126,
    // just before the pair at 130.
    band.addNamed<report::Label>(QStringLiteral("QRLabelCivil"), QRectF(86, y, 40, 5))
        .setFont(report::font(QStringLiteral("Arial"), 9, report::Bold));
    w.pair(130, y, 17, QStringLiteral("Cônjuge:"), QStringLiteral("CONJUGE"), 43);
    y += registers::kSheetRow;
    w.pair(0, y, 30, QStringLiteral("Nº Dependentes:"), QStringLiteral("N_DEPEND"), 15);
    band.add<report::Label>(QRectF(50, y, 14, 5), QStringLiteral("Filhos:"))
        .setFont(report::font(QStringLiteral("Arial"), 9));
    auto& children = band.addNamed<report::Label>(QStringLiteral("QRLabelFilhos"), QRectF(64, y, 126, 5));
    children.setFont(report::font(QStringLiteral("Arial"), 9, report::Bold));
    // Word wrap and auto stretch go together here: a long list of children breaks into lines and
    // the label may grow past its height of 5. It already takes the rest of the row, 64 + 126 =
    // 190.
    children.setWordWrap(true);
    children.setAutoStretch(true);
    y += registers::kSheetRow;
    w.pair(0, y, 10, QStringLiteral("Pai:"), QStringLiteral("PAI"), 85);
    w.pair(100, y, 10, QStringLiteral("Mãe:"), QStringLiteral("MAE"), 80);
    y += registers::kSheetRow;
    w.pair(0, y, 10, QStringLiteral("CPF:"), QStringLiteral("CPF"), 35);
    w.pair(50, y, 10, QStringLiteral("RG:"), QStringLiteral("RG"), 35);
    w.pair(100, y, 38, QStringLiteral("Carteira de Trabalho:"), QStringLiteral("CART_TRAB"), 52);
    y += registers::kSheetRow;
    w.pair(0, y, 33, QStringLiteral("Título de Eleitor:"), QStringLiteral("TIT_ELEITOR"), 40);
    y += registers::kSheetRow + 3;

    w.heading(y, QStringLiteral("Complemento:"));
    y += registers::kSheetRow + 1;
    w.pair(0, y, 16, QStringLiteral("Celular:"), QStringLiteral("CELULAR"), 40);
    w.pair(60, y, 15, QStringLiteral("E-Mail:"), QStringLiteral("EMAIL"), 115);
    y += registers::kSheetRow;
    w.pair(0, y, 60, QStringLiteral("Ultima Empresa em que Trabalhou:"), QStringLiteral("EMPRESA_ULT_EMPREGO"), 90);
    y += registers::kSheetRow;
    w.pair(0, y, 38, QStringLiteral("Telefone da Empresa:"), QStringLiteral("TELEFONE_ULT_EMPREGO"), 35);
    w.pair(75, y, 43, QStringLiteral("Proprietário da Empresa:"), QStringLiteral("PROPRIETARIO"), 72);
    y += registers::kSheetRow;
    w.pair(0, y, 66, QStringLiteral("Data de Admissão no Ultimo Emprego:"), QStringLiteral("DATA_ADM_ULT_EMPREGO"), 25, date);
    y += registers::kSheetRow;
    w.pair(0, y, 66, QStringLiteral("Data de Demissão no Ultimo Emprego:"), QStringLiteral("DATA_DEM_ULT_EMPREGO"), 25, date);
    // Must come after the last pair, since it relies on the final y; the extra 2 leaves a little
    // space below that row.
    band.setHeight(y + registers::kSheetRow + 2);

    // The handler runs after the constructor has returned, so it holds a copy of this pointer and
    // not a reference to a local. The query itself must therefore outlive the printing of the
    // form.
    db::Query* record = &f;
    band.beforePrint = [record](report::Band& b, bool&) {
        // With a closed or empty query both labels are set to an empty text, and no field is read.
        const bool shown = record->isActive() && !record->isEmpty();
        b.itemAs<report::Label>(QStringLiteral("QRLabelCivil"))
            ->setText(shown ? record->fieldByName(QStringLiteral("EST_CIVIL")).asString() : QString());
        QString kids = shown ? record->fieldByName(QStringLiteral("FILHOS")).asString() : QString();
        // Puts the children on one line: "A\r\nB\r\n" becomes "A B ", and trimmed then drops the
        // last space. The two-character break has to go first; replacing \n alone beforehand would
        // leave the \r characters in the text.
        kids.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        b.itemAs<report::Label>(QStringLiteral("QRLabelFilhos"))->setText(kids.trimmed());
    };
}

TF_Printfun::~TF_Printfun() = default;


