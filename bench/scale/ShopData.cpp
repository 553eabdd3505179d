/*
 * Builds a large generated shop database in Firebird, sized by environment variables, and keeps it
 * on disk for reuse. shopDatabase looks for a file named after the sizes, the seed and a digest of
 * the schema; when there is none it creates one, switches the secondary indexes off and runs a
 * Filler. The Filler's steps pass data on in its members: the registers leave prices and names,
 * the slabs their order of arrival, and the documents claim slabs and add up the stock taken,
 * which is then written back. They must therefore run in the order of run(). copyOfShopDatabase
 * gives a caller a separate copy of the result.
 */
#include "scale/ShopData.h"

#include "scale/CashBook.h"
#include "scale/Loader.h"
#include "scale/ShopWork.h"
#include "scale/ShopMoney.h"

#include "platform/db/Database.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "orders_products/OrderStock.h"
#include "platform/text/Format.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace scale {

namespace {

// Twenty entries here, in kSurnames and in kStones, ten in kPieces, six in kStreets and five in
// kDistricts: the code below takes indexes modulo these numbers as literals, so a list that is
// shortened must have its literals changed too, or the index runs past its end.
const char* const kFirstNames[] = {"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gabriela", "Hugo",
                                   "Isabel", "João", "Karina", "Luís", "Marina", "Nelson", "Olga", "Paulo",
                                   "Raquel", "Sérgio", "Tânia", "Vítor"};
const char* const kSurnames[] = {"Silva", "Souza", "Santos", "Oliveira", "Pereira", "Lima", "Costa", "Rodrigues",
                                 "Almeida", "Nascimento", "Carvalho", "Gomes", "Martins", "Araújo", "Ribeiro",
                                 "Ferreira", "Barbosa", "Rocha", "Dias", "Teixeira"};
const char* const kStones[] = {"GRANITO PRETO SAO GABRIEL", "GRANITO BRANCO ITAUNAS", "GRANITO VERDE UBATUBA",
                               "GRANITO CINZA ANDORINHA", "GRANITO AMARELO ORNAMENTAL", "GRANITO BRANCO DALLAS",
                               "GRANITO PRETO ABSOLUTO", "GRANITO MARROM BAHIA", "MARMORE BRANCO PIGUES",
                               "MARMORE CARRARA", "MARMORE TRAVERTINO", "MARMORE CREMA MARFIL", "QUARTZITO TAJ MAHAL",
                               "QUARTZITO BRANCO", "ARDOSIA CINZA", "SILESTONE BRANCO", "NANOGLASS BRANCO",
                               "LIMESTONE BEGE", "GRANITO VERMELHO BRASILIA", "GRANITO ROSA IRACEMA"};
const char* const kPieces[] = {"BANCADA", "SOLEIRA", "PEITORIL", "RODAPE", "ESCADA", "NICHO", "TAMPO", "FRONTAO",
                               "SAIA", "CUBA ESCULPIDA"};
const char* const kRooms[] = {"COZINHA", "BANHEIRO", "LAVABO", "AREA DE SERVICO", "SALA", "VARANDA", "SUITE",
                              "CHURRASQUEIRA"};
const char* const kSites[] = {"Residência", "Apartamento", "Casa de praia", "Loja", "Escritório", "Sobrado"};
const char* const kStreets[] = {"Rua das Pedras", "Avenida Brasil", "Rua Sete de Setembro", "Rua da Matriz",
                                "Avenida Central", "Rua do Comércio"};
const char* const kDistricts[] = {"Centro", "Jardim América", "Vila Nova", "Boa Vista", "Santa Luzia"};
const char* const kCurrencies[] = {"Real", "Dolar", "Euro"};

// Takes the length from the array's type at compile time, so kRooms and kSites can grow without a
// change elsewhere; a plain pointer does not compile.
template <class T, std::size_t N>
constexpr int count(const T (&)[N]) {
    return static_cast<int>(N);
}

// The name lists hold accented letters, which would be garbled if read as Latin-1.
QString utf8(const char* s) { return QString::fromUtf8(s); }

// A variable that is set but is not a number reads as 0 and does not give the fallback; the
// callers then raise it to their own minimum.
int envInt(const char* name, int fallback) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

// Rows go in in transactions of this many, so that no transaction grows without end.
constexpr int kRowsPerTransaction = 100000;

// Writes the shop through one connection. Products, customers and suppliers are referred to by
// numbers counted from 1, which rests on their generators starting from zero, as in a newly
// created database. The class draws from a single random generator, so the order of the draws is
// part of the result: an extra draw in one step changes what the later steps write.
class Filler {
public:
    Filler(db::Database& database, const ShopSizes& sizes)
        : database_(database), sizes_(sizes), random_(sizes.seed), first_(QDate::currentDate().addYears(-10)) {}

    void run() {
        timed("registers", [&] { registers(); });
        timed("customers", [&] { customers(); });
        timed("slabs", [&] { slabs(); });
        timed("documents, items and instalments", [&] { documents(); });
        timed("slabs held by their documents, products' stock", [&] { slabsAndStock(); });
        // The work on the orders goes through the windows' own operations, which find an order's
        // items by their indexes.
        timed("indexes of the orders", [&] { setIndexes(true, kOrderTables); });
        // By now the documents and items are committed and the slabs carry their final state, and
        // this step has its own transactions on the same connection.
        timed("work on the orders", [&] { fillShopWork(database_, sizes_); });
        // Needs the instalments written by documents(), since the paid ones become its receipts.
        timed("cash book", [&] { fillCashBook(database_, sizes_); });
        timed("money", [&] { fillShopMoney(database_, sizes_); });
        // The money tables stay without their secondary indexes until the last of these steps, so
        // that the cash book's inserts do not keep them up to date.
        timed("indexes", [&] { setIndexes(true, kMoneyTables); });
    }

    // Secondary indexes of the large tables are built once their rows are in rather than row by row.
    static constexpr const char* kOrderTables = "'MOVIMENTO', 'MOVIMENTO1', 'CONTASR', 'CHAPA', 'CLIENTES'";
    static constexpr const char* kMoneyTables = "'CAIXA', 'LANCRE', 'LANDEB', 'CONTASP'";
    // Switches the secondary indexes of the listed tables on or off. The list goes into the SQL as
    // it stands, so it must be quoted names separated by commas. Indexes behind a primary, unique
    // or foreign key are left out, as Firebird does not let them be deactivated. It is public
    // because shopDatabase calls it with false before run() calls it with true.
    void setIndexes(bool active, const char* tables) {
        db::Transaction tr(database_);
        db::Statement st(tr, QStringLiteral(
            "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME IN "
            "(%1) AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
            "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)")
                                 .arg(QLatin1String(tables)));
        // The names are read to the end and the transaction is closed before the first ALTER
        // INDEX, so that no open cursor on the system tables stands beside the changes to them.
        QStringList names;
        st.openCursor();
        while (st.fetch())
            names << st.value(0).toString();
        st.closeCursor();
        tr.commit();
        for (const QString& name : names)
            database_.executeImmediate(QStringLiteral("ALTER INDEX %1 %2").arg(name, active ? "ACTIVE" : "INACTIVE"));
    }

private:
    // Both ends are included, so indexes are drawn up to the length less one. The lower bound must
    // not exceed the upper.
    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    double real(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    static double cents(double v) { return std::round(v * 100.0) / 100.0; }

    // The date of the n-th of total events spread evenly over the ten years.
    QDate dateOf(long long n, long long total) const {
        // With 3652 days and 1000 events, event 500 falls on day 1826 and event 999 on day 3648.
        // For n below total the result is before today, and it never decreases as n grows, which
        // the matching of slabs to documents relies on. A total of zero gives the first day.
        const long long days = first_.daysTo(QDate::currentDate());
        return first_.addDays(total > 0 ? n * days / total : 0);
    }

    // Keys for count new rows drawn from the table's generator in one step, as a loader reserves
    // them; returns the first.
    int reserveKeys(const char* generator, int count) {
        // The generator moves on by count at once and returns the last key: 12 keys from a
        // generator at 0 return 12, and 12 - 12 + 1 = 1 is the first. The caller then numbers its
        // rows first + n without asking again.
        db::Transaction tr(database_);
        const auto last = tr.genId(QString::fromLatin1(generator), count);
        tr.commit();
        return static_cast<int>(last) - count + 1;
    }

    // Runs a row writer over count rows, a new transaction every kRowsPerTransaction rows.
    template <class Row>
    void inBatches(const QString& sql, int count, Row row) {
        // Callers reserve their keys in the lambda's capture, which is evaluated before this body
        // runs, so the key range is fixed before the first row. The row function must set the
        // parameters and execute. The writer is declared after the transaction and so is destroyed
        // before it.
        auto tr = std::make_unique<db::Transaction>(database_);
        RowWriter w(*tr, sql);
        for (int n = 0; n < count; ++n) {
            if (n > 0 && n % kRowsPerTransaction == 0) {
                tr->commit();
                // The statement moves to the new transaction while the old object still exists;
                // the assignment after it destroys the old one.
                auto next = std::make_unique<db::Transaction>(database_);
                w.moveTo(*next);
                tr = std::move(next);
            }
            row(w, n);
        }
        tr->commit();
    }

    // Fills the sellers, architects, suppliers and products, and keeps in memory what later steps
    // need of them. Prices, descriptions and first stocks are appended in row order, so the
    // product with key k is found at index k - 1.
    void registers() {
        inBatches(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, DTADM, NOME, SETOR) "
                                 "VALUES (:K, :D, :NOME, '1')"),
                  kSellers, [&, key = reserveKeys("GEN_FUNCIONARIOS_ID", kSellers)](RowWriter& w, int n) {
                      w.set("K", key + n);
                      w.set("D", first_);
                      w.set("NOME", QStringLiteral("%1 %2").arg(utf8(kFirstNames[n % 20]).toUpper(),
                                                                utf8(kSurnames[(n * 7) % 20]).toUpper()));
                      w.execute();
                  });
        inBatches(QStringLiteral("INSERT INTO ARQUITETO (CODIGO, DESCRICAO) VALUES (:K, :D)"),
                  kArchitects, [&, key = reserveKeys("GEN_ARQUITETO_ID", kArchitects)](RowWriter& w, int n) {
                      w.set("K", key + n);
                      // The two name lists repeat together after twenty rows, so rows from 20 on
                      // get their number added: row 0 is ARQ. ANA SILVA and row 20 is ARQ. ANA
                      // SILVA 20.
                      w.set("D", QStringLiteral("ARQ. %1 %2").arg(utf8(kFirstNames[(n * 3) % 20]).toUpper(),
                                                                   utf8(kSurnames[n % 20]).toUpper()) +
                                     (n >= 20 ? QStringLiteral(" %1").arg(n) : QString()));
                      w.execute();
                  });
        inBatches(QStringLiteral("INSERT INTO FORNECEDORES (CODIGO, TIPO, DTCAD, RAZAO, FANTAZIA) "
                                 "VALUES (:K, '1', :D, :R, :R)"),
                  kSuppliers, [&, key = reserveKeys("GEN_FORNECEDORES_ID", kSuppliers)](RowWriter& w, int n) {
                      w.set("K", key + n);
                      w.set("D", first_);
                      w.set("R", QStringLiteral("PEDREIRA %1 %2 LTDA").arg(utf8(kSurnames[n % 20]).toUpper()).arg(n + 1));
                      w.execute();
                  });
        // Products: the first fifth are the stones sold by the slab, the last few the installation
        // labour (by the metre), the rest worked pieces.
        inBatches(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DTCAD, DESCRICAO, UN, SALDO_M2, CUSTO, VL_VENDA, "
                                 "COMISSAO1, LINHA) VALUES (:K, :D, :DESC, 'M2', :SALDO, "
                                 ":CUSTO, :VENDA, 5, :LINHA)"),
                  sizes_.products, [&, key = reserveKeys("GEN_PRODUTOS_ID", sizes_.products)](RowWriter& w, int n) {
                      w.set("K", key + n);
                      // With 300 products, rows 0 to 59 are slab materials and rows 290 to 299
                      // labour. lineOf makes the same split from the key, which is one higher than
                      // the row, so the two must change together.
                      const bool stone = n < slabProducts();
                      const bool labour = n >= sizes_.products - labourProducts();
                      // A stone's thickness goes up each time the twenty names have been used, 2CM
                      // for rows 0 to 19 and 3CM for 20 to 39, and the other products end in their
                      // row number, so descriptions do not repeat.
                      const QString d = stone    ? QStringLiteral("%1 %2CM").arg(utf8(kStones[n % 20])).arg(2 + n / 20)
                                        : labour ? QStringLiteral("COLOCACAO DE %1 %2").arg(utf8(kPieces[n % 10])).arg(n)
                                                 : QStringLiteral("%1 %2 %3").arg(utf8(kPieces[n % 10]),
                                                                                  utf8(kStones[(n / 10) % 20])).arg(n);
                      const double price = labour ? cents(real(60, 180)) : cents(real(250, 1200));
                      prices_.push_back(price);
                      descriptions_.push_back(d.left(60));
                      w.set("D", first_);
                      w.set("DESC", d.left(60));
                      // A first balance that slabsAndStock replaces: it starts again from this
                      // figure for labour and worked pieces, and from the area of the slabs for
                      // slab materials.
                      initialStock_.push_back(cents(real(0, 400)));
                      w.set("SALDO", initialStock_.back());
                      w.set("CUSTO", cents(price * 0.55));
                      w.set("VENDA", price);
                      w.set("LINHA", stone ? QStringLiteral("1") : labour ? QStringLiteral("4") : QStringLiteral("2"));
                      w.execute();
                  });
        // The same formulas as in the inserts above, because the documents store sellers and
        // architects by name and not by key. A change to one of them must be made in both places,
        // or documents would name people who are not in the registers.
        for (int n = 0; n < kSellers; ++n)
            sellers_ << QStringLiteral("%1 %2").arg(utf8(kFirstNames[n % 20]).toUpper(), utf8(kSurnames[(n * 7) % 20]).toUpper());
        for (int n = 0; n < kArchitects; ++n)
            architects_ << QStringLiteral("ARQ. %1 %2").arg(utf8(kFirstNames[(n * 3) % 20]).toUpper(),
                                                            utf8(kSurnames[n % 20]).toUpper()) +
                               (n >= 20 ? QStringLiteral(" %1").arg(n) : QString());
    }

    // At least one product of each kind, however small the catalogue, so that the ranges drawn
    // from these counts have an entry.
    int slabProducts() const { return std::max(1, sizes_.products / 5); }
    int labourProducts() const { return std::max(1, sizes_.products / 30); }
    QString lineOf(int product) const {
        return product <= slabProducts() ? QStringLiteral("1")
               : product > sizes_.products - labourProducts() ? QStringLiteral("4") : QStringLiteral("2");
    }

    void customers() {
        inBatches(QStringLiteral(
                      "INSERT INTO CLIENTES (CLI_NUMERO, CLI_TIPO, CLI_NOME, CLI_CPF, CLI_ENDERECO, CLI_BAIRRO, CLI_CIDADE, "
                      "CLI_UF, CLI_CEP, CLI_TELEFONE, CLI_CELULAR, CLI_REFERENCIA, CLI_DATA_CADASTRO) VALUES "
                      "(:K, 1, :NOME, :CPF, :END, :BAIRRO, 'São Paulo', 'SP', '01001-000', "
                      ":FONE, :CEL, 'Cliente desde a loja antiga, prefere granito escuro', :D)"),
                  sizes_.customers, [&, key = reserveKeys("GEN_CLIENTES_ID", sizes_.customers)](RowWriter& w, int n) {
                      // Address, district and telephone follow from the number alone, and
                      // documents() repeats the same formulas, so an order's header agrees with
                      // its customer's record. Customer 7 lives at Avenida Brasil, 8 and has the
                      // telephone 3333-0007.
                      const int number = key + n;
                      w.set("K", number);
                      w.set("NOME", customerName(number, sizes_.customers));
                      w.set("CPF", QStringLiteral("%1").arg(number, 11, 10, QLatin1Char('0')));
                      w.set("END", QStringLiteral("%1, %2").arg(utf8(kStreets[number % 6])).arg(number % 2000 + 1));
                      w.set("BAIRRO", utf8(kDistricts[number % 5]));
                      w.set("FONE", QStringLiteral("3333-%1").arg(number % 10000, 4, 10, QLatin1Char('0')));
                      w.set("CEL", QStringLiteral("99999-%1").arg(number % 10000, 4, 10, QLatin1Char('0')));
                      w.set("D", dateOf(n, sizes_.customers));
                      w.execute();
                  });
    }

    // Slabs arrive in receipts of 20 from one supplier; those received long ago are mostly sold.
    void slabs() {
        constexpr int kPerReceipt = 20;
        // Rounded up, so that a remainder gets a receipt of its own: 45 slabs need 3 receipts.
        const int receipts = (sizes_.slabs + kPerReceipt - 1) / kPerReceipt;
        // Filled by the first batch and read by the second, so that the slabs of a receipt share
        // its supplier, its product and its key.
        std::vector<int> supplierOf(static_cast<std::size_t>(receipts));
        std::vector<int> productOf(static_cast<std::size_t>(receipts));
        std::vector<int> receiptKeys(static_cast<std::size_t>(receipts));
        inBatches(QStringLiteral("INSERT INTO ENTRADA (CODIGO, N_ENTRADA, COD_FOR, FORNECEDOR, DATA_ENTRADA, "
                                 "DATA_MOVIMENTO, QTDE, VALOR, STATUS, TIPO, ID) VALUES (:N, :N, :F, :NOME, :D, :D, :Q, "
                                 ":V, '1', '1', '1')"),
                  receipts, [&, key = reserveKeys("GEN_ENTRADA_ID", receipts)](RowWriter& w, int n) {
                      receiptKeys[static_cast<std::size_t>(n)] = key + n;
                      supplierOf[static_cast<std::size_t>(n)] = uniform(1, kSuppliers);
                      productOf[static_cast<std::size_t>(n)] = uniform(1, slabProducts());
                      w.set("N", key + n);
                      w.set("F", supplierOf[static_cast<std::size_t>(n)]);
                      w.set("NOME", QStringLiteral("PEDREIRA %1").arg(supplierOf[static_cast<std::size_t>(n)]));
                      w.set("D", dateOf(n, receipts));
                      w.set("Q", kPerReceipt);
                      w.set("V", cents(real(8000, 30000)));
                      w.execute();
                  });
        const QDate lastYear = QDate::currentDate().addYears(-1);
        inBatches(QStringLiteral(
                      "INSERT INTO CHAPA (CODIGO, NUMERO, DESCRICAO, COMP, ALTURA, QTDE_M2, VL_CUSTO, VL_VENDA, CODPRO, "
                      "CODFOR, NLOTE, ENTRADA, DATA, MOEDA, STATUS, SEQU) VALUES (:K, :NUMERO, :DESC, :COMP, :ALT, :M2, :CUSTO, :VENDA, :PRO, :FOR, :LOTE, "
                      ":ENT, :D, :MOEDA, :ST, :SEQU)"),
                  sizes_.slabs, [&, key = reserveKeys("GEN_CHAPA_ID", sizes_.slabs)](RowWriter& w, int n) {
                      w.set("K", key + n);
                      w.set("NUMERO", QStringLiteral("%1").arg(key + n, 9, 10, QLatin1Char('0')));
                      // Slab 45 belongs to receipt 2, counted from 0, and is the sixth in it,
                      // since 45 % 20 + 1 = 6. Its date comes from the same call as the receipt's,
                      // so the two agree.
                      const std::size_t receipt = static_cast<std::size_t>(n / kPerReceipt);
                      const int product = productOf[receipt];
                      const QDate d = dateOf(static_cast<long long>(receipt), receipts);
                      const double comp = cents(real(2.4, 3.3)), alt = cents(real(1.5, 2.0));
                      // Product keys count from 1 and the vector from 0.
                      const double price = prices_[static_cast<std::size_t>(product - 1)];
                      const double r = real(0, 1);
                      // Status 2 is sold, 1 reserved and 0 in stock. Slabs more than a year old
                      // are 92% sold, 6% in stock and 2% reserved; newer ones 30%, 55% and 15%.
                      // This is a first draft: documents() puts back to 0 those that no document
                      // came to hold.
                      const char* status = d < lastYear ? (r < 0.92 ? "2" : r < 0.98 ? "0" : "1")
                                                        : (r < 0.3 ? "2" : r < 0.85 ? "0" : "1");
                      const double c = real(0, 1);
                      w.set("DESC", descriptions_[static_cast<std::size_t>(product - 1)]);
                      w.set("COMP", comp);
                      w.set("ALT", alt);
                      w.set("M2", cents(comp * alt));
                      // The price is by the square metre, so cost and sale value are both taken
                      // over the slab's area, the cost at half the price.
                      w.set("CUSTO", cents(price * 0.5 * comp * alt));
                      w.set("VENDA", cents(price * comp * alt));
                      w.set("PRO", product);
                      w.set("FOR", supplierOf[receipt]);
                      w.set("LOTE", receiptKeys[receipt]);
                      w.set("ENT", receiptKeys[receipt]);
                      w.set("D", d);
                      w.set("MOEDA", utf8(kCurrencies[c < 0.8 ? 0 : c < 0.95 ? 1 : 2]));
                      w.set("ST", utf8(status));
                      w.set("SEQU", QString::number(n % kPerReceipt + 1));
                      w.execute();
                      // Appended in row order, so the dates in slabs_ never go backwards;
                      // documents() walks the vector once with a single position and depends on
                      // that.
                      slabs_.push_back({key + n, QStringLiteral("%1").arg(key + n, 9, 10, QLatin1Char('0')), product,
                                        *status, d, comp, alt, cents(comp * alt)});
                  });
    }

    // Every slab reserved or sold is held by the slab document whose item named it (the documents
    // took them); the slabs none came to hold are free. Then each product's stock is what the
    // postings left: a slab material's the area of its slabs in stock, every product's less what the
    // orders' items took from it, as they recorded.
    void slabsAndStock() {
        auto tr = std::make_unique<db::Transaction>(database_);
        RowWriter slab(*tr, QStringLiteral("UPDATE CHAPA SET STATUS = :S, C_VENDA = :D WHERE CODIGO = :K"));
        std::map<int, double> inStock;   // each slab material's area in stock
        int held = 0;
        for (const Slab& s : slabs_) {
            // Slabs in stock are written as well as held ones, because some were inserted as sold
            // or reserved and freed later in memory. Their C_VENDA becomes null.
            if (s.holder || s.status == '0') {
                slab.set("S", QString(QLatin1Char(s.status)));
                slab.set("D", s.holder ? QVariant(s.holder) : QVariant());
                slab.set("K", s.key);
                slab.execute();
                held += s.holder ? 1 : 0;
            }
            // A reserved slab is still in the shop, so its area counts as stock; a sold one has
            // left it.
            if (s.status != '2')
                inStock[s.product] += s.area;
        }
        RowWriter stock(*tr, QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = :S WHERE CODIGO = :K"));
        for (int product = 1; product <= sizes_.products; ++product) {
            // A material with no slabs in stock has no entry in the map and starts from zero.
            // taken_ works the same way for a product that no order moved.
            const double start = product <= slabProducts() ? inStock[product] : initialStock_[static_cast<std::size_t>(product - 1)];
            stock.set("S", cents(start - taken_[product]));
            stock.set("K", product);
            stock.execute();
        }
        tr->commit();
        std::fprintf(stderr, "  scale data: %d slabs held by their documents\n", held);
    }

    // Documents in date order; each has its share of the items, and each order its share of the
    // instalments, summing to the document's value.
    void documents() {
        // Kept for orders alone, as quotes get no instalments; the value here is the one written
        // to the header.
        struct Doc {
            int codigo;
            int customer;
            QDate date;
            double value;
        };
        std::vector<Doc> orders;
        // Both key ranges are reserved whole before the loop, so document n has the key
        // firstDocument + n and the items take theirs one after another.
        const int firstDocument = reserveKeys("GEN_MOVIMENTO_ID", sizes_.documents);
        int itemKey = reserveKeys("GEN_MOVIMENTO1_ID", sizes_.items);
        auto tr = std::make_unique<db::Transaction>(database_);
        RowWriter header(*tr, QStringLiteral(
            "INSERT INTO MOVIMENTO (CODIGO, TIPO, TIPO_V, CODCLI, NOMCLI, DATA, VENDEDOR, REP_COM, ARQUITETO, "
            "COLOCADOR, VALOR, DESCONTO, COMISSAO_ARQ, COMISSAO_VEN, SITUACAO, TIPO_PGTO, OBS, ENTREGA, OBRA, "
            "ENDERECO, BAIRRO, CIDADE, UF, TELEFONE, USUARIO, N_ORIGEM, S_ORIGEM, ORC_ORIGEM, CONTRATO, FINAL, ID, "
            "ESTOQUE_NFE) VALUES (:K, :TIPO, :TIPO, :CODCLI, :NOMCLI, :D, :VEND, :VEND, :ARQ, '', :VALOR, 0, "
            ":CARQ, :CVEN, 'Não Terceirizado', '1', '', :ENTREGA, :OBRA, :END, :BAIRRO, 'São Paulo', 'SP', :FONE, "
            "'OPERADOR', :K, 0, :ORIGEM, :CONTRATO, :FINAL, :ID, :ESTOQUE)"));
        RowWriter item(*tr, QStringLiteral(
            "INSERT INTO MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, VENDEDOR, CODCLI, COD_PRODUTO, DESCRICAO, QTDE, "
            "QTDE_M2, UN, PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, TOTAL_VISTA, TOTAL_PRAZO, DESCONTO, COMPRIMENTO, "
            "LARGURA, AMBIENTE, COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_CUSTO, ID, BAIXA_SALDO, BAIXA_PREV, "
            "N_FABRICANTE) VALUES (:K, :DOC, :TIPO, :D, :VEND, :CODCLI, :PRO, :DESC, :Q, :M2, 'M2', :PRECO, :PRECO, :PRECO, "
            ":TOTAL, :TOTAL, 0, :COMP, :LARG, :AMB, 0, 0, :LINHA, :CUSTO, :ID, :BS, :BP, :SLAB)"));
        const QDate today = QDate::currentDate();
        int contract = 0;
        long long rows = 0;
        std::size_t received = 0;
        // Indexes into slabs_ of the slabs that have arrived and wait for a document, the oldest
        // at the front. Orders draw from the first queue, quotes from the second.
        std::deque<int> soldSlabs, reservedSlabs;
        for (int n = 0; n < sizes_.documents; ++n) {
            // Looked at between documents only, so a document is committed together with its items
            // and a transaction may run past the limit by the rows of one document. Both writers
            // move before the old transaction is destroyed.
            if (rows >= kRowsPerTransaction) {
                tr->commit();
                auto next = std::make_unique<db::Transaction>(database_);
                header.moveTo(*next);
                item.moveTo(*next);
                tr = std::move(next);
                rows = 0;
            }
            const QDate date = dateOf(n, sizes_.documents);
            const bool order = chance(0.65);
            const bool slab = chance(0.08);
            const int customer = uniform(1, std::max(1, sizes_.customers));
            const QString seller = sellers_[uniform(0, kSellers - 1)];
            // Each document gets the difference between two running shares, so the counts add up
            // to exactly sizes_.items: 25 items over 10 documents give 2, 3, 2, 3 and so on. With
            // fewer items than documents some get none, and their value is zero.
            const int itemsHere = static_cast<int>(static_cast<long long>(n + 1) * sizes_.items / sizes_.documents -
                                                   static_cast<long long>(n) * sizes_.items / sizes_.documents);
            // The items first, so that the header carries their sum.
            struct Line {
                int product;
                double q, comp, larg, price, total;
                int room;
                int slab = -1;   // the slab an item of a slab document sells or reserves (slabs_)
            };
            std::vector<Line> lines;
            double value = 0;
            // A third of the documents with pieces end with the installation of the pieces.
            const bool installed = !slab && itemsHere >= 2 && chance(0.35);
            // The slabs received by the document's day are there to be sold or reserved, oldest first.
            for (; received < slabs_.size() && slabs_[received].received <= date; ++received) {
                // Slabs in stock are passed over for good, as the position never goes back; they
                // stay free.
                if (slabs_[received].status != '0')
                    (slabs_[received].status == '2' ? soldSlabs : reservedSlabs).push_back(static_cast<int>(received));
            }
            for (int k = 0; k < itemsHere; ++k) {
                Line l;
                // With 300 products, an installation line draws from 291 to 300 and an ordinary
                // line from 1 to 290, so labour turns up only as the last line of an installed
                // document. An ordinary line may also name a slab material.
                l.product = slab                                ? uniform(1, slabProducts())
                            : installed && k == itemsHere - 1 ? uniform(sizes_.products - labourProducts() + 1, sizes_.products)
                                                              : uniform(1, sizes_.products - labourProducts());
                l.comp = cents(real(0.3, 3.0));
                l.larg = cents(real(0.1, 0.7));
                l.q = uniform(1, 4);
                // A slab document's item is a slab of the stock, with its measures: an order's a slab
                // it sold, a quote's one it reserved; none when the stock has none left.
                if (std::deque<int>& pool = order ? soldSlabs : reservedSlabs; slab && !pool.empty()) {
                    // The slab replaces the product and measures drawn above and the quantity
                    // becomes one. When the queue is empty the drawn values stay and l.slab
                    // remains -1. The draws are made either way, so the random sequence does not
                    // depend on the state of the queue.
                    const Slab& chosen = slabs_[static_cast<std::size_t>(pool.front())];
                    l.slab = pool.front();
                    pool.pop_front();
                    l.product = chosen.product;
                    l.comp = chosen.comp;
                    l.larg = chosen.alt;
                    l.q = 1;
                }
                // Looked up after the slab has been chosen, since that may have changed the
                // product.
                l.price = prices_[static_cast<std::size_t>(l.product - 1)];
                // Labour is sold by the metre, the rest by the area.
                l.total = cents(lineOf(l.product) == QLatin1String("4") ? l.q * l.price : l.q * l.comp * l.larg * l.price);
                l.room = uniform(0, count(kRooms) - 1);
                value += l.total;
                lines.push_back(l);
            }
            // Rounded again, because adding many two-decimal amounts in binary leaves small
            // errors, and the instalments are split from this figure.
            value = cents(value);
            const QString tipo = order ? QStringLiteral("2") : QStringLiteral("1");
            header.set("TIPO", tipo);
            header.set("CODCLI", QString::number(customer));
            header.set("NOMCLI", customerName(customer, sizes_.customers));
            header.set("D", date);
            header.set("VEND", seller);
            // Drawn once and used for both the name and the 5% commission, so a document without
            // an architect carries no commission for one.
            const bool withArchitect = chance(0.4);
            header.set("ARQ", withArchitect ? architects_[uniform(0, kArchitects - 1)] : QString());
            header.set("VALOR", value);
            header.set("CARQ", withArchitect ? cents(value * 0.05) : 0.0);
            header.set("CVEN", cents(value * 0.03));
            header.set("ENTREGA", date.addDays(20));
            header.set("OBRA", QStringLiteral("%1 %2").arg(utf8(kSites[n % count(kSites)])).arg(n % 400 + 1));
            header.set("END", QStringLiteral("%1, %2").arg(utf8(kStreets[customer % 6])).arg(customer % 2000 + 1));
            header.set("BAIRRO", utf8(kDistricts[customer % 5]));
            header.set("FONE", QStringLiteral("3333-%1").arg(customer % 10000, 4, 10, QLatin1Char('0')));
            // Only orders advance the counter, so contract numbers run from 1 without gaps and the
            // last one equals the number of orders.
            header.set("CONTRATO", order ? QVariant(++contract) : QVariant());
            // Orders more than 60 days old count as finished; an order exactly 60 days old does
            // not, and quotes are left null.
            header.set("FINAL", order && date.daysTo(today) > 60 ? QVariant(QStringLiteral("1")) : QVariant());
            header.set("ID", slab ? QVariant(QStringLiteral("1")) : QVariant());
            // A product order moved the stock as the shop keeps it, by the orders.
            header.set("ESTOQUE", order && !slab ? QVariant(QStringLiteral("0")) : QVariant());
            const int codigo = firstDocument + n;
            header.set("K", codigo);
            header.set("ORIGEM", QStringLiteral("%1/0").arg(codigo));
            header.execute();
            ++rows;
            for (const Line& l : lines) {
                const int key = itemKey++;
                item.set("K", key);
                item.set("DOC", codigo);
                item.set("TIPO", tipo);
                item.set("D", date);
                item.set("VEND", seller);
                item.set("CODCLI", QString::number(customer));
                item.set("PRO", QString::number(l.product));
                item.set("DESC", descriptions_[static_cast<std::size_t>(l.product - 1)]);
                item.set("Q", l.q);
                // Kept in the column's three decimals, as the posting stores it.
                const double area = text::roundHalfAwayFromZero(l.q * l.comp * l.larg, 3);
                item.set("M2", area);
                item.set("PRECO", l.price);
                item.set("TOTAL", l.total);
                item.set("COMP", l.comp);
                item.set("LARG", l.larg);
                item.set("AMB", utf8(kRooms[l.room]));
                // Decides for this item its LINHA, whether it has an installer's cost, and how the
                // stock rule treats it.
                const QString line = lineOf(l.product);
                item.set("LINHA", line);
                // What the shop pays the installer by the metre of installation labour.
                item.set("CUSTO", line == QLatin1String("4") ? QVariant(cents(l.price * 0.45)) : QVariant());
                item.set("ID", slab ? QVariant(QStringLiteral("1")) : QVariant());
                // What the order's posting took from the product, by the stock rule, as it records it.
                const orders_products::StockMove took =
                    order && !slab ? orders_products::stockMove(line, {QString(), QString(), l.q, area, line, std::nullopt})
                                   : orders_products::StockMove{};
                // Quotes and slab documents get a default move and do not go through the stock
                // rule; a slab leaves the stock by its own status instead.
                item.set("BS", took.saldo);
                item.set("BP", took.salprev);
                // Adds up the same figure the row records, so that slabsAndStock can take it from
                // the starting balance and products and items agree.
                taken_[l.product] += took.saldo;
                item.set("SLAB", l.slab >= 0 ? QVariant(slabs_[static_cast<std::size_t>(l.slab)].numero) : QVariant());
                // The holder marks the slab as claimed; slabsAndStock writes it to C_VENDA.
                if (l.slab >= 0)
                    slabs_[static_cast<std::size_t>(l.slab)].holder = codigo;
                item.execute();
                ++rows;
            }
            if (order)
                orders.push_back({codigo, customer, date, value});
        }
        tr->commit();
        // Slabs reserved or sold that no document came to hold go back to the stock.
        for (std::deque<int>* pool : {&soldSlabs, &reservedSlabs})
            for (int k : *pool)
                slabs_[static_cast<std::size_t>(k)].status = '0';
        // Slabs that arrived after the last document's day were never put in a queue, so the loop
        // above missed them. The position goes on from where the documents left it.
        for (; received < slabs_.size(); ++received)
            if (slabs_[received].status != '0' && !slabs_[received].holder)
                slabs_[received].status = '0';
        std::fprintf(stderr, "  scale data: %d documents, %zu of them orders, contract counter at %d\n", sizes_.documents,
                     orders.size(), contract);
        {
            // The program's own contract counter is set to the last number given here, so that it
            // agrees with the contracts already in MOVIMENTO.
            db::Transaction t(database_);
            db::Statement st(t, QStringLiteral("UPDATE CODIFICADOR SET VENDAS = :V"));
            st.bind(QStringLiteral("V"), contract);
            st.execute();
            t.commit();
        }
        if (orders.empty())
            return;
        // Instalments: each order's share of the total, monthly from its date; those due before
        // today are paid.
        struct Due {
            std::size_t order;
            int sequ, of;
        };
        std::vector<Due> dues;
        dues.reserve(static_cast<std::size_t>(sizes_.instalments));
        const long long o = static_cast<long long>(orders.size());
        for (long long j = 0; j < o; ++j) {
            // The same running shares as for the items: 7 instalments over 3 orders give 2, 2 and
            // 3. With fewer instalments than orders, some orders have none.
            const int here = static_cast<int>((j + 1) * sizes_.instalments / o - j * sizes_.instalments / o);
            for (int s = 1; s <= here; ++s)
                dues.push_back({static_cast<std::size_t>(j), s, here});
        }
        inBatches(QStringLiteral(
                      "INSERT INTO CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, DTPGTO, "
                      "SEQU, PARCELA, TIPO, HIST_PGTO, FPGTO) VALUES (:K, :VENDA, :CLI, :NOME, :D, "
                      ":VEN, :VALOR, :PAGO, :DTPGTO, :SEQU, :SEQU, '0', :HIST, '1')"),
                  static_cast<int>(dues.size()),
                  [&, key = reserveKeys("GEN_CONTASR_ID", static_cast<int>(dues.size()))](RowWriter& w, int n) {
                      w.set("K", key + n);
                      const Due& due = dues[static_cast<std::size_t>(n)];
                      const Doc& d = orders[due.order];
                      // The last instalment takes what the rounding left over, so the parts add up
                      // to the order's value: 100.00 in three is 33.33, 33.33 and 33.34.
                      const double share = cents(d.value / due.of);
                      const double amount = due.sequ < due.of ? share : cents(d.value - share * (due.of - 1));
                      // Counted from the document's date each time and not from the instalment
                      // before, so an order of 31 January falls due at the end of February and
                      // again on 31 March.
                      const QDate ven = d.date.addMonths(due.sequ);
                      // Paid in full on the due date itself. HIST '1' is what fillCashBook selects
                      // on to turn an instalment into a receipt, so the two must keep the same
                      // code.
                      const bool paid = ven < today;
                      w.set("VENDA", d.codigo);
                      w.set("CLI", d.customer);
                      w.set("NOME", customerName(d.customer, sizes_.customers));
                      w.set("D", d.date);
                      w.set("VEN", ven);
                      w.set("VALOR", amount);
                      w.set("PAGO", paid ? amount : 0.0);
                      w.set("DTPGTO", paid ? QVariant(ven) : QVariant());
                      w.set("SEQU", due.sequ);
                      w.set("HIST", paid ? QStringLiteral("1") : QStringLiteral("0"));
                      w.execute();
                  });
    }

    static constexpr int kSellers = 12;
    static constexpr int kArchitects = 80;
    // Slab receipts draw supplier keys from 1 to this number.
    static constexpr int kSuppliers = 40;

    db::Database& database_;
    ShopSizes sizes_;
    std::mt19937 random_;
    QDate first_;
    // Both this and descriptions_ are indexed by product key less one, and filled by registers().
    std::vector<double> prices_;
    std::vector<QString> descriptions_;
    std::vector<double> initialStock_;   // each product's balance before the orders
    std::map<int, double> taken_;        // what the orders' items took from each product
    struct Slab {
        int key;
        QString numero;
        int product;
        // The same codes as the STATUS column, kept in memory because documents() may change the
        // status after the row has been inserted; slabsAndStock then writes the final one.
        char status;
        QDate received;
        double comp, alt, area;
        int holder = 0;                  // the slab document that sold or reserved it
    };
    std::vector<Slab> slabs_;            // in the order they were received
    QStringList sellers_;
    QStringList architects_;
};

// Raised whenever the generator writes other rows for the same sizes and seed, also when a rule of
// the program it writes through changes them (a posting, a production release), so that a database
// built by an earlier generator is not taken for the new one's.
constexpr char kGeneratorRevision[] = "generator 4: slabs held by their documents, stock taken, release shares by "
                                     "released area, commission rows naming their instalment";

// Ten hex digits over the revision text and the contents of the schema scripts. They go into the
// file name, so an edited script or a raised revision leads to a new database and an older file is
// left alone.
QByteArray schemaDigest() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(kGeneratorRevision));
    for (const QString& file : db::scriptFiles(QStringLiteral(":/schema"))) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    return hash.result().toHex().left(10);
}

} // namespace

QString lateCustomerName() { return QStringLiteral("Aaron Zanetti"); }

// Works out a customer's name from the number alone, with no stored list, so the register, the
// document headers and the instalments agree on it. The highest number gets the fixed late name.
// The others have at most 20 x 20 x 20 = 8000 different names, so in a large shop names repeat.
QString customerName(int number, int customers) {
    if (number == customers)
        return lateCustomerName();
    // Multiplying by a large odd constant, with the unsigned product wrapping round, scatters
    // neighbouring numbers, and the shifts take each name from different bits. Number 1 gives the
    // indexes 1, 9 and 3, which is Bruno Oliveira Nascimento.
    unsigned x = static_cast<unsigned>(number) * 2654435761u;
    const char* first = kFirstNames[x % 20];
    const char* last = kSurnames[(x >> 8) % 20];
    const char* second = kSurnames[(x >> 16) % 20];
    return QStringLiteral("%1 %2 %3").arg(utf8(first), utf8(second), utf8(last));
}

// Scales the default sizes by a percentage held between 1 and 1000, then lets a variable of its
// own replace each scaled figure, so a count given explicitly is not scaled. Scaled counts are at
// least 1, while an explicit one may be 0, except for customers, which never go below 100. The
// number of products is not read here and keeps its default.
ShopSizes ShopSizes::fromEnvironment() {
    ShopSizes s;
    const int percent = std::clamp(envInt("TARVO_SCALE_PERCENT", 100), 1, 1000);
    // The product is taken in 64 bits, so that a large default at 1000 percent does not overflow
    // before the division.
    auto scaled = [percent](int n) { return std::max(1, static_cast<int>(static_cast<long long>(n) * percent / 100)); };
    s.customers = std::max(100, envInt("TARVO_SCALE_CUSTOMERS", scaled(s.customers)));
    s.documents = std::max(0, envInt("TARVO_SCALE_DOCUMENTS", scaled(s.documents)));
    s.items = std::max(0, envInt("TARVO_SCALE_ITEMS", scaled(s.items)));
    s.slabs = std::max(0, envInt("TARVO_SCALE_SLABS", scaled(s.slabs)));
    s.instalments = std::max(0, envInt("TARVO_SCALE_INSTALMENTS", scaled(s.instalments)));
    s.bills = std::max(0, envInt("TARVO_SCALE_BILLS", scaled(s.bills)));
    s.cashRows = std::max(0, envInt("TARVO_SCALE_CASH_ROWS", scaled(s.cashRows)));
    s.seed = static_cast<unsigned>(envInt("TARVO_SCALE_SEED", static_cast<int>(s.seed)));
    return s;
}

QString ShopSizes::describe() const {
    // Chained arg calls fill the lowest remaining number first, so the seed, eighth in the chain,
    // goes to %8 although %9 stands before it in the text.
    return QStringLiteral("%1 customers, %2 documents, %3 items, %4 slabs, %5 instalments, %6 products, %7 bills, "
                          "%9 cash rows, seed %8")
        .arg(customers)
        .arg(documents)
        .arg(items)
        .arg(slabs)
        .arg(instalments)
        .arg(products)
        .arg(bills)
        .arg(seed)
        .arg(cashRows);
}

// Returns the path of a database with these sizes, building it if there is none. seconds may be
// null; it stays at 0 when an existing file is reused, so a caller can tell that nothing was
// built.
QString shopDatabase(const ShopSizes& sizes, double* seconds) {
    if (seconds)
        *seconds = 0;
    const QString dir = qEnvironmentVariableIsEmpty("TARVO_SCALE_DIR") ? QStringLiteral("/tmp/tarvo-scale")
                                                                         : qEnvironmentVariable("TARVO_SCALE_DIR");
    QDir().mkpath(dir);
    // Whatever changes the rows for a given day must be part of this name, or a file of other
    // contents would be reused. The day itself is not in it, so the dates in a reused file count
    // back from the day it was built. As above, the numbers follow the order of the arg calls: %8
    // is the seed, %9 the digest and %10 the cash rows.
    const QString name = QStringLiteral("shop-%1c-%2d-%3i-%4s-%5r-%6p-%7b-%10k-%8-%9.fdb")
                             .arg(sizes.customers)
                             .arg(sizes.documents)
                             .arg(sizes.items)
                             .arg(sizes.slabs)
                             .arg(sizes.instalments)
                             .arg(sizes.products)
                             .arg(sizes.bills)
                             .arg(sizes.seed)
                             .arg(QString::fromLatin1(schemaDigest()))
                             .arg(sizes.cashRows);
    const QString path = QDir(dir).filePath(name);
    if (QFileInfo::exists(path))
        return path;
    // Built under another name and renamed when complete, so that a build cut short is never reused.
    const QString partial = path + QStringLiteral(".part");
    // Clears what an interrupted build left behind, so that creation starts from an empty path.
    QFile::remove(partial);
    std::fprintf(stderr, "building the scale database (%s) at %s\n", sizes.describe().toUtf8().constData(),
                 path.toUtf8().constData());
    QElapsedTimer t;
    t.start();
    db::ConnectOptions options;
    // Firebird then does not wait for each page to reach the disk, which speeds up the load; an
    // unfinished file is not reused anyway.
    options.forcedWrites = false;
    db::createDatabaseFromScripts(partial, db::scriptFiles(QStringLiteral(":/schema")), options);
    {
        // The block ends the Filler and then the connection before the file is renamed.
        auto database = db::Database::attach(partial, options);
        Filler filler(*database, sizes);
        // Done while the tables are still empty. run() switches the two groups on again at
        // different points, the orders' indexes before the work on the orders and the money
        // tables' at the very end.
        filler.setIndexes(false, Filler::kOrderTables);
        filler.setIndexes(false, Filler::kMoneyTables);
        filler.run();
    }
    QFile::rename(partial, path);
    if (seconds)
        *seconds = static_cast<double>(t.elapsed()) / 1000.0;
    std::fprintf(stderr, "built in %.1f s\n", static_cast<double>(t.elapsed()) / 1000.0);
    return path;
}

// For callers that change the data: they work on the copy and the shared database stays as it was
// built. The old copy is removed first because QFile::copy does not overwrite an existing file.
QString copyOfShopDatabase(const ShopSizes& sizes, const QString& copyPath) {
    const QString source = shopDatabase(sizes);
    QFile::remove(copyPath);
    QFile::copy(source, copyPath);
    return copyPath;
}

} // namespace scale
