#pragma once

#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace vyr::invoicing {

class CLJUSTIFICANTES;

// The commands of the attachments' menu count from here: one per attached
// file (it opens), "Añadir" after them, then one per file to take off.
inline constexpr int kJustificantes = 1500;

// The attached documents' menu of files shown as `shown`: one item per
// file, "Añadir", and with files a "Borrar" submenu of them; each item's
// data is its command (from 1501).
void fillAttachmentsMenu(QMenu& menu, const std::vector<std::string>& shown);

// Runs attachments command `command` on `attached`: a file opens, "Añadir"
// opens the file added, "Borrar" takes the file off the list (its file is
// deleted when the record is saved).
void runAttachmentsCommand(CLJUSTIFICANTES& attached, int command);

// The attachments' menu of an editor ("Justificantes") at the cursor, its
// choice run.
void JUSTIFICANTESMENU(QWidget* parent, CLJUSTIFICANTES& attached);

}  // namespace vyr::invoicing
