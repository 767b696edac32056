#pragma once

namespace vyr::maintenance {

// The switches of adding to an archive. Every switch starts off; a setter
// stores its value and turns off the switches that contradict it:
// FRESHEN, MOVE and UPDATE exclude one another; DISKSPAN turns FRESHEN and
// UPDATE off and, turned off, DISKSPANERASE too; DISKSPANERASE turns
// DISKSPAN on; SEPARATEDIRS turns DIRNAMES on and DIRNAMES off turns
// SEPARATEDIRS off. Each setter answers the value stored.
class QOZADDOPTIONS {
public:
    bool FRESHEN() const { return freshen_; }
    bool MOVE() const { return move_; }
    bool UPDATE() const { return update_; }
    bool FRESHEN(bool on);
    bool MOVE(bool on);
    bool UPDATE(bool on);
    bool DISKSPAN() const { return diskSpan_; }
    bool DISKSPAN(bool on);
    bool DISKSPANERASE() const { return diskSpanErase_; }
    bool DISKSPANERASE(bool on);
    // Entries keep their folder names.
    bool DIRNAMES() const { return dirNames_; }
    bool DIRNAMES(bool on);
    // Folders get entries of their own.
    bool SEPARATEDIRS() const { return separateDirs_; }
    bool SEPARATEDIRS(bool on);
    bool RECURSEDIRS() const { return recurseDirs_; }
    bool RECURSEDIRS(bool on) { return recurseDirs_ = on; }
    // The archive takes the time of its newest entry.
    bool ZIPTIME() const { return zipTime_; }
    bool ZIPTIME(bool on) { return zipTime_ = on; }
    // Entry names in the 8.3 form of MS-DOS.
    bool FORCEDOS() const { return forceDos_; }
    bool FORCEDOS(bool on) { return forceDos_ = on; }
    // Hidden and system files are taken too.
    bool SYSTEM() const { return system_; }
    bool SYSTEM(bool on) { return system_ = on; }

private:
    bool move_ = false;
    bool freshen_ = false;
    bool update_ = false;
    bool diskSpan_ = false;
    bool diskSpanErase_ = false;
    bool dirNames_ = false;
    bool separateDirs_ = false;
    bool recurseDirs_ = false;
    bool zipTime_ = false;
    bool forceDos_ = false;
    bool system_ = false;
};

}  // namespace vyr::maintenance
