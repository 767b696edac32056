#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "settings/company_records.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/list_window_core.h"

class QCheckBox;
class QWidget;

namespace vyr::ui {
class JTABLA;
}

namespace vyr::accounting {

// VEPLANTILLAS: the edit dialog of one series of the working list (dialog
// 157, help "PlantillasEdita"): name (100, 40 characters, fixed for the digit
// keys), template (101, 64 characters, with the token menu on its right
// button), "Por Defecto" (102) and the help texts of the template language.
// Accepting stores the row in the working list only.
class VEPLANTILLAS : public ui::JDDW, public ui::KeldorsleOwner {
public:
    explicit VEPLANTILLAS(QWidget* owner);

    // _DBF2VARIABLES: row `record` of `rows`, with the kind's token menu.
    void DBF2VARIABLES_(long record, ui::JTABLA& rows, const settings::PatternMenu& menu);
    // The token menu's entry: command 1000 + entry.
    void LANZAMENU(int command) override;

    ui::KELDORSLE* name() const { return name_; }
    ui::KELDORSLE* pattern() const { return pattern_; }
    QCheckBox* byDefault() const { return default_; }

protected:
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    ui::KELDORSLE* name_ = nullptr;
    ui::KELDORSLE* pattern_ = nullptr;
    QCheckBox* default_ = nullptr;
    ui::JTABLA* rows_ = nullptr;
    settings::PatternMenu menu_;
    long record_ = 0;
    std::string key_;
    QWidget* firstFocus_ = nullptr;
};

// VPLANTILLAS: the series list of one kind over its working rows: "Def"
// checked in place, edit in VEPLANTILLAS, "Borrar" clears a row, "Grabar"
// accepts and "Cancelar" discards.
class VPLANTILLAS : public ui::ListWindowCore {
public:
    VPLANTILLAS(ui::ListSource& source, ui::JTABLA& rows);

    // The columns "CL", "Nombre", "Plantilla" and the check column "Def".
    static std::shared_ptr<ui::GridDefinitions> columns();

    void SETUP2(settings::PatternMenu menu) { AMENU = std::move(menu); }
    runtime::Value COLUMNA(runtime::Symbol key) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;

    ui::JTABLA& rows() { return rows_; }

    settings::PatternMenu AMENU;

private:
    ui::JTABLA& rows_;
};

// The list of `table`'s kind as EDICIONPLANTILLAS shows it, over its own
// working rows.
class SeriesList {
public:
    SeriesList(QWidget* owner, int table);
    ~SeriesList();
    VPLANTILLAS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    ui::JTABLA& rows() { return *rows_; }
    // Shows the list; when it closes through "Grabar" the rows become the
    // kind's series and the company settings are saved. True when saved.
    bool SHOW();

private:
    int table_;
    std::shared_ptr<ui::JTABLA> rows_;
    ui::MemoryListSource source_;
    VPLANTILLAS logic_;
    ui::JDLV window_;
};

// EDICIONPLANTILLAS: the series list of the numbering kind of `table`.
void EDICIONPLANTILLAS(QWidget* owner, int table);

}  // namespace vyr::accounting
