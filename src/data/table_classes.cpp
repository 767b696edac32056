/*
 * Keeps one catalogue of table classes, each held as two function pointers: one gives the class's
 * layout, the other constructs its table. Lookups by name go through findEntry, a linear search by
 * className. findTableLayout hands back the layout found, while createTable calls the maker, so
 * the table object comes to life only there. The TableLayout methods work on the declared data
 * alone and touch no file.
 */
#include "data/table_classes.h"

#include <algorithm>
#include <stdexcept>

#include "core/globals.h"
#include "data/factividad.h"
#include "data/fadjuntos.h"
#include "data/fajustes.h"
#include "data/falbaranes.h"
#include "data/falbrep.h"
#include "data/fanalitica.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fdirectos.h"
#include "data/fempresas.h"
#include "data/feriva.h"
#include "data/feticod.h"
#include "data/fetidat.h"
#include "data/fexapuntes.h"
#include "data/fexplantillas.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ffamilias.h"
#include "data/fformatos.h"
#include "data/finfapun.h"
#include "data/finformes.h"
#include "data/fiva.h"
#include "data/flbi.h"
#include "data/foperaciones.h"
#include "data/fparametros.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/ftipovtos.h"
#include "data/fvencimientos.h"

namespace vyr::data {

std::filesystem::path TableLayout::openPath() const {
    switch (folder) {
        case TableFolder::FormatScope:
            // Plain text joining adds no separator, so GSITUACION has to end in its own; the path
            // operator used for CARPETACOMUN adds one where it is needed.
            return std::filesystem::path(core::GSITUACION + fileName);
        case TableFolder::Shared:
            return std::filesystem::path(core::CARPETACOMUN) / fileName;
        case TableFolder::Company:
            break;
    }
    return std::filesystem::path(fileName);
}

bool TableLayout::hasMemo() const {
    return std::any_of(fields.begin(), fields.end(),
                       [](const FieldDecl& f) { return f.type == 'M'; });
}

// Compares with exact letter case and takes the first match: the field at index 0 gives 1.
int TableLayout::fieldNumber(std::string_view name) const {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name) return static_cast<int>(i) + 1;
    }
    throw std::logic_error(className + " declares no field " + std::string(name));
}

namespace {

struct Entry {
    const TableLayout& (*layout)();
    std::unique_ptr<JSERVER> (*make)();
};

template <class T>
Entry entry() {
    // The lambda captures nothing, so it converts to a plain function pointer. Its return type is
    // spelled out because a unique_ptr to T would not match the pointer's signature.
    return {&T::layout, []() -> std::unique_ptr<JSERVER> { return std::make_unique<T>(); }};
}

const std::vector<Entry>& entries() {
    // Built at the first call, not at program start, so no other static object's initialisation
    // order matters. It is not changed afterwards, which keeps the pointers findEntry returns
    // valid.
    static const std::vector<Entry> kEntries{
        entry<FBANCOS>(),       entry<FCLIENTES>(),     entry<FCUENTAS>(),     entry<FEMITIDAS>(),
        entry<FEXAPUNTES>(),    entry<FEXPLANTILLAS>(), entry<FEXTRAS>(),      entry<FIVA>(),
        entry<FMOVBANCOS>(),    entry<FOPERACIONES>(),  entry<FPAGOS>(),       entry<FPARAMETROS>(),
        entry<FPROVEEDORES>(),  entry<FRECIBIDAS>(),    entry<FREFERENCIAS>(), entry<FREFAPUNTES>(),
        entry<FVENCIMIENTOS>(), entry<FERIVA>(),        entry<FDIARIO>(),      entry<FDIARIOTXT>(),
        entry<FINFORMES>(),     entry<FINFAPUN>(),      entry<FFORMDOC>(),     entry<FFORMHOJA>(),
        entry<FTIPOVTOS>(),     entry<FLBI>(),          entry<FAJUSTES>(),     entry<FARTICULOS>(),
        entry<FARTICULOSC>(),   entry<FALBEMI>(),       entry<FALBREC>(),      entry<FALBREP>(),
        entry<FALBPED>(),       entry<FALBPRE>(),       entry<FALBINV>(),      entry<FAPUNTES>(),
        entry<FAPUNTESPRE>(),   entry<FFAMILIAS>(),     entry<FFAMILIASC>(),   entry<FDIRECTOS>(),
        entry<FETICOD>(),       entry<FETIDAT>(),       entry<FRECIBOS>(),     entry<FFOTOS>(),
        entry<FACTIVIDAD>(),    entry<FANALITICA>(),    entry<FALBPEDE>(),     entry<FEMPRESAS>(),
        entry<FPARGEN>(),       entry<FREPFORM>(),
    };
    return kEntries;
}

const Entry* findEntry(std::string_view className) {
    for (const Entry& e : entries()) {
        if (e.layout().className == className) return &e;
    }
    return nullptr;
}

}  // namespace

const std::vector<const TableLayout*>& tableLayouts() {
    // Filled once by a lambda called on the spot; it stores the addresses of the layouts the
    // classes return by reference, not copies.
    static const std::vector<const TableLayout*> kLayouts = [] {
        std::vector<const TableLayout*> all;
        for (const Entry& e : entries()) all.push_back(&e.layout());
        return all;
    }();
    return kLayouts;
}

const TableLayout* findTableLayout(std::string_view className) {
    const Entry* e = findEntry(className);
    return e ? &e->layout() : nullptr;
}

std::unique_ptr<JSERVER> createTable(std::string_view className) {
    const Entry* e = findEntry(className);
    // An exception from the constructor passes through, so null means only that the name is
    // unknown.
    return e ? e->make() : nullptr;
}

}  // namespace vyr::data
