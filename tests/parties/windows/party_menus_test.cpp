/*
 * Checks the customer and supplier menus and the extra report columns that come from settings. The
 * nested menu arrays are flattened into plain lists of captions, so that an index in a list stands
 * for a position in the numbering, and the full and reduced menus are then compared index by
 * index.
 */
#include "parties/windows/party_menus.h"

#include <gtest/gtest.h>

#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::parties {
namespace {

// The leaves of a menu in command order (5001 first), depth first.
void leaves(const runtime::Array& menu, std::vector<std::string>& out, bool submenu = false) {
    // A nested array's element 0 is passed over and so takes no number; the outermost array is
    // counted from its first element.
    for (std::size_t i = submenu ? 1 : 0; i < menu.size(); ++i) {
        if (menu[i].isArray())
            leaves(*menu[i].asArray(), out, true);
        else
            out.push_back(menu[i].asString());
    }
}

TEST(PartyMenus, NumberingIsTheSameWhetherFullOrNot) {
    std::vector<std::string> full, reduced, suppliers;
    leaves(MENUCLIENTES(true), full);
    leaves(MENUCLIENTES(false), reduced);
    leaves(MENUPROVEEDORES(true), suppliers);
    ASSERT_EQ(full.size(), 16u);
    ASSERT_EQ(reduced.size(), 16u);
    ASSERT_EQ(suppliers.size(), 15u);
    EXPECT_EQ(full[0], "Mostrar todos los clientes");
    EXPECT_EQ(reduced[0], "#Mostrar todos los clientes");
    EXPECT_EQ(reduced[7], "#?Borrado de todos los clientes activos");
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (i == 0 || i == 7) continue;
        EXPECT_EQ(full[i], reduced[i]) << i;
    }
    // The supplier menu lacks this one entry: 16 leaves become 15, and "Generar recibos" moves
    // from index 13 to 12.
    EXPECT_EQ(full[12], "%?Asignar todos los clientes a una entidad de cobro");
    EXPECT_EQ(full[13], "Generar recibos");
    EXPECT_EQ(suppliers[12], "Generar recibos");
    EXPECT_EQ(suppliers[14], "%Impresi\xF3n del listado en formato no estandar");
}

TEST(PartyMenus, ContactKindColumnsOnlyForLabelsThatAreSet) {
    settings::RPARGEN& general = settings::programSettings();
    std::vector<printing::CLCOLREPORT> columns;
    FRCLIPROVEXTRA_(2, columns);
    EXPECT_TRUE(columns.empty());
    general.ESCRIBIRCOMANDO("EXTRA_CLI_12", "Web");
    general.ESCRIBIRCOMANDO("EXTRA_PROV_3", "Móvil");
    FRCLIPROVEXTRA_(2, columns);
    // The settings outlive this test, so both labels are emptied before the first assertion that
    // could leave it early.
    general.ESCRIBIRCOMANDO("EXTRA_CLI_12", "");
    general.ESCRIBIRCOMANDO("EXTRA_PROV_3", "");
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].SCLAVE.name(), "EX_12");
    EXPECT_EQ(columns[0].CCABECERA, "Web");
    EXPECT_FALSE(columns[0].SICAMPO);
    EXPECT_FALSE(columns[0].SIPORDEFECTO);
    EXPECT_EQ(columns[0].NANCHODBF, 20);
    EXPECT_EQ(columns[0].NALINEACION, 2);
}

}  // namespace
}  // namespace vyr::parties
