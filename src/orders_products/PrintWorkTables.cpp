/*
 * Builds the printing rows of one user from X_MOVITEMP: rooms or product lines in X_AMBIENTE, sums
 * per product code in X_MOVITEMP1 and print lines in X_MOVITEMP2. The user's earlier rows in a
 * target table are deleted before it is filled, and the larger builders fold sorted items in
 * memory before inserting them. MontaResumo replaces the rooms left by roomsOfItems, and
 * printLinesBySet and MontaLinhas replace each other's lines, so a printout must be shown before
 * the next builder reuses its table. The methods do not commit.
 */
#include "orders_products/PrintWorkTables.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/WorkRows.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <iterator>

namespace orders_products {

namespace {

// Columns of a summary line taken from the code's last item, and columns summed over its items.
const char* const kLast[] = {"TIPO", "DATA", "VENDEDOR", "CODCLI", "COND_PGTO", "N_FABRICANTE", "COD_PRODUTO", "DESCRICAO1",
                             "MARCA", "UM", "ICMS", "TOTAL_ICMS", "PRECO_UNIT", "PRECO_VISTA", "PRECO_PRAZO", "DESCONTO",
                             "AMBIENTE", "MAODEOBRA", "GRUPO", "LINHA", "PR_FRETE", "PR_ICMS_D", "PR_CUSTO_PRODUCAO",
                             "PR_CUSTO_FIXO", "PR_CUSTO_INSUMOS", "PR_GANHO_LIQ", "PR_CUSTO"};
// These follow the kLast columns in the SELECT, so the value for sum i is read at kLastCount + i.
// The same two arrays also drive the INSERT and its binds, which keeps names and values in step.
const char* const kSummed[] = {"QTDE", "QTDE_M2", "QTDE_E", "QTDE_M2_E", "GL", "TOTAL_VISTA", "COMPRIMENTO", "LARGURA"};
constexpr int kLastCount = sizeof(kLast) / sizeof(kLast[0]);
constexpr int kSummedCount = sizeof(kSummed) / sizeof(kSummed[0]);

// The statement must contain :USUARIO. One bind serves it even where the name occurs twice, as in
// the room insert and the final delete of MontaResumo.
void run(db::Transaction& tr, const QString& sql, int user) {
    db::Statement st(tr, sql);
    st.bind(QStringLiteral("USUARIO"), user);
    st.execute();
}

// One summary line in the making: last is overwritten by each item of the code while sums grows,
// so the line is complete as soon as the next code begins.
struct Line {
    QString code;
    QVector<QVariant> last;
    QVector<double> sums = QVector<double>(kSummedCount, 0);
};

} // namespace

// The update changes the items themselves and must come before roomsOfItems, whose DISTINCT then
// finds "*" where the room was null. Only null is replaced; an empty text stays as it is.
void PrintWorkTables::MontaAmbientes() {
    run(transaction_, QStringLiteral("UPDATE X_MOVITEMP SET AMBIENTE = '*' WHERE USUARIO = :USUARIO AND AMBIENTE IS NULL"),
        shell::workrows::owner());
    roomsOfItems();
}

// Items in rooms B, A and B give two rows, A and then B. DISTINCT also folds all null rooms into a
// single row with a null name.
void PrintWorkTables::roomsOfItems() {
    const int user = shell::workrows::owner();
    run(transaction_, QStringLiteral("DELETE FROM X_AMBIENTE WHERE USUARIO = :USUARIO"), user);
    // The items print ordered by room, so the rooms first occur in their own order.
    run(transaction_, QStringLiteral(
        "INSERT INTO X_AMBIENTE (COD1, NOME, USUARIO) "
        "SELECT GEN_ID(GEN_X_AMBIENTE_ID, 1), AMBIENTE, :USUARIO FROM "
        "(SELECT DISTINCT AMBIENTE FROM X_MOVITEMP WHERE USUARIO = :USUARIO) ORDER BY AMBIENTE"), user);
}

// Works in three steps: X_AMBIENTE gets the candidates "1" to "4", the items are folded into
// X_MOVITEMP1, and candidates without a summary line are removed. The removal compares with the
// LINHA values written in the second step, so it has to come last.
void PrintWorkTables::MontaResumo() {
    const int user = shell::workrows::owner();
    run(transaction_, QStringLiteral("DELETE FROM X_MOVITEMP1 WHERE USUARIO = :USUARIO"), user);
    run(transaction_, QStringLiteral("DELETE FROM X_AMBIENTE WHERE USUARIO = :USUARIO"), user);
    {
        db::Statement line(transaction_, QStringLiteral(
            "INSERT INTO X_AMBIENTE (COD1, NOME, USUARIO) VALUES (GEN_ID(GEN_X_AMBIENTE_ID, 1), :NOME, :USUARIO)"));
        // Bound once for the four inserts; only NOME changes between them.
        line.bind(QStringLiteral("USUARIO"), user);
        for (const char* name : {"1", "2", "3", "4"}) {
            line.bind(QStringLiteral("NOME"), QString::fromLatin1(name));
            line.execute();
        }
    }

    // Items by product code; within a code in the order they were entered, the last one giving the
    // line its values.
    QStringList columns;
    for (const char* c : kLast)
        columns << QString::fromLatin1(c);
    for (const char* c : kSummed)
        columns << QStringLiteral("COALESCE(%1, 0)").arg(QString::fromLatin1(c));
    QVector<Line> lines;
    {
        db::Statement items(transaction_, QStringLiteral("SELECT %1 FROM X_MOVITEMP WHERE USUARIO = :USUARIO "
                                                         "ORDER BY COD_PRODUTO, COD1").arg(columns.join(u',')));
        items.bind(QStringLiteral("USUARIO"), user);
        items.openCursor();
        // Tied to the order of kLast: an entry inserted before COD_PRODUTO would shift it away
        // from index 6 and the items would be grouped by another column.
        const int codeColumn = 6;   // COD_PRODUTO in kLast
        while (items.fetch()) {
            const QString code = items.value(codeColumn).toString();
            // The sort puts equal codes next to each other, so a look at the last line is enough;
            // unsorted items could open two lines for one code. Items with a null code read as
            // empty text and share a line.
            if (lines.isEmpty() || lines.last().code != code)
                lines.append(Line{code, {}, QVector<double>(kSummedCount, 0)});
            Line& l = lines.last();
            l.last.resize(kLastCount);
            // Later items replace earlier values, nulls included: two items of a code priced 10
            // and 12 leave 12 in PRECO_UNIT.
            for (int i = 0; i < kLastCount; ++i)
                l.last[i] = items.value(i);
            // QTDE is column 27, right after the 27 kLast columns; items with 2 and 3 leave 5 in
            // sums[0].
            for (int i = 0; i < kSummedCount; ++i)
                l.sums[i] += items.value(kLastCount + i).toDouble();
        }
    }

    QStringList names{QStringLiteral("COD1"), QStringLiteral("USUARIO"), QStringLiteral("DESCRICAO")};
    QStringList values{QStringLiteral("GEN_ID(GEN_X_MOVITEMP1_ID, 1)"), QStringLiteral(":USUARIO"),
                       // The register's description of the code; none when the code names no product.
                       QStringLiteral("(SELECT DESCRICAO FROM PRODUTOS WHERE CODIGO = :PRODUTO)")};
    for (const char* c : kLast) {
        names << QString::fromLatin1(c);
        values << QLatin1Char(':') + QString::fromLatin1(c);
    }
    for (const char* c : kSummed) {
        names << QString::fromLatin1(c);
        values << QStringLiteral(":S_") + QString::fromLatin1(c);
    }
    db::Statement insert(transaction_, QStringLiteral("INSERT INTO X_MOVITEMP1 (%1) VALUES (%2)")
                                           .arg(names.join(u','), values.join(u',')));
    for (const Line& l : lines) {
        insert.bind(QStringLiteral("USUARIO"), user);
        bool numeric = false;
        // A code that is not an integer binds null. CODIGO = NULL matches no product, so the line
        // is still inserted, with a null DESCRICAO.
        const int key = l.code.trimmed().toInt(&numeric);
        insert.bind(QStringLiteral("PRODUTO"), numeric ? QVariant(key) : QVariant());
        for (int i = 0; i < kLastCount; ++i)
            insert.bind(QString::fromLatin1(kLast[i]), l.last[i]);
        for (int i = 0; i < kSummedCount; ++i)
            insert.bind(QStringLiteral("S_") + QString::fromLatin1(kSummed[i]), l.sums[i]);
        insert.execute();
    }

    // Only the product lines that have summary lines are printed.
    run(transaction_, QStringLiteral(
        "DELETE FROM X_AMBIENTE A WHERE A.USUARIO = :USUARIO AND NOT EXISTS "
        "(SELECT 1 FROM X_MOVITEMP1 M WHERE M.USUARIO = :USUARIO AND M.LINHA = A.NOME)"), user);
}

// Reads the items sorted by room, set mark and entry, and folds neighbours of one set into a line.
// DESCRICAO and COD_PRODUTO of that line come from the set's first item; the later ones add only
// their text and total.
void PrintWorkTables::printLinesBySet() {
    const int user = shell::workrows::owner();
    run(transaction_, QStringLiteral("DELETE FROM X_MOVITEMP2 WHERE USUARIO = :USUARIO"), user);
    struct PrintLine {
        QString ambiente, junta, descricao, codigo;
        QStringList texts;
        double total = 0;
    };
    QVector<PrintLine> lines;
    {
        db::Statement items(transaction_, QStringLiteral(
            "SELECT AMBIENTE, JUNTA, DESCRICAO, COD_PRODUTO, QTDE, UM, COMPRIMENTO, LARGURA, QTDE_M2, LINHA, DESCRICAO1, "
            "TOTAL_VISTA FROM X_MOVITEMP WHERE USUARIO = :USUARIO ORDER BY AMBIENTE, JUNTA, COD1"));
        items.bind(QStringLiteral("USUARIO"), user);
        items.openCursor();
        while (items.fetch()) {
            auto v = [&items](int column) { return items.value(column); };
            // Trimmed so that a mark made of blanks counts as no mark and padding does not split a
            // set.
            const QString junta = v(1).toString().trimmed();
            // The description first, so that a service line (".") is still told by its text.
            QString said = v(2).toString() + QStringLiteral(" - ") + text::formatFloat(QStringLiteral("######,0.00"), v(4).toDouble()) +
                           QLatin1Char(' ') + v(5).toString();
            const double comprimento = v(6).toDouble(), largura = v(7).toDouble(), area = v(8).toDouble();
            // LINHA is compared as text, so "1" and an empty value may print measures while "2"
            // may not. Both measures must be above zero and not both exactly 1: 2 by 1 is printed
            // as measures, whereas 1 by 1 falls through to the area, which is printed only when
            // above zero.
            if (!(v(9).toString() > QLatin1String("1")) && comprimento > 0 && largura > 0 && !(comprimento == 1 && largura == 1))
                said += QStringLiteral(" - ") + text::formatFloat(QStringLiteral("#######,0.000"), comprimento) + QStringLiteral(" X ") +
                        text::formatFloat(QStringLiteral("#######,0.000"), largura);
            else if (area > 0)
                said += QStringLiteral(" - ") + text::formatFloat(QStringLiteral("#########,0.00"), area) + QStringLiteral(" M2");
            if (!v(10).toString().isEmpty())
                said += QStringLiteral(" - ") + v(10).toString();
            const QString ambiente = v(0).toString();
            // An item without a mark never joins the line before it, even if that one has no mark
            // either. The room is compared as well, so the same mark used in two rooms gives two
            // lines.
            const bool sameSet = !junta.isEmpty() && !lines.isEmpty() && lines.last().ambiente == ambiente && lines.last().junta == junta;
            if (!sameSet)
                lines.append(PrintLine{ambiente, junta, v(2).toString(), v(3).toString(), {}, 0});
            lines.last().texts << said;
            lines.last().total += v(11).toDouble();
        }
    }
    db::Statement insert(transaction_, QStringLiteral(
        "INSERT INTO X_MOVITEMP2 (COD1, USUARIO, AMBIENTE, JUNTA, DESCRICAO, COD_PRODUTO, HIST_MOD3, TOTAL_VISTA) "
        "VALUES (GEN_ID(GEN_X_MOVITEMP2_ID, 1), :USUARIO, :AMBIENTE, :JUNTA, :DESCRICAO, :CODIGO, :TEXTO, :TOTAL)"));
    for (const PrintLine& l : lines) {
        insert.bind(QStringLiteral("USUARIO"), user);
        insert.bind(QStringLiteral("AMBIENTE"), l.ambiente);
        // An item without a mark gets a null JUNTA rather than an empty text.
        insert.bind(QStringLiteral("JUNTA"), l.junta.isEmpty() ? QVariant() : QVariant(l.junta));
        insert.bind(QStringLiteral("DESCRICAO"), l.descricao);
        insert.bind(QStringLiteral("CODIGO"), l.codigo);
        insert.bind(QStringLiteral("TEXTO"), l.texts.join(QStringLiteral("; ")));
        insert.bind(QStringLiteral("TOTAL"), l.total);
        insert.execute();
    }
}

// Passes once over the sorted items and uses a counter to tell the item that opens a line (1) from
// those folded into it (above 1). Collecting the lines first lets later items still change the
// columns, text and total of a line before it is inserted.
void PrintWorkTables::MontaLinhas() {
    const int user = shell::workrows::owner();
    run(transaction_, QStringLiteral("DELETE FROM X_MOVITEMP2 WHERE USUARIO = :USUARIO"), user);
    // Columns every item touching a line writes, the last one winning; columns the opening item
    // writes; the delivered quantities and brand, written by every item too.
    static const char* const common[] = {"N_VENDAS", "TIPO", "DATA", "VENDEDOR", "CODCLI", "COND_PGTO", "N_FABRICANTE", "COD_PRODUTO",
                                         "QTDE_E", "QTDE_M2_E", "COMPRIMENTO_E", "LARGURA_E", "MARCA"};
    // LINHA must stay at index 6, because the loop below reads it by position: 3 fixed columns, 13
    // common ones and 6 more make column 22.
    static const char* const opening[] = {"QTDE", "QTDE_M2", "UM", "UN", "COMPRIMENTO", "LARGURA", "LINHA", "AMBIENTE"};
    struct PrintLine {
        QVariantMap values;
        QString text;
        double total = 0;
    };
    QVector<PrintLine> lines;
    {
        QStringList columns{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO1"), QStringLiteral("COALESCE(TOTAL_VISTA, 0)")};
        for (const char* c : common)
            columns << QString::fromLatin1(c);
        for (const char* c : opening)
            columns << QString::fromLatin1(c);
        db::Statement items(transaction_, QStringLiteral("SELECT %1 FROM X_MOVITEMP WHERE USUARIO = :USUARIO ORDER BY AMBIENTE, JUNTA, COD1")
                                              .arg(columns.join(u',')));
        items.bind(QStringLiteral("USUARIO"), user);
        items.openCursor();
        int counter = 0;   // set once per build, never back to 0
        while (items.fetch()) {
            const QString linha = items.value(3 + std::size(common) + 6).toString();
            if (linha == QLatin1String("1") || linha == QLatin1String("2")) {
                lines.append(PrintLine{});
                counter = 1;
            } else if (lines.isEmpty()) {
                lines.append(PrintLine{});
            }
            // A line exists by now: the item opened one, or an empty one was added because the
            // first item is neither "1" nor "2".
            PrintLine& line = lines.last();
            // Runs on from the common columns into the opening ones, so both loops must follow the
            // order of the SELECT.
            int column = 3;
            for (const char* c : common)
                line.values.insert(QString::fromLatin1(c), items.value(column++));
            const QString descricao = items.value(0).toString();
            // A slab with a total of 500 followed by a service of 80 gives one line of 580, with
            // the service's description after " - ". The next slab or resale item sets the counter
            // to 1 again and begins a new line.
            if (counter == 1) {
                for (const char* c : opening)
                    line.values.insert(QString::fromLatin1(c), items.value(column++));
                line.text = descricao + QLatin1Char(' ') + items.value(1).toString();
                line.total += items.value(2).toDouble();
            } else if (counter > 1) {
                line.text += QStringLiteral(" - ") + descricao;
                line.total += items.value(2).toDouble();
            }
            // Raised only after the item is handled, so the one following an opening item meets 2
            // and is folded in.
            ++counter;
        }
    }
    QStringList names{QStringLiteral("COD1"), QStringLiteral("USUARIO"), QStringLiteral("DESCRICAO"), QStringLiteral("HIST_MOD3"),
                      QStringLiteral("TOTAL_VISTA")};
    QStringList values{QStringLiteral("GEN_ID(GEN_X_MOVITEMP2_ID, 1)"), QStringLiteral(":USUARIO"), QStringLiteral(":DESCRICAO"),
                       QStringLiteral(":HIST_MOD3"), QStringLiteral(":TOTAL_VISTA")};
    QStringList copied;
    for (const char* c : common)
        copied << QString::fromLatin1(c);
    for (const char* c : opening)
        copied << QString::fromLatin1(c);
    for (const QString& c : copied) {
        names << c;
        values << QLatin1Char(':') + c;
    }
    db::Statement insert(transaction_, QStringLiteral("INSERT INTO X_MOVITEMP2 (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
    for (const PrintLine& l : lines) {
        insert.bind(QStringLiteral("USUARIO"), user);
        // A line started by a service before any slab has no text of its own and no total.
        insert.bind(QStringLiteral("DESCRICAO"), l.text.isNull() ? QVariant() : QVariant(l.text.left(60)));
        // Holds the whole text, while DESCRICAO gets its first 60 characters. isNull() picks out a
        // line whose text was never assigned, which isEmpty() would not tell from an empty one.
        insert.bind(QStringLiteral("HIST_MOD3"), l.text.isNull() ? QVariant() : QVariant(l.text));
        insert.bind(QStringLiteral("TOTAL_VISTA"), l.total);
        // An opening column that no item wrote is missing from the map; value() then gives an
        // invalid QVariant, so each parameter is still bound anew for this line.
        for (const QString& c : copied)
            insert.bind(c, l.values.value(c));
        insert.execute();
    }
}

} // namespace orders_products
