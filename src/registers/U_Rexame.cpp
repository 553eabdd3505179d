/*
 * Lays out a printed A4 list of employees with the dates of their last and next exams. The form
 * makes its own query first, then the constructor builds a page header and a detail band over it.
 * The band's texts are tied to the query by column name, so the select list and the column table
 * have to agree.
 */
#include "registers/U_Rexame.h"

#include "platform/db/Query.h"

#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "registers/RecordSheet.h"

#include <QFont>

TF_Rexame::TF_Rexame(db::Transaction& transaction)
    : employees_(std::make_unique<db::Query>(
          transaction, QStringLiteral("select CODIGO, NOME, FUNCAO, ULTIMO_EXAME, PROXIMO_EXAME from FUNCIONARIOS "
                                      "order by CODIGO"))) {
    db::Query& f = *employees_;
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação de Exames Períodicos"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);

    auto& header = r.addPageHeader(30);
    header.setName(QStringLiteral("PageHeaderBand1"));
    registers::addCompanyName(header, QRectF(0, 0, 190, 8), report::font(QStringLiteral("Arial"), 14, report::Bold),
                              transaction);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 10, 150, 6),
                                   QStringLiteral("Relação de Exames Períodicos dos Funcionários"))
        .setFont(report::font(QStringLiteral("Arial"), 11, report::Bold));
    // Each x is the previous x plus its width (15 + 70 = 85, 85 + 55 = 140), and cols repeats the
    // same figures so that the captions stand over their values.
    const struct { double x, w; const char* text; } heads[] = {
        {0, 15, "Cod."}, {15, 70, "Nome"}, {85, 55, "Função"}, {140, 25, "Ultimo Exame"}, {165, 25, "Próximo Exame"}};
    for (const auto& h : heads)
        header.add<report::Label>(QRectF(h.x, 22, h.w, 5), QString::fromUtf8(h.text)).setFont(bold);
    header.add<report::Line>(QRectF(0, 28, 190, 0));

    auto& detail = r.addDetail(&f, 5.5);
    detail.setName(QStringLiteral("DetailBand1"));
    const QString date = QStringLiteral("dd/mm/yyyy");
    const struct { double x, w; const char* field; bool isDate; } cols[] = {
        {0, 15, "CODIGO", false}, {15, 70, "NOME", false}, {85, 55, "FUNCAO", false},
        {140, 25, "ULTIMO_EXAME", true}, {165, 25, "PROXIMO_EXAME", true}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        // Just the two exam dates carry a mask; the code, name and function columns pass an empty
        // one.
        detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 5), &f, field, c.isDate ? date : QString())
            .setFont(plain);
    }
}

// Defined here, where db::Query is a complete type: the header only forward-declares it, and the
// unique_ptr member cannot delete an incomplete type.
TF_Rexame::~TF_Rexame() = default;


