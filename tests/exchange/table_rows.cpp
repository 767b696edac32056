/*
 * Reads company tables back from disk and runs a piece of a test as an unprivileged user. Each
 * function commits open tables before it looks at files, since records still buffered in the
 * process would be missing from what is read. toldAsAnotherUser also closes the registry and
 * forks, and it gets the child's messages back through a file, because what the child records in
 * memory stays in the child.
 */
#include "table_rows.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "accounting_company.h"
#include "dbf/dbserver.h"
#include "support/dbfread.h"

namespace vyr::test {

std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields) {
    // EXPECT rather than ASSERT, which cannot return from a function with a result: a failed
    // commit is recorded and the file is read all the same.
    EXPECT_TRUE(table.COMMIT());
    return dbfreadFields(table.FILESPEC(), fields);
}

std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
    dbf::DBSERVER::COMMITALL();
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Keys are whole paths and the map is sorted, so comparing two snapshots does not depend
        // on the order in which the folder is listed.
        files[entry.path().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

std::vector<std::string> toldAsAnotherUser(AccountingCompany& company,
                                           const std::vector<std::filesystem::path>& readOnly,
                                           const std::function<void()>& run) {
    namespace fs = std::filesystem;
    dbf::DBSERVER::COMMITALL();
    // Closed before the fork, as a child shares the file offsets of the descriptors it inherits.
    company.registry.CERRAR();
    for (const auto& entry : fs::recursive_directory_iterator(company.root.path()))
        fs::permissions(entry.path(), fs::perms::all);
    // The iterator does not yield the root itself, and the child creates told.txt directly in it.
    fs::permissions(company.root.path(), fs::perms::all);
    for (const fs::path& file : readOnly)
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path told = company.root.path() / "told.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is given up first: once the user is no longer root, setgid would be refused.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        // A file refused is refused again: no pause between the tries.
        data::JSERVER::setRetryPause(std::chrono::milliseconds(0));
        company.ui.clear();
        run();
        std::ofstream out(told, std::ios::binary);
        // A NUL after each text lets a message hold line breaks: "a" and "b" are written as a,
        // NUL, b, NUL and getline below gives back exactly two.
        for (const std::string& text : company.ui.texts(ScriptedUserInterface::What::Message))
            out << text << '\0';
        // Closing flushes the stream, so a failed write shows in `out` and ends in exit code 4.
        out.close();
        ::_exit(out ? 0 : 4);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const fs::path& file : readOnly)
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    std::vector<std::string> texts;
    std::ifstream in(told, std::ios::binary);
    for (std::string text; std::getline(in, text, '\0');) texts.push_back(text);
    in.close();
    fs::remove(told);
    return texts;
}

}  // namespace vyr::test
