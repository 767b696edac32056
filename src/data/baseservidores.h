#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dochtm.h"
#include "core/table_registry.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"

namespace vyr::data {

// What the registry knows of a numbered table without opening it.
struct TableDefinition {
    std::string className;  // the table class, "FEMITIDAS"
    std::string title;      // translated when registered
    std::string fileName;   // base name without folder or extension, "Emi"
};

// The mechanics of the table registry, knowing no table: numbered
// definitions, the table objects opened on first use and kept, exclusive
// reopens, closing, saving and restoring the positions of all open tables,
// the company write lock over the open tables, the set of tables written
// since the last unlock, control files of tables held exclusively, and the
// maintenance over every registered table.
//
// Tables live in the company folder (CompanyContext::PATH). A missing table
// file is first replaced by the empty model of the data root's "Modelos/"
// folder, after telling the user. The registry owns its table objects;
// pointers it hands out stay valid until the slot is closed (DBFCIERRA,
// CERRAR, X, ZAP) or the registry is destroyed.
class BASESERVIDORES : public core::TableRegistry {
public:
    BASESERVIDORES();
    ~BASESERVIDORES() override;
    BASESERVIDORES(const BASESERVIDORES&) = delete;
    BASESERVIDORES& operator=(const BASESERVIDORES&) = delete;

    // Records the definition of number n (n >= 1); a second registration
    // replaces the definition and leaves an open table in its slot.
    BASESERVIDORES& REGISTRAR(int n, std::string className, std::string title,
                              std::string fileName);

    // The table of number n, opened first when its slot is empty or holds a
    // closed object, with `order` set when it is not 0. An open table is
    // returned as its last user left it.
    JSERVER* N(int n, int order = 0);
    template <class T>
    T* N(int n, int order = 0) {
        return dynamic_cast<T*>(N(n, order));
    }
    // Closes the table and reopens it exclusively (the driver's default open
    // mode is restored afterwards), with `order` set when it is not 0.
    JSERVER* X(int n, int order = 0);
    // Opens table n into its slot (the model copy when its file is missing).
    void ABRIR(int n);
    // When the file of table n is missing from `folder` (not empty): tells
    // the user ("No existe el fichero <title>", then that an empty one is
    // taken from the models) and copies the data root's empty model of it
    // (".dbf", ".fpt", ".cdx") there, leaving the copies' outcome to the
    // opening that follows. True when the file was missing.
    bool restoreMissingFile(int n, const std::string& folder) const;
    // Closes table n, if open, and empties its slot. Closing writes what
    // the table still held; one written under the company write lock is
    // still counted as written at the unlock.
    void DBFCIERRA(int n);
    // Code that keeps the object of table n between calls (a job that takes
    // its tables once and uses them to its end) holds it: closeAfterReading
    // leaves a held table open. Every HOLD is matched by one RELEASE.
    void HOLD(int n);
    void RELEASE(int n);
    // Closes table n after a reading that need not keep it open, so that
    // its next use opens it again. A table that is held, open under the
    // company write lock or carrying writes not yet committed stays open:
    // its object is still someone's, or its writes are still to be
    // committed and counted at the unlock.
    void closeAfterReading(int n);
    // closeAfterReading for the holder of the company write lock, closing
    // what its own job took while it holds the lock: a held table or one
    // carrying writes not yet committed still stays open, for the unlock to
    // commit and count them.
    void closeAfterLockedReading(int n);
    // DBFCIERRA of every number; the definitions stay.
    void CERRAR() override;
    // X, then removes every record; the table stays open exclusively.
    JSERVER* ZAP(int n);
    // The slot holds an open table.
    bool SIABIERTO(int n) const;

    int NUMDBFS() const { return static_cast<int>(ADEFINICIONES.size()); }
    // "" for a number without a definition.
    std::string TITFICHERO(int n) const;
    std::string NOMFICHERO(int n) const;
    // The class name less its first letter ("FEMITIDAS" gives "EMITIDAS").
    std::string QUEFICHERO(int n) const;
    const TableDefinition* definition(int n) const;

    // Tables opened from now on are read-only. The company's read-only mark
    // and a read-only user make them read-only whatever this switch says;
    // both are read at each open, so they apply as soon as they exist.
    void SOLOLECTURA(bool readOnly) { LLECTURA = readOnly; }
    // Whether a table opened now is read-only.
    bool readOnlyNow() const;

    // Saves the positions of every open table; RECUPERAPOSICIONES restores
    // them (no nesting: a second save replaces the first).
    void MARCAPOSICIONES();
    void RECUPERAPOSICIONES();
    void SUSPENDNOTIFICATION();
    void RESETNOTIFICATION() {}

    // The company write lock over the open tables: LOCK switches them to the
    // stable mode when the old lock mode is on and rereads their records;
    // UNLOCK commits the written ones, clears their written flags, returns
    // every table to mode 1 and releases their locks.
    void LOCK() override;
    void UNLOCK() override;
    // Tables written since the last unlock: the open ones carrying writes
    // and those closed under the lock after writing.
    bool SISEHAGRABADO() override;
    // The numbers of the tables SISEHAGRABADO counts as the 9-character flag
    // text.
    std::string L64() override;
    // The titles of the tables in a flag text, in ascending number, each
    // followed by "," but that of the set's last number; numbers beyond the
    // registry are left out.
    std::string L64EXT(std::string_view text) const;
    // A plain JSERVER over `file`, with its retries and question.
    std::unique_ptr<dbf::DBSERVER> openTable(const std::filesystem::path& file,
                                             bool shared) override;

    // The structure check of every table into `report` (the caller keeps a
    // wait box open). Every table is left closed. One finding per table that
    // reported something.
    std::vector<JSERVER::StructureFault> COMPRUEBAFDTODOS(common::DOCHTM& report);
    // Packs every table and rebuilds its declared orders, each table opened
    // exclusively without control file, then has the company recompute its
    // accounting periods. Every table is left closed. Nothing happens while
    // tables open read-only (readOnlyNow).
    virtual void REORDENATODOS(bool ownWaitBox = true);
    // Control files ("<number>.g") in the company folder: any there, the
    // titles of the registered ones (each followed by CR LF), deleting all.
    bool HAYMALCERRADOS() const;
    std::string LISTAMALCERRADOS() const;
    void BORRAMALCERRADOS() const;

protected:
    // Creates the table object of a definition, opening its file. The
    // default asks the table classes' factory; an unknown class is an error.
    virtual std::unique_ptr<JSERVER> NEWTABLE(const TableDefinition& definition);

    std::vector<std::unique_ptr<JSERVER>> ASERVIDORES;
    std::vector<std::optional<TableDefinition>> ADEFINICIONES;
    std::unique_ptr<MARCAPOSICION> OMARCAS;
    bool LCONTROL = true;
    bool LLECTURA = false;
    bool LBLOQUEO = false;
    // Per number (index n - 1): how many holds are on the table.
    std::vector<int> AHOLDS;
    // Numbers of the tables written under the company write lock and closed
    // before its unlock, which counts them with the open written ones.
    std::vector<int> ACERRADASESCRITAS;

private:
    JSERVER* slot(int n) const;
    std::vector<std::string> controlFiles() const;
};

}  // namespace vyr::data
