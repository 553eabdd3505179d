#pragma once

// The printed quotes of an order window, one print model each: model 1 (TF_Impedido), model 2
// (TF_Impedido_a), models 3 to 6 (TF_Impedido_b, TF_impedido_c, TF_impedido_d, TF_Impedido_e)
// and the Letter layout for dot-matrix printers (TF_Impedido_im). They share one frame: the quote
// heading, the customer block, the rooms with their items and sub-totals, the closing block with
// the totals, texts and signatures, and the footer.

#include "order_printing/OrderPrintForm.h"
#include "order_printing/PrintedBlocks.h"

#include <functional>

namespace report {
class Band;
}

namespace order_printing {

// The frame of the quotes; each model picks its blocks. A quote of another window (the slab
// window's) derives from it too and adds what it alone has.
class QuotePrintForm : public OrderPrintForm {
protected:
    QuotePrintForm(PrintedOrder order, db::Transaction& transaction, const QString& formName, Paper paper = Paper::A4);

    // The customer blocks of the models.
    enum class CustomerBlock {
        Model1,    // the customer with the document's address and the architect
        Full,      // the customer, then the work site (models 2, 4, 5 and the dot-matrix quote)
        Compact,   // the customer alone (model 3)
        Model6,    // a short customer part and the work site
        Sets,      // the person responsible and the work site (the quote by sets)
    };
    struct CustomerSpec {
        CustomerBlock block = CustomerBlock::Full;
        double heightUnits = 181;        // with the work site
        bool honourNoSite = true;        // option 30 leaves the work site out
        QString emailCaption = QStringLiteral("E-mail:");
        QString complementCaption;       // a caption of its own for the site's complement; appended when empty
        bool workSite = true;            // false: the customer alone, whatever option 30 says
    };

    struct ClosingSpec {
        QStringList defaultNotes;        // the notes box when the shop has no quote text
        QFont notesFont;
        bool paymentText = true;         // TEXTOS.COND_PGTO beside the delivery term
        bool phrase = true;              // PARAM.FRASE under the observations
        bool weight = false;             // "PESO:" with the document's weight
        bool honourOption13 = true;
        QString descontoCaption = QStringLiteral("(-)Desconto.................:");
        QString ipiCaption = QStringLiteral("(+)IPI..........................:");
        QString totalCaption = QStringLiteral("Valor Total...........R$:");
        bool ipiShown = false;           // decided by the model from the window's amounts
        bool notes = true;               // the notes box at the left of the totals
        double height = 27;              // of the summary band, the totals box 3 less
        // What a form adds to the summary band, given where the totals box's lines end.
        std::function<void(report::Band& summary, const QRectF& totals, double linesEnd)> extra;
    };

    // The heading of models 2 to 6: typist (or the given first line), kind, number and validity;
    // date, print date and time, page number.
    blocks::HeaderSpec quoteHeader(const QColor& background, const blocks::HeaderLine& firstLine, bool keepNameOnPrePrinted = false);
    void addCustomer(const CustomerSpec& spec);
    void addItems(ItemLayout layout, double lineUnits = 20, double nameSize = 12);
    void addClosing(const ClosingSpec& spec);
    void addModel1Closing();
    void addObservation(report::Band& summary, const QFont& font);
    // Heading, customer with the work site and items of the models with measures (4, 5 and the
    // dot-matrix quote, which keeps the company's name on pre-printed paper).
    void addMeasuredQuote(ItemLayout layout, const QColor& background, const QString& complementCaption,
                          bool keepNameOnPrePrinted = false);
    ClosingSpec standardClosing();

    static QStringList defaultQuoteNotes();
};

class TF_Impedido : public QuotePrintForm {
public:
    TF_Impedido(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impedido_a : public QuotePrintForm {
public:
    TF_Impedido_a(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impedido_b : public QuotePrintForm {
public:
    TF_Impedido_b(PrintedOrder order, db::Transaction& transaction);
};

class TF_impedido_c : public QuotePrintForm {
public:
    TF_impedido_c(PrintedOrder order, db::Transaction& transaction);
};

class TF_impedido_d : public QuotePrintForm {
public:
    TF_impedido_d(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impedido_e : public QuotePrintForm {
public:
    TF_Impedido_e(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impedido_im : public QuotePrintForm {
public:
    TF_Impedido_im(PrintedOrder order, db::Transaction& transaction);
};

} // namespace order_printing
