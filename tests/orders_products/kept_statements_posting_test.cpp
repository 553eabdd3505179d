// Postings whose statements were kept prepared on the attachment from the posting before: the same
// generated history of steps runs on two fresh databases, on one of which every kept statement is
// freed before each step, as if each posting prepared its own. Every step must give the same result
// and every row the steps write must end the same.

#include "orders_products/OrderPosting.h"
#include "orders_products/OrderRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FbClient.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registers/RegisterFixture.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace orders_products;

namespace {

// The order of the values matters in two places: generate casts a number from 0 to 10 to a Kind,
// so the first eleven must be the steps that are no schema change, and describe uses the value as
// an index into its names. A kind added in the middle shifts both.
enum class Kind {
    ProductQuote, ProductOrder, SlabQuote, SlabOrder, QuoteMadeOrder, QuoteAltered, PaymentRedone,
    NothingToPost, Preview, Revalue, LockConflictThenRetry, AddColumn, WidenObs, OtherProgramChange,
};

// Changes another program makes to the tables an order posting writes, straight through the engine
// (an administrator's tool, another version's upgrade): nothing of them passes through this
// process's data layer.
struct OtherProgramChange {
    const char* name;
    QStringList statements;
};

// Steps refer to these by position, and the last test treats positions 1 and 2 as a pair: 1 makes
// the table OUTRA that 2 drops. A change inserted before them must move those two numbers as well.
const std::vector<OtherProgramChange>& otherProgramChanges() {
    static const std::vector<OtherProgramChange> changes = {
        {"a column added with a default", {QStringLiteral("alter table MOVIMENTO1 add LOJA varchar(10) default 'LOJA'")}},
        // Before the first posting OUTRA has three formats; after, MOVIMENTO1 has one more and OUTRA,
        // made again, one fewer: the count of tables and the sum of their formats are as they were.
        {"a table of three formats made", {QStringLiteral("create table OUTRA (A integer)"),
                                           QStringLiteral("alter table OUTRA add B integer"),
                                           QStringLiteral("alter table OUTRA add C integer")}},
        {"a column added with a default and a table made again with one format fewer",
         {QStringLiteral("alter table MOVIMENTO1 add LOJA varchar(10) default 'LOJA'"), QStringLiteral("drop table OUTRA"),
          QStringLiteral("create table OUTRA (A integer)"), QStringLiteral("alter table OUTRA add B integer")}},
        {"a column widened", {QStringLiteral("alter table MOVIMENTO alter OBS type varchar(400)")}},
        {"a column dropped", {QStringLiteral("alter table MOVIMENTO1 drop MARCA")}},
        {"a column renamed", {QStringLiteral("alter table MOVIMENTO1 alter MARCA to FABRICANTE")}},
        {"a column moved", {QStringLiteral("alter table MOVIMENTO1 alter MARCA position 1")}},
        {"a default set", {QStringLiteral("alter table MOVIMENTO1 alter OS set default 'L'")}},
        {"a check added", {QStringLiteral("alter table MOVIMENTO1 add constraint MOVIMENTO1_POUCOS check (QTDE < 2)")}},
        {"a trigger made", {QStringLiteral("create trigger MOVIMENTO1_MARCA for MOVIMENTO1 before insert as "
                                           "begin NEW.MARCA = 'DO GATILHO'; end")}},
    };
    return changes;
}

// One move of a history. The fields a kind has no use for are simply ignored by perform, so
// generate may fill them at random without looking at the kind.
struct Step {
    Kind kind;
    int station = 0;      // 0: the first attachment, owner 1; 1: the second, owner 2
    int size = 1;         // items typed
    int discount = 0;     // percent of the sales total
    int slab = 0;         // the first slab number typed (101 + slab)
    bool longObs = false; // an observation longer than the column first holds
    bool checks = false;  // a preview with the posting's checks
    int change = 0;       // OtherProgramChange: which of otherProgramChanges()
};

QString describe(const Step& s) {
    // Must run parallel to Kind, value for value, since the kind's number picks the name.
    static const char* names[] = {"ProductQuote", "ProductOrder", "SlabQuote", "SlabOrder", "QuoteMadeOrder",
                                  "QuoteAltered", "PaymentRedone", "NothingToPost", "Preview", "Revalue",
                                  "LockConflictThenRetry", "AddColumn", "WidenObs", "OtherProgramChange"};
    return QStringLiteral("%1(st%2 n%3 d%4 s%5%6%7)")
        .arg(QString::fromLatin1(names[static_cast<int>(s.kind)]))
        .arg(s.station).arg(s.size).arg(s.discount).arg(s.slab)
        .arg(s.longObs ? QStringLiteral(" long") : QString(), s.checks ? QStringLiteral(" checks") : QString());
}

bool isSchemaChange(Kind k) { return k == Kind::AddColumn || k == Kind::WidenObs || k == Kind::OtherProgramChange; }

// Two steps of different stations that neither change the schema nor hold rows commute: the
// history runs in both orders.
bool commute(const Step& a, const Step& b) {
    // A lock conflict step is not free because it holds a row through the other station's
    // attachment, so it takes part in both stations' work.
    const auto free = [](const Step& s) { return !isSchemaChange(s.kind) && s.kind != Kind::LockConflictThenRetry; };
    return a.station != b.station && free(a) && free(b);
}

// A null gets its own mark, so that a null on one database and an empty text on the other count as
// a difference.
QString cell(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

// Each value is written with its column's name, so a column that is added, renamed or moved shows
// up in the text even where the values agree. The separators, a semicolon between cells and a line
// break between rows, are the ones sameOnBoth splits on to find the difference.
QString rowsOf(db::Database& database, const QString& sql) {
    db::Transaction tr(database);
    db::Statement st(tr, sql);
    st.openCursor();
    QStringList rows;
    while (st.fetch()) {
        QStringList cells;
        for (int i = 0; i < st.columns().size(); ++i)
            cells << st.columns()[i].name + QLatin1Char('=') + cell(st.value(i));
        rows << cells.join(QLatin1Char(';'));
    }
    return rows.join(QLatin1Char('\n'));
}

// A shop on a fresh copy of the template: two workstations, each posting its own user's work rows.
class Shop {
public:
    // Both shops of a comparison go through this same sequence on their own database. The keys
    // come from generators and end up in the compared texts, so the order of the inserts must not
    // depend on freeEachStep. The setup runs on the helper's attachment, which leaves the two
    // stations' attachments to the steps.
    explicit Shop(bool freeEachStep) : freeEachStep_(freeEachStep) {
        stations_[0] = &t_.db();
        second_ = t_.attachAnother();
        stations_[1] = second_.get();
        helper_ = t_.attachAnother();
        // The discounts that generate draws lie around these limits: 0 is below the first, 3
        // between 2 and 5, 10 equal to the third, 19 between 15 and 20, and 35 above the last.
        exec(QStringLiteral("update PARAM set LIMITE_C1 = 2, LIMITE_C2 = 5, LIMITE_C3 = 10, LIMITE_C4 = 15, "
                            "LIMITE_C5 = 20, REDUTOR_1 = 10, REDUTOR_2 = 20, REDUTOR_3 = 30, REDUTOR_4 = 40, REDUTOR_5 = 50"));
        customer_ = add(QStringLiteral("CLIENTES"),
                        {{QStringLiteral("CLI_NOME"), QStringLiteral("JOÃO DA OBRA")},
                         {QStringLiteral("CLI_CPF"), QStringLiteral("529.982.247-25")},
                         {QStringLiteral("CLI_TIPO"), 1}, {QStringLiteral("CLI_DATA_CADASTRO"), QDate(2020, 5, 4)}},
                        QStringLiteral("CLI_NUMERO"), QStringLiteral("GEN_CLIENTES_ID"));
        cashForm_ = add(QStringLiteral("TABDESH"), {{QStringLiteral("DESCRI"), QStringLiteral("DINHEIRO")}},
                        QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
        instalmentForm_ = add(QStringLiteral("TABDESH"), {{QStringLiteral("DESCRI"), QStringLiteral("BOLETO")}},
                              QStringLiteral("CODIGO"), QStringLiteral("GEN_TABDESH_ID"));
        // The three products differ in line and commission (2, 4 and 6), so a value stored from
        // the wrong product shows in the rows. products_[0] also serves as the product of the
        // slabs and as the row held in the lock conflict step.
        for (int line = 1; line <= 3; ++line)
            products_ << add(QStringLiteral("PRODUTOS"),
                             {{QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO %1").arg(line)},
                              {QStringLiteral("LINHA"), QString::number(line)}, {QStringLiteral("SALDO_M2"), 500.0},
                              {QStringLiteral("SALPREV"), 0.0}, {QStringLiteral("COMISSAO1"), 2.0 * line}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
        // Six slabs of 3 square metres, the same area typeItems types for each. The count is tied
        // to the modulo 6 there and in generate: a higher number would name a slab that does not
        // exist.
        for (int n = 0; n < 6; ++n)
            add(QStringLiteral("CHAPA"),
                {{QStringLiteral("NUMERO"), slabNumber(n)}, {QStringLiteral("STATUS"), QStringLiteral("0")},
                 {QStringLiteral("CODPRO"), products_[0]}, {QStringLiteral("QTDE_M2"), 3.0}},
                QStringLiteral("CODIGO"), QStringLiteral("GEN_CHAPA_ID"));
    }

    // Refusals and database errors become text instead of ending the history, so that both shops
    // must fail with the same words at the same step, and the steps after a failure are compared
    // too. Other exceptions pass through to the test.
    QString run(const Step& s) {
        // Both stations' statements are freed, not just those of the station about to post, since
        // a step may work through either attachment.
        if (freeEachStep_)
            for (db::Database* d : stations_)
                d->preparedStatements().clear();
        try {
            return QStringLiteral("ok ") + perform(s);
        } catch (const OrderRefusal& r) {
            return QStringLiteral("refused ") + r.text();
        } catch (const db::Error& e) {
            return QStringLiteral("error ") + e.message();
        }
    }

    // Every row of every table the steps write, as a third workstation reads it.
    QString snapshot() {
        // A new attachment for each reading, so the rows are read with statements prepared after
        // the last schema change and not with ones a step left behind.
        auto reader = t_.attachAnother();
        const struct { const char* table; const char* key; } tables[] = {
            {"MOVIMENTO", "CODIGO"}, {"MOVIMENTO1", "I_VENDAS"}, {"CONTASR", "CODIGO"}, {"COMISSOES", "CODIGO"},
            {"COMIARQ", "CODIGO"}, {"PRODUTOS", "CODIGO"}, {"CODIFICADOR", "CODIGO"}, {"X_MOVITEMP", "COD1"},
            {"X_PARCETEMP", "COD1"}, {"CHEQUES", "CODIGO"}, {"CHAPA", "CODIGO"},
        };
        // Selecting all columns takes in those the history added, and ordering by the key gives
        // both databases the same row order. The table's name goes on a line of its own before its
        // rows.
        QStringList out;
        for (const auto& table : tables)
            out << QString::fromLatin1(table.table) + QLatin1Char('\n') +
                       rowsOf(*reader, QStringLiteral("select * from %1 order by %2").arg(QString::fromLatin1(table.table),
                                                                                         QString::fromLatin1(table.key)));
        return out.join(QLatin1Char('\n'));
    }

private:
    // Pads to nine digits: 0 gives 000000101 and 5 gives 000000106. The shop's setup and typeItems
    // both build the number here, so the typed slab matches the stored one.
    static QString slabNumber(int n) { return QStringLiteral("%1").arg(101 + n, 9, 10, QLatin1Char('0')); }

    void exec(const QString& sql) { helper_->executeImmediate(sql); }

    // Runs a statement on an attachment by the engine's own calls, in a transaction of its own.
    static void throughTheEngine(db::Database& database, const QString& sql) {
        db::fb::call([&] {
            db::fb::Status st;
            Firebird::ITransaction* tr = database.handle()->startTransaction(&st, 0, nullptr);
            const QByteArray text = sql.toUtf8();
            // The length is that of the UTF-8 bytes, not the count of characters in the QString.
            database.handle()->execute(&st, tr, static_cast<unsigned>(text.size()), text.constData(), 1, nullptr,
                                       nullptr, nullptr, nullptr);
            tr->commit(&st);
        });
    }

    // Inserts a row under a key drawn from the generator and returns that key. The row is taken by
    // value because the key is added to it before the insert.
    int add(const QString& table, QVariantMap row, const QString& key, const QString& generator) {
        db::Database* other = helper_.get();
        {
            db::Transaction tr(*other);
            row.insert(key, static_cast<int>(tr.genId(generator)));
            tr.commit();
        }
        registerstest::insertRow(*other, table, row);
        return row.value(key).toInt();
    }

    // Owners count from 1 and stations from 0, hence the minus one. The delete is committed here,
    // before the helper's attachment types the new rows for the same owner.
    void clearWorkRows(int owner) {
        db::Transaction tr(*stations_[owner - 1]);
        db::Statement st(tr, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U"));
        st.bind(QStringLiteral("U"), owner);
        st.execute();
        tr.commit();
    }

    // Replaces the owner's work rows with a set that depends only on the step and returns the sum
    // of their totals, which the document then carries as the shown sales total. Nothing here is
    // random, so both shops get equal rows.
    double typeItems(const Step& s, int owner, bool slabs) {
        clearWorkRows(owner);
        double total = 0;
        for (int i = 0; i < s.size; ++i) {
            QVariantMap row{{QStringLiteral("USUARIO"), owner}, {QStringLiteral("AMBIENTE"), i % 2 ? QStringLiteral("SALA") : QStringLiteral("COZINHA")}};
            if (slabs) {
                // The numbers wrap around after the sixth slab: slab 4 with 4 items types 105,
                // 106, 101 and 102. Up to six items, no slab comes twice in one document.
                const QString number = slabNumber((s.slab + i) % 6);
                // The figures belong together: 2.5 by 1.2 is 3 square metres, and at 100 each that
                // makes the 300 added to the total below.
                row.insert({{QStringLiteral("N_FABRICANTE"), number}, {QStringLiteral("COD_PRODUTO"), QString::number(products_[0])},
                            {QStringLiteral("LINHA"), QStringLiteral("1")}, {QStringLiteral("QTDE"), 1.0},
                            {QStringLiteral("COMPRIMENTO"), 2.5}, {QStringLiteral("LARGURA"), 1.2},
                            {QStringLiteral("PRECO_UNIT"), 100.0}, {QStringLiteral("QTDE_M2"), 3.0},
                            {QStringLiteral("TOTAL_VISTA"), 300.0}, {QStringLiteral("UN"), QStringLiteral("M2")},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("GRANITO ") + number}});
                total += 300;
            } else {
                // The items go round the three products, with quantities from 1 to 4 that depend
                // on the size as well. A size of 3 gives 4 at 40, 3 at 76 and 2 at 112, so 160 +
                // 228 + 224 = 612.
                const int line = i % 3;
                const double qtde = 1 + (i * 7 + s.size) % 4;
                const double price = 40 + 35 * line + i;
                row.insert({{QStringLiteral("COD_PRODUTO"), QString::number(products_[line])},
                            {QStringLiteral("LINHA"), QString::number(line + 1)}, {QStringLiteral("QTDE"), qtde},
                            {QStringLiteral("PRECO_UNIT"), price}, {QStringLiteral("TOTAL_VISTA"), qtde * price},
                            {QStringLiteral("UN"), QStringLiteral("PC")}, {QStringLiteral("DESCRICAO"), QStringLiteral("ITEM %1").arg(i)}});
                total += qtde * price;
            }
            add(QStringLiteral("X_MOVITEMP"), row, QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
        }
        return total;
    }

    // Builds the document as a new one, in mode 1; the steps that work on a saved document change
    // the mode and add its code and stored state afterwards. The date is fixed, so the rows do not
    // depend on the day the test runs.
    PostingDocument document(const Step& s, bool order, bool slabs, double total) const {
        PostingDocument d;
        d.mode = QStringLiteral("1");
        d.order = order;
        d.payment = order ? PaymentTerms::Cash : PaymentTerms::None;
        d.customer = customer_;
        d.customerName = QStringLiteral("JOÃO DA OBRA");
        d.date = QDate(2030, 6, 3);
        d.sellerCode = QStringLiteral("7");
        d.sellerName = QStringLiteral("MARIA VENDEDORA");
        d.marketing = QStringLiteral("INDICAÇÃO");
        // The 300 characters fit once WidenObs has run, which makes the column more than 400 wide.
        // Before that the step must fail, or not, in the same way on both shops.
        d.obs = s.longObs ? QString(300, QLatin1Char('o')) : QStringLiteral("Entrega combinada");
        d.deliveryTerm = QStringLiteral("30 dias");
        if (!slabs)
            d.address = {QStringLiteral("Casa"), QStringLiteral("Rua das Pedras, 10"), QString(), QStringLiteral("Centro"),
                         QStringLiteral("Cachoeiro"), QStringLiteral("ES"), QStringLiteral("(28) 3522-0000"),
                         QStringLiteral("29300-000"), QStringLiteral("João"), QStringLiteral("obra@exemplo.com.br")};
        d.cashForm = QString::number(cashForm_);
        d.instalmentForm = QString::number(instalmentForm_);
        d.userName = QStringLiteral("OPERADOR");
        d.slabDocument = slabs;
        d.freight = slabs ? 50 : 0;
        // The discount is a percentage turned into an amount in cents: 3 percent of 612 is 1836
        // cents, so 18.36.
        d.discount = qRound(total * s.discount) / 100.0;
        d.shownSalesTotal = total;
        return d;
    }

    // The result as text, so that run can compare it whole. Amounts have a fixed four decimals,
    // and a result without a contract number shows a dash.
    static QString outcome(const PostingResult& r) {
        return QStringLiteral("codigo=%1 contrato=%2 tipo=%3 v%4 geral=%5 parcelas=%6 vendas=%7 comissao=%8 ipi=%9")
            .arg(r.codigo)
            .arg(r.contrato ? QString::number(*r.contrato) : QStringLiteral("-"))
            .arg(r.stored.tipo).arg(r.stored.version)
            .arg(r.totalGeral, 0, 'f', 4).arg(r.totalParcelas, 0, 'f', 4)
            .arg(r.totals.salesTotal, 0, 'f', 4).arg(r.totals.commission, 0, 'f', 4).arg(r.totals.ipi, 0, 'f', 4);
    }

    // What a station's last successful posting left behind, for the later steps that alter it,
    // turn it into an order or redo its payment. Before the first one the code is 0, and those
    // steps still run: whatever the posting answers must be the same on both shops.
    struct Saved {
        int codigo = 0;
        DocumentState stored;
        bool slabs = false;
        bool order = false;
        double total = 0;
    };

    QString post(const PostingDocument& d, int owner, bool order, double total) {
        OrderPosting posting(*stations_[owner - 1], owner);
        posting.setLockRetry({2, 5});
        const PostingResult r = posting.post(d);
        // Reached only if the posting did not throw. After a refusal or an error the station
        // therefore keeps the document saved before, and the next step refers to that one.
        saved_[owner - 1] = {r.codigo, r.stored, d.slabDocument, order, total};
        return outcome(r);
    }

    // Carries out one step and returns its outcome as text; refusals and errors are left to run,
    // except for the held attempt of the lock conflict step.
    QString perform(const Step& s) {
        const int owner = s.station + 1;
        db::Database& station = *stations_[s.station];
        Saved& last = saved_[s.station];
        switch (s.kind) {
        case Kind::ProductQuote:
        case Kind::ProductOrder:
        case Kind::SlabQuote:
        case Kind::SlabOrder: {
            const bool slabs = s.kind == Kind::SlabQuote || s.kind == Kind::SlabOrder;
            const bool order = s.kind == Kind::ProductOrder || s.kind == Kind::SlabOrder;
            const double total = typeItems(s, owner, slabs);
            return post(document(s, order, slabs, total), owner, order, total);
        }
        case Kind::QuoteMadeOrder:
        case Kind::QuoteAltered: {
            // The last document saved, its work rows as they were, saved again as an order (or
            // altered as a quote, one more item typed).
            double total = last.total;
            Step again = s;
            if (s.kind == Kind::QuoteAltered) {
                // The rows are typed afresh, one more than the step's own size. The largest size
                // generated is 5, so this reaches 6 rows, which still names each slab just once.
                again.size = s.size + 1;
                total = typeItems(again, owner, last.slabs);
            }
            const bool order = s.kind == Kind::QuoteMadeOrder;
            PostingDocument d = document(again, order, last.slabs, total);
            d.mode = QStringLiteral("2");
            d.codigo = last.codigo;
            d.loaded = last.stored;
            return post(d, owner, order, total);
        }
        // Types nothing: it relies on the work rows as they stand and on the total of the last
        // saved document. It is posted as an order even if that document was a quote.
        case Kind::PaymentRedone: {
            PostingDocument d = document(s, true, last.slabs, last.total);
            d.mode = QStringLiteral("3");
            d.codigo = last.codigo;
            d.loaded = last.stored;
            d.jaGravado = true;
            d.refazPagamento = true;
            return post(d, owner, true, last.total);
        }
        case Kind::NothingToPost: {
            clearWorkRows(owner);
            return post(document(s, false, false, 0), owner, false, 0);
        }
        // Neither goes through post, so saved_ stays as it was and a later QuoteMadeOrder still
        // refers to the last document really posted. The document is a new order over whatever
        // work rows the station has.
        case Kind::Preview:
        case Kind::Revalue: {
            PostingDocument d = document(s, true, last.slabs, last.total);
            OrderPosting posting(station, owner);
            return outcome(s.kind == Kind::Preview ? posting.preview(d, s.checks) : posting.revalue(d));
        }
        case Kind::LockConflictThenRetry: {
            // The other station holds the stock row of the product the order moves, then lets go.
            const double total = typeItems(s, owner, false);
            const PostingDocument d = document(s, true, false, total);
            QString out;
            {
                // The block limits the holder's life: it must let go before the second attempt,
                // which is expected to find the row free.
                db::Transaction holder(*stations_[1 - s.station], db::TransactionParams::posting());
                // Setting the balance to itself changes no value but still locks the row until the
                // transaction ends. The first item typed is of products_[0] whatever the size, so
                // the order always involves the held row.
                db::Statement hold(holder, QStringLiteral("update PRODUTOS set SALDO_M2 = SALDO_M2 where CODIGO = :C"));
                hold.bind(QStringLiteral("C"), products_[0]);
                hold.execute();
                try {
                    out = QStringLiteral("posted while held ") + post(d, owner, true, total);
                } catch (const db::Error& e) {
                    out = QStringLiteral("held: ") + e.message() + (e.isLockConflict() ? QStringLiteral(" (lock)") : QString());
                }
                holder.rollback();
            }
            return out + QStringLiteral(" / then ") + post(d, owner, true, total);
        }
        case Kind::AddColumn:
            // Through the layer of the posting's own attachment, as an upgrade run from it would.
            station.executeImmediate(QStringLiteral("alter table MOVIMENTO1 add K%1 integer default %1").arg(++columns_));
            station.executeImmediate(QStringLiteral("alter table MOVIMENTO add M%1 varchar(5) default 'm%1'").arg(columns_));
            return QStringLiteral("column %1").arg(columns_);
        case Kind::WidenObs:
            // Shares the counter with AddColumn, so each width is larger than the one before: an
            // added column and then a widening give 402. The engine refuses to make a varchar
            // narrower, so the width must only grow.
            station.executeImmediate(QStringLiteral("alter table MOVIMENTO alter OBS type varchar(%1)").arg(400 + ++columns_));
            return QStringLiteral("obs widened");
        case Kind::OtherProgramChange:
            // Each statement gets its own transaction, so a table made by one is there for the
            // next to alter.
            for (const QString& sql : otherProgramChanges().at(s.change).statements)
                throughTheEngine(*helper_, sql);
            return QString::fromLatin1(otherProgramChanges().at(s.change).name);
        }
        return {};
    }

    bool freeEachStep_;
    // Declared before the other attachments, so it is destroyed after them: members go in reverse
    // order, and second_ and helper_ are attached to its database.
    testsupport::TestDatabase t_;
    std::unique_ptr<db::Database> second_;
    std::unique_ptr<db::Database> helper_;   // sets the shop up and types the work rows, as a third workstation
    // Not owned: the first points to the attachment inside t_, the second to the one second_
    // holds. Both stay valid as long as the shop.
    db::Database* stations_[2] = {};
    int customer_ = 0, cashForm_ = 0, instalmentForm_ = 0, columns_ = 0;
    QList<int> products_;
    Saved saved_[2];
};

// twoStationsChangeSchema: a schema change may come between postings of both stations (it is
// made through one of them); otherwise histories that change the schema post from one station.
std::vector<Step> generate(std::mt19937& rng, bool twoStationsChangeSchema, int history) {
    const int length = 3 + static_cast<int>(rng() % 8);
    const bool schema = twoStationsChangeSchema || rng() % 3 == 0;
    const bool both = twoStationsChangeSchema || !schema;
    std::vector<Step> steps;
    for (int i = 0; i < length; ++i) {
        Step s{static_cast<Kind>(rng() % 11)};
        // In a history that may change the schema, about one step in five is replaced by a change.
        // OtherProgramChange is not drawn here; the last test places it by hand.
        if (schema && rng() % 5 == 0)
            s.kind = rng() % 2 ? Kind::AddColumn : Kind::WidenObs;
        s.station = both ? static_cast<int>(rng() % 2) : 0;
        s.size = 1 + static_cast<int>(rng() % 5);
        // Zero stands twice, so a third of the steps on average have no discount.
        static const int discounts[] = {0, 0, 3, 10, 19, 35};
        s.discount = discounts[rng() % 6];
        s.slab = static_cast<int>(rng() % 6);
        s.longObs = rng() % 4 == 0;
        s.checks = rng() % 2 == 0;
        steps.push_back(s);
    }
    if (twoStationsChangeSchema) {
        // A posting from each station, the schema changed through the first, both post again.
        const Step post0{Kind::ProductOrder, 0, 2}, post1{Kind::ProductQuote, 1, 3};
        // The kind of change alternates, so that the first few histories show both.
        Step change{history % 2 ? Kind::WidenObs : Kind::AddColumn, 0};
        Step after1 = post1;
        // The long observation is used only after a widening: it is then that a statement prepared
        // for the old width would meet a longer value.
        after1.longObs = change.kind == Kind::WidenObs;
        steps.insert(steps.begin(), {post0, post1, change, post0, after1});
    }
    return steps;
}

// The environment variable sets the number of histories for a longer or shorter run. Text that is
// no number reads as 0 and is raised to 1, as are negative values, so at least one history runs.
int historyCount(int byDefault) {
    const QByteArray v = qgetenv("TARVO_KEPT_HISTORIES");
    return v.isEmpty() ? byDefault : std::max(1, v.toInt());
}

// A step is counted once for the pair of shops, and done, refused or error by the outcome on the
// shop that keeps its statements. Runs exceed histories by the number of swapped runs.
struct Tally {
    int histories = 0, runs = 0, steps = 0, failed = 0;
    int ok = 0, refused = 0, errors = 0;
};

// Runs a history on a shop that keeps its statements and one that frees them before each step;
// false with the first difference reported.
bool sameOnBoth(const std::vector<Step>& steps, const QString& name, Tally& tally) {
    Shop kept(false), freed(true);
    ++tally.runs;
    QStringList trace;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ++tally.steps;
        const QString a = kept.run(steps[i]);
        const QString b = freed.run(steps[i]);
        trace << describe(steps[i]);
        (a.startsWith(QStringLiteral("ok")) ? tally.ok : a.startsWith(QStringLiteral("refused")) ? tally.refused : tally.errors)++;
        if (a != b) {
            ADD_FAILURE() << name.toStdString() << ": step " << i << " differs\nsteps: " << trace.join(QStringLiteral(", ")).toStdString()
                          << "\nkept:  " << a.toStdString() << "\nfreed: " << b.toStdString();
            // Stops at once: after a differing step the two databases are no longer expected to
            // agree, and later differences would only follow from this one.
            return false;
        }
    }
    const QString a = kept.snapshot();
    const QString b = freed.snapshot();
    if (a != b) {
        const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
        int k = 0;
        // Stops at the first differing line or at the end of the shorter text. In the second case
        // value(k) below gives an empty text for the missing line instead of reading past the end.
        while (k < la.size() && k < lb.size() && la[k] == lb[k])
            ++k;
        // The first row that differs, by the cells that differ (with the row's key, its first cell).
        const QStringList ca = la.value(k).split(QLatin1Char(';')), cb = lb.value(k).split(QLatin1Char(';'));
        // In the rest of this block db is the list of the freed side's cells and hides the
        // namespace of that name.
        QStringList da{ca.value(0)}, db{cb.value(0)};
        for (int c = 1; c < std::max(ca.size(), cb.size()); ++c)
            if (ca.value(c) != cb.value(c)) {
                da << ca.value(c);
                db << cb.value(c);
            }
        ADD_FAILURE() << name.toStdString() << ": the rows differ\nsteps: " << trace.join(QStringLiteral(", ")).toStdString()
                      << "\nkept:  " << da.join(QLatin1Char(';')).toStdString() << "\nfreed: " << db.join(QLatin1Char(';')).toStdString();
        return false;
    }
    return true;
}

void runHistories(bool twoStationsChangeSchema, int byDefault, unsigned seedBase) {
    // The user gets an S in each right position, so no step is refused for a missing right. The
    // user is global to the process and is cleared at the end, so that it does not carry over into
    // other tests.
    shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                           QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("N")});
    const int count = historyCount(byDefault);
    Tally tally;
    // Ends early after three failed histories, since each one already reports its steps and first
    // difference.
    for (int h = 0; h < count && tally.failed < 3; ++h) {
        // The seed is the history's name in a failure report: history 1007 is the eighth of the
        // first test.
        const unsigned seed = seedBase + static_cast<unsigned>(h);
        std::mt19937 rng(seed);
        std::vector<Step> steps = generate(rng, twoStationsChangeSchema, h);
        ++tally.histories;
        const QString name = QStringLiteral("history %1").arg(seed);
        bool ok = sameOnBoth(steps, name, tally);
        // Only a history that passed is run again, with the first neighbouring pair that commutes
        // swapped, and just once. The swapped run is compared between two new shops, not with the
        // run before the swap.
        for (std::size_t i = 0; ok && i + 1 < steps.size(); ++i) {
            if (commute(steps[i], steps[i + 1])) {
                std::swap(steps[i], steps[i + 1]);
                ok = sameOnBoth(steps, name + QStringLiteral(" swapped at %1").arg(i), tally);
                break;
            }
        }
        if (!ok)
            ++tally.failed;
    }
    shell::clearCurrentUser();
    std::printf("[ kept ] %d histories, %d runs on two databases, %d steps each side (%d done, %d refused, %d db errors), "
                "%d failed\n", tally.histories, tally.runs, tally.steps, tally.ok, tally.refused, tally.errors, tally.failed);
}

} // namespace

TEST(KeptStatementsPosting, AHistoryPostsAndStoresTheSameWhetherThePostingsStatementsWereKeptOrNot) {
    runHistories(false, 120, 1000);
}

// Another station's attachment changed the schema its statements were prepared on.
TEST(KeptStatementsPosting, AStationPostsTheSameAfterTheOtherChangedTheSchema) {
    // These seeds start far from those of the first test, so the two draw from different ones.
    // With 40 histories, half open with an added column and half with a widening.
    runHistories(true, 40, 500000);
}

// Another program changed a table the station's kept statements write, in each way the engine
// allows: the station's next posting stores what one with freshly prepared statements stores.
TEST(KeptStatementsPosting, AStationPostsTheSameAfterAnotherProgramChangedATableItWrites) {
    shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"),
                           QString(shell::kRightPositions, QLatin1Char('S')), QStringLiteral("N")});
    Tally tally;
    const auto change = [](int which) {
        Step s{Kind::OtherProgramChange};
        s.change = which;
        return s;
    };
    // Two stations take part: the first posts the orders and the slabs, the second the quote. The
    // order types quantities 4, 3 and 2 and the slabs 1 each, so they lie on both sides of the
    // limit in the check that one of the changes adds.
    const Step order{Kind::ProductOrder, 0, 3}, slabs{Kind::SlabOrder, 0, 2}, quote{Kind::ProductQuote, 1, 2};
    Step longObs = order;
    longObs.longObs = true;
    for (int which = 0; which < static_cast<int>(otherProgramChanges().size()); ++which) {
        if (which == 1)
            continue;   // made only before the change that drops it
        // The postings before the change leave statements prepared on the old tables, and the same
        // kinds after it use them again. Each change gets two new shops, so the changes do not add
        // up from one round to the next.
        std::vector<Step> steps = {order, quote, slabs, change(which), order, quote, longObs, slabs};
        // OUTRA must exist before the first posting, so that dropping and making it again falls
        // between postings, in the same change as the new column.
        if (which == 2)
            steps.insert(steps.begin(), change(1));
        ++tally.histories;
        if (!sameOnBoth(steps, QString::fromLatin1(otherProgramChanges()[which].name), tally))
            ++tally.failed;
    }
    shell::clearCurrentUser();
    std::printf("[ kept ] %d changes by another program, %d steps each side (%d done, %d refused, %d db errors), "
                "%d failed\n", tally.histories, tally.steps, tally.ok, tally.refused, tally.errors, tally.failed);
}
