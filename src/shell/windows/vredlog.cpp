#include "shell/windows/vredlog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "ui/windows/date_dialogs.h"

namespace vyr::shell {

namespace {

using platform::ControlKind;

platform::DialogTemplate logTable() {
    platform::DialogTemplate t;
    t.name = "VREDLOG";
    t.caption = core::TRADUCE_("Seguimiento de la actividad");
    t.width = 480;
    t.height = 260;
    t.controls = {
        {1, ControlKind::Button, "BORRARHASTA", 4, 4, 110, 14,
         core::TRADUCE_("Borrar hasta una fecha")},
        {2, ControlKind::Button, "BORRARTODOS", 118, 4, 140, 14,
         core::TRADUCE_("Borrar todos los registros activos")},
        {3, ControlKind::Button, "IMPRIMIR", 352, 4, 60, 14, core::TRADUCE_("Imprimir")},
        {4, ControlKind::Button, "TERMINAR", 416, 4, 60, 14, core::TRADUCE_("Terminar")},
        {100, ControlKind::ListView, "LISTA", 4, 22, 472, 234},
    };
    return t;
}

}  // namespace

VREDLOG::VREDLOG(QWidget* owner, AccessLog& log)
    : platform::TemplateDialog(logTable(), owner), log_(log), grid_(control<QTreeWidget>("LISTA")) {
    setModal(true);
    QStringList titles;
    for (const char* title :
         {"Usuario", "Empresa", "Acción", "Proceso", "Fecha", "Hora", "Ficheros modificados"})
        titles << platform::toQString(core::TRADUCE_(title));
    grid_->setHeaderLabels(titles);
    connect(control<QPushButton>("BORRARHASTA"), &QPushButton::clicked, this, [this] { OTROS(1); });
    connect(control<QPushButton>("BORRARTODOS"), &QPushButton::clicked, this, [this] { OTROS(2); });
    connect(control<QPushButton>("IMPRIMIR"), &QPushButton::clicked, this, [this] { IMPRIME(); });
    connect(control<QPushButton>("TERMINAR"), &QPushButton::clicked, this, &QDialog::accept);
    fill();
}

void VREDLOG::fill() {
    grid_->clear();
    dbf::DBSERVER& table = log_.table();
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        auto* item = new QTreeWidgetItem(grid_);
        const std::string texts[] = {
            std::string(runtime::alltrim(table.FIELDGET("USUARIO").asString())),
            log_.COLUMNA("EMPRESA"),
            log_.COLUMNA("ACCION"),
            std::string(runtime::alltrim(table.FIELDGET("PROCESO").asString())),
            table.FIELDGET("FECHA").asDate().text(true),
            table.FIELDGET("HORA").asString(),
            log_.COLUMNA("FICHEROS")};
        for (int column = 0; column < 7; ++column)
            item->setText(column, platform::toQString(texts[column]));
    }
    table.GOTOP();
}

void VREDLOG::OTROS(int option) {
    if (option == 1) {
        const runtime::Date last = ui::LEEFECHA(this, {}, core::TRADUCE_("Borrar hasta"));
        if (last.empty()) return;
        log_.BORRARHASTA(last);
    } else if (option == 2) {
        if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos todos los registros activos ?"))) return;
        log_.BORRARTODOS();
    }
    fill();
}

std::vector<printing::CLCOLREPORT> VREDLOG::FR_() {
    const auto column = [](const char* key, const char* description, const char* header,
                           bool fromTable, const char* type, int tableWidth, double paperWidth,
                           int alignment) {
        return printing::reportColumn(key, core::TRADUCE_(description), core::TRADUCE_(header),
                                      type, fromTable, tableWidth, paperWidth, alignment);
    };
    return {column("USUARIO", "USUARIO", "Usuario", true, "C", 30, 26, 2),
            column("EMPRESA", "EMPRESA", "Empresa", false, "C", 64, 60, 2),
            column("ACCION", "ACCION", "Acción", false, "C", 20, 26, 3),
            column("PROCESO", "PROCESO", "Proceso", true, "C", 32, 30, 3),
            column("FECHA", "FECHA", "Fecha", true, "F", 8, 18, 3),
            column("HORA", "HORA", "Hora", true, "C", 8, 14, 3),
            column("FICHEROS", "FICHEROS GRABADOS", "Ficheros", false, "C", 90, 90, 2)};
}

void VREDLOG::IMPRIME() {
    printing::JFORMREPORT(this, &log_.table(), *this, {},
                          core::TRADUCE_("Seguimiento de actividades"), 229, FR_(), false, false,
                          2);
    log_.table().GOTOP();
}

runtime::Value VREDLOG::IMPNUEVOREGISTRO(bool first) {
    dbf::DBSERVER& table = log_.table();
    if (first) {
        table.GOTOP();
    } else {
        table.SKIP();
    }
    return runtime::Value(!table.EOF_());
}

runtime::Value VREDLOG::IMPFUNCION(runtime::Symbol key) {
    return runtime::Value(log_.COLUMNA(key.name()));
}

void EDICIONREDLOG(QWidget* owner) {
    AccessLog log;
    if (!log.ok()) return;
    VREDLOG window(owner, log);
    window.exec();
}

}  // namespace vyr::shell
