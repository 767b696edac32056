#include "settings/windows/vparametros.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/windows/dialog_template.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "ui/windows/vjlee.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::settings {

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;

// One line of a page: an edit with its label, a fixed text showing an account
// with its label, a check box or a radio button.
struct Linea {
    ControlKind kind;
    const char* name;
    const char* caption;
};

constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kCuenta = ControlKind::StaticText;
constexpr ControlKind kCheck = ControlKind::CheckBox;
constexpr ControlKind kRadio = ControlKind::Radio;
constexpr ControlKind kCombo = ControlKind::ComboBox;

// A page's control table, one line under the other; labels on the left. An
// account line has its search button, the withholding account also the
// button that removes it.
DialogTemplate plantillaPagina(const char* name, int alto, std::initializer_list<Linea> lineas) {
    DialogTemplate t;
    t.name = name;
    t.width = 447;
    t.height = alto;
    t.captionBar = false;
    const int paso = std::min(15, (alto - 8) / static_cast<int>(lineas.size()));
    int id = 100;
    int y = 6;
    for (const Linea& l : lineas) {
        if (l.kind == kCheck || l.kind == kRadio) {
            const bool grupo = l.kind == kRadio && l.caption[0] == '*';
            t.controls.push_back(DialogControl(
                id++, l.kind, l.name, 8, y, 420, 11, grupo ? l.caption + 1 : l.caption,
                grupo ? platform::ControlStyle::Group : platform::ControlStyle::None));
        } else {
            const bool cuenta = l.kind == kCuenta;
            t.controls.push_back(DialogControl(id++, ControlKind::StaticText,
                                               std::string("ET") + l.name, 8, y + 2, 150, 10,
                                               l.caption));
            t.controls.push_back(DialogControl(
                id++, l.kind, l.name, 162, y, cuenta ? 220 : 270, l.kind == kCombo ? 60 : 12, {},
                cuenta ? platform::ControlStyle::Border : platform::ControlStyle::None));
            if (cuenta) {
                t.controls.push_back(DialogControl(id++, ControlKind::Button,
                                                   std::string("BUSCAR") + l.name, 386, y, 22, 12,
                                                   "..."));
            }
            if (std::string_view(l.name) == "IRPFCUENTA") {
                t.controls.push_back(
                    DialogControl(id++, ControlKind::Button, "BORRARIRPF", 410, y, 22, 12, "-"));
            }
        }
        y += paso;
    }
    return t;
}

const char* const kCuentas[11] = {"PYG",       "PTEAPLIC",      "DIFCAMBIO", "IVADEBE",
                                  "IVAHABER",  "CLVARIOS",      "CLOCASIONALES", "PRVARIOS",
                                  "PROCASIONALES", "IRPFCUENTA", "PGC"};

const char* const kIdentidad[13] = {"NOMBRE",    "COMERCIAL", "DOMICILIO",   "LOCALIDAD", "PROVINCIA",
                                    "COD_POSTAL", "AP_CORREOS", "EMAIL",     "TELEFONO",  "COLONIA",
                                    "ESTADO",    "NIF",       "ADMINISTRADOR"};
const char* const kTesoreria[8] = {"RECIBIDAS", "EMITIDAS", "EXTRAS",     "TRASFERENCIAS",
                                   "DIRECTOS",  "CUENTAS",  "PENDIENTES", "REMESAS"};

std::vector<DialogTemplate> plantillas() {
    std::vector<DialogTemplate> p;
    p.push_back(plantillaPagina(
        "vParDatos", 210,
        {{kEdit, "NOMBRE", "Nombre de la empresa :"}, {kEdit, "COMERCIAL", "Nombre Comercial :"},
         {kEdit, "DOMICILIO", "Domicilio :"}, {kEdit, "LOCALIDAD", "Localidad :"},
         {kEdit, "PROVINCIA", "Provincia :"}, {kEdit, "COD_POSTAL", "Cod. Postal :"},
         {kEdit, "AP_CORREOS", "Ap. Correos :"}, {kEdit, "EMAIL", "eMail :"},
         {kEdit, "TELEFONO", "Teléfono :"}, {kEdit, "COLONIA", "Colonia :"},
         {kEdit, "ESTADO", "Estado :"}, {kEdit, "NIF", "N.I.F. :"},
         {kEdit, "ADMINISTRADOR", "Administrador :"}}));
    p.push_back(plantillaPagina(
        "vParGeneral", 160,
        {{kCombo, "MONEDA", "Moneda"},
         {kCheck, "SIIVA", "IVA"},
         {kEdit, "NOMSISTEMA", "Nombre del sistema :"},
         {kCheck, "SIREDUCEAPUNTES", "Se acumulan las cuentas en los asientos de Tesorería y Extras"},
         {kCheck, "SICONTROLFECHAS", "Activar control de fechas"},
         {kEdit, "FECHAINICIO", "Desde :"},
         {kEdit, "FECHAFINAL", "Hasta :"},
         {kCheck, "SOLOLECTURA", "Solo lectura (no se permiten movimientos)"}}));
    p.push_back(plantillaPagina(
        "vParCuentas", 238,
        {{kCuenta, "PGC", "Plan contable asociado :"},
         {kCuenta, "PYG", "Cta. Pérdidas y Ganancias"},
         {kCuenta, "PTEAPLIC", "Cta. Ptes. Aplicación en Bancos"},
         {kCuenta, "DIFCAMBIO", "Cta. Diferencias de cambio de las monedas"},
         {kCuenta, "IVADEBE", "A Devolver :"},
         {kCuenta, "IVAHABER", "A Pagar :"},
         {kCuenta, "CLVARIOS", "Clientes varios :"},
         {kCuenta, "CLOCASIONALES", "Clientes ocasionales :"},
         {kCuenta, "PRVARIOS", "Proveedores varios :"},
         {kCuenta, "PROCASIONALES", "Proveedores ocasionales :"},
         {kEdit, "INGRESOS", "Ingresos :"},
         {kEdit, "GASTOS", "Gastos :"},
         {kCuenta, "IRPFCUENTA", "IRPF en nuevas facturas a Clientes"},
         {kEdit, "IRPFPORC", "% :"},
         {kEdit, "DIGITOSCUENTAS", "Dígitos  :"},
         {kEdit, "POSDIGITOSCUENTAS", "Punto de inserción de ceros o de borrado (0=final):"}}));
    p.push_back(plantillaPagina("vParImpresion", 60, {{kEdit, "FORMCUENTAS", "Formato :"}}));
    p.push_back(plantillaPagina(
        "vParTesoreria", 130,
        {{kEdit, "RECIBIDAS", "Facturas recibidas :"}, {kEdit, "EMITIDAS", "Facturas emitidas :"},
         {kEdit, "EXTRAS", "Extras :"}, {kEdit, "TRASFERENCIAS", "Transferencias :"},
         {kEdit, "DIRECTOS", "Directos :"}, {kEdit, "CUENTAS", "Cuentas :"},
         {kEdit, "PENDIENTES", "Pendientes :"}, {kEdit, "REMESAS", "Remesas :"}}));
    p.push_back(plantillaPagina(
        "vParFacturas", 220,
        {{kEdit, "RECIBIDASCON", "Texto de recibidas :"},
         {kEdit, "EMITIDASCON", "Texto de emitidas :"},
         {kCheck, "CCAJA", "Criterio de caja en emitidas"},
         {kRadio, "FCPROV", "*Fecha de contabilización: la del proveedor"},
         {kRadio, "FCREG", "Fecha de contabilización: la de registro"},
         {kRadio, "FRHOY", "*Fecha de registro: hoy"},
         {kRadio, "FRASIENTO", "Fecha de registro: la del asiento"},
         {kRadio, "RONUM", "*Orden de recibidas: por número"},
         {kRadio, "ROFECHA", "Orden de recibidas: por fecha"},
         {kRadio, "EONUM", "*Orden de emitidas: por número"},
         {kRadio, "EOFECHA", "Orden de emitidas: por fecha"},
         {kEdit, "TEXTOVTO", "Vencimiento automático :"},
         {kEdit, "TEXTOVTOIRPF", "Vencimiento del IRPF :"}}));
    p.push_back(plantillaPagina(
        "vParFacturacion", 190,
        {{kCombo, "DECPRECIOS", "Decimales en precios :"},
         {kCombo, "DECCANTIDADES", "Decimales en cantidades :"},
         {kCheck, "SIFIJODECPRECIOS", "Decimales de precios fijos"},
         {kCheck, "SIFIJODECCANTIDADES", "Decimales de cantidades fijos"},
         {kCheck, "SIPREGUNTANOTAS", "Preguntar notas"},
         {kEdit, "SANGRIA", "Sangría del texto :"},
         {kCheck, "SIACTUALIZAREMITIDOS", "Actualizar precios de emitidos"},
         {kCheck, "SIACTUALIZARRECIBIDOS", "Actualizar precios de recibidos"},
         {kCombo, "IMPALBARANES", "Albaranes en facturas :"},
         {kEdit, "IMPALBLINEASANTES", "Líneas antes :"},
         {kEdit, "IMPALBLINEASDESPUES", "Líneas después :"},
         {kEdit, "IMPALBPLANTILLA", "Plantilla :"},
         {kRadio, "ALBFECHAULTIMO", "*Fecha de nuevos albaranes: la del último"},
         {kRadio, "ALBFECHAHOY", "Fecha de nuevos albaranes: hoy"}}));
    p.back().height = 236;
    p.back().controls.push_back(
        DialogControl(160, ControlKind::ListView, "LVALMACENES", 8, 192, 424, 42));
    DialogTemplate correo = plantillaPagina("vParCorreo", 236,
                                            {{kEdit, "INICIALEXP", "Prefijo de los ficheros generados :"}});
    correo.controls.push_back(DialogControl(104, ControlKind::ListView, "LV", 8, 30, 430, 150));
    correo.controls.push_back(DialogControl(105, ControlKind::StaticText, "FIXEDTEXT1", 8, 185, 300,
                                            10, "Doble click con el ratón para modificar."));
    p.push_back(correo);
    for (DialogTemplate& t : p) {
        for (DialogControl& c : t.controls) c.text = core::TRADUCE_(c.text);
    }
    return p;
}

const char* const kCaptions[8] = {"Identificación", "General",     "Cuentas",    "Cuentas-cont",
                                  "Tesorería",      "Emitidas y Recibidas", "Facturación", "Correo"};
const char* const kClases[8] = {"VPARDATOS",     "VPARGENERAL",  "VPARCUENTAS",     "VPARIMPRESION",
                                "VPARTESORERIA", "VPARFACTURAS", "VPARFACTURACION", "VPARCORREO"};

DialogTemplate marco() {
    DialogTemplate t;
    t.name = "vParametros";
    t.caption = core::TRADUCE_("Parámetros de esta empresa");
    t.width = 466;
    t.height = 274;
    platform::ControlFont negrita{"MS Sans Serif", 8, true};
    t.controls = {DialogControl(100, ControlKind::TabControl, "TC", 5, 8, 455, 260, {},
                                platform::ControlStyle::None, negrita)};
    return t;
}

QString q(const std::string& s) { return platform::toQString(s); }
std::string s(const QString& t) { return platform::fromQString(t); }

}  // namespace

VPARAMETROS::VPARAMETROS(QWidget* owner, RPARAMETROS& empresa)
    : JDDW(owner, marco()), empresa_(empresa) {
    setObjectName(QStringLiteral("VPARAMETROS"));
    tc_ = control<QTabWidget>(100);
    const auto tablas = plantillas();
    for (std::size_t i = 0; i < tablas.size(); ++i) {
        auto* pagina = new platform::TemplateDialog(tablas[i], tc_);
        pagina->setObjectName(QLatin1String(kClases[i]));
        paginas_.push_back(pagina);
        tc_->addTab(pagina, q(core::TRADUCE_(kCaptions[i])));
    }
    auto* lv = pagina(PestanaParametros::Correo)->control<QTreeWidget>("LV");
    lv->setColumnCount(3);
    lv->setHeaderLabels({q(core::TRADUCE_("Enviando ...")), q(core::TRADUCE_("Asunto")),
                         q(core::TRADUCE_("Mensaje"))});
    auto* general = pagina(PestanaParametros::General);
    for (const char* n : {"SIIVA", "SICONTROLFECHAS"}) {
        connect(general->control<QCheckBox>(n), &QCheckBox::toggled, this, [this] { PULSADO(); });
    }
    auto* cuentas = pagina(PestanaParametros::Cuentas);
    for (const char* n : kCuentas) {
        connect(cuentas->control<QPushButton>(std::string("BUSCAR") + n), &QPushButton::clicked,
                this, [this, n] { BUSCAR(n); });
    }
    connect(cuentas->control<QPushButton>("BORRARIRPF"), &QPushButton::clicked, this,
            [this] { BORRARIRPF(); });
    auto* facturacion = pagina(PestanaParametros::Facturacion);
    for (const char* n : {"DECPRECIOS", "DECCANTIDADES"}) {
        auto* c = facturacion->control<QComboBox>(n);
        for (const char* d : {"0", "1", "2", "3", "4", "5"}) c->addItem(d, QString(d));
    }
    auto* albaranes = facturacion->control<QComboBox>("IMPALBARANES");
    albaranes->addItem(q(core::TRADUCE_("No imprimir")), QStringLiteral("x"));
    albaranes->addItem(q(core::TRADUCE_("Imprimir como texto normal")), QStringLiteral("1"));
    albaranes->addItem(q(core::TRADUCE_("Imprimir como texto albarán")), QStringLiteral("A"));
    connect(albaranes, &QComboBox::activated, this, [this] { PONIMPALBARANES(); });
    auto* almacenes = facturacion->control<QTreeWidget>("LVALMACENES");
    almacenes->setColumnCount(2);
    almacenes->setHeaderLabels({q(core::TRADUCE_("Nº")), q(core::TRADUCE_("Nombre"))});
    connect(almacenes, &QTreeWidget::itemDoubleClicked, this, [this] { ALMACENESCAMBIARUNO(); });
    connect(lv, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int columna) { MODIFICAR(columna); });
    for (const char* n : {"EMITIDASCON", "RECIBIDASCON"}) {
        ponerMenuTokens(pagina(PestanaParametros::Facturas)->control<QLineEdit>(n), n);
    }
    for (const char* n : kTesoreria) {
        ponerMenuTokens(pagina(PestanaParametros::Tesoreria)->control<QLineEdit>(n), n);
    }
    limitar();
    tc_->setCurrentIndex(0);
    POSTINIT();
}

VPARAMETROS::~VPARAMETROS() = default;

platform::TemplateDialog* VPARAMETROS::pagina(PestanaParametros p) const {
    return paginas_[static_cast<std::size_t>(p) - 1];
}

void VPARAMETROS::ponerMenuTokens(QLineEdit* campo, const char* nombre) {
    campo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(campo, &QLineEdit::customContextMenuRequested, this, [this, campo, nombre](QPoint at) {
        QMenu menu(campo);
        const auto entradas = menuTokens(nombre);
        for (std::size_t i = 0; i < entradas.size(); ++i) {
            const EntradaToken& e = entradas[i];
            std::string etiqueta = core::TRADUCE_(e.etiqueta);
            if (e.texto.front() != '*' && etiqueta.find('{') == std::string::npos) {
                etiqueta += " " + e.texto;
            }
            menu.addAction(q(etiqueta))->setData(static_cast<int>(i));
        }
        if (QAction* elegida = menu.exec(campo->mapToGlobal(at))) {
            LANZAMENU(campo, entradas[static_cast<std::size_t>(elegida->data().toInt())].texto);
        }
    });
}

void VPARAMETROS::LANZAMENU(QLineEdit* campo, const std::string& entrada) {
    const int desde = campo->hasSelectedText() ? campo->selectionStart() : campo->cursorPosition();
    const int hasta = campo->hasSelectedText() ? campo->selectionEnd() : desde;
    const TextoConToken r = insertarToken(s(campo->text()), desde, hasta, entrada);
    campo->setText(q(r.texto));
    campo->setSelection(r.seleccion, r.largo);
    campo->setFocus();
}

void VPARAMETROS::limitar() {
    for (const char* n : kIdentidad) {
        auto* e = pagina(PestanaParametros::Datos)->control<QLineEdit>(n);
        const bool cifras = std::string_view(n) == "COD_POSTAL" || std::string_view(n) == "AP_CORREOS";
        e->setMaxLength(cifras ? 5 : 64);
        if (cifras) {
            e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        }
    }
    auto* cuentas = pagina(PestanaParametros::Cuentas);
    for (const char* n : {"DIGITOSCUENTAS", "POSDIGITOSCUENTAS"}) {
        auto* e = cuentas->control<QLineEdit>(n);
        e->setMaxLength(2);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    }
    auto* prefijo = pagina(PestanaParametros::Correo)->control<QLineEdit>("INICIALEXP");
    prefijo->setMaxLength(64);
    connect(prefijo, &QLineEdit::textEdited, prefijo, [prefijo](const QString& t) {
        const int cursor = prefijo->cursorPosition();
        prefijo->setText(t.toUpper());
        prefijo->setCursorPosition(cursor);
    });
}

void VPARAMETROS::BUSCAR(const char* campo) {
    auto* etiqueta = pagina(PestanaParametros::Cuentas)->control<QLabel>(campo);
    const std::string actual = s(etiqueta->text());
    std::vector<std::string> codigos, lineas;
    if (std::string_view(campo) == "PGC") {
        codigos = planesContables(std::filesystem::path(core::CARPETARAIZ));
        lineas = codigos;
        codigos.push_back("SINPLAN");
        lineas.push_back(core::TRADUCE_("Sin plan contable asociado"));
    } else {
        for (const CuentaElegible& c : cuentasEmpresa(empresa_)) {
            codigos.push_back(c.codigo);
            lineas.push_back(c.codigo + "  " + c.nombre);
        }
    }
    if (codigos.empty()) return;
    // Positioned at the code shown, or the first one after it.
    std::size_t inicial = 0;
    while (inicial + 1 < codigos.size() && codigos[inicial] < actual) ++inicial;
    const std::string titulo =
        s(pagina(PestanaParametros::Cuentas)->control<QLabel>(std::string("ET") + campo)->text());
    const auto elegida = platform::ui().askChoice({}, titulo, lineas, static_cast<int>(inicial));
    if (!elegida || *elegida < 0 || *elegida >= static_cast<int>(codigos.size())) return;
    etiqueta->setText(q(codigos[static_cast<std::size_t>(*elegida)]));
    PULSADO();
}

void VPARAMETROS::MOSTRAR(int fila) {
    auto* lv = pagina(PestanaParametros::Correo)->control<QTreeWidget>("LV");
    lv->clear();
    for (std::size_t i = 0; i < correoFilas().size(); ++i) {
        new QTreeWidgetItem(lv, {q(core::TRADUCE_(correoFilas()[i].titulo)), q(asuntos_[i]),
                                 q(mensajes_[i])});
    }
    lv->setCurrentItem(lv->topLevelItem(fila));
}

void VPARAMETROS::MODIFICAR(int columna) {
    auto* lv = pagina(PestanaParametros::Correo)->control<QTreeWidget>("LV");
    QTreeWidgetItem* item = lv->currentItem();
    if (!item || !item->isSelected()) return;
    const int fila = lv->indexOfTopLevelItem(item);
    const auto i = static_cast<std::size_t>(fila);
    const std::string titulo = core::TRADUCE_(correoFilas()[i].titulo);
    if (columna == 1) {
        // No typed answer of at most 64 characters equals 65 dashes.
        const std::string cancelado(65, '-');
        const std::string asunto = ui::LEETEXTO(this, titulo, core::TRADUCE_("Asunto") + " :",
                                                asuntos_[i], 64, cancelado);
        if (asunto == cancelado) return;
        asuntos_[i] = asunto;
    } else if (columna == 2) {
        const auto mensaje = ui::LEEMEMO(
            this, titulo + " - " + core::TRADUCE_("Mensaje automático de correo"), mensajes_[i]);
        if (!mensaje) return;
        mensajes_[i] = *mensaje;
    } else {
        return;
    }
    MOSTRAR(fila);
}

void VPARAMETROS::ALMACENESMOSTRAR(int fila) {
    auto* lv = pagina(PestanaParametros::Facturacion)->control<QTreeWidget>("LVALMACENES");
    lv->clear();
    for (std::size_t n = 0; n < almacenes_.size(); ++n) {
        auto* item = new QTreeWidgetItem(lv, {QString::number(n + 1), q(almacenes_[n])});
        item->setTextAlignment(0, Qt::AlignRight);
    }
    lv->setCurrentItem(lv->topLevelItem(fila));
}

void VPARAMETROS::ALMACENESCAMBIARUNO() {
    auto* lv = pagina(PestanaParametros::Facturacion)->control<QTreeWidget>("LVALMACENES");
    QTreeWidgetItem* item = lv->currentItem();
    if (!item || !item->isSelected()) return;
    const int fila = lv->indexOfTopLevelItem(item);
    const std::string cancelado(65, '-');
    const std::string nombre =
        ui::LEETEXTO(this, core::TRADUCE_("Nombre del almacén"), core::TRADUCE_("Almacén"),
                     almacenes_[static_cast<std::size_t>(fila)], 64, cancelado);
    if (nombre == cancelado) return;
    almacenes_[static_cast<std::size_t>(fila)] = nombre;
    ALMACENESMOSTRAR(fila);
}

void VPARAMETROS::PONIMPALBARANES() {
    auto* f = pagina(PestanaParametros::Facturacion);
    const bool activo = f->control<QComboBox>("IMPALBARANES")->currentData().toString() != "x";
    for (const char* n : {"IMPALBLINEASANTES", "IMPALBPLANTILLA", "IMPALBLINEASDESPUES"}) {
        f->control(n)->setEnabled(activo);
    }
    auto* plantilla = f->control<QLineEdit>("IMPALBPLANTILLA");
    if (activo && plantilla->text().isEmpty()) {
        plantilla->setText(q(core::TRADUCE_("Nº Albarán {ALBARAN} de {FECHA}")));
    }
}

void VPARAMETROS::BORRARIRPF() {
    auto* cuentas = pagina(PestanaParametros::Cuentas);
    cuentas->control<QLabel>("IRPFCUENTA")->clear();
    cuentas->control<QLineEdit>("IRPFPORC")->clear();
    PULSADO();
}

void VPARAMETROS::PULSADO() {
    auto* general = pagina(PestanaParametros::General);
    const bool iva = general->control<QCheckBox>("SIIVA")->isChecked();
    general->control("NOMSISTEMA")->setVisible(!iva);
    general->control("ETNOMSISTEMA")->setVisible(!iva);
    const bool fechas = general->control<QCheckBox>("SICONTROLFECHAS")->isChecked();
    general->control("FECHAINICIO")->setEnabled(fechas);
    general->control("FECHAFINAL")->setEnabled(fechas);
    auto* cuentas = pagina(PestanaParametros::Cuentas);
    cuentas->control("IRPFPORC")->setEnabled(
        !cuentas->control<QLabel>("IRPFCUENTA")->text().trimmed().isEmpty());
}

void VPARAMETROS::ponerValores(const ValoresParametros& v) {
    const auto edit = [this](PestanaParametros p, const char* n, const std::string& t) {
        pagina(p)->control<QLineEdit>(n)->setText(q(t));
    };
    const auto cuenta = [this](const char* n, const std::string& t) {
        pagina(PestanaParametros::Cuentas)->control<QLabel>(n)->setText(q(t));
    };
    const auto check = [this](PestanaParametros p, const char* n, bool b) {
        pagina(p)->control<QCheckBox>(n)->setChecked(b);
    };
    const auto combo = [this](PestanaParametros p, const char* n, const std::string& valor) {
        auto* c = pagina(p)->control<QComboBox>(n);
        c->setCurrentIndex(c->findData(q(valor)));
    };
    const auto radio = [this](PestanaParametros p, const char* si, const char* no, bool b) {
        pagina(p)->control<QRadioButton>(b ? si : no)->setChecked(true);
    };
    using P = PestanaParametros;
    for (std::size_t i = 0; i < 13; ++i) edit(P::Datos, kIdentidad[i], v.identidad[i]);

    auto* moneda = pagina(P::General)->control<QComboBox>("MONEDA");
    moneda->clear();
    moneda->addItems({q(programSettings().MONEDA0), q(programSettings().MONEDA2)});
    moneda->setCurrentIndex(v.moneda == 2 ? 1 : 0);
    check(P::General, "SIIVA", v.siIva);
    edit(P::General, "NOMSISTEMA", v.nomSistema);
    check(P::General, "SIREDUCEAPUNTES", v.siReduceApuntes);
    check(P::General, "SICONTROLFECHAS", v.siControlFechas);
    edit(P::General, "FECHAINICIO", v.fechaInicio);
    edit(P::General, "FECHAFINAL", v.fechaFinal);
    check(P::General, "SOLOLECTURA", v.soloLectura);

    cuenta("PTEAPLIC", v.pteAplic);
    cuenta("IVADEBE", v.ivaDebe);
    cuenta("IVAHABER", v.ivaHaber);
    cuenta("PYG", v.pyg);
    cuenta("DIFCAMBIO", v.difCambio);
    cuenta("CLVARIOS", v.clVarios);
    cuenta("CLOCASIONALES", v.clOcasionales);
    cuenta("PRVARIOS", v.prVarios);
    cuenta("PROCASIONALES", v.prOcasionales);
    cuenta("IRPFCUENTA", v.irpfCuenta);
    edit(P::Cuentas, "INGRESOS", v.ingresos);
    edit(P::Cuentas, "GASTOS", v.gastos);
    edit(P::Cuentas, "IRPFPORC", v.irpfPorc);
    cuenta("PGC", v.pgc);
    edit(P::Cuentas, "DIGITOSCUENTAS", v.digitosCuentas);
    edit(P::Cuentas, "POSDIGITOSCUENTAS", v.posDigitosCuentas);

    edit(P::Impresion, "FORMCUENTAS", v.formCuentas);
    for (std::size_t i = 0; i < 8; ++i) edit(P::Tesoreria, kTesoreria[i], v.tesoreria[i]);

    edit(P::Facturas, "RECIBIDASCON", v.recibidasCon);
    edit(P::Facturas, "EMITIDASCON", v.emitidasCon);
    check(P::Facturas, "CCAJA", v.cCaja);
    radio(P::Facturas, "FCPROV", "FCREG", v.fcProv);
    radio(P::Facturas, "FRHOY", "FRASIENTO", v.frHoy);
    radio(P::Facturas, "RONUM", "ROFECHA", v.roNum);
    radio(P::Facturas, "EONUM", "EOFECHA", v.eoNum);
    edit(P::Facturas, "TEXTOVTO", v.textoVto);
    edit(P::Facturas, "TEXTOVTOIRPF", v.textoVtoIrpf);

    combo(P::Facturacion, "DECPRECIOS", v.decPrecios);
    combo(P::Facturacion, "DECCANTIDADES", v.decCantidades);
    check(P::Facturacion, "SIFIJODECPRECIOS", v.siFijoDecPrecios);
    check(P::Facturacion, "SIFIJODECCANTIDADES", v.siFijoDecCantidades);
    check(P::Facturacion, "SIPREGUNTANOTAS", v.siPreguntaNotas);
    edit(P::Facturacion, "SANGRIA", v.sangria);
    check(P::Facturacion, "SIACTUALIZAREMITIDOS", v.siActualizarEmitidos);
    check(P::Facturacion, "SIACTUALIZARRECIBIDOS", v.siActualizarRecibidos);
    combo(P::Facturacion, "IMPALBARANES", v.impAlbaranes);
    edit(P::Facturacion, "IMPALBLINEASANTES", v.impAlbLineasAntes);
    edit(P::Facturacion, "IMPALBLINEASDESPUES", v.impAlbLineasDespues);
    edit(P::Facturacion, "IMPALBPLANTILLA", v.impAlbPlantilla);
    radio(P::Facturacion, "ALBFECHAULTIMO", "ALBFECHAHOY", v.albFechaUltimo);
    almacenes_ = v.almacenes;
    ALMACENESMOSTRAR(0);

    edit(P::Correo, "INICIALEXP", v.inicialExp);
    asuntos_ = v.asuntos;
    mensajes_ = v.mensajes;
    MOSTRAR(0);
    PULSADO();
    PONIMPALBARANES();
}

ValoresParametros VPARAMETROS::valores() const {
    const auto edit = [this](PestanaParametros p, const char* n) {
        return s(pagina(p)->control<QLineEdit>(n)->text());
    };
    const auto cuenta = [this](const char* n) {
        return s(pagina(PestanaParametros::Cuentas)->control<QLabel>(n)->text());
    };
    const auto check = [this](PestanaParametros p, const char* n) {
        return pagina(p)->control<QAbstractButton>(n)->isChecked();
    };
    const auto combo = [this](PestanaParametros p, const char* n) {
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

    v.pteAplic = cuenta("PTEAPLIC");
    v.ivaDebe = cuenta("IVADEBE");
    v.ivaHaber = cuenta("IVAHABER");
    v.pyg = cuenta("PYG");
    v.difCambio = cuenta("DIFCAMBIO");
    v.clVarios = cuenta("CLVARIOS");
    v.clOcasionales = cuenta("CLOCASIONALES");
    v.prVarios = cuenta("PRVARIOS");
    v.prOcasionales = cuenta("PROCASIONALES");
    v.irpfCuenta = cuenta("IRPFCUENTA");
    v.ingresos = edit(P::Cuentas, "INGRESOS");
    v.gastos = edit(P::Cuentas, "GASTOS");
    v.irpfPorc = edit(P::Cuentas, "IRPFPORC");
    v.pgc = cuenta("PGC");
    v.digitosCuentas = edit(P::Cuentas, "DIGITOSCUENTAS");
    v.posDigitosCuentas = edit(P::Cuentas, "POSDIGITOSCUENTAS");

    v.formCuentas = edit(P::Impresion, "FORMCUENTAS");
    for (std::size_t i = 0; i < 8; ++i) v.tesoreria[i] = edit(P::Tesoreria, kTesoreria[i]);

    v.recibidasCon = edit(P::Facturas, "RECIBIDASCON");
    v.emitidasCon = edit(P::Facturas, "EMITIDASCON");
    v.cCaja = check(P::Facturas, "CCAJA");
    v.fcProv = check(P::Facturas, "FCPROV");
    v.frHoy = check(P::Facturas, "FRHOY");
    v.roNum = check(P::Facturas, "RONUM");
    v.eoNum = check(P::Facturas, "EONUM");
    v.textoVto = edit(P::Facturas, "TEXTOVTO");
    v.textoVtoIrpf = edit(P::Facturas, "TEXTOVTOIRPF");

    v.decPrecios = combo(P::Facturacion, "DECPRECIOS");
    v.decCantidades = combo(P::Facturacion, "DECCANTIDADES");
    v.siFijoDecPrecios = check(P::Facturacion, "SIFIJODECPRECIOS");
    v.siFijoDecCantidades = check(P::Facturacion, "SIFIJODECCANTIDADES");
    v.siPreguntaNotas = check(P::Facturacion, "SIPREGUNTANOTAS");
    v.sangria = edit(P::Facturacion, "SANGRIA");
    v.siActualizarEmitidos = check(P::Facturacion, "SIACTUALIZAREMITIDOS");
    v.siActualizarRecibidos = check(P::Facturacion, "SIACTUALIZARRECIBIDOS");
    v.impAlbaranes = combo(P::Facturacion, "IMPALBARANES");
    v.impAlbLineasAntes = edit(P::Facturacion, "IMPALBLINEASANTES");
    v.impAlbLineasDespues = edit(P::Facturacion, "IMPALBLINEASDESPUES");
    v.impAlbPlantilla = edit(P::Facturacion, "IMPALBPLANTILLA");
    v.albFechaUltimo = check(P::Facturacion, "ALBFECHAULTIMO");
    v.almacenes = almacenes_;

    v.inicialExp = edit(P::Correo, "INICIALEXP");
    v.asuntos = asuntos_;
    v.mensajes = mensajes_;
    return v;
}

void VPARAMETROS::DBF2VARIABLES_() {
    empresa_.LEER();
    cargados_ = cargarValores(empresa_);
    ponerValores(cargados_);
}

std::optional<bool> VPARAMETROS::CONTROLERRORES() {
    const auto error = comprobarValores(valores(), core::NDIGITOSCUENTA);
    if (!error) return true;
    if (error->pestana) tc_->setCurrentIndex(static_cast<int>(*error->pestana) - 1);
    if (error->focoNomSistema) {
        QWidget* nombre = pagina(PestanaParametros::General)->control("NOMSISTEMA");
        core::MUESTRAERRORF(error->mensaje, [nombre] { nombre->setFocus(); });
    } else {
        core::MUESTRAERROR(error->mensaje);
    }
    return false;
}

bool VPARAMETROS::GRABADATOS_() {
    return grabarParametros(cargados_, valores(), empresa_, programSettings().SIGNODECIMAL);
}

int EDITAPARAMETROS(QWidget* owner) {
    VPARAMETROS dialogo(owner, companySettings());
    dialogo.DBF2VARIABLES_();
    dialogo.SETUP(12, std::nullopt, std::nullopt, "Parametros");
    return dialogo.SHOW();
}

}  // namespace vyr::settings
