/*
 * Builds a throwaway database of generated rows and a report laid over it. The constructor keeps a
 * fixed order (database, table, rows, transaction, query, then the bands) because the bands hold
 * the raw pointer to the query. A run walks that query through the detail band, which adds up the
 * total the summary prints.
 */
#include "report/ListReport.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"

namespace benchreport {

ListReport::ListReport() {
    db::ConnectOptions o;
    // Writes need not reach the disk at once, as the file goes away with its temporary directory.
    o.forcedWrites = false;
    database = db::Database::create(dir.filePath(QStringLiteral("bench.fdb")), o);
    database->executeImmediate(QStringLiteral(
        "CREATE TABLE ITENS (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60), "
        "QTDE NUMERIC(15,2), VALOR NUMERIC(15,2), DATA DATE)"));
    // One call fills the table, with the loop run by the server. Row 1000 gets QTDE 14 + 0.5 =
    // 14.5 and VALOR 3 * 3.7 = 11.1.
    database->executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO ITENS VALUES (:I, 'Granito São Gabriel polido ' || :I, MOD(:I, 17) + 0.5, "
        "MOD(:I, 997) * 3.7, CURRENT_TIMESTAMP); I = I + 1; END END").arg(kRows));
    transaction = std::make_unique<db::Transaction>(*database);
    rows = std::make_unique<db::Query>(*transaction, QStringLiteral("SELECT * FROM ITENS ORDER BY CODIGO"));
    build();
}

// Defined here because unique_ptr needs the complete db types to delete them, and the header only
// declares them.
ListReport::~ListReport() = default;

void ListReport::build() {
    using namespace report;
    report.setTitle(QStringLiteral("Relação de Itens"));
    // The same report is run many times, so a sum left from the last run would carry over.
    report.beforePrint = [this](Report&) { total = 0; };
    auto& header = report.addPageHeader(12);
    header.add<Label>(QRectF(0, 0, 120, 6), QStringLiteral("Marmoraria São João — Relação de Itens"))
        .setFont(font(QStringLiteral("Arial"), 12, Bold));
    header.add<SystemData>(QRectF(150, 0, 40, 5), SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setAlignment(Qt::AlignRight);
    header.add<Line>(QRectF(0, 10, 190, 0));
    auto& headings = report.addColumnHeader(6);
    const QFont bold = font(QStringLiteral("Arial"), 8, Bold);
    const QStringList titles{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                             QStringLiteral("Valor"), QStringLiteral("Data")};
    // The same left edges as the detail fields below; move both together.
    const double lefts[] = {0, 20, 110, 135, 165};
    for (int i = 0; i < titles.size(); ++i)
        headings.add<Label>(QRectF(lefts[i], 0, 25, 5), titles[i]).setFont(bold);

    auto& detail = report.addDetail(rows.get(), 4.5);
    const QFont plain = font(QStringLiteral("Arial"), 8);
    detail.add<DbText>(QRectF(0, 0, 18, 4), rows.get(), QStringLiteral("CODIGO")).setFont(plain);
    detail.add<DbText>(QRectF(20, 0, 88, 4), rows.get(), QStringLiteral("DESCRICAO")).setFont(plain);
    auto& qty = detail.add<DbText>(QRectF(110, 0, 22, 4), rows.get(), QStringLiteral("QTDE"), QStringLiteral("#,##0.00"));
    auto& value = detail.add<DbText>(QRectF(135, 0, 27, 4), rows.get(), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    for (DbText* t : {&qty, &value}) {
        t->setFont(plain);
        t->setAlignment(Qt::AlignRight);
    }
    detail.add<DbText>(QRectF(165, 0, 25, 4), rows.get(), QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy")).setFont(plain);
    detail.beforePrint = [this](Band&, bool&) { total += rows->fieldByName(QStringLiteral("VALOR")).asFloat(); };

    // The lambda reads the total when the summary is laid out; text built here would show 0.00.
    report.addSummary(8).add<Expression>(QRectF(100, 2, 90, 5), [this] { return QStringLiteral("Total: %1").arg(total, 0, 'f', 2); });
    report.addPageFooter(6).add<SystemData>(QRectF(0, 1, 60, 4), SystemData::Kind::DateTime);
}

} // namespace benchreport
