#pragma once

#include <functional>

#include "treasury/movement_print_protocol.h"

namespace vyr::accounting {
class InfoPage;
class VCONTABILIDAD;
}  // namespace vyr::accounting

namespace vyr::treasury {

// The print families an editor's pages answer: IA_ from its "+ Datos" page
// (none without one: the labels defined for the bank movements, each
// value as it stands on the page), CTA_ from its entry page, which
// `showEntry` brings up to date before each answer.
MovementPrintProtocol::PageVariables editorPageVariables(const accounting::InfoPage* information,
                                                         accounting::VCONTABILIDAD& entryPage,
                                                         std::function<void()> showEntry);

}  // namespace vyr::treasury
