// The measurement agenda as the shop uses it: visits typed in from a customer or from an order's
// work site, with measurer, seller, dates and the finishing profile; altered and deleted; printed
// one at a time, and listed by period and print mark and printed as field sheets or as a
// continuous list, which marks the visits only when the pages went to the printer.

#include "OperationsFixture.h"

#include "operations/U_Impmed.h"
#include "operations/U_Medicao.h"
#include "operations/U_Perfil.h"
#include "operations/U_Pesqclim.h"
#include "operations/U_Pesqmed.h"
#include "order_printing/PeriodFields.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/ProductPicture.h"

#include <QCheckBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"
#include "support/ScriptedUi.h"

using namespace testsupport;

namespace {

// Holds the two windows under test but opens neither by itself. A test first writes its visits,
// then calls window() or listWindow(), so that the window finds the rows when it opens.
class MeasurementAgenda : public operationstest::OperationsFixture {
protected:
    // These rows are written in the constructor, after the base fixture has been built and before
    // a window can be opened, because the windows offer measurers and profiles read from them.
    MeasurementAgenda() {
        measurer = addRowWithKey(QStringLiteral("FUNCIONARIOS"),
                                 {{QStringLiteral("NOME"), QStringLiteral("MEDIDOR UM")}, {QStringLiteral("SETOR"), QStringLiteral("6")},
                                  {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                                 QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
        secondMeasurer = addRowWithKey(QStringLiteral("FUNCIONARIOS"),
                                       {{QStringLiteral("NOME"), QStringLiteral("MEDIDOR DOIS")}, {QStringLiteral("SETOR"), QStringLiteral("6")},
                                        {QStringLiteral("DTADM"), QDate(2020, 1, 1)}},
                                       QStringLiteral("CODIGO"), QStringLiteral("GEN_FUNCIONARIOS_ID"));
        profile = addRowWithKey(QStringLiteral("PRODUTOS"),
                                {{QStringLiteral("DESCRICAO"), QStringLiteral("MEIA ESQUADRIA")}, {QStringLiteral("LINHA"), QStringLiteral("3")},
                                 {QStringLiteral("UN"), QStringLiteral("ML")}, {QStringLiteral("IMAGEM"), operationstest::jpegPicture(Qt::darkRed)}},
                                QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
        // Has a picture just like the profile above and differs in its line, so a search or a
        // picture that ignored the line would show it.
        resale = addRowWithKey(QStringLiteral("PRODUTOS"),
                               {{QStringLiteral("DESCRICAO"), QStringLiteral("CUBA INOX")}, {QStringLiteral("LINHA"), QStringLiteral("2")},
                                {QStringLiteral("IMAGEM"), operationstest::jpegPicture(Qt::darkRed)}},
                               QStringLiteral("CODIGO"), QStringLiteral("GEN_PRODUTOS_ID"));
    }
    // Closing first lets a window go through its own close handling, which deleting it would skip.
    // Either pointer may be empty, since a test need not open both.
    ~MeasurementAgenda() override {
        if (agenda)
            agenda->close();
        agenda.reset();
        if (list)
            list->close();
        list.reset();
    }

    // Opens the agenda on the first call and returns that same window afterwards. To see the
    // window load its data afresh, close and reset the pointer first, as the profile test does.
    TF_Medicao& window() {
        if (!agenda) {
            agenda = std::make_unique<TF_Medicao>();
            activate(agenda.get());
            settle();
        }
        return *agenda;
    }
    // Same arrangement as window(): rows added after the first call show up once the list is
    // processed again.
    TF_Impmed& listWindow() {
        if (!list) {
            list = std::make_unique<TF_Impmed>();
            activate(list.get());
            settle();
        }
        return *list;
    }

    // A visit as another workstation wrote it; returns its key.
    int addVisit(const QString& cliente, const QDate& scheduled, const QVariantMap& more = {}) {
        // Defaults that make a complete visit. DTANOT is a fixed day, so it can't be mistaken for
        // a visit noted today through the window.
        QVariantMap row{{QStringLiteral("NOMCLI"), cliente}, {QStringLiteral("DTMARC"), scheduled},
                        {QStringLiteral("DTANOT"), QDate(2024, 6, 1)}, {QStringLiteral("ENDERECO"), QStringLiteral("RUA DA OBRA, 5")}};
        // Inserting an existing key replaces its value, so a caller can override a default as well
        // as add columns.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        return addRowWithKey(QStringLiteral("ORDMED"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_ORDMED_ID"));
    }

    // "Incluir", the customer taken from the customer search, dates typed.
    void startVisitFromCustomer(const QString& name) {
        TF_Medicao& w = window();
        click(w.BtIncluir());
        scripted.modal().expect(QStringLiteral("F_Pesqclim"), [name](QDialog& d) {
            auto& s = dynamic_cast<TF_Pesqclim&>(d);
            s.Edit1()->setText(name);
        });
        click(w.BtCliente());
    }
    // Chooses by name as a user would from the open list. The failed check returns from this
    // helper alone, so the calling test carries on.
    void chooseIn(ui::DbLookupComboBox* box, const QString& name) {
        // Rows are fetched as needed, so a name further down might not be found without this.
        box->listSource()->fetchAll();
        const int row = box->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        box->setCurrentIndex(row);
        // Qt sends this signal for a user's choice but not for setCurrentIndex, so it is sent by
        // hand to let the window react.
        emit box->activated(row);
    }
    // Gives an empty map when no such visit is stored, which the delete test uses as its proof.
    QVariantMap committedVisit(int codigo) { return committedRow(QStringLiteral("ORDMED"), QStringLiteral("CODIGO"), codigo); }
    // Keys come from a generator, so the highest one is the visit saved last. With no visits the
    // null maximum reads as 0.
    int lastVisit() { return committedValue(QStringLiteral("SELECT MAX(CODIGO) FROM ORDMED")).toInt(); }

    // "Processar" of the agenda list for a period and print state.
    void process(const QString& from, const QString& to, QRadioButton* state) {
        // Takes complete dates with their slashes, or an empty text for a missing one. The result
        // is read afterwards with listed().
        TF_Impmed& l = listWindow();
        l.MaskEdit1()->setText(from);
        l.MaskEdit2()->setText(to);
        // Checking one radio button unchecks the others of its group, so the previous state needs
        // no clearing.
        state->setChecked(true);
        click(l.BtProcessar());
    }
    QStringList listed() {
        QStringList names;
        db::Query& q = listWindow().Qy_Agmed();
        // Before the list is first processed the query has not run, and the answer is simply no
        // names.
        if (!q.isActive())
            return names;
        // Brings in the remaining rows, so that the count below covers the full result.
        q.fetchAll();
        for (int row = 0; row < q.rowCount(); ++row)
            names << q.valueAt(row, q.fieldByName(QStringLiteral("NOMCLI")).index()).toString();
        return names;
    }
    // "Imprimir" of the agenda list; the preview closed after printing on a PDF printer, or unprinted.
    report::Document printList(bool toPrinter) {
        // Returns the pages shown in the preview in both cases. What differs is whether they also
        // went to a printer, and the marking of the visits depends on that.
        report::Document doc;
        const QString out = dir.filePath(QStringLiteral("agenda.pdf"));
        scripted.modal().expect(QStringLiteral("ReportPreview"), [&doc, toPrinter](QDialog& d) {
            auto& p = dynamic_cast<report::PreviewDialog&>(d);
            doc = p.document();
            // Pressed from inside the preview's handler, so the print dialog opens on top of a
            // preview that is still open.
            if (toPrinter)
                testsupport::click(d.findChild<QPushButton*>(QStringLiteral("btnPrint")));
        });
        // Queued only when printing. The expectation has to be in place before the click below,
        // because both dialogs come and go within that click.
        if (toPrinter)
            scripted.modal().expect(QStringLiteral("PrintDialog"), [out](QDialog& d) {
                auto& dialog = dynamic_cast<QPrintDialog&>(d);
                // Writing a PDF into the temporary folder lets the job complete without a real
                // printer.
                dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog.printer()->setOutputFileName(out);
                // Accepting is what counts as sent to the printer; the dialog's own buttons are
                // not needed.
                dialog.done(QDialog::Accepted);
            });
        click(listWindow().BtImprimir());
        return doc;
    }

    int measurer = 0;
    int secondMeasurer = 0;
    int profile = 0;
    int resale = 0;
    std::unique_ptr<TF_Medicao> agenda;
    std::unique_ptr<TF_Impmed> list;
    // Removed together with the PDF inside it when the fixture goes.
    QTemporaryDir dir;
};

} // namespace

TEST_F(MeasurementAgenda, AVisitFromACustomerTakesHisAddressWithTheNumberAndTheMobileOnlyWhenTheOptionSaysSo) {
    // The number is put in a column of its own while the street already reads "Rua das Pedras,
    // 10", so the address shows whether the number gets appended.
    exec(QStringLiteral("UPDATE CLIENTES SET CLI_NUM = '120', CLI_BAIRRO = 'CENTRO', CLI_CIDADE = 'SANTOS', "
                        "CLI_COMPLEMENTO = 'APTO 3', CLI_CELULAR = '99999-0000', CLI_REFERENCIA = 'PERTO DA PRAÇA' WHERE CLI_NUMERO = :P1"),
         {customer});
    struct Case {
        QString controle;   // position 33
        QString celular;
        QString referencia;
    };
    // 32 times F and then V puts the V at position 33; the second text has F there too. With V the
    // customer's mobile and reference are taken; with F the mobile box keeps what it held and the
    // reference stays empty.
    for (const Case& c : {Case{QString(32, QLatin1Char('F')) + QLatin1Char('V'), QStringLiteral("99999-0000"), QStringLiteral("PERTO DA PRAÇA")},
                          Case{QString(33, QLatin1Char('F')), QStringLiteral("JÁ TINHA"), QString()}}) {
        setParam(QStringLiteral("CONTROLE"), c.controle);
        // The second pass gets the window opened in the first, so the changed option must take
        // effect without reopening it.
        TF_Medicao& w = window();
        click(w.BtIncluir());
        // Filled in before the search, to tell a box that was left alone from one that was
        // overwritten with an empty mobile.
        w.Edit(11)->setText(QStringLiteral("JÁ TINHA"));
        scripted.modal().expect(QStringLiteral("F_Pesqclim"), [](QDialog& d) {
            // Lower case and without the first word, yet it must find "Marmoraria Cliente Bom".
            dynamic_cast<TF_Pesqclim&>(d).Edit1()->setText(QStringLiteral("cliente bom"));
        });
        click(w.BtCliente());
        EXPECT_EQ(w.Edit(1)->text(), QStringLiteral("Marmoraria Cliente Bom"));
        // Street "Rua das Pedras, 10" and number 120 joined with a comma.
        EXPECT_EQ(w.Edit(2)->text(), QStringLiteral("Rua das Pedras, 10, 120"));
        EXPECT_EQ(w.Edit(10)->text(), QStringLiteral("APTO 3"));
        EXPECT_EQ(w.Edit(3)->text(), QStringLiteral("CENTRO"));
        EXPECT_EQ(w.Edit(4)->text(), QStringLiteral("SANTOS"));
        EXPECT_EQ(w.Edit(5)->text(), QStringLiteral("(11) 3333-4444"));
        EXPECT_EQ(w.Edit(11)->text(), c.celular);
        EXPECT_EQ(w.Edit(12)->text(), c.referencia);
        w.MaskEdit2()->setText(QStringLiteral("20/06/2024"));
        chooseIn(w.Dbl1(), QStringLiteral("MEDIDOR UM"));
        click(w.BtGravar());
        const QVariantMap v = committedVisit(lastVisit());
        EXPECT_EQ(v.value(QStringLiteral("ENDERECO")).toString(), QStringLiteral("Rua das Pedras, 10, 120"));
        // The visit stores the measurer's code and also his name, as two separate columns.
        EXPECT_EQ(v.value(QStringLiteral("CODMED")).toInt(), measurer);
        EXPECT_EQ(v.value(QStringLiteral("NOMEDI")).toString(), QStringLiteral("MEDIDOR UM"));
        // Saved without a seller: code and name stay empty.
        EXPECT_TRUE(v.value(QStringLiteral("CODVEN")).isNull());
        EXPECT_TRUE(v.value(QStringLiteral("NOMVEN")).isNull());
        // Not typed in this test: the day the visit was noted is filled in with today, unlike the
        // scheduled day.
        EXPECT_EQ(v.value(QStringLiteral("DTANOT")).toDate(), QDate::currentDate());
        EXPECT_EQ(v.value(QStringLiteral("DTMARC")).toDate(), QDate(2024, 6, 20));
        // The visit also records the user who entered it, by code and by name.
        EXPECT_EQ(v.value(QStringLiteral("CODUSU")).toInt(), 1);
        EXPECT_EQ(v.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("OPERADOR"));
        // IE is the print mark, and a new visit starts without it.
        EXPECT_TRUE(v.value(QStringLiteral("IE")).isNull());
        EXPECT_EQ(w.mode(), TF_Medicao::Mode::Browse);
        // The boxes are locked again after the save, so the next pass has to press the include
        // button first.
        EXPECT_FALSE(w.Edit(1)->isEnabled());
    }
}

TEST_F(MeasurementAgenda, AVisitFromAnOrdersWorkSiteTakesTheSiteAndTheOrdersSeller) {
    const int order = addOrderWithItems({{QStringLiteral("GRANITO"), QStringLiteral("1")}});
    // The site gets an address and telephone that differ from the customer's own, so the boxes
    // show which of the two was used.
    exec(QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR = 'BEATRIZ', ENDERECO = 'AV. DA OBRA, 900', COMPLEMENTO = 'CASA 2', "
                        "BAIRRO = 'GONZAGA', CIDADE = 'SANTOS', TELEFONE = '3222-0000' WHERE CODIGO = :P1"),
         {order});
    TF_Medicao& w = window();
    click(w.BtIncluir());
    scripted.modal().expect(QStringLiteral("F_Pesqmed"), [order](QDialog& d) {
        auto& s = dynamic_cast<TF_Pesqmed&>(d);
        // Part of the customer's name. The search has to settle before the order and its items,
        // held in two queries, can be read.
        typeText(s.Edit1(), QStringLiteral("bom"));
        settle();
        EXPECT_EQ(s.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).asInteger(), order);
        // The second query follows the order the first one stands on.
        EXPECT_EQ(s.Qy_Movimento1().fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("GRANITO"));
        click(s.BitBtn1());   // "&Retornar"
    });
    click(w.BtObra());
    EXPECT_EQ(w.Edit(2)->text(), QStringLiteral("AV. DA OBRA, 900"));
    EXPECT_EQ(w.Edit(10)->text(), QStringLiteral("CASA 2"));
    EXPECT_EQ(w.Edit(3)->text(), QStringLiteral("GONZAGA"));
    EXPECT_EQ(w.Edit(5)->text(), QStringLiteral("3222-0000"));
    EXPECT_EQ(w.Dbl2()->displayText(), QStringLiteral("BEATRIZ"));
    w.MaskEdit2()->setText(QStringLiteral("21/06/2024"));
    click(w.BtGravar());
    const QVariantMap v = committedVisit(lastVisit());
    // The address is the site's, but the name is still that of the order's customer.
    EXPECT_EQ(v.value(QStringLiteral("NOMCLI")).toString(), QStringLiteral("Marmoraria Cliente Bom"));
    EXPECT_EQ(v.value(QStringLiteral("NOMVEN")).toString(), QStringLiteral("BEATRIZ"));
    // The order was given the seller's name alone, so the code must have been looked up among the
    // employees.
    EXPECT_EQ(v.value(QStringLiteral("CODVEN")).toInt(),
              committedValue(QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS WHERE NOME = 'BEATRIZ'")).toInt());
}

TEST_F(MeasurementAgenda, ABadDateWritesNothingAndKeepsTheEntryOpen) {
    TF_Medicao& w = window();
    click(w.BtIncluir());
    w.Edit(1)->setText(QStringLiteral("CLIENTE NOVO"));
    // "Data Marcada:" left blank, then a day no month has.
    for (const QString& scheduled : {QString(), QStringLiteral("31/02/2024")}) {
        w.MaskEdit2()->setText(scheduled);
        scripted.messages().expectMessage(QStringLiteral("Data Marcada: data inválida, informe-a como dd/mm/aaaa."));
        click(w.BtGravar());
        EXPECT_EQ(committedCount(QStringLiteral("ORDMED")), 0);
        // The mode and the typed name survive, so the user can correct the date and save.
        EXPECT_EQ(w.mode(), TF_Medicao::Mode::New);
        EXPECT_EQ(w.Edit(1)->text(), QStringLiteral("CLIENTE NOVO"));
    }
}

TEST_F(MeasurementAgenda, AlteringKeepsTheCodeOfAMeasurerClearedWithEscapeAndDeletingRemovesTheVisit) {
    // Written first, so that the visit to be altered is the last one and therefore the one the
    // window opens on. It also shows that the delete takes one visit and not both.
    const int kept = addVisit(QStringLiteral("OUTRO"), QDate(2024, 6, 3));
    const int visit = addVisit(QStringLiteral("CLIENTE A"), QDate(2024, 6, 4),
                               {{QStringLiteral("CODMED"), measurer}, {QStringLiteral("NOMEDI"), QStringLiteral("MEDIDOR UM")}});
    TF_Medicao& w = window();
    // It opens on the last visit.
    EXPECT_EQ(w.Edit(1)->text(), QStringLiteral("CLIENTE A"));
    EXPECT_EQ(w.Dbl1()->displayText(), QStringLiteral("MEDIDOR UM"));
    click(w.BtAlterar());
    focus(w.Dbl1());
    // Escape empties the box on screen. The save below then clears the stored name but leaves the
    // stored code as it was.
    pressKey(w.Dbl1(), Qt::Key_Escape);
    EXPECT_TRUE(w.Dbl1()->displayText().isEmpty());
    replaceText(w.Edit(6), QStringLiteral("LEVAR AMOSTRAS"));
    click(w.BtGravar());
    QVariantMap v = committedVisit(visit);
    EXPECT_EQ(v.value(QStringLiteral("CODMED")).toInt(), measurer);
    EXPECT_TRUE(v.value(QStringLiteral("NOMEDI")).isNull());
    EXPECT_EQ(v.value(QStringLiteral("OBS")).toString(), QStringLiteral("LEVAR AMOSTRAS"));
    // Still two rows: altering updates the visit and doesn't add another.
    EXPECT_EQ(committedCount(QStringLiteral("ORDMED")), 2);

    scripted.messages().expectConfirmation(QStringLiteral("Confirma a exclusão?"), ui::Button::Yes);
    // The altered visit is still the one shown after the save, so it is the one removed.
    click(w.BtExcluir());
    EXPECT_TRUE(committedVisit(visit).isEmpty());
    EXPECT_FALSE(committedVisit(kept).isEmpty());
}

TEST_F(MeasurementAgenda, TheProfileSearchGivesCodeDescriptionAndPictureAndACodeOfNoProfileShowsNone) {
    TF_Medicao& w = window();
    click(w.BtIncluir());
    scripted.modal().expect(QStringLiteral("F_Perfil"), [](QDialog& d) {
        auto& s = dynamic_cast<TF_Perfil&>(d);
        EXPECT_TRUE(s.RadioButton2()->isChecked());
        // Matches inside "MEIA ESQUADRIA", in lower case; the default choice checked above
        // searches by description.
        s.Edit1()->setText(QStringLiteral("esquad"));
        EXPECT_TRUE(s.Image1()->hasPicture());
        s.Edit1()->setText(QStringLiteral("cuba"));   // a product of another line is no profile
        EXPECT_TRUE(saysNothingFound(&s));
    });
    click(w.BtPerfil());
    // Nothing chosen: what the boxes held stays.
    EXPECT_TRUE(w.Edit(8)->text().isEmpty());

    scripted.modal().expect(QStringLiteral("F_Perfil"), [](QDialog& d) {
        dynamic_cast<TF_Perfil&>(d).Edit1()->setText(QStringLiteral("esquad"));
    });
    click(w.BtPerfil());
    EXPECT_EQ(w.Edit(8)->text(), QString::number(profile));
    EXPECT_EQ(w.Edit(9)->text(), QStringLiteral("MEIA ESQUADRIA"));
    // The dialog returns the code and the description; the picture appears in the window as well.
    EXPECT_TRUE(w.Image1()->hasPicture());
    w.MaskEdit2()->setText(QStringLiteral("22/06/2024"));
    click(w.BtGravar());
    EXPECT_EQ(committedVisit(lastVisit()).value(QStringLiteral("CODPER")).toInt(), profile);
    // Saving must not blank the picture of the visit still on screen.
    EXPECT_TRUE(w.Image1()->hasPicture());

    // A stored profile code that no line-'3' product has shows no picture.
    exec(QStringLiteral("UPDATE ORDMED SET CODPER = :P1"), {resale});
    // The code was changed behind the open window's back, so the window is thrown away and the
    // next call opens one that reads the row anew.
    agenda->close();
    agenda.reset();
    TF_Medicao& again = window();
    // The stored code is still shown as it is. The product does have a picture, so the empty image
    // comes from its line and not from a missing file.
    EXPECT_EQ(again.Edit(8)->text(), QString::number(resale));
    EXPECT_FALSE(again.Image1()->hasPicture());
}

TEST_F(MeasurementAgenda, OneVisitPrintsWithItsNumberPeopleDatesAndAddress) {
    // Gives the company a logo, so that the check on the printed image has something to find.
    exec(QStringLiteral("UPDATE EMPRESA SET LOGO = :P1"), {operationstest::jpegPicture(Qt::darkRed)});
    // Only the names of the people are stored here, without their codes, so the printed names have
    // to come from the visit itself.
    const int visit = addVisit(QStringLiteral("CLIENTE A"), QDate(2024, 6, 4),
                               {{QStringLiteral("NOMEDI"), QStringLiteral("MEDIDOR UM")}, {QStringLiteral("NOMVEN"), QStringLiteral("BEATRIZ")},
                                {QStringLiteral("USUARIO"), QStringLiteral("OPERADOR")}, {QStringLiteral("COMPLEMENTO"), QStringLiteral("FUNDOS")},
                                {QStringLiteral("MOTMED"), QStringLiteral("BANCADA DA COZINHA")}});
    TF_Medicao& w = window();
    report::Document doc;
    scripted.modal().expect(QStringLiteral("ReportPreview"), [&doc](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w.BtImprimir());
    ASSERT_EQ(doc.pages.size(), 1u);
    auto one = [&doc](const char* name) { return textsOf(doc, QString::fromLatin1(name)).value(0); };
    EXPECT_EQ(one("QRNumero"), QStringLiteral("Numero: %1").arg(visit));
    EXPECT_EQ(one("QRDigitador"), QStringLiteral("Digitador: OPERADOR"));
    EXPECT_EQ(one("QRMedidor"), QStringLiteral("Medidor: MEDIDOR UM"));
    EXPECT_EQ(one("QRVendedor"), QStringLiteral("Vendedor: BEATRIZ"));
    EXPECT_EQ(one("QRDataMarcada"), QStringLiteral("Data Marcada: 04/06/2024"));
    // Address and complement are joined by a single space.
    EXPECT_EQ(one("QREndereco"), QStringLiteral("Endereço: RUA DA OBRA, 5 FUNDOS"));
    EXPECT_EQ(one("QRMotivo"), QStringLiteral("Motivo da Medição: BANCADA DA COZINHA"));
    // find gives null when the page has no such element, so that is ruled out before the image is
    // read.
    const report::Element* logo = doc.pages.front().find(QStringLiteral("QRLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->image.isNull());
    // The one-visit print marks nothing.
    EXPECT_TRUE(committedVisit(visit).value(QStringLiteral("IE")).isNull());
}

TEST_F(MeasurementAgenda, TheListMarksOnlyWhatWentToThePrinterAndADoubleClickTakesTheMarkAway) {
    // Only this visit has a profile, which lets the sheets show both a page with a picture and one
    // without.
    const int a = addVisit(QStringLiteral("CLIENTE A"), QDate(2024, 6, 4), {{QStringLiteral("CODPER"), profile}, {QStringLiteral("PERFIL"), QStringLiteral("MEIA ESQUADRIA")}});
    const int b = addVisit(QStringLiteral("CLIENTE B"), QDate(2024, 6, 5));
    addVisit(QStringLiteral("FORA DO PERÍODO"), QDate(2024, 7, 1));
    TF_Impmed& l = listWindow();
    // Neither visit is marked yet, so both are listed, while the one of 1 July falls just outside.
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbNaoImpresso());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("CLIENTE A"), QStringLiteral("CLIENTE B")}));

    // Field sheets: one sheet per visit, the profile's picture on the first, none on the second.
    report::Document sheets = printList(false);
    ASSERT_EQ(sheets.pages.size(), 2u);
    EXPECT_EQ(textsOf(sheets, QStringLiteral("QRRegistro")),
              (QStringList{QStringLiteral("N. Reg.: %1").arg(a), QStringLiteral("N. Reg.: %1").arg(b)}));
    EXPECT_EQ(textsOf(sheets, QStringLiteral("QRPeriodo")).value(0), QStringLiteral("Período: 01/06/2024  Até  30/06/2024"));
    EXPECT_EQ(textsOf(sheets, QStringLiteral("QRCliente")), (QStringList{QStringLiteral("Cliente: CLIENTE A"), QStringLiteral("Cliente: CLIENTE B")}));
    const report::Element* first = sheets.pages[0].find(QStringLiteral("QRPerfilImagem"));
    const report::Element* second = sheets.pages[1].find(QStringLiteral("QRPerfilImagem"));
    EXPECT_TRUE(first && !first->image.isNull());
    // Either no image element or an empty one will do for a visit without a profile.
    EXPECT_TRUE(!second || second->image.isNull());
    EXPECT_EQ(textsOf(sheets, QStringLiteral("QRCheckGrapa")).size(), 2);

    // The preview closed unprinted: still not printed.
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbNaoImpresso());
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(committedVisit(a).value(QStringLiteral("IE")).isNull());

    // The continuous list sent to the printer: both marked, and "Não Impresso" finds them no more.
    l.RbContinuo()->setChecked(true);
    report::Document continuous = printList(true);
    // Both visits fit on one page here, where the sheets took two, and the register number is not
    // printed.
    ASSERT_EQ(continuous.pages.size(), 1u);
    EXPECT_EQ(textsOf(continuous, QStringLiteral("QRCliente")).size(), 2);
    EXPECT_TRUE(textsOf(continuous, QStringLiteral("QRRegistro")).isEmpty());
    EXPECT_EQ(committedVisit(a).value(QStringLiteral("IE")).toString(), QStringLiteral("X"));
    EXPECT_EQ(committedVisit(b).value(QStringLiteral("IE")).toString(), QStringLiteral("X"));
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbNaoImpresso());
    EXPECT_TRUE(listed().isEmpty());
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbImpresso());
    EXPECT_EQ(listed().size(), 2);

    // Printing the printed ones again keeps them marked.
    printList(true);
    EXPECT_EQ(committedVisit(a).value(QStringLiteral("IE")).toString(), QStringLiteral("X"));

    // A double click on B: not printed again.
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbImpresso());
    ui::DbGrid* grid = l.DBGrid1();
    // Row 1 is the second visit by date, B. The position is taken from the grid's viewport, where
    // its cells are drawn and clicked.
    doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(1, 1)).center());
    EXPECT_TRUE(committedVisit(b).value(QStringLiteral("IE")).isNull());
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbNaoImpresso());
    // A keeps its mark and stays away, so the double click affected one row alone.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("CLIENTE B")});
}

TEST_F(MeasurementAgenda, TheListNarrowsByTheMeasurerTheGridStandsOnAndRefusesABadPeriodOrNothingToPrint) {
    // The measurers are listed by name: "MEDIDOR DOIS" comes first.
    addVisit(QStringLiteral("DO UM"), QDate(2024, 6, 4), {{QStringLiteral("CODMED"), measurer}});
    addVisit(QStringLiteral("DO DOIS"), QDate(2024, 6, 4), {{QStringLiteral("CODMED"), secondMeasurer}});
    TF_Impmed& l = listWindow();
    // With this box checked the list is limited to the measurer on whom the measurers' grid
    // stands. Nobody has been picked yet, so that is the first by name.
    l.CkMedidor()->setChecked(true);
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbTodos());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("DO DOIS")});
    // Moves the grid to the other measurer. The list changes only once it is processed again.
    l.Qy_Med().locate(QStringLiteral("CODIGO"), measurer);
    process(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"), l.RbTodos());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("DO UM")});

    scripted.messages().expectMessage(order_printing::kInvalidPeriod);
    // The end of the period is missing, so it is refused when processing. The period on the next
    // line is valid but holds no visits, which raises no message until printing is asked for.
    process(QStringLiteral("01/06/2024"), QString(), l.RbTodos());
    process(QStringLiteral("01/01/2030"), QStringLiteral("31/01/2030"), l.RbTodos());
    scripted.messages().expectMessage(QStringLiteral("Não possui dados a serem impressos..."));
    click(l.BtImprimir());
}

TEST_F(MeasurementAgenda, AVisitDeletedAtAnotherWorkstationWhileAlteredIsToldAndNotWrittenBack) {
    const int visit = addVisit(QStringLiteral("CLIENTE A"), QDate(2024, 6, 4));
    TF_Medicao& w = window();
    click(w.BtAlterar());
    // Removes the row directly in the database while the window still has it open for alteration.
    exec(QStringLiteral("DELETE FROM ORDMED WHERE CODIGO = :P1"), {visit});
    replaceText(w.Edit(6), QStringLiteral("OUTRA OBS"));
    scripted.messages().expectMessage(
        QStringLiteral("Esta visita foi alterada ou excluída em outra estação; cancele e consulte-a de novo."));
    click(w.BtGravar());
    // The count stays at 0, so the save did not bring the deleted visit back as a new row.
    EXPECT_EQ(committedCount(QStringLiteral("ORDMED")), 0);
    // The window remains in alteration with the typed text, so nothing is lost from view until the
    // user cancels, as the message tells him to.
    EXPECT_EQ(w.mode(), TF_Medicao::Mode::Change);
    EXPECT_EQ(w.Edit(6)->text(), QStringLiteral("OUTRA OBS"));
}
