#pragma once

// What the quotes, confirmations and companion sheets of an order window print, taken from the
// window once when a form is created: the document, its customer, seller and architect rows, its
// totals, instalments and print switches, the parameters and texts, and the company. The forms
// read nothing else of the window, so any order window that fills this can print them.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QVector>

namespace db {
class Transaction;
}

namespace order_printing {

// The print switches of the order window ("Ocultar:" and the logo box), ticked from the option
// string when the window opens and changeable by the user.
struct PrintSwitches {
    bool totalPorItem = false;   // "Tot.p/Item": no line totals
    bool unidade = false;        // "Und.": no unit column
    bool m2 = false;             // "M2": no square metres
    bool quantidades = false;    // "Qtdes": no quantities
    bool valorUnitario = false;  // "V. Unit.": no unit prices
    bool texto = false;          // "Texto": no conditions box
    bool semLogo = false;        // "Não Imprimir Logomarca"
    bool medidas = false;        // "Medidas": no length and width (the slab window's)
};

struct Instalment {
    QString parcela;   // its number, as text
    QDate vencimento;
    double valor = 0;
};

// The company row: the heading and footer of every printout.
struct Company {
    QString nome, site, endereco, telefone, cep, bairro, cidade, estado, email, tipo;
    QByteArray logo;   // JPEG, empty when there is none
};

struct PrintedOrder {
    // ---- the document as the window shows it
    bool pedido = false;            // "Pedido" chosen; "Orçamento" otherwise
    QString numero;                 // "Documento:"
    QString data;                   // the document date as typed
    QString clienteDigitado;        // the customer's name as typed (the walk-in customer's name)
    QString vendedor;               // the seller as shown
    QString arquiteto;              // the architect as shown
    QString modalidade;             // the marketing modality as shown
    QString prazoEntrega;           // "Prazo entr.:" as typed
    QString observacao;             // "Obs/Cond. Pgto.:"
    QVariantMap movimento;          // columns of the stored header (MOVIMENTO)
    QVariantMap cliente;            // CLI_* columns of the document's customer; empty when not found
    QVariantMap vendedorRow;        // FUNCIONARIOS columns of the seller
    QVariantMap arquitetoRow;       // ARQUITETO columns of the architect

    // ---- totals as shown
    double totalVendas = 0;         // "Total de Vendas:"
    double desconto = 0;            // "Valor do Desc.:"
    double ipi = 0;                 // "IPI" (the freight in the slab window)
    double totalGeral = 0;          // "Total Geral:"
    double entrada = 0;             // "Entrada:"
    double maoDeObra = 0;           // the document's labour (surcharge) amount
    double comissao = 0;            // "Comissão"
    double comissaoArquiteto = 0;   // "Comissão - Arquiteto (%)" (read by the slab window's forms)

    // ---- payment
    bool aVista = false;            // "A Vista"
    QString formaPagamento;         // the description of the document's payment form; empty when not found
    QVector<Instalment> parcelas;   // in numeric order of their numbers

    PrintSwitches opcoes;

    // ---- parameters and texts
    QString controle;               // PARAM.CONTROLE
    int nvias = 0;                  // header height on pre-printed paper, in 96-per-inch units
    int diasEntrega = 0;            // PARAM.DIAS_ENTREGA
    QString frase;                  // PARAM.FRASE
    QString fichaControle, verColo; // PARAM.FICHA_CONTROLE, PARAM.VERCOLO
    double indiceColocacao = 0;     // PARAM.INDICE_COLOCACAO
    QString textoOrcamento, textoCondPgto, textoPedido;   // TEXTOS

    Company empresa;

    // Position n (from 1) of the option string is 'V'.
    bool option(int position) const;
    QString movimentoText(const char* column) const;
    QString clienteText(const char* column) const;
    QString vendedorText(const char* column) const;
    QString arquitetoText(const char* column) const;
};

// Options of PARAM.CONTROLE the printouts read.
namespace controle {
inline constexpr int kDuasCasas = 9;             // unit prices with two decimals
inline constexpr int kSemDiasUteis = 13;         // delivery term without " Dias Úteis"
inline constexpr int kFormularioPronto = 14;     // pre-printed paper
inline constexpr int kMatricial = 16;            // dot-matrix printouts
inline constexpr int kFonte10 = 17;              // set lines in 10 point
inline constexpr int kEnderecoVendedor = 25;     // footer with the seller's company address
inline constexpr int kSemObra = 30;              // no work site
inline constexpr int kOrcamentoNoPedido = 32;    // confirmations titled "*ORÇAMENTO*"
}

// ---- the rules every printout of an order applies the same way

// "ORÇAMENTO" or "PEDIDO" by the document's type.
QString documentKind(const PrintedOrder& order);
// The customer's name: the name typed in the window for the walk-in customer, the register's
// otherwise.
QString customerName(const PrintedOrder& order);
// CLI_ENDERECO followed by ", " and CLI_NUM when there is a number.
QString customerStreet(const PrintedOrder& order);
// The street (with its number), district, city and state on one line: "street, district - city-UF".
QString customerAddressLine(const PrintedOrder& order);
// The work site's street followed by ", Compl.: " and its complement when there is one.
QString siteStreet(const PrintedOrder& order);
// The company's address line of the footers.
QString companyAddressLine(const Company& company);
// The seller's company address, printed in its place when the option asks.
QString sellerAddressLine(const PrintedOrder& order);
// The footer line: nothing on pre-printed paper; the seller's address when option 25 is on and
// the form reads it; the company's otherwise.
QString footerLine(const PrintedOrder& order, bool sellerAddressAllowed = true);
// The delivery term followed by " Dias Úteis", or alone when option 13 is on and read.
QString deliveryTerm(const PrintedOrder& order, bool honourOption13 = true);
// The number an instalment prints under: "document-count/number" ("1234-3/2").
QString instalmentLabel(const PrintedOrder& order, const Instalment& instalment);
// Instalments in the numeric order of their numbers ("2" before "10"); numbers that are no number
// come after, in text order.
void sortInstalments(QVector<Instalment>& instalments);

// The company row, the parameters and the print texts, as every order window reads them.
void readCompany(db::Transaction& transaction, Company& company);
void readParameters(db::Transaction& transaction, PrintedOrder& order);
void readTexts(db::Transaction& transaction, PrintedOrder& order);
// The seller's, architect's and customer's rows by the keys the window shows.
QVariantMap readSeller(db::Transaction& transaction, const QString& name);
QVariantMap readArchitect(db::Transaction& transaction, const QString& name);
QVariantMap readCustomer(db::Transaction& transaction, const QString& code);
// The description of a payment form of the cash list (PLCON 'X') or of the instalment list.
QString readPaymentForm(db::Transaction& transaction, const QVariant& code, bool cashList);
// The logged user's instalment rows, in numeric order.
QVector<Instalment> readInstalments(db::Transaction& transaction);

} // namespace order_printing
