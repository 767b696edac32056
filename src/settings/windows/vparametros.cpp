/*
 * Builds the company parameters dialog: eight tab pages described as resource templates, filled
 * from one ValoresParametros record and read back into another. Controls are found by page and
 * control name, so a name must match between the templates, the signal connections, ponerValores
 * and valores. EDITAPARAMETROS drives the flow: construct, load with DBF2VARIABLES_, show;
 * CONTROLERRORES and GRABADATOS_ each collect the values afresh from the controls. The mail texts,
 * warehouse names and plan code live in members, and the lists or label on screen are redrawn from
 * them after a change. The record as loaded is kept in cargados_ so that untouched numbers are
 * returned with their loaded text.
 */
#include "settings/windows/vparametros.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "platform/windows/dialog_template.h"
#include "runtime/date.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/document_editors.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/chart_choosers.h"
#include "settings/windows/settings_page.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"

namespace vyr::settings {

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;

// An account field: a fixed text showing the code, with its search button to
// the right.
void accountField(std::vector<DialogControl>& c, int id, int buttonId, const char* name, int x,
                  int y, int width) {
    // The code is a fixed text, so it cannot be typed: it changes through the search button, a
    // proposal from the plan or, for the withholding account, the delete button.
    c.push_back(pageText(id, name, "", x, y, width, 12));
    // The button starts 4 units after the text: for PYG, 12 + 140 + 4 = 156. Its name is BUSCAR
    // plus the field's name, which the constructor uses to connect it and ponerDibujos to give it
    // the search picture.
    c.push_back(pageButton(buttonId, std::string("BUSCAR") + name, "", x + width + 4, y, 22, 12));
}

// Pass true in `first` for the button that opens a set. It carries the Group style, which
// separates its set from the radio buttons before it on the same page.
DialogControl pageRadio(int id, const char* name, const char* caption, int x, int y, int width,
                        bool first) {
    // A radio button takes the geometry and font of a page check box; the kind and the group style
    // are what change.
    DialogControl c = pageCheck(id, name, caption, x, y, width, 10);
    c.kind = ControlKind::Radio;
    c.style = first ? platform::ControlStyle::Group : platform::ControlStyle::None;
    return c;
}

// The labels and frames named here are also read at run time: tituloBusqueda builds the title of
// the account search from them, so renaming one means changing its table too.
DialogTemplate accountsResource() {
    std::vector<DialogControl> c{
        pageText(149, "FT15", "Plan contable asociado :", 8, 7, 90, 10),
        pageText(148, "PGC", "", 100, 5, 250, 12),
        pageButton(147, "BUSCARPGC", "", 356, 5, 22, 12),
        pageGroup(115, "GROUPBOX7", "Cta. Pérdidas y Ganancias", 6, 22, 185, 28),
        pageGroup(112, "GROUPBOX5", "Cta. Ptes. Aplicación en Bancos", 6, 52, 185, 28),
        pageGroup(111, "GROUPBOX6", "Cta. Diferencias de cambio de las monedas", 6, 82, 185, 28),
        pageGroup(120, "GBIVA", "Cuentas Regularización IVA", 6, 112, 185, 44),
        pageText(119, "FT9", "A Devolver :", 12, 125, 50, 10),
        pageText(125, "FT11", "A Pagar :", 12, 141, 50, 10),
        pageGroup(129, "GROUPBOX11", "Clientes", 196, 22, 185, 44),
        pageText(130, "FIXEDTEXT12", "Varios :", 202, 35, 44, 10),
        pageText(133, "FIXEDTEXT13", "Ocasionales :", 199, 51, 48, 10),
        pageGroup(140, "GROUPBOX12", "Proveedores", 196, 68, 185, 44),
        pageText(139, "FIXEDTEXT15", "Varios :", 202, 81, 44, 10),
        pageText(134, "FIXEDTEXT14", "Ocasionales :", 199, 97, 48, 10),
        pageGroup(124, "GROUPBOX10", "Grupos de cuentas de Ingresos y Gastos", 196, 114, 185, 56),
        pageText(126, "FT12", "Ingresos :", 202, 127, 44, 10),
        pageEdit(106, "INGRESOS", 248, 125, 126, 12),
        pageText(117, "FT10", "Gastos :", 202, 142, 44, 10),
        pageEdit(107, "GASTOS", 248, 140, 126, 12),
        pageText(141, "FIXEDTEXT19", "Para indicar mas de un grupo, separar con comas", 202, 156,
                 176, 10),
        pageGroup(121, "GROUPBOX9", "IRPF en nuevas facturas a Clientes", 6, 158, 185, 30),
        pageButton(105, "BORRARIRPF", "", 128, 170, 16, 12),
        pageText(123, "FIXEDTEXT8", "% :", 148, 172, 14, 10),
        pageEdit(109, "IRPFPORC", 162, 170, 25, 12),
        pageGroup(144, "GROUPBOX13", "Número de dígitos de las cuentas (entre 1 y 12)", 6, 192, 375,
                  42),
        pageText(143, "FT13", "Dígitos  :", 12, 205, 40, 10),
        pageEdit(142, "DIGITOSCUENTAS", 54, 203, 20, 12),
        pageText(146, "FT14",
                 "En caso de cambio : punto de inserción de ceros o de borrado (0=final):", 12, 220,
                 300, 10),
        pageEdit(145, "POSDIGITOSCUENTAS", 316, 218, 20, 12)};
    // These ten names are the ones in kCuentas, whose search buttons the constructor connects. An
    // account added here needs an entry there, in tituloBusqueda, in ponerValores and in valores.
    accountField(c, 114, 100, "PYG", 12, 34, 140);
    accountField(c, 113, 101, "PTEAPLIC", 12, 64, 140);
    accountField(c, 110, 102, "DIFCAMBIO", 12, 94, 140);
    accountField(c, 118, 103, "IVADEBE", 64, 123, 94);
    accountField(c, 116, 104, "IVAHABER", 64, 139, 94);
    accountField(c, 128, 127, "CLVARIOS", 248, 33, 100);
    accountField(c, 132, 131, "CLOCASIONALES", 248, 49, 100);
    accountField(c, 138, 137, "PRVARIOS", 248, 79, 100);
    accountField(c, 135, 136, "PROCASIONALES", 248, 95, 100);
    // Narrower than its neighbours because the row also holds the delete button and the
    // percentage: the search button spans 104 to 126 and BORRARIRPF starts at 128.
    accountField(c, 122, 108, "IRPFCUENTA", 12, 170, 88);
    return pageResource("vParCuentas", 385, 238, std::move(c));
}

// The two due-date rows follow one naming scheme, TEXTO, BUSCAR and BORRAR before a common ending
// (VTO or VTOIRPF), from which the constructor derives the button names.
DialogTemplate invoicesResource() {
    DialogControl hint =
        pageText(125, "FIXEDTEXT4",
                 "Con el botón derecho del ratón sobre el campo se muestran otras opciones", 12,
                 131, 420, 10);
    // pageText takes no colour, so this line is built apart and coloured before it is copied into
    // the list.
    hint.textColor = 0x804040;
    // Each pair of radio buttons begins with one marked as first. Without that mark the pairs of
    // this page would not be told apart, and pressing one could release a button of another pair.
    std::vector<DialogControl> c{
        pageGroup(114, "RBFECHACONTABLE", "Fecha contable en facturas recibidas", 6, 4, 215, 26),
        pageRadio(100, "FCPROV", "F. fact. Proveedor", 12, 15, 95, true),
        pageRadio(101, "FCREG", "F. Registro", 112, 15, 95, false),
        pageGroup(115, "RBRECIBIDAS", "Ordenación de facturas recibidas", 6, 32, 215, 26),
        pageRadio(102, "RONUM", "Número", 12, 43, 95, true),
        pageRadio(103, "ROFECHA", "Fecha", 112, 43, 95, false),
        pageGroup(116, "RBEMITIDAS", "Ordenación de facturas emitidas", 6, 60, 215, 26),
        pageRadio(104, "EONUM", "Número", 12, 71, 95, true),
        pageRadio(105, "EOFECHA", "Fecha", 112, 71, 95, false),
        pageGroup(129, "RBFECHACONTABLE2", "IVA-Criterio de caja", 226, 4, 215, 26),
        pageCheck(130, "CCAJA", "Por defecto en emitidas", 232, 15, 200, 10),
        pageGroup(126, "RBFECHACONTABLE1",
                  "Fecha de registro por defecto en nuevas facturas recibidas", 226, 32, 215, 26),
        pageRadio(127, "FRHOY", "Fecha del día", 232, 43, 95, true),
        pageRadio(128, "FRASIENTO", "Ultima fecha de factura", 332, 43, 105, false),
        pageGroup(113, "GB6", "Plantillas de numeración", 226, 60, 215, 28),
        pageButton(106, "PLANTEMITIDAS", "Facturas emitidas", 232, 71, 100, 13),
        pageButton(107, "PLANTRECIBIDAS", "Facturas recibidas", 336, 71, 100, 13),
        pageGroup(112, "GB5", "Rótulos de asientos de facturas", 6, 90, 435, 54),
        pageText(111, "FT9", "F. recibidas :", 12, 103, 60, 10),
        pageEdit(108, "RECIBIDASCON", 74, 101, 360, 12),
        pageText(110, "FT6", "F. emitidas :", 12, 118, 60, 10),
        pageEdit(109, "EMITIDASCON", 74, 116, 360, 12),
        hint,
        pageGroup(120, "GB8", "Vencimiento automático en nuevas facturas emitidas", 6, 148, 435,
                  28),
        pageText(118, "TEXTOVTO", "", 12, 159, 370, 12),
        pageButton(119, "BUSCARVTO", "", 386, 159, 22, 12),
        pageButton(117, "BORRARVTO", "", 412, 159, 22, 12),
        pageGroup(123, "GB9", "Vencimiento IRPF en nuevas recibidas", 6, 180, 435, 28),
        pageText(121, "TEXTOVTOIRPF", "", 12, 191, 370, 12),
        pageButton(122, "BUSCARVTOIRPF", "", 386, 191, 22, 12),
        pageButton(124, "BORRARVTOIRPF", "", 412, 191, 22, 12)};
    return pageResource("vParFacturas", 447, 214, std::move(c));
}

DialogTemplate billingResource() {
    // A combo box borrows the name, position and font of an edit and changes the kind. Its height
    // of 60 covers the opened list as well, as in Windows dialog resources.
    const auto comboBox = [](int id, const char* name, int x, int y, int width) {
        DialogControl c = pageEdit(id, name, x, y, width, 60);
        c.kind = ControlKind::ComboBox;
        return c;
    };
    // The warehouse list is made the same way. The constructor wraps it in a JLISTVIEW, and its
    // columns come later, from ALMACENESMOSTRAR.
    DialogControl warehouses = pageEdit(115, "LVALMACENES", 298, 171, 118, 58);
    warehouses.kind = ControlKind::ListView;
    std::vector<DialogControl> c{
        pageGroup(122, "GB6", "Plantillas de numeración", 6, 4, 435, 42),
        pageButton(116, "PLANTALBEMI", "Albaranes emitidos", 12, 15, 138, 12),
        pageButton(117, "PLANTALBREC", "Albaranes recibidos", 154, 15, 138, 12),
        pageButton(118, "PLANTALBPRE", "Presupuestos", 296, 15, 138, 12),
        pageButton(119, "PLANTALBPED", "Pedidos a proveedores", 12, 29, 138, 12),
        pageButton(120, "PLANTALBPEDE", "Pedidos de clientes", 154, 29, 138, 12),
        pageButton(121, "PLANTALBINV", "Inventario", 296, 29, 138, 12),
        pageGroup(126, "GB8", "Albaranes", 6, 48, 435, 64),
        pageCheck(100, "SIPREGUNTANOTAS",
                  "Si tras elegir un articulo (F4) incluir sus notas como apuntes", 12, 58, 420,
                  10),
        pageText(101, "FIXEDTEXT10", "Sangría texto adicional en artículos :", 12, 72, 140, 10),
        pageEdit(102, "SANGRIA", 154, 70, 24, 12),
        pageText(134, "FIXEDTEXT9", "Fecha nuevos :", 194, 72, 56, 10),
        pageRadio(103, "ALBFECHAHOY", "Día actual", 252, 72, 60, true),
        pageRadio(104, "ALBFECHAULTIMO", "=Ultimo grabado", 316, 72, 90, false),
        pageCheck(105, "SIACTUALIZAREMITIDOS",
                  "Si los artículos se actualizan por defecto en nuevos albaranes EMITIDOS.", 12,
                  85, 420, 10),
        pageCheck(106, "SIACTUALIZARRECIBIDOS",
                  "Si los artículos se actualizan por defecto en nuevos albaranes RECIBIDOS.", 12,
                  98, 420, 10),
        pageGroup(128, "GB9", "Impresión del título de albarán en facturas", 6, 114, 280, 100),
        comboBox(107, "IMPALBARANES", 12, 125, 150),
        pageText(127, "FIXEDTEXT3", "Líneas en blanco entre albaranes :", 9, 142, 124, 10),
        pageEdit(108, "IMPALBLINEASANTES", 134, 140, 24, 12),
        pageText(129, "FIXEDTEXT4", "Plantilla del título del albarán :", 12, 156, 120, 10),
        pageEdit(109, "IMPALBPLANTILLA", 134, 154, 146, 12),
        pageText(131, "FIXEDTEXT5", "Se pueden insertar dos variables :", 12, 169, 260, 9),
        pageText(130, "FIXEDTEXT6", "        {ALBARAN} = Número de albarán en base a su plantilla.",
                 12, 178, 270, 9),
        pageText(132, "FIXEDTEXT7", "        {FECHA} = Fecha del albarán", 12, 187, 260, 9),
        pageText(133, "FIXEDTEXT8", "Líneas en blanco tras el título :", 12, 200, 120, 10),
        pageEdit(110, "IMPALBLINEASDESPUES", 134, 198, 24, 12),
        pageGroup(123, "GB7", "Decimales", 292, 114, 149, 44),
        pageText(124, "FIXEDTEXT1", "En precios :", 298, 127, 50, 10),
        comboBox(111, "DECPRECIOS", 354, 125, 30),
        pageCheck(112, "SIFIJODECPRECIOS", "Fijo", 386, 127, 40, 10),
        pageText(125, "FIXEDTEXT2", "En cantidades :", 294, 142, 59, 10),
        comboBox(113, "DECCANTIDADES", 354, 140, 30),
        pageCheck(114, "SIFIJODECCANTIDADES", "Fijo", 386, 142, 40, 10),
        pageGroup(135, "GB10", "Almacenes", 292, 160, 149, 72),
        warehouses,
        pageButton(136, "ALMACENESCAMBIARUNO", "c", 420, 171, 16, 12)};
    return pageResource("vParFacturacion", 447, 236, std::move(c));
}

DialogTemplate identityResource() {
    // The three frames go in first; the table below then adds a label and an edit for each line.
    std::vector<DialogControl> c{pageGroup(120, "GROUPBOX3", "Identificación", 6, 4, 435, 40),
                                 pageGroup(121, "GROUPBOX4", "Dirección", 6, 46, 435, 139),
                                 pageGroup(122, "GROUPBOX5", "Datos fiscales", 6, 187, 435, 43)};
    // One row of the page: ids and names of the label and the edit, the caption, and the edit's
    // top and width.
    struct Line {
        int labelId, editId;
        const char* label;
        const char* edit;
        const char* caption;
        int y, width;
    };
    // The edit names are those of kIdentidad. The two numeric fields are 40 units wide instead of
    // 314; limitar gives those same two a five-digit format.
    static constexpr Line kLines[] = {
        {128, 100, "FIXEDTEXT14", "NOMBRE", "Nombre de la empresa :", 15, 314},
        {119, 101, "FIXEDTEXT7", "COMERCIAL", "Nombre Comercial :", 29, 314},
        {117, 102, "FIXEDTEXT1", "DOMICILIO", "Domicilio :", 57, 314},
        {115, 103, "FIXEDTEXT2", "LOCALIDAD", "Localidad :", 71, 314},
        {127, 104, "FIXEDTEXT13", "PROVINCIA", "Provincia :", 85, 314},
        {123, 105, "FIXEDTEXT8", "COD_POSTAL", "Cod. Postal :", 99, 40},
        {114, 106, "FIXEDTEXT5", "AP_CORREOS", "Ap. Correos :", 113, 40},
        {116, 107, "FIXEDTEXT4", "EMAIL", "eMail :", 127, 314},
        {124, 108, "FIXEDTEXT9", "TELEFONO", "Teléfono :", 141, 314},
        {118, 109, "FIXEDTEXT3", "COLONIA", "Colonia :", 155, 314},
        {126, 110, "FIXEDTEXT12", "ESTADO", "Estado :", 169, 314},
        {113, 111, "FIXEDTEXT11", "NIF", "N.I.F. :", 198, 314},
        {125, 112, "FIXEDTEXT10", "ADMINISTRADOR", "Administrador :", 212, 314}};
    for (const Line& l : kLines) {
        // The label sits 2 units lower than its edit so that the two texts line up, and ends at
        // 116, just short of the edit at 120.
        c.push_back(pageText(l.labelId, l.label, l.caption, 12, l.y + 2, 104, 10));
        c.push_back(pageEdit(l.editId, l.edit, 120, l.y, l.width, 12));
    }
    return pageResource("vParDatos", 447, 234, std::move(c));
}

// The currency combo box is left without entries here; ponerValores fills it, since the currency
// names come from the program settings.
DialogTemplate generalResource() {
    DialogControl currency = pageEdit(105, "MONEDA", 12, 14, 150, 60);
    currency.kind = ControlKind::ComboBox;
    return pageResource(
        "vParGeneral", 447, 160,
        {pageGroup(100, "GROUPBOX4", "Moneda", 6, 4, 435, 28), currency,
         pageGroup(101, "GROUPBOX5", "Sistema impositivo en facturación", 6, 34, 435, 28),
         pageCheck(102, "SIIVA", "IVA", 12, 46, 60, 10),
         pageText(103, "ETISISTEMA", "Nombre del sistema :", 90, 47, 90, 10),
         pageEdit(104, "NOMSISTEMA", 182, 45, 150, 12),
         pageGroup(107, "GROUPBOX6", "Generación de asientos contables", 6, 64, 435, 26),
         pageCheck(106, "SIREDUCEAPUNTES",
                   "Se acumulan las cuentas en los asientos de Tesorería y Extras", 12, 76, 420,
                   10),
         pageGroup(108, "GROUPBOX7", "Periodo contable", 6, 92, 435, 44),
         pageCheck(109, "SICONTROLFECHAS", "Activar control de fechas", 12, 104, 200, 10),
         pageText(111, "ETISISTEMA1", "Desde :", 12, 120, 30, 10),
         pageEdit(110, "FECHAINICIO", 44, 118, 60, 12),
         pageText(113, "ETISISTEMA2", "Hasta :", 114, 120, 30, 10),
         pageEdit(112, "FECHAFINAL", 146, 118, 60, 12),
         pageCheck(114, "SOLOLECTURA", "Solo lectura (no se permiten movimientos)", 12, 142, 300,
                   10)});
}

DialogTemplate accountDisplayResource() {
    return pageResource(
        "vParImpresion", 447, 60,
        {pageGroup(102, "GROUPBOX3", "Visualización de cuentas", 6, 4, 435, 52),
         pageText(101, "FIXEDTEXT2", "Formato :", 12, 17, 40, 10),
         pageEdit(100, "FORMCUENTAS", 54, 15, 120, 12),
         pageText(103, "FIXEDTEXT3",
                  "Los 9 se sustituyen por los dígitos de la cuenta, el resto de signos se "
                  "mostrará literalmente",
                  12, 32, 420, 10),
         pageText(104, "FIXEDTEXT4", "999.9.999, convertirá 4301003 en 430.1.003", 12, 43, 420,
                  10)});
}

// Eight description fields, one below the other, with two lines of help underneath. The edit names
// are those of kTesoreria, though in another order, which does no harm because values are matched
// by name.
DialogTemplate treasuryResource() {
    std::vector<DialogControl> c{
        pageGroup(108, "GB4", "Descripción automática en Tesorería", 6, 4, 435, 178)};
    struct Line {
        int labelId, editId;
        const char* label;
        const char* edit;
        const char* caption;
    };
    static constexpr Line kLines[] = {
        {110, 100, "FT4", "RECIBIDAS", "F. recibidas :"},
        {109, 101, "FT5", "EMITIDAS", "F. emitidas :"},
        {111, 102, "FT11", "EXTRAS", "Mov. extras :"},
        {112, 103, "FT12", "TRASFERENCIAS", "Transferencias  entre bancos :"},
        {113, 104, "FT13", "DIRECTOS", "En la relación de Directos :"},
        {114, 105, "FT14", "CUENTAS", "Directo a subcuenta :"},
        {115, 106, "FT15", "REMESAS", "Remesas de vencimientos :"},
        {118, 107, "FT16", "PENDIENTES", "Pendiente de aplicación :"}};
    // The field labels in the page's own font; only the two hint lines bold.
    int y = 18;
    // Rows are 16 units apart, so the eighth edit starts at 18 + 7 * 16 = 130 and ends at 142,
    // above the help line at 152. A ninth row would reach 158 and cover it.
    for (const Line& l : kLines) {
        DialogControl label = pageText(l.labelId, l.label, l.caption, 12, y + 2, 120, 10);
        label.font.reset();
        c.push_back(std::move(label));
        c.push_back(pageEdit(l.editId, l.edit, 134, y, 300, 12));
        y += 16;
    }
    c.push_back(pageText(117, "FT7", "Situándose en un campo y pulsando el botón derecho", 12, 152,
                         420, 10));
    c.push_back(pageText(116, "FT8", "del ratón le permitirá insertar correctamente los parámetros",
                         12, 164, 420, 10));
    return pageResource("vParTesoreria", 447, 186, std::move(c));
}

// The list LV has no columns in the template; MOSTRAR creates them when the values are first
// shown.
DialogTemplate mailResource() {
    return pageResource(
        "vParCorreo", 447, 236,
        {pageGroup(100, "GROUPBOX8", "Exportación de ficheros", 6, 4, 435, 30),
         pageText(101, "NOMPDF", "Prefijo de los ficheros generados :", 12, 17, 150, 10),
         pageEdit(102, "INICIALEXP", 164, 15, 270, 12),
         pageGroup(103, "GROUPBOX9", "Correo", 6, 38, 435, 190),
         DialogControl(104, ControlKind::ListView, "LV", 12, 50, 423, 158),
         pageText(105, "FIXEDTEXT1", "Doble click con el ratón para modificar.", 12, 213, 300,
                  10)});
}

// Handlers in the constructor capture these pointers, which stay valid because they point to
// string literals.
const char* const kCuentas[10] = {"PYG",           "PTEAPLIC",  "DIFCAMBIO",     "IVADEBE",
                                  "IVAHABER",      "CLVARIOS",  "CLOCASIONALES", "PRVARIOS",
                                  "PROCASIONALES", "IRPFCUENTA"};

// The plan menu's items are numbered from here.
constexpr int kPrimerPlan = 20000;

// A template field with its token menu: its page, name and the id of its
// menu's first item.
struct CampoPlantilla {
    // The page is needed besides the name because a control is looked up within its own page.
    PestanaParametros pestana;
    const char* nombre;
    int primerId;
};
// First ids must stay at least 99 apart, the width of the range LANZAMENU tests: 3001 covers 3001
// to 3099 and 3101 starts the next. A field's menu can therefore hold at most 99 entries.
const CampoPlantilla kCamposPlantilla[] = {
    {PestanaParametros::Facturas, "EMITIDASCON", 1001},
    {PestanaParametros::Facturas, "RECIBIDASCON", 2001},
    {PestanaParametros::Tesoreria, "EMITIDAS", 3001},
    {PestanaParametros::Tesoreria, "RECIBIDAS", 3101},
    {PestanaParametros::Tesoreria, "EXTRAS", 3201},
    {PestanaParametros::Tesoreria, "TRASFERENCIAS", 3301},
    {PestanaParametros::Tesoreria, "DIRECTOS", 3401},
    {PestanaParametros::Tesoreria, "CUENTAS", 3501},
    {PestanaParametros::Tesoreria, "PENDIENTES", 3601},
    {PestanaParametros::Tesoreria, "REMESAS", 3701},
};

void ponerMenuTokens(VPARAMETROS& dialog, const CampoPlantilla& campo) {
    // A 64-character masked edit whose right button offers the field's
    // tokens, numbered from the field's first id.
    auto* field = new ui::KELDORSLE;
    // The format is set before the field takes the place of the plain edit from the template,
    // under the same name, so later lookups by name find the masked one.
    field->FIELDSPEC(data::C64());
    dialog.pagina(campo.pestana)->replaceControl(campo.nombre, field);
    runtime::Array items;
    // Items must keep the order of menuTokens: LANZAMENU turns a command back into an entry by its
    // distance from the first id, reading the same list again.
    for (const EntradaToken& e : menuTokens(campo.nombre)) {
        // Each item shows the text it puts in after its label; a label that
        // names its token already stands alone. The star only marks an
        // entry that replaces the whole text.
        std::string labelText = core::TRADUCE_(e.etiqueta);
        // The test is made on the translated label. A label without a brace gets a space and the
        // text; for a text of "*{X}" the item ends in " {X}", the star being cut off. The text
        // must hold at least one character for front().
        if (labelText.find('{') == std::string::npos)
            labelText += " " + (e.texto.front() == '*' ? e.texto.substr(1) : e.texto);
        items.emplace_back(labelText);
    }
    field->PONLANZAMENU(std::move(items), campo.primerId);
    field->setOwnerHooks(&dialog);
}

// The position in this list is the index into the record's identidad array, for loading and for
// reading back. Reordering the names alone would put values in the wrong fields.
const char* const kIdentidad[13] = {
    "NOMBRE", "COMERCIAL", "DOMICILIO", "LOCALIDAD", "PROVINCIA", "COD_POSTAL",   "AP_CORREOS",
    "EMAIL",  "TELEFONO",  "COLONIA",   "ESTADO",    "NIF",       "ADMINISTRADOR"};
// Paired by position with the record's tesoreria array. PENDIENTES comes before REMESAS here
// although the page shows them the other way round.
const char* const kTesoreria[8] = {"RECIBIDAS", "EMITIDAS", "EXTRAS",     "TRASFERENCIAS",
                                   "DIRECTOS",  "CUENTAS",  "PENDIENTES", "REMESAS"};

// The order of these calls is the order of the tabs. It must agree with kCaptions, kClases and the
// values of PestanaParametros, because pagina finds a page by position.
std::vector<DialogTemplate> pageTemplates() {
    std::vector<DialogTemplate> p;
    p.push_back(identityResource());
    p.push_back(generalResource());
    p.push_back(accountsResource());
    p.push_back(accountDisplayResource());
    p.push_back(treasuryResource());
    p.push_back(invoicesResource());
    p.push_back(billingResource());
    p.push_back(mailResource());
    for (DialogTemplate& t : p) {
        // Captions are written in the source language and translated here in one pass, before a
        // page is built from them. Captions set later, such as the IVA frame's, are translated
        // where they are set.
        for (DialogControl& c : t.controls) c.text = core::TRADUCE_(c.text);
    }
    return p;
}

// Indexed together with the templates, so it needs an entry for each of them.
const char* const kCaptions[8] = {"Identificación", "General",   "Cuentas",
                                  "Cuentas-cont",   "Tesorería", "Emitidas y Recibidas",
                                  "Facturación",    "Correo"};
// Object names of the pages, in the same order as the templates.
const char* const kClases[8] = {"VPARDATOS",     "VPARGENERAL",  "VPARCUENTAS",     "VPARIMPRESION",
                                "VPARTESORERIA", "VPARFACTURAS", "VPARFACTURACION", "VPARCORREO"};

// The frame holds nothing but the tab control, whose id 100 the constructor uses to find it. It
// leaves 6 units free on the right (466 - 460) and at the bottom (274 - 268).
DialogTemplate frameTemplate() {
    DialogTemplate t;
    t.name = "vParametros";
    // Translated on the spot, as the frame does not pass through pageTemplates.
    t.caption = core::TRADUCE_("Parámetros de esta empresa");
    t.width = 466;
    t.height = 274;
    platform::ControlFont bold{"MS Sans Serif", 8, true};
    t.controls = {DialogControl(100, ControlKind::TabControl, "TC", 5, 8, 455, 260, {},
                                platform::ControlStyle::None, bold)};
    return t;
}

QString q(const std::string& s) { return platform::toQString(s); }

// A list view column `characters` wide in the list's font.
ui::ListViewHeader listColumn(const ui::JLISTVIEW& list, const char* caption, int characters,
                              std::optional<int> alignment = std::nullopt) {
    // The width follows the list's font: 13 characters at an average of 6 pixels give a column of
    // 78 pixels.
    const int character = list.control()->fontMetrics().averageCharWidth();
    return {core::TRADUCE_(caption), characters * character, alignment};
}

// The text of a numeric field's value: the text it was loaded with while
// the value stands, so that an untouched field saves what it showed; a new value with
// `decimals` places, and nothing at all for zero.
std::string numericFieldText(double value, const std::string& loaded, int decimals) {
    // This test comes before the one for zero, so a loaded "0" left alone stays "0" instead of
    // becoming empty. Likewise a loaded "15" is returned as "15", not as "15.00".
    if (std::abs(value - runtime::val(loaded)) < 0.001) return loaded;
    // A field emptied or set to zero after holding another number gives an empty text.
    if (std::abs(value) < 0.001) return {};
    // The number is formatted 10 wide and then trimmed: 19.5 with 2 decimals becomes "19.50".
    return std::string(runtime::alltrim(runtime::str(value, 10, decimals)));
}
std::string s(const QString& t) { return platform::fromQString(t); }

}  // namespace

// Keeps a reference to the company's settings, not a copy, so that object must outlive the dialog.
// The controls are complete after this, but hold no company values until DBF2VARIABLES_ runs.
VPARAMETROS::VPARAMETROS(QWidget* owner, RPARAMETROS& company)
    : JDDW(owner, frameTemplate()), empresa_(company) {
    setObjectName(QStringLiteral("VPARAMETROS"));
    // Taken first because the pages are created as children of the tab control.
    tc_ = control<QTabWidget>(100);
    const auto tables = pageTemplates();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        auto* pagina = new platform::TemplateDialog(tables[i], tc_);
        pagina->setObjectName(QLatin1String(kClases[i]));
        pagina->growWithFrame();
        // Must be filled in template order; everything after this loop reaches the pages through
        // pagina.
        paginas_.push_back(pagina);
        tc_->addTab(pagina, q(core::TRADUCE_(kCaptions[i])));
    }
    auto* lv = pagina(PestanaParametros::Correo)->control<QTreeWidget>("LV");
    lvCorreo_ = new ui::JLISTVIEW(lv);
    lvAlmacenes_ = new ui::JLISTVIEW(
        pagina(PestanaParametros::Facturacion)->control<QTreeWidget>("LVALMACENES"));
    auto* general = pagina(PestanaParametros::General);
    // toggled is emitted when a value is loaded as well as on a click, so the dependent fields
    // follow in both cases. PULSADO reads the boxes itself and needs no argument.
    for (const char* n : {"SIIVA", "SICONTROLFECHAS"}) {
        connect(general->control<QCheckBox>(n), &QCheckBox::toggled, this, [this] { PULSADO(); });
    }
    // A click that opens a field takes the user there, its text selected.
    const auto focusOn = [general](const char* name) {
        // The field is looked up at the time of the click, because limitar replaces the date edits
        // further down; a pointer taken here would be to the old control.
        auto* field = general->control<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
    };
    // clicked is used for the focus since loading values does not emit it. Qt emits toggled before
    // clicked, so PULSADO has already shown the field when the focus moves to it.
    connect(general->control<QCheckBox>("SIIVA"), &QCheckBox::clicked, this, [focusOn](bool vat) {
        if (!vat) focusOn("NOMSISTEMA");
    });
    // The opposite sense of the box above: here ticking opens the fields, there clearing does.
    connect(general->control<QCheckBox>("SICONTROLFECHAS"), &QCheckBox::clicked, this,
            [focusOn](bool dates) {
                if (dates) focusOn("FECHAINICIO");
            });
    auto* accounts = pagina(PestanaParametros::Cuentas);
    // The old text-mode keys: Enter moves to the next field.
    accounts->ENTERMUEVE(true);
    // The handler gets the field's name, from which BUSCAR finds the label to fill.
    for (const char* n : kCuentas) {
        connect(accounts->control<QPushButton>(std::string("BUSCAR") + n), &QPushButton::clicked,
                this, [this, n] { BUSCAR(n); });
    }
    connect(accounts->control<QPushButton>("BORRARIRPF"), &QPushButton::clicked, this,
            [this] { BORRARIRPF(); });
    connect(accounts->control<QPushButton>("BUSCARPGC"), &QPushButton::clicked, this,
            [this] { BUSCARPGC(); });
    auto* invoices = pagina(PestanaParametros::Facturas);
    auto* billing = pagina(PestanaParametros::Facturacion);
    // The numbering templates are stored by their own editor, whatever this
    // dialog does afterwards.
    const std::pair<QWidget*, std::pair<const char*, int>> pageTemplates[] = {
        {invoices, {"PLANTEMITIDAS", 4}}, {invoices, {"PLANTRECIBIDAS", 14}},
        {billing, {"PLANTALBEMI", 30}},   {billing, {"PLANTALBREC", 31}},
        {billing, {"PLANTALBPRE", 33}},   {billing, {"PLANTALBPED", 40}},
        {billing, {"PLANTALBPEDE", 47}},  {billing, {"PLANTALBINV", 34}}};
    // Each button passes its own number to the template editor. It is copied to a local so that
    // the handler owns it after the loop ends. The cast back is valid because both widgets in the
    // table are pages created above.
    for (const auto& [page, button] : pageTemplates) {
        const int table = button.second;
        connect(static_cast<platform::TemplateDialog*>(page)->control<QPushButton>(button.first),
                &QPushButton::clicked, this,
                [table] { documentEditors().EDICIONPLANTILLAS(table); });
    }
    for (const char* n : {"TEXTOVTO", "TEXTOVTOIRPF"}) {
        // Drops the five letters of TEXTO: "TEXTOVTOIRPF" leaves "VTOIRPF", which gives the
        // buttons BUSCARVTOIRPF and BORRARVTOIRPF.
        const std::string suffix = std::string(n).substr(5);
        connect(invoices->control<QPushButton>("BUSCAR" + suffix), &QPushButton::clicked, this,
                [this, n] { BUSCARVTO(n); });
        // Deleting is a button of its own because BUSCARVTO takes an empty answer as no change.
        connect(invoices->control<QPushButton>("BORRAR" + suffix), &QPushButton::clicked, this,
                [this, n] { pagina(PestanaParametros::Facturas)->control<QLabel>(n)->clear(); });
    }
    connect(billing->control<QPushButton>("ALMACENESCAMBIARUNO"), &QPushButton::clicked, this,
            [this] { ALMACENESCAMBIARUNO(); });
    // Needs the pages to exist, as it searches the whole dialog for its push buttons.
    ponerDibujos();
    for (const char* n : {"DECPRECIOS", "DECCANTIDADES"}) {
        auto* c = billing->control<QComboBox>(n);
        // Each entry carries its digit as data too: ponerValores selects by data and valores reads
        // the data, not the caption.
        for (const char* d : {"0", "1", "2", "3", "4", "5"}) c->addItem(d, QString(d));
    }
    auto* deliveryNotes = billing->control<QComboBox>("IMPALBARANES");
    // The values stored are x, 1 and A. Being data, they do not change with the language of the
    // captions.
    deliveryNotes->addItem(q(core::TRADUCE_("No imprimir")), QStringLiteral("x"));
    deliveryNotes->addItem(q(core::TRADUCE_("Imprimir como texto normal")), QStringLiteral("1"));
    deliveryNotes->addItem(q(core::TRADUCE_("Imprimir como texto albarán")), QStringLiteral("A"));
    // activated is emitted for the user's choice and not for a change made by code, which is why
    // ponerValores calls PONIMPALBARANES itself.
    connect(deliveryNotes, &QComboBox::activated, this, [this] { PONIMPALBARANES(); });
    connect(billing->control<QTreeWidget>("LVALMACENES"), &QTreeWidget::itemDoubleClicked, this,
            [this] { ALMACENESCAMBIARUNO(); });
    // The column decides what is edited: the subject or the message.
    connect(lv, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int column) { MODIFICAR(column); });
    // The plain edits are exchanged for masked ones here and in limitar. This has to happen before
    // values are loaded, since ponerValores looks up several of these fields directly as
    // KELDORSLE.
    for (const CampoPlantilla& c : kCamposPlantilla) ponerMenuTokens(*this, c);
    limitar();
    tc_->setCurrentIndex(0);
    // Comes last, when the controls have reached their final form.
    POSTINIT();
}

VPARAMETROS::~VPARAMETROS() = default;

// The enumeration counts from 1 and the vector from 0, so the first page, Datos, is paginas_[0].
// CONTROLERRORES makes the same subtraction to select a tab.
platform::TemplateDialog* VPARAMETROS::pagina(PestanaParametros p) const {
    return paginas_[static_cast<std::size_t>(p) - 1];
}

// Undoes the numbering of ponerMenuTokens: command 3102 lies in the range starting at 3101, the
// RECIBIDAS field of the treasury page, at position 1, its second entry.
void VPARAMETROS::LANZAMENU(int command) {
    // The field is the one whose range of ids holds the command.
    const CampoPlantilla* campo = nullptr;
    for (const CampoPlantilla& c : kCamposPlantilla) {
        // The range is 99 ids long, so 3101 accepts up to 3199. Should ranges overlap, the one
        // with the highest start would win, whatever the order of the table.
        if (command >= c.primerId && command < c.primerId + 99 &&
            (!campo || c.primerId > campo->primerId))
            campo = &c;
    }
    // A number outside the ranges belongs to no field and is ignored.
    if (!campo) return;
    const std::vector<EntradaToken> entries = menuTokens(campo->nombre);
    const int position = command - campo->primerId;
    // The range is usually wider than the menu, so a number past the last entry is dropped too.
    if (position < 0 || position >= static_cast<int>(entries.size())) return;
    LANZAMENU(pagina(campo->pestana)->control<QLineEdit>(campo->nombre),
              entries[static_cast<std::size_t>(position)].texto);
}

// Puts an entry into the field at the selection, or at the cursor when nothing is selected.
// insertarToken computes the new text and the part to leave selected; this method just carries
// both to and from the control.
void VPARAMETROS::LANZAMENU(QLineEdit* field, const std::string& entry) {
    const int selectionFrom =
        field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    // Without a selection both ends are the same, so nothing is replaced and the entry is
    // inserted.
    const int selectionTo = field->hasSelectedText() ? field->selectionEnd() : selectionFrom;
    const TextoConToken r = insertarToken(s(field->text()), selectionFrom, selectionTo, entry);
    // A masked edit gets its text through TEXTVALUE, a plain one through setText.
    if (auto* masked = qobject_cast<ui::KELDORSLE*>(field))
        masked->TEXTVALUE(r.texto);
    else
        field->setText(q(r.texto));
    // Has to follow the change of text, because setText drops the selection and moves the cursor
    // to the end.
    field->setSelection(r.seleccion, r.largo);
    field->setFocus();
}

// Run once, from the constructor. Each new field takes over the name of the edit it replaces, so
// the rest of the class finds it without knowing of the exchange.
void VPARAMETROS::limitar() {
    // The identity fields, the commercial documents' counts and the control
    // dates are masked edits of their field formats: 64 characters, five
    // digits for the postal codes, three for the counts.
    for (const char* n : kIdentidad) {
        // The comparison goes through string_view so that it compares characters, not the
        // addresses of the literals.
        const bool digitCount =
            std::string_view(n) == "COD_POSTAL" || std::string_view(n) == "AP_CORREOS";
        auto* field = new ui::KELDORSLE;
        if (digitCount)
            field->FIELDSPEC(data::C5N());
        else
            field->FIELDSPEC(data::C64());
        pagina(PestanaParametros::Datos)->replaceControl(n, field);
    }
    // These three are written and read as numbers by the count helpers of ponerValores and
    // valores, which expect a KELDORSLE under each name.
    for (const char* n : {"SANGRIA", "IMPALBLINEASANTES", "IMPALBLINEASDESPUES"}) {
        auto* field = new ui::KELDORSLE;
        field->FIELDSPEC(data::FE3N());
        pagina(PestanaParametros::Facturacion)->replaceControl(n, field);
    }
    // A date format makes the field report type D, which valores tests to return the text of a
    // date instead of the padded text.
    for (const char* n : {"FECHAINICIO", "FECHAFINAL"}) {
        auto* field = new ui::KELDORSLE;
        field->FIELDSPEC(data::D8());
        pagina(PestanaParametros::General)->replaceControl(n, field);
    }
    // The percentage and the digit fields are masked edits of their field
    // formats.
    auto* accounts = pagina(PestanaParametros::Cuentas);
    const std::pair<const char*, dbf::FIELDSPEC> masked[] = {{"IRPFPORC", data::FE6_2()},
                                                             {"DIGITOSCUENTAS", data::FE2N0()},
                                                             {"POSDIGITOSCUENTAS", data::FE2N0()}};
    // The number helpers load and read these three by value, so they too must be masked fields
    // before the first load.
    for (const auto& [name, spec] : masked) {
        auto* field = new ui::KELDORSLE;
        field->FIELDSPEC(spec);
        accounts->replaceControl(name, field);
    }
    // The prefix is typed in upper case, 64 characters at most.
    auto* prefix = new ui::KELDORSLE;
    prefix->FIELDSPEC(data::C64M());
    pagina(PestanaParametros::Correo)->replaceControl("INICIALEXP", prefix);
}

void VPARAMETROS::ponerDibujos() {
    const QIcon search(common::BMPBUSCAR{});
    const QIcon minusIcon(common::BMPMENOS{});
    // The prefix decides the picture, so a new button named BUSCAR... or BORRAR... on any of the
    // pages gets one without further code. The templates give those buttons no caption.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const std::string name = s(b->objectName());
        if (name.starts_with("BUSCAR")) b->setIcon(search);
        if (name.starts_with("BORRAR")) b->setIcon(minusIcon);
    }
    // The rename button shows the change picture in place of its letter,
    // which stays where the picture cannot be drawn.
    const QPixmap change = common::BMPCAMBIAR{};
    if (auto* b =
            pagina(PestanaParametros::Facturacion)->control<QPushButton>("ALMACENESCAMBIARUNO");
        b && !change.isNull()) {
        b->setIcon(change);
        b->setText({});
    }
}

// Builds the title from the texts on screen, so it is already translated. CLVARIOS gives "Clientes
// - Varios :" and PYG, which has no label of its own, just the title of its frame. A name missing
// from the table gives an empty title.
std::string VPARAMETROS::tituloBusqueda(std::string_view field) const {
    // The frame and the label that name each searched field.
    struct FieldCaption {
        const char* field;
        const char* frame;
        const char* label;
    };
    static constexpr FieldCaption kFieldCaptions[] = {
        {"PYG", "GROUPBOX7", nullptr},
        {"PTEAPLIC", "GROUPBOX5", nullptr},
        {"DIFCAMBIO", "GROUPBOX6", nullptr},
        {"IVADEBE", "GBIVA", "FT9"},
        {"IVAHABER", "GBIVA", "FT11"},
        {"CLVARIOS", "GROUPBOX11", "FIXEDTEXT12"},
        {"CLOCASIONALES", "GROUPBOX11", "FIXEDTEXT13"},
        {"PRVARIOS", "GROUPBOX12", "FIXEDTEXT15"},
        {"PROCASIONALES", "GROUPBOX12", "FIXEDTEXT14"},
        {"IRPFCUENTA", "GROUPBOX9", nullptr},
    };
    const platform::TemplateDialog* accounts = pagina(PestanaParametros::Cuentas);
    for (const FieldCaption& r : kFieldCaptions) {
        // `field` is a string_view, so this compares the characters of the name.
        if (field != r.field) continue;
        std::string title = r.frame ? s(accounts->control<QGroupBox>(r.frame)->title()) : "";
        if (r.label) {
            if (!title.empty()) title += " - ";
            title += s(accounts->control<QLabel>(r.label)->text());
        }
        return title;
    }
    return {};
}

void VPARAMETROS::BUSCARVTO(const char* field) {
    auto* ruleLabel = pagina(PestanaParametros::Facturas)->control<QLabel>(field);
    // The editor starts from the rule shown and answers with the new one; an empty answer leaves
    // the label as it is.
    const std::string newRule = documentEditors().EDICIONVTOAUT(s(ruleLabel->text()), {});
    if (!newRule.empty()) ruleLabel->setText(q(newRule));
}

// Two ways to choose an account: the chart choosers when they are installed, which write into the
// label directly, or else a plain list of the company's accounts. Both end in PULSADO, because
// filling the withholding account has to enable its percentage.
void VPARAMETROS::BUSCAR(const char* field) {
    auto* labelText = pagina(PestanaParametros::Cuentas)->control<QLabel>(field);
    if (ChartChoosers* chart = chartChoosers()) {
        chart->chooseAccount(*labelText);
        PULSADO();
        return;
    }
    const std::string current = s(labelText->text());
    // Filled side by side: the index chosen among the lines is the index of the code.
    std::vector<std::string> codes, lines;
    // The search for the starting row expects the codes in ascending text order. With 430, 431 and
    // 440 and a current 435 it stops at 440; a current code beyond them all stops at the last one.
    for (const CuentaElegible& c : cuentasEmpresa(empresa_)) {
        codes.push_back(c.codigo);
        lines.push_back(c.codigo + "  " + c.nombre);
    }
    // With no accounts there is nothing to choose, and the loop below needs at least one code.
    if (codes.empty()) return;
    // Positioned at the code shown, or the first one after it.
    std::size_t initial = 0;
    while (initial + 1 < codes.size() && codes[initial] < current) ++initial;
    const std::string title = tituloBusqueda(field);
    const auto chosen = platform::ui().askChoice({}, title, lines, static_cast<int>(initial));
    // No answer, or an index outside the list, leaves the account unchanged.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(codes.size())) return;
    labelText->setText(q(codes[static_cast<std::size_t>(*chosen)]));
    PULSADO();
}

// The plans on offer, from the chart choosers or, without them, from the folders below the root.
// The entry for no plan is added last, and MENUCOMMAND relies on that place to tell it from a real
// plan.
std::vector<ChartChoosers::Plan> VPARAMETROS::planes() const {
    if (ChartChoosers* chart = chartChoosers()) return chart->plans();
    std::vector<ChartChoosers::Plan> list;
    // A folder has no title to show, so its code serves as both title and code.
    for (const std::string& code : planesContables(std::filesystem::path(core::CARPETARAIZ)))
        list.push_back({code, code});
    list.push_back({core::TRADUCE_("Sin plan contable asociado"), "SINPLAN"});
    return list;
}

void VPARAMETROS::BUSCARPGC() {
    runtime::Array menu;
    for (const ChartChoosers::Plan& plan : planes()) menu.push_back(runtime::Value(plan.title));
    // The menu numbers its items from kPrimerPlan in the order of planes(), and the number chosen
    // goes straight to MENUCOMMAND.
    MENUCOMMAND(common::LANZAMENU(this, menu, kPrimerPlan));
}

void VPARAMETROS::MENUCOMMAND(int item) {
    // Turns the item into a position counted from 1: 20000 gives 1 and 20002 gives 3, which is
    // entry 2 of the vector. A number below kPrimerPlan gives less than 1 and changes nothing.
    const int n = item - kPrimerPlan + 1;
    if (n < 1) return;
    // The list is read again: the folders may have changed while the menu
    // was open.
    const std::vector<ChartChoosers::Plan> list = planes();
    // Guards against a list that has become shorter since the menu was built.
    if (n > static_cast<int>(list.size())) return;
    // The code must be stored before the two calls below, which both work from pgc_.
    pgc_ = runtime::upper(list[static_cast<std::size_t>(n) - 1].code);
    PONPGC();
    PROPONERCUENTASPGC();
    // The last entry stands for no plan, so the notice about accounts not being converted is left
    // out for it.
    if (n < static_cast<int>(list.size())) {
        core::MENSAJE(core::TRADUCE_(
            "Este cambio del plan contable asociado, no supone la conversión de las cuentas.%n"
            "Si precisa un cambio de cuentas, use la opción del menú Contabilidad, Otros, Cambio "
            "de plan contable."));
    }
}

// Shows the title of the plan in pgc_. The member itself is not touched: a code without a folder
// is shown as no plan, yet valores still returns that code.
void VPARAMETROS::PONPGC() {
    std::string title;
    if (ChartChoosers* chart = chartChoosers()) {
        title = chart->planTitle(pgc_);
    } else {
        const std::vector<std::string> codes =
            planesContables(std::filesystem::path(core::CARPETARAIZ));
        const std::string code = runtime::upper(pgc_);
        // Without the chart choosers a plan is known by its folder, so its code is the title. The
        // search compares with the code in upper case.
        title = std::find(codes.begin(), codes.end(), code) != codes.end()
                    ? code
                    : core::TRADUCE_("Sin plan contable asociado");
    }
    pagina(PestanaParametros::Cuentas)->control<QLabel>("PGC")->setText(q(title));
}

// Fills the accounts still blank with the plan's general ones. It needs the labels loaded and pgc_
// set, hence its place in ponerValores. As it also runs on loading, the dialog can show accounts
// that the stored record lacks.
void VPARAMETROS::PROPONERCUENTASPGC() {
    ChartChoosers* chart = chartChoosers();
    if (!chart) return;
    // {control, key of the setting and of the plan's general account}
    static const std::pair<const char*, const char*> kRequired[] = {{"PTEAPLIC", "PTE_APLIC"},
                                                                    {"IVADEBE", "IVA_DEBE"},
                                                                    {"IVAHABER", "IVA_HABER"},
                                                                    {"PYG", "PYG"},
                                                                    {"DIFCAMBIO", "DIF_CAMBIO"}};
    const auto accounts = chart->planAccounts(pgc_);
    for (const auto& [control, key] : kRequired) {
        auto* field = pagina(PestanaParametros::Cuentas)->control<QLabel>(control);
        // An account already present is kept, even when another plan has just been chosen.
        if (!runtime::alltrim(s(field->text())).empty()) continue;
        // A key the plan does not have leaves the field blank; if a name came twice, the later
        // account would stand.
        for (const auto& [name, account] : accounts) {
            if (name == key) field->setText(q(account));
        }
    }
}

// Redraws the mail list from asuntos_ and mensajes_ and makes `row` the current one. Both vectors
// must have at least as many elements as correoFilas(), since they are read by the same index.
void VPARAMETROS::MOSTRAR(int row) {
    // The first call builds the columns, with grid lines; later ones only
    // empty the list.
    lvCorreo_->CABECERAS({listColumn(*lvCorreo_, "Enviando ...", 13, 1),
                          listColumn(*lvCorreo_, "Asunto", 22),
                          listColumn(*lvCorreo_, "Mensaje", 26)});
    for (std::size_t i = 0; i < correoFilas().size(); ++i) {
        lvCorreo_->NUEVOREGISTRO({runtime::Value(core::TRADUCE_(correoFilas()[i].titulo)),
                                  runtime::Value(asuntos_[i]), runtime::Value(mensajes_[i])});
    }
    lvCorreo_->control()->setCurrentItem(lvCorreo_->control()->topLevelItem(row));
}

// Edits the subject (column 1) or the message (column 2) of the current row. The change goes into
// the member vectors and reaches the record when valores() is next called.
void VPARAMETROS::MODIFICAR(int column) {
    auto* lv = pagina(PestanaParametros::Correo)->control<QTreeWidget>("LV");
    QTreeWidgetItem* item = lv->currentItem();
    if (!item || !item->isSelected()) return;
    // The row is kept as a number because MOSTRAR rebuilds the list, after which the item pointer
    // can no longer be used.
    const int row = lv->indexOfTopLevelItem(item);
    const auto i = static_cast<std::size_t>(row);
    const std::string title = core::TRADUCE_(correoFilas()[i].titulo);
    if (column == 1) {
        // No typed answer of at most 64 characters equals 65 dashes.
        const std::string cancelled(65, '-');
        const std::string subject =
            ui::LEETEXTO(this, title, core::TRADUCE_("Asunto") + " :", asuntos_[i], 64, cancelled);
        if (subject == cancelled) return;
        asuntos_[i] = subject;
    } else if (column == 2) {
        // Here cancelling is told by an empty optional, so an empty message is a valid answer that
        // clears the text.
        const auto message = ui::LEEMEMO(
            this, title + " - " + core::TRADUCE_("Mensaje automático de correo"), mensajes_[i]);
        if (!message) return;
        mensajes_[i] = *message;
    } else {
        // The first column is the fixed name of the sending and cannot be edited.
        return;
    }
    MOSTRAR(row);
}

// Redraws the warehouse list from almacenes_. Row and vector index are the same, and the number
// shown is one more: element 0 is warehouse 1.
void VPARAMETROS::ALMACENESMOSTRAR(int row) {
    lvAlmacenes_->CABECERAS(
        {listColumn(*lvAlmacenes_, "Nº", 3, 1), listColumn(*lvAlmacenes_, "Nombre", 20)});
    for (std::size_t n = 0; n < almacenes_.size(); ++n) {
        lvAlmacenes_->NUEVOREGISTRO(
            {runtime::Value(std::to_string(n + 1)), runtime::Value(almacenes_[n])});
    }
    // With an empty list there is no item at that row; topLevelItem then returns null and no row
    // becomes current.
    lvAlmacenes_->control()->setCurrentItem(lvAlmacenes_->control()->topLevelItem(row));
}

// Reached from the button and from a double click. It renames an existing warehouse and does not
// add or remove any, so the numbers stay with their names.
void VPARAMETROS::ALMACENESCAMBIARUNO() {
    auto* lv = pagina(PestanaParametros::Facturacion)->control<QTreeWidget>("LVALMACENES");
    QTreeWidgetItem* item = lv->currentItem();
    if (!item || !item->isSelected()) return;
    const int row = lv->indexOfTopLevelItem(item);
    // One character longer than the 64 the prompt accepts, so it cannot be mistaken for a typed
    // name. An empty name is accepted as an answer.
    const std::string cancelled(65, '-');
    const std::string fieldName =
        ui::LEETEXTO(this, core::TRADUCE_("Nombre del almacén"), core::TRADUCE_("Almacén"),
                     almacenes_[static_cast<std::size_t>(row)], 64, cancelled);
    if (fieldName == cancelled) return;
    almacenes_[static_cast<std::size_t>(row)] = fieldName;
    ALMACENESMOSTRAR(row);
}

// Enables the title settings of delivery notes unless printing is off. It runs on the user's
// choice and once at the end of each load.
void VPARAMETROS::PONIMPALBARANES() {
    auto* f = pagina(PestanaParametros::Facturacion);
    // A stored value matching no entry leaves the combo box without a current one; its data is
    // then empty, which counts as active.
    const bool active = f->control<QComboBox>("IMPALBARANES")->currentData().toString() != "x";
    for (const char* n : {"IMPALBLINEASANTES", "IMPALBPLANTILLA", "IMPALBLINEASDESPUES"}) {
        f->control(n)->setEnabled(active);
    }
    auto* templateEdit = f->control<QLineEdit>("IMPALBPLANTILLA");
    // A title that is to be printed gets a default template when it has none. As this happens on
    // loading too, a blank stored template is returned filled in by valores.
    if (active && templateEdit->text().isEmpty()) {
        templateEdit->setText(q(core::TRADUCE_("Nº Albarán {ALBARAN} de {FECHA}")));
    }
}

void VPARAMETROS::BORRARIRPF() {
    auto* accounts = pagina(PestanaParametros::Cuentas);
    accounts->control<QLabel>("IRPFCUENTA")->clear();
    // The percentage is cleared with the account. If it had been loaded as another number,
    // numericFieldText then gives an empty text for it.
    accounts->control<ui::KELDORSLE>("IRPFPORC")->VALUE__(runtime::Value(0.0));
    PULSADO();
}

// Brings the dependent controls into line with the boxes and the withholding account. It reads the
// current state and sets everything from it, so it can be called at any time and as often as
// needed.
void VPARAMETROS::PULSADO() {
    auto* general = pagina(PestanaParametros::General);
    const bool vat = general->control<QCheckBox>("SIIVA")->isChecked();
    // The name of the tax system is asked for when IVA is not ticked. Hiding the field does not
    // empty it, and valores still returns its text.
    general->control("NOMSISTEMA")->setVisible(!vat);
    general->control("ETISISTEMA")->setVisible(!vat);
    const bool dates = general->control<QCheckBox>("SICONTROLFECHAS")->isChecked();
    general->control("FECHAINICIO")->setEnabled(dates);
    general->control("FECHAFINAL")->setEnabled(dates);
    auto* accounts = pagina(PestanaParametros::Cuentas);
    // A percentage makes sense with an account. A text of blanks counts as no account.
    accounts->control("IRPFPORC")
        ->setEnabled(!accounts->control<QLabel>("IRPFCUENTA")->text().trimmed().isEmpty());
}

// Moves a record into the controls, and is the counterpart of valores: a field added to one needs
// its line in the other. The order matters in places, as the plan's proposals need the accounts
// already shown and the closing calls need every value set.
void VPARAMETROS::ponerValores(const ValoresParametros& v) {
    const auto edit = [this](PestanaParametros p, const char* n, const std::string& t) {
        // Tries the masked type first; a field that was not replaced is handled as a plain edit.
        if (auto* masked = pagina(p)->control<ui::KELDORSLE>(n))
            masked->TEXTVALUE(t);
        else
            pagina(p)->control<QLineEdit>(n)->setText(q(t));
    };
    const auto label = [this](PestanaParametros p, const char* n, const std::string& t) {
        pagina(p)->control<QLabel>(n)->setText(q(t));
    };
    const auto account = [&label](const char* n, const std::string& t) {
        label(PestanaParametros::Cuentas, n, t);
    };
    const auto check = [this](PestanaParametros p, const char* n, bool b) {
        pagina(p)->control<QCheckBox>(n)->setChecked(b);
    };
    const auto combo = [this](PestanaParametros p, const char* n, const std::string& value) {
        auto* c = pagina(p)->control<QComboBox>(n);
        // A value with no entry gives index -1, so nothing is selected and valores returns an
        // empty text for it.
        c->setCurrentIndex(c->findData(q(value)));
    };
    const auto radio = [this](PestanaParametros p, const char* yes, const char* no, bool b) {
        // Pressing one button releases the other through their exclusive group, so one call sets
        // the pair.
        pagina(p)->control<QRadioButton>(b ? yes : no)->setChecked(true);
    };
    using P = PestanaParametros;
    for (std::size_t i = 0; i < 13; ++i) edit(P::Datos, kIdentidad[i], v.identidad[i]);

    auto* currency = pagina(P::General)->control<QComboBox>("MONEDA");
    // Emptied first, or a second load would list the currencies twice.
    currency->clear();
    currency->addItems({q(programSettings().MONEDA0), q(programSettings().MONEDA2)});
    // Entry 1 is currency 2, and any other stored value shows entry 0. valores reverses this, so a
    // value other than 2 comes back as 1.
    currency->setCurrentIndex(v.moneda == 2 ? 1 : 0);
    check(P::General, "SIIVA", v.siIva);
    edit(P::General, "NOMSISTEMA", v.nomSistema);
    check(P::General, "SIREDUCEAPUNTES", v.siReduceApuntes);
    check(P::General, "SICONTROLFECHAS", v.siControlFechas);
    edit(P::General, "FECHAINICIO", v.fechaInicio);
    edit(P::General, "FECHAFINAL", v.fechaFinal);
    check(P::General, "SOLOLECTURA", v.soloLectura);
    // The frame takes the stored name of the tax system, or IVA when there is none. It is set on
    // loading, so a name typed later does not change it, and tituloBusqueda uses it as it stands.
    pagina(P::Cuentas)
        ->control<QGroupBox>("GBIVA")
        ->setTitle(q(core::_1(core::TRADUCE_("Cuentas regularización %1"),
                              v.nomSistema.empty() ? std::string("IVA") : v.nomSistema)));

    account("PTEAPLIC", v.pteAplic);
    account("IVADEBE", v.ivaDebe);
    account("IVAHABER", v.ivaHaber);
    account("PYG", v.pyg);
    account("DIFCAMBIO", v.difCambio);
    account("CLVARIOS", v.clVarios);
    account("CLOCASIONALES", v.clOcasionales);
    account("PRVARIOS", v.prVarios);
    account("PROCASIONALES", v.prOcasionales);
    account("IRPFCUENTA", v.irpfCuenta);
    edit(P::Cuentas, "INGRESOS", v.ingresos);
    edit(P::Cuentas, "GASTOS", v.gastos);
    // Numeric fields are given a number rather than a text, and their own format decides how it is
    // shown.
    const auto number = [this](const char* n, const std::string& t) {
        pagina(PestanaParametros::Cuentas)
            ->control<ui::KELDORSLE>(n)
            ->VALUE__(runtime::Value(runtime::val(t)));
    };
    number("IRPFPORC", v.irpfPorc);
    // Comes after the account labels: PROPONERCUENTASPGC would otherwise take them all for blank
    // and offer the plan's accounts in place of the stored ones.
    pgc_ = v.pgc;
    PONPGC();
    PROPONERCUENTASPGC();
    number("DIGITOSCUENTAS", v.digitosCuentas);
    number("POSDIGITOSCUENTAS", v.posDigitosCuentas);

    edit(P::Impresion, "FORMCUENTAS", v.formCuentas);
    for (std::size_t i = 0; i < 8; ++i) edit(P::Tesoreria, kTesoreria[i], v.tesoreria[i]);

    edit(P::Facturas, "RECIBIDASCON", v.recibidasCon);
    edit(P::Facturas, "EMITIDASCON", v.emitidasCon);
    check(P::Facturas, "CCAJA", v.cCaja);
    radio(P::Facturas, "FCPROV", "FCREG", v.fcProv);
    // A stored registration date other than "H" and "A" presses neither.
    auto* today = pagina(P::Facturas)->control<QRadioButton>("FRHOY");
    auto* last = pagina(P::Facturas)->control<QRadioButton>("FRASIENTO");
    // An exclusive group does not let its pressed button be released, so the rule is lifted while
    // both buttons are set one by one, then restored for the user.
    if (QButtonGroup* group = today->group()) group->setExclusive(false);
    today->setChecked(v.frHoy);
    last->setChecked(v.frAsiento);
    if (QButtonGroup* group = today->group()) group->setExclusive(true);
    radio(P::Facturas, "RONUM", "ROFECHA", v.roNum);
    radio(P::Facturas, "EONUM", "EOFECHA", v.eoNum);
    label(P::Facturas, "TEXTOVTO", v.textoVto);
    label(P::Facturas, "TEXTOVTOIRPF", v.textoVtoIrpf);

    combo(P::Facturacion, "DECPRECIOS", v.decPrecios);
    combo(P::Facturacion, "DECCANTIDADES", v.decCantidades);
    check(P::Facturacion, "SIFIJODECPRECIOS", v.siFijoDecPrecios);
    check(P::Facturacion, "SIFIJODECCANTIDADES", v.siFijoDecCantidades);
    check(P::Facturacion, "SIPREGUNTANOTAS", v.siPreguntaNotas);
    const auto count = [this](const char* n, const std::string& t) {
        pagina(PestanaParametros::Facturacion)
            ->control<ui::KELDORSLE>(n)
            ->VALUE__(runtime::Value(runtime::val(t)));
    };
    count("SANGRIA", v.sangria);
    check(P::Facturacion, "SIACTUALIZAREMITIDOS", v.siActualizarEmitidos);
    check(P::Facturacion, "SIACTUALIZARRECIBIDOS", v.siActualizarRecibidos);
    combo(P::Facturacion, "IMPALBARANES", v.impAlbaranes);
    count("IMPALBLINEASANTES", v.impAlbLineasAntes);
    count("IMPALBLINEASDESPUES", v.impAlbLineasDespues);
    edit(P::Facturacion, "IMPALBPLANTILLA", v.impAlbPlantilla);
    // The arguments run in the order yes, no: a true value presses the second button of the pair
    // on the page.
    radio(P::Facturacion, "ALBFECHAULTIMO", "ALBFECHAHOY", v.albFechaUltimo);
    // The list is drawn from the member, so the copy has to come first.
    almacenes_ = v.almacenes;
    ALMACENESMOSTRAR(0);

    edit(P::Correo, "INICIALEXP", v.inicialExp);
    // Copied before MOSTRAR, which reads both vectors.
    asuntos_ = v.asuntos;
    mensajes_ = v.mensajes;
    MOSTRAR(0);
    // Needed in spite of the toggled connections: a box loaded with the state it already had emits
    // nothing, and a change of the withholding account's label sends no signal here.
    PULSADO();
    PONIMPALBARANES();
}

// Collects the dialog into a new record without changing anything stored. CONTROLERRORES and
// GRABADATOS_ each call it, so what is checked and what is saved both come from the controls.
ValoresParametros VPARAMETROS::valores() const {
    const auto edit = [this](PestanaParametros p, const char* n) {
        // A masked edit holds its text padded to its width; a date field
        // gives its date's text, nothing when it names none.
        if (auto* masked = pagina(p)->control<ui::KELDORSLE>(n)) {
            if (masked->TYPE() == 'D') {
                const runtime::Date date = masked->dateValue();
                return date.empty() ? std::string() : date.text(true);
            }
            masked->VALUE();
            return std::string(runtime::rtrim(masked->TEXTVALUE()));
        }
        return s(pagina(p)->control<QLineEdit>(n)->text());
    };
    const auto label = [this](PestanaParametros p, const char* n) {
        return s(pagina(p)->control<QLabel>(n)->text());
    };
    const auto account = [&label](const char* n) { return label(PestanaParametros::Cuentas, n); };
    const auto check = [this](PestanaParametros p, const char* n) {
        // QAbstractButton is the common base of check boxes and radio buttons, so one helper reads
        // both.
        return pagina(p)->control<QAbstractButton>(n)->isChecked();
    };
    const auto combo = [this](PestanaParametros p, const char* n) {
        // Returns the stored value of the entry, not its translated caption.
        return s(pagina(p)->control<QComboBox>(n)->currentData().toString());
    };
    using P = PestanaParametros;
    ValoresParametros v;
    for (std::size_t i = 0; i < 13; ++i) v.identidad[i] = edit(P::Datos, kIdentidad[i]);
    v.moneda = pagina(P::General)->control<QComboBox>("MONEDA")->currentIndex() == 1 ? 2 : 1;
    v.siIva = check(P::General, "SIIVA");
    v.nomSistema = edit(P::General, "NOMSISTEMA");
    v.siReduceApuntes = check(P::General, "SIREDUCEAPUNTES");
    v.siControlFechas = check(P::General, "SICONTROLFECHAS");
    v.fechaInicio = edit(P::General, "FECHAINICIO");
    v.fechaFinal = edit(P::General, "FECHAFINAL");
    v.soloLectura = check(P::General, "SOLOLECTURA");

    v.pteAplic = account("PTEAPLIC");
    v.ivaDebe = account("IVADEBE");
    v.ivaHaber = account("IVAHABER");
    v.pyg = account("PYG");
    v.difCambio = account("DIFCAMBIO");
    v.clVarios = account("CLVARIOS");
    v.clOcasionales = account("CLOCASIONALES");
    v.prVarios = account("PRVARIOS");
    v.prOcasionales = account("PROCASIONALES");
    v.irpfCuenta = account("IRPFCUENTA");
    v.ingresos = edit(P::Cuentas, "INGRESOS");
    v.gastos = edit(P::Cuentas, "GASTOS");
    const auto number = [this](const char* n) {
        return pagina(PestanaParametros::Cuentas)->control<ui::KELDORSLE>(n)->VALUE().asNumber();
    };
    // The text as loaded goes along, so a percentage the user did not change keeps its original
    // spelling.
    v.irpfPorc = numericFieldText(number("IRPFPORC"), cargados_.irpfPorc, 2);
    // Taken from the member, because the label shows the plan's title and not its code.
    v.pgc = pgc_;
    // Unlike the percentage, the digit counts are rewritten as whole numbers: zero gives "0", not
    // an empty text, and a loaded "08" comes back as "8".
    v.digitosCuentas = std::to_string(static_cast<int>(number("DIGITOSCUENTAS")));
    v.posDigitosCuentas = std::to_string(static_cast<int>(number("POSDIGITOSCUENTAS")));

    v.formCuentas = edit(P::Impresion, "FORMCUENTAS");
    for (std::size_t i = 0; i < 8; ++i) v.tesoreria[i] = edit(P::Tesoreria, kTesoreria[i]);

    v.recibidasCon = edit(P::Facturas, "RECIBIDASCON");
    v.emitidasCon = edit(P::Facturas, "EMITIDASCON");
    v.cCaja = check(P::Facturas, "CCAJA");
    // One button is enough to know the pair: if FCPROV is not pressed, the other choice applies.
    // The registration date two lines down is read from both buttons, since neither may be
    // pressed.
    v.fcProv = check(P::Facturas, "FCPROV");
    v.frHoy = check(P::Facturas, "FRHOY");
    v.frAsiento = check(P::Facturas, "FRASIENTO");
    v.roNum = check(P::Facturas, "RONUM");
    v.eoNum = check(P::Facturas, "EONUM");
    v.textoVto = label(P::Facturas, "TEXTOVTO");
    v.textoVtoIrpf = label(P::Facturas, "TEXTOVTOIRPF");

    v.decPrecios = combo(P::Facturacion, "DECPRECIOS");
    v.decCantidades = combo(P::Facturacion, "DECCANTIDADES");
    v.siFijoDecPrecios = check(P::Facturacion, "SIFIJODECPRECIOS");
    v.siFijoDecCantidades = check(P::Facturacion, "SIFIJODECCANTIDADES");
    v.siPreguntaNotas = check(P::Facturacion, "SIPREGUNTANOTAS");
    const auto count = [this](const char* n, const std::string& loaded) {
        // A blank count (its picture leaves zero blank) reads as none.
        const runtime::Value value =
            pagina(PestanaParametros::Facturacion)->control<ui::KELDORSLE>(n)->VALUE();
        // A value that is not a number is taken as zero: a count loaded blank stays blank, and one
        // that held a number becomes empty.
        return numericFieldText(value.isNumber() ? value.asNumber() : 0, loaded, 0);
    };
    v.sangria = count("SANGRIA", cargados_.sangria);
    v.siActualizarEmitidos = check(P::Facturacion, "SIACTUALIZAREMITIDOS");
    v.siActualizarRecibidos = check(P::Facturacion, "SIACTUALIZARRECIBIDOS");
    v.impAlbaranes = combo(P::Facturacion, "IMPALBARANES");
    v.impAlbLineasAntes = count("IMPALBLINEASANTES", cargados_.impAlbLineasAntes);
    v.impAlbLineasDespues = count("IMPALBLINEASDESPUES", cargados_.impAlbLineasDespues);
    v.impAlbPlantilla = edit(P::Facturacion, "IMPALBPLANTILLA");
    v.albFechaUltimo = check(P::Facturacion, "ALBFECHAULTIMO");
    v.almacenes = almacenes_;

    v.inicialExp = edit(P::Correo, "INICIALEXP");
    v.asuntos = asuntos_;
    v.mensajes = mensajes_;
    return v;
}

// Loads the dialog from storage. The order is fixed: settings are read, turned into a record, and
// that record shown. cargados_ must hold it before valores() runs, which compares the numbers
// against it.
void VPARAMETROS::DBF2VARIABLES_() {
    empresa_.LEER();
    cargados_ = cargarValores(empresa_);
    ponerValores(cargados_);
}

std::optional<bool> VPARAMETROS::CONTROLERRORES() {
    // The values are checked as the controls hold them now, along with the number of digits of an
    // account.
    const auto error = comprobarValores(valores(), core::NDIGITOSCUENTA);
    if (!error) return true;
    // The page at fault is brought to the front before the message, since a field on a hidden tab
    // cannot take the focus. Pages count from 1 and tabs from 0.
    if (error->pestana) tc_->setCurrentIndex(static_cast<int>(*error->pestana) - 1);
    if (error->focoNomSistema) {
        QWidget* fieldName = pagina(PestanaParametros::General)->control("NOMSISTEMA");
        // For an error in the name of the tax system, the field goes along with the message.
        core::MUESTRAERRORF(error->mensaje, fieldName);
    } else {
        core::MUESTRAERROR(error->mensaje);
    }
    return false;
}

// Reads the controls again and hands the record to grabarParametros with the company's settings
// and the program's decimal sign; its result is the result of the save.
bool VPARAMETROS::GRABADATOS_() {
    return grabarParametros(valores(), empresa_, programSettings().SIGNODECIMAL);
}

int EDITAPARAMETROS(QWidget* owner) {
    VPARAMETROS dialog(owner, companySettings());
    // Values go in before the dialog is shown; until then the controls are blank.
    dialog.DBF2VARIABLES_();
    dialog.SETUP(12, std::nullopt, std::nullopt, "Parametros");
    const int shown = dialog.SHOW();
    // The confirmation belongs to the result 1; any other result is returned without a message.
    if (shown == 1) {
        const RPARAMETROS& company = companySettings();
        // The company is named by EMPRESA, or by IDNOMBRE when that is empty. Both are read after
        // the dialog has closed, so a name just saved into the settings is the one shown.
        const std::string name(
            runtime::alltrim(company.EMPRESA.empty() ? company.IDNOMBRE : company.EMPRESA));
        core::MENSAJE(core::_2(core::TRADUCE_("Guardados los parámetros de la empresa nº %1 : %2"),
                               std::to_string(company.NUMEMPRESA), name));
    }
    return shown;
}

}  // namespace vyr::settings
