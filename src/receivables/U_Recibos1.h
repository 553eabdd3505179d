#pragma once

#include "platform/report/PrintForm.h"
#include "receivables/Receipts.h"

#include <QByteArray>
#include <QString>

namespace db { class Database; }

// "Emissão de Recibos": one receipt on an A4 page, the company's heading above it (its texts, or
// its logo when the parameters ask for the logo; nothing but a blank top of the parameters'
// height on pre-printed paper), the amount in figures and in words, the place and date, the
// issuer and the user who saved it.
class TF_Recibos1 : public report::PrintForm {
public:
    // What the receipt prints of the company and of the parameters.
    struct Heading {
        QString nome, endereco, bairro, cidade, estado, telefone, cnpj;
        QByteArray logo;          // JPEG; empty when there is none
        bool logoOnly = false;    // the logo instead of the three company texts
        bool prePrinted = false;  // the paper has its heading printed already
        int topHeight = 0;        // the heading's height on pre-printed paper, 96 to the inch
    };
    static Heading readHeading(db::Database& database);

    // "Para maior clareza": the place and the long date, "CAMPINAS-SP, 5 de março de 2024".
    // The parts the company left empty are left out: no "-, 14 de dezembro" nor "- - FONE:".
    static QString placeAndDate(const Heading& heading, const QDate& date);
    // The heading's third line: "CENTRO - CAMPINAS-SP   FONE: (19) 3232-0000".
    static QString cityLine(const Heading& heading);

    TF_Recibos1(const receivables::Receipt& receipt, const Heading& heading);
};
