/*
 * Lays out six pages of the program settings dialog and gives them their behaviour. Each template
 * function lists controls by id, name, caption and position; the page's constructor passes it to
 * SettingsPage, ties buttons and number pictures to controls, and calls POSTINIT() last. Code
 * finds controls by name at run time, so a name changed in a template must change in every lookup
 * as well. Most pages hold no values beyond their controls, but the invoice page also keeps the
 * VAT days it loaded and two colours, and rebuilds its day list from them and the chosen period.
 * Default buttons alter only what the page shows until the dialog saves.
 */
#include "settings/windows/vpargen_pages.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/program_settings_form.h"
#include "settings/settings_table.h"
#include "ui/windows/keldorsle.h"

namespace vyr::settings {

namespace {

using platform::ControlKind;
using platform::DialogControl;

// The tick and edit names here are the keys by which the dialog reads and fills this page, and
// DEFECTO() uses them too.
platform::DialogTemplate baseResource() {
    // Built apart from the list because its background colour is set after construction, so that
    // the text blends with the page.
    DialogControl note{111,
                       ControlKind::StaticText,
                       "ODCFIXEDTEXT3",
                       384,
                       148,
                       66,
                       13,
                       runtime::w1252("100 = 1 centímetro")};
    note.backgroundColor = kPageBrush;
    return pageResource(
        "vParGenBase", 456, 210,
        {
            pageCheck(100, "ODCSIGLO", "Mostrar fechas con 4 dígitos en el año", 16, 8, 286, 11),
            pageCheck(101, "ODCPREGENTSUCESIVAS",
                      "Entradas sucesivas de nuevos registros (fact.,extras,tesorería), "
                      "preguntando si seguir o no",
                      16, 28, 430, 11),
            pageCheck(102, "ODCBUSQRAPCLPR",
                      "Búsqueda rápida de Clientes, Proveedores y Artículos, con botones de "
                      "letras iniciales",
                      16, 48, 430, 11),
            pageCheck(103, "ODCSITESPLANTINI",
                      "Mostrar pantalla inicial en nuevos registros de Tesorería", 16, 67, 422, 11),
            pageCheck(104, "ODCSIEXTPLANTINI",
                      "Mostrar pantalla inicial en nuevos registros de Movimientos Extras", 16, 86,
                      426, 11),
            pageButton(105, "OCCDEFECTO", "Valores por defecto", 312, 10, 85, 12),
            pageGroup(106, "ODCGROUPBOX1", "Ajustes de impresión", 259, 124, 193, 52),
            pageEdit(107, "ODCAJIMPANCHO", 342, 140, 34, 12),
            pageText(108, "ODCFIXEDTEXT1", "Ancho :", 265, 140, 73, 12),
            pageEdit(109, "ODCAJIMPALTO", 342, 155, 34, 13),
            pageText(110, "ODCFIXEDTEXT2", "Alto :", 266, 155, 71, 13),
            note,
            pageCheck(112, "ODCSIMINUSCULAS",
                      "Permitir minúsculas en nombres de Clientes/Proveedores", 16, 105, 243, 11),
            pageCheck(113, "ODCSIMENSCANCELAR", "Al pulsar Cancelar en edición, pedir confirmación",
                      16, 124, 236, 11),
            pageCheck(114, "ODCSINUMMOVBAN", "Mostrar numeración en movimientos de tesorería", 16,
                      143, 236, 11),
            pageCheck(115, "ODCSICONTROLCLPR", "Control del NIF en clientes y proveedores", 16, 162,
                      236, 11),
            pageCheck(116, "ODCSICODPOSTAL",
                      "Usar el código postal para determinar localidad y provincia en clientes "
                      "y proveedores",
                      16, 181, 385, 11),
        });
}

platform::DialogTemplate masResource() {
    // Makes the small ticks inside the group frame. Clearing the font leaves these nine without
    // one of their own, unlike the two main ticks above them; the height is fixed at 11 and only
    // the width varies.
    auto plain = [](int id, const char* name, const char* caption, int x, int y, int w) {
        DialogControl c = pageCheck(id, name, caption, x, y, w, 11);
        c.font.reset();
        return c;
    };
    return pageResource(
        "vParGenMas", 456, 210,
        {
            pageCheck(100, "ODCSIFACTURACION", "Activar FACTURACION (Albaranes, artículos, ... )",
                      31, 41, 419, 11),
            pageCheck(101, "ODCSIANALITICA",
                      "Diferenciar ACTIVIDADES : reparto de los importes de los asientos ", 31, 67,
                      415, 11),
            plain(102, "ODCIAEMITIDAS", "Facturas Emitidas", 50, 105, 80),
            plain(103, "ODCIARECIBIDAS", "Facturas Recibidas", 50, 122, 80),
            plain(104, "ODCIATESORERIA", "Tesorería", 50, 139, 80),
            plain(105, "ODCIAEXTRAS", "Movimientos Extras", 50, 155, 80),
            plain(106, "ODCIAALBEMI", "Albaranes Emitidos", 148, 105, 80),
            plain(107, "ODCIAALBREC", "Albaranes Recibidos", 148, 120, 80),
            plain(108, "ODCIAALBPRE", "Presupuestos", 148, 134, 80),
            plain(109, "ODCIAALBPED", "Pedidos a proveedores", 148, 147, 90),
            plain(110, "ODCIAALBPEDE", "Pedidos de clientes", 148, 161, 80),
            pageButton(111, "OCCDEFECTO", "Valores por defecto", 279, 8, 85, 12),
            pageGroup(112, "ODCGROUPBOX1", "Información adicional -> +DATOS", 31, 89, 221, 85),
        });
}

// The three period buttons share one line, so the vertical position and height are fixed here and
// the caller gives only the horizontal place and width.
DialogControl radio(int id, const char* name, const char* caption, int x, int width) {
    DialogControl c{id, ControlKind::Radio, name, x, 120, width, 11, runtime::w1252(caption)};
    c.backgroundColor = kPageBrush;
    // Only the first button starts a group, which makes the ones after it members of the same set;
    // marking the others too would split the choice.
    if (id == 108) c.style = platform::ControlStyle::Group;
    return c;
}

// The list passed as parent owns the new item, so a later clear() deletes it and no pointer to it
// may be kept. Qt holds the editable flag for the whole item, not for a single column.
QTreeWidgetItem* editableRow(QTreeWidget* list, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(list, texts);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

// The VAT days' frame has its caption in the page's own bold font.
DialogControl vatDaysGroup() {
    DialogControl group =
        pageGroup(104, "ODCGROUPBOX1", "Días de pago del IVA (o IGIC, ...)", 269, 107, 161, 98);
    group.font = pageFont();
    return group;
}

// The two lists and the two colour samples have no caption and are written as plain initialisers,
// whose values must follow the field order of DialogControl. The lists start empty and without
// columns; LEER() sets them up.
platform::DialogTemplate facturasResource() {
    return pageResource(
        "vParGenFacturas", 452, 210,
        {
            pageCheck(100, "ODCFACTNUEAPARTE",
                      "En la entrada de nuevas facturas elegir el cliente/proveedor antes y en "
                      "ventana aparte",
                      12, 24, 434, 20),
            pageCheck(101, "ODCFACTNUEPAGOS",
                      "Poder cambiar datos de pagos directamente en ventana inicial de facturas "
                      "nuevas",
                      12, 41, 434, 19),
            pageCheck(102, "ODCRECNUEFECHA",
                      "En la entrada de nuevas facturas recibidas, relleno automático de la "
                      "fecha",
                      12, 57, 430, 20),
            pageCheck(103, "ODCERVENCIMIENTOS",
                      "En la edición de facturas pantalla adicional de vencimientos", 12, 72, 435,
                      20),
            vatDaysGroup(),
            pageButton(105, "OCCDEFECTO", "Valores por defecto", 9, 7, 85, 12),
            {106, ControlKind::ListView, "ODCDLV", 42, 97, 165, 72},
            {107, ControlKind::ListView, "ODCDLVIVA", 294, 136, 119, 61},
            radio(108, "OCCTRIMESTRAL", "Trimestral", 277, 45),
            radio(109, "OCCMENSUAL", "Mensual", 327, 43),
            radio(110, "OCCBIMENSUAL", "BiMensual", 375, 49),
            pageButton(111, "OCCCFONDOPAGAR", "C", 132, 177, 13, 12),
            {112, ControlKind::Panel, "ODCCOLORFONDOPAGAR", 154, 177, 69, 12},
            pageText(113, "ODCFIXEDTEXT10", "Fondo pendientes de pagar :", 2, 177, 127, 13),
            pageText(114, "ODCFIXEDTEXT11", "Fondo pendientes de cobrar :", 2, 192, 127, 12),
            {115, ControlKind::Panel, "ODCCOLORFONDOCOBRAR", 154, 192, 69, 12},
            pageButton(116, "OCCCFONDOCOBRAR", "C", 132, 192, 13, 12),
            pageButton(117, "OCCCFONDOPAGARQUITAR", "-", 232, 177, 13, 12),
            pageButton(118, "OCCCFONDOCOBRARMENOS", "-", 232, 192, 13, 12),
        });
}

// The ids do not follow the order of the list, so take care to pick a free one when adding a
// control. The separator box has no entries here: setSeparator() fills it.
platform::DialogTemplate monedaResource() {
    const std::uint32_t right = platform::ControlStyle::Right;
    DialogControl list{106, ControlKind::ComboBox, "ODCSEPARADOR", 161, 139, 105, 72};
    return pageResource(
        "vParGenMoneda", 403, 216,
        {
            pageText(105, "ODCFIXEDTEXT1", "1. Moneda sin decimales :", 31, 35, 125, 12),
            pageEdit(100, "ODCMONEDA0", 161, 35, 83, 12),
            pageText(108, "ODCFIXEDTEXT5", "Símbolo :", 250, 35, 46, 12, right),
            pageEdit(109, "ODCSIMBOLO0", 298, 35, 84, 12),
            pageText(104, "ODCFIXEDTEXT2", "2. Moneda con dos decimales :", 31, 64, 127, 25),
            pageEdit(101, "ODCMONEDA2", 161, 64, 83, 12),
            pageText(111, "ODCFIXEDTEXT6", "Símbolo :", 250, 64, 46, 12, right),
            pageEdit(110, "ODCSIMBOLO2", 298, 64, 84, 12),
            pageText(103, "ODCFIXEDTEXT3", "Relación de cambio primera/segunda :", 31, 96, 157, 33),
            pageEdit(102, "ODCCAMBIO02", 191, 96, 53, 12),
            pageText(107, "ODCFIXEDTEXT4", "Signo separador de decimales :", 28, 140, 128, 33),
            list,
        });
}

// The last caption must keep the word IVA in capitals, since the page's constructor searches for
// it to put another tax name in its place.
platform::DialogTemplate advierteResource() {
    return pageResource(
        "vParGenAdvierte", 388, 207,
        {
            pageCheck(100, "ODCVTOSPAGADOS", "Si se trata de editar un vencimiento ya pagado", 7,
                      31, 377, 11),
            pageCheck(101, "ODCBANCOSENEXTRAS",
                      "Si se introduce un asiento en mov. extras incluyendo cuentas dadas de alta "
                      "en Tesorería",
                      7, 52, 377, 12),
            pageButton(102, "OCCDEFECTO", "Valores por defecto", 279, 8, 85, 12),
            pageCheck(103, "ODCSTOCKNEGATIVO",
                      "Si al grabar albaranes se  produce un stock negativo en artículos", 7, 74,
                      377, 11),
            pageCheck(104, "ODCFECHAFACTURAS",
                      "Si al grabar facturas se controla si la fecha se corresponde con la "
                      "anterior y la posterior",
                      7, 96, 377, 11),
            pageCheck(105, "ODCIVAENEXTRASBANCOS",
                      "Si se introduce un asiento en extras/tesorería incluyendo cuentas dadas "
                      "de alta en IVA",
                      7, 117, 377, 11),
        });
}

// The five edits are named again in the VPARGENCS constructor, which gives them their number
// picture; an edit added here needs its name there as well.
platform::DialogTemplate csResource() {
    return pageResource(
        "vParGenCS", 403, 216,
        {
            pageEdit(100, "ODCDIARIAS", 138, 43, 20, 13),
            pageEdit(101, "ODCSEMANALES", 138, 64, 20, 12),
            pageEdit(102, "ODCMENSUALES", 138, 84, 20, 12),
            pageEdit(103, "ODCANUALES", 138, 104, 20, 12),
            pageText(104, "ODCFIXEDTEXT2", "Diarias :", 30, 44, 100, 11),
            pageGroup(105, "ODCGROUPBOX1", "Número de copias de seguridad internas guardadas", 16,
                      16, 293, 116),
            pageText(106, "ODCFIXEDTEXT3", "Cero = No hace Cop. Seg.", 175, 73, 125, 11),
            pageText(107, "ODCFIXEDTEXT4", "Semanales :", 24, 64, 106, 11),
            pageText(108, "ODCFIXEDTEXT5", "Mensuales :", 23, 84, 107, 12),
            pageText(109, "ODCFIXEDTEXT6", "Anuales :", 26, 105, 104, 11),
            pageGroup(110, "ODCGROUPBOX2", "Resguardos rápidos ", 16, 139, 293, 51),
            pageText(111, "ODCFIXEDTEXT7", "Número máximo :", 22, 163, 108, 11),
            pageEdit(112, "ODCRESRAPIDOS", 138, 162, 20, 12),
            pageText(113, "ODCFIXEDTEXT8", "Como mínimo ha de ser 1", 167, 163, 137, 11),
        });
}

}  // namespace

VPARGENBASE::VPARGENBASE(QWidget* owner) : SettingsPage(owner, baseResource(), "VPARGENBASE") {
    numberField("ODCAJIMPANCHO", data::FE3N());
    numberField("ODCAJIMPALTO", data::FE3N());
    operation("OCCDEFECTO", [this] { DEFECTO(); });
    // Enter moves to the next field, as on every page of the dialog but the
    // language page.
    ENTERMUEVE(true);
    POSTINIT();
}

// Sets each tick by name instead of walking tickSettings(), because this page's defaults are
// mixed: six on and three off. A new tick on the page stays as it is until it is added to one of
// the lists.
void VPARGENBASE::DEFECTO() {
    for (const char* on : {"ODCSIGLO", "ODCPREGENTSUCESIVAS", "ODCBUSQRAPCLPR", "ODCSITESPLANTINI",
                           "ODCSIEXTPLANTINI", "ODCSIMENSCANCELAR"})
        setTick(on, true);
    for (const char* off : {"ODCSINUMMOVBAN", "ODCSICONTROLCLPR", "ODCSICODPOSTAL"})
        setTick(off, false);
    // "0" shown, which the adjustments' picture blanks in a value of zero.
    for (const char* adjustment : {"ODCAJIMPALTO", "ODCAJIMPANCHO"}) {
        if (auto* field = control<ui::KELDORSLE>(adjustment)) field->showText("0");
    }
}

VPARGENMAS::VPARGENMAS(QWidget* owner) : SettingsPage(owner, masResource(), "VPARGENMAS") {
    operation("OCCDEFECTO", [this] { DEFECTO(); });
    POSTINIT();
}

// Clears the whole page first and then turns invoicing back on; in the other order the loop could
// wipe that tick again.
void VPARGENMAS::DEFECTO() {
    for (const TickSetting& t : tickSettings()) {
        // Going through string_view compares the characters of the page name, not the addresses of
        // two literals.
        if (std::string_view(t.page) == "VPARGENMAS") setTick(t.control, false);
    }
    setTick("ODCSIFACTURACION", true);
}

VPARGENFACTURAS::VPARGENFACTURAS(QWidget* owner)
    : SettingsPage(owner, facturasResource(), "VPARGENFACTURAS") {
    // The colour dialog is held as a function that takes the present colour and returns the one to
    // use, so the two colour buttons call it without knowing where it comes from.
    chooser_ = [this](std::uint32_t colour) { return common::CAMBIACOLOR(window(), colour); };
    const struct {
        const char* button;
        void (VPARGENFACTURAS::*run)();
    } operations[] = {
        {"OCCDEFECTO", &VPARGENFACTURAS::DEFECTO},
        {"OCCCFONDOPAGAR", &VPARGENFACTURAS::CFONDOPAGAR},
        {"OCCCFONDOCOBRAR", &VPARGENFACTURAS::CFONDOCOBRAR},
        {"OCCCFONDOPAGARQUITAR", &VPARGENFACTURAS::CFONDOPAGARQUITAR},
        {"OCCCFONDOCOBRARMENOS", &VPARGENFACTURAS::CFONDOCOBRARMENOS},
    };
    for (const auto& op : operations) {
        // The member pointer is copied into the lambda because the table is local to this
        // constructor, while the button can be pressed long after it has returned.
        operation(op.button, [this, run = op.run] {
            (this->*run)();
            // Runs after each of the five operations, so the day list is rebuilt from loadedDays_
            // and the pressed period every time.
            PONDIASIVA();
        });
    }
    for (const char* period : {"OCCTRIMESTRAL", "OCCMENSUAL", "OCCBIMENSUAL"}) {
        // clicked() answers the user and not a setChecked() call, so a button pressed from code
        // does not rebuild the list by itself; LEER() therefore calls PONDIASIVA() on its own.
        QObject::connect(control<QRadioButton>(period), &QRadioButton::clicked, this,
                         [this] { PONDIASIVA(); });
    }
    for (const char* minus : {"OCCCFONDOPAGARQUITAR", "OCCCFONDOCOBRARMENOS"})
        control(minus)->setToolTip(platform::toQString(core::TRADUCE_("Quitamos el fondo")));
    for (const char* search : {"OCCCFONDOPAGAR", "OCCCFONDOCOBRAR"})
        showPicture(search, common::BMPBUSCAR{});
    for (const char* minus : {"OCCCFONDOPAGARQUITAR", "OCCCFONDOCOBRARMENOS"})
        showPicture(minus, common::BMPMENOS{});
    // Without this Qt would not paint the palette's window colour, and showColour() would have no
    // visible effect on the sample.
    for (const char* sample : {"ODCCOLORFONDOPAGAR", "ODCCOLORFONDOCOBRAR"})
        control(sample)->setAutoFillBackground(true);
    ENTERMUEVE(true);
    POSTINIT();
}

QTreeWidget* VPARGENFACTURAS::declarations() const { return control<QTreeWidget>("ODCDLV"); }
QTreeWidget* VPARGENFACTURAS::days() const { return control<QTreeWidget>("ODCDLVIVA"); }

// Fills both grids, the period and the colours from the settings. The order matters: the loaded
// days and the pressed period must both be in place before PONDIASIVA() builds the day rows from
// them.
void VPARGENFACTURAS::LEER(const RPARGEN& settings) {
    QTreeWidget* list = declarations();
    list->clear();
    PageGrid grid{19, 18};
    grid.editable = 1;
    grid.maxLength = 30;
    setUpPageGrid(list, {{"CL", 3}, {core::TRADUCE_("Declaración de terceros"), 33}}, grid);
    // Always makes ten rows, lettered A to J, whatever the number of stored texts. With three
    // stored, rows D to J appear blank.
    for (std::size_t n = 0; n < 10; ++n) {
        // TEXTO holds 30 characters: a longer stored text shows, and saves, cut.
        const std::string text = n < settings.DECLTERCEROS.size()
                                     ? std::string(runtime::left(settings.DECLTERCEROS[n], 30))
                                     : "";
        editableRow(list, {QString(QChar('A' + static_cast<int>(n))), platform::toQString(text)})
            ->setTextAlignment(0, Qt::AlignCenter);
    }
    list->setCurrentItem(list->topLevelItem(0));
    // The same grid description is reused for the days, so settings not changed here, such as the
    // editable column, carry over. Two digits are enough for a day of the month.
    grid.maxLength = 2;
    grid.digits = true;
    setUpPageGrid(days(), {{"", 14}, {core::TRADUCE_("Día Pago"), 10}}, grid);
    // Asked for twelve periods whatever NTIPOIVA says, as that is the largest count periods()
    // returns; PONDIASIVA() then derives the days for the chosen period from this one list.
    loadedDays_ = vatPeriodDays(12, settings.DIASIVA);
    // Any stored number other than 6 or 12 falls back to quarterly.
    const char* pressed = settings.NTIPOIVA == 6    ? "OCCBIMENSUAL"
                          : settings.NTIPOIVA == 12 ? "OCCMENSUAL"
                                                    : "OCCTRIMESTRAL";
    setTick(pressed, true);
    PONDIASIVA();
    // The colours are copied into the page, so the buttons change the copies and the settings
    // follow only when the dialog saves.
    COLORFONDOPTECOBRAR = settings.FONDOPTECOBRAR;
    COLORFONDOPTEPAGAR = settings.FONDOPTEPAGAR;
    showColour("ODCCOLORFONDOCOBRAR", COLORFONDOPTECOBRAR);
    showColour("ODCCOLORFONDOPAGAR", COLORFONDOPTEPAGAR);
}

// Gives the number of VAT periods in a year: 4 quarterly, 12 monthly, 6 every two months. It is
// not const because it presses the quarterly button when none is pressed, so that the callers
// always get one of these three numbers.
long VPARGENFACTURAS::periods() {
    if (!tick("OCCTRIMESTRAL") && !tick("OCCMENSUAL") && !tick("OCCBIMENSUAL"))
        setTick("OCCTRIMESTRAL", true);
    return tick("OCCBIMENSUAL") ? 6 : tick("OCCMENSUAL") ? 12 : 4;
}

// Rebuilds the day list for the pressed period. The source is loadedDays_, not the rows on screen,
// and clear() deletes the old items.
void VPARGENFACTURAS::PONDIASIVA() {
    const long n = periods();
    const std::vector<std::string> names = vatPeriodNames(n);
    const std::vector<long> shown = vatPeriodDays(n, loadedDays_);
    QTreeWidget* list = days();
    list->clear();
    // Names and days are paired by position with no bounds check, so both helpers must return
    // lists of the same length for the same count of periods.
    for (std::size_t i = 0; i < names.size(); ++i)
        editableRow(list, {platform::toQString(names[i]), QString::number(shown[i])});
    list->setCurrentItem(list->topLevelItem(0));
}

// Reads the days back from the second column, turning the text into numbers. It stops at the
// shorter of the rows and the period count, so a quarterly choice yields at most 4 values.
std::vector<long> VPARGENFACTURAS::DIASIVA() {
    std::vector<long> out;
    const QTreeWidget* list = days();
    for (int i = 0; i < list->topLevelItemCount() && i < periods(); ++i)
        out.push_back(valueNumber(list->topLevelItem(i)->text(1).toStdString()));
    return out;
}

// Returns one text per row, blanks included, so that position keeps its meaning: the third entry
// belongs to letter C even when A and B are empty.
std::vector<std::string> VPARGENFACTURAS::DECLTERCEROS() const {
    std::vector<std::string> out;
    const QTreeWidget* list = declarations();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.push_back(platform::fromQString(list->topLevelItem(i)->text(1)));
    return out;
}

// Zero stands for no background and hides the sample; any other number shows it filled with that
// colour. The early return leaves the old palette in place, which does no harm while the sample is
// hidden.
void VPARGENFACTURAS::showColour(const char* sample, std::uint32_t colour) {
    QWidget* w = control(sample);
    w->setVisible(colour != 0);
    if (colour == 0) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colourOfNumber(colour));
    w->setPalette(palette);
}

// The present colour goes in as the starting point and the answer replaces it, so a result of 0
// hides the sample just as the minus button does.
void VPARGENFACTURAS::CFONDOPAGAR() {
    COLORFONDOPTEPAGAR = chooser_(COLORFONDOPTEPAGAR);
    showColour("ODCCOLORFONDOPAGAR", COLORFONDOPTEPAGAR);
}

void VPARGENFACTURAS::CFONDOCOBRAR() {
    COLORFONDOPTECOBRAR = chooser_(COLORFONDOPTECOBRAR);
    showColour("ODCCOLORFONDOCOBRAR", COLORFONDOPTECOBRAR);
}

// Sets the stored number as well as the sample, because the dialog saves the number and never
// looks at the sample.
void VPARGENFACTURAS::CFONDOPAGARQUITAR() {
    COLORFONDOPTEPAGAR = 0;
    showColour("ODCCOLORFONDOPAGAR", 0);
}

void VPARGENFACTURAS::CFONDOCOBRARMENOS() {
    COLORFONDOPTECOBRAR = 0;
    showColour("ODCCOLORFONDOCOBRAR", 0);
}

// Clears this page's entries in tickSettings() and leaves the colours and the declaration texts
// alone.
void VPARGENFACTURAS::DEFECTO() {
    for (const TickSetting& t : tickSettings()) {
        if (std::string_view(t.page) == "VPARGENFACTURAS") setTick(t.control, false);
    }
}

VPARGENMONEDA::VPARGENMONEDA(QWidget* owner)
    : SettingsPage(owner, monedaResource(), "VPARGENMONEDA") {
    POSTINIT();
}

// Returns the value stored behind the entry, not its translated caption. With no entry selected Qt
// gives an invalid value, which becomes an empty string; that is also the result before
// setSeparator() has filled the box.
std::string VPARGENMONEDA::separator() const {
    return control<QComboBox>("ODCSEPARADOR")->currentData().toString().toStdString();
}

// Fills the box and selects in one step. Clearing first lets the dialog show a form more than once
// without doubling the entries.
void VPARGENMONEDA::setSeparator(const std::string& value) {
    auto* list = control<QComboBox>("ODCSEPARADOR");
    list->clear();
    for (const SeparatorChoice& choice : separatorChoices())
        list->addItem(platform::toQString(core::TRADUCE_(choice.caption)),
                      QString::fromLatin1(choice.value));
    // A value that matches no choice gives index -1, which leaves the box without a selection
    // instead of picking the first entry.
    list->setCurrentIndex(list->findData(QString::fromStdString(value)));
}

// The flag decides whether the tax name in the last caption is replaced. With noVat set and a
// taxName of IGIC, the caption ends in "alta en IGIC"; otherwise it keeps IVA and taxName is not
// used.
VPARGENADVIERTE::VPARGENADVIERTE(QWidget* owner, bool noVat, const std::string& taxName)
    : SettingsPage(owner, advierteResource(), "VPARGENADVIERTE") {
    // The company's own tax name, before the caption is translated.
    if (noVat)
        setText("ODCIVAENEXTRASBANCOS",
                runtime::strtran(text("ODCIVAENEXTRASBANCOS"), "IVA", taxName));
    operation("OCCDEFECTO", [this] { DEFECTO(); });
    ENTERMUEVE(true);
    POSTINIT();
}

// Here the default is every warning on, the reverse of the invoice page, so a warning added to
// tickSettings() for this page is switched on by the button without a change here.
void VPARGENADVIERTE::DEFECTO() {
    for (const TickSetting& t : tickSettings()) {
        if (std::string_view(t.page) == "VPARGENADVIERTE") setTick(t.control, true);
    }
}

// All five counts share the same number picture, and their values travel as text through the
// dialog's form, so the page needs no reading or saving code of its own.
VPARGENCS::VPARGENCS(QWidget* owner) : SettingsPage(owner, csResource(), "VPARGENCS") {
    for (const char* name :
         {"ODCDIARIAS", "ODCSEMANALES", "ODCMENSUALES", "ODCANUALES", "ODCRESRAPIDOS"})
        numberField(name, data::FE2N());
    ENTERMUEVE(true);
    POSTINIT();
}

}  // namespace vyr::settings
