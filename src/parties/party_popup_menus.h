#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "parties/party_side.h"
#include "runtime/value.h"

namespace vyr::parties {

// The notes of a party as pop-up menu lines: each memo line (lines end with
// CR LF) split into words at blanks; words, each followed by a blank, fill a
// menu line until it grows longer than 40 characters, which ends it; what
// is left of a memo line makes a last, shorter menu line.
std::vector<std::string> notesMenuLines(std::string_view notes);

// The new-record menu of a party list: an item array for LANZAMENU (from
// option 5750) and, per option k, its entry: the record array of an
// operation type of the side's kind {record number, TIPO, NUMERO, TEXTO,
// CUENTA, PORDEFECTO, IVA} or the one-element action codes below.
struct NewRecordMenu {
    enum Code {
        kStoredAccount = -1,  // occasional party without data, stored account
        kChosenAccount = -2,  // occasional party without data, account chosen now
        kRegister = -3,       // register an occasional party with its data
        kCopy = -4,           // copy of the current party
        kTypes = -5,          // edit the party types
    };
    runtime::Array items;
    std::vector<runtime::Array> entries;
};

// CPMENUNUEVOLANZA's menu for kind "C" or "P": one item "Tipo <text> (<account
// prefix>)" per party type in text order, every type flagged as default
// first (all of them, in text order); a kind without types offers the type
// of the company's plan instead ("Tipo Clientes (430)", an entry of record
// number 0) or, without a plan, a greyed item naming the missing type and
// where it is made (an entry {0}, which makes nothing); then the
// "Ocasional" submenu (its first
// two items greyed in a maintenance list), "Copia del actual" and
// "Modificación de tipos". The entries become the program's new-record entry
// list (CPMENUNUEVORESULTADO).
NewRecordMenu CPMENUNUEVOMENU(char kind, bool maintenance);
// Entry k (from 1) of the last new-record menu built; {0} outside it.
runtime::Array CPMENUNUEVORESULTADO(int k);

// Appends a registered occasional party (name, NIF, account) with the next
// number of its table, under the company write lock. The new NUMERO, or 0
// when the lock was refused or the table is read-only.
int registerOccasionalParty(data::JSERVER& table, const std::string& name, const std::string& nif,
                            const std::string& account);

}  // namespace vyr::parties
