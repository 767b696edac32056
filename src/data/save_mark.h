#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vyr::data {

// One save that writes several tables of the open company (a document with
// its lines, due dates, VAT lines and journal entry ...), made all or
// nothing.
//
// While the object lives, every change to a table of the company folder is
// recorded in the mark "Grabacion.marca" there before it is made: the
// record as it was before its first change, and each record appended. Each
// entry reaches the disk before any byte it guards can: the entries made
// since the last write of a table go out together, synced once, before the
// next one (a save that writes no byte of a table leaves no trace).
// commit() writes every table the save changed through to the disk and
// only then empties the mark. A save that ends without commit() (an error)
// is taken back at once; one cut short by a crash, a killed program or a
// power cut leaves the mark, and the next save or the next opening of the
// company (RECUPERAGRABACIONES) takes it back: every record is put back as
// it was, every record the save appended (also one left blank between its
// append and its fields) is blanked and deleted.
//
// Saves nest: a SaveMark made while another lives in the process joins it,
// and only the outermost commits or takes back. The caller holds the
// company write lock for the life of the outermost one. Throws
// runtime::Error when the mark cannot be written: nothing is saved
// without it. Without an open company, or in a read-only one, it guards
// nothing (nothing of a company can be written).
class SaveMark {
public:
    // `what` names the save for the user ("la factura emitida 12"), should
    // it have to be taken back. A mark left by an earlier run is taken back
    // first.
    explicit SaveMark(std::string_view what);
    ~SaveMark();
    SaveMark(const SaveMark&) = delete;
    SaveMark& operator=(const SaveMark&) = delete;

    // The save is complete: when it changed a table of the company, every
    // table it changed is committed (written and synced), then the mark
    // goes. Throws runtime::Error when a table cannot be written; the mark
    // then stays and the save is taken back.
    void commit();

    // What a run adds to the save it is (each joins the outermost save, and
    // does nothing where the save guards nothing):
    // The save imports `file`, whose content `fingerprint` names: once the
    // save is kept the file is removed, so that it is never imported twice;
    // a save taken back leaves it to be imported again. A mark found kept
    // (the program stopped between keeping the save and removing the file)
    // removes it at the next take-back, when it still holds that content.
    void consumes(const std::filesystem::path& file, std::string fingerprint);
    // Once its tables are put back, a take-back of the save runs the step
    // registered as `step` (registerTakeBackStep) with `argument`: figures
    // worked out from records the take-back changed are recomputed, files
    // the save made outside the tables are removed. Steps run in the order
    // given, each once per take-back; a take-back cut short runs them again.
    // The step is on disk when this returns (throws runtime::Error when it
    // cannot be written): what it undoes may follow at once.
    void onTakeBack(std::string step, std::string argument = {});
    // What the user is told when the save is taken back, in place of
    // "La grabación de ... no terminó".
    void tellWhenTakenBack(std::string message);

private:
    bool outer_ = false;
    bool committed_ = false;
};

// Runs `write` as one save: kept when it answers a true value (a record
// number, true), taken back when it answers a false one or throws.
template <class Write>
auto wholeSave(std::string_view what, Write&& write) {
    SaveMark mark(what);
    auto result = write();
    if (result) mark.commit();
    return result;
}

// Work that may only follow a kept save, outside the tables a save mark
// guards (removing the files its records no longer name): run once the save
// under way in this process is kept, right after its outermost commit, in
// the order given; dropped, never run, when the save is taken back. Without
// a save under way it runs at once.
void whenSaveKept(std::function<void()> work);

// Runs a window's `save`, which answers the record it saved or 0 when it
// saved nothing; when it answers 0 or throws, runs `giveBack` first. The
// dialog's save mark takes such a save back only after the window returns,
// so what the save handed the writer (due dates, lines, references) is given
// back as typed here, to be written again at the next "Aceptar".
template <class Save, class GiveBack>
std::uint32_t savedOrGivenBack(Save&& save, GiveBack&& giveBack) {
    std::uint32_t record = 0;
    try {
        record = save();
    } catch (...) {
        giveBack();
        throw;
    }
    if (record == 0) giveBack();
    return record;
}

// A step a take-back runs (SaveMark::onTakeBack), registered by the layer
// that adds it before any company opens. A mark naming a step nobody
// registered is not taken back (runtime::Error): it stays for a program that
// knows it.
using TakeBackStep = std::function<void(const std::string& argument)>;
void registerTakeBackStep(const std::string& name, TakeBackStep step);

// Takes back a save that a crash left half done (see SaveMark), under the
// company write lock, and tells the user what was taken back; finishes one
// found kept (removes the files it imported). Every all-or-nothing write of
// the company leaves this one mark, so this one call settles them all, in
// no order. Nothing when no mark was left; when the lock is refused the mark
// stays for the next time. True when nothing is left to take back.
bool RECUPERAGRABACIONES();

// The fingerprint of a file's content, as SaveMark::consumes keeps it.
std::string contentFingerprint(const std::string& content);
// The same for a file on disk ("" for a file that cannot be read).
std::string fileFingerprint(const std::filesystem::path& file);

// The mark's file in the open company's folder. It stays there, empty,
// once the first save is done: an empty or missing file is no mark.
std::filesystem::path saveMarkFile();
// Whether a save's mark was left in the open company's folder (the save is
// under way, or was cut short and waits to be taken back).
bool saveMarkLeft();

}  // namespace vyr::data
