#include "maintenance/zip/qozaddoptions.h"

namespace vyr::maintenance {

bool QOZADDOPTIONS::FRESHEN(bool on) {
    freshen_ = on;
    if (on) move_ = update_ = false;
    return on;
}

bool QOZADDOPTIONS::MOVE(bool on) {
    move_ = on;
    if (on) freshen_ = update_ = false;
    return on;
}

bool QOZADDOPTIONS::UPDATE(bool on) {
    update_ = on;
    if (on) move_ = freshen_ = false;
    return on;
}

bool QOZADDOPTIONS::DISKSPAN(bool on) {
    diskSpan_ = on;
    if (on)
        freshen_ = update_ = false;
    else
        diskSpanErase_ = false;
    return on;
}

bool QOZADDOPTIONS::DISKSPANERASE(bool on) {
    diskSpanErase_ = on;
    if (on) DISKSPAN(true);
    return on;
}

bool QOZADDOPTIONS::DIRNAMES(bool on) {
    dirNames_ = on;
    if (!on) separateDirs_ = false;
    return on;
}

bool QOZADDOPTIONS::SEPARATEDIRS(bool on) {
    separateDirs_ = on;
    if (on) dirNames_ = true;
    return on;
}

}  // namespace vyr::maintenance
