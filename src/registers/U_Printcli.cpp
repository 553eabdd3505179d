/*
 * Lays out the customer's record sheet on A4 as rows of captions and field values. The constructor
 * does all the work: it sets the page and header, then places pairs on one band through a
 * SheetWriter bound to the query. A running y carries the position down through the personal data,
 * the address, the billing address and the notes, and in the end sets the band's height.
 */
#include "registers/U_Printcli.h"

#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "registers/RecordSheet.h"

using registers::SheetWriter;

TF_Printcli::TF_Printcli(db::Query& clientes) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Impressão da Ficha Cadastral do Cliente"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));

    registers::addSheetHeader(r, QStringLiteral("Ficha Cadastral do Cliente"));

    // The height of 120 is provisional; the last line of the constructor replaces it once the
    // final y is known.
    auto& detail = r.addDetail(nullptr, 120);
    detail.setName(QStringLiteral("DetailBand1"));
    SheetWriter w(detail, clientes);
    const QString date = QStringLiteral("dd/mm/yyyy");
    double y = 2;
    // Pairs with the same y share a row. The numbers must fit across: x plus caption width plus
    // value width stays below the next x. Here 0 + 17 + 25 = 42 is below 45, and the last pair
    // ends at 108 + 18 + 64 = 190, the 210 of A4 less two margins of 10.
    w.pair(0, y, 17, QStringLiteral("Número:"), QStringLiteral("CLI_NUMERO"), 25);
    w.pair(45, y, 14, QStringLiteral("Pessoa:"), QStringLiteral("CLI_TIPO"), 8);
    w.pair(70, y, 10, QStringLiteral("Data"), QStringLiteral("CLI_DATA_CADASTRO"), 25, date);
    w.pair(108, y, 18, QStringLiteral("Vendedor:"), QStringLiteral("CLI_VENDEDOR"), 64);
    y += registers::kSheetRow;
    w.pair(0, y, 17, QStringLiteral("Nome:"), QStringLiteral("CLI_NOME"), 170);
    y += registers::kSheetRow;
    w.pair(0, y, 20, QStringLiteral("CPF/CNPJ:"), QStringLiteral("CLI_CPF"), 42);
    w.pair(65, y, 18, QStringLiteral("INSC/RG:"), QStringLiteral("CLI_RG"), 40);
    w.pair(128, y, 20, QStringLiteral("DT. EXP.:"), QStringLiteral("CLI_DATA_EXP"), 25, date);
    y += registers::kSheetRow;
    w.pair(0, y, 17, QStringLiteral("COMP.:"), QStringLiteral("CLI_COMPLEMENTO"), 170);
    y += registers::kSheetRow;
    w.pair(0, y, 20, QStringLiteral("Data Nasc.:"), QStringLiteral("CLI_DATA_NASC"), 25, date);
    w.pair(50, y, 24, QStringLiteral("Cidade Nasc.:"), QStringLiteral("CLI_LOCAL_NASC"), 45);
    w.pair(122, y, 26, QStringLiteral("Nacionalidade:"), QStringLiteral("CLI_NACIONALIDADE"), 42);
    // The 3 extra sets the next section apart; the 1 added after each heading keeps its first row
    // clear of it.
    y += registers::kSheetRow + 3;

    w.heading(y, QStringLiteral("Endereço do Cliente"));
    y += registers::kSheetRow + 1;
    w.pair(0, y, 17, QStringLiteral("Rua/Av"), QStringLiteral("CLI_ENDERECO"), 170);
    y += registers::kSheetRow;
    w.pair(0, y, 17, QStringLiteral("Bairro:"), QStringLiteral("CLI_BAIRRO"), 55);
    w.pair(75, y, 14, QStringLiteral("Cidade:"), QStringLiteral("CLI_CIDADE"), 50);
    w.pair(142, y, 9, QStringLiteral("UF.:"), QStringLiteral("CLI_UF"), 8);
    w.pair(160, y, 9, QStringLiteral("CEP:"), QStringLiteral("CLI_CEP"), 21);
    y += registers::kSheetRow;
    w.pair(0, y, 17, QStringLiteral("Fone:"), QStringLiteral("CLI_TELEFONE"), 55);
    w.pair(75, y, 14, QStringLiteral("Fax:"), QStringLiteral("CLI_FAX"), 35);
    w.pair(127, y, 16, QStringLiteral("Celular:"), QStringLiteral("CLI_CELULAR"), 47);
    y += registers::kSheetRow;
    w.pair(0, y, 17, QStringLiteral("Contato:"), QStringLiteral("CLI_CONTATO"), 80);
    w.pair(100, y, 15, QStringLiteral("E-mail:"), QStringLiteral("CLI_EMAIL"), 75);
    y += registers::kSheetRow + 3;

    w.heading(y, QStringLiteral("Endereço de Cobrança"));
    y += registers::kSheetRow + 1;
    // The billing address has its own columns, ending in _COB except for the number, CLI_NUM. This
    // street value is narrower than the one above, 120 against 170, to leave room for that number.
    w.pair(0, y, 17, QStringLiteral("Rua/Av"), QStringLiteral("CLI_END_COB"), 120);
    w.pair(142, y, 12, QStringLiteral("Num."), QStringLiteral("CLI_NUM"), 36);
    y += registers::kSheetRow;
    w.pair(0, y, 17, QStringLiteral("Bairro:"), QStringLiteral("CLI_BAIRRO_COB"), 55);
    w.pair(75, y, 14, QStringLiteral("Cidade:"), QStringLiteral("CLI_CIDADE_COB"), 50);
    w.pair(142, y, 9, QStringLiteral("UF.:"), QStringLiteral("CLI_UF_COB"), 8);
    w.pair(160, y, 9, QStringLiteral("CEP:"), QStringLiteral("CLI_CEP_COB"), 21);
    y += registers::kSheetRow + 2;
    w.rule(y);
    y += 2;
    w.pair(0, y, 12, QStringLiteral("Obs:-"), QStringLiteral("CLI_REFERENCIA"), 178);
    // Taken from the last row's y, so rows added above enlarge the band by themselves as long as
    // they advance y.
    detail.setHeight(y + registers::kSheetRow + 2);
}

TF_Printcli::~TF_Printcli() = default;


