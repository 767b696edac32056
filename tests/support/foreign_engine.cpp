#include "support/foreign_engine.h"

#include <cctype>
#include <sstream>

#include "support/run_program.h"

namespace vyr::test {

namespace fs = std::filesystem;

namespace {

// Every table of the folder read whole by dbfread: "file|flag byte" for one
// it reads, "file|error text" for one it refuses.
const char* const kReadTables = R"(
import os, sys
from dbfread import DBF
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if not name.lower().endswith('.dbf'):
        continue
    path = os.path.join(folder, name)
    try:
        with open(path, 'rb') as f:
            flag = f.read(29)[28]
        for record in DBF(path, encoding='cp1252', ignore_missing_memofile=False):
            pass
        print('%s|%d' % (name, flag))
    except Exception as e:
        print('%s|!%s' % (name, str(e).replace('\n', ' ')))
)";

// The tags of one compound index and, for each, how many keys a walk meets:
// "tag|keys" a line; exits with an error when the index cannot be read.
const char* const kWalkTags = R"(
use strict;
use XBase::Index;
my ($file) = @ARGV;
my $dir = XBase::Index->new($file, type => 'C') or die XBase::Index->errstr;
my @tags = $dir->tags;
die "no tag\n" unless @tags;
for my $tag (@tags) {
    my $i = XBase::Index->new($file, tag => $tag, type => 'C') or die XBase::Index->errstr;
    $i->prepare_select;
    my $n = 0;
    $n++ while $i->fetch;
    print "$tag|$n\n";
}
)";

// The file of `folder` whose name, ignoring letter case, is `name`.
fs::path sibling(const fs::path& folder, const std::string& name) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const auto& entry : fs::directory_iterator(folder))
        if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
    return {};
}

}  // namespace

std::vector<std::string> foreignEngineRefusals(const fs::path& folder) {
    std::vector<std::string> refused;
    std::string out;
    if (runPython(kReadTables, {folder.string()}, out) != 0) return {"dbfread failed: " + out};
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        const std::string name = line.substr(0, bar);
        const std::string flagText = line.substr(bar + 1);
        if (!flagText.empty() && flagText[0] == '!') {
            refused.push_back(name + ": dbfread refuses it: " + flagText.substr(1));
            continue;
        }
        const bool flagged = (std::stoi(flagText) & 0x01) != 0;
        const fs::path cdx = sibling(folder, fs::path(name).stem().string() + ".cdx");
        if (cdx.empty()) {
            if (flagged)
                refused.push_back(name +
                                  ": byte 28 announces a structural index, none lies beside");
            continue;
        }
        if (!flagged) {
            refused.push_back(name + ": an index lies beside, byte 28 does not announce it");
            continue;
        }
        std::string walk;
        if (runProgram({"/usr/bin/perl", "-e", kWalkTags, cdx.string()}, walk) != 0)
            refused.push_back(cdx.filename().string() + ": Perl XBase cannot read it: " + walk);
    }
    return refused;
}

}  // namespace vyr::test
