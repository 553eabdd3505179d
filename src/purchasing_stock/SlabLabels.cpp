/*
 * Turns the system parameters into a list of label layouts and previews each of them over the
 * slabs of one batch. printSlabLabels reads the options and the company's names, hands them to
 * chooseSlabLabels, then lets makeSlabLabels build a sheet for each chosen layout. The sheets
 * share one open query and its read-only transaction, so both stay open until the loop over the
 * layouts has ended.
 */
#include "purchasing_stock/SlabLabels.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/PurchaseDocument.h"
#include "purchasing_stock/SlabLabelReports.h"
#include "purchasing_stock/U_Imp_Belcor.h"
#include "purchasing_stock/U_Impeti.h"
#include "purchasing_stock/U_Impetie.h"
#include "purchasing_stock/U_Impetim.h"
#include "shell/WorkstationSettings.h"

#include <QDir>
#include <QSettings>

namespace purchasing_stock {

namespace {

// Keeps the digits alone, in their order: "12.3/4" gives "1234", and a text without digits gives
// an empty one.
QString digits(const QString& registry) {
    QString out;
    for (const QChar c : registry)
        if (c.isDigit())
            out += c;
    return out;
}

// The match is exact: a lower-case "v", or a "V" with a blank beside it, counts as off.
bool isOn(const QString& flag) { return flag == QLatin1String("V"); }

// The first row of a one-row table, column by column; empty texts when there is none.
QStringList firstRow(db::Transaction& transaction, const QString& sql, int columns) {
    db::Statement st(transaction, sql);
    st.openCursor();
    QStringList values;
    if (st.fetch())
        for (int i = 0; i < columns; ++i)
            values << st.value(i).toString();
    st.closeCursor();
    // A missing row is padded to the full number of columns, so callers can index the list without
    // checking its size.
    while (values.size() < columns)
        values << QString();
    return values;
}

} // namespace

std::vector<SlabLabelLayout> chooseSlabLabels(const SlabLabelOptions& options, const QString& exclusiveRegistry) {
    const QString exclusive = digits(exclusiveRegistry);
    // Without the test for empty, a company with no registry number would equal an exclusive
    // number that is not set, and would get the exclusive layout.
    if (!exclusive.isEmpty() && digits(options.companyRegistry) == exclusive)
        return {SlabLabelLayout::ImpBelcor};
    std::vector<SlabLabelLayout> chosen;
    // The order of this table is the order of the previews; the three ETIQMOD layouts follow it.
    const std::pair<int, SlabLabelLayout> positions[] = {{36, SlabLabelLayout::Impeti},
                                                         {37, SlabLabelLayout::Impetie},
                                                         {38, SlabLabelLayout::Impetin},
                                                         {42, SlabLabelLayout::Impetim}};
    for (const auto& [position, layout] : positions)
        if (text::flagIs(options.controle, position, QLatin1Char('V')))
            chosen.push_back(layout);
    if (isOn(options.etiqMod06))
        chosen.push_back(SlabLabelLayout::EtiquetaImp);
    if (isOn(options.etiqMod07))
        chosen.push_back(SlabLabelLayout::EtiqMod7);
    if (isOn(options.etiqMod08))
        chosen.push_back(SlabLabelLayout::Etiqueta100x17);
    return chosen;
}

bool refusesEmptyBatch(SlabLabelLayout layout) {
    return layout == SlabLabelLayout::EtiquetaImp || layout == SlabLabelLayout::EtiqMod7 ||
           layout == SlabLabelLayout::Etiqueta100x17;
}

QString exclusiveLabelRegistry() {
    return QSettings(shell::settings::file(), QSettings::IniFormat)
        .value(QStringLiteral("Etiquetas/CnpjEtiquetaExclusiva"))
        .toString()
        .trimmed();
}

QString slabLabelLogoFile() {
    return QDir(shell::settings::dataFolder()).filePath(QStringLiteral("Sistema/logoEtiq.jpg"));
}

std::unique_ptr<SlabLabelSheet> makeSlabLabels(SlabLabelLayout layout, db::Query& slabs, const LabelCompany& company,
                                               const QString& logoFile) {
    // Impetin is the one layout that gets NOME1; the others that take a company name get NOME.
    switch (layout) {
    case SlabLabelLayout::Impeti:
        return std::make_unique<TF_Impeti>(slabs, company.nome);
    case SlabLabelLayout::Impetie:
        return std::make_unique<TF_Impetie>(slabs);
    case SlabLabelLayout::Impetin:
        return std::make_unique<TF_Impetin>(slabs, company.nome1);
    case SlabLabelLayout::Impetim:
        return std::make_unique<TF_Impetim>(slabs);
    case SlabLabelLayout::EtiquetaImp:
        return std::make_unique<RelEtiquetaImp>(slabs, company.nome, logoFile);
    case SlabLabelLayout::EtiqMod7:
        return std::make_unique<relEtiqMod7>(slabs, company.nome, logoFile);
    case SlabLabelLayout::Etiqueta100x17:
        return std::make_unique<relEtiqueta100x17duasColunas>(slabs);
    case SlabLabelLayout::ImpBelcor:
        return std::make_unique<TF_Imp_Belcor>(slabs, company.nome);
    }
    // Each layout that chooseSlabLabels can return needs a case above, since printSlabLabels calls
    // preview on the result directly.
    return nullptr;
}

void printSlabLabels(db::Database& database, int batch, QWidget* owner) {
    db::Transaction transaction(database, readOnlyParams());
    // The order of the columns fixes the indexes used below: param[0] is CONTROLE and param[1] to
    // param[3] are the ETIQMOD flags.
    const QStringList param =
        firstRow(transaction, QStringLiteral("SELECT FIRST 1 CONTROLE, ETIQMOD06, ETIQMOD07, ETIQMOD08 FROM PARAM"), 4);
    // The company with the lowest CODIGO counts as the own one.
    const QStringList company =
        firstRow(transaction, QStringLiteral("SELECT FIRST 1 NOME, NOME1, CNPJ FROM EMPRESA ORDER BY CODIGO"), 3);
    const std::vector<SlabLabelLayout> layouts =
        chooseSlabLabels({param[0], param[1], param[2], param[3], company[2]}, exclusiveLabelRegistry());
    if (layouts.empty()) {
        // The click would otherwise do nothing at all.
        ui::Messages::showMessage(kNoLabelModel);
        return;
    }

    db::Query Qy_Chapa(transaction);
    Qy_Chapa.setObjectName(QStringLiteral("Qy_Chapa"));
    Qy_Chapa.setReadOnly(true);
    // CHAPA.ENTRADA holds the key of the batch, CONCHAPA.CODIGO, not that of the purchase
    // document.
    Qy_Chapa.setSql(QStringLiteral("SELECT NUMERO, DESCRICAO, CAVALETE, COMP, ALTURA, NLOTE, SEQU FROM CHAPA "
                                   "WHERE ENTRADA = :E ORDER BY CODIGO"));
    Qy_Chapa.setParam(QStringLiteral("E"), batch);
    Qy_Chapa.open();
    const QString logoFile = slabLabelLogoFile();
    for (const SlabLabelLayout layout : layouts) {
        // Tested for each layout and not once before the loop: with no slabs, the other layouts
        // still open their preview, while each of these shows the warning and is passed over.
        if (refusesEmptyBatch(layout) && Qy_Chapa.isEmpty()) {
            ui::Messages::warning(QStringLiteral("Selecione um Produto para imprimir etiquetas..."));
            continue;
        }
        // The sheet is a temporary, destroyed at the end of this statement, so nothing may hold on
        // to it after preview returns.
        makeSlabLabels(layout, Qy_Chapa, {company[0], company[1]}, logoFile)->preview(owner);
    }
    Qy_Chapa.close();
    transaction.commit();
}

} // namespace purchasing_stock
