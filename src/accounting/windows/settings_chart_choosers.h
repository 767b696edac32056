#pragma once

namespace vyr::accounting {

// Gives the accounts page of the company settings the chart plans by their
// titles (CLPGC) and the chart of accounts as its account chooser
// (BUSCARCUENTAFT). Once per run; a second call does nothing.
void installSettingsChartChoosers();

}  // namespace vyr::accounting
