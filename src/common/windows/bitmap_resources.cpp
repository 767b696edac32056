#include "common/windows/bitmap_resources.h"

#include <QFont>
#include <QPainter>

#include "runtime/text.h"

namespace vyr::common {

namespace {

// Each picture is a symbol drawn in its colour, centred on its size.
struct Resource {
    const char* name;
    int width;
    int height;
    const char* symbol;  // UTF-8
    const char* colour;
    bool icon;
};

constexpr Resource kResources[] = {
    {"BMPAbajo", 16, 16, "\xE2\x96\xBC", "#000080", false},
    {"BMPAbajoFinal", 16, 16, "\xE2\x86\xA1", "#000080", false},
    {"BMPArriba", 16, 16, "\xE2\x96\xB2", "#000080", false},
    {"BMPArribaInicio", 16, 16, "\xE2\x86\x9F", "#000080", false},
    {"BMPBuscar", 16, 16, "\xF0\x9F\x94\x8D", "#404040", false},
    {"BMPCadena", 16, 16, "\xE2\x88\x9E", "#606060", false},
    {"BMPCalculadora", 16, 16, "\xE2\x88\x91", "#000000", false},
    {"BMPCambiar", 16, 16, "\xE2\x87\x84", "#008000", false},
    {"BMPCancelar", 16, 16, "\xE2\x9C\x96", "#C00000", false},
    {"BMPd", 16, 16, "D", "#000080", false},
    {"BMPEscribe", 16, 16, "\xE2\x9C\x8E", "#804000", false},
    {"BMPEuro", 32, 32, "\xE2\x82\xAC", "#000080", false},
    {"BMPGiro", 16, 16, "\xE2\x86\xBB", "#008000", false},
    {"BMPImpresora", 16, 16, "\xE2\x8E\x99", "#000000", false},
    {"BMPInfo", 17, 16, "\xE2\x93\x98", "#0000C0", false},
    {"BMPInsertar", 16, 16, "\xE2\x8E\x80", "#008000", false},
    {"BMPInterrogante", 16, 16, "?", "#0000C0", false},
    {"BMPMas", 16, 16, "+", "#000000", false},
    {"BMPMASPQ", 16, 16, "+", "#404040", false},
    {"BMPMenos", 16, 16, "\xE2\x88\x92", "#000000", false},
    {"BMPNuevo", 16, 16, "\xE2\x9C\xB3", "#C0A000", false},
    {"BMPOriApaisado", 32, 32, "\xE2\x96\xAD", "#000000", false},
    {"BMPOriNormal", 32, 32, "\xE2\x96\xAF", "#000000", false},
    {"BMPPantalla", 16, 16, "\xE2\x96\xA3", "#000080", false},
    {"BMPPeligro", 16, 16, "\xE2\x97\x8F", "#FF0000", false},
    {"BMPRegAnterior", 16, 16, "\xE2\x97\x80", "#000080", false},
    {"BMPRegPrimero", 16, 16, "\xE2\x8F\xAE", "#000080", false},
    {"BMPRegSiguiente", 16, 16, "\xE2\x96\xB6", "#000080", false},
    {"BMPRegUltimo", 16, 16, "\xE2\x8F\xAD", "#000080", false},
    {"BMPToolImprimir", 47, 34, "\xE2\x8E\x99", "#000000", false},
    {"BMPToolTerminar", 46, 31, "\xE2\x9C\x94", "#008000", false},
    {"BMPUnoMas", 16, 16, "+1", "#008000", false},
    {"BMPUnoMenos", 16, 16, "-1", "#C00000", false},
    {"BMPClientes", 16, 16, "C", "#008000", false},
    {"BMPEmitidas", 16, 16, "E", "#000080", false},
    {"BMPExtras", 16, 16, "X", "#800080", false},
    {"BMPProveedores", 16, 16, "P", "#804000", false},
    {"BMPRecibidas", 16, 16, "R", "#800000", false},
    {"ICOCALC", 32, 32, "\xE2\x88\x91", "#000000", true},
    {"ICOCALCPEQUE", 16, 16, "\xE2\x88\x91", "#000000", true},
    {"ICOIMPRE", 16, 16, "\xE2\x8E\x99", "#000000", true},
    {"ICOLibreta", 32, 32, "\xE2\x9C\x8E", "#804000", true},
    {"VYRV", 64, 64, "V", "#000080", true},
};

const Resource* find(std::string_view name, bool icon) {
    const std::string wanted = runtime::upper(name);
    for (const auto& r : kResources) {
        if (r.icon == icon && runtime::upper(r.name) == wanted) return &r;
    }
    return nullptr;
}

QPixmap draw(const Resource& r) {
    QPixmap pixmap(r.width, r.height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setPixelSize(std::max(8, r.height - 2));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(r.colour));
    painter.drawText(QRect(0, 0, r.width, r.height), Qt::AlignCenter, QString::fromUtf8(r.symbol));
    return pixmap;
}

}  // namespace

QPixmap loadBitmapResource(std::string_view name) {
    const Resource* r = find(name, false);
    return r ? draw(*r) : QPixmap();
}

QIcon loadIconResource(std::string_view name) {
    const Resource* r = find(name, true);
    return r ? QIcon(draw(*r)) : QIcon();
}

QSize resourceSize(std::string_view name) {
    const Resource* r = find(name, false);
    if (!r) r = find(name, true);
    return r ? QSize(r->width, r->height) : QSize();
}

}  // namespace vyr::common
