#pragma once

#include <QString>

// The address the postal-code lookup fills (TDM::ConsultaCEP), in the service's order.
struct TResultCEP {
    QString Cep;
    QString Logradouro;
    QString Complemento;
    QString Bairro;
    QString Localidade;
    QString Uf;
    QString Ibge;
};

// The data module's two plain routines.
inline QString IfThenStr(bool condition, const QString& whenTrue, const QString& whenFalse) {
    return condition ? whenTrue : whenFalse;
}
inline int IfThenInt(bool condition, int whenTrue, int whenFalse) { return condition ? whenTrue : whenFalse; }
