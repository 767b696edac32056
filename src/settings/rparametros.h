#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "settings/baseparametros.h"
#include "settings/company_records.h"

namespace vyr::settings {

// The settings of one company, over its table "Param" (company folder) with
// the label prefix "_E". LEER loads every key into the fields (with the
// defaults of empty keys) and sets NDIGITOSCUENTA and NDECIMALESGRID; GRABAR
// writes every field back and saves the table. Keys no field covers stay in
// the list and are saved with the rest.
//
// Before LEER the opener of the company sets NUMEMPRESA, PATH and EMPRESA.
class RPARAMETROS : public BASEPARAMETROS {
public:
    RPARAMETROS();

    // PATH + "Param.dbf" (spelled as on disk when it exists).
    std::filesystem::path tableFile() const override;

    // Loads the table and sets every field and the two globals. A table
    // missing from PATH is first replaced by the data root's empty model,
    // the user told, as the table registry does for its tables.
    RPARAMETROS& LEER();
    // Writes every field back and saves the table; with `actualizarEmpresas`
    // also the currency and name of the company in the company list. False
    // (after showing why) when the table could not be saved.
    bool GRABAR(bool actualizarEmpresas = true);

    // Numbering series (one list per document kind).
    void LEERNUMERACIONES();
    void GRABARNUMERACIONES();
    void LEERNUM0(NumberingSeriesList& list, std::string_view kind, std::string_view pattern);
    bool LEERNUM1(NumberingSeriesList& list, std::string_view kind, std::string_view code);
    void GRABARNUM0(const NumberingSeriesList& list, std::string_view kind);
    // The template of a code: its series, else the first default series,
    // else "". An empty code means "0".
    static std::string PLANTILLA(const NumberingSeriesList& list, std::string_view code);
    std::string PLEMITIDAS(std::string_view code) const { return PLANTILLA(PLNUMEMI, code); }
    std::string PLRECIBIDAS(std::string_view code) const { return PLANTILLA(PLNUMREC, code); }
    std::string PLEXTRAS(std::string_view code) const { return PLANTILLA(PLNUMEXT, code); }
    std::string PLMOVBAN(std::string_view code) const { return PLANTILLA(PLNUMMOVBAN, code); }
    std::string PLALBEMITIDAS(std::string_view code) const { return PLANTILLA(PLNUMALBEMI, code); }
    std::string PLALBRECIBIDAS(std::string_view code) const { return PLANTILLA(PLNUMALBREC, code); }
    std::string PLALBPRESUPUESTOS(std::string_view code) const {
        return PLANTILLA(PLNUMALBPRE, code);
    }
    std::string PLALBPEDIDOS(std::string_view code) const { return PLANTILLA(PLNUMALBPED, code); }
    std::string PLALBPEDIDOSE(std::string_view code) const { return PLANTILLA(PLNUMALBPEDE, code); }
    std::string PLALBINVENTARIOS(std::string_view code) const {
        return PLANTILLA(PLNUMALBINV, code);
    }
    // The code of the default series of a table's kind ("0" when none).
    std::string TIPONUMDEFECTO(int table) const;
    // The live list of a table's kind (null for a table without series).
    NumberingSeriesList* DAMEPLANTILLAS(int table);
    NumberingSeriesList* PLNUMSEGUNDBF(int table) { return DAMEPLANTILLAS(table); }
    // The codes of the kind's series, in list order.
    std::vector<std::string> DAMENUMS(int table);
    // The editor's rows: digits present or fixed, then all 26 letters.
    NumberingSeriesList PLCOMPLETA(int table);
    // Takes the edited rows (dropping those without a name, and those without
    // a template unless their code is "9") as the kind's list and saves.
    bool PLGRABADB(int table, const NumberingSeriesList& rows);
    static PatternMenu PLMENUYOPCIONES(int table);

    // Warehouses and accounting periods.
    RPARAMETROS& LEERALMACENES();
    RPARAMETROS& GRABARALMACENES();
    // Recomputes the periods through the installed PeriodComputation.
    void GRABARPERIODOSCONTABLES();
    // The first period holding the date, else the last period. Periods are
    // computed first when none are held.
    PeriodoContable LEEPERIODOSCONTABLES(runtime::Date fecha);
    // A copy of every period.
    std::vector<PeriodoContable> LEEPERIODOSCONTABLES_TODOS();
    // The number (from 1) of the first period holding the date; for a date
    // after the last period, that period's number unless `estricto`; else 0.
    int DAMENUMPERIODOCONTABLE(runtime::Date fecha, bool estricto);

    // Fields.
    NumberingSeriesList PLNUMEMI, PLNUMREC, PLNUMEXT, PLNUMMOVBAN, PLNUMALBEMI, PLNUMALBREC,
        PLNUMALBPRE, PLNUMALBPED, PLNUMALBINV, PLNUMALBPEDE;
    std::string PLEMICON, PLRECCON;
    std::string PLEMIBAN, PLRECBAN, PLEXTBAN, PLTRABAN, PLPTEBAN, PLDIRBAN, PLCTABAN, PLREMBAN;
    bool ENEUROS = false;
    int DECIMALES = 0;
    std::string PATH;  // the company folder, ending in "/"
    std::uint32_t NUMEMPRESA = 0;
    std::string EMPRESA;
    runtime::Date FINIEJE;
    std::string PTEAPLIC, IVADEBE, IVAHABER, PYG, DIFCAMBIO;
    bool SIFCONTRECPROV = true;
    int NORDENEMITIDAS = 2, NORDENRECIBIDAS = 2;
    bool NOIVA = false;
    std::string ETIIVA = "IVA";
    std::string IRPFCUENTA, IRPFPORC;
    std::string GINGRESOS, GGASTOS;
    std::string CLVARIOS, CLOCASIONALES, PRVARIOS, PROCASIONALES;
    std::string FORMCUENTAS;
    std::string VTOIRPFRECIBIDAS, FECREGRECIBIDAS;
    bool SIACTUALIZARRECIBIDOS = true, SIACTUALIZAREMITIDOS = true;
    bool SICCAJAEMITIDAS = false;
    bool NOREDUCEAPUNTES = false;
    std::string IDNOMBRE, IDCOMERCIAL, IDDOMICILIO, IDLOCALIDAD, IDPROVINCIA, IDCOD_POSTAL,
        IDAP_CORREOS, IDEMAIL, IDTELEFONO, IDCOLONIA, IDESTADO, IDNIF, IDADMINISTRADOR;
    bool INFNEGPARENTESIS = false;
    std::string INFERROR;
    bool INFIMPRIMECEROS = false;
    std::string IMPALBARANES;
    long IMPALBLINEASANTES = 0, IMPALBLINEASDESPUES = 0;
    std::string IMPALBPLANTILLA;
    long FECHANUEVOSALB = 0;
    std::string VTOAUTOMATICO;
    std::vector<Almacen> AALMACENES;
    long DECPRECIOS = 0, DECCANTIDADES = 0;
    bool SIFIJODECCANTIDADES = false, SIFIJODECPRECIOS = false;
    bool SIPREGUNTANOTAS = false;
    runtime::Date FECHAINICIO, FECHAFINAL;
    bool SOLOLECTURA = false;
    std::string INICIALEXP;
    std::string PGC;
    std::vector<PeriodoContable> APERIODOSCONTABLES;
    std::string CARPETAINFOADICIONAL;

private:
    // Sets every key from the fields (writing steps 1 to 3).
    void ponerClaves();
    void actualizarEmpresas();
    // Closes the registry's handle on the table, if it holds one.
    void soltarTablaRegistro();
};

// The amount decimals of the grid's amount pictures (set by LEER).
inline int NDECIMALESGRID = 0;

// The default templates of the journal texts and of the treasury
// descriptions (shown for an empty treasury template).
std::string plantillaEmiconDefecto();
std::string plantillaRecconDefecto();
// The default of a treasury template key ("PLANTILLA_EMIBAN" ...); "" for
// another key.
std::string plantillaTesoreriaDefecto(std::string_view clave);

}  // namespace vyr::settings
