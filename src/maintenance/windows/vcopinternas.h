#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "maintenance/internal_copies.h"
#include "platform/window_handle.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

namespace vyr::maintenance {

// Makes the company a copy is restored into: asks its number and name
// (proposing `name`) and creates it from the open company. {number, name}
// of the company made; nothing when the user gave up or it was not made.
// The main window's program installs it; until then the "Otros" menu leaves
// its item out.
using NewCompanyMaker = std::function<std::optional<std::pair<int, std::string>>(
    platform::WindowHandle owner, const std::string& name)>;
NewCompanyMaker& newCompanyMaker();

// The internal copies of the open company: one row per copy of its "cseg\"
// (newest first), restored ("Recuperar"), made ("Nueva"), deleted
// ("Borrar"), a personal copy's label edited in place, and from "Otros"
// restored into a new company, restored from an outside file or saved to
// one.
class VCOPINTERNAS : public ui::ListWindowCore {
public:
    VCOPINTERNAS(ui::ListSource& source, ui::JTABLA& table);

    void SETUP2();
    // True once a copy was restored into the open company.
    bool SIACTUALIZAR() const { return updated_; }

    unsigned declaredGridHooks() const override;
    runtime::Value COLUMNA(runtime::Symbol field) override;
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;

private:
    std::string field(const char* name) const;
    std::string currentFile() const;
    bool CREANUEVO();
    void RECUPERAINTERNO(std::uint32_t record);
    void RECUPERA(const std::string& file);
    void RECUPERAOTRA();
    void RECUPERAEXTERNO();
    void COPIAEXTERNO();
    void fill();

    ui::JTABLA& table_;
    bool updated_ = false;
};

// Opens the internal copies window over the open company's copies; true
// when a copy was restored into the open company.
bool COPIASINTERNAS(platform::WindowHandle owner);

}  // namespace vyr::maintenance
