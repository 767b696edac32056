#pragma once

namespace vyr::exchange {

// What a take-back of an import between companies (one save of
// data::SaveMark) does once the tables are put back, by the names the
// import adds them to its save under:
// the due dates' pending amounts are worked out again,
inline constexpr const char* kDueDatesStep = "TRASVASE-VENCIMIENTOS";
// the balances of the bank (its number the argument) the run imported
// movements into,
inline constexpr const char* kBankBalancesStep = "TRASVASE-SALDOSBANCO";
// the invoiced figures of the customers (2) or suppliers (13) the run
// recomputed,
inline constexpr const char* kPartyFiguresStep = "TRASVASE-CIFRASTERCEROS";
// and an attached file the run copied (its stored name) is deleted.
inline constexpr const char* kCopiedAttachmentStep = "TRASVASE-JUSTIFICANTE";

// Settles the mark that earlier versions kept beside an import between
// companies ("Trasvase.marca"; this program no longer writes it), once,
// under the caller's company write lock: every record past the counts it
// names is blanked and deleted, every field it rewrote gets its former
// value, the figures are recomputed and the copied files deleted, then the
// mark goes. Each step finds what it still has to undo, so a settle cut
// short is finished by the next one. Answers whether there was such a mark
// and it is settled (false, the mark kept, when a table could not be
// written).
bool settleOldTransferMark();

// The invoiced figures (BRUTO, NETO) of every customer (table 2) or
// supplier (table 13) added up again from the company's invoices: a
// transfer never copies them from another company.
void recomputePartyFigures(int table);

}  // namespace vyr::exchange
