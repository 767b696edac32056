/*
 * Runs a small list window in which the user retypes the column captions of another list.
 * TRADEDITA copies the captions into an in-memory table, lets the window edit that table, and on
 * saving reads it back row by row into the same vector before the store applies it. The caption
 * store and the caller's columns are therefore not handed any edit until the user has accepted.
 */
#include "ui/windows/vtrad.h"

#include "core/globals.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

namespace vyr::ui {

namespace {

// Shared by the table's NOMBRE field, the edit field and its picture, so what can be typed fits
// what is stored.
constexpr int kCaptionWidth = 64;

runtime::Value fieldRow(const char* name, int length) {
    return runtime::Value::array(
        {runtime::Value(name), runtime::Value("C"), runtime::Value(length), runtime::Value(0)});
}

}  // namespace

FSTRAD::FSTRAD()
    : dbf::FIELDSPEC(dbf::HYPERLABEL(runtime::Symbol("FSTRAD")), 'C', kCaptionWidth, 0) {
    PICTURE(std::string(kCaptionWidth, 'X'));
}

std::shared_ptr<GridDefinitions> VTRAD::columns() {
    // Both show their value unchanged, left-aligned.
    auto column = [](const char* field, int width, const char* caption, int edit) {
        GridDefinition d;
        // The symbol names the table field to show, so it must match the names given to fieldRow
        // in TRADEDITA.
        d.DLV_SIMBOLO = runtime::Symbol(field);
        d.DLV_TIPO = 1;
        d.DLV_LONGITUD = width;
        d.DLV_CABECERA = core::TRADUCE_(caption);
        d.DLV_ALINEACION = 2;
        d.DLV_EDICION = edit;
        d.elements = 7;
        return d;
    };
    auto definitions = std::make_shared<GridDefinitions>();
    definitions->push_back(column("CLAVE", 25, "Cabecera", GridEdit::DisplayOnly));
    definitions->push_back(column("NOMBRE", 45, "Cambiar a", GridEdit::Text));
    // back() is the "Cambiar a" column only because it was pushed last; a column added after it
    // would take the field spec instead.
    definitions->back().DLV_EDICION_VARIOS.fieldSpec = std::make_shared<FSTRAD>();
    return definitions;
}

bool TRADEDITA(QWidget* owner, VideoCaptions& store, GridDefinitions& columns,
               const std::string& code) {
    std::vector<VideoCaptions::EditRow> rows = store.editRows(columns, code);
    JTABLA table(std::make_shared<runtime::Array>(
                     runtime::Array{fieldRow("CLAVE", 25), fieldRow("NOMBRE", kCaptionWidth)}),
                 std::make_shared<runtime::Array>());
    // Table records follow the order of rows, and the reading loop after SHOW relies on that to
    // pair them again.
    for (const VideoCaptions::EditRow& row : rows) {
        table.APPEND();
        table.FIELDPUT(runtime::Value(1), runtime::Value(row.caption));
        table.FIELDPUT(runtime::Value(2), runtime::Value(row.newCaption));
    }
    table.GOTOP();

    MemoryListSource source(table);
    VTRAD editor(source);
    JDLV window(owner, editor);
    editor.MINLINEASRECCOUNT();
    window.setCaption(core::TRADUCE_("Edici\xF3n de r\xF3tulos de las cabeceras"));
    // The editor shows no configuration button, so it cannot be opened on
    // itself; the default comes back once it has closed.
    settings::DLVCONFIGURACION& options = ListWindowCore::defaults();
    const bool configuration = options.SIICOCONFIGURACION;
    options.SIICOCONFIGURACION = false;
    editor.SETUP(
        true, std::nullopt, "Trad", true, false,
        {{9, 5, core::TRADUCE_("Grabar"), core::TRADUCE_("Guarda los cambios realizados"), false},
         {10, 6, core::TRADUCE_("Cancelar"), core::TRADUCE_("Cancelar elecci\xF3n"), false}},
        false);
    window.buildToolbar();
    editor.SETUPVIDEO("TRA", VTRAD::columns(), 2);
    if (GridCore* grid = editor.grid()) {
        grid->SILINEACOMPLETA(false);
        grid->DIREDICION(2);
        grid->COLUMNAACTIVA(2);
    }
    window.SHOW();
    // Restored before the test for cancelling, so both ways out put the old value back.
    options.SIICOCONFIGURACION = configuration;
    if (!core::GR_CONDATOS()) return false;
    core::GR_LIMPIA();
    table.GOTOP();
    for (VideoCaptions::EditRow& row : rows) {
        if (table.EOF_()) break;
        // Trailing blanks are dropped, so a caption cleared to blanks reaches applyEdit as an
        // empty string.
        row.newCaption = std::string(runtime::rtrim(table.FIELDGET(runtime::Value(2)).asString()));
        table.SKIP(1);
    }
    store.applyEdit(columns, code, rows);
    return true;
}

}  // namespace vyr::ui
