/*
 * Encodes a text with the Zint library and reads the row of modules it returns back into bar and
 * space widths. Empty text or an encoding error ends early with an empty list.
 */
#include "platform/report/Code39.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

bool moduleIsSet(const zint_symbol& symbol, int column) {
    // Eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (symbol.encoded_data[0][column >> 3] >> (column & 7)) & 1;
}

} // namespace

std::vector<int> code39Elements(const QString& text, QString* error) {
    std::vector<int> elements;
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || text.size() != bytes.size()) {
        if (error)
            *error = QStringLiteral("texto vazio ou fora do Latin-1");
        return elements;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = BARCODE_CODE39;
    symbol->input_mode = DATA_MODE;
    symbol->option_2 = 0;   // no check character
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<int>(bytes.size()));
    if (result >= ZINT_ERROR || symbol->rows < 1) {
        if (error)
            *error = QString::fromLatin1(symbol->errtxt);
        return elements;
    }
    // The library draws a wide element as two modules; runs of equal modules give the elements.
    bool bar = true;
    // Modules 1101 give 2, 1, 1: each change of colour closes a run, and the new run already
    // counts the module that showed it.
    int run = 0;
    for (int column = 0; column < symbol->width; ++column) {
        if (moduleIsSet(*symbol, column) == bar) {
            ++run;
            continue;
        }
        elements.push_back(run);
        bar = !bar;
        run = 1;
    }
    // No change of colour follows the last bar, so its run is added here.
    if (run > 0)
        elements.push_back(run);
    return elements;
}

} // namespace report
