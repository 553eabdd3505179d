#pragma once

#include <QString>

namespace shell::settings {

// [CEP] Endereco: where the postal-code service lives; the lookup appends "/ws/<code>/json".
// Default https://viacep.com.br.
QString cepServiceAddress();

// [CEP] TempoLimite: how long a lookup may wait for the service, in milliseconds. Default 10000.
int cepTimeoutMs();

} // namespace shell::settings
