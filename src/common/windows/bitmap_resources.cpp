/*
 * Loads the program's small pictures by resource name. A fixed table gives each name its size, its
 * subject and whether it is a bitmap or an icon; the loaders search it and let subjectPicture make
 * the image. Nothing is cached here, so each load makes the picture again.
 */
#include "common/windows/bitmap_resources.h"

#include "common/windows/small_pictures.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

// Each picture shows a subject at the resource's size.
struct Resource {
    // The spelling's case does not matter, since find compares both sides in upper case.
    const char* name;
    int width;
    int height;
    Subject subject;
    // Splits the table into two sets: a bitmap lookup never finds an icon entry, nor the reverse.
    bool icon;
};

// Several names may share a subject and differ only in size or kind, as ICOCALC (32 x 32) and
// ICOCALCPEQUE (16 x 16) do. Sizes need not be square: BMPToolImprimir is 47 x 34.
constexpr Resource kResources[] = {
    {"BMPAbajo", 16, 16, Subject::Down, false},
    {"BMPAbajoFinal", 16, 16, Subject::Bottom, false},
    {"BMPArriba", 16, 16, Subject::Up, false},
    {"BMPArribaInicio", 16, 16, Subject::Top, false},
    {"BMPBuscar", 16, 16, Subject::Search, false},
    {"BMPCadena", 16, 16, Subject::Link, false},
    {"BMPCalculadora", 16, 16, Subject::Calculator, false},
    {"BMPCambiar", 16, 16, Subject::Swap, false},
    {"BMPCancelar", 16, 16, Subject::Cancel, false},
    {"BMPd", 16, 16, Subject::LetterD, false},
    {"BMPEscribe", 16, 16, Subject::Edit, false},
    {"BMPEuro", 32, 32, Subject::Euro, false},
    {"BMPGiro", 16, 16, Subject::Turn, false},
    {"BMPImpresora", 16, 16, Subject::Print, false},
    {"BMPInfo", 17, 16, Subject::Information, false},
    {"BMPInsertar", 16, 16, Subject::Insert, false},
    {"BMPInterrogante", 16, 16, Subject::Question, false},
    {"BMPMas", 16, 16, Subject::Add, false},
    {"BMPMASPQ", 16, 16, Subject::Add, false},
    {"BMPMenos", 16, 16, Subject::Remove, false},
    {"BMPNuevo", 16, 16, Subject::New, false},
    {"BMPOriApaisado", 32, 32, Subject::Landscape, false},
    {"BMPOriNormal", 32, 32, Subject::Portrait, false},
    {"BMPPantalla", 16, 16, Subject::Screen, false},
    {"BMPPeligro", 16, 16, Subject::Danger, false},
    {"BMPRegAnterior", 16, 16, Subject::Previous, false},
    {"BMPRegPrimero", 16, 16, Subject::First, false},
    {"BMPRegSiguiente", 16, 16, Subject::Next, false},
    {"BMPRegUltimo", 16, 16, Subject::Last, false},
    {"BMPToolImprimir", 47, 34, Subject::Print, false},
    {"BMPToolTerminar", 46, 31, Subject::Finish, false},
    {"BMPUnoMas", 16, 16, Subject::OneMore, false},
    {"BMPUnoMenos", 16, 16, Subject::OneLess, false},
    {"BMPClientes", 16, 16, Subject::Customers, false},
    {"BMPEmitidas", 16, 16, Subject::Issued, false},
    {"BMPExtras", 16, 16, Subject::Extras, false},
    {"BMPProveedores", 16, 16, Subject::Suppliers, false},
    {"BMPRecibidas", 16, 16, Subject::Received, false},
    {"ICOCALC", 32, 32, Subject::Calculator, true},
    {"ICOCALCPEQUE", 16, 16, Subject::Calculator, true},
    {"ICOIMPRE", 16, 16, Subject::Print, true},
    {"ICOLibreta", 32, 32, Subject::Edit, true},
    {"IJDD", 32, 32, Subject::Screen, true},
    {"VYRV", 64, 64, Subject::Program, true},
    {"AVYR", 64, 64, Subject::Program, true},
};

// Scans the table in order and answers the first entry of the wanted kind with that name, or null.
// The pointer refers to the static table, so callers may keep it and must not delete it.
const Resource* find(std::string_view name, bool icon) {
    const std::string wanted = runtime::upper(name);
    for (const auto& r : kResources) {
        if (r.icon == icon && runtime::upper(r.name) == wanted) return &r;
    }
    return nullptr;
}

QPixmap draw(const Resource& r) { return subjectPicture(r.subject, QSize(r.width, r.height)); }

}  // namespace

QPixmap loadBitmapResource(std::string_view name) {
    // Asking for "ICOCALC" here gives a null pixmap, because that entry is an icon.
    const Resource* r = find(name, false);
    return r ? draw(*r) : QPixmap();
}

QIcon loadIconResource(std::string_view name) {
    const Resource* r = find(name, true);
    // The icon holds a single pixmap, at the size given in the table.
    return r ? QIcon(draw(*r)) : QIcon();
}

QSize resourceSize(std::string_view name) {
    const Resource* r = find(name, false);
    // The caller does not say which kind it means, so bitmaps are tried first and would win if a
    // name existed in both sets.
    if (!r) r = find(name, true);
    return r ? QSize(r->width, r->height) : QSize();
}

}  // namespace vyr::common
