// The money columns of the list of issued delivery notes (BASE, IVA and
// IRPF, CALCULABII): NOTES notes (10,000 by default) with LINES item lines
// (100,000 by default) in "F_apu", every note totalled by the documents'
// totals engine as the list paints its rows, walking the notes in the
// list's order. Beside it, as the floor, one seek per note in the lines'
// order summing its amounts. The goal: the list within three times the
// floor. The full size is
//   document_list_bench 100000 1000000
// (notes, lines); the figures are the time of each walk and the ratio.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench_scratch.h"
#include "bench_tables.h"
#include "commerce/document_totals.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/models.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "runtime/numbers.h"
#include "settings/settings_globals.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

// The folder is made on the first call and kept in a static, so each later call answers the same
// path. Everything the run writes lies beneath it, which lets main clear up with one removal.
const fs::path& root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrdoclistbench");
    return path;
}
fs::path company() { return root() / "VYR001"; }

// Fills each table in full before withOrders is called on it, VAT types and operations first, then
// the notes, then their lines. The lines refer to VAT type 1 and operation 1, so those numbers
// must stay in step with the rows written here.
void buildNotes(std::uint32_t notes, std::uint32_t lines) {
    vyr::data::makeModels(company());
    DBSERVER* vat = vyr::bench::rawTable(company(), vyr::data::FIVA::layout());
    vat->APPEND();
    vat->FIELDPUT("TIPO", Value("R"));
    vat->FIELDPUT("NUMERO", Value(1.0));
    vat->FIELDPUT("TEXTO", Value("GENERAL"));
    vat->FIELDPUT("IVA", Value(21.0));
    vat->FIELDPUT("CTA_IVA", Value("47700"));
    vat->FIELDPUT("PORDEFECTO", Value(true));
    vyr::bench::withOrders(vat, vyr::data::FIVA::layout());
    DBSERVER* op = vyr::bench::rawTable(company(), vyr::data::FOPERACIONES::layout());
    op->APPEND();
    op->FIELDPUT("TIPO", Value("E"));
    op->FIELDPUT("NUMERO", Value(1.0));
    op->FIELDPUT("TEXTO", Value("VENTAS"));
    op->FIELDPUT("CUENTA", Value("70000"));
    op->FIELDPUT("PORDEFECTO", Value(true));
    vyr::bench::withOrders(op, vyr::data::FOPERACIONES::layout());
    const Date first = Date::fromYmd(2025, 1, 1);
    DBSERVER* head = vyr::bench::rawTable(company(), vyr::data::FALBEMI::layout());
    for (std::uint32_t n = 1; n <= notes; ++n) {
        head->APPEND();
        head->FIELDPUT("NUMERO", Value(double(n)));
        head->FIELDPUT("CNUMERO", Value(double(n)));
        // The dates wrap after 360 notes: note 359 falls on 26 December 2025, note 360 back on 1
        // January and note 361 on 2 January. Number order and date order therefore differ once
        // there are 360 notes or more.
        head->FIELDPUT("FECHA", Value(first.addDays(int(n % 360))));
        head->FIELDPUT("CLIENTE", Value(double(n % 50 + 1)));
    }
    vyr::bench::withOrders(head, vyr::data::FALBEMI::layout());
    DBSERVER* apu = vyr::bench::rawTable(company(), vyr::data::FAPUNTES::layout());
    for (std::uint32_t l = 0; l < lines; ++l) {
        const std::uint32_t note = l % notes + 1;
        apu->APPEND();
        apu->FIELDPUT("ALBARAN", Value(double(note)));
        apu->FIELDPUT("TALBARAN", Value("E"));
        // The same formula as in the note's header, so that a line bears the date of its note.
        apu->FIELDPUT("FECHA", Value(first.addDays(int(note % 360))));
        apu->FIELDPUT("TIPO", Value("0"));
        apu->FIELDPUT("ARTICULO", Value(0.0));
        apu->FIELDPUT("CANTIDAD", Value(double(l % 7 + 1)));
        apu->FIELDPUT("PRECIO", Value(2.5));
        apu->FIELDPUT("IMPORTE", Value(2.5 * double(l % 7 + 1)));
        apu->FIELDPUT("TIVA", Value(1.0));
        apu->FIELDPUT("TIPOOP", Value(1.0));
        apu->FIELDPUT("REPARTO", Value(" "));
    }
    vyr::bench::withOrders(apu, vyr::data::FAPUNTES::layout());
}

template <class Walk>
double timed(Walk walk) {
    // The steady clock can't be set back during a walk, so the difference is never negative.
    const auto begin = std::chrono::steady_clock::now();
    walk();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t notes = argc > 1 ? std::uint32_t(std::atol(argv[1])) : 10000u;
    const std::uint32_t lines = argc > 2 ? std::uint32_t(std::atol(argv[2])) : 100000u;
    std::printf("Money columns of the list of %u issued delivery notes over %u lines\n", notes,
                lines);
    buildNotes(notes, lines);
    // The context is made over the finished folder, so buildNotes has to come first.
    vyr::bench::FolderContext context(company());
    vyr::bench::openAloneCompany(context, root(), company());
    vyr::settings::companySettings().DECIMALES = 2;

    double floorSum = 0;
    // The tables are opened inside the timed walk, here and in the list's walk, so both times
    // include the opening of the headers.
    const double floor = timed([&] {
        DBSERVER head(company() / "F_albEmi.dbf", false);
        DBSERVER apu(company() / "F_apu.dbf", false);
        // The same order as in the list's walk below, so that both visit the notes in the same
        // sequence.
        head.SETORDER(4);
        apu.SETORDER(1);
        // Positions are looked up once, which keeps the search by name out of the loop over the
        // lines.
        const int amount = apu.FIELDPOS("IMPORTE");
        const int number = apu.FIELDPOS("ALBARAN");
        for (head.GOTOP(); !head.EOF_(); head.SKIP()) {
            const double note = head.FIELDGET("NUMERO").asNumber();
            // The key is the letter of the issued notes followed by the number in eight places. A
            // note without lines adds nothing, since the loop's test fails at once, at the end of
            // the table or on another note's line.
            apu.SEEK(Value("E" + vyr::runtime::str(note, 8)));
            for (; !apu.EOF_() && apu.FIELDGET(number).asNumber() == note; apu.SKIP())
                floorSum += apu.FIELDGET(amount).asNumber();
        }
    });

    double listSum = 0;
    double list = 0;
    {
        // Made before the clock starts and closed after it stops, so neither is part of the list's
        // time. The engine and the headers are local to the walk and are gone before CERRAR is
        // called.
        vyr::data::SERVIDORES registry;
        list = timed([&] {
            vyr::commerce::CALCULAFACT engine("E", "R", nullptr, "E");
            DBSERVER head(company() / "F_albEmi.dbf", false);
            head.SETORDER(4);
            for (head.GOTOP(); !head.EOF_(); head.SKIP()) {
                // One engine serves all the notes, so these three calls must be made again for
                // each note, in this order, before its totals are read.
                engine.LEEALBARAN("E", head.FIELDGET("NUMERO").asNumber(), true, false, " ");
                engine.INIFACTURA();
                engine.MASALBARAN(0, " ");
                // Adds VAT and takes off the withholding, so this sum isn't meant to equal the
                // floor's, which holds the bare amounts.
                listSum += engine.BASE() + engine.IVA() - engine.IRPFIMPORTE();
            }
        });
        registry.CERRAR();
    }
    std::printf("list (base, VAT and IRPF of every note) %.3f s (%.0f lines/s), sum %.2f\n", list,
                lines / list, listSum);
    std::printf("floor (seek and sum each note's lines) %.3f s, sum %.2f\n", floor, floorSum);
    std::printf("ratio %.2f (goal: 3.00 or less)\n", list / floor);
    // Takes the context out of use while the local object still exists and before its files are
    // removed.
    vyr::data::installCompanyContext(nullptr);
    std::error_code ignored;
    // With an error code the removal doesn't throw: if it fails, the folder stays behind and the
    // run still ends with 0.
    fs::remove_all(root(), ignored);
    return 0;
}
