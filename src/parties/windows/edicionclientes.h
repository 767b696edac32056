#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "parties/windows/jdlvconbotones.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class JSERVER;
}

namespace vyr::parties {

// The customer and supplier list windows (VCLIENTES, VPROVEEDORES), which
// the party lists' library builds over a list source and the party table and
// installs here. Without them the lists say they are not part of this build.
using PartyListFactory =
    std::function<std::unique_ptr<JDLVCONBOTONES>(ui::ListSource& source, data::JSERVER& table)>;
struct PartyListFactories {
    PartyListFactory customers;
    PartyListFactory suppliers;
};
PartyListFactories& partyListFactories();

// A party list set up (the steps before it shows), for the entry functions
// and for tests: over the registry's customer ("C") or supplier table in its
// name order, on record `record` (the first when 0 or less); for
// maintenance ("Edición de Clientes", "Terminar") or as a chooser ("Elija un
// Cliente", "Elegir" and "Cancelar"); with the new, edit and delete buttons
// when `editing`; the list's columns and the user contact kinds, the mark
// column; the letter buttons unless the general setting BUSQRAPCLPR is "N";
// Enter chooses or edits; the record filters of the table.
class PartyList {
public:
    PartyList(QWidget* owner, std::string_view kind, bool editing, bool maintenance, int record);
    ~PartyList();

    JDLVCONBOTONES& logic() { return *logic_; }
    ui::JDLV& window() { return *window_; }
    void SHOW() { window_->SHOW(); }

private:
    ui::TableListSource source_;
    std::unique_ptr<JDLVCONBOTONES> logic_;
    std::unique_ptr<ui::JDLV> window_;
};

// The entry functions every window opens a party list through. In chooser
// mode the chosen party's record array is left in the result array GR_DATOS
// (its element 2 the chosen NUMERO).
void EDICIONCLIENTES(QWidget* owner, bool editing, bool maintenance, int record);
void EDICIONPROVEEDORES(QWidget* owner, bool editing, bool maintenance, int record);

}  // namespace vyr::parties
