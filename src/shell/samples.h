#pragma once

#include <string>
#include <vector>

#include "shell/shell_host.h"

namespace vyr::shell {

// The model company "base" every new company is copied from, and the sample
// companies shipped with the program ("Ejemplos/Ejemplos.txt" and its
// archives "Ejemplos/GGII.zip"). Sample companies are numbered 1000 minus
// their group's number (group 1 is company 999) and their folders are
// "VYR" and those three digits.

struct SampleItem {
    int number = 0;
    std::string text;
};
struct SampleGroup {
    int number = 0;
    std::string text;
    std::vector<SampleItem> items;
};

// The groups of the sample list: per line (CR LF, empty ones skipped)
// characters 1-2 the group, 3-4 the item, the text from 5; item 0 opens a
// group, any other item joins the group at the position its group number
// gives. Empty when the file is missing or holds no group.
std::vector<SampleGroup> EJEMPLOSLISTA();

// 19131: the samples as a pop-up menu, one submenu per group, commands 19600
// onwards (at most 51 entries); "No existen ejemplos" without any.
void EJEMPLOSELEGIR(const ShellHost& shell);
// Commands 19600 to 19650 (`option` = command - 19599, counted over every
// item of every group): creates or resets the sample company of the chosen
// item's group from the empty models, restores the archives of the items up
// to the chosen one, opens it and regenerates all its files.
void EJEMPLOSACTIVAR(const ShellHost& shell, int option);
// 19130: after asking, removes every company numbered above 950 from the
// company list and deletes the folders named "VYR" and three digits above
// 950 (the test copy 950 stays). Only while no other instance is connected.
void EJEMPLOSBORRAR();
// 19100: opens the model company in the main window as company 0, after its
// reindex and entry regeneration markers ("reindex.dat", "regen.dat") have
// their work done; nothing for a model company of an older data version.
void EDITARBASE(const ShellHost& shell);
// 19102: after asking, copies every file of the models folder into the model
// company, which is created when missing. Ends with the reset.
void REHACERBASE(const ShellHost& shell);

}  // namespace vyr::shell
