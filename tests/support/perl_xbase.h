#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vyr::test {

// Reads a compound index file with the Perl XBase module (/usr/bin/perl),
// an independent reader. With an empty tag it answers the file's tag names,
// one a line; otherwise the tag's entries in index order, "key|recno" a line
// (keyType 'C' gives the key without trailing blanks, 'N' the number as Perl
// prints it; date keys are read as 'N', their Julian day numbers). Throws
// std::runtime_error when Perl fails.
std::vector<std::string> perlXBaseIndex(const std::filesystem::path& cdx, const std::string& tag,
                                        char keyType = 'C');

}  // namespace vyr::test
