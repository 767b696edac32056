#pragma once

#include <vector>

#include "maintenance/copseguridad.h"
#include "platform/window_handle.h"
#include "ui/windows/jddw.h"

class QTreeWidget;

namespace vyr::maintenance {

// The selection window of a full backup (mode 1) or of a restore (mode 2):
// the items in a list with check boxes, and the toolbar's "Copiar" or
// "Recuperar", "Cancelar", "Todo", "Nada" and, for a copy, "Ubicación".
// Its accept runs the copy or the restore on the engine that opened it and
// the window closes.
class VSEGURIDAD : public ui::JDDWSINRED {
public:
    enum Tool { Run = 100, Cancel = 101, All = 102, None = 103, Place = 104 };

    VSEGURIDAD(QWidget* owner, COPSEGURIDAD& engine);

    // Sets the window up (its layout key, toolbar and help topic) and
    // fills the list: mode 1 the items offered for a copy; mode 2 the items
    // of the backup set read, its archive size and the control table's date.
    void SETUP2(int mode, long long size = 0);
    // The rows with the ticks the list shows.
    std::vector<BackupRow> rows() const;
    // False only once the copy or the restore ran to completion.
    bool SICANCELADO() const { return cancelled_; }

protected:
    void TOOLS(int command) override;
    bool GRABADATOS_() override;

private:
    QTreeWidget* list() const;
    void tickAll(bool ticked);
    void runOnceThisCommandEnds(int command);

    COPSEGURIDAD& engine_;
    std::vector<BackupRow> data_;
    int mode_ = 1;
    long long size_ = 0;
    bool cancelled_ = true;
};

// The main window's backup commands: a full backup (true when it was made)
// and the restore of a full backup, from the stored destination or always
// asking for the folder (true when it was restored).
bool COPIA(platform::WindowHandle owner);
bool RECUPERA(platform::WindowHandle owner, bool useDestination);

}  // namespace vyr::maintenance
