// The BASE, IVA and IRPF columns of the issued delivery notes' list over
// NOTES notes (2,000 by default) of LINES lines in all (20,000 by default):
// the totals engine brought to each note in turn (CALCULABII: the note's
// lines read into the engine's table and totalled by VAT type, operation,
// discount and withholding), against the floor of seeking each note's lines
// in their order and summing their amounts. The goal: within 3 times the
// floor. The list's full size is
//   document_totals_bench 100000 1000000
// (notes, lines); the figures are the time of each pass and the ratio.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "commerce/document_totals.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "raw_company.h"
#include "runtime/date.h"
#include "runtime/numbers.h"
#include "settings/settings_globals.h"

namespace {

using vyr::bench::RawCompany;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

// Items 1..1000; VAT 1 (21 %) and 2 (10 %); operation 1; every note has
// LINES / NOTES lines: items at either rate, a free line, and on every
// fifth note a commercial discount and an IRPF withholding.
void buildList(RawCompany& company, std::uint32_t notes, std::uint32_t lines) {
    DBSERVER* types = company.table(vyr::data::FIVA::layout());
    // Both rates are needed because the lines below mix them within a note; type 1 is the default
    // one.
    for (int n = 1; n <= 2; ++n) {
        if (!types->APPEND()) throw std::runtime_error("APPEND answered false");
        types->FIELDPUT("TIPO", Value("R"));
        types->FIELDPUT("NUMERO", Value(double(n)));
        types->FIELDPUT("TEXTO", Value(n == 1 ? "GENERAL" : "REDUCIDO"));
        types->FIELDPUT("IVA", Value(n == 1 ? 21.0 : 10.0));
        types->FIELDPUT("PORDEFECTO", Value(n == 1));
    }
    // Called after the last row of the table, as for each table here: the rows go in first and
    // finish follows.
    RawCompany::finish(types, vyr::data::FIVA::layout());
    DBSERVER* operations = company.table(vyr::data::FOPERACIONES::layout());
    if (!operations->APPEND()) throw std::runtime_error("APPEND answered false");
    operations->FIELDPUT("TIPO", Value("E"));
    operations->FIELDPUT("NUMERO", Value(1.0));
    operations->FIELDPUT("TEXTO", Value("VENTAS"));
    operations->FIELDPUT("CUENTA", Value("70000"));
    operations->FIELDPUT("PORDEFECTO", Value(true));
    RawCompany::finish(operations, vyr::data::FOPERACIONES::layout());
    DBSERVER* items = company.table(vyr::data::FARTICULOS::layout());
    // These numbers must cover the range of ARTICULO written in the lines below, 1 to 1000.
    for (int i = 1; i <= 1000; ++i) {
        if (!items->APPEND()) throw std::runtime_error("APPEND answered false");
        items->FIELDPUT("NUMERO", Value(double(i)));
        items->FIELDPUT("CODIGO", Value("C" + std::to_string(i)));
    }
    RawCompany::finish(items, vyr::data::FARTICULOS::layout());
    const Date first = Date::fromYmd(2025, 1, 1);
    DBSERVER* headers = company.table(vyr::data::FALBEMI::layout());
    for (std::uint32_t n = 1; n <= notes; ++n) {
        if (!headers->APPEND()) throw std::runtime_error("APPEND answered false");
        headers->FIELDPUT("NUMERO", Value(double(n)));
        headers->FIELDPUT("CNUMERO", Value(double(n)));
        headers->FIELDPUT("FECHA", Value(first.addDays(int(n % 360))));
        headers->FIELDPUT("CLIENTE", Value(double(n % 50 + 1)));
    }
    RawCompany::finish(headers, vyr::data::FALBEMI::layout());
    DBSERVER* apu = company.table(vyr::data::FAPUNTES::layout());
    // Whole division, so that each note has the same number of lines: 20,000 over 2,000 gives 10.
    // A remainder isn't written: 25 lines over 10 notes gives 2 each, 20 in all.
    const std::uint32_t perNote = lines / notes;
    // The lines are written note by note, so those of one note lie side by side in the file.
    for (std::uint32_t n = 1; n <= notes; ++n) {
        const bool special = n % 5 == 0;
        for (std::uint32_t l = 0; l < perNote; ++l) {
            // True for the last two lines of every fifth note. Adding 2 to l, instead of taking 2
            // from perNote, keeps the unsigned sum from wrapping when a note has a single line.
            const bool last = special && l + 2 >= perNote;
            if (!apu->APPEND()) throw std::runtime_error("APPEND answered false");
            apu->FIELDPUT("ALBARAN", Value(double(n)));
            apu->FIELDPUT("TALBARAN", Value("E"));
            apu->FIELDPUT("FECHA", Value(first.addDays(int(n % 360))));
            if (last) {
                apu->FIELDPUT("TIPO", Value(l + 2 == perNote ? "2" : "6"));
                apu->FIELDPUT("DCTO1", Value(l + 2 == perNote ? 5.0 : 15.0));
                // These lines carry no item, quantity, price or amount, so a ten-line note of this
                // kind has eight lines with amounts.
                continue;
            }
            apu->FIELDPUT("TIPO", Value(l % 4 == 3 ? "1" : "0"));
            // The free lines, numbers 3, 7, 11 and so on, have item 0. The others spread over the
            // items by note and line: note 1 starts at item 8, and note 143 at 1001 % 1000 + 1 =
            // 2.
            apu->FIELDPUT("ARTICULO", Value(l % 4 == 3 ? 0.0 : double((n * 7 + l) % 1000 + 1)));
            apu->FIELDPUT("CANTIDAD", Value(double(l % 5 + 1)));
            apu->FIELDPUT("PRECIO", Value(12.5));
            // Ten ordinary lines have quantities 1 to 5 twice, 30 in all, and so 375.00. A note
            // with discount and withholding keeps the first eight, 21 in all, and so 262.50.
            apu->FIELDPUT("IMPORTE", Value(12.5 * double(l % 5 + 1)));
            apu->FIELDPUT("TIVA", Value(l % 3 == 0 ? 2.0 : 1.0));
            apu->FIELDPUT("TIPOOP", Value(1.0));
        }
    }
    RawCompany::finish(apu, vyr::data::FAPUNTES::layout());
}

// Returns the elapsed seconds and leaves the processor seconds in *cpu, so that each pass gives
// both figures from one run.
template <class Step>
double timed(Step step, double* cpu) {
    return vyr::bench::timedWithCpu(step, cpu);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t notes = argc > 1 ? std::uint32_t(std::atol(argv[1])) : 2000u;
    const std::uint32_t lines = argc > 2 ? std::uint32_t(std::atol(argv[2])) : 20000u;
    // Zero notes would divide by zero in buildList, and fewer lines than notes would leave every
    // note without lines. Text that isn't a number reads as 0 and ends here too.
    if (notes == 0 || lines < notes) {
        std::fprintf(stderr, "usage: document_totals_bench [notes [lines]] (lines >= notes)\n");
        return 2;
    }
    std::printf("BASE, IVA and IRPF of %u issued delivery notes over %u lines\n", notes, lines);
    RawCompany company("vyrtotalsbench");
    buildList(company, notes, lines);
    // Opened once the tables are complete; both passes and the registry come after it.
    company.open();
    vyr::settings::companySettings().DECIMALES = 2;

    double floorSum = 0, floorCpu = 0;
    const double floor = timed(
        [&] {
            DBSERVER headers(company.folder() / "F_albEmi.dbf", false);
            DBSERVER apu(company.folder() / "F_apu.dbf", false);
            // The seek below needs the lines' order by note. The headers are given no order in
            // either pass, so both take the notes in the same sequence.
            apu.SETORDER(1);
            const int number = headers.FIELDPOS("NUMERO");
            const int albaran = apu.FIELDPOS("ALBARAN");
            const int amount = apu.FIELDPOS("IMPORTE");
            for (headers.GOTOP(); !headers.EOF_(); headers.SKIP()) {
                const double note = headers.FIELDGET(number).asNumber();
                double sum = 0;
                // Starts at the note's first line and stops at the first line with another number
                // or at the end of the table, so the cost grows with the note's own lines and not
                // with the whole table.
                for (apu.SEEK(Value("E" + vyr::runtime::str(note, 8)));
                     !apu.EOF_() && apu.FIELDGET(albaran).asNumber() == note; apu.SKIP())
                    sum += apu.FIELDGET(amount).asNumber();
                // At the default sizes 1,600 notes of 375.00 and 400 of 262.50 make 705,000.00.
                floorSum += sum;
            }
        },
        &floorCpu);

    double columns = 0, engineCpu = 0;
    double engine = 0;
    {
        // Stands outside the timed pass, as does CERRAR, so the engine's time covers the walk and
        // the tables opened during it.
        vyr::data::SERVIDORES registry;
        engine = timed(
            [&] {
                DBSERVER headers(company.folder() / "F_albEmi.dbf", false);
                const int number = headers.FIELDPOS("NUMERO");
                // One cache lives for the whole walk. Made anew for each row, it would have
                // nothing to keep between the rows.
                vyr::commerce::DocumentTotalsCache totals("E");
                for (headers.GOTOP(); !headers.EOF_(); headers.SKIP()) {
                    const double note = headers.FIELDGET(number).asNumber();
                    // The three columns of the row: one load.
                    columns += totals.CALCULABII(note).BASE();
                    columns += totals.CALCULABII(note).IVA();
                    // Withholding lowers what the note comes to, hence the minus. The total also
                    // holds VAT and discounts, so it differs from the floor's sum of amounts.
                    columns -= totals.CALCULABII(note).IRPFIMPORTE();
                }
            },
            &engineCpu);
        registry.CERRAR();
    }
    std::printf(
        "CALCULABII %.3f s (%.0f notes/s), floor (seek and sum each note's lines) %.3f s, "
        "ratio %.2f (goal: 3.00 or less)\n",
        engine, notes / engine, floor, engine / floor);
    // If this ratio and the elapsed one lie far apart, one of the passes spent time waiting, for
    // the disk or for other work on the machine.
    std::printf("processor time: CALCULABII %.3f s, floor %.3f s, ratio %.2f\n", engineCpu,
                floorCpu, engineCpu / floorCpu);
    std::printf("sums: lines %.2f, columns %.2f\n", floorSum, columns);
    return 0;
}
