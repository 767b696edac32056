/*
 * Backs up the ticked data folders into one zip archive, cut into pieces when the destination is a
 * diskette, and restores or tests such a set. COPIADATOS writes a control table, runs the zip job,
 * records the archive's size in the table's first record and puts table and pieces on the
 * destination. On the way back LEECONTROL must come first: it sets destination_ and control_, from
 * which controlSize and LEEDISCOS find and join the pieces. RECUPERADATOS then tests the joined
 * archive, extracts it and brings version markers and company list into line. The stages share
 * fixed work files for control table, archive and error report.
 */
#include "maintenance/copseguridad.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "common/company_routines.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "dbf/dbserver.h"
#include "maintenance/restore_access.h"
#include "maintenance/zip_job.h"
#include "platform/directory.h"
#include "platform/durable_file.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "platform/zip_archive.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

namespace fs = std::filesystem;

namespace {

// Size of the chunks in which writePiece moves the archive, so that a piece of any length needs
// the same small memory.
constexpr std::size_t kBuffer = 32768;
// Least free room in bytes, measured after the wipe, for acceptDiskette to take a disk; one with
// less is refused and asked for again.
constexpr long long kDisketteRoom = 524288;

std::string digits(long long n) { return std::to_string(n); }

// The diskette drive "A:": a folder whose name merely begins with an "a" is
// a folder.
bool isDiskette(const std::string& destination) {
    // The size test comes first because both characters are read by index. "a:\" and "A:" match;
    // "Avisos\" does not, since its second character is not a colon.
    return destination.size() >= 2 && runtime::upperChar(destination[0]) == 'A' &&
           destination[1] == ':';
}

// An empty file has size 0 and so counts as existing; a negative size is taken as missing.
bool fileExists(const std::string& file) { return platform::TAMFICHERO(file) >= 0; }

// Writes the job's control table: a blank header and one record per ticked
// row; FICHEROS of the header is filled in once the archive's size is known.
// False when a row could not be written (told): the job must not run on a
// control table short of rows.
bool writeControl(const std::vector<BackupRow>& rows) {
    const std::string file = workControl();
    dbf::DBSERVER::DBCREATE(platform::nativePath(file),
                            std::vector<dbf::DbfField>{{"FICHEROS", 'C', 80}, {"NOMBRE", 'C', 80}});
    dbf::DBSERVER table(platform::nativePath(file), false);
    // This first record stays blank for now: writeControlSize fills it in, and controlItems leaves
    // it out when the set is read back.
    if (!core::appendOrTell(table)) return false;
    for (const BackupRow& row : rows) {
        if (!row.ticked) continue;
        if (!core::appendOrTell(table)) return false;
        table.FIELDPUT("FICHEROS", runtime::Value(row.patterns));
        table.FIELDPUT("NOMBRE", runtime::Value(row.label));
    }
    if (!core::commitOrTell(table)) return false;
    table.CLOSE();
    return true;
}

// The archive's size into the control table's header, which a restore
// reads to know how much to ask for; false when not written (told).
bool writeControlSize(long long size) {
    dbf::DBSERVER table(platform::nativePath(workControl()), false);
    // Record 1 is the blank header that writeControl appended before the rows. The size is stored
    // as plain decimal digits, the one form controlSize accepts.
    table.GOTO(1);
    table.FIELDPUT("FICHEROS", runtime::Value(digits(size)));
    if (!core::commitOrTell(table)) return false;
    table.CLOSE();
    return true;
}

bool anyTicked(const std::vector<BackupRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const BackupRow& row) { return row.ticked; });
}

// The presence of the report is itself the sign that a zip job failed; callers show its text to
// the user.
std::optional<std::string> errorReport() { return platform::readWholeFile(workErrorReport()); }

// Copies `count` bytes (fewer at the end of the archive) into a new piece.
// 0 when written, 1 when the archive could not be read, 2 when the piece
// could not be written.
int writePiece(std::ifstream& archive, const std::string& piece, long long count) {
    // A count of 0 skips the loop and leaves an empty piece, which COPIADATOS relies on for a full
    // first disk. With 70000 bytes the loop writes 32768, 32768 and 4464.
    std::ofstream out(platform::nativePath(piece), std::ios::binary | std::ios::trunc);
    if (!out) return 2;
    std::vector<char> buffer(kBuffer);
    while (count > 0) {
        const auto chunk = static_cast<std::streamsize>(std::min<long long>(kBuffer, count));
        archive.read(buffer.data(), chunk);
        // A chunk that comes back short counts as a read failure, so the caller must not ask for
        // more than the archive still holds; COPIADATOS caps the count at size - written.
        if (archive.gcount() != chunk) return 1;
        if (!out.write(buffer.data(), chunk)) return 2;
        count -= chunk;
    }
    // Closing flushes what is still buffered, so a disk that fills up on the last bytes shows in
    // the stream's state only after this call.
    out.close();
    return out ? 0 : 2;
}

// Files written on the destination under a name beside their own, renamed
// over it once the whole set is there; removed when the copy stops.
class PlacedFiles {
public:
    // After a complete finish() the list is empty and nothing is deleted. On an early return from
    // COPIADATOS the ".nuevo" files still listed are removed, while files already renamed stay.
    ~PlacedFiles() {
        for (const auto& [beside, name] : files_) platform::BORRAFICHERO(beside);
    }
    // Copies source to name + ".nuevo", leaving a file already called name untouched until
    // finish(). A failed copy is cleaned up here because it never enters the list.
    bool place(const std::string& source, const std::string& name) {
        const std::string beside = name + ".nuevo";
        if (!platform::COPIAFICHERO(source, beside)) {
            platform::BORRAFICHERO(beside);
            return false;
        }
        files_.emplace_back(beside, name);
        return true;
    }
    // Pieces first, the control table (placed first) last: a reader never
    // finds a new control table over old pieces.
    bool finish() {
        // The empty case must leave before the rotation, which needs a first element. It arises at
        // the end of a diskette set, whose files were all finished disk by disk.
        if (files_.empty()) return true;
        // Moves the first entry to the end: control, piece 1 becomes piece 1, control. On later
        // diskettes the list holds a single piece and the rotation changes nothing.
        std::rotate(files_.begin(), files_.begin() + 1, files_.end());
        for (const auto& [beside, name] : files_) {
            if (fileExists(name)) platform::BORRAFICHERO(name);
            if (!platform::SHRENAME(beside, name)) return false;
        }
        files_.clear();
        return true;
    }

private:
    std::vector<std::pair<std::string, std::string>> files_;
};

// Asks for disk `disk` of a diskette set until one with room is in the drive;
// the room, or nothing when the user answered "No".
std::optional<long long> acceptDiskette(int disk, const std::string& destination) {
    // Holds the reason the last disk was refused, shown above the next request. Each turn assigns
    // it afresh, so old reasons don't pile up.
    std::string prefix;
    for (;;) {
        if (!core::PREGUNTA(prefix + core::_2(core::TRADUCE_("Pon el disco %1 en la disquetera "
                                                             "%2%nSe borrará toda la información "
                                                             "que contenga."),
                                              digits(disk), destination)))
            return std::nullopt;
        // The write test is made before the wipe and again after it, since the room is worth
        // measuring only on a disk that still takes writes. The user's "yes" above is the sole
        // consent asked for erasing the disk.
        if (platform::DISCOSINPROTECCION(destination)) {
            core::MENSESPERA(core::TRADUCE_("Borrando datos del disquette"));
            platform::BORRADISCOA();
            core::FINMENSESPERA();
            if (platform::DISCOSINPROTECCION(destination)) {
                const long long room = ESPACIOLIBRE(destination);
                if (room >= kDisketteRoom) return room;
                prefix =
                    core::_1(
                        core::TRADUCE_("Este disco tiene demasiado poco espacio libre : %1 bytes"),
                        digits(room)) +
                    "\r\n";
            } else {
                prefix = core::TRADUCE_("No se puede escribir en la disquetera") + "\r\n";
            }
        } else {
            prefix = core::TRADUCE_("No está preparada la disquetera") + "\r\n";
        }
        // Reached by all three refusals, so each gets the same "ERROR : " lead; an accepted disk
        // has already returned.
        prefix = core::TRADUCE_("ERROR") + " : " + prefix;
    }
}

// Closes the wait message before the error is shown, so callers can come here with one still open.
void copyError(const std::string& destination) {
    core::FINMENSESPERA();
    core::MUESTRAERROR(
        core::_1(core::TRADUCE_("Error al escribir en %1 el fichero con los datos comprimidos"),
                 destination));
}

}  // namespace

// drive_ holds the diskette operations as three functions: recognise the drive, get a disk
// accepted, and measure the room left once the control table is on it. COPIADATOS reaches the
// drive through them, not by calling the helpers directly.
COPSEGURIDAD::COPSEGURIDAD()
    : drive_{isDiskette, acceptDiskette, [](const std::string& destination) {
                 // Cuts the destination down to the drive itself, so "a:\" is measured as "A:".
                 return ESPACIOLIBRE(runtime::upper(destination.substr(0, 2)));
             }} {
    refreshDestination();
    // COPIADATOS judges the zip job by the size of this file, so an archive left over from earlier
    // work must not be there to be mistaken for a new one.
    platform::BORRAFICHERO(workArchive());
    const std::string work = workFolder();
    for (const platform::DirEntry& file : platform::listDirectory(work + "*.*", "HS"))
        platform::QUITAATRIBUTOS(work + file.name);
}

void COPSEGURIDAD::refreshDestination() { destination_ = DESTINOCOPIAS(); }

// Builds the list offered for backup: one row per company, then base data, parameters, and images
// and receipts if present. The "[number] name" label is more than display text, because
// COMPRUEBAEMPRESAS reads number and name back out of it after a restore.
std::vector<BackupRow> COPSEGURIDAD::copyRows() const {
    std::vector<BackupRow> rows;
    data::FEMPRESAS list;
    for (list.GOTOP(); !list.EOF_(); list.SKIP(1)) {
        const int number = int(list.NUMERO());
        // Deleted records and those without a positive number have no company folder to copy.
        if (list.DELETED() || number <= 0) continue;
        const std::string folder = common::DIREMPRESA(number);
        // The patterns form one text separated by blanks, which unsafePatterns splits again. The
        // last field is the initial tick: companies marked HISTORICO start unticked.
        rows.push_back({folder + "\\*.dbf " + folder + "\\*.fpt " + folder + "\\*.dat",
                        "[" + digits(number) + "] " + std::string(runtime::rtrim(list.NOMBRE())),
                        !list.HISTORICO()});
    }
    list.CLOSE();
    // Labels of the general rows start with "*" and not "[", which keeps them out of the company
    // check after a restore.
    rows.push_back(
        {"base\\*.dbf base\\*.fpt base\\*.dat", "* " + core::TRADUCE_("DATOS BASE"), true});
    rows.push_back(
        {"comun\\*.dbf comun\\*.fpt comun\\*.dat", "* " + core::TRADUCE_("PARAMETROS"), true});
    // Images, like the receipts below, are offered only when found and start unticked, so the user
    // has to choose them.
    if (HAYIMAGENES())
        rows.push_back(
            {"fotos\\*.* fotos\\cli\\*.* fotos\\prov\\*.* fotos\\art\\*.* fotos\\form\\*.*",
             "* " + core::TRADUCE_("IMAGENES"), false});
    if (platform::EXISTEDIRECTORIO(core::CARPETARAIZ + "Justificantes"))
        rows.push_back({"justificantes\\*.*", "* " + core::TRADUCE_("JUSTIFICANTES"), false});
    return rows;
}

// Returns true only when the control table and every piece stand under their final names; each
// failure has been told to the user, except a "No" to a disk request, which just ends the copy.
bool COPSEGURIDAD::COPIADATOS(const std::vector<BackupRow>& rows) {
    if (!anyTicked(rows)) {
        core::MUESTRAERROR(core::TRADUCE_("No hay nada para copiar"));
        return false;
    }
    if (!writeControl(rows)) return false;
    EJECUTAZIPTMP('C', "");
    const long long size = platform::TAMFICHERO(workArchive());
    // A file the job could not read is missing from the archive: such a set
    // is no backup of what was ticked.
    if (const std::optional<std::string> report = errorReport(); size < 1 || report) {
        core::MUESTRAERROR(
            core::TRADUCE_("No se ha podido generar el fichero de copia de seguridad") +
            (report ? "\r\n" + *report : std::string()));
        return false;
    }
    // The size is known only after the zip job, and must be in the control table before that table
    // is copied to the destination, as a restore reads it from there.
    if (!writeControlSize(size)) return false;
    std::ifstream archive(platform::nativePath(workArchive()), std::ios::binary);
    if (!archive) {
        core::MUESTRAERROR(
            core::TRADUCE_("No se puede leer el fichero comprimido de copia de seguridad"));
        return false;
    }
    const std::string destination = DESTINOCOPIAS();
    const bool diskette = drive_.isDiskette(destination);
    PlacedFiles placed;
    long long written = 0;
    // A folder gets room for the whole archive and ends after one turn. For diskettes, 3000000
    // bytes on disks with 1400000 free give pieces of 1400000, 1400000 and 200000.
    for (int disk = 1; written < size; ++disk) {
        long long room = 0;
        if (diskette) {
            const std::optional<long long> accepted = drive_.accept(disk, destination);
            if (!accepted) return false;
            room = *accepted;
        }
        if (disk == 1) {
            core::MENSESPERA(core::TRADUCE_("Copiando el fichero de control"));
            if (!placed.place(workControl(),
                              destination + "control" + core::VERSIONDATOS + ".dbf")) {
                copyError(destination);
                return false;
            }
            core::FINMENSESPERA();
            // The room accepted earlier was measured before the control table went onto the disk,
            // so a diskette is measured again here.
            room = diskette ? drive_.roomAfterControl(destination) : size;
        }
        core::MENSESPERA(
            core::_1(core::TRADUCE_("Preparando datos a escribir en el disco %1"), digits(disk)));
        const std::string piece = pieceName(disk);
        // A first disk whose room the control table took gets an empty piece
        // and the set goes on on the next; any later disk takes some bytes,
        // or the copy stops unfinished (told, nothing renamed).
        const long long count = std::min(std::max(room, 0LL), size - written);
        // Bytes are still pending whenever the loop runs, so a count of 0 means a disk without
        // room. Stopping here keeps the loop from asking for disks without end.
        if (count == 0 && disk > 1) {
            copyError(destination);
            return false;
        }
        // The piece is built in the work folder first and then copied, so reading the archive and
        // writing to the destination fail separately, each with its own message.
        const int failure = writePiece(archive, workFolder() + piece, count);
        core::FINMENSESPERA();
        if (failure) {
            core::MUESTRAERROR(core::TRADUCE_(failure == 1
                                                  ? "Error al leer el fichero con los datos "
                                                    "comprimidos"
                                                  : "Error al escribir el fichero con los datos "
                                                    "comprimidos"));
            return false;
        }
        written += count;
        core::MENSESPERA(core::_1(core::TRADUCE_("Copiando datos en el disco %1"), digits(disk)));
        // A diskette is finished at once, because it leaves the drive before the next one is
        // written. In a folder the new files wait under their ".nuevo" names until the loop is
        // over.
        if (!placed.place(workFolder() + piece, destination + piece) ||
            (diskette && !placed.finish())) {
            copyError(destination);
            return false;
        }
        core::FINMENSESPERA();
    }
    if (!placed.finish()) {
        copyError(destination);
        return false;
    }
    core::MENSAJE(
        core::TRADUCE_("Realizada la Copia de Seguridad") + "\r\n\r\n" +
        core::TRADUCE_("La comprobación de que es correcta se puede realizar mediante :") + "\r\n" +
        core::TRADUCE_("A través de la opción Test de copia de seguridad"));
    return true;
}

// Picks the control table with the latest date; among equal dates the first one listed wins. When
// there is none, file is left unchanged.
bool COPSEGURIDAD::findControl(const std::string& folder, std::string& file) const {
    const std::vector<platform::DirEntry> tables = platform::listDirectory(folder + "control*.dbf");
    const platform::DirEntry* newest = nullptr;
    for (const platform::DirEntry& table : tables)
        if (!newest || newest->date < table.date) newest = &table;
    if (!newest) return false;
    file = folder + newest->name;
    return true;
}

// Repeats the question until the chosen folder holds a control table or the user cancels. Only a
// folder that passes reaches destination_, and the settings too if useDestination is set. Mode 3
// changes just the wording, from restore to test.
bool COPSEGURIDAD::askFolder(int mode, bool useDestination) {
    const std::string title =
        core::_1(core::TRADUCE_("Carpeta o unidad donde está la copia de seguridad a %1"),
                 core::TRADUCE_(mode == 3 ? "comprobar" : "recuperar"));
    for (;;) {
        const std::optional<std::string> chosen = platform::ui().askFolder(title, destination_);
        if (!chosen || chosen->empty()) return false;
        std::string folder = *chosen;
        // findControl and LEEDISCOS append file names directly to the folder, so it has to end in
        // a separator.
        if (!platform::isPathSeparator(folder.back())) folder += "\\";
        std::string file;
        if (findControl(folder, file)) {
            destination_ = folder;
            if (useDestination) {
                settings::RPARGEN& general = settings::programSettings();
                general.DESTINOCS = folder;
                general.GRABAR();
            }
            return true;
        }
        core::MUESTRAERROR(core::TRADUCE_(
            "La carpeta elegida no tiene una copia de seguridad, reinténtelo de nuevo."));
    }
}

// Finds the set's control table and loads it into control_, returning false if the user cancels or
// the table has no records. control_ is emptied first, so a failed call leaves no rows of an
// earlier set behind.
bool COPSEGURIDAD::LEECONTROL(int mode, bool useDestination) {
    control_.clear();
    refreshDestination();
    if (mode == 3 && isDiskette(destination_) && HAYDISCO(destination_) &&
        !core::PREGUNTA(core::TRADUCE_("Vamos a realizar un test de la copia de seguridad") +
                        "\r\n" +
                        core::TRADUCE_("Inicialmente se necesita que la disquetera esté vacía") +
                        "\r\n\r\n" + core::TRADUCE_("Saque el diskette que está introducido.") +
                        "\r\n" + core::TRADUCE_("¿ Seguimos ?")))
        return false;
    std::string file;
    // With useDestination the stored destination is tried first and the user is asked only if it
    // holds no control table. Without it the user is always asked, and the stored folder merely
    // starts the dialog. The second findControl looks in the folder askFolder has just set.
    if ((!useDestination || !findControl(destination_, file)) &&
        !(askFolder(mode, useDestination) && findControl(destination_, file)))
        return false;
    const std::string name = platform::CNOMFICHERO(file, true);
    // COPIADATOS names the table "control" plus the data version. "control" fills positions 0 to
    // 6, so position 7 is the first character of the version.
    level_ = name.size() >= 8 ? name.substr(7, 1) : "";
    controlDate_ = platform::FECHAFICHERO(file);
    platform::BORRAFICHERO(workControl());
    // Reads a copy in the work folder, and falls back to the original if the copy fails.
    const std::string copy = platform::COPIAFICHERO(file, workControl()) ? workControl() : file;
    platform::QUITAATRIBUTOS(copy);
    dbf::DBSERVER table(platform::nativePath(copy), false, true);
    // Every record is kept in file order, the header included: control_.front() carries the
    // archive's size, and the rows that can be restored follow it.
    for (table.GOTOP(); !table.EOF_(); table.SKIP())
        control_.push_back({std::string(runtime::rtrim(table.FIELDGET("FICHEROS").asString())),
                            std::string(runtime::rtrim(table.FIELDGET("NOMBRE").asString()))});
    table.CLOSE();
    return !control_.empty();
}

// Gives the archive size from the header, such as 1474560 for "1474560", and 0 for a blank text or
// one with anything but digits. LEEDISCOS reads nothing for a size of 0.
long long COPSEGURIDAD::controlSize() const {
    if (control_.empty()) return 0;
    const std::string& text = control_.front().files;
    if (text.empty() || !std::all_of(text.begin(), text.end(), runtime::isDigitChar)) return 0;
    return std::stoll(text);
}

std::vector<ControlRow> COPSEGURIDAD::controlItems() const {
    // Without this test, begin() + 1 would step past the end of an empty list.
    if (control_.empty()) return {};
    return {control_.begin() + 1, control_.end()};
}

// Collects the pieces in disk order until their sizes reach the size given, joins them into the
// work archive and returns how many were read. 0 stands for any failure, a "No" from the user, or
// a size of 0.
int COPSEGURIDAD::LEEDISCOS(long long size) {
    const std::string destination = destination_;
    std::vector<std::string> pieces;
    long long read = 0;
    int disk = 0;
    while (read < size) {
        ++disk;
        const std::string piece = pieceName(disk);
        std::string prefix;
        for (;;) {
            // The first disk is asked for only if none is ready or the one tried lacked the piece;
            // later disks are always asked for. A set in a folder, written as a single piece, thus
            // reads without questions.
            if ((disk > 1 || !prefix.empty() || !HAYDISCO(destination)) &&
                !core::PREGUNTA(prefix +
                                core::_2(core::TRADUCE_("Pon el disco %1 en la disquetera %2"),
                                         digits(disk), destination)))
                return 0;
            if (fileExists(destination + piece)) break;
            prefix = core::TRADUCE_("ERROR") + " : " +
                     core::TRADUCE_("El disco introducido no es el correcto") + "\r\n";
        }
        core::MENSESPERA(core::_1(core::TRADUCE_("Copiando datos del disco %1"), digits(disk)));
        // Each piece is copied off before the next disk is requested, since the join needs them
        // all at the same time.
        const std::string copy = workFolder() + piece;
        const bool copied = platform::COPIAFICHERO(destination + piece, copy);
        core::FINMENSESPERA();
        const long long bytes = copied ? platform::TAMFICHERO(copy) : 0;
        if (bytes <= 0) {
            core::MUESTRAERROR(core::TRADUCE_(
                "Error al leer de la disquetera el fichero con los datos comprimidos"));
            return 0;
        }
        read += bytes;
        pieces.push_back(copy);
    }
    if (disk == 0) return 0;
    if (!joinPieces(pieces, workArchive())) {
        core::MUESTRAERROR(
            core::TRADUCE_("No se puede leer el fichero comprimido de copia de seguridad"));
        return 0;
    }
    return disk;
}

std::vector<BackupRow> COPSEGURIDAD::restoreRows(const std::vector<ControlRow>& items) {
    std::vector<BackupRow> rows;
    for (const ControlRow& item : items) {
        // Rows of current sets name a folder, as in "base\*.dbf". A row without a backslash comes
        // from an older layout, so it starts unticked and the user is warned what ticking it
        // brings back.
        const bool current = item.files.find('\\') != std::string::npos;
        rows.push_back({item.files, item.name, current});
        if (!current)
            core::MUESTRAERROR(core::TRADUCE_(
                "Esta copia de seguridad, contiene datos de una versión antigua del "
                "programa,%nesto supone que si marca para restaurar la línea de Parámetros, "
                "restaurará todos los datos contenidos en el disco de Copia de Seguridad(este es "
                "un problema que se ha corregido en la versión actual)"));
    }
    return rows;
}

// Restores the ticked rows of the set that LEECONTROL opened. The order matters: checks and
// questions first, then a full test of the archive, and only then changes to the data folders.
bool COPSEGURIDAD::RECUPERADATOS(const std::vector<BackupRow>& rows, long long size) {
    if (!anyTicked(rows)) {
        core::MUESTRAERROR(core::TRADUCE_("No hay nada para recuperar"));
        return false;
    }
    // Every folder the set names is checked before any file is touched.
    for (const BackupRow& row : rows)
        if (const std::string why = unsafePatterns(row.patterns); !why.empty()) {
            core::MUESTRAERROR(
                core::TRADUCE_("Error al recuperar la copia de seguridad") + "\r\n" +
                core::_1(core::TRADUCE_("La copia de seguridad no es segura: %1"), why));
            return false;
        }
    // Lives until the function returns, so the access it obtained covers the test, the extraction
    // and the marker and company updates alike.
    RestoreAccess access(RestoreAccess::Scope::WholeDataRoot);
    if (!access.admitted()) return false;
    if (LEEDISCOS(size) == 0) return false;
    // Replaces the work copy left by LEECONTROL with a table of just the ticked rows. The set's
    // own rows are already in memory, so nothing is lost.
    if (!writeControl(rows)) return false;
    const auto failed = [] {
        const std::optional<std::string> report = errorReport();
        if (!report) return false;
        core::MUESTRAERROR(core::TRADUCE_("Error al recuperar la copia de seguridad") + "\r\n" +
                           *report);
        return true;
    };
    // Nothing is touched before the whole archive tested sound.
    EJECUTAZIPTMP('T', "");
    if (failed()) return false;
    // Takes the version marker out of each ticked folder before extraction. If the function leaves
    // before done(), the destructor puts back the markers of folders that did not change.
    RemovedMarkers markers;
    for (const BackupRow& row : rows) {
        // Keeps the text up to the first backslash: "base\*.dbf base\*.fpt" gives "base\". Rows
        // without a folder have no marker to remove.
        const std::size_t cut = row.patterns.find('\\');
        if (row.ticked && cut != std::string::npos)
            markers.remove(core::CARPETARAIZ + row.patterns.substr(0, cut + 1));
    }
    EJECUTAZIPTMP('D', "");
    if (failed()) return false;
    // From here on the folders hold restored data, so the old markers must not come back.
    markers.done();
    for (const BackupRow& row : rows) {
        if (!row.ticked) continue;
        // The first six characters are enough to tell the folder: for "vyr012\*.dbf" they are the
        // whole company folder name. Rows that are neither company nor base data, images included,
        // act on the common folder.
        const std::string head = runtime::upper(row.patterns.substr(0, 6));
        if (head.starts_with("VYR"))
            BORRAVERSIONINDICE(core::CARPETARAIZ + row.patterns.substr(0, 6));
        else if (head.starts_with("BASE"))
            BORRAVERSIONINDICE(core::CARPETARAIZ + "base\\");
        else
            BORRAVERSIONINDICE(core::CARPETACOMUN);
    }
    // The data is already in place, so an incomplete company list changes only the message and not
    // the result.
    if (COMPRUEBAEMPRESAS(rows))
        core::MENSAJE(core::TRADUCE_("Recuperación correcta de la copia de seguridad"));
    else
        core::MUESTRAERROR(core::TRADUCE_(
            "Se ha recuperado la copia de seguridad, pero la lista de empresas no recoge todas "
            "las empresas recuperadas.%nPuede añadirlas en la lista de empresas, desde "
            "Otros-Empresas borradas-Recuperar una."));
    return true;
}

// Adds to the company list the restored companies it lacks, taking number and name from the row's
// label. Returns false if a record could not be written.
bool COPSEGURIDAD::COMPRUEBAEMPRESAS(const std::vector<BackupRow>& rows) {
    data::FEMPRESAS list;
    std::set<int> numbers;
    for (list.GOTOP(); !list.EOF_(); list.SKIP(1))
        if (list.NUMERO() > 0) numbers.insert(int(list.NUMERO()));
    for (const BackupRow& row : rows) {
        if (!row.ticked || !row.label.starts_with("[")) continue;
        const std::size_t close = row.label.find(']');
        if (close == std::string::npos) continue;
        // For "[12] Norte" the bracket closes at position 3, so the two characters from position 1
        // give 12; the name is what follows the bracket, trimmed.
        const int number = int(runtime::val(runtime::alltrim(row.label.substr(1, close - 1))));
        // A company is registered only from the row that restored its folder.
        const std::string folder = common::DIREMPRESA(number) + "\\";
        // The insertion comes last on purpose: a number counts as known only if its row passed the
        // other tests. It also stops a second row with the same number from adding the company
        // twice.
        if (number < 1 || !runtime::upper(row.patterns).starts_with(runtime::upper(folder)) ||
            !numbers.insert(number).second)
            continue;
        if (!core::appendOrTell(list)) return false;
        list.NUMERO(number);
        list.NOMBRE(runtime::alltrim(std::string_view(row.label).substr(close + 1)));
    }
    if (!core::commitOrTell(list)) return false;
    list.CLOSE();
    return true;
}

// Runs the reading half of a restore and the zip test without touching the data folders. The
// folder is always asked for and is not saved in the settings.
void COPSEGURIDAD::TEST() {
    if (!LEECONTROL(3, false)) return;
    if (LEEDISCOS(controlSize()) == 0) return;
    EJECUTAZIPTMP('T', "");
    if (const std::optional<std::string> report = errorReport())
        core::MUESTRAERROR(core::TRADUCE_("Error al comprobar la copia de seguridad") + "\r\n\r\n" +
                           *report);
    else
        core::MENSAJE(core::TRADUCE_("Copia de seguridad correcta"));
    removeWorkFiles();
}

// Returns a message naming the first pattern refused, or an empty text when all are accepted.
// RECUPERADATOS applies it to unticked rows as well.
std::string unsafePatterns(const std::string& patterns) {
    for (const std::string& pattern : common::ADIVPALABRAS(patterns, " ")) {
        // Repeated blanks between patterns can leave empty words, which name nothing.
        if (pattern.empty()) continue;
        std::string stored = pattern;
        for (char& c : stored)
            if (c == '\\') c = '/';
        const std::size_t last = stored.rfind('/');
        // Wildcards are accepted only after the last separator. "fotos\*.*" has its separator at 5
        // and first wildcard at 6, so it passes; "fot*\a.jpg" has them at 4 and 3 and is refused.
        const bool wildFolder = last != std::string::npos && stored.find_first_of("*?") < last;
        if (!platform::isSafeEntryName(stored) || wildFolder)
            return core::_1(core::TRADUCE_("el nombre %1 lleva fuera de la carpeta de datos"),
                            pattern);
    }
    return {};
}

// Gives the configured destination or, if that is blank, the "Copias" folder under the data root,
// created when needed. Callers append file names to the result, so a stored value must end in a
// separator, as both places that save it ensure.
std::string DESTINOCOPIAS() {
    const std::string& stored = settings::programSettings().DESTINOCS;
    if (!runtime::isBlankText(stored)) return stored;
    const std::string folder = core::CARPETARAIZ + "Copias";
    if (!platform::EXISTEDIRECTORIO(folder)) platform::HAZDIRECTORIO(folder);
    return folder + "\\";
}

void CAMBIADESTINOCS() {
    settings::RPARGEN& general = settings::programSettings();
    const std::string destination = DESTINOCOPIAS();
    // Drops the final separator for display, counting on DESTINOCOPIAS to return a path that ends
    // in one.
    const std::string current = destination.substr(0, destination.size() - 1);
    const std::optional<std::string> chosen = platform::ui().askFolder(
        core::_1(core::TRADUCE_("Ubicación de las copias de seguridad ( actualmente = %1 )"),
                 current),
        current);
    // Cancelling leaves the stored destination as it was.
    if (!chosen || chosen->empty()) return;
    std::string folder = *chosen;
    if (!platform::isPathSeparator(folder.back())) folder += "\\";
    general.DESTINOCS = folder;
    general.GRABAR();
}

bool HAYIMAGENES() {
    // These are the same five folders that the images row of copyRows names; a folder added to one
    // list belongs in the other too.
    for (const char* folder : {"fotos", "fotos\\cli", "fotos\\prov", "fotos\\art", "fotos\\form"})
        if (platform::LDIRCONFICHEROS(core::CARPETARAIZ + folder)) return true;
    return false;
}

bool HAYDISCO(const std::string& path) {
    if (path.empty()) return false;
    // A path with no folder part of its own is tested as it stands.
    return platform::EXISTEDIRECTORIO(platform::FILEPATH(path).empty() ? path
                                                                       : platform::FILEPATH(path));
}

long long ESPACIOLIBRE(const std::string& path) {
    const std::string local = platform::nativePath(path);
    if (local.empty()) return 0;
    std::error_code error;
    const fs::space_info space = fs::space(local, error);
    // Uses the space available to this user, which can be less than what is free on the disk. An
    // error gives 0, which acceptDiskette treats as too little room.
    return error ? 0 : static_cast<long long>(space.available);
}

// Deletes the whole marker, whereas BORRAVERSIONINDICE keeps its first character.
void BORRAVERSION(const std::string& folder) {
    platform::BORRAFICHERO(platform::withTrailingSeparator(folder) + "__Version.dat");
}

namespace {

// What tells one file of a folder from another, and whether it changed.
struct FileState {
    // The inode reveals a file replaced by another of the same name and size; the write time, down
    // to nanoseconds, reveals one rewritten in place.
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t writtenSec = 0;
    long writtenNsec = 0;
    bool operator==(const FileState&) const = default;
};

// Maps each name in the folder to its state, without descending into subfolders. A folder that
// can't be opened gives an empty map.
std::map<std::string, FileState> filesOf(const fs::path& folder) {
    std::map<std::string, FileState> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // lstat describes a symbolic link itself and not its target, so a link that is swapped
        // shows up as a change.
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0) continue;
        files[entry.path().filename().string()] = {status.st_ino, status.st_size,
                                                   std::int64_t(status.st_mtim.tv_sec),
                                                   status.st_mtim.tv_nsec};
    }
    return files;
}

}  // namespace

// All that is needed to recreate a deleted marker: path, contents, mode and times, plus the state
// of the folder it was taken from.
struct RemovedMarkers::Removed {
    fs::path marker;
    std::string bytes;
    struct stat status {};
    std::map<std::string, FileState> folder;  // without the marker
};

// Defined here because Removed is a complete type only from this point on.
RemovedMarkers::RemovedMarkers() = default;

void RemovedMarkers::remove(const std::string& folder) {
    const std::string stored = platform::withTrailingSeparator(folder) + "__Version.dat";
    const std::optional<fs::path> marker = platform::resolvePath(stored);
    Removed removed;
    // Contents and status have to be read before the deletion below, as nothing could be recovered
    // afterwards.
    const std::optional<std::string> bytes =
        marker ? platform::readWholeFile(marker->string()) : std::nullopt;
    if (marker && bytes && ::stat(marker->c_str(), &removed.status) == 0) {
        removed.marker = *marker;
        removed.bytes = *bytes;
    }
    BORRAVERSION(folder);
    // A marker that was missing or unreadable is not recorded, so the destructor has nothing to
    // put back for it.
    if (removed.marker.empty()) return;
    // Taken after the deletion, so the picture lacks the marker and can be compared directly with
    // the folder as the destructor finds it.
    removed.folder = filesOf(removed.marker.parent_path());
    removed_.push_back(std::move(removed));
}

RemovedMarkers::~RemovedMarkers() {
    if (done_) return;
    for (const Removed& removed : removed_) {
        std::error_code error;
        // Leaves the folder alone if a marker is there again, even as a dangling link, or if any
        // file was added, removed or changed. The old marker would then vouch for data it doesn't
        // describe.
        if (fs::exists(fs::symlink_status(removed.marker, error)) ||
            filesOf(removed.marker.parent_path()) != removed.folder)
            continue;
        // An exception leaving a destructor would end the program, so the write failure is caught
        // here.
        try {
            platform::replaceFileDurably(removed.marker, removed.bytes, false);
        } catch (const runtime::Error&) {
            continue;  // no marker: the next opening brings the folder up to date
        }
        ::chmod(removed.marker.c_str(), removed.status.st_mode & 07777);
        // utimensat expects the access time first and the modification time second. They are set
        // after the write, which would otherwise leave the present time on the marker.
        const struct timespec times[2] = {removed.status.st_atim, removed.status.st_mtim};
        ::utimensat(AT_FDCWD, removed.marker.c_str(), times, 0);
    }
}

// Cuts the marker to its first character, so "7abc" becomes "7". A folder without a marker is left
// as it is, with none created.
void BORRAVERSIONINDICE(const std::string& folder) {
    const std::string marker = platform::withTrailingSeparator(folder) + "__Version.dat";
    if (const std::optional<std::string> text = platform::readWholeFile(marker))
        common::JMEMOWRITE(marker, text->substr(0, 1));
}

}  // namespace vyr::maintenance
