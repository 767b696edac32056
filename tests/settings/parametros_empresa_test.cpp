/*
 * Exercises company settings from the text typed in a field to the rows of Param.dbf. The first
 * tests cover rules on plain text: account lists, treasury templates and token insertion. Next
 * comprobarValores runs on values built in memory. The fixture tests then follow the full path:
 * read() loads an RPARAMETROS, cargarValores turns it into editable values, a test changes them,
 * and grabarParametros writes them back, after comprobarValores when the save() helper is used.
 * Some tests stop at copiarValores, which fills the RPARAMETROS without writing the table. Saved
 * results are mostly checked through stored(), which reads the table's rows without going through
 * RPARAMETROS.
 */
#include "settings/parametros_empresa.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "settings/rparametros.h"
#include "settings_fixture.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;
using Ui = test::ScriptedUserInterface;

// The typed list is cut at commas, blanks are removed even inside a piece ("7 0" gives 70), and
// pieces that are empty or not digits are dropped. From " 7, 70 ,abc,,71" this leaves 7, 70 and
// 71. The default replaces the list when no piece is left; it is not added to a list that has
// some.
TEST(AccountGroupListTest, KeepsDigitPiecesOrFallsBackToTheDefault) {
    struct Case {
        const char* typed;
        const char* defecto;
        const char* saved;
    } cases[] = {
        {" 7, 70 ,abc,,71", "7", "7,70,71"},
        {"   ", "7", "7"},
        {"abc,x", "6", "6"},
        {"6", "6", "6"},
        {",,62,", "6", "62"},
        {"7 0,71", "7", "70,71"},
    };
    for (const Case& c : cases) EXPECT_EQ(MIRAIG(c.typed, c.defecto), c.saved) << c.typed;
}

// The first argument is the default, the second the typed text. Trailing blanks are cut before the
// comparison, leading ones count: "{A} B   " equals the default and is stored empty, while " {A}
// B" differs and is stored with its blank. A cleared field is stored empty too, so once saved it
// cannot be told apart from one left at its default.
TEST(TreasuryTemplateTest, AtItsDefaultIsStoredEmpty) {
    EXPECT_EQ(GRABADATOSTES_("{A} B", "{A} B   "), "");
    EXPECT_EQ(GRABADATOSTES_("{A} B", " {A} B"), " {A} B");
    EXPECT_EQ(GRABADATOSTES_("{A} B", "{A} C  "), "{A} C");
    EXPECT_EQ(GRABADATOSTES_("{A} B", ""), "");
}

// Equal bounds insert at the caret, different ones replace the range between them. Bounds may come
// reversed: 5 and 2 on "Fra. X" replace positions 2 to 4, leaving "Fr" and "X" around the token. A
// caret beyond the text is pulled back to its end, as with 4 on an empty text. An entry that
// starts with an asterisk replaces the whole text and loses the asterisk.
TEST(TemplateTokenTest, InsertsAtTheCaretOrOverTheSelection) {
    struct Case {
        const char* text;
        int from, to;
        const char* entry;
        const char* result;
        // Start and length mark the inserted text in the result, so it can be selected:
        // "{FACTURA}" put in at 5 gives 5 and 9.
        int start, length;
    } cases[] = {
        {"Fra. X", 5, 5, "{FACTURA}", "Fra. {FACTURA}X", 5, 9},
        {"Fra. X", 0, 3, "{FACTURA}", "{FACTURA}. X", 0, 9},
        {"Fra. X", 5, 2, "{A}", "Fr{A}X", 2, 3},
        {"Fra. X", 3, 3, "*Emi. {PLANTILLA} {?COMERCIAL}", "Emi. {PLANTILLA} {?COMERCIAL}", 0, 29},
        {"", 4, 4, "{NOMBRE}", "{NOMBRE}", 0, 8},
    };
    for (const Case& c : cases) {
        const TextoConToken r = insertarToken(c.text, c.from, c.to, c.entry);
        EXPECT_EQ(r.texto, c.result) << c.text << " " << c.entry;
        EXPECT_EQ(r.seleccion, c.start) << c.text << " " << c.entry;
        EXPECT_EQ(r.largo, c.length) << c.text << " " << c.entry;
    }
}

// The first entry of every menu here is a whole template marked with an asterisk, which
// insertarToken takes as a replacement for the full text. Moving it or dropping the mark would
// change what choosing it does.
TEST(TemplateTokenTest, EachFieldHasItsMenu) {
    struct Case {
        const char* field;
        std::size_t items;
        const char* first;
        const char* last;
    } cases[] = {
        {"EMITIDASCON", 8, "*Emi. {PLANTILLA} {?COMERCIAL}", "{PLANTILLA}"},
        {"RECIBIDASCON", 9, "*Rec. {PLANTILLA} {?COMERCIAL}", "{FPROV}"},
        {"EMITIDAS", 9, "*{COBROPAGO} EMI {PLANTILLA} {?COMERCIAL}", "{COBROPAGO}"},
        {"RECIBIDAS", 10, "*{COBROPAGO} REC {PLANTILLA} {FPROV}-{?COMERCIAL}", "{COBROPAGO}"},
        {"EXTRAS", 8, "*{COBROPAGO} EXT {FECHA}[{EXTRA}] {TEXTO}", "{COBROPAGO}"},
        {"TRASFERENCIAS", 4, "*TRANSFERENCIA {ADESDE} {BANCO} {DESDEA} {OTROBANCO}", "{OTROBANCO}"},
        {"DIRECTOS", 5, "*{COBROPAGO} {CUENTA}-{DIRECTO}", "{COBROPAGO}"},
        {"CUENTAS", 4, "*{COBROPAGO} {CUENTA}-{NOMBRECUENTA}", "{COBROPAGO}"},
        {"PENDIENTES", 4, "*{COBROPAGO} PENDIENTE DE APLICACION", "{COBROPAGO}"},
        {"REMESAS", 6, "*{COBROPAGO} REMESA {TEXTO}", "{COBROPAGO}"},
    };
    for (const Case& c : cases) {
        const auto menu = menuTokens(c.field);
        // A fatal check, because front() and back() below must not run on an empty menu.
        ASSERT_EQ(menu.size(), c.items) << c.field;
        EXPECT_EQ(menu.front().texto, c.first) << c.field;
        EXPECT_EQ(menu.back().texto, c.last) << c.field;
    }
    // Texts are in Windows-1252, where D1 is the letter Ñ. The escape ends at the O because that
    // is not a hexadecimal digit; a letter from A to F there would be swallowed by it.
    EXPECT_EQ(menuTokens("EMITIDASCON")[1].texto, "{2A\xD1O}");
    // A field without a menu gets an empty list, not an error.
    EXPECT_TRUE(menuTokens("NOMBRE").empty());
}

// The five accounts the checks require.
void conCuentas(ValoresParametros& v) {
    // A new company loads without these accounts and the account checks would refuse it, so the
    // save tests fill them in before reaching the setting they are about.
    v.pteAplic = "5720000";
    v.ivaDebe = "4700000";
    v.ivaHaber = "4750000";
    v.pyg = "1290000";
    v.difCambio = "6680000";
}

// Values that pass every check, with 7 current digits.
ValoresParametros validos() {
    ValoresParametros v;
    conCuentas(v);
    // Digit counts and positions are kept as typed text, which is why cases can hold "0" or "13"
    // and leave the range to the check.
    v.digitosCuentas = "7";
    v.posDigitosCuentas = "4";
    return v;
}

// Each case starts from values that pass and changes what one rule looks at, so the expected
// message can come from that rule alone. The "empty" case breaks several rules at once and fixes
// the order: the account for unassigned bank movements is reported first.
TEST(SettingsChecksTest, FirstFailureNamesItsMessageAndTab) {
    using P = PestanaParametros;
    struct Case {
        const char* what;
        std::function<void(ValoresParametros&)> change;
        std::string mensaje;  // empty: passes
        // Has no value for a pass, but also for failures that belong to no particular tab, such as
        // the control dates and the account format.
        std::optional<P> pestana;
    } cases[] = {
        {"valid", [](ValoresParametros&) {}, "", {}},
        {"empty", [](ValoresParametros& v) { v = ValoresParametros{}; },
         "Falta la cuenta que recoge los movimientos no asignados en bancos", P::Cuentas},
        {"blank vat", [](ValoresParametros& v) { v.ivaDebe = "  "; },
         "Falta la cuenta de IVA a devolver", P::Cuentas},
        {"vat to pay", [](ValoresParametros& v) { v.ivaHaber.clear(); },
         "Falta la cuenta de IVA a pagar", P::Cuentas},
        {"p&l", [](ValoresParametros& v) { v.pyg.clear(); },
         "Falta la cuenta de P\xE9rdidas y Ganancias", P::Cuentas},
        {"exchange", [](ValoresParametros& v) { v.difCambio.clear(); },
         "Falta la cuenta a asignar las diferencias de cambio", P::Cuentas},
        {"withholding without %",
         [](ValoresParametros& v) {
             v.irpfCuenta = "4730000";
             // A rate this small counts as none, though it is not zero; 0,5 further down is
             // accepted.
             v.irpfPorc = "0.0001";
         },
         "Falta el porcentaje de IRPF", P::Cuentas},
        {"withholding with %",
         [](ValoresParametros& v) {
             v.irpfCuenta = "4730000";
             v.irpfPorc = "15";
         },
         "",
         {}},
        {"withholding below 1 % typed with a comma",
         [](ValoresParametros& v) {
             v.irpfCuenta = "4730000";
             // The comma has to be read as a decimal sign. A reading that stopped at the comma
             // would yield 0 and ask for the percentage.
             v.irpfPorc = "0,5";
         },
         "",
         {}},
        {"withholding of 0,00 %",
         [](ValoresParametros& v) {
             v.irpfCuenta = "4730000";
             // Text that is present but worth zero is still a missing percentage, so testing for
             // an empty field would not be enough.
             v.irpfPorc = "0,00";
         },
         "Falta el porcentaje de IRPF", P::Cuentas},
        {"tax without name", [](ValoresParametros& v) { v.siIva = false; },
         "Se ha de indicar un nombre al sistema impositivo si no es el de IVA", P::General},
        {"tax named with blanks only",
         [](ValoresParametros& v) {
             v.siIva = false;
             // Blanks do not make a name; the result is the same as for an empty field.
             v.nomSistema = "   ";
         },
         "Se ha de indicar un nombre al sistema impositivo si no es el de IVA", P::General},
        {"tax named",
         [](ValoresParametros& v) {
             v.siIva = false;
             v.nomSistema = "IGIC";
         },
         "",
         {}},
        {"start after end",
         [](ValoresParametros& v) {
             v.siControlFechas = true;
             v.fechaInicio = "02/01/2024";
             v.fechaFinal = "01/01/2024";
         },
         "Error al indicar las fechas de control en el apartado General",
         {}},
        {"same dates",
         [](ValoresParametros& v) {
             v.siControlFechas = true;
             // The range may be a single day: the start is refused when later than the end, not
             // when equal to it.
             v.fechaInicio = v.fechaFinal = "01/01/2024";
         },
         "",
         {}},
        {"only an end",
         [](ValoresParametros& v) {
             v.siControlFechas = true;
             // An open start passes while an open end, in the next case, fails: the comparison
             // behaves as if an empty date came before every other.
             v.fechaFinal = "01/01/2024";
         },
         "",
         {}},
        {"only a start",
         [](ValoresParametros& v) {
             v.siControlFechas = true;
             v.fechaInicio = "01/01/2024";
         },
         "Error al indicar las fechas de control en el apartado General",
         {}},
        {"dates unticked",
         [](ValoresParametros& v) {
             // The control box is not ticked by this case, so the reversed dates are not looked
             // at.
             v.fechaInicio = "02/01/2024";
             v.fechaFinal = "01/01/2024";
         },
         "",
         {}},
        {"0 digits", [](ValoresParametros& v) { v.digitosCuentas = "0"; },
         "Los d\xEDgitos de las cuentas han de estar entre 1 y 12", P::Cuentas},
        {"13 digits", [](ValoresParametros& v) { v.digitosCuentas = "13"; },
         "Los d\xEDgitos de las cuentas han de estar entre 1 y 12", P::Cuentas},
        {"1 digit", [](ValoresParametros& v) { v.digitosCuentas = "1"; }, "", {}},
        {"12 digits", [](ValoresParametros& v) { v.digitosCuentas = "12"; }, "", {}},
        {"position 7", [](ValoresParametros& v) { v.posDigitosCuentas = "7"; }, "", {}},
        {"position 8", [](ValoresParametros& v) { v.posDigitosCuentas = "8"; },
         "La posici\xF3n de inserci\xF3n o borrado ha de estar entre 0 y 7", P::Cuentas},
        {"format of 7", [](ValoresParametros& v) { v.formCuentas = " 999.9.999 "; }, "", {}},
        {"format of 7 with 8 digits",
         [](ValoresParametros& v) {
             // The mask holds 3 + 1 + 3 = 7 nines, the dots not counted. It passes with 7 digits
             // and fails once 8 are typed, so it is measured against the typed count.
             v.formCuentas = "999.9.999";
             v.digitosCuentas = "8";
         },
         "El formato de visualizaci\xF3n de cuentas (999.9.999) es incorrecto, ha de contener 8 "
         "nueves.",
         {}},
        {"format of 4",
         [](ValoresParametros& v) { v.formCuentas = "99.99"; },
         "El formato de visualizaci\xF3n de cuentas (99.99) es incorrecto, ha de contener 7 "
         "nueves.",
         {}},
    };
    for (const Case& c : cases) {
        ValoresParametros v = validos();
        c.change(v);
        // The 7 is the digit count in use before the change. The insertion position does not
        // follow the typed count: the "1 digit" case keeps position 4 and passes, although 4 is
        // more than 1.
        const auto error = comprobarValores(v, 7);
        if (c.mensaje.empty()) {
            // The message is streamed only when the expectation fails, that is when error holds a
            // value, so reading it here never touches an empty optional.
            EXPECT_FALSE(error) << c.what << ": " << error->mensaje;
            continue;
        }
        // Fatal, since the lines below read through the optional.
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->mensaje, c.mensaje) << c.what;
        EXPECT_EQ(error->pestana, c.pestana) << c.what;
        // In this table the General tab is named just by the tax name failures, so the tab also
        // tells whether the focus should go to that field.
        EXPECT_EQ(error->focoNomSistema, c.pestana == P::General) << c.what;
    }
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// temporary folder and no settings saved by another. Within one test the table persists between
// calls, which is what lets a save be followed by a second read().
class CompanySettingsSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::prepareCompanyFolders(dir_.path());
        // The company list gets its fields but no row; the company name reaches the tests through
        // read() instead.
        dbf::DBSERVER::DBCREATE(dir_.path() / "Comun" / "Empresas.dbf",
                                {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 64, 0, 0}});
    }
    fs::path company() const { return dir_.path() / "VYR001"; }
    fs::path table() const { return company() / "Param.dbf"; }
    RPARAMETROS read() const {
        RPARAMETROS p;
        p.PATH = company().string() + "/";
        p.NUMEMPRESA = 1;
        // Stands in for the name from the company list. While the table has no ID_NOMBRE,
        // cargarValores shows this name in identidad[0], and the first save then stores it.
        p.EMPRESA = "EMPRESA DE EJEMPLO";
        p.LEER();
        return p;
    }
    // The stored keys and their whole values, as dbfread reads the table.
    std::map<std::string, std::string> stored() const {
        // A long value may span several rows. A row with its more flag set announces that the next
        // one continues the same value, so the pieces are joined under the key of the first: "AB"
        // with the flag followed by "CD" gives "ABCD".
        std::map<std::string, std::string> keys;
        std::string last;
        bool continues = false;
        for (const auto& row : test::dbfreadRows(table())) {
            // Padding is cut from the last piece only. Blanks at the end of a piece that continues
            // belong to the value, and cutting them would join two words.
            std::string text = row.text;
            while (!text.empty() && text.back() == ' ' && !row.more) text.pop_back();
            if (continues) {
                keys[last] += text;
            } else {
                last = row.key;
                // Assigns instead of appending, so if a key came twice the later row would win.
                keys[last] = text;
            }
            // Set after the row has been handled, because the flag speaks about the next row.
            continues = row.more;
        }
        return keys;
    }
    // Saves `v` over what `p` loaded, checked first.
    void save(RPARAMETROS& p, const ValoresParametros& v, const char* signo = ",") {
        // A fatal check leaves just this helper: the calling test goes on, so one refused value
        // may be followed by more failures in the test itself. Values that do not pass are never
        // written.
        ASSERT_FALSE(comprobarValores(v, core::NDIGITOSCUENTA));
        ASSERT_TRUE(grabarParametros(v, p, signo));
    }

    test::TempDir dir_;
};

TEST_F(CompanySettingsSaveTest, EmptyCompanyLoadsTheDefaults) {
    RPARAMETROS p = read();
    const ValoresParametros v = cargarValores(p);
    // The two lists go by position, so template i on the page must match entry i of
    // plantillasTesoreria().
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(v.tesoreria[i], plantillasTesoreria()[i].defecto);
    EXPECT_EQ(v.posDigitosCuentas, "4");
    EXPECT_EQ(v.digitosCuentas, "7");
    EXPECT_EQ(v.impAlbaranes, "x");
    EXPECT_EQ(v.identidad[0], "EMPRESA DE EJEMPLO");
    EXPECT_EQ(v.asuntos[0], "Factura {NUMERO} de {FECHA}");
    EXPECT_EQ(v.asuntos[1], "Albar\xE1n {NUMERO} de {FECHA}");
    // Mail subjects have a default text, but this message body starts empty.
    EXPECT_EQ(v.mensajes[3], "");
    EXPECT_TRUE(v.pteAplic.empty());
    EXPECT_TRUE(v.siIva);
    EXPECT_FALSE(v.siControlFechas);
    // The defaults alone are not enough to save: a new company is stopped at the accounts until
    // they have been entered.
    const auto error = comprobarValores(v, 7);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->mensaje, "Falta la cuenta que recoge los movimientos no asignados en bancos");
    EXPECT_EQ(error->pestana, PestanaParametros::Cuentas);
}

// Each row: a change made on a page and the key it stores (absent: "" means
// the key has no row).
TEST_F(CompanySettingsSaveTest, EveryPageStoresItsSettings) {
    struct Case {
        const char* key;
        std::function<void(ValoresParametros&)> change;
        // What the table holds may be coded or turned round compared with the field:
        // siReduceApuntes set to false stores "S" under NO_REDUCE_APUNTES, and moneda 2 stores "E"
        // under EN_EUROS.
        std::string saved;
    } cases[] = {
        {"ID_NIF", [](ValoresParametros& v) { v.identidad[11] = "B12345678"; }, "B12345678"},
        {"ID_NOMBRE", [](ValoresParametros& v) { v.identidad[0] = "OTRA"; }, "OTRA"},
        {"EN_EUROS", [](ValoresParametros& v) { v.moneda = 2; }, "E"},
        {"SI_IVA",
         [](ValoresParametros& v) {
             // The name has to go with the unticked box, since save() runs the checks first and
             // they refuse another tax without a name.
             v.siIva = false;
             v.nomSistema = "IGIC  ";
         },
         "N"},
        {"ETI_IVA",
         [](ValoresParametros& v) {
             v.siIva = false;
             // The blanks after the name are cut before it is stored.
             v.nomSistema = "IGIC  ";
         },
         "IGIC"},
        {"NO_REDUCE_APUNTES", [](ValoresParametros& v) { v.siReduceApuntes = false; }, "S"},
        {"FECHA_FINAL",
         [](ValoresParametros& v) {
             v.siControlFechas = true;
             v.fechaFinal = "31/12/2024";
         },
         "31/12/2024"},
        {"SOLO_LECTURA", [](ValoresParametros& v) { v.soloLectura = true; }, "S"},
        {"G_INGRESOS", [](ValoresParametros& v) { v.ingresos = " 7, 70 ,abc,,71"; }, "7,70,71"},
        // Refused, the field keeps its default, which the save stores.
        {"G_GASTOS", [](ValoresParametros& v) { v.gastos = "x"; }, "6"},
        {"IRPF_PORCENTAJE",
         [](ValoresParametros& v) {
             v.irpfCuenta = "4730000";
             // Typed with a comma and blanks, stored trimmed and with a point, so the stored form
             // does not depend on the sign used on screen.
             v.irpfPorc = " 15,5 ";
         },
         "15.5"},
        {"IRPF_CUENTA",
         [](ValoresParametros& v) {
             v.irpfCuenta = "4730000";
             // An account without a rate would be refused by the checks, so the case needs both to
             // store either.
             v.irpfPorc = "15";
         },
         "4730000"},
        {"CL_VARIOS", [](ValoresParametros& v) { v.clVarios = "4300000"; }, "4300000"},
        {"PGC", [](ValoresParametros& v) { v.pgc = "SINPLAN"; }, "SINPLAN"},
        {"FORMCUENTAS", [](ValoresParametros& v) { v.formCuentas = " 999.9.999 "; }, "999.9.999"},
        {"PLANTILLA_RECBAN", [](ValoresParametros& v) { v.tesoreria[0] = "REC {FPROV}  "; },
         "REC {FPROV}"},
        {"PLANTILLA_REMBAN",
         [](ValoresParametros& v) { v.tesoreria[7] = "{COBROPAGO} REMESA {TEXTO}   "; }, ""},
        {"PLANTILLA_EMICON", [](ValoresParametros& v) { v.emitidasCon = "E {PLANTILLA} "; },
         "E {PLANTILLA}"},
        {"FEC_CON_REC", [](ValoresParametros& v) { v.fcProv = false; }, "R"},
        {"EMI_ORDEN", [](ValoresParametros& v) { v.eoNum = false; }, "F"},
        {"SICCAJAEMITIDAS", [](ValoresParametros& v) { v.cCaja = true; }, "S"},
        {"DEC_PRECIOS", [](ValoresParametros& v) { v.decPrecios = "3"; }, "3"},
        {"PREGUNTA_NOTAS", [](ValoresParametros& v) { v.siPreguntaNotas = true; }, "S"},
        {"SANGRIAMASTEXTO", [](ValoresParametros& v) { v.sangria = "  4 "; }, "4"},
        {"IMPALBARANES", [](ValoresParametros& v) { v.impAlbaranes = "A"; }, "A"},
        {"IMPALBLINEASANTES",
         [](ValoresParametros& v) {
             v.impAlbaranes = "1";
             v.impAlbLineasAntes = "2";
         },
         "2"},
        {"IMPALBLINEASANTES",
         [](ValoresParametros& v) {
             // Printing mode "x" is the one a new company loads. Under it the title settings of
             // delivery notes are not kept, so the 2 typed here leaves nothing, while the same 2
             // under mode "1" above is stored.
             v.impAlbaranes = "x";
             v.impAlbLineasAntes = "2";
         },
         ""},
        {"FECHANUEVOSALB", [](ValoresParametros& v) { v.albFechaUltimo = false; }, "0"},
        {"INICIALEXP", [](ValoresParametros& v) { v.inicialExp = "EXP"; }, "EXP"},
        {"PEDE_MENSAJE", [](ValoresParametros& v) { v.mensajes[2] = "Adjunto el pedido"; },
         "Adjunto el pedido"},
        {"EMI_ASUNTO", [](ValoresParametros& v) { v.asuntos[0] = "Fra. {NUMERO}"; },
         "Fra. {NUMERO}"},
    };
    for (const Case& c : cases) {
        // Each case starts without a table, so a key left by the previous one cannot pass for a
        // result. It also means read() has to cope with a missing file.
        fs::remove(table());
        RPARAMETROS p = read();
        ValoresParametros v = cargarValores(p);
        // Filled in before the change, so that a case could still override an account.
        conCuentas(v);
        c.change(v);
        save(p, v);
        const auto keys = stored();
        const auto it = keys.find(c.key);
        // A missing key and a key with an empty value compare alike here; a test that must tell
        // them apart has to count the key.
        EXPECT_EQ(it == keys.end() ? std::string() : it->second, c.saved) << c.key;
        // What was saved loads back as it was saved.
        RPARAMETROS again = read();
        EXPECT_EQ(again.PTEAPLIC, "5720000");
    }
}

TEST_F(CompanySettingsSaveTest, DecimalsFollowTheCurrency) {
    // Value 2 means euros with two decimals, 1 the other currency with none. Going from 2 to 1
    // also shows that the decimals of the first round do not linger.
    for (int moneda : {2, 1}) {
        RPARAMETROS p = read();
        ValoresParametros v = validos();
        v.moneda = moneda;
        copiarValores(v, p, ",");
        EXPECT_EQ(p.ENEUROS, moneda == 2);
        EXPECT_EQ(p.DECIMALES, moneda == 2 ? 2 : 0);
    }
}

TEST_F(CompanySettingsSaveTest, TaxBoxTickedSavesIvaWhateverTheName) {
    RPARAMETROS p = read();
    ValoresParametros v = validos();
    v.siIva = true;
    // The name stays in the values but must not reach the settings: PONETIIVA replaces the word
    // IVA in labels with ETIIVA, so a leftover IGIC would rename them although the box says IVA.
    v.nomSistema = "IGIC";
    copiarValores(v, p, ",");
    EXPECT_FALSE(p.NOIVA);
    EXPECT_EQ(p.ETIIVA, "IVA");
}

// An accept that changes nothing still writes the whole table: what the
// load showed by default (the company list's name, the mail subjects) is
// stored, and the title settings of delivery notes are
// cleared under an empty printing mode. A table saved so before is written
// again byte for byte.
TEST_F(CompanySettingsSaveTest, AnUnchangedAcceptStoresWhatTheLoadShowed) {
    {
        // Writes the keys directly, past the settings values and their checks. That allows a table
        // the pages would not produce: two delivery note title settings without the printing mode
        // that keeps them.
        BASEPARAMETROS p(12, "_E");
        p.setTableFile(table());
        p.LEERCOMANDOS();
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, std::string>>{{"PTE_APLIC", "5720000"},
                                                              {"IVA_DEBE", "4700000"},
                                                              {"IVA_HABER", "4750000"},
                                                              {"PYG", "1290000"},
                                                              {"DIF_CAMBIO", "6680000"},
                                                              {"IMPALBLINEASANTES", "3"},
                                                              {"IMPALBPLANTILLA", "Alb {ALBARAN}"}})
            p.ESCRIBIRCOMANDO(key, value);
        ASSERT_TRUE(p.GRABARCOMANDOS());
    }
    // Confirms the starting point: the name is not stored yet, so finding it later proves that the
    // save wrote it.
    ASSERT_EQ(stored().count("ID_NOMBRE"), 0u);
    {
        RPARAMETROS p = read();
        // The values go back exactly as loaded, like accepting the dialog without touching it.
        save(p, cargarValores(p));
    }
    auto keys = stored();
    EXPECT_EQ(keys["ID_NOMBRE"], "EMPRESA DE EJEMPLO");
    EXPECT_EQ(keys["EMI_ASUNTO"], "Factura {NUMERO} de {FECHA}");
    EXPECT_EQ(keys["PREE_ASUNTO"], "Presupuesto {NUMERO} de {FECHA}");
    // Uses count because the subscript would insert the missing key and hide the difference
    // between absent and empty.
    EXPECT_EQ(keys.count("IMPALBLINEASANTES"), 0u);
    EXPECT_EQ(keys.count("IMPALBPLANTILLA"), 0u);

    const std::string before = test::readFile(table());
    // This time the name and the subjects come from the table, no longer from defaults, and have
    // to lead to the same bytes.
    RPARAMETROS p = read();
    save(p, cargarValores(p));
    EXPECT_EQ(test::readFile(table()), before);
}

// A stored registration date other than "H" and "A" presses neither radio,
// which saves "A".
TEST_F(CompanySettingsSaveTest, AnUnknownRegistrationDatePressesNeitherRadio) {
    RPARAMETROS p = read();
    // The three rows fit one rule: frHoy pressed saves "H", anything else saves "A". The unknown
    // "X" is therefore not preserved by a save.
    for (const auto& [value, today, last, saved] :
         {std::tuple{"H", true, false, "H"}, std::tuple{"A", false, true, "A"},
          std::tuple{"X", false, false, "A"}}) {
        SCOPED_TRACE(value);
        p.FECREGRECIBIDAS = value;
        ValoresParametros v = cargarValores(p);
        EXPECT_EQ(v.frHoy, today);
        EXPECT_EQ(v.frAsiento, last);
        conCuentas(v);
        copiarValores(v, p, ",");
        EXPECT_EQ(p.FECREGRECIBIDAS, saved);
    }
}

TEST_F(CompanySettingsSaveTest, ReadOnlyCompanySavesOnlyToLiftTheMark) {
    {
        RPARAMETROS p = read();
        ValoresParametros v = validos();
        // Setting the mark is itself an accepted save, because the company loaded into p was not
        // yet read-only.
        v.soloLectura = true;
        save(p, v);
    }
    const std::string before = test::readFile(table());
    RPARAMETROS p = read();
    ValoresParametros v = cargarValores(p);
    // A change made while the mark is still set in both p and v, which is the combination that
    // gets refused.
    v.identidad[1] = "COMERCIAL";
    {
        // Has to exist before the refused save, whose single message is read from it afterwards.
        Ui ui;
        EXPECT_FALSE(grabarParametros(v, p, ","));
        EXPECT_EQ(ui.texts(Ui::What::Message).size(), 1u);
    }
    EXPECT_EQ(test::readFile(table()), before);
    // Clearing the mark in the values is enough for the same call to go through, and the pending
    // change of name is written with it.
    v.soloLectura = false;
    ASSERT_TRUE(grabarParametros(v, p, ","));
    EXPECT_FALSE(read().SOLOLECTURA);
    EXPECT_EQ(stored().at("ID_COMERCIAL"), "COMERCIAL");
}

}  // namespace
}  // namespace vyr::settings
