/*
 * Rewrites prices, discounts or VAT types across the whole item list in one run. A run asks for
 * confirmation, takes the company write guard, then walks the caller's table from GOTOP to EOF_,
 * writing fields of the record it stands on. The guard is declared before the batches, so C++
 * destroys the batches first, while the guard still exists. The walk leaves the table at its end,
 * so the starting position is noted beforehand and returned to afterwards. The discount arithmetic
 * of familyDiscounts is kept apart from any table.
 */
#include "commerce/item_changes.h"

#include <algorithm>

#include "commerce/families.h"
#include "commerce/item_prices.h"
#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/number_format.h"
#include "common/table_batches.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/farticulos.h"
#include "data/marcaposicion.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

constexpr const char* kCrLf = "\r\n";

// The tax name is a company setting, so messages take it through their %1.
std::string vatLabel() { return settings::companySettings().ETIIVA; }

// Names a change from 1 to 9, for both the value dialog and the confirmation. Discounts are
// numbered within their side: 5 gives 5 - 3, purchase discount 2, and 9 gives 9 - 6, sale discount
// 3. The tests run upwards, each relying on the lower numbers having returned already.
std::string title(int number) {
    using core::TRADUCE_;
    if (number == 1) return TRADUCE_("Cambio de precios de compra");
    if (number <= 3) return TRADUCE_("Cambio de precios de venta");
    if (number <= 6)
        return core::_1(core::TRADUCE_("Cambio del descuento %1 de compra"),
                        std::to_string(number - 3));
    return core::_1(core::TRADUCE_("Cambio del descuento %1 de venta"), std::to_string(number - 6));
}

// Rounds to the company's DECPRECIOS decimals with halves going away from zero: at 2 decimals,
// 10.125 becomes 10.13.
double roundedPrice(double price) {
    return runtime::roundHalfAway(price, static_cast<int>(settings::companySettings().DECPRECIOS));
}

// The value is a percentage for 1 to 3 and the new discount itself for 4 to 9. Changes 1 and 2
// start from the price now stored, so repeating them compounds: 10 % on 100 gives 110, then 121.
// The other changes give the same result when repeated.
void changeOne(data::FARTICULOS& t, int number, double value) {
    switch (number) {
        case 1:
            t.PCOMPRA(roundedPrice(t.PCOMPRA() * (100 + value) / 100));
            break;
        case 2:
            t.PVENTA(roundedPrice(t.PVENTA() * (100 + value) / 100));
            break;
        // The old sale price plays no part here: the base is the purchase price less its three
        // purchase discounts. A net price of 80 with a value of 25 gives 80 * 125 / 100 = 100.
        case 3: {
            const double net =
                DESCUENTAPRECIO(t.PCOMPRA(), SUMA3DCTOS(t.PCDCTO(), t.PCDCTO2(), t.PCDCTO3()));
            t.PVENTA(roundedPrice(net * (100 + value) / 100));
            break;
        }
        case 4:
            t.PCDCTO(value);
            break;
        case 5:
            t.PCDCTO2(value);
            break;
        case 6:
            t.PCDCTO3(value);
            break;
        case 7:
            t.DCTO(value);
            break;
        case 8:
            t.DCTO2(value);
            break;
        case 9:
            t.DCTO3(value);
            break;
        default:
            break;
    }
}

}  // namespace

bool CAMBIOGLOBAL(data::FARTICULOS& items, int number, const ChangeValueAsker& askValue,
                  const parties::TypeChooser& chooseType) {
    using core::TRADUCE_;
    // The VAT changes leave before any value is asked, since they choose types through chooseType
    // instead; 10 becomes side 1 and 11 side 2.
    if (number == 10 || number == 11) return CAMBIOGLOBALIVA(items, number - 9, chooseType);
    if (number < 1 || number > 9) return false;
    const std::string label =
        TRADUCE_(number < 4 ? "Porcentaje de incremento o reducción" : "Nuevo descuento");
    const std::optional<double> answer = askValue(label + " :", title(number));
    if (!answer) return false;
    const double value = *answer;
    // Zero per cent has nothing to raise or lower in changes 1 and 2, so the run stops without a
    // message. Change 3 accepts it: the sale price then equals the net purchase price.
    if (common::ESCERO3(value) && number < 3) return false;
    // A discount of 0 is accepted and clears the stored one; 99.99 is the highest allowed.
    if (number >= 4 && (common::ESNEGATIVO3(value) || value > 99.99)) {
        core::MUESTRAERROR(
            TRADUCE_("Los descuentos han de ser 0 o mayores que 0 y menores que 100"));
        return false;
    }
    // The value as typed, with its two decimals, 0 included.
    const std::string shown(runtime::alltrim(runtime::str(value, 13, 2)));
    if (!common::MOVIMIENTOPELIGROSO(title(number) + " (" + shown + "%) " +
                                     TRADUCE_("en todos los artículos activos")))
        return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    core::MENSESPERA(TRADUCE_("Trabajando..."), false, items.RECCOUNT());
    const std::uint32_t record = items.RECNO();
    // The items go out in large steps.
    common::TableBatches batches{&items};
    std::int64_t done = 0;
    for (items.GOTOP(); !items.EOF_(); items.SKIP()) {
        core::MENSESPERAPOSICION(++done);
        changeOne(items, number, value);
    }
    batches.finish();
    items.GOTO(record);
    core::FINMENSESPERA();
    return true;
}

// Each item is compared by the type in effect for it, not just the number stored. Once the walk
// has run the answer is true, even if the count told is 0.
bool CAMBIOGLOBALIVA(data::FARTICULOS& items, int side, const parties::TypeChooser& chooseType) {
    using core::TRADUCE_;
    const bool purchases = side == 1;
    if (!core::PREGUNTA(
            TRADUCE_("El cambio de tipos de IVA se lleva a cabo en tres partes :") + " " + kCrLf +
            TRADUCE_("Primero : elegimos el tipo de IVA que tienen ahora los artículos") + kCrLf +
            TRADUCE_("Segundo : elegimos el tipo de IVA que queremos que tengan") + kCrLf +
            TRADUCE_("Tercero : se realiza el cambio") + kCrLf + TRADUCE_("¿ Comenzamos ?")))
        return false;
    // The flag passed to chooseType tells the two questions apart: false for the type being
    // replaced, true for the new one. Cancelling either ends the run before the lock is taken.
    const std::optional<parties::ChosenType> before = chooseType(false);
    if (!before) return false;
    const std::optional<parties::ChosenType> after = chooseType(true);
    if (!after) return false;
    if (before->code == after->code) {
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("Los dos tipos de %1 indicados son iguales"), vatLabel()));
        return false;
    }
    if (!core::PREGUNTA(TRADUCE_("Se va a cambiar") + " :" + kCrLf +
                        core::_1(core::TRADUCE_("Tipo de %1 anterior"), vatLabel()) + " : " +
                        before->text + kCrLf +
                        core::_1(core::TRADUCE_("Tipo de %1 nuevo"), vatLabel()) + " : " +
                        after->text + kCrLf + TRADUCE_("¿ Procedemos al cambio ?")))
        return false;
    const runtime::Array byDefault = invoicing::IVAPORDEFECTO(purchases ? "S" : "R");
    core::GR_LIMPIA();
    // The third element of the default's array is read as its type code. With a shorter array,
    // items on 0 are compared as -1.
    const int defaultType = byDefault.size() > 2 ? static_cast<int>(byDefault[2].asNumber()) : -1;
    data::MARCAPOSICION position(&items);
    int count = 0;
    {
        // The lock goes before the count is told: other copies need not wait
        // for the user to read it.
        common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
        if (!guard.admitted()) return false;
        core::MENSESPERA(TRADUCE_("Trabajando..."), false, items.RECCOUNT());
        common::TableBatches batches{&items};
        std::int64_t done = 0;
        for (items.GOTOP(); !items.EOF_(); items.SKIP()) {
            core::MENSESPERAPOSICION(++done);
            int type = static_cast<int>(purchases ? items.TIPOIVAC() : items.TIPOIVAV());
            // With default type 1, changing 1 to 2 also writes 2 into an item that stores 0.
            // Changing 2 to 1 leaves that item on 0, since it already counts as 1.
            if (type == 0) type = defaultType;
            if (type != before->code) continue;
            if (purchases) {
                items.TIPOIVAC(after->code);
            } else {
                items.TIPOIVAV(after->code);
            }
            ++count;
        }
        batches.finish();
        core::FINMENSESPERA();
    }
    position.RECUPERA();
    core::MENSAJE(
        core::_1(core::TRADUCE_("Se han modificado %1 artículos"), std::to_string(count)));
    return true;
}

// Works on at most three entries and fills missing ones with 0, so an empty list clears every
// discount taken from the family. The entries are rounded to 2 decimals on the way out; `current`
// is passed through as it came.
SaleDiscounts familyDiscounts(const std::vector<double>& list, bool first, double current) {
    std::vector<double> d(
        list.begin(),
        list.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(list.size())));
    auto at = [&d](std::size_t j) { return j < d.size() ? runtime::roundHalfAway(d[j], 2) : 0.0; };
    if (first) return {at(0), at(1), at(2)};
    // Only two fields are left for three discounts, so the last two are merged. For the list 10,
    // 5, 2 and a current discount of 7, the result is 7, 10 and the combination of 5 and 2. With
    // only 10 and 5 nothing is merged: 7, 10, 5.
    if (d.size() == 3) d[1] = SUMA2DCTOS(d[1], d[2]);
    return {current, at(0), at(1)};
}

bool REHACERDCTOS(data::FARTICULOS& items) {
    using core::TRADUCE_;
    if (!core::PREGUNTA(TRADUCE_("¿ Cambiamos los descuentos de todos los artículos activos") +
                        kCrLf + TRADUCE_("en base a la familia de pertenencia ?")))
        return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const bool first = core::PREGUNTA(
        TRADUCE_("Podemos cambiar sólo el descuento segundo y tercero, dejando el primero sin "
                 "modificar.") +
        kCrLf + kCrLf + TRADUCE_("¿ Cambiamos también el primer descuento ?"));
    const std::uint32_t record = items.RECNO();
    // Built once before the walk, so the same object answers for every item.
    const CLFAMILIAS families;
    core::MENSESPERA(TRADUCE_("Asignando descuentos"), true, items.RECCOUNT());
    // What a cancelled run changed stays written.
    common::TableBatches batches{&items};
    std::int64_t done = 0;
    // Cancelling is tested before each item, never between its three writes, so an item gets all
    // its discounts or none. A cancelled run still closes the batches, restores the record and
    // answers true, so the list refreshes.
    for (items.GOTOP(); !items.EOF_() && !core::MENSESPERACANCELADO(); items.SKIP()) {
        core::MENSESPERAPOSICION(++done);
        const int family = static_cast<int>(items.FAMILIA());
        // Items without a family keep their discounts; `continue` still goes through SKIP.
        if (family <= 0) continue;
        const SaleDiscounts d =
            familyDiscounts(families.LISTADESCUENTOS(family), first, items.DCTO());
        // When the first discount is to stay, d.d1 is the DCTO just read, so this write puts back
        // the same value and needs no branch.
        items.DCTO(d.d1);
        items.DCTO2(d.d2);
        items.DCTO3(d.d3);
    }
    batches.finish();
    core::FINMENSESPERA();
    items.GOTO(record);
    return true;
}

}  // namespace vyr::commerce
