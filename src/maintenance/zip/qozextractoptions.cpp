#include "maintenance/zip/qozextractoptions.h"

namespace vyr::maintenance {

bool QOZEXTRACTOPTIONS::UPDATE(bool on) {
    update_ = on;
    if (on) freshen_ = test_ = false;
    return on;
}

bool QOZEXTRACTOPTIONS::FRESHEN(bool on) {
    freshen_ = on;
    if (on) update_ = test_ = false;
    return on;
}

bool(QOZEXTRACTOPTIONS::TEST)(bool on) {
    test_ = on;
    if (on) freshen_ = update_ = false;
    return on;
}

}  // namespace vyr::maintenance
