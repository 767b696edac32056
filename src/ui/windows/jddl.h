#pragma once

#include "ui/windows/jddw.h"

namespace vyr::ui {

// The record-edit dialog's command protocol on a plain dialog without a data
// source. Unlike JDDW: its full accelerator table is "MenuJDDL", closing by
// the frame asks nothing and runs no CONTROLALCANCELAR (the cancel command
// still asks), minimising it leaves the main window alone, and the frame's
// buttons stay as the control table gives them.
class JDDL : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

protected:
    const char* ownAcceleratorTable() const override { return "MenuJDDL"; }
    bool closeAsks() const override { return false; }
    bool followsMainWindow() const override { return false; }
};

// A plain dialog without the company write lock.
class JDDLSINRED : public JDDL {
public:
    using JDDL::JDDL;
    bool BLOQUEA() override { return true; }
    void DESBLOQUEA() override {}
};

// A plain dialog that asks before cancelling when SIMENSCANCELAR is on.
class XDDL : public JDDL {
public:
    using JDDL::JDDL;
    void POSTINIT() override;
};

}  // namespace vyr::ui
