#include "exchange/transfer_mark.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/table_writes.h"
#include "data/company_context.h"
#include "data/save_mark.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "invoicing/attachments.h"
#include "parties/party_figures.h"
#include "parties/party_side.h"
#include "platform/durable_file.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "treasury/bank_balances.h"
#include "treasury/due_date_functions.h"

namespace vyr::exchange {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

// Values travel in the mark as a type letter and the bytes in hexadecimal,
// so texts with blanks or line ends read back whole.
Value decode(const std::string& text) {
    if (text.size() < 2) return Value();
    std::string bytes;
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    switch (text[0]) {
        case 'N':
            return Value(std::stod(bytes.empty() ? "0" : bytes));
        case 'L':
            return Value(bytes == "T");
        case 'D':
            return Value(runtime::Date::fromJulian(std::stol(bytes.empty() ? "0" : bytes)));
        default:
            return Value(bytes);
    }
}

fs::path markFile() { return fs::path(data::companyContext().PATH()) / "Trasvase.marca"; }

// What a mark holds, as read back.
struct Contents {
    std::vector<std::pair<int, std::uint32_t>> counts;
    double bank = 0;
    struct Rewrite {
        int table = 0;
        std::uint32_t record = 0;
        int field = 0;
        runtime::Value before;
    };
    std::vector<Rewrite> rewrites;
    std::vector<int> recomputed;
    std::vector<std::string> attachments;
};

Contents readMark() {
    Contents contents;
    std::ifstream in(markFile());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "T") {
            int table = 0;
            std::uint32_t count = 0;
            if (words >> table >> count) contents.counts.emplace_back(table, count);
        } else if (kind == "B") {
            words >> contents.bank;
        } else if (kind == "P") {
            int table = 0;
            if (words >> table) contents.recomputed.push_back(table);
        } else if (kind == "F") {
            std::string name;
            if (words >> name) contents.attachments.push_back(decode(name).asString());
        } else if (kind == "R") {
            Contents::Rewrite rewrite;
            std::string value;
            if (words >> rewrite.table >> rewrite.record >> rewrite.field >> value) {
                rewrite.before = decode(value);
                contents.rewrites.push_back(std::move(rewrite));
            }
        }
        // A line cut short by the stop that left the mark is one the run had
        // not acted on yet: it is skipped.
    }
    return contents;
}

// The steps a take-back of an import runs, known to every program that
// links the import.
const bool registered = [] {
    data::registerTakeBackStep(kDueDatesStep,
                               [](const std::string&) { treasury::VTOS_RECALCULA(false); });
    data::registerTakeBackStep(kBankBalancesStep, [](const std::string& bank) {
        treasury::RECALCULASALDOBANCO(treasury::BalanceStart::FromFirst, runtime::val(bank));
    });
    data::registerTakeBackStep(kPartyFiguresStep, [](const std::string& table) {
        recomputePartyFigures(static_cast<int>(runtime::val(table)));
    });
    data::registerTakeBackStep(kCopiedAttachmentStep, [](const std::string& attachment) {
        invoicing::deleteAttachmentFile(attachment);
    });
    return true;
}();

}  // namespace

void recomputePartyFigures(int table) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return;
    data::JSERVER* parties = registry->N(table);
    if (!parties) return;
    parties::PartyFigures figures(table == data::kClientes ? parties::customerSide()
                                                           : parties::supplierSide());
    figures.DETBRUTONETO(*parties);
}

bool settleOldTransferMark() {
    std::error_code error;
    if (!fs::exists(markFile(), error)) return false;
    const Contents contents = readMark();
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (registry) {
        for (const auto& [number, count] : contents.counts) {
            data::JSERVER* table = registry->N(number);
            if (!table) continue;
            for (std::uint32_t r = table->RECCOUNT(); r > count; --r) {
                table->GOTO(r);
                if (table->DELETED()) continue;
                table->REGISTROACERO(1);
                table->DELETE();
            }
            if (!core::commitOrTell(*table)) return false;
        }
        // Later rewrites of one field come after earlier ones: the first
        // value recorded is the one from before the run.
        for (auto it = contents.rewrites.rbegin(); it != contents.rewrites.rend(); ++it) {
            data::JSERVER* table = registry->N(it->table);
            if (!table || !table->GOTO(it->record)) continue;
            table->FIELDPUT(it->field, it->before);
            if (!core::commitOrTell(*table)) return false;
        }
        for (int table : contents.recomputed) recomputePartyFigures(table);
        treasury::VTOS_RECALCULA(false);
        if (contents.bank != 0)
            treasury::RECALCULASALDOBANCO(treasury::BalanceStart::FromFirst, contents.bank);
    }
    // The copies are files of no record once the records are gone.
    for (const std::string& attachment : contents.attachments)
        invoicing::deleteAttachmentFile(attachment);
    fs::remove(markFile(), error);
    platform::syncFolder(markFile().parent_path());
    return true;
}

}  // namespace vyr::exchange
