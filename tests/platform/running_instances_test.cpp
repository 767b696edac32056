/*
 * Checks how running instances of the program enter themselves in a shared folder and are listed
 * from there. The other instances are real processes: the fixture starts this same test program
 * again with environment variables that turn it into a child, which publishes its titles, signals
 * that it is ready and waits for release. Signals are files in a second folder, kept apart from
 * the entries under test. Tests then list the folder while children run, after one is killed, or
 * with an entry made in the test process itself.
 */
#include "platform/running_instances.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "support/child.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::platform {
namespace {

namespace fs = std::filesystem;

// The other instance: a run of this test program that enters itself in the
// folder of VYR_INSTANCE_FOLDER with the titles of VYR_INSTANCE_TITLES
// ("|" between them), says "ready.<pid>" and waits for "release" there.
class ChildMode : public ::testing::Environment {
public:
    void SetUp() override {
        const char* folder = std::getenv("VYR_INSTANCE_FOLDER");
        // In a normal run the variable is not set and the tests go ahead. The other two variables
        // must be set along with it, as they are read without a check.
        if (!folder) return;
        const fs::path root = std::getenv("VYR_INSTANCE_SIGNALS");
        {
            // Needs the inner block: _Exit below runs no destructors, so the entry has to go out
            // of scope before it.
            InstanceEntry entry(folder);
            std::vector<std::string> titles;
            std::string list = std::getenv("VYR_INSTANCE_TITLES");
            // Splits at the bars: for "a|b" the first round takes "a" and moves to 2, the second
            // finds no bar, takes the rest and ends the loop. An empty list gives one empty title.
            for (std::size_t at = 0; at != std::string::npos;) {
                const std::size_t bar = list.find('|', at);
                titles.push_back(list.substr(at, bar == std::string::npos ? bar : bar - at));
                at = bar == std::string::npos ? bar : bar + 1;
            }
            entry.publish(titles);
            // Comes after publish, so whoever sees this file can count on the titles being there.
            std::ofstream(root / ("ready." + std::to_string(::getpid()))) << "";
            // The limit keeps a child from staying for ever if its parent dies before the release.
            test::waitFor([&] { return fs::exists(root / "release"); }, std::chrono::seconds(60));
        }
        // Ends the child here, before it would run the tests itself.
        std::_Exit(0);
    }
};
// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it.
[[maybe_unused]] const auto* const kChildMode = ::testing::AddGlobalTestEnvironment(new ChildMode);

class RunningInstancesTest : public ::testing::Test {
protected:
    // Starts another instance with `titles` and waits until it has entered.
    test::Child& other(const std::string& titles) {
        const auto before = readyFiles();
        children_.push_back(std::make_unique<test::Child>(
            "/proc/self/exe", std::vector<std::string>{},
            std::map<std::string, std::string>{{"VYR_INSTANCE_FOLDER", folder_.string()},
                                               {"VYR_INSTANCE_SIGNALS", signals_.path().string()},
                                               {"VYR_INSTANCE_TITLES", titles}},
            signals_.path() / ("stderr" + std::to_string(children_.size()))));
        EXPECT_TRUE(test::waitFor([&] { return readyFiles() > before; }, std::chrono::seconds(30)));
        // The reference stays valid when more children are added: the vector may move its
        // pointers, but not the objects they point to.
        return *children_.back();
    }
    std::size_t readyFiles() const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(signals_.path()))
            count += entry.path().filename().string().rfind("ready.", 0) == 0;
        return count;
    }
    void TearDown() override {
        // Has to come before the waits, or each child would sit out its own limit.
        std::ofstream(signals_.path() / "release") << "";
        for (auto& child : children_) child->wait();
    }

    test::TempDir dir_;
    test::TempDir signals_;
    fs::path folder_ = dir_.path() / "instancias";
    std::vector<std::unique_ptr<test::Child>> children_;
};

TEST_F(RunningInstancesTest, OtherInstancesAreListedEarliestFirstWithTheirTitles) {
    // other() returns once the child has entered, so the order of the two entries is certain.
    other("Gesti\xF3n VYR - Empresa 1|Trasvase VYR");
    other("Gesti\xF3n VYR - Empresa 2");
    const std::vector<RunningInstance> list = runningInstances(folder_);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].titles,
              (std::vector<std::string>{"Gesti\xF3n VYR - Empresa 1", "Trasvase VYR"}));
    EXPECT_EQ(list[1].titles, (std::vector<std::string>{"Gesti\xF3n VYR - Empresa 2"}));
    EXPECT_NE(list[0].process, list[1].process);
}

TEST_F(RunningInstancesTest, AnInstanceIsListedWhileItsEntryLastsAndItsNewTitlesReplaceTheOld) {
    {
        InstanceEntry entry(folder_);
        // A line break inside a title comes back as a blank.
        entry.publish({"Primera", "con\nsalto"});
        std::vector<RunningInstance> list = runningInstances(folder_);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].process, ::getpid());
        EXPECT_EQ(list[0].titles, (std::vector<std::string>{"Primera", "con salto"}));
        entry.publish({"Segunda"});
        list = runningInstances(folder_);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].titles, (std::vector<std::string>{"Segunda"}));
    }
    EXPECT_TRUE(runningInstances(folder_).empty());
    // Only the folder's own lock file stays.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{".cerrojo"}));
}

TEST_F(RunningInstancesTest, AKilledInstanceIsNoLongerListedAndItsEntryGoes) {
    test::Child& killed = other("Gesti\xF3n VYR - Empresa 1");
    other("Trasvase VYR");
    // SIGKILL gives the child no chance to remove its entry, so the listing has to notice that it
    // is dead. The wait makes sure the process has ended before that.
    killed.signal(SIGKILL);
    killed.wait();
    const std::vector<RunningInstance> list = runningInstances(folder_);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].titles, (std::vector<std::string>{"Trasvase VYR"}));
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder_))
        files += entry.path().extension() != "";
    // The lock file is not counted, because a name whose only dot comes first has no extension.
    // The two files expected are those of the instance still running.
    EXPECT_EQ(files, 2u) << "the killed instance's entry stayed";
}

TEST_F(RunningInstancesTest, AFolderThatCannotBeMadeListsNothingAndEntersNobody) {
    // A plain file where a parent folder is needed, so the folder cannot be created. Entering,
    // publishing and listing must all get through this quietly.
    const fs::path blocked = dir_.path() / "fichero";
    std::ofstream(blocked) << "x";
    InstanceEntry entry(blocked / "instancias");
    entry.publish({"Nada"});
    EXPECT_TRUE(runningInstances(blocked / "instancias").empty());
}

}  // namespace
}  // namespace vyr::platform
