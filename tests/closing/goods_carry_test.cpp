/*
 * Tests how CIERRECONTABLE carries investment goods and stock from a source company into a target.
 * The goods travel in a dBase file that GUARDALBITMP writes and LEELBITMP reads, so one file can
 * serve several targets. The stock stays inside the engine between GUARDAINVENTARIO and
 * LEEINVENTARIO, so one engine object has to live through both halves. The engine is handed no
 * company: the one constructed last is the one it works on, which makes the order of construction
 * part of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/extra_writer.h"
#include "assets/lbi_schedule.h"
#include "closing/cierrecontable.h"
#include "closing_company.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/ffacturas.h"
#include "data/flbi.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"

namespace vyr::closing {
namespace {

using test::ymd;
using Rows = std::vector<std::string>;

data::FLBI& goodsOf(test::ClosingCompany& company) {
    return *company.registry.N<data::FLBI>(data::kBienesInversion);
}

// ASSERT_TRUE needs a void function and returns only from this helper, so after a failed append
// the calling test carries on. An invoice of 0 means the good has none, and with an empty schedule
// CUADRO is not written.
void addGood(test::ClosingCompany& company, const std::string& name, double invoice = 0,
             const std::string& schedule = {}) {
    data::FLBI& goods = goodsOf(company);
    ASSERT_TRUE(goods.APPEND());
    goods.NOMBRE(name);
    goods.CUENBIEN("2160000");
    goods.CUENDOTA("6810000");
    goods.CUENAMORT("2816000");
    goods.COSTE(1000);
    goods.RECIBIDA(invoice);
    if (!schedule.empty()) goods.CUADRO(schedule);
}

TEST(GoodsCarry, TheGoodsTravelInATableAndReplaceTheTargetsFirstOnes) {
    test::ClosingCompany source;
    // Received invoice 12 of supplier 7.
    auto& invoices = *source.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    ASSERT_TRUE(invoices.APPEND());
    invoices.FIELDPUT("NUMERO", runtime::Value(12.0));
    invoices.PROVEEDOR(7);
    invoices.REGFECHA(ymd(2024, 3, 1));
    // A period posted by extra movement 1 (250.00 on the charge account).
    double posted = 0;
    {
        // The movement balances, 250 - 250 = 0. GRABA's result is kept outside the block because
        // the first schedule period below has to refer to this posting.
        accounting::ExtraMovementWriter writer;
        accounting::ExtraGenerado extra;
        extra.fecha = ymd(2024, 12, 31);
        extra.tipo = "Q";
        extra.texto = "AMORTIZACION";
        extra.lineas = {{"6810000", "", 250}, {"2816000", "", -250}};
        posted = writer.GRABA(extra);
    }
    // Both periods start in state X with 250 planned, but only the first refers to a posting. That
    // difference decides what the carry writes: 250 realised for the first, 0 and still pending
    // for the second.
    assets::Schedule schedule = {{2024, ymd(2024, 1, 1), ymd(2024, 12, 31), 250, "X", posted, 0},
                                 {2025, ymd(2025, 1, 1), ymd(2025, 12, 31), 250, "X", 0, 0}};
    addGood(source, "FURGONETA", 12, assets::LBILISTACUADRO(schedule));
    addGood(source, "ORDENADOR");
    addGood(source, "MESA");
    const std::string file = (source.root.path() / "carry.dbf").string();
    CIERRECONTABLE engine;
    EXPECT_TRUE(engine.GUARDALBITMP(file));
    {
        // The block destroys this server before LEELBITMP is given the same file.
        dbf::DBSERVER carried(file, true);
        ASSERT_EQ(carried.RECCOUNT(), 3u);
        carried.GOTO(1);
        // The invoice link is cut, since number 12 belongs to the source's books. Supplier 7 was
        // set only on the invoice, so finding it here shows that it was looked up through the link
        // before that was cleared.
        EXPECT_EQ(carried.FIELDGET("RECIBIDA").asNumber(), 0);
        EXPECT_EQ(carried.FIELDGET("PROVEEDOR").asNumber(), 7);
        const std::string notes = carried.FIELDGET("NOTAS").asString();
        // Searching backwards from position 0 can match only at the start, so this checks a
        // prefix.
        EXPECT_EQ(notes.rfind("Factura : "), 0u) << notes;
        // The posted period is an entered amount of what it realised; the
        // next one an entered 0, still to be posted.
        const assets::Schedule copied =
            assets::readSchedule(carried.FIELDGET("CUADRO").asString(), "6810000");
        ASSERT_EQ(copied.size(), 2u);
        EXPECT_EQ(copied[0].state, "M");
        EXPECT_DOUBLE_EQ(copied[0].realised, 250);
        EXPECT_EQ(copied[1].state, "M");
        EXPECT_EQ(copied[1].reference, 0);
        EXPECT_TRUE(copied[1].pending());
    }

    struct Case {
        std::vector<std::string> target;
        Rows after;
    };
    // Three goods are carried, so up to three of the target's first goods go. Of five, T4 and T5
    // stay; of two, none stays and the table still grows to three.
    const Case cases[] = {
        {{"T1", "T2", "T3", "T4", "T5"}, {"T4", "T5", "FURGONETA", "ORDENADOR", "MESA"}},
        {{"T1", "T2"}, {"FURGONETA", "ORDENADOR", "MESA"}},
    };
    for (const Case& c : cases) {
        test::ClosingCompany target;
        for (const std::string& name : c.target) addGood(target, name);
        // Each round reads the same file, and the new section reads it once more, so LEELBITMP has
        // to leave it usable.
        EXPECT_TRUE(engine.LEELBITMP(file, false));
        // Packed: the kept goods are the first records, the carried ones
        // follow, and no replaced record stays behind.
        EXPECT_EQ(test::readTableRows(goodsOf(target), "NOMBRE"), c.after) << c.target.size();
    }
    // A new section's goods are all replaced.
    test::ClosingCompany fresh;
    for (const char* name : {"A", "B", "C", "D", "E"}) addGood(fresh, name);
    // With false, D and E would stay as T4 and T5 did above; true removes them too.
    EXPECT_TRUE(engine.LEELBITMP(file, true));
    EXPECT_EQ(test::readTableRows(goodsOf(fresh), "NOMBRE"),
              (Rows{"FURGONETA", "ORDENADOR", "MESA"}));
}

}  // namespace
}  // namespace vyr::closing

namespace vyr::closing {
namespace {

TEST(StockCarry, TheStockBecomesTheTargetsOpeningInventory) {
    test::ClosingCompany source;
    auto& items = *source.registry.N<data::FARTICULOS>(data::kArticulos);
    // Stock is counted plus bought less sold: 10 + 5 - 3 = 12 for item 1 and 4 + 0 - 4 = 0 for
    // item 2. An item with no stock left must not be carried, so a single entry is expected.
    for (const auto& [number, name, counted, bought, sold] :
         {std::tuple{1.0, "TORNILLO", 10.0, 5.0, 3.0}, std::tuple{2.0, "TUERCA", 4.0, 0.0, 4.0}}) {
        ASSERT_TRUE(items.APPEND());
        items.FIELDPUT("NUMERO", runtime::Value(number));
        items.FIELDPUT("NOMBRE", runtime::Value(std::string(name)));
        items.QINVENT(counted);
        items.QCOMPRAS(bought);
        items.QVENTAS(sold);
    }
    CIERRECONTABLE engine;
    // The end date also fixes the opening: 2024-12-31 leads to the 2025-01-01 found on the
    // target's inventory.
    engine.PONFECHAS(ymd(2024, 1, 1), ymd(2024, 12, 31));
    engine.GUARDAINVENTARIO();
    ASSERT_EQ(engine.AEXISTENCIAS().size(), 1u);
    EXPECT_EQ(engine.AEXISTENCIAS()[0].nombre, "TORNILLO");
    EXPECT_DOUBLE_EQ(engine.AEXISTENCIAS()[0].cantidad, 12);

    // The target's first inventory in date order takes the carried stock;
    // its former lines go.
    test::ClosingCompany target;
    auto& documents = *target.registry.N<data::FALBINV>(data::kInventario);
    ASSERT_TRUE(documents.APPEND());
    documents.NUMERO(7);
    documents.TIPO("T");
    documents.FECHA(ymd(2024, 1, 1));
    const auto lines = [&] { return target.registry.N<data::FAPUNTES>(data::kApuntesAlbaranes); };
    // A line of another document stays before the carried ones.
    for (const double albaran : {7.0, 8.0}) {
        ASSERT_TRUE(lines()->APPEND());
        lines()->ALBARAN(albaran);
        lines()->TALBARAN("T");
        // Item 2 was not carried, so a line for it under document 7 after the read could only be
        // an old one left behind.
        lines()->ARTICULO(2);
        lines()->CANTIDAD(4);
    }
    EXPECT_TRUE(engine.LEEINVENTARIO());
    // The document is reused, not added: it keeps 7 and T, while its date moves from 2024-01-01 to
    // 2025-01-01 and APUNTES matches the one carried line.
    EXPECT_EQ(test::readTableRows(documents, "NUMERO,TIPO,CNUMERO,TIPONUM,FECHA,APUNTES"),
              (Rows{"7|T|1|0|2025-01-01|1"}));
    // Packed: the old inventory's line is gone from the file.
    EXPECT_EQ(test::readTableRows(*lines(), "ALBARAN,TALBARAN,FECHA,TIPO,ARTICULO,TEXTO,CANTIDAD"),
              (Rows{"8|T|None||2||4", "7|T|2025-01-01|0|1|TORNILLO|12"}));
}

}  // namespace
}  // namespace vyr::closing
