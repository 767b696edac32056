#pragma once

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace vyr::common {

// The program's small pictures, each loaded by name from the program's own
// set of resources (names compared without regard to case). Every picture is
// its subject's picture (small_pictures.h: the desktop icon theme's icon, or
// the program's drawing) at its resource's size over a transparent
// background. A name that is not a resource gives a null pixmap.
QPixmap loadBitmapResource(std::string_view name);
// The icon of an icon resource; a null icon for an unknown name.
QIcon loadIconResource(std::string_view name);
// Size of a resource picture; an empty size for an unknown name.
QSize resourceSize(std::string_view name);

// A bitmap resource: constructing one loads its picture. Copies share the
// picture until one of them is changed (so two objects are independent).
class ResourceBitmap : public QPixmap {
public:
    explicit ResourceBitmap(std::string_view resource) : QPixmap(loadBitmapResource(resource)) {}
};
// An icon resource.
class ResourceIcon : public QIcon {
public:
    explicit ResourceIcon(std::string_view resource) : QIcon(loadIconResource(resource)) {}
};

struct BMPABAJO : ResourceBitmap {
    BMPABAJO() : ResourceBitmap("BMPAbajo") {}
};
struct BMPABAJOFINAL : ResourceBitmap {
    BMPABAJOFINAL() : ResourceBitmap("BMPAbajoFinal") {}
};
struct BMPARRIBA : ResourceBitmap {
    BMPARRIBA() : ResourceBitmap("BMPArriba") {}
};
struct BMPARRIBAINICIO : ResourceBitmap {
    BMPARRIBAINICIO() : ResourceBitmap("BMPArribaInicio") {}
};
struct BMPBUSCAR : ResourceBitmap {
    BMPBUSCAR() : ResourceBitmap("BMPBuscar") {}
};
struct BMPCADENA : ResourceBitmap {
    BMPCADENA() : ResourceBitmap("BMPCadena") {}
};
struct BMPCALCULADORA : ResourceBitmap {
    BMPCALCULADORA() : ResourceBitmap("BMPCalculadora") {}
};
struct BMPCAMBIAR : ResourceBitmap {
    BMPCAMBIAR() : ResourceBitmap("BMPCambiar") {}
};
struct BMPCANCELAR : ResourceBitmap {
    BMPCANCELAR() : ResourceBitmap("BMPCancelar") {}
};
struct BMPD : ResourceBitmap {
    BMPD() : ResourceBitmap("BMPd") {}
};
struct BMPESCRIBE : ResourceBitmap {
    BMPESCRIBE() : ResourceBitmap("BMPEscribe") {}
};
struct BMPEURO : ResourceBitmap {
    BMPEURO() : ResourceBitmap("BMPEuro") {}
};
struct BMPGIRO : ResourceBitmap {
    BMPGIRO() : ResourceBitmap("BMPGiro") {}
};
struct BMPIMPRESORA : ResourceBitmap {
    BMPIMPRESORA() : ResourceBitmap("BMPImpresora") {}
};
struct BMPINFO : ResourceBitmap {
    BMPINFO() : ResourceBitmap("BMPInfo") {}
};
struct BMPINSERTAR : ResourceBitmap {
    BMPINSERTAR() : ResourceBitmap("BMPInsertar") {}
};
struct BMPINTERROGANTE : ResourceBitmap {
    BMPINTERROGANTE() : ResourceBitmap("BMPInterrogante") {}
};
struct BMPMAS : ResourceBitmap {
    BMPMAS() : ResourceBitmap("BMPMas") {}
};
struct BMPMASPQ : ResourceBitmap {
    BMPMASPQ() : ResourceBitmap("BMPMASPQ") {}
};
struct BMPMENOS : ResourceBitmap {
    BMPMENOS() : ResourceBitmap("BMPMenos") {}
};
struct BMPNUEVO : ResourceBitmap {
    BMPNUEVO() : ResourceBitmap("BMPNuevo") {}
};
struct BMPORIAPAISADO : ResourceBitmap {
    BMPORIAPAISADO() : ResourceBitmap("BMPOriApaisado") {}
};
struct BMPORINORMAL : ResourceBitmap {
    BMPORINORMAL() : ResourceBitmap("BMPOriNormal") {}
};
struct BMPPANTALLA : ResourceBitmap {
    BMPPANTALLA() : ResourceBitmap("BMPPantalla") {}
};
struct BMPPELIGRO : ResourceBitmap {
    BMPPELIGRO() : ResourceBitmap("BMPPeligro") {}
};
struct BMPREGANTERIOR : ResourceBitmap {
    BMPREGANTERIOR() : ResourceBitmap("BMPRegAnterior") {}
};
struct BMPREGPRIMERO : ResourceBitmap {
    BMPREGPRIMERO() : ResourceBitmap("BMPRegPrimero") {}
};
struct BMPREGSIGUIENTE : ResourceBitmap {
    BMPREGSIGUIENTE() : ResourceBitmap("BMPRegSiguiente") {}
};
struct BMPREGULTIMO : ResourceBitmap {
    BMPREGULTIMO() : ResourceBitmap("BMPRegUltimo") {}
};
struct BMPTOOLIMPRIMIR : ResourceBitmap {
    BMPTOOLIMPRIMIR() : ResourceBitmap("BMPToolImprimir") {}
};
struct BMPTOOLTERMINAR : ResourceBitmap {
    BMPTOOLTERMINAR() : ResourceBitmap("BMPToolTerminar") {}
};
struct BMPUNOMAS : ResourceBitmap {
    BMPUNOMAS() : ResourceBitmap("BMPUnoMas") {}
};
struct BMPUNOMENOS : ResourceBitmap {
    BMPUNOMENOS() : ResourceBitmap("BMPUnoMenos") {}
};
struct BMPCLIENTES : ResourceBitmap {
    BMPCLIENTES() : ResourceBitmap("BMPClientes") {}
};
struct BMPEMITIDAS : ResourceBitmap {
    BMPEMITIDAS() : ResourceBitmap("BMPEmitidas") {}
};
struct BMPEXTRAS : ResourceBitmap {
    BMPEXTRAS() : ResourceBitmap("BMPExtras") {}
};
struct BMPPROVEEDORES : ResourceBitmap {
    BMPPROVEEDORES() : ResourceBitmap("BMPProveedores") {}
};
struct BMPRECIBIDAS : ResourceBitmap {
    BMPRECIBIDAS() : ResourceBitmap("BMPRecibidas") {}
};
struct ICOCALC : ResourceIcon {
    ICOCALC() : ResourceIcon("ICOCALC") {}
};
struct ICOCALCPEQUE : ResourceIcon {
    ICOCALCPEQUE() : ResourceIcon("ICOCALCPEQUE") {}
};
struct ICOIMPRE : ResourceIcon {
    ICOIMPRE() : ResourceIcon("ICOIMPRE") {}
};
struct ICOLIBRETA : ResourceIcon {
    ICOLIBRETA() : ResourceIcon("ICOLibreta") {}
};
// The icon of every list window.
struct IJDD : ResourceIcon {
    IJDD() : ResourceIcon("IJDD") {}
};
struct VYRV : ResourceIcon {
    VYRV() : ResourceIcon("VYRV") {}
};
// The application's icon (every window without one of its own shows it).
struct AVYR : ResourceIcon {
    AVYR() : ResourceIcon("AVYR") {}
};

}  // namespace vyr::common
