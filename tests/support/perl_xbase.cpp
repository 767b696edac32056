/*
 * Runs a short Perl script over an index file and returns what it prints, split into lines. Its
 * standard output comes back through a pipe, while its error messages go where the test's own do.
 */
#include "support/perl_xbase.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace vyr::test {

namespace {

// Takes file, tag and type as arguments. A tag needs prepare_select before fetch, which then walks
// the entries from the first.
const char* const kScript = R"(
use strict;
use XBase::Index;
my ($file, $tag, $type) = @ARGV;
if ($tag eq '') {
    my $i = XBase::Index->new($file, type => 'C') or die XBase::Index->errstr;
    print "$_\n" for $i->tags;
    exit 0;
}
my $i = XBase::Index->new($file, tag => $tag, type => $type) or die XBase::Index->errstr;
$i->prepare_select;
while (my ($k, $v) = $i->fetch) { print "$k|$v\n"; }
)";

}  // namespace

std::vector<std::string> perlXBaseIndex(const std::filesystem::path& cdx, const std::string& tag,
                                        char keyType) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string file = cdx.string();
    // Dates are asked for as numbers; other key types pass unchanged.
    const std::string type(1, keyType == 'D' ? 'N' : keyType);
    const char* argv[] = {"/usr/bin/perl", "-e",         kScript, file.c_str(),
                          tag.c_str(),     type.c_str(), nullptr};
    pid_t pid;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the read loop, or read would never see
    // the end of the output.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start /usr/bin/perl");
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("Perl XBase could not read " + file);
    std::vector<std::string> lines;
    // A final newline adds no empty line: "a\nb\n" gives "a" and "b", and then `start` equals the
    // size.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace vyr::test
