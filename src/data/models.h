#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/table_classes.h"

namespace vyr::data {

// Writes the empty model of one table class into `folder`: its DBF (with the
// FPT when a field is a memo) made from the declared fields, and, when the
// class declares orders, its CDX with every declared tag (key, FOR condition
// and direction as declared). The files are named by the layout's file name
// with its letter case ("f_ApuPre.dbf"); a model of that name is replaced.
// Answers the path of the DBF. Throws runtime::Error when a file cannot be
// written or an order does not compile.
std::filesystem::path makeModel(const TableLayout& layout, const std::filesystem::path& folder);

// The models of every table class that has one (the company tables), written
// into `folder`, which is created when missing. Answers the DBF paths in the
// order of tableLayouts().
std::vector<std::filesystem::path> makeModels(const std::filesystem::path& folder);

}  // namespace vyr::data
