#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_pickers.h"
#include "output/script_runner.h"
#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::output {

// One row of the runner's parameter table.
struct ParameterRow {
    std::string clase;
    std::string nombre;
    std::string tipo;
    double numero = 0;
    int decimales = 0;
    std::string texto;
};

// The parameter table of the external runner and the mail merge.
//
// The table is a temporary DBF {CLASE C1, NOMBRE C30, TIPO C1, NUMERO N16.4,
// DECIMALES N1, TEXTO C128} created exclusively, owner-only, in the private
// temporary folder of this instance, and deleted after the run (or with the
// object). The runner is the program "exten\bin\exten.exe" of the installed
// program folder (CARPETABIN); it runs only when it passes the allow-list
// check of script_runner.h, with the table's path as its one argument.
//
// A merge is done here, not by the runner: PROCESOINICIO asks for the template
// and the document to make, GRABA writes the keyed values, PROCESOFINAL fills
// the template's "[KEY]" tokens (document_merge.h) and opens the result with
// the desktop's default program. Files are asked through chooseFile
// (file_choice.h).
class XFUSION {
public:
    // Deletes the runner's error log.
    explicit XFUSION(platform::WindowHandle owner = nullptr);
    ~XFUSION();
    XFUSION(const XFUSION&) = delete;
    XFUSION& operator=(const XFUSION&) = delete;

    // Creates a new, empty parameter table (deleting any earlier one of this
    // object). False, after telling the user, when it cannot be created.
    bool CREAFICHERO();
    // Appends one row: with type "C" the value (its text) goes to TEXTO, cut
    // to 128 characters; with any other type a number goes to NUMERO with
    // `decimals`. Does nothing without a table.
    void GRABA(const std::string& clase, const std::string& nombre, const std::string& tipo,
               const runtime::Value& value, int decimals = 0);
    // Appends the common company keys (commonKeys()) with their values.
    void GRABACOMUNES();
    // Closes the table (it stays on disk for the run).
    void CIERRA();

    // Runs the runner on the table under a cancellable wait window showing
    // `message` ("Generando el fichero..." when empty). True when it ran and
    // ended with exit code 0. A refused runner is reported to the user.
    bool LANZAW(const std::string& message);
    // With a file name, deletes INICIALEXP + file, runs as LANZAW and, on
    // success, opens INICIALEXP + file with the desktop; on failure shows
    // "Se ha producido un error generando el fichero %1".
    bool LANZA(const std::string& file);
    // Runs as LANZAW; afterwards an error log with text is shown with "Se ha
    // producido un error en la operación externa que se está ejecutando." and
    // gives false.
    bool LANZADIRECTO();
    // Runs the runner and waits, without a wait window.
    bool EJECUTA();

    // Asks for the template ("Indica el fichero modelo") and the document to
    // make ("Indica el fichero a generar", given the template's extension when
    // it has none) and creates the parameter table. False when cancelled or
    // when the template is not of a kind that merges (told to the user).
    bool PROCESOINICIO();
    // Merges the rows written (and the common keys not written) into the
    // template, writes the document and opens it. False, after telling the
    // user why, when the merge fails.
    bool PROCESOFINAL();
    // Lets the user choose a merged document and opens it.
    bool ABRIRDOCUMENTO();

    // Writes the page "ejemplos\claves.htm" of the program folder: the title,
    // each key with its text and its tokens ("[KEY.k]" for k = 1..columns, or
    // "[KEY]" when columns is 0), the column tokens "[k]" with the header
    // when columns > 0, and the common tokens with `extra` after them; opens
    // it with the desktop and answers its path ("" when it cannot be
    // written).
    std::string NOTEPADCLAVES(const std::string& title,
                              const std::vector<std::pair<std::string, std::string>>& keys,
                              int columns, const std::string& header,
                              const std::vector<std::pair<std::string, std::string>>& extra);

    // The common keys with their descriptions, in order.
    static const std::vector<std::pair<std::string, std::string>>& commonKeys();
    // The value of a common key for the open company.
    static std::string commonValue(const std::string& key);

    // The table's path (empty before CREAFICHERO and after a run).
    const std::filesystem::path& table() const { return table_; }
    // The rows written so far, read back from the table.
    std::vector<ParameterRow> rows();
    // The template and the document of the merge started.
    const std::filesystem::path& templateFile() const { return template_; }
    const std::filesystem::path& documentFile() const { return document_; }

private:
    // Runs the runner on the table (closed first) and deletes the table; a
    // refused runner, or one that cannot start, is told to the user.
    ScriptRun run(const std::string& waitText, bool withWait);
    void removeTable();

    platform::WindowHandle owner_;
    std::filesystem::path table_;
    std::unique_ptr<dbf::DBSERVER> open_;
    std::filesystem::path template_;
    std::filesystem::path document_;
};

// The runner program and its error log inside the program folder.
std::filesystem::path runnerProgram();
std::filesystem::path runnerErrorLog();

}  // namespace vyr::output
