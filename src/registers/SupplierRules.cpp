/*
 * Decides and formats what the supplier windows need without a window of its own: whether an entry
 * may be saved, how a deletion is logged and which column values a registry lookup yields. The
 * capitals option comes from a query in the data module's transaction; registryColumns() takes it
 * as a plain flag, so a caller reads it first and passes it on.
 */
#include "registers/SupplierRules.h"

#include "platform/db/Statement.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"
#include "shell/U_DM.h"

namespace registers {

bool lookupCapitalsOption() {
    db::Statement st(DM()->BcoDadosTransaction(), QStringLiteral("SELECT FIRST 1 CONTROLE1 FROM PARAM"));
    st.openCursor();
    const QString flags = st.fetch() ? st.value(0).toString() : QString();
    st.closeCursor();
    return text::flagIs(flags, 84, QLatin1Char('V'));
}

QString lookupCase(const QString& text, bool capitals) { return capitals ? text::upperAscii(text) : text; }

SupplierRefusal supplierSaveRefusal(const SupplierEntry& e) {
    const bool person = e.tipo == QLatin1String("1");
    const bool company = e.tipo == QLatin1String("2");
    // For tipo 1 or 2 the number is validated before the blank checks, so a blank one that fails
    // validation gets this message and not the mandatory-field one. Any other tipo skips the
    // validation.
    if ((person && !TDM::ValidaCPF(e.number)) || (company && !TDM::ValidaCNPJ(e.number)))
        return {e.numberLabel + QStringLiteral(" inválido, preencha corretamente..."), SupplierBox::Number};
    if (e.name.trimmed().isEmpty())
        return {QStringLiteral("Campo %1, deve ser preenchido obrigatoriamente...").arg(e.nameLabel), SupplierBox::Name};
    // Ten characters or fewer after trimming count as not filled in; a bare eleven-digit number
    // passes.
    if (e.number.trimmed().size() <= 10)
        return {QStringLiteral("Campo %1, deve ser preenchido obrigatoriamente...").arg(e.numberLabel),
                SupplierBox::Number};
    return {};
}

QString supplierDeletionLog(int code, const QString& razao, const QDateTime& when) {
    const QString day = text::dateToStr(when.date());
    // One arg() call fills all three places in a single pass, so a percent sign inside razao is
    // not taken for a placeholder.
    return shell::logEntry(QStringLiteral("CADASTROS PESSOAIS - FORNECEDORES"),
                           QStringLiteral("EXCLUSÃO NO CADASTRO DE FORNECEDORES  - DATA = %1 - FORNECEDOR EXCLUIDO = %2-%3.")
                               .arg(day, QString::number(code), razao),
                           when);
}

namespace {

// Postal codes come back as eight digits or already as nnnnn-nnn.
QString postalCodeForm(const QString& cep) {
    // 01310100 and 01310-100 both come out as 01310-100; a code without exactly eight digits is
    // returned unchanged.
    const QString digits = TDM::SoNumeros(cep);
    return digits.size() == 8 ? digits.left(5) + QLatin1Char('-') + digits.mid(5) : cep;
}

} // namespace

QList<QPair<QString, QString>> registryColumns(const CompanyRecord& c, const QString& typedNumber, bool capitals) {
    const QString address = c.logradouro + QStringLiteral(", ") + c.numero + QStringLiteral(", ") + c.complemento;
    return {
        {QStringLiteral("CGC"), typedNumber},
        {QStringLiteral("CEP"), postalCodeForm(c.cep)},
        {QStringLiteral("TELEFONE"), c.telefone},
        {QStringLiteral("EMAIL"), c.email},
        {QStringLiteral("RAZAO"), lookupCase(c.razao, capitals)},
        {QStringLiteral("FANTAZIA"), lookupCase(c.razao, capitals)},
        {QStringLiteral("ENDERECO"), lookupCase(address, capitals)},
        {QStringLiteral("BAIRRO"), lookupCase(c.bairro, capitals)},
        {QStringLiteral("CIDADE"), lookupCase(c.municipio, capitals)},
        {QStringLiteral("UF"), lookupCase(c.uf, capitals)},
    };
}

} // namespace registers
