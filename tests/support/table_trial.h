#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::test {

// The faults of a table's orders: each walked from the top, then rebuilt
// (REINDEX) and walked again; an order whose walks differ is a fault, which
// names the records the walk missed or met too often, or else where the
// walks part. The table must be open exclusively and writable.
std::vector<std::string> ordersAgainstRebuild(dbf::DBSERVER& t);

// A table for crash trials: fields NAME C(10), AGE N(3), NOTES M, records
// whose NOTES are "notes of " + NAME, a tag on NAME+STR(AGE,3) and a tag on
// AGE for AGE < 50.
void createTrialTable(const std::filesystem::path& table, int records);
// The orders of the trial table's index.
namespace trial_orders {
inline constexpr int kName = 1;   // NAME+STR(AGE,3)
inline constexpr int kYoung = 2;  // AGE, for AGE < 50
}  // namespace trial_orders

// Writes as a user does, `rounds` times: renames two records with their
// notes (memos of the same size, the case once written in place), appends
// one, deletes one, commits.
void trialSession(const std::filesystem::path& table, bool shared, int rounds);

// The same kind of work by a bulk writer on the table opened shared, inside
// a batch publishing every `stepBytes` of records: each round renames two
// records with their notes, appends three ("b<round>-<n>"), deletes one and
// seeks the last name it appended; every other round commits. `changedOnly`:
// the batch locks only the records it changes (as the journal's entry writer
// does) instead of every record.
void batchSession(const std::filesystem::path& table, int rounds, std::size_t stepBytes,
                  bool changedOnly = false);
// The names batchSession appends, in order.
std::vector<std::string> batchNames(int rounds);

// How growthSession writes: exclusively, shared record by record, or shared
// in a batch publishing every 16 records.
enum class Growth { Exclusive, Shared, Batch };
// Makes a table grow: appends `records` records ("g<n>", their notes, ages
// spread over the AGE order), so that both trees split their leaves and
// take new roots, then commits.
void growthSession(const std::filesystem::path& table, Growth growth, int records);

// What a crashed session may leave: the table opens alone (repairing its
// index when needed), every memo belongs with its record's name, and every
// order is what a rebuild makes of the records. Answers the faults found.
std::vector<std::string> checkTrialTable(const std::filesystem::path& table);

}  // namespace vyr::test
