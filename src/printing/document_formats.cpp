/*
 * Supplies what document formats can print: lists pairing a translated title with the name of a
 * variable, and helpers that work out values for notes, detail lines and running totals. The list
 * functions append to a vector the caller owns, so several can be chained and their order is the
 * order shown. Another function inserts delivery-note title lines into a document's line table
 * before it is printed. Customer and supplier values, the delivery-note columns and the formats
 * service itself come through two installable hooks, and callers get empty results or a message
 * while these are not set.
 */
#include "printing/document_formats.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/amount_texts.h"
#include "common/text_routines.h"
#include "common/transforma.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::printing {

namespace {

// Consulted by createFormats on each call, so a factory installed later applies to the objects
// created from then on.
runtime::ServiceHook<FormatsFactory> installedFactory;

// Holds three separate operations (customer, supplier, delivery-note columns). Any of them may be
// unset, so each use tests its own.
runtime::ServiceHook<DocumentVariableServices> installedVariables;

// Stands for the formats service while the program has none.
class UnavailableFormats : public CLFORMATOS {
public:
    // These overrides all end in the same message, so a window can hold and call this object just
    // like the real service, without testing for its absence.
    void PORDEFECTOIMPRIME(const std::string&) override { tell(); }
    void MENULANZA(bool) override { tell(); }
    void MENUEJECUTA(int, const std::string&) override { tell(); }

private:
    static void tell() {
        core::MENSAJE(core::_1(core::TRADUCE_("%1: no disponible en esta versión del programa."),
                               core::TRADUCE_("Formatos de documento")));
    }
};

}  // namespace

void CLAPUFORMADD(std::vector<CLAPUFORM>& list, std::string_view name, std::string text) {
    list.push_back({runtime::Symbol(name), std::move(text)});
}

// The number in the name is the `k` that FMVARNOTA expects: NOTA_0 is the whole text and NOTA_1 to
// NOTA_10 are its single lines.
void FMLISNOTAS(std::vector<FormatVariable>& list) {
    list.push_back({core::TRADUCE_("Observaciones"), "NOTA_0"});
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        list.push_back({core::_1(core::TRADUCE_("Observaciones línea %1"), n), "NOTA_" + n});
    }
}

std::vector<std::string> FMAPUNTELINEAS(
    int& cursor, const std::vector<SheetColumn>& columns,
    const std::function<std::string(const std::string& column, int line)>& value) {
    ++cursor;
    std::vector<std::string> values;
    values.reserve(columns.size());
    for (const SheetColumn& column : columns) {
        // The step comes before the value is read, so the marked column itself already shows the
        // next line, as do the columns after it.
        if (column.changeRecord == "S") ++cursor;
        values.push_back(value(column.name.name(), cursor));
    }
    return values;
}

std::string FMVARNOTA(std::string_view notes, int k) {
    if (k == 0) return std::string(notes);
    const std::vector<std::string> lines = common::ADIVPALABRAS(notes, "\r\n");
    if (k < 0 || k > static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(k - 1)];
}

namespace {

// Appends {prefix title + title, name prefix + name} for every row.
void appendPrefixed(std::vector<FormatVariable>& list, const std::string& titlePrefix,
                    const std::string& namePrefix,
                    const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [title, name] : rows) list.push_back({titlePrefix + title, namePrefix + name});
}

// Joins the fixed fields of a party with up to ten extra ones whose labels the user's settings
// define. Fixed titles are translated here, so `base` has to carry them untranslated.
void partyList(std::vector<FormatVariable>& list, const char* party, const char* namePrefix,
               const char* extraPrefix,
               const std::vector<std::pair<const char*, const char*>>& base) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [title, name] : base) rows.emplace_back(core::TRADUCE_(title), name);
    for (int i = 0; i <= 9; ++i) {
        const std::string digit = std::to_string(i);
        // The label is looked up under the extra prefix plus a digit, such as EXTRA_CLI_3.
        // Trimming makes a label of blanks count as empty.
        const std::string label(runtime::rtrim(
            settings::programSettings().VALORCOMANDO(std::string(extraPrefix) + digit)));
        // An extra field without a label is not offered, but the others keep their digit. With
        // only 0 and 3 labelled, customers get CL_0 and CL_3, so a format's names do not shift
        // when labels are added or removed.
        if (!label.empty()) rows.emplace_back(label, digit);
    }
    appendPrefixed(list, core::TRADUCE_(party) + ": ", namePrefix, rows);
}

// Rows {group n : part, prefix n _ part} for n = 1..lines.
void numberedParts(std::vector<FormatVariable>& list, const std::string& group,
                   const std::string& prefix, int lines, const std::string& separator,
                   const std::vector<std::pair<const char*, const char*>>& parts) {
    for (int n = 1; n <= lines; ++n) {
        const std::string k = std::to_string(n);
        for (const auto& [title, name] : parts) {
            list.push_back(
                {group + " " + k + separator + core::TRADUCE_(title), prefix + k + "_" + name});
        }
    }
}

}  // namespace

namespace {

using Rows = std::vector<std::pair<const char*, const char*>>;

// The fields both parties print, with the bank rows of customers after the
// post-office box and the name of the payment form.
Rows partyFields(const Rows& bank, const char* paymentForm) {
    // Titles stay untranslated because partyList translates them. The rows hold bare pointers, so
    // the texts passed in must outlive the result, as string literals do.
    Rows rows{{"NIF", "NIF"},
              {"Nombre", "NOMBRE"},
              {"Nombre comercial", "COMERCIAL"},
              {"Apartado Correos", "AP_CORREOS"}};
    // The bank rows go in the middle so they are listed between the post-office box and the
    // address. An empty `bank` simply leaves them out.
    rows.insert(rows.end(), bank.begin(), bank.end());
    const Rows rest{{"Domicilio", "DOMICILIO"},        {"Localidad", "LOCALIDAD"},
                    {"Provincia", "PROVINCIA"},        {"Código postal", "COD_POSTAL"},
                    {"Persona Contacto", "PCONTACTO"}, {"Correo internet", "CORREO"},
                    {"Teléfonos", "TELEFONOS"},        {"Fax", "FAX"},
                    {paymentForm, "TIPOVTO"},          {"Cuenta", "CUENTA"}};
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

}  // namespace

// Customers are the party with bank rows, eight of them, which split the account number into its
// parts. The names start with "CL_", as in CL_BANCO_DIG.
void FMLISCLIENTES(std::vector<FormatVariable>& list) {
    partyList(list, "Cliente", "CL_", "EXTRA_CLI_",
              partyFields({{"Banco 24 dígitos", "BANCO_DIG"},
                           {"Banco 24 dígitos con separaciones", "BANCO_DIG_SEP"},
                           {"Banco 24 díg : banco", "BANCO_DIG_BCO"},
                           {"Banco 24 díg : sucursal", "BANCO_DIG_SUC"},
                           {"Banco 24 díg : dígitos control", "BANCO_DIG_DC"},
                           {"Banco 24 díg : cuenta", "BANCO_DIG_CTA"},
                           {"Banco Nombre", "BANCO_NOM"},
                           {"Banco Sucursal", "BANCO_SUC"}},
                          "Forma de cobro normal"));
}

// The same common fields under "PR_", without bank rows and with another title for the payment
// form. The variable is TIPOVTO for both parties.
void FMLISPROVEEDORES(std::vector<FormatVariable>& list) {
    partyList(list, "Proveedor", "PR_", "EXTRA_PROV_", partyFields({}, "Forma de cobro"));
}

// There is one withholding block per document, so these names carry no line number, unlike those
// made by numberedParts.
void FMLISIRPF(std::vector<FormatVariable>& list) {
    const std::string prefix = core::TRADUCE_("I.R.P.F.") + " : ";
    for (const auto& [title, name] :
         std::vector<std::pair<const char*, const char*>>{{"Concepto", "CONCEPTO"},
                                                          {"Base", "BASE"},
                                                          {"Porcentaje", "PORC"},
                                                          {"Importe", "IMPORTE"}}) {
        list.push_back({prefix + core::TRADUCE_(title), std::string("IRPF_") + name});
    }
    list.push_back({core::TRADUCE_("Total menos IRPF"), "TOTALMENOSIRPF"});
}

void FMLISDCTOS(std::vector<FormatVariable>& list) {
    // The first two groups are listed without a concept and the later ones with it. Together the
    // five calls add 9 + 6 + 12 + 12 + 6 = 45 variables.
    const std::vector<std::pair<const char*, const char*>> amount{
        {"Base", "BASE"}, {"Porcentaje", "PORC"}, {"Importe", "IMPORTE"}};
    const std::vector<std::pair<const char*, const char*>> withConcept{
        {"Concepto", "CONCEPTO"}, {"Base", "BASE"}, {"Porcentaje", "PORC"}, {"Importe", "IMPORTE"}};
    numberedParts(list, core::TRADUCE_("Dcto. Comercial"), "DCTOCOM_", 3, " : ", amount);
    numberedParts(list, core::TRADUCE_("Dcto. Pronto Pago"), "DCTOPP_", 2, " : ", amount);
    numberedParts(list, core::TRADUCE_("Aumento"), "AUMENTO_", 3, " : ", withConcept);
    numberedParts(list, core::TRADUCE_("Retención"), "RETENCION_", 3, " : ", withConcept);
    numberedParts(list, core::TRADUCE_("Suplido"), "SUPLIDO_", 3, " : ",
                  {{"Concepto", "CONCEPTO"}, {"Importe", "IMPORTE"}});
}

// The tax name comes from the caller and is used as received, while the part titles are
// translated. Three lines of six parts add 18 variables.
void FMLISIVA(std::vector<FormatVariable>& list, const std::string& vatName) {
    numberedParts(list, vatName, "IVA_", 3, " : ",
                  {{"Base", "BASE"},
                   {"Porcentaje", "PORC"},
                   {"Importe", "IMPORTE"},
                   {"RE Porcentaje", "PORC_RE"},
                   {"RE Importe", "IMPORTE_RE"},
                   {"Total", "TOTAL"}});
}

void FMLISVTO(std::vector<FormatVariable>& list) {
    numberedParts(list, core::TRADUCE_("Vencimiento"), "VTO_", 3, "  : ",
                  {{"Importe", "IMPORTE"},
                   {"Fecha", "FECHA"},
                   {"Importe en letras", "CIMPORTE"},
                   {"Tipo de vencimiento", "TIPOVTO"}});
}

// Follows the numbering of FMLISNOTAS, 0 for the whole text and 1 to 10 for its lines, under a
// name prefix of its own so both lists can stand in one format.
void FMLISNOTASALB(std::vector<FormatVariable>& list) {
    const std::string note = " " + core::TRADUCE_("Albarán");
    list.push_back({core::TRADUCE_("Observaciones") + note, "NOTAALB_0"});
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        list.push_back(
            {core::_1(core::TRADUCE_("Observaciones línea %1"), n) + note, "NOTAALB_" + n});
    }
}

std::vector<CLAPUFORM> FMINITRABAJODLV(
    const std::vector<std::pair<std::string, std::string>>& columns, int count) {
    std::vector<CLAPUFORM> fields;
    // Zero or a negative count takes every column. A count above the number of columns is cut to
    // it, so asking for 8 of 5 gives 5 and the loop never reads past the end.
    const std::size_t n =
        count <= 0 ? columns.size() : std::min(columns.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i) CLAPUFORMADD(fields, columns[i].first, columns[i].second);
    return fields;
}

std::string FMSUMAYSIGUE(ui::JTABLA& lines) {
    // The sum moves the table's position, so the current record is remembered here and restored
    // before returning. Without that the caller would go on printing from another line.
    const long current = lines.RECNO();
    const runtime::Symbol amount("IMPORTE");
    double sum = 0.0;
    // Adds the records before the current one and leaves that one out: with amounts 10, 20 and 30
    // and the third current, the result is 30. On the first record nothing is added and the sum is
    // zero. A failed move ends the loop early.
    for (long r = 1; r < current && lines.GOTO(r); ++r) sum += lines.SYMFIELDGET(amount).asNumber();
    lines.GOTO(current);
    return common::PNUMERO(sum);
}

// Puts a title line before each run of lines with the same delivery note. With one blank line set
// before and one after, notes 7, 7, 9 become title, blank, 7, 7, blank, title, blank, 9. Only
// neighbours are compared, so a note that returns after another gets a second title.
void FMALBTITULOS(FormatPrintOwner& owner, ui::JTABLA& lines) {
    const settings::RPARAMETROS& company = settings::companySettings();
    // An empty IMPALBARANES switches the titles off. Otherwise it is the TIPO value the title
    // lines receive.
    if (company.IMPALBARANES.empty() || lines.RECCOUNT() == 0) return;
    const runtime::Symbol note("ALBARAN"), date("FECHA"), kind("TIPO"), text("TEXTO");
    // Each insertion puts the new line before the current one, which a skip
    // then reaches again.
    auto insert = [&](const std::string& lineKind) {
        // The new line is the current one after this, so the fields written next go to it and not
        // to the detail line.
        lines.INSERT();
        lines.SYMFIELDPUT(kind, runtime::Value(lineKind));
    };
    auto blanks = [&](long count) {
        for (long i = 0; i < count; ++i) {
            insert("x");
            // Returns to the detail line after each blank, so the next insertion again falls
            // directly before it.
            lines.SKIP(1);
        }
    };
    // Empty until the first title is written, which keeps a first line with a blank or zero note
    // number from being mistaken for a repeat.
    std::optional<runtime::Value> previous;
    for (lines.GOTOP(); !lines.EOF_(); lines.SKIP(1)) {
        // Number, date and title text are all obtained while the detail line is still current,
        // because after the insertion the current line is the new, unfilled one.
        const runtime::Value number = lines.SYMFIELDGET(note);
        if (previous && *previous == number) continue;
        const runtime::Value noteDate = lines.SYMFIELDGET(date);
        const std::string title =
            common::TRANSFORMA(company.IMPALBPLANTILLA, {"ALBARAN", "FECHA"},
                               {owner.FMDATOSALBARAN(runtime::Symbol("NUM_ALBARAN")),
                                owner.FMDATOSALBARAN(runtime::Symbol("FECHA_ALBARAN"))});
        // The first title gets no blank lines above it, so the document does not start with a gap.
        if (previous) blanks(company.IMPALBLINEASANTES);
        insert(company.IMPALBARANES);
        lines.SYMFIELDPUT(note, number);
        lines.SYMFIELDPUT(date, noteDate);
        lines.SYMFIELDPUT(text, runtime::Value(title));
        // Steps from the finished title back to the detail line, so the blanks that follow land
        // between the two. The loop's own skip then goes on to the next detail line, and inserted
        // lines are not visited.
        lines.SKIP(1);
        blanks(company.IMPALBLINEASDESPUES);
        previous = number;
    }
    // Leaves the table on its first line, the new title, ready to be read from the start.
    lines.GOTOP();
}

DocumentVariableServices installDocumentVariableServices(DocumentVariableServices services) {
    return installedVariables.install(std::move(services));
}

std::string FMVARCLIENTE(const std::string& name, const runtime::Array& customer) {
    const auto& service = installedVariables.get().customer;
    // Gives an empty text both when no service is installed and when the document has no customer
    // data, so the service is called only with a filled array.
    return service && !customer.empty() ? service(name, customer) : std::string();
}

std::string FMVARPROVEEDOR(const std::string& name, const runtime::Array& supplier) {
    const auto& service = installedVariables.get().supplier;
    return service && !supplier.empty() ? service(name, supplier) : std::string();
}

std::vector<CLAPUFORM> FACTFMINITRABAJO() {
    const auto& columns = installedVariables.get().deliveryNoteColumns;
    // A count of 0 takes all the installed columns. When that operation is not installed, the list
    // starts empty and holds just the five fields added below.
    std::vector<CLAPUFORM> fields =
        columns ? FMINITRABAJODLV(columns(), 0) : std::vector<CLAPUFORM>{};
    // These come after the columns of the lines. NUM_ALBARAN and FECHA_ALBARAN are also the names
    // FMALBTITULOS asks the owner for when it fills in a title.
    for (const auto& [name, label] :
         std::vector<std::pair<const char*, const char*>>{{"TEXTOEXTRA", "Texto extra"},
                                                          {"TEXTOGRUPOEXTRA", "Texto total Grupo"},
                                                          {"TEXTOALBARAN", "Texto albarán"},
                                                          {"NUM_ALBARAN", "Núm albarán"},
                                                          {"FECHA_ALBARAN", "Fecha albarán"}}) {
        CLAPUFORMADD(fields, name, core::TRADUCE_(label));
    }
    return fields;
}

std::unique_ptr<CLFORMATOS> createFormats(const std::string& kind, const std::string& title,
                                          platform::WindowHandle window, FormatPrintOwner& owner) {
    if (installedFactory.get()) return installedFactory.get()(kind, title, window, owner);
    return std::make_unique<UnavailableFormats>();
}

FormatsFactory installFormatsFactory(FormatsFactory factory) {
    return installedFactory.install(std::move(factory));
}

}  // namespace vyr::printing
