// The complete stock recount (RECALCULACOMPLETO) of a shop: ITEMS items
// (10,000 by default) and LINES document lines (100,000 by default) in
// "F_apu": a total inventory counting every item on the first day, then
// purchases and sales spread over a year. Beside it, as the floor, one scan
// of the same lines in item and date order summing each item's quantities,
// plus a raw rewrite of the four counters of every item row. The goal: the
// recount within twice the floor. The shop's full size is
//   stock_recount_bench 100000 1000000
// (items, lines); the figures are the time of each step and the ratio.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <unordered_map>

#include "commerce/stock_counters.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "raw_company.h"
#include "runtime/date.h"
#include "runtime/numbers.h"

namespace {

using vyr::bench::RawCompany;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

void buildShop(RawCompany& company, std::uint32_t items, std::uint32_t lines) {
    const Date first = Date::fromYmd(2025, 1, 1);
    DBSERVER* art = company.table(vyr::data::FARTICULOS::layout());
    for (std::uint32_t i = 1; i <= items; ++i) {
        if (!art->APPEND()) throw std::runtime_error("APPEND answered false");
        art->FIELDPUT("NUMERO", Value(double(i)));
        art->FIELDPUT("CODIGO", Value("C" + std::to_string(i)));
        art->FIELDPUT("NOMBRE", Value("ARTICULO " + std::to_string(i)));
    }
    RawCompany::finish(art, vyr::data::FARTICULOS::layout());
    DBSERVER* inv = company.table(vyr::data::FALBINV::layout());
    if (!inv->APPEND()) throw std::runtime_error("APPEND answered false");
    inv->FIELDPUT("NUMERO", Value(1.0));
    inv->FIELDPUT("TIPO", Value("T"));
    inv->FIELDPUT("CNUMERO", Value(1.0));
    inv->FIELDPUT("FECHA", Value(first));
    RawCompany::finish(inv, vyr::data::FALBINV::layout());
    DBSERVER* apu = company.table(vyr::data::FAPUNTES::layout());
    for (std::uint32_t n = 0; n < lines; ++n) {
        const bool count = n < items;
        const double item = double(count ? n + 1 : (n * 7919u) % items + 1);
        if (!apu->APPEND()) throw std::runtime_error("APPEND answered false");
        apu->FIELDPUT("ALBARAN", Value(count ? 1.0 : double(n / 10 + 1)));
        apu->FIELDPUT("TALBARAN", Value(count ? "T" : (n % 3 ? "E" : "R")));
        apu->FIELDPUT("FECHA", Value(count ? first : first.addDays(1 + n % 360)));
        apu->FIELDPUT("TIPO", Value("0"));
        apu->FIELDPUT("ARTICULO", Value(item));
        apu->FIELDPUT("CANTIDAD", Value(double(n % 13 + 1)));
        apu->FIELDPUT("PRECIO", Value(2.5));
    }
    RawCompany::finish(apu, vyr::data::FAPUNTES::layout());
}

template <class Step>
double timed(Step step, double* cpu) {
    return vyr::bench::timedWithCpu(step, cpu);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t items = argc > 1 ? std::uint32_t(std::atol(argv[1])) : 10000u;
    const std::uint32_t lines = argc > 2 ? std::uint32_t(std::atol(argv[2])) : 100000u;
    std::printf("Stock recount of %u items over %u document lines (a total inventory first)\n",
                items, lines);
    RawCompany company("vyrstockbench");
    buildShop(company, items, lines);
    company.open();

    double floorCpu = 0;
    const double floor = timed(
        [&] {
            std::unordered_map<double, double> sums;
            {
                DBSERVER apu(company.folder() / "F_apu.dbf", false);
                apu.SETORDER(2);
                const int item = apu.FIELDPOS("ARTICULO");
                const int quantity = apu.FIELDPOS("CANTIDAD");
                for (apu.GOTOP(); !apu.EOF_(); apu.SKIP())
                    sums[apu.FIELDGET(item).asNumber()] += apu.FIELDGET(quantity).asNumber();
            }
            DBSERVER art(company.folder() / "F_art.dbf", false);
            const int number = art.FIELDPOS("NUMERO");
            for (art.GOTOP(); !art.EOF_(); art.SKIP()) {
                const double total = sums[art.FIELDGET(number).asNumber()];
                art.FIELDPUT("FINVENT", Value(Date::fromYmd(2025, 1, 1)));
                art.FIELDPUT("QINVENT", Value(total));
                art.FIELDPUT("QCOMPRAS", Value(total / 3));
                art.FIELDPUT("QVENTAS", Value(total / 2));
            }
            if (!art.COMMIT()) throw std::runtime_error("COMMIT answered false");
        },
        &floorCpu);

    double recountCpu = 0;
    double recount = 0;
    {
        vyr::data::SERVIDORES registry;
        recount = timed(
            [] {
                if (!vyr::commerce::RECALCULACOMPLETO())
                    throw std::runtime_error("the recount was refused");
                DBSERVER::COMMITALL();
            },
            &recountCpu);
        registry.CERRAR();
    }
    std::printf(
        "recount %.3f s (%.0f lines/s), floor (ordered scan + raw item rewrite) %.3f s, "
        "ratio %.2f (goal: 2.00 or less)\n",
        recount, lines / recount, floor, recount / floor);
    std::printf("processor time: recount %.3f s, floor %.3f s, ratio %.2f\n", recountCpu, floorCpu,
                recountCpu / floorCpu);
    return 0;
}
