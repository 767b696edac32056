/*
 * Runs pack, extract and test jobs on one work archive and names the files those jobs share. The
 * name functions build on workFolder, which is worked out again at each call. EJECUTAZIPTMP checks
 * the archive, hands mode, patterns and report name to a PROCESAZIP, and returns nothing: the
 * outcome is left in the report file. joinPieces builds an archive from its pieces through a
 * neighbouring file.
 */
#include "maintenance/zip_job.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "maintenance/zip/procesazip.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::maintenance {

std::string workFolder() {
    if (const std::optional<std::filesystem::path> shared = platform::findPath(core::CARPETATMP)) {
        try {
            // The closing "/" is needed because callers append file names straight to the result.
            return platform::storedPath(platform::instanceTempFolder(*shared)) + "/";
        } catch (const runtime::Error&) {
            // A folder that takes no private folder still takes the jobs.
        }
    }
    return core::CARPETATMP;
}

std::string workArchive() { return workFolder() + "_vyr.zip"; }
std::string workControl() { return workFolder() + "control.dbf"; }
std::string workErrorReport() { return workFolder() + "ZipError.txt"; }

std::string pieceName(int disk) {
    std::string number = std::to_string(disk);
    // Piece 7 gives "_vyr.007"; a number of three or more digits passes unchanged.
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return "_vyr." + number;
}

void removeWorkFiles() {
    const std::string folder = workFolder();
    for (const std::string& file : {workArchive(), workControl(), workErrorReport()})
        platform::BORRAFICHERO(file);
    for (const platform::DirEntry& piece : platform::listDirectory(folder + "_vyr.???"))
        platform::BORRAFICHERO(folder + piece.name);
}

std::vector<std::string> LEEFICHEROCONTROL(const std::string& file) {
    // The job serves only as a reader here: it gets no owner and no archive name, and EJECUTA is
    // not called.
    PROCESAZIP job(nullptr, std::string());
    job.LEEFICHEROCONTROL(file);
    return job.AFICHEROS();
}

ZipOwner* callerWindow() {
    // One shared object with the default handlers: its window handle is null and it declares no
    // notification, yet its own address is not null.
    static ZipOwner window;
    return &window;
}

bool joinPieces(const std::vector<std::string>& pieces, const std::string& archive) {
    const std::string beside = archive + ".nuevo";
    {
        std::ofstream out(platform::nativePath(beside), std::ios::binary | std::ios::trunc);
        std::vector<char> buffer(32768);
        for (const std::string& piece : pieces) {
            std::ifstream in(platform::nativePath(piece), std::ios::binary);
            while (in && out) {
                in.read(buffer.data(), std::streamsize(buffer.size()));
                out.write(buffer.data(), in.gcount());
            }
            // Reading a piece to its end sets eof, even for an empty piece. One that cannot be
            // opened leaves it unset, so the whole join fails instead of skipping that piece.
            if (!in.eof()) out.setstate(std::ios::failbit);
        }
        // Closing flushes the last bytes, so the check below also sees an error in writing them.
        out.close();
        if (!out) {
            platform::BORRAFICHERO(beside);
            return false;
        }
    }
    platform::BORRAFICHERO(archive);
    return platform::SHRENAME(beside, archive);
}

void EJECUTAZIPTMP(char mode, const std::string& extra, ZipOwner* owner) {
    // The job works relative to the data root (its root folder) rather than
    // by changing the process's current folder.
    mode = runtime::upperChar(mode);
    const std::string archive = workArchive();
    const bool exists = platform::TAMFICHERO(archive) >= 0;
    if (mode != 'C' && !exists) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No existe el fichero comprimido %1"), archive));
        return;
    }
    if (mode == 'C' && exists) platform::BORRAFICHERO(archive);
    PROCESAZIP job(owner, archive);
    job.COMANDO(mode);
    job.EXTRA(extra);
    const std::string report = workErrorReport();
    job.INFORME(report);
    if (!job.SINERRORES()) return;
    // A test takes no patterns from the control table.
    if (mode != 'T') job.LEEFICHEROCONTROL(workControl());
    job.EJECUTA();
    if (!job.jobError().empty()) common::JMEMOWRITE(report, job.jobError());
}

}  // namespace vyr::maintenance
