#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace vyr::platform {

// The running instances of the suite's programs for this user: each one
// enters itself in a shared folder with the titles of its top-level windows,
// and any instance lists the others from there. The list stands for the
// desktop's window list, which a program cannot read here.
//
// The folder holds, per instance, "<process id>.vive" (kept open and locked
// by its instance for as long as it runs, so an instance that ended without
// leaving, killed, is told from one that runs) and "<process id>.txt" (its
// start and window titles) and "<process id>.pide" (the socket on which it
// takes another instance's request to show one of its windows). Every entry, change and listing is
// made under the folder's own lock file, so a listing never removes an entry an instance is making.

// One running instance: its process id and its top-level windows' titles
// (Windows-1252), in the order it published them.
struct RunningInstance {
    long process = 0;
    std::vector<std::string> titles;
};

// The folder of the entries: "instancias" in the program's configuration
// folder.
std::filesystem::path instancesFolder();

// This process's entry, from construction to destruction. An entry that
// cannot be made (the folder cannot be written) leaves the process unlisted;
// nothing fails.
class InstanceEntry {
public:
    explicit InstanceEntry(std::filesystem::path folder = instancesFolder());
    ~InstanceEntry();
    InstanceEntry(const InstanceEntry&) = delete;
    InstanceEntry& operator=(const InstanceEntry&) = delete;

    // Replaces the published titles (line breaks inside a title become
    // spaces).
    void publish(const std::vector<std::string>& titles);

    // From now on, another instance's request to show this instance's window
    // of a title (askToShowWindow) calls `show` with that title, while the
    // Qt event loop runs. The title is only to be compared with the
    // instance's own window titles.
    void onShowRequest(std::function<void(const std::string& title)> show);

private:
    void takeRequest();

    std::filesystem::path folder_;
    long start_ = 0;
    int fd_ = -1;
    int requests_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(const std::string&)> show_;
};

// Asks the running instance `process` entered in `folder` to show its window
// titled `title` (Windows-1252) maximised and on top. False when it cannot
// be reached (it ended, or takes no requests).
bool askToShowWindow(long process, const std::string& title,
                     const std::filesystem::path& folder = instancesFolder());

// The instances entered in `folder` that still run, the earliest started
// first. Entries of instances that ended without leaving are removed.
std::vector<RunningInstance> runningInstances(
    const std::filesystem::path& folder = instancesFolder());

}  // namespace vyr::platform
