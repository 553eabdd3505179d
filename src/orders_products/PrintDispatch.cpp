/*
 * Turns the print parameters into lists of form names without touching the database or the screen.
 * One function plans for the order window, another for the slab window, and a third words the
 * message for a plan that came out empty. Both planners fill documents only while pedidoParam is
 * "1", but decide companions outside that switch, so a plan can hold companions and no documents.
 */
#include "orders_products/PrintDispatch.h"

#include "platform/text/Format.h"

namespace orders_products {

namespace {

bool on(const QString& flag) { return flag == QLatin1String("1"); }

} // namespace

PrintPlan printPlan(const PrintSettings& s) {
    PrintPlan plan;
    const bool dotMatrix = text::flagIs(s.controle, 16, QLatin1Char('V'));
    bool isNumber = false;
    const int model = s.model.toString().trimmed().toInt(&isNumber);
    const bool knownModel = isNumber && model >= 1 && model <= 6;
    if (on(s.pedidoParam)) {
        plan.rooms = true;
        if (!s.pedido) {
            // Indexed by model - 1, which knownModel keeps within the six entries. Model 4 without
            // bySets takes quotes[3], TF_impedido_c; with bySets it is caught before the table and
            // prints TF_Impedido_f.
            static const char* const quotes[] = {"TF_Impedido", "TF_Impedido_a", "TF_Impedido_b",
                                                 "TF_impedido_c", "TF_impedido_d", "TF_Impedido_e"};
            // The dot-matrix printer prints its own quote whatever the model, by sets or not.
            if (dotMatrix)
                plan.documents << QStringLiteral("TF_Impedido_im");
            else if (s.bySets && model == 4)
                plan.documents << QStringLiteral("TF_Impedido_f");
            else if (knownModel)
                plan.documents << QString::fromLatin1(quotes[model - 1]);
        } else {
            if (dotMatrix)
                plan.documents << QStringLiteral("TF_Impevenda_im");
            else if (knownModel)
                plan.documents << QStringLiteral("TF_Impevenda_a");
            // Does not depend on the model: an order with an unknown model still gets this report,
            // which is then the plan's only document.
            if (on(s.conferencia))
                plan.documents << QStringLiteral("TF_Conferencia");
        }
    }
    if (s.right107 && on(s.resumo))
        plan.companions << QStringLiteral("TF_Resumo");
    if (s.pedido) {
        if (on(s.checkL) && s.maoDeObra > 0)
            plan.companions << QStringLiteral("TF_Check_L");
        if (on(s.contrato))
            plan.companions << QStringLiteral("TF_Normas");
        if (on(s.forma))
            plan.companions << QStringLiteral("TF_Conven");
        if (on(s.odProducao))
            plan.companions << QStringLiteral("TF_Contpro");
    }
    return plan;
}

PrintPlan slabPrintPlan(const PrintSettings& s) {
    PrintPlan plan;
    const bool dotMatrix = text::flagIs(s.controle, 16, QLatin1Char('V'));
    bool isNumber = false;
    const int model = s.model.toString().trimmed().toInt(&isNumber);
    // 0 stands for a model that is not a number and matches none of the ranges below.
    const int m = isNumber ? model : 0;
    if (on(s.pedidoParam)) {
        plan.rooms = true;
        QString form;
        // Combinations the table leaves open (a quote of model 6, an order on the dot-matrix
        // printer, model 4 with the delivery manifest on, an unknown model) print no document.
        if (!s.pedido) {
            if (dotMatrix)
                form = QStringLiteral("TF_Impedido_im");
            else if (m >= 1 && m <= 5)
                form = QStringLiteral("TF_Impedido_dd");
        } else if (!dotMatrix) {
            if (m == 1 || m == 3 || (m == 4 && !on(s.romaneio)))
                form = QStringLiteral("TF_Impevenda_dd");
            else if (m == 2)
                form = QStringLiteral("TF_Impevenda_add");
            else if (m == 5 || m == 6)
                form = QStringLiteral("TF_Impevenda");
        }
        // An empty name must stay out of the list, because nothingToPrint counts entries and would
        // take it for a document.
        if (!form.isEmpty())
            plan.documents << form;
    }
    if (s.right107 && on(s.resumo))
        plan.companions << QStringLiteral("TF_Resumod");
    if (s.pedido && on(s.checkL) && s.maoDeObra > 0)
        plan.companions << QStringLiteral("TF_Check_L");
    return plan;
}

// Judges by the two lists alone, so a plan with rooms set but no forms still gets a message. The
// switch is tested before the model is blamed, since with pedidoParam off the model plays no part.
QString nothingToPrint(const PrintSettings& s, const PrintPlan& plan) {
    if (!plan.documents.isEmpty() || !plan.companions.isEmpty())
        return {};
    if (!on(s.pedidoParam))
        return QStringLiteral("Nada foi impresso: a impressão do orçamento/pedido está desligada. Marque \"Impressão do "
                              "Orçamento/Pedido\" na página \"Relatórios do Pedido\" dos Parâmetros do Sistema.");
    return QStringLiteral("Nada foi impresso: nenhum modelo de impressão marcado nos Parâmetros do Sistema imprime este "
                          "documento. Marque um modelo (\"Imp. Orç. Mod.\") na página \"Imp. Orç/Ped\".");
}

} // namespace orders_products
