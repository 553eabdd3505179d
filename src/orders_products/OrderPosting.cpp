#include "orders_products/OrderPosting.h"

#include "orders_products/InstalmentPlan.h"
#include "orders_products/OrderParameters.h"
#include "orders_products/OrderRefusal.h"
#include "orders_products/OrderStock.h"
#include "orders_products/QuoteCopy.h"
#include "orders_products/SlabStatuses.h"
#include "orders_products/StoredSlabIpi.h"
#include "orders_products/WrittenOffInstalments.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/CommissionRows.h"

#include <ibase.h>

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <memory>

namespace orders_products {

QString changedSinceConsulted(int codigo) {
    return QStringLiteral("O documento %1 foi alterado em outra estação depois de ser consultado aqui. Nada foi gravado. "
                          "Consulte novamente.")
        .arg(codigo);
}

namespace {

// A work row as the posting reads it, with the product and service group it names.
struct PostedItem {
    int cod1 = 0;
    WorkItem work;
    QString description;
    double productDiscountLimit = 0;   // PRODUTOS.AD_DESCONTO: the item discount a seller may give
    QString slabNumber;    // N_FABRICANTE
    int productCode = 0;
    QString productLine;   // PRODUTOS.LINHA: what the item takes from its product's stock
    double qtde = 0;
    // The work row's TOTAL_VISTA and QTDE_M2 as read (none when empty): a row that already holds
    // the totals the posting computes is not written again.
    std::optional<double> rowTotal, rowArea;
};

struct PostedInstalment {
    int parcela = 0;
    QDate vencimento;
    double valor = 0;
};

QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

const QString kRowTotals = QStringLiteral(
    "update X_MOVITEMP set TOTAL_VISTA = :T, QTDE_M2 = :M, ICMS = :I where COD1 = :K and USUARIO = :U");

// What the item's ICMS (the grid's "IPI") records: its IPI as valued now. A slab that took its
// product's IPI keeps its amount while its product has no percentage, so that it takes it again.
QVariant rowIpiOf(const WorkItem& w, const ItemTotal& t, bool slab) {
    if (t.itemIpi != 0)
        return t.itemIpi;
    return slab && w.takesIpi && w.ipiPercent <= 0 ? QVariant(w.rowIpi) : QVariant();
}

// Whether the work row already holds what the item is valued at.
bool rowHolds(const PostedItem& item, const ItemTotal& t, bool slab) {
    const QVariant ipi = rowIpiOf(item.work, t, slab);
    return item.rowTotal == t.shown() && item.rowArea == t.qtdeM2 &&
           text::roundMoney(item.work.rowIpi) == text::roundMoney(ipi.isNull() ? 0.0 : ipi.toDouble());
}

QString money(double v) { return text::formatFloat(QStringLiteral("#########,0.00"), v).trimmed(); }

// Builds "insert into T (A, B) values (:A, :B)" or "update T set A = :A, B = :B where <key>" from
// the column names the posting writes (names of this file, never outside input).
QString insertText(const QString& table, const QStringList& columns) {
    QStringList params;
    for (const QString& c : columns)
        params << QLatin1Char(':') + c;
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                  params.join(QStringLiteral(", ")));
}

QString updateText(const QString& table, const QStringList& columns, const QString& where) {
    QStringList sets;
    for (const QString& c : columns)
        sets << QStringLiteral("%1 = :%1").arg(c);
    return QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QStringLiteral(", ")), where);
}

void bindAll(db::Statement& st, const QList<QPair<QString, QVariant>>& values) {
    for (const auto& [name, value] : values)
        st.bind(name, value);
}

QStringList namesOf(const QList<QPair<QString, QVariant>>& values) {
    QStringList out;
    for (const auto& v : values)
        out << v.first;
    return out;
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A product's stock moved by an order: refused, with everything the posting wrote, when another
// workstation deleted the product meanwhile.
[[noreturn]] void requireProduct(int product) {
    throw OrderRefusal(QStringLiteral("O produto %1 não existe mais: foi excluído em outra estação. Nada foi gravado.").arg(product));
}

QString documentGone(int codigo) {
    return QStringLiteral("O documento %1 não existe mais: foi excluído em outra estação.").arg(codigo);
}

// How far a run goes: the totals alone, every check too, or the whole posting.
enum class Scope { Totals, Checked, Posted };

class Run {
public:
    Run(db::Transaction& tr, int owner, const PostingDocument& doc, const OrderPosting::Progress& progress)
        : tr_(tr), owner_(owner), doc_(doc), progress_(progress) {}

    PostingResult go(Scope scope, const OrderPosting::BeforeCommit& beforeCommit = {},
                     const std::function<void()>& concluding = {});
    PostingResult revalue();
    // What the posting drew, when its commit went out.
    UnansweredPosting sent() const { return {result_, itemKey_}; }

private:
    void step(int n = 1) {
        done_ += n;
        if (progress_)
            progress_(std::min(done_, total_), total_);
    }
    void checkCustomer();
    void checkPaymentAndAddress();
    void readItems();
    void readProducts();
    void computeTotals();
    void readStoredTotals();
    void keepUnmarkedDocumentAsStored();
    void readInstalments();
    void checkLimits();
    void checkPaymentTerms();
    void checkNothingPaid();
    void checkStoredState(Scope scope);
    void rewriteWorkRows();
    void drawContract();
    void writeHeader();
    void readStockSetting();
    void writeItems(const std::function<void()>& concluding);
    void moveStock();
    void moveSlabs();
    void rewritePaymentColumns();
    void deleteReceivables();
    void writeReceivables();
    bool chequesOffered();

    db::Transaction& tr_;
    int owner_;
    const PostingDocument& doc_;
    const OrderPosting::Progress& progress_;
    OrderParameters params_;
    std::vector<PostedItem> items_;
    std::vector<PostedInstalment> instalments_;
    QSet<QString> listedBefore_; // the slabs the stored document's items named before this save
    std::unique_ptr<OrderStock> stock_;   // an order of products: the stock its items take
    std::vector<StockMove> taken_;        // what each item takes, recorded with it
    CommissionSplit split_;
    PostingResult result_;
    std::optional<qint64> itemKey_;
    // An unmarked slab document saved again as it was stored: its VALOR, its mark's absence and its
    // items' ICMS (by work row) stay as stored.
    bool keptAsStored_ = false;
    QHash<int, QVariant> storedItemIpi_;
    int done_ = 0;
    int total_ = 1;
};

bool isOrderMode(const QString& mode) { return mode == QLatin1String("1") || mode == QLatin1String("2"); }

void Run::checkCustomer() {
    db::Statement st(tr_, QStringLiteral("select CLI_CPF from CLIENTES where CLI_NUMERO = :N"));
    st.bind(QStringLiteral("N"), doc_.customer);
    st.openCursor();
    if (!st.fetch())
        throw OrderRefusal(QStringLiteral("Cliente Não Localizado..."));
    const QString cpf = st.value(0).toString();
    st.closeCursor();
    // A slab order may be paid in cash by a customer whose register is incomplete, not in instalments.
    const bool onCredit = doc_.slabDocument ? doc_.order && doc_.payment == PaymentTerms::Instalments
                                            : doc_.order || doc_.payment == PaymentTerms::Instalments;
    if (onCredit && incompleteCustomerRegister(cpf))
        throw OrderRefusal(QStringLiteral("É necessário completar o cadastro do Cliente"),
                           OrderRefusal::Kind::IncompleteCustomer);
}

void Run::checkPaymentAndAddress() {
    if (doc_.slabDocument && doc_.mode != QLatin1String("3") && text::roundMoney(doc_.freight) < 0)
        throw OrderRefusal(kNegativeFreight);
    if (doc_.slabDocument && doc_.order && doc_.deliveryTerm.trimmed().isEmpty())
        throw OrderRefusal(QStringLiteral("É obrigatório informar o prazo de entrega."), OrderRefusal::Kind::DeliveryTerm);
    if (doc_.order && doc_.payment == PaymentTerms::None)
        throw OrderRefusal(QStringLiteral("É obrigatório informar a forma de pagamento, se é a Vista ou a Prazo"),
                           OrderRefusal::Kind::PaymentKind);
    const WorkAddress& a = doc_.address;
    if (doc_.order && !doc_.slabDocument && !params_.withoutWorkAddress()) {
        for (const QString* field : {&a.endereco, &a.bairro, &a.cidade, &a.uf, &a.telefone})
            if (field->trimmed().isEmpty())
                throw OrderRefusal(QStringLiteral("O endereço da obra esta incompleto, verifique..."),
                                   OrderRefusal::Kind::WorkAddress);
    }
}

void Run::readItems() {
    db::Statement rows(tr_, kPostingWorkRows);
    rows.bind(QStringLiteral("U"), owner_);
    rows.openCursor();
    while (rows.fetch()) {
        PostedItem item;
        item.cod1 = rows.value(0).toInt();
        item.slabNumber = rows.value(17).toString().trimmed();
        item.description = rows.value(18).toString();
        // An item marked "EX" leaves the slab document; its slab goes back to the stock.
        if (doc_.slabDocument && rows.value(16).toString().trimmed() == QLatin1String("X"))
            continue;
        WorkItem& w = item.work;
        w.linha = rows.value(1).toString();
        w.un = rows.value(2).toString().trimmed();
        w.qtde = rows.value(3).toDouble();
        w.precoUnit = rows.value(4).toDouble();
        w.comprimento = rows.value(5).toDouble();
        w.largura = rows.value(6).toDouble();
        w.totalPrazo = rows.value(7).toDouble();
        w.totalVista = rows.value(8).toDouble();
        w.qtdeM2 = rows.value(9).toDouble();
        if (!rows.value(8).isNull())
            item.rowTotal = w.totalVista;
        if (!rows.value(9).isNull())
            item.rowArea = w.qtdeM2;
        item.qtde = w.qtde;
        if (const auto code = wholeNumber(rows.value(10).toString()))
            item.productCode = *code;
        if (!rows.value(12).isNull())
            w.serviceIndex = rows.value(13).toDouble();
        w.rowIpi = rows.value(14).toDouble();
        // A slab row records by its IPI whether it took its product's IPI at its entry.
        w.takesIpi = !doc_.slabDocument || w.rowIpi > 0;
        w.surchargeOnTop = rows.value(15).toString() == QLatin1String("S");
        items_.push_back(item);
    }
    rows.closeCursor();
    if (items_.empty())
        throw OrderRefusal(QStringLiteral("Não existe nada a ser gravado"));
    readProducts();
}

void Run::readProducts() {
    // One look-up per product, by its key: an order lists the same product many times (a slab
    // document all its slabs' material), each read once.
    db::Statement product(tr_, QStringLiteral("select COMISSAO1, AD_DESCONTO, LINHA, IPI from PRODUTOS where CODIGO = :C"));
    struct Product {
        bool found = false;
        double commission = 0, discountLimit = 0;
        QString line;
        double ipi = 0;
    };
    QHash<int, Product> read;
    for (PostedItem& item : items_) {
        if (item.productCode == 0)
            continue;
        auto it = read.find(item.productCode);
        if (it == read.end()) {
            Product p;
            product.bind(QStringLiteral("C"), item.productCode);
            product.openCursor();
            if (product.fetch())
                p = Product{true, product.value(0).toDouble(), product.value(1).toDouble(), product.value(2).toString(),
                            product.value(3).toDouble()};
            product.closeCursor();
            it = read.insert(item.productCode, p);
        }
        if (!it->found) {
            item.productCode = 0;
            continue;
        }
        item.work.productCommission = it->commission;
        item.work.ipiPercent = it->ipi;
        item.productDiscountLimit = it->discountLimit;
        item.productLine = it->line;
    }
}

// The labour amount production put on a stored document; a new one has none.
double storedLabour(db::Transaction& tr, const PostingDocument& doc) {
    if (doc.mode == QLatin1String("1") || doc.slabDocument)
        return 0;
    db::Statement st(tr, QStringLiteral("select MAODEOBRA from MOVIMENTO where CODIGO = :C"));
    st.bind(QStringLiteral("C"), doc.codigo);
    st.openCursor();
    const double labour = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return labour;
}

void Run::computeTotals() {
    const DocumentTerms terms{doc_.architectPercent, doc_.discount, doc_.payment == PaymentTerms::Cash,
                              !doc_.architectName.isEmpty(), doc_.slabDocument, doc_.freight, doc_.shownDiscountPercent};
    std::vector<WorkItem> work;
    work.reserve(items_.size());
    for (const PostedItem& item : items_)
        work.push_back(item.work);
    result_.totals = computeDocumentTotals(params_, work, terms);
    result_.totalGeral = text::roundMoney(result_.totals.totalGeral + storedLabour(tr_, doc_));
    keepUnmarkedDocumentAsStored();
}

void Run::keepUnmarkedDocumentAsStored() {
    if (!doc_.slabDocument || doc_.mode != QLatin1String("2"))
        return;
    const std::optional<StoredSlabFigures> stored = storedSlabFigures(tr_, doc_.codigo);
    const std::optional<double> kept =
        stored ? keptStoredValor(*stored, result_.totals.salesTotal, doc_.discount, result_.totals.ipi) : std::nullopt;
    if (!kept)
        return;
    keptAsStored_ = true;
    result_.totals.totalGeral = *kept;
    result_.totalGeral = *kept;
    // Each loaded row names the item it came from; its ICMS is written back as that item kept it.
    db::Statement st(tr_, QStringLiteral(
        "select x.COD1, i.ICMS from X_MOVITEMP x join MOVIMENTO1 i on i.I_VENDAS = x.I_VENDAS and i.N_VENDAS = :N "
        "where x.USUARIO = :U"));
    st.bind(QStringLiteral("N"), doc_.codigo);
    st.bind(QStringLiteral("U"), owner_);
    st.openCursor();
    while (st.fetch())
        storedItemIpi_.insert(st.value(0).toInt(), st.value(1));
    st.closeCursor();
}

void Run::readStoredTotals() {
    // A payment redo finances the order as it is stored: its items, IPI and labour less its
    // discount, with the commission and R.T. it carries; nothing of it is computed again.
    db::Statement st(tr_, QStringLiteral(
        "select IPI, MAODEOBRA, DESCONTO, COMISSAO_VEN, COMISSAO_ARQ, "
        "(select coalesce(sum(TOTAL_VISTA), 0) from MOVIMENTO1 where N_VENDAS = m.CODIGO), "
        "(select count(*) from MOVIMENTO1 where N_VENDAS = m.CODIGO) from MOVIMENTO m where CODIGO = :C"));
    st.bind(QStringLiteral("C"), doc_.codigo);
    st.openCursor();
    if (!st.fetch())
        throw OrderRefusal(documentGone(doc_.codigo));
    DocumentTotals& t = result_.totals;
    t.ipi = std::max(0.0, text::roundMoney(st.value(0).toDouble()));
    const double labour = st.value(1).toDouble();
    const double discount = text::roundMoney(st.value(2).toDouble());
    t.commission = text::roundMoney(st.value(3).toDouble());
    t.documentRt = text::roundMoney(st.value(4).toDouble());
    t.salesTotal = text::roundMoney(st.value(5).toDouble());
    const int count = st.value(6).toInt();
    st.closeCursor();
    // A slab document's items as their rows show them: with the IPI kept beside their totals.
    if (doc_.slabDocument)
        for (const double ipi : storedSlabIpi(tr_, doc_.codigo).shown())
            t.salesTotal = text::roundMoney(t.salesTotal + ipi);
    t.discountPercent = t.salesTotal != 0 ? text::roundHalfAwayFromZero(discount / t.salesTotal * 100, 2) : 0;
    t.totalGeral = text::roundMoney(t.salesTotal - discount + t.ipi);
    // An unmarked slab document bills its VALOR: whether an earlier version counted its items' IPI
    // there is told by nothing else.
    if (doc_.slabDocument)
        if (const std::optional<StoredSlabFigures> stored = storedSlabFigures(tr_, doc_.codigo); stored && !stored->marked)
            t.totalGeral = stored->valor;
    result_.totalGeral = text::roundMoney(t.totalGeral + labour);
    total_ = 7 * std::max(count, 1);
}

void Run::checkLimits() {
    // The document discount on "Total de Vendas:" as the window showed it when asked to save, by the
    // discount exit's own rule: up to the limit's amount in cents passes, a cent above it (or above
    // what a supervisor released for those figures) asks. What the save then stores is its own.
    if (const auto refusal = limitRefusal(doc_.discount, doc_.shownSalesTotal, doc_.architectPercent, doc_.releases,
                                          params_))
        throw OrderRefusal(refusal->text, refusal->limit == LimitRefusal::Limit::Discount ? OrderRefusal::Kind::DiscountLimit
                                                                                            : OrderRefusal::Kind::Document);
    // Each item's own discount of a product document, on the value it was typed on, against the
    // product's limit as it stands now: as the entry line took it (or the stored document carried
    // it), whatever the architect's change has made of the row since; a row whose discount moved
    // otherwise, on the row's total before it. A copy re-priced above keeps its items' discounts as
    // they were typed, unchecked.
    if (doc_.slabDocument || doc_.administrator || doc_.repriceCopy)
        return;
    for (const PostedItem& item : items_) {
        const WorkItem& w = item.work;
        if (w.totalPrazo >= 0)
            continue;
        double valueBefore = w.totalVista - w.rowIpi - w.totalPrazo;
        const auto taken = doc_.releases.itemDiscounts.constFind(item.cod1);
        if (taken != doc_.releases.itemDiscounts.cend() && text::roundMoney(taken->amount) == text::roundMoney(-w.totalPrazo))
            valueBefore = taken->valueBefore;
        const auto released = doc_.releases.itemPercents.contains(item.cod1)
                                  ? std::optional<double>(doc_.releases.itemPercents.value(item.cod1))
                                  : std::nullopt;
        if (const auto refusal = itemDiscountRefusal(item.description, -w.totalPrazo, valueBefore,
                                                     params_.option(3, QLatin1Char('V')), item.productDiscountLimit, released))
            throw OrderRefusal(*refusal);
    }
}

void Run::checkPaymentTerms() {
    if (!doc_.order || doc_.payment != PaymentTerms::Instalments)
        return;
    const double total = result_.totalGeral;
    if (downPaymentAboveTotal(doc_.downPayment, total))
        throw OrderRefusal(kDownPaymentAboveTotal);
    const auto& basis = doc_.instalmentBasis;
    if (!basis)
        return;
    // The instalments of another stored document (reloaded with it, then copied) are not this one's.
    if (basis->document != 0 && basis->document != doc_.codigo)
        throw OrderRefusal(QStringLiteral("As parcelas na tela são do documento %1. Gere as parcelas deste documento.")
                               .arg(basis->document));
    // The instalments finance what they were made for; a total or down payment changed since would
    // leave the receivables apart from the order.
    if (text::roundMoney(basis->totalGeral) != text::roundMoney(total) ||
        text::roundMoney(basis->downPayment) != text::roundMoney(doc_.downPayment))
        throw OrderRefusal(QStringLiteral("As parcelas foram geradas para um total geral de %1 com entrada de %2, e o "
                                          "documento soma %3 com entrada de %4. Gere as parcelas de novo.")
                               .arg(money(basis->totalGeral), money(basis->downPayment), money(total),
                                    money(doc_.downPayment)));
    // And the rows still add up to it (within a cent), never to less than the total after the down
    // payment: the receivables bill the order, no more (but the interest) and no less.
    const double owed = text::roundMoney(total - doc_.downPayment);
    if (std::fabs(result_.totalParcelas - text::roundMoney(basis->financed)) >= 0.005 || result_.totalParcelas < owed - 0.005)
        throw OrderRefusal(QStringLiteral("As parcelas somam %1 e, com a entrada de %2, não pagam o total geral de %3. "
                                          "Gere as parcelas de novo.")
                               .arg(money(result_.totalParcelas), money(doc_.downPayment), money(total)));
}

void Run::readInstalments() {
    if (!doc_.order || doc_.payment != PaymentTerms::Instalments)
        return;
    db::Statement st(tr_, QStringLiteral(
        "select PARCELA, VENCIMENTO, VALOR from X_PARCETEMP where USUARIO = :U order by PARCELA, COD1"));
    st.bind(QStringLiteral("U"), owner_);
    st.openCursor();
    while (st.fetch()) {
        const QString parcela = st.value(0).toString();
        const auto number = wholeNumber(parcela);
        if (!number)
            throw OrderRefusal(QStringLiteral("O número da parcela \"%1\" não é um número inteiro. Corrija as parcelas.")
                                   .arg(parcela));
        const QDate due = st.value(1).toDate();
        if (!due.isValid())
            throw OrderRefusal(QStringLiteral("A parcela %1 está sem data de vencimento. Corrija as parcelas.").arg(*number));
        instalments_.push_back(PostedInstalment{*number, due, st.value(2).toDouble()});
        result_.totalParcelas += st.value(2).toDouble();
    }
    st.closeCursor();
    // The text column sorts "10" before "2"; the instalments go in their numbers' order.
    std::stable_sort(instalments_.begin(), instalments_.end(),
                     [](const PostedInstalment& a, const PostedInstalment& b) { return a.parcela < b.parcela; });
    result_.totalParcelas = text::roundMoney(result_.totalParcelas);
}

void Run::checkNothingPaid() {
    db::Statement st(tr_, QStringLiteral("select count(*) from CONTASR where C_VENDA = :C and VALOR_PG > 0"));
    st.bind(QStringLiteral("C"), doc_.codigo);
    st.openCursor();
    const bool paid = st.fetch() && st.value(0).toInt() > 0;
    st.closeCursor();
    if (paid)
        throw OrderRefusal(QStringLiteral("Possui pagamento, esta operação não pode ser ralizada"));
    // Nor written off without money: rewritten, it would be owed again in full.
    if (const auto writtenOff = writtenOffInstalments(tr_, doc_.codigo); !writtenOff.empty())
        throw OrderRefusal(writtenOffRefusal(writtenOff));
}

void Run::checkStoredState(Scope scope) {
    if (!doc_.loaded)
        throw OrderRefusal(QStringLiteral("O documento %1 não foi consultado nesta estação. Nada foi gravado. Consulte "
                                          "novamente.").arg(doc_.codigo));
    const DocumentState& loaded = *doc_.loaded;
    if (scope == Scope::Posted) {
        // The save takes the document only from the state its window loaded, and raises its version
        // at once: another workstation saving the same document waits for this one to end, then
        // finds another version and is refused, as is a stale copy loaded before either save.
        db::Statement take(tr_, QStringLiteral(
            "update MOVIMENTO set VERSAO = coalesce(VERSAO, 0) + 1 "
            "where CODIGO = :C and TIPO = :T and coalesce(VERSAO, 0) = :V"));
        take.bind(QStringLiteral("C"), doc_.codigo);
        take.bind(QStringLiteral("T"), loaded.tipo);
        take.bind(QStringLiteral("V"), loaded.version);
        take.execute();
        if (take.affectedRows() == 1) {
            // A payment redo keeps the order an order; an altered quote takes the type it is saved as.
            const QString tipo = doc_.mode == QLatin1String("3") ? loaded.tipo
                                 : doc_.order                   ? QStringLiteral("2")
                                                                : QStringLiteral("1");
            result_.stored = DocumentState{tipo, loaded.version + 1};
            return;
        }
    }
    db::Statement st(tr_, QStringLiteral("select TIPO, coalesce(VERSAO, 0) from MOVIMENTO where CODIGO = :C"));
    st.bind(QStringLiteral("C"), doc_.codigo);
    st.openCursor();
    if (!st.fetch())
        throw OrderRefusal(documentGone(doc_.codigo));
    const DocumentState stored{st.value(0).toString(), st.value(1).toInt()};
    st.closeCursor();
    if (!(stored == loaded))
        throw OrderRefusal(changedSinceConsulted(doc_.codigo));
}

void Run::rewriteWorkRows() {
    // Each work row takes its item's totals as its row shows them, and its key, so a manifest can
    // be made from them once posted. The window has usually written the same totals already (revalue); only a row that
    // holds others is written.
    std::unique_ptr<db::Statement> totals;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const ItemTotal& t = result_.totals.items[k];
        if (!rowHolds(items_[k], t, doc_.slabDocument)) {
            if (!totals) {
                totals = std::make_unique<db::Statement>(tr_, kRowTotals);
                totals->bind(QStringLiteral("U"), owner_);
            }
            totals->bind(QStringLiteral("T"), t.shown());
            totals->bind(QStringLiteral("M"), t.qtdeM2);
            totals->bind(QStringLiteral("I"), rowIpiOf(items_[k].work, t, doc_.slabDocument));
            totals->bind(QStringLiteral("K"), items_[k].cod1);
            totals->execute();
        }
        step();
    }
    // The items' keys by one statement, in the items' order (a generator never gives a value
    // twice); the items are then copied from their rows with them. A slab document's rows marked
    // "EX" become no item and take no key.
    db::Statement keys(tr_, QStringLiteral(
        "update X_MOVITEMP set I_VENDAS = gen_id(GEN_MOVIMENTO1_ID, 1) where USUARIO = :U%1 order by AMBIENTE, JUNTA, COD1")
                                .arg(doc_.slabDocument ? QStringLiteral(" and (EXCLUIR is null or EXCLUIR <> 'X')") : QString()));
    keys.bind(QStringLiteral("U"), owner_);
    keys.execute();
    // An altered document's new items are what tells its save from an earlier one, should the
    // commit's answer be lost: the highest key is one just drawn.
    if (doc_.mode == QLatin1String("2")) {
        db::Statement drawn(tr_, QStringLiteral("select max(I_VENDAS) from X_MOVITEMP where USUARIO = :U"));
        drawn.bind(QStringLiteral("U"), owner_);
        const QVariant key = drawn.firstRow().value(QStringLiteral("MAX"));
        if (!key.isNull())
            itemKey_ = key.toLongLong();
    }
}

void Run::drawContract() {
    // Drawn in the posting's transaction: a second workstation drawing at the same moment waits for
    // this one to end (or tries again), so no two orders get the same number.
    db::Statement st(tr_, QStringLiteral(
        "update CODIFICADOR set VENDAS = coalesce(VENDAS, 0) + 1 "
        "where CODIGO = (select min(CODIGO) from CODIFICADOR) returning VENDAS"));
    st.execute();
    if (st.affectedRows() != 1)
        throw OrderRefusal(QStringLiteral("O contador de contratos não existe. Verifique a numeração do sistema."));
    result_.contrato = st.value(0).toInt();
}

void Run::writeHeader() {
    const DocumentTotals& t = result_.totals;
    const bool isNew = doc_.mode == QLatin1String("1");
    QList<QPair<QString, QVariant>> v;
    v << qMakePair(QStringLiteral("TIPO"), QVariant(doc_.order ? QStringLiteral("2") : QStringLiteral("1")));
    if (doc_.payment != PaymentTerms::None)
        v << qMakePair(QStringLiteral("TIPO_V"),
                       QVariant(doc_.payment == PaymentTerms::Cash ? QStringLiteral("1") : QStringLiteral("2")));
    v << qMakePair(QStringLiteral("CODCLI"), QVariant(QString::number(doc_.customer)))
      << qMakePair(QStringLiteral("NOMCLI"), QVariant(doc_.customerName));
    if (isNew || doc_.order)
        v << qMakePair(QStringLiteral("DATA"), QVariant(doc_.date));
    if (result_.contrato)
        v << qMakePair(QStringLiteral("CONTRATO"), QVariant(*result_.contrato));
    const QString formCode = doc_.payment == PaymentTerms::Cash ? doc_.cashForm
                             : doc_.payment == PaymentTerms::Instalments ? doc_.instalmentForm : QString();
    v << qMakePair(QStringLiteral("VENDEDOR"), QVariant(doc_.sellerName))
      << qMakePair(QStringLiteral("REP_COM"), QVariant(doc_.sellerName))
      << qMakePair(QStringLiteral("ARQUITETO"), QVariant(doc_.architectName))
      << qMakePair(QStringLiteral("COLOCADOR"), QVariant(doc_.marketing))
      << qMakePair(QStringLiteral("ENTREGA"), QVariant(QDate::currentDate()))
      << qMakePair(QStringLiteral("OBS"), QVariant(doc_.obs))
      << qMakePair(QStringLiteral("DESCONTO"), QVariant(text::roundMoney(doc_.discount)))
      << qMakePair(QStringLiteral("IND_COMARQ"), QVariant(doc_.architectPercent))
      << qMakePair(QStringLiteral("IPI"), QVariant(t.ipi))
      << qMakePair(QStringLiteral("VALOR"), QVariant(t.totalGeral))
      << qMakePair(QStringLiteral("SITUACAO"),
                   QVariant(doc_.labourAmount == 0 ? QStringLiteral("Não Terceirizado") : QString()))
      << qMakePair(QStringLiteral("TIPO_PGTO"), textOrNull(formCode))
      << qMakePair(QStringLiteral("COMISSAO_ARQ"), QVariant(t.documentRt))
      << qMakePair(QStringLiteral("CF"), QVariant(text::roundMoney(result_.totalParcelas - result_.totalGeral)))
      << qMakePair(QStringLiteral("COMISSAO_VEN"), QVariant(t.commission))
      << qMakePair(QStringLiteral("OBRA"), QVariant(doc_.address.obra))
      << qMakePair(QStringLiteral("ENDERECO"), QVariant(doc_.address.endereco))
      << qMakePair(QStringLiteral("COMPLEMENTO"), QVariant(doc_.address.complemento))
      << qMakePair(QStringLiteral("BAIRRO"), QVariant(doc_.address.bairro))
      << qMakePair(QStringLiteral("CIDADE"), QVariant(doc_.address.cidade))
      << qMakePair(QStringLiteral("UF"), QVariant(doc_.address.uf))
      << qMakePair(QStringLiteral("TELEFONE"), QVariant(doc_.address.telefone))
      << qMakePair(QStringLiteral("CEP"), QVariant(doc_.address.cep))
      << qMakePair(QStringLiteral("CONTATO"), QVariant(doc_.address.contato))
      << qMakePair(QStringLiteral("ENGENHEIRO"), QVariant(doc_.address.email))
      << qMakePair(QStringLiteral("CT_ENTREGA"), QVariant(QStringLiteral("0")))
      << qMakePair(QStringLiteral("PRENTREGA"), QVariant(doc_.deliveryTerm));
    if (doc_.allItemsPercent > 0)
        v << qMakePair(QStringLiteral("MAODEOBRAS"), QVariant(doc_.allItemsPercent));
    v << qMakePair(QStringLiteral("USUARIO"), QVariant(doc_.userName));
    // The stock setting the order's items took their stock under, which its deletion and exchange
    // follow whatever the setting is then.
    v << qMakePair(QStringLiteral("ESTOQUE_NFE"), stock_ ? QVariant(stock_->setting()) : QVariant());
    // A slab document records that its VALOR and rows count the IPI its items keep beside their totals.
    // One saved again as an earlier version stored it keeps no mark.
    if (doc_.slabDocument)
        v << qMakePair(QStringLiteral("ID"), QVariant(QStringLiteral("1")));
    if (doc_.slabDocument && !keptAsStored_)
        v << qMakePair(QStringLiteral("IPI_ITENS"), QVariant(QString::fromLatin1(kSlabIpiCounted)));
    if (isNew) {
        // A copy joins the family of the document it was made from; any other new document starts
        // its own, as its version 0.
        const std::optional<quotecopy::FamilyPlace> place =
            doc_.copyOf > 0 ? std::optional(quotecopy::familyPlace(tr_, doc_.copyOf)) : std::nullopt;
        result_.codigo = static_cast<int>(tr_.genId(QStringLiteral("GEN_MOVIMENTO_ID")));
        const int family = place ? place->number : result_.codigo;
        const int position = place ? place->version : 0;
        result_.stored = DocumentState{doc_.order ? QStringLiteral("2") : QStringLiteral("1"), 0};
        v << qMakePair(QStringLiteral("CODIGO"), QVariant(result_.codigo))
          << qMakePair(QStringLiteral("VERSAO"), QVariant(0))
          << qMakePair(QStringLiteral("N_ORIGEM"), QVariant(family))
          << qMakePair(QStringLiteral("S_ORIGEM"), QVariant(position))
          << qMakePair(QStringLiteral("ORC_ORIGEM"), QVariant(QStringLiteral("%1/%2").arg(family).arg(position)));
        db::Statement st(tr_, insertText(QStringLiteral("MOVIMENTO"), namesOf(v)));
        bindAll(st, v);
        st.execute();
    } else {
        result_.codigo = doc_.codigo;
        db::Statement st(tr_, updateText(QStringLiteral("MOVIMENTO"), namesOf(v), QStringLiteral("CODIGO = :CODIGO")));
        bindAll(st, v);
        st.bind(QStringLiteral("CODIGO"), doc_.codigo);
        st.execute();
        if (st.affectedRows() != 1)
            throw OrderRefusal(documentGone(doc_.codigo));
    }
}

// The quantities an item is stored with, as its stock is measured: the pieces in the column's two
// decimals (rid of float noise first), the area in three.
double storedQuantity(double qtde) { return text::roundHalfAwayFromZero(text::roundHalfAwayFromZero(qtde, 4), 2); }
double storedArea(double qtdeM2) { return text::roundHalfAwayFromZero(qtdeM2, 3); }

void Run::readStockSetting() {
    taken_.assign(items_.size(), StockMove{});
    if (!doc_.order || doc_.slabDocument)
        return;
    // Each item's product takes, by the rule the deletion and the exchange give back by, what the
    // item holds as stored; a product not in the register when the items were read takes nothing.
    stock_ = std::make_unique<OrderStock>(tr_, false);
    for (std::size_t k = 0; k < items_.size(); ++k)
        if (items_[k].productCode != 0)
            taken_[k] = stock_->toTake(items_[k].productLine,
                                       StockItem{{}, {}, storedQuantity(items_[k].qtde),
                                                 storedArea(result_.totals.items[k].qtdeM2), {}, std::nullopt});
}

void Run::writeItems(const std::function<void()>& concluding) {
    if (doc_.mode == QLatin1String("2")) {
        if (doc_.slabDocument)
            listedBefore_ = slabsHeldBy(tr_, result_.codigo);
        db::Statement del(tr_, QStringLiteral("delete from MOVIMENTO1 where N_VENDAS = :N"));
        del.bind(QStringLiteral("N"), result_.codigo);
        del.execute();
    }
    // Each work row becomes an item; the work row's own columns are copied by the database, but its
    // total, which is stored without the IPI a slab document's row shows beside it. The item records
    // what it takes from its product's stock.
    db::Statement st(tr_, QStringLiteral(
        "insert into MOVIMENTO1 (I_VENDAS, N_VENDAS, TIPO, DATA, VENDEDOR, CODCLI, N_FABRICANTE, COD_PRODUTO, "
        "DESCRICAO, DESCRICAO1, MARCA, QTDE, QTDE_M2, UM, UN, ICMS, TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, "
        "PRECO_PRAZO, TOTAL_VISTA, TOTAL_PRAZO, GL, DESCONTO, COMPRIMENTO, LARGURA, AMBIENTE, MAODEOBRA, GRUPO, "
        "COMISSAO_VISTA, COMISSAO_PRAZO, TIPO_ITEM, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
        "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, ID, BAIXA_SALDO, BAIXA_PREV) "
        "select I_VENDAS, :N, :TIPO, :DATA, :VENDEDOR, :CODCLI, N_FABRICANTE, COD_PRODUTO, "
        "DESCRICAO, DESCRICAO1, MARCA, :QTDE, :QTDE_M2, UM, UN, :ICMS, round(TOTAL_ICMS, 4), "
        "PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, :TV, TOTAL_PRAZO, GL, DESCONTO, COMPRIMENTO, LARGURA, "
        "AMBIENTE, MAODEOBRA, GRUPO, :C, :C, LINHA, PR_FRETE, PR_ICMS_D, PR_CUSTO_PRODUCAO, PR_CUSTO_FIXO, "
        "PR_CUSTO_INSUMOS, PR_GANHO_LIQ, PR_CUSTO, JUNTA, ITEM_SERV, ACRES_SOMADO, :ID, :BS, :BP "
        "from X_MOVITEMP where COD1 = :K and USUARIO = :U"));
    st.bind(QStringLiteral("N"), result_.codigo);
    st.bind(QStringLiteral("TIPO"), doc_.order ? QStringLiteral("2") : QStringLiteral("1"));
    st.bind(QStringLiteral("DATA"), doc_.date);
    st.bind(QStringLiteral("VENDEDOR"), doc_.sellerName);
    st.bind(QStringLiteral("CODCLI"), QString::number(doc_.customer));
    st.bind(QStringLiteral("C"), result_.totals.commission);
    st.bind(QStringLiteral("U"), owner_);
    st.bind(QStringLiteral("ID"), doc_.slabDocument ? QVariant(QStringLiteral("1")) : QVariant());
    for (std::size_t k = 0; k < items_.size(); ++k) {
        st.bind(QStringLiteral("K"), items_[k].cod1);
        st.bind(QStringLiteral("TV"), result_.totals.items[k].totalVista);
        st.bind(QStringLiteral("ICMS"), keptAsStored_ ? storedItemIpi_.value(items_[k].cod1)
                                                      : rowIpiOf(items_[k].work, result_.totals.items[k], doc_.slabDocument));
        st.bind(QStringLiteral("QTDE"), storedQuantity(items_[k].qtde));
        st.bind(QStringLiteral("QTDE_M2"), storedArea(result_.totals.items[k].qtdeM2));
        st.bind(QStringLiteral("BS"), taken_[k].saldo);
        st.bind(QStringLiteral("BP"), taken_[k].salprev);
        st.execute();
        step();
    }
    if (concluding)
        concluding();
}

void Run::moveStock() {
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (stock_ && !taken_[k].isNone() && !stock_->move(items_[k].productCode, taken_[k], -1))
            requireProduct(items_[k].productCode);
        step();
    }
}

void Run::moveSlabs() {
    SlabMoves moves;
    moves.document = result_.codigo;
    moves.order = doc_.order;
    moves.listedBefore = listedBefore_;
    for (const PostedItem& item : items_)
        moves.kept << item.slabNumber;
    orders_products::moveSlabs(tr_, moves);
    // The items marked "EX" are gone from the document, and from the user's list with it.
    db::Statement st(tr_, QStringLiteral("delete from X_MOVITEMP where USUARIO = :U and EXCLUIR = 'X'"));
    st.bind(QStringLiteral("U"), owner_);
    st.execute();
    step(static_cast<int>(items_.size()));
}

void Run::rewritePaymentColumns() {
    const QString formCode = doc_.payment == PaymentTerms::Cash ? doc_.cashForm
                             : doc_.payment == PaymentTerms::Instalments ? doc_.instalmentForm : QString();
    db::Statement st(tr_, QStringLiteral(
        "update MOVIMENTO set TIPO_V = coalesce(:V, TIPO_V), TIPO_PGTO = :P where CODIGO = :C"));
    st.bind(QStringLiteral("V"), doc_.payment == PaymentTerms::None ? QVariant()
                                 : QVariant(doc_.payment == PaymentTerms::Cash ? QStringLiteral("1") : QStringLiteral("2")));
    st.bind(QStringLiteral("P"), textOrNull(formCode));
    st.bind(QStringLiteral("C"), doc_.codigo);
    st.execute();
    if (st.affectedRows() != 1)
        throw OrderRefusal(documentGone(doc_.codigo));
    result_.codigo = doc_.codigo;
}

void Run::deleteReceivables() {
    for (const char* table : {"COMISSOES", "COMIARQ"}) {
        db::Statement st(tr_, QStringLiteral("delete from %1 where C_VENDA = :C").arg(QLatin1String(table)));
        st.bind(QStringLiteral("C"), doc_.codigo);
        st.execute();
    }
    // Only instalments still owed whole go; a payment or a write-off committed at another workstation
    // since the check above keeps its row and stops the redo.
    db::Statement st(tr_, QStringLiteral("delete from CONTASR where C_VENDA = :C and coalesce(VALOR_PG, 0) = 0 "
                                         "and coalesce(HIST_PGTO, '0') <> '1' and coalesce(CARTORIO, 0) = 0"));
    st.bind(QStringLiteral("C"), doc_.codigo);
    st.execute();
    checkNothingPaid();
}

void Run::writeReceivables() {
    if (!doc_.order || doc_.payment == PaymentTerms::None)
        return;
    const bool byInstalments = doc_.payment == PaymentTerms::Instalments;
    const CommissionSplit& split = split_;
    db::Statement receivable(tr_, QStringLiteral(
        "insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, VALOR_PG, HIST_PGTO, "
        "FPGTO, SEQU, TIPO) values (gen_id(GEN_CONTASR_ID, 1), :VENDA, :CLI, :NOME, :DTLAN, :DTVEN, :VALOR, 0, '0', "
        ":FPGTO, :SEQU, :TIPO) returning CODIGO"));
    // Every commission row names the instalment it is paid with and is pending until the receipt
    // that settles that instalment releases it: the down payment's and the cash sale's too.
    db::Statement seller(tr_, QStringLiteral(
        "insert into COMISSOES (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, "
        "ARQUITETO, VALOR, ENTREGA, OBS, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO, CODCONTASR) values "
        "(gen_id(GEN_COMISSOES_ID, 1), '2', :VENDA, 0, :CODCLI, :NOME, :DATA, :CODVEN, :VENDEDOR, :REP, :ARQ, :VALOR, "
        ":ENTREGA, :OBS, :DESCONTO, :SHARE, :VENC, '0', :PARCELA)"));
    db::Statement architect(tr_, QStringLiteral(
        "insert into COMIARQ (CODIGO, TIPO, C_VENDA, C_PARCELA, CODCLI, NOMCLI, DATA, CODVEN, VENDEDOR, REP_COM, "
        "ARQUITETO, VALOR, ENTREGA, DESCONTO, COMISSAO_ARQ, DATA_VENCIMENTO, HIST_PGTO, CODCONTASR) values "
        "(gen_id(GEN_COMIARQ_ID, 1), '2', :VENDA, 0, :CODCLI, :NOME, :DATA, :CODVEN, :VENDEDOR, :REP, :ARQ, :VALOR, "
        ":ENTREGA, :DESCONTO, :SHARE, :VENC, '0', :PARCELA)"));
    const QDate today = QDate::currentDate();
    for (db::Statement* st : {&receivable, &seller, &architect}) {
        st->bind(QStringLiteral("VENDA"), result_.codigo);
        st->bind(QStringLiteral("NOME"), doc_.customerName);
    }
    receivable.bind(QStringLiteral("CLI"), doc_.customer);
    receivable.bind(QStringLiteral("DTLAN"), doc_.date);
    for (db::Statement* st : {&seller, &architect}) {
        st->bind(QStringLiteral("CODCLI"), QString::number(doc_.customer));
        st->bind(QStringLiteral("DATA"), doc_.date);
        st->bind(QStringLiteral("REP"), doc_.sellerName);
        st->bind(QStringLiteral("ARQ"), doc_.architectName);
        st->bind(QStringLiteral("VALOR"), result_.totalGeral);
        st->bind(QStringLiteral("ENTREGA"), today);
        st->bind(QStringLiteral("DESCONTO"), text::roundMoney(doc_.discount));
    }
    seller.bind(QStringLiteral("CODVEN"), doc_.sellerCode);
    seller.bind(QStringLiteral("VENDEDOR"), doc_.sellerName);
    seller.bind(QStringLiteral("OBS"), doc_.obs);
    architect.bind(QStringLiteral("CODVEN"), doc_.architectCode);
    architect.bind(QStringLiteral("VENDEDOR"), doc_.architectName);

    auto write = [&](const QDate& due, double value, const QString& form, int sequ, const char* tipo,
                     const CommissionShare& share) {
        receivable.bind(QStringLiteral("DTVEN"), due);
        receivable.bind(QStringLiteral("VALOR"), value);
        receivable.bind(QStringLiteral("FPGTO"), textOrNull(form));
        receivable.bind(QStringLiteral("SEQU"), sequ);
        receivable.bind(QStringLiteral("TIPO"), QString::fromLatin1(tipo));
        receivable.execute();
        const int instalment = receivable.value(0).toInt();
        seller.bind(QStringLiteral("SHARE"), share.seller);
        seller.bind(QStringLiteral("VENC"), due);
        seller.bind(QStringLiteral("PARCELA"), instalment);
        seller.execute();
        // A slab document without an architect owes no architect anything: no row.
        if (doc_.slabDocument && doc_.architectName.isEmpty())
            return;
        architect.bind(QStringLiteral("SHARE"), share.architect);
        architect.bind(QStringLiteral("VENC"), due);
        architect.bind(QStringLiteral("PARCELA"), instalment);
        architect.execute();
    };
    if (!byInstalments) {
        write(doc_.date, result_.totalGeral, doc_.cashForm, 99, "3", *split.cash);
        return;
    }
    if (split.downPayment)
        write(doc_.date, text::roundMoney(doc_.downPayment), doc_.downPaymentKind, 0, "1", *split.downPayment);
    for (std::size_t k = 0; k < instalments_.size(); ++k)
        write(instalments_[k].vencimento, instalments_[k].valor, doc_.instalmentForm, instalments_[k].parcela, "0",
              split.instalments[k]);
}

bool Run::chequesOffered() {
    if (doc_.mode == QLatin1String("3") || !params_.chequesWithOrder() || !doc_.order || doc_.jaGravado)
        return false;
    const QString form = doc_.payment == PaymentTerms::Cash ? doc_.cashForm
                         : doc_.payment == PaymentTerms::Instalments ? doc_.instalmentForm : QString();
    const auto code = wholeNumber(form);
    if (!code)
        return false;
    db::Statement st(tr_, QStringLiteral("select PLCONC from TABDESH where CODIGO = :C"));
    st.bind(QStringLiteral("C"), *code);
    st.openCursor();
    const bool cheques = st.fetch() && st.value(0).toString().trimmed() == QLatin1String("X");
    st.closeCursor();
    return cheques;
}

PostingResult Run::go(Scope scope, const OrderPosting::BeforeCommit& beforeCommit,
                      const std::function<void()>& concluding) {
    const bool redo = doc_.mode == QLatin1String("3");
    if (!isOrderMode(doc_.mode) && !redo)
        throw OrderRefusal(QStringLiteral("Não há documento em edição para gravar."));
    params_ = readOrderParameters(tr_);

    // Every check first: nothing is written until the document has passed them all.
    if (scope != Scope::Totals) {
        // The slab window asks for the deadline and the payment before it looks at the customer.
        if (doc_.slabDocument)
            checkPaymentAndAddress();
        checkCustomer();
        if (!doc_.slabDocument)
            checkPaymentAndAddress();
    }
    if (redo) {
        readStoredTotals();
    } else {
        // An updated copy takes today's prices before anything is computed from its items; rolled
        // back with the rest when the posting does not go through.
        if (doc_.mode == QLatin1String("1") && doc_.copyOf > 0 && doc_.repriceCopy)
            quotecopy::repriceWorkRows(tr_, owner_);
        readItems();
        total_ = 7 * static_cast<int>(items_.size());
        computeTotals();
    }
    readInstalments();
    step(static_cast<int>(items_.size()));
    if (scope == Scope::Totals)
        return result_;
    // A redo keeps the discount and the architect's percentage the order was stored with.
    if (!redo)
        checkLimits();
    checkPaymentTerms();
    if (doc_.order && doc_.payment != PaymentTerms::None)
        split_ = splitCommissions(result_.totals.commission, result_.totals.documentRt, result_.totalGeral,
                                  doc_.payment == PaymentTerms::Instalments, doc_.downPayment,
                                  static_cast<int>(instalments_.size()));
    if (redo && doc_.refazPagamento)
        checkNothingPaid();
    // A stored document is saved over only as its window loaded it.
    if (doc_.mode != QLatin1String("1"))
        checkStoredState(scope);
    if (scope == Scope::Checked)
        return result_;

    if (redo) {
        rewritePaymentColumns();
        step(4 * static_cast<int>(items_.size()));
    } else {
        rewriteWorkRows();
        if (doc_.mode == QLatin1String("2") && doc_.order && !doc_.jaGravado)
            drawContract();
        readStockSetting();
        writeHeader();
        writeItems(concluding);
        // The header's update holds the document against another workstation's save until this
        // one ends, so the slabs it holds are those the last save left it.
        if (doc_.slabDocument)
            moveSlabs();
        else
            moveStock();
    }
    // Rewritten, the order's receivables take their commission rows' states from what they are now,
    // and so do other orders' rows that named those it had.
    QList<receivables::CommissionDay> commissionDays;
    if (redo && doc_.refazPagamento) {
        commissionDays = receivables::commissionDaysOfOrder(tr_, doc_.codigo);
        deleteReceivables();
    }
    if (!redo || doc_.refazPagamento)
        writeReceivables();
    if (!commissionDays.isEmpty())
        receivables::decideCommissionRows(tr_, commissionDays + receivables::commissionDaysOfOrder(tr_, doc_.codigo));
    step(static_cast<int>(items_.size()));
    // The slabs already missing from the stock, which the window measures a later return to
    // reservation against, whatever kind of save this was: a payment redo moves no slab.
    if (doc_.slabDocument)
        result_.slabsMissing = slabsMissingFromStock(tr_, result_.codigo);
    result_.offerCheques = chequesOffered();
    if (beforeCommit)
        beforeCommit(tr_, result_);
    tr_.commit();
    step(total_);
    return result_;
}

PostingResult Run::revalue() {
    params_ = readOrderParameters(tr_);
    readItems();
    computeTotals();
    db::Statement st(tr_, kRowTotals);
    st.bind(QStringLiteral("U"), owner_);
    // Run at every item the window confirms: only the rows that hold other totals are written.
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const ItemTotal& t = result_.totals.items[k];
        if (rowHolds(items_[k], t, doc_.slabDocument))
            continue;
        st.bind(QStringLiteral("T"), t.shown());
        st.bind(QStringLiteral("M"), t.qtdeM2);
        st.bind(QStringLiteral("I"), rowIpiOf(items_[k].work, t, doc_.slabDocument));
        st.bind(QStringLiteral("K"), items_[k].cod1);
        st.execute();
    }
    tr_.commit();
    return result_;
}

} // namespace

bool incompleteCustomerRegister(const QString& cpf) {
    static const QStringList incomplete = {QStringLiteral("000.000.000-00"), QStringLiteral("00.000.000/0000-00"),
                                           QStringLiteral("11.111.111/1111-11"), QStringLiteral("111.111.111-11")};
    return incomplete.contains(cpf.trimmed());
}

OrderPosting::OrderPosting(db::Database& database, int owner) : database_(database), owner_(owner) {}

PostingResult OrderPosting::attempt(const PostingDocument& document, std::optional<UnansweredPosting>& unanswered) {
    db::Transaction tr(database_, db::TransactionParams::posting(), db::EndAction::Rollback);
    tr.keepStatementsPrepared();   // the window posts, previews and revalues the same statements again and again
    Run run(tr, owner_, document, progress_);
    try {
        return run.go(Scope::Posted, beforeCommit_, concluding_);
    } catch (const db::Error& e) {
        if (e.isOutcomeUnknown())
            unanswered = run.sent();
        throw;
    }
}

PostingResult OrderPosting::settle(const PostingDocument& document, const UnansweredPosting& unanswered) {
    const QString what = document.order ? QStringLiteral("pedido") : QStringLiteral("orçamento");
    const int number = unanswered.result.codigo;
    const auto told = [](const QString& text) {
        // Still a lost connection, told in the program's words.
        return db::Error(text, {isc_net_read_err}, -902);
    };
    const QString lost = QStringLiteral("A conexão com o servidor caiu enquanto o %1 era gravado. ").arg(what);
    // A new document is found by its number, an altered one by an item's key drawn for it; a payment
    // redo draws nothing of its own to look for, and is known unstored only while the document
    // keeps the version it was loaded with.
    std::optional<bool> stored;
    try {
        shell::retryWhileLocked(retry_, QString(), [&] {
            // Read committed, reading only the last committed version: a row the lost transaction
            // still holds on the server (until the server sees the connection gone) is waited for.
            db::Transaction look(database_, db::TransactionParams::posting(), db::EndAction::Rollback);
            const auto found = [&](const QString& sql, const QVariant& key) {
                db::Statement st(look, sql);
                st.bind(QStringLiteral("K"), key);
                if (st.hasParam(QStringLiteral("C")))
                    st.bind(QStringLiteral("C"), number);
                return !st.firstRow().isEmpty();
            };
            if (document.mode == QLatin1String("1"))
                stored = found(QStringLiteral("select CODIGO from MOVIMENTO where CODIGO = :K"), number);
            else if (document.mode == QLatin1String("2") && unanswered.itemKey)
                stored = found(QStringLiteral("select I_VENDAS from MOVIMENTO1 where I_VENDAS = :K and N_VENDAS = :C"),
                               *unanswered.itemKey);
            else if (document.loaded && found(QStringLiteral("select CODIGO from MOVIMENTO where CODIGO = :C "
                                                             "and coalesce(VERSAO, 0) = :K"),
                                              document.loaded->version))
                stored = false;   // the save raises the version first: still as loaded, it was not stored
            look.rollback();
        });
    } catch (const db::Error&) {
        stored.reset();   // the server is still out of reach, or the rows stay held
    }
    if (!stored)
        throw told(lost + QStringLiteral("Não foi possível conferir se ele foi gravado: antes de gravar de novo, "
                                         "consulte o documento %1 (em Consulta de Pedidos) e veja se está lá como "
                                         "foi feito.").arg(number));
    if (!*stored)
        throw told(lost + QStringLiteral("O sistema se conectou outra vez e conferiu: nada dele foi gravado. Grave-o "
                                         "de novo."));
    PostingResult result = unanswered.result;
    result.storedDespiteLoss =
        lost + (result.contrato ? QStringLiteral("O sistema se conectou outra vez e conferiu: o %1 %2 (contrato %3) foi "
                                                 "gravado. Não o grave de novo.").arg(what).arg(number).arg(*result.contrato)
                                : QStringLiteral("O sistema se conectou outra vez e conferiu: o %1 %2 foi gravado. Não o "
                                                 "grave de novo.").arg(what).arg(number));
    return result;
}

PostingResult OrderPosting::preview(const PostingDocument& document, bool withChecks) {
    // Whatever a run does on its way (an updated copy re-priced) ends with the rollback.
    db::Transaction tr(database_, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    tr.keepStatementsPrepared();
    Run run(tr, owner_, document, {});
    return run.go(withChecks ? Scope::Checked : Scope::Totals);
}

PostingResult OrderPosting::revalue(const PostingDocument& document) {
    db::Transaction tr(database_, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    tr.keepStatementsPrepared();
    Run run(tr, owner_, document, {});
    return run.revalue();
}

PostingResult OrderPosting::post(const PostingDocument& document) {
    PostingResult result;
    std::optional<UnansweredPosting> unanswered;
    try {
        shell::retryWhileLocked(retry_,
                                QStringLiteral("Não foi possível gravar o documento: outra estação está gravando os mesmos "
                                               "produtos ou o mesmo contador. Nada foi gravado; tente de novo em instantes."),
                                [&] { result = attempt(document, unanswered); });
    } catch (const db::Error& e) {
        if (!e.isOutcomeUnknown() || !unanswered)
            throw;
        return settle(document, *unanswered);
    }
    return result;
}

} // namespace orders_products
