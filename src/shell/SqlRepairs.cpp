/*
 * Runs three data repairs and reports each outcome in a Result. Each repair gives inOneTransaction
 * a function that does the work and a text for failure; the counts and message that function fills
 * in are returned only if the commit succeeds. The two repairs that update rows read them all into
 * a list before writing, while importCustomers reads its whole file before the transaction opens.
 * The parsers receiptOrderNumber and splitFields touch no database.
 */
#include "shell/SqlRepairs.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace shell::repairs {

namespace {

// Compares with 0 to 9 directly, since QChar::isDigit would also let through the digits of other
// scripts.
QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

// Tabs and other control characters count as blanks too, so a tab separates import fields; a
// no-break space does not.
bool isBlank(QChar c) { return c.unicode() <= ' '; }

// Runs the work in a transaction of its own and commits it; a refusal of the database rolls all of
// it back and says so.
Result inOneTransaction(db::Database& database, const std::function<void(db::Transaction&, Result&)>& work,
                        const QString& failure) {
    Result result;
    db::Transaction tr(database);
    try {
        // The statements are local to work, so they are destroyed before commit ends the
        // transaction they belong to.
        work(tr, result);
        tr.commit();
        result.kept = true;
    } catch (const db::Error&) {
        // The error may come from work or from commit itself, so rollback is tried only while the
        // transaction is still active.
        try {
            if (tr.isActive())
                tr.rollback();
        } catch (const db::Error&) {
            // Nothing was kept either way.
        }
        // Counts gathered before the error are dropped, because the rows they speak of were not
        // kept.
        result = Result{false, 0, 0, failure};
    }
    return result;
}

// Text files come from other programs: UTF-8 when they are valid as such, else the Windows
// code page the shop's files were written in (read as Latin-1, which covers its letters).
QString decode(const QByteArray& bytes) {
    // One invalid sequence makes the whole file Latin-1: a byte E9 followed by a plain letter is
    // not UTF-8, and is then read as é. Pure ASCII gives the same text either way.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

// mid counts from 0, so 10 is the eleventh character: "PEDIDO Nº 1234- Ana" yields "1234- " and
// then 1234. At most six digits reach toInt, which therefore cannot overflow.
int receiptOrderNumber(const QString& history) {
    QString digits;
    if (history.startsWith(QLatin1String("ESTORNO")))
        digits = digitsOf(history.mid(36, 6));
    else if (history.startsWith(QLatin1String("PEDIDO")))
        digits = digitsOf(history.mid(10, 6));
    return digits.isEmpty() ? -1 : digits.toInt();
}

Result receiptOrderNumbers(db::Database& database, const Progress& progress) {
    return inOneTransaction(
        database,
        [&](db::Transaction& tr, Result& r) {
            db::Statement rows(tr, QStringLiteral("SELECT CODIGO, HIST FROM LANCRE "
                                                  "WHERE HIST STARTING WITH 'ESTORNO' OR HIST STARTING WITH 'PEDIDO'"));
            // Collecting first gives progress its total and means no row is updated while the
            // cursor still walks the same table.
            QList<QPair<qint64, int>> found;
            rows.openCursor();
            while (rows.fetch()) {
                const int number = receiptOrderNumber(rows.value(1).toString());
                if (number >= 0)
                    found.append({rows.value(0).toLongLong(), number});
            }
            db::Statement write(tr, QStringLiteral("UPDATE LANCRE SET PEDIDO = :PEDIDO WHERE CODIGO = :CODIGO"));
            for (int i = 0; i < found.size(); ++i) {
                write.bind(QStringLiteral("PEDIDO"), found[i].second);
                write.bind(QStringLiteral("CODIGO"), found[i].first);
                write.execute();
                ++r.changed;
                if (progress)
                    progress(i + 1, found.size());
            }
            r.message = QStringLiteral("Operação Concluida: %1 recebimento(s) com o número do pedido.").arg(r.changed);
        },
        QStringLiteral("Houve erro na gravação! Nenhum recebimento foi alterado."));
}

QStringList splitFields(const QString& line) {
    QStringList fields;
    const int n = line.size();
    int i = 0;
    while (i < n && isBlank(line[i]))
        ++i;
    // Each round starts on a character that is not blank and takes one field. For Ana@@123 the
    // second round starts on the second "@", takes an empty field and steps past the "@", giving
    // Ana, an empty field and 123. Unquoted, Ana Lima@123 gives three fields, so a name with
    // blanks needs quotes.
    while (i < n) {
        QString field;
        if (line[i] == QLatin1Char('"')) {
            ++i;
            // A quote that is never closed takes the rest of the line as its field.
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            const int start = i;
            while (i < n && !isBlank(line[i]) && line[i] != QLatin1Char('@'))
                ++i;
            field = line.mid(start, i - start);
        }
        fields << field;
        while (i < n && isBlank(line[i]))
            ++i;
        if (i < n && line[i] == QLatin1Char('@')) {
            // The loop adds a field only while characters remain, so the empty one after a closing
            // "@" has to be added here.
            if (i + 1 == n)
                fields << QString();
            do
                ++i;
            while (i < n && isBlank(line[i]));
        }
    }
    return fields;
}

Result importCustomers(db::Database& database, const QString& path, const Progress& progress) {
    const QFileInfo info(path);
    if (!info.exists())
        return {false, 0, 0, QStringLiteral("Arquivo não encontrado: %1").arg(path)};
    if (!info.isFile())
        return {false, 0, 0, QStringLiteral("%1 não é um arquivo de texto comum; nada foi importado.").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, 0, 0, QStringLiteral("Não foi possível ler o arquivo %1.").arg(path)};
    QString text = decode(file.readAll());
    // The pair is replaced first; otherwise each Windows line break would become two and the line
    // number told to the user would be wrong.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Split keeps the last line whether or not a line break follows it.
    const QStringList lines = text.split(QLatin1Char('\n'));

    // Kept outside the Result because inOneTransaction replaces that on failure; it stays 0 when
    // the database itself refused.
    int badLine = 0;
    Result result = inOneTransaction(
        database,
        [&](db::Transaction& tr, Result& r) {
            // Generators stand outside transactions, so the numbers taken by an import that rolls
            // back are not given out again.
            db::Statement insert(tr, QStringLiteral(
                "INSERT INTO CLIENTES (CLI_NUMERO, CLI_NOME, CLI_TELEFONE, CLI_TIPO, CLI_DATA_CADASTRO, CLI_CPF) "
                "VALUES (GEN_ID(GEN_CLIENTES_ID, 1), :NOME, :TELEFONE, 1, :HOJE, '000.000.000-00')"));
            for (int i = 0; i < lines.size(); ++i) {
                if (lines[i].trimmed().isEmpty())
                    continue;
                const QStringList fields = splitFields(lines[i]);
                // The telephone must be present as a field but may be empty: a line Ana@ is
                // accepted.
                if (fields.size() < 2 || fields[0].trimmed().isEmpty()) {
                    badLine = i + 1;
                    // Thrown as a db::Error so that inOneTransaction rolls back the customers
                    // already inserted.
                    throw db::Error(QStringLiteral("linha sem nome e telefone"));
                }
                // Texts longer than the columns are cut to them.
                insert.bind(QStringLiteral("NOME"), fields[0].trimmed().left(60));
                insert.bind(QStringLiteral("TELEFONE"), fields[1].left(30));
                insert.bind(QStringLiteral("HOJE"), QDate::currentDate());
                insert.execute();
                ++r.changed;
                if (progress)
                    progress(i + 1, lines.size());
            }
            r.message = QStringLiteral("Arquivo importado com sucesso. %1 cliente(s) importado(s).").arg(r.changed);
        },
        QStringLiteral("Erro ao importar arquivo."));
    if (!result.kept && badLine > 0)
        result.message = QStringLiteral("Erro ao importar arquivo. A linha %1 não traz nome e telefone; nada foi importado.")
                             .arg(badLine);
    else if (!result.kept)
        result.message = QStringLiteral("Erro ao importar arquivo. Nada foi importado.");
    return result;
}

Result deliveryDates(db::Database& database, const Progress& progress) {
    return inOneTransaction(
        database,
        [&](db::Transaction& tr, Result& r) {
            db::Statement rows(tr, QStringLiteral("SELECT CODIGO, PRENTREGA FROM MOVIMENTO "
                                                  "WHERE TIPO = '2' AND PRENTREGA IS NOT NULL"));
            // Orders with a null deadline are left out by the query, so they count neither as
            // changed nor as skipped.
            QList<QPair<qint64, QDate>> dates;
            rows.openCursor();
            while (rows.fetch()) {
                bool ok = false;
                const QDate date = text::parseDate(rows.value(1).toString().trimmed(), &ok);
                if (ok && date.isValid())
                    dates.append({rows.value(0).toLongLong(), date});
                else
                    ++r.skipped;
            }
            db::Statement write(tr, QStringLiteral("UPDATE MOVIMENTO SET DT_ENTREGA = :DATA WHERE CODIGO = :CODIGO"));
            for (int i = 0; i < dates.size(); ++i) {
                write.bind(QStringLiteral("DATA"), dates[i].second);
                write.bind(QStringLiteral("CODIGO"), dates[i].first);
                write.execute();
                ++r.changed;
                if (progress)
                    progress(i + 1, dates.size());
            }
            r.message = QStringLiteral("Operação Concluida: %1 pedido(s) com a data de entrega; %2 prazo(s) que não são "
                                       "datas ficaram como estavam.")
                            .arg(r.changed)
                            .arg(r.skipped);
        },
        QStringLiteral("Houve erro na gravação! Nenhuma data de entrega foi alterada."));
}

} // namespace shell::repairs
