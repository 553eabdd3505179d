/*
 * Reads the company's row and draws its heading. The two steps meet in PrintedCompany:
 * readPrintedCompany fills it inside the caller's transaction, and addCompanyHeading later needs
 * no database.
 */
#include "accounts_payables/PayablesPrintParts.h"

#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Picture.h"
#include "platform/report/TextItems.h"

namespace accounts_payables {

PrintedCompany readPrintedCompany(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral("select first 1 NOME, ENDERECO, CNPJ, BAIRRO, CIDADE, ESTADO, LOGO "
                                        "from EMPRESA order by CODIGO"));
    st.openCursor();
    PrintedCompany c;
    // With no EMPRESA row the struct stays as constructed, with empty texts and an empty logo, so
    // the heading prints neither picture nor name and no error is raised.
    if (st.fetch())
        c = {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
             st.value(4).toString(), st.value(5).toString(), st.value(6).toByteArray()};
    st.closeCursor();
    return c;
}

void addCompanyHeading(report::Band& band, const PrintedCompany& company, const QRectF& logo, const QRectF& name) {
    auto& picture = band.addNamed<report::Picture>(QStringLiteral("imgLogo"), logo);
    picture.setStretch(true);
    picture.setKeepAspectRatio(true);
    if (!company.logo.isEmpty())
        picture.setData(company.logo);   // an unreadable picture holds nothing and prints nothing
    band.addNamed<report::Label>(QStringLiteral("lblEmpresa"), name, company.nome).setFont(printFont(12, true));
}

} // namespace accounts_payables
