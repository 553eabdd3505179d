/*
 * Configures two quote windows that share the behaviour of QuoteWindow and differ in table,
 * generator, texts and currency.
 */
#include "registers/U_Dolar.h"

#include "registers/PriceComposition.h"

// The settings are matched by position, so a swapped pair of strings would still compile. Table,
// generator and currency must name the same money.
TF_Dolar::TF_Dolar(QWidget* owner)
    : registers::QuoteWindow({QStringLiteral("F_Dolar"), QStringLiteral("Cotação do Dolar"), QStringLiteral("DOLAR"),
                              QStringLiteral("GEN_DOLAR_ID"),
                              QStringLiteral("Confirma o Calculo do Valor de Venda dos Produtos Importados?"),
                              registers::currency::dollar},
                             owner) {}

TF_Euro::TF_Euro(QWidget* owner)
    : registers::QuoteWindow({QStringLiteral("F_Euro"), QStringLiteral("Cotação do Euro"), QStringLiteral("EURO"),
                              QStringLiteral("GEN_EURO_ID"),
                              QStringLiteral("Confirma o Calculo do Valor de Venda dos Produtos Importados em Euro?"),
                              registers::currency::euro},
                             owner) {}

#include "moc_U_Dolar.cpp"
