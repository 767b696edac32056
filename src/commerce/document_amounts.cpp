/*
 * Supplies what document lines need for editing and printing: the list of line types, the grid's
 * column definitions, the choice of print variable for a text, and the rounding of amounts.
 * `ALBCOLDLV` assembles the grid from the small column builders above it, each adding one trait to
 * a basic column. Company settings are read at each call, so a grid already built keeps the
 * decimals, warehouses and families it was built with.
 */
#include "commerce/document_amounts.h"

#include <memory>

#include "commerce/families.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

using ui::GridAlign::Centre;
using ui::GridAlign::CheckBox;
using ui::GridAlign::Right;
constexpr int kLeft = 2;

// Returns a shared pointer to a const spec, so column definitions can be copied freely while
// sharing one format object.
template <class Spec, class... Args>
std::shared_ptr<const dbf::FIELDSPEC> spec(Args... args) {
    return std::make_shared<Spec>(args...);
}

ui::GridDefinition edited(const char* field, int kind, int width, const std::string& header,
                          int alignment, int edit) {
    return ui::gridEditColumn(runtime::Symbol(field), kind, width, header, alignment, edit);
}

// The column is edited as text, and the spec carries the format of the field, such as its width or
// decimals.
ui::GridDefinition withSpec(const char* field, int kind, int width, const std::string& header,
                            int alignment, std::shared_ptr<const dbf::FIELDSPEC> fieldSpec) {
    ui::GridDefinition d = edited(field, kind, width, header, alignment, ui::GridEdit::Text);
    d.DLV_EDICION_VARIOS.fieldSpec = std::move(fieldSpec);
    return d;
}

// Starts from the plain column and not from `edited`, because it needs no editing details.
ui::GridDefinition readOnly(const char* field, int kind, int width, const std::string& header,
                            int alignment) {
    ui::GridDefinition d = ui::gridColumn(field, kind, width, header, alignment);
    d.DLV_EDICION = ui::GridEdit::DisplayOnly;
    d.elements = 6;
    return d;
}

// Gives a column a full title beside its short header, as "Descuento" for "Dcto". It overwrites
// `elements`, so it goes outermost, around the finished column.
ui::GridDefinition titled(ui::GridDefinition d, const std::string& title) {
    d.DLV_ROTULO = title;
    d.elements = 10;
    return d;
}

// For fields whose editing is handed to a named operation, such as EDITAIVA for the VAT column;
// the operation is stored as a symbol, not as a function.
ui::GridDefinition owned(const char* field, int width, const std::string& header, int alignment,
                         const char* operation) {
    ui::GridDefinition d =
        edited(field, ui::GridKind::Calculated, width, header, alignment, ui::GridEdit::Owner);
    d.DLV_EDICION_VARIOS.operation = runtime::Symbol(operation);
    return d;
}

}  // namespace

// The order is that of the list shown, not of the codes: "9" comes before "7" and "8". Codes "6",
// "A", "F" and "G" are absent, so a caller that wants them must add them. Only the labels are
// translated; the codes are what lines store and must not change.
std::vector<LineTypeChoice> TIPOSAPUNTE() {
    return {{core::TRADUCE_("Artículo"), "0"},         {core::TRADUCE_("Libre"), "1"},
            {core::TRADUCE_("Dcto Com Fact"), "2"},    {core::TRADUCE_("Pronto Pago Fact."), "3"},
            {core::TRADUCE_("Dcto Com Alb"), "4"},     {core::TRADUCE_("Dcto Inicio"), "5"},
            {core::TRADUCE_("Texto extra"), "9"},      {core::TRADUCE_("Total grupo"), "7"},
            {core::TRADUCE_("Tot. grupo extra"), "8"}, {core::TRADUCE_("+Texto Artículo"), "B"},
            {core::TRADUCE_("Incremento"), "C"},       {core::TRADUCE_("Retención"), "D"},
            {core::TRADUCE_("Suplido"), "E"},          {core::TRADUCE_("Redondeo"), "H"}};
}

// For kind "E" the setting read is E_ANCHOTEXTO. The value is cut to a whole number before the
// test, so 60.9 gives 60, while 0.5 becomes 0 and falls back to 128, as a negative width does.
int documentTextWidth(const std::string& kind) {
    const int width = static_cast<int>(
        runtime::val(settings::companySettings().VALORCOMANDO(kind + "_ANCHOTEXTO")));
    return width > 0 ? width : 128;
}

ui::GridDefinitions ALBCOLDLV(const std::vector<LineTypeChoice>& types, const std::string& kind) {
    const settings::RPARAMETROS& company = settings::companySettings();
    // Prices and quantities have separate decimals: with DECPRECIOS 4 and DECCANTIDADES 2, PRECIO
    // and PVENTAIVA are edited with 4 and CANTIDAD with 2.
    const int prices = static_cast<int>(company.DECPRECIOS);
    const int quantities = static_cast<int>(company.DECCANTIDADES);
    using ui::GridKind::Amount;
    using ui::GridKind::Calculated;
    using ui::GridKind::Text;
    constexpr int kRaw = 1;
    const auto t = [](const char* text) { return core::TRADUCE_(text); };

    ui::GridDefinitions columns;
    ui::GridDefinition number = ui::gridColumn("RECNO", Calculated, 5, t("Núm."), Right);
    number.DLV_EDICION = ui::GridEdit::DisplayOnly;
    columns.push_back(titled(number, t("Número")));

    // The user sees the first text of each pair and the line stores the second. The choices come
    // from the caller, so types added to the basic list appear here too.
    ui::GridDefinition type = edited("TIPO", Calculated, 13, t("Tipo"), Centre, ui::GridEdit::List);
    for (const LineTypeChoice& c : types)
        type.DLV_EDICION_VARIOS.choices.emplace_back(c.first, runtime::Value(c.second));
    // `push_back` copies the definition, so the choices have to be complete by now; the same holds
    // for the warehouse and family columns below.
    columns.push_back(type);

    columns.push_back(withSpec("CODIGO", Text, 12, t("Código"), Right, spec<data::C20M>()));
    // The text limit depends on the document kind, so the same grid can accept longer texts in one
    // kind of document than in another.
    columns.push_back(withSpec("TEXTO", Text, 45, t("Texto"), kLeft,
                               spec<data::FECADENAVAR>(documentTextWidth(kind))));
    columns.push_back(withSpec("CANTIDAD", Calculated, 12, t("Cantidad"), Right,
                               spec<data::FEIMPORTESVAR>(quantities)));
    columns.push_back(
        withSpec("PRECIO", Calculated, 12, t("Precio"), Right, spec<data::FEIMPORTESVAR>(prices)));
    columns.push_back(titled(
        withSpec("DCTO1", Calculated, 8, t("Dcto"), Right, spec<data::FE5_2>()), t("Descuento")));
    columns.push_back(
        withSpec("IMPORTE", Amount, 12, t("Importe"), Right, spec<data::FEIMPORTESVAR>(2)));

    ui::GridDefinition update =
        edited("ACTUALIZAR", kRaw, 5, t("Act."), CheckBox, ui::GridEdit::Switch);
    columns.push_back(titled(update, t("Actualizar")));
    columns.push_back(
        titled(withSpec("REPARTO", kRaw, 5, t("Rep."), Centre, spec<data::C1M>()), t("Reparto")));
    columns.push_back(titled(
        withSpec("DCTO2", Calculated, 8, t("Dcto2"), Right, spec<data::FE5_2>()), t("Descuento2")));
    columns.push_back(titled(
        withSpec("DCTO3", Calculated, 8, t("Dcto3"), Right, spec<data::FE5_2>()), t("Descuento3")));
    columns.push_back(withSpec("TEXTO2", Text, 12, t("Referencia"), Right, spec<data::C20M>()));
    columns.push_back(withSpec("TEXTO3", Text, 36, t("Mas información"), kLeft, spec<data::C64>()));
    columns.push_back(withSpec("EAN13", Text, 12, t("EAN13"), kLeft, spec<data::FE13N>()));
    // This header comes from the company's own tax label and is not translated, unlike the other
    // headers.
    columns.push_back(owned("IVA", 12, company.ETIIVA, Centre, "EDITAIVA"));
    columns.push_back(owned("OPERACION", 12, t("Operación"), kLeft, "EDITAOPERACION"));
    // BASECALC, PXQ and IMPCONIVA are shown for information and cannot be typed over.
    columns.push_back(readOnly("BASECALC", Amount, 12, t("Base cálc DCTOS"), Right));
    columns.push_back(withSpec("GRUPO", Text, 8, t("Grupo"), kLeft, spec<data::C3M>()));
    columns.push_back(readOnly("PXQ", Calculated, 12, t("Importe bruto"), Right));

    // Lists the warehouses by name but stores their codes, so the codes are what ties lines to
    // warehouses.
    ui::GridDefinition store =
        edited("ALMACEN", Calculated, 13, t("Almacén"), Centre, ui::GridEdit::List);
    for (const settings::Almacen& a : company.AALMACENES)
        store.DLV_EDICION_VARIOS.choices.emplace_back(a.nombre, runtime::Value(a.codigo));
    columns.push_back(store);

    columns.push_back(withSpec("PVENTAIVA", Calculated, 12, t("Precio con IVA"), Right,
                               spec<data::FEIMPORTESVAR>(prices)));

    // Family choices carry numbers, converted to double for the `Value`, where the line types
    // carry text codes.
    ui::GridDefinition family =
        edited("FAMILIA", Calculated, 13, t("Familia"), kLeft, ui::GridEdit::List);
    for (const auto& [text, value] : CLFAMILIAS().ALISTAORDENADA())
        family.DLV_EDICION_VARIOS.choices.emplace_back(text, runtime::Value(double(value)));
    columns.push_back(family);

    columns.push_back(readOnly("IMPCONIVA", Calculated, 12, t("Importe con IVA"), Right));
    return columns;
}

// Each type belongs to exactly one variable, so a print layout that asks for all of them with the
// same line gets its text once: type "9" answers TEXTOEXTRA and gives an empty text for TEXTO,
// while type "0" does the reverse.
std::string ALBTEXTOIMPRIMIR(const std::string& variable, const std::string& type,
                             const std::string& text) {
    const std::string own = type == "9"   ? "TEXTOEXTRA"
                            : type == "8" ? "TEXTOGRUPOEXTRA"
                            : type == "A" ? "TEXTOALBARAN"
                                          : "TEXTO";
    return variable == own ? text : std::string();
}

// Only trailing blanks go; leading ones are kept. The type is tested first, so an empty or numeric
// field gives an empty text and can be compared directly with a code such as "G".
std::string storedText(const runtime::Value& value) {
    return value.isString() ? std::string(runtime::rtrim(value.asString())) : std::string();
}

// With 2 decimals, 0.125 gives 0.13 and -0.125 gives -0.13, so a charge and its reversal still
// cancel after rounding.
double REDONDEA(double amount) {
    return runtime::roundHalfAway(amount, settings::companySettings().DECIMALES);
}

}  // namespace vyr::commerce
