#pragma once

#include "platform/net/HttpSession.h"
#include "registers/SupplierRules.h"

#include <QObject>

#include <functional>

namespace registers {

// [CNPJ] Endereco in Tarvo.ini: where the company-registry service lives (HTTPS; plain HTTP only
// on this machine's own address). Empty by default: the shop names the service it uses.
QString companyRegistryAddress();
// [CNPJ] TempoLimite: how long one request may take, in milliseconds. Default 15000.
int companyRegistryTimeoutMs();

// The federal company registry, reached through a service that asks for a captcha first:
//   GET <address>/captcha                       -> the picture (PNG); the reply's cookies keep
//                                                  the session the lookup needs
//   GET <address>/cnpj/<14 digits>?captcha=<t>  -> JSON: {"status": "OK", "nome", "fantasia",
//       "logradouro", "numero", "complemento", "bairro", "municipio", "uf", "cep", "telefone",
//       "email"} or {"status": "ERRO", "mensagem": "..."}
// Both run without holding the window up; each ends in one of its callbacks, failures with a
// message in Portuguese for the user.
class CompanyRegistry : public QObject {
    Q_OBJECT
public:
    using Failed = std::function<void(const QString& message)>;

    explicit CompanyRegistry(QObject* parent = nullptr);

    void requestCaptcha(std::function<void(const QByteArray& picture)> done, Failed failed);
    // collapseBlanks: repeated blanks in the texts returned become one.
    void lookup(const QString& cnpj, const QString& captcha, bool collapseBlanks,
                std::function<void(const CompanyRecord&)> done, Failed failed);
    bool isBusy() const { return session_.isBusy(); }

private:
    // The service's address, or a message saying why it cannot be used.
    bool serviceUrl(QUrl& url, Failed& failed) const;
    net::GetOptions options(qint64 maxBytes) const;

    net::HttpSession session_;
};

// A reply of the lookup read into a company; a message when it says the company was not found or
// cannot be read.
struct RegistryAnswer {
    CompanyRecord company;
    QString failure;
};
RegistryAnswer readRegistryAnswer(const QByteArray& json, bool collapseBlanks);

} // namespace registers
