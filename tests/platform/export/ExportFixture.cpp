/*
 * Fills a small table, opens a dataset over it, and gives the tests two readers for looking at
 * what an export wrote. The rows go in through a short transaction of their own and are read back
 * through the fixture's longer-lived one. Both readers answer a failure with an empty array, so
 * output that is missing shows up as a failed comparison.
 */
#include "ExportFixture.h"

#include "platform/db/Statement.h"
#include "platform/ui/ScriptedModal.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

ExportFixture::ExportFixture() {
    t.exec(QStringLiteral("CREATE TABLE EXPORTACAO_TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY, CLIENTE VARCHAR(40), "
                          "VALOR NUMERIC(15,2), DATA DATE, QTDE INTEGER, OBS VARCHAR(60))"));
    db::Transaction w(t.db());
    db::Statement ins(w, QStringLiteral("INSERT INTO EXPORTACAO_TESTE VALUES (:C, :N, :V, :D, :Q, :O)"));
    // Row 2 leaves all but its key and OBS null, and row 3 has a time of day, so an export meets
    // empty cells and both kinds of date.
    const struct {
        int codigo;
        QVariant cliente, valor, data, qtde, obs;
    } rows[] = {
        {1, QStringLiteral("São João"), 1234.5, QDateTime(QDate(2026, 12, 13), QTime(0, 0)), 3,
         QStringLiteral("pedra \"especial\", polida")},
        {2, QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("=SOMA(A1)")},
        {3, QStringLiteral("Mármore <b>&</b> {1} € ação"), -0.1, QDateTime(QDate(2024, 2, 29), QTime(14, 30)), 7,
         QStringLiteral("linha 1\nlinha 2")},
    };
    for (const auto& r : rows) {
        ins.bind(QStringLiteral("C"), r.codigo);
        ins.bind(QStringLiteral("N"), r.cliente);
        ins.bind(QStringLiteral("V"), r.valor);
        ins.bind(QStringLiteral("D"), r.data);
        ins.bind(QStringLiteral("Q"), r.qtde);
        ins.bind(QStringLiteral("O"), r.obs);
        ins.execute();
    }
    // Committed before q opens: q reads through tr, a separate transaction that would not see rows
    // still pending in w.
    w.commit();

    q.setSql(QStringLiteral("SELECT * FROM EXPORTACAO_TESTE ORDER BY CODIGO"));
    q.open();
    // With the key hidden, a default export has five columns; a test can still name CODIGO in its
    // options.
    q.fieldByName(QStringLiteral("CODIGO")).setVisible(false);
    q.fieldByName(QStringLiteral("CLIENTE")).setDisplayLabel(QStringLiteral("Cliente"));
    q.fieldByName(QStringLiteral("VALOR")).setDisplayLabel(QStringLiteral("Valor"));
    q.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##########,0.00"));
    q.fieldByName(QStringLiteral("DATA")).setDisplayLabel(QStringLiteral("Data"));
    q.fieldByName(QStringLiteral("QTDE")).setDisplayLabel(QStringLiteral("Qtde"));
    q.fieldByName(QStringLiteral("OBS")).setDisplayLabel(QStringLiteral("Observação"));
}

QByteArray ExportFixture::readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray ExportFixture::unzipped(const QString& archive, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    // False covers a timeout as well as a program that did not start; a nonzero exit code covers a
    // member the archive lacks.
    if (!unzip.waitForFinished(ui::ScriptedModal::kHangMs) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}
