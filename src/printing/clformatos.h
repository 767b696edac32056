#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "platform/window_handle.h"
#include "printing/document_formats.h"
#include "printing/format_store.h"
#include "printing/formatohoja.h"
#include "printing/jprint.h"
#include "runtime/value.h"

namespace vyr::printing {

// One stored document format: its record number in its scope's table and its
// fields.
struct FormatRecord {
    std::uint32_t record = 0;
    std::string TIPO;
    int NUMERO = 0;
    std::string TEXTO;
    bool ENBLANCO = false;
    int COPIAS = 0;
    std::string DATOS;
};

struct FormatEntry {
    int scope = kScopeParticular;
    FormatRecord format;
};

// One line of a format's sheet list: sheet number, times (1 once, else
// repeated over the records) and condition (1 always, else only while
// records are left).
struct SheetLine {
    int sheet = 0;
    int times = 1;
    int condition = 1;
};

// One page of a print run: the position of its sheet in the loaded list
// (0-based) and the detail records it shows, blank ones included.
struct PageShare {
    int sheet = 0;
    int records = 0;
    bool always = false;
};

// Shares `records` detail records over the pages of the sheets: a sheet
// printed once takes what one page holds, a repeated one as many pages as
// needed; a sheet printed always appears at least once and, when it comes
// last, carries the last records. Records that still fit nowhere continue on
// further pages of the last sheet with detail rows, so none is dropped.
// `capacities` are the records one page of each sheet holds (0: no detail
// rows).
std::vector<PageShare> REPARTE(int records, const std::vector<int>& capacities,
                               const std::vector<SheetLine>& lines);

// The sheet list and settings of a format memo.
std::vector<SheetLine> formatSheetLines(std::string_view memo);
bool formatPreview(std::string_view memo);
bool formatPrinterSetup(std::string_view memo);
// The stored printer, built from the settings; nothing when none is stored.
// A printer that no longer exists keeps its name: the destination then is
// the default printer at print time.
std::unique_ptr<JPRINTEXTRA> formatPrinter(std::string_view memo);
// The memo of a sheet list and its settings, as the format editor writes it.
std::string formatMemo(const std::vector<SheetLine>& lines, bool preview, bool printerSetup,
                       const JPRINTEXTRA* printer);

// What printing documents needs of the windows: the pop-up menu, the
// printer set-up, the preview, the PDF file and the format editor. The
// windows library installs them; without it menus show nothing, the printer
// is taken as it is, the preview and the PDF print directly, and editing a
// format is not available.
struct DocumentOutput {
    // Shows the menu items over the window, numbered from `first`; answers
    // the command to carry out, 0 when none (or when the window received the
    // command itself).
    std::function<int(platform::WindowHandle, const runtime::Array& items, int first)> menu;
    // The printer set-up dialog; true when confirmed.
    std::function<bool(platform::WindowHandle, JPRINTEXTRA&)> printerSetup;
    // Shows the spool in the preview (modal).
    std::function<void(platform::WindowHandle, const std::string& title, data::JSERVER& spool,
                       JPRINTEXTRA&, bool testView)>
        preview;
    // Writes the spool as a PDF for the PDF pseudo printer.
    std::function<void(platform::WindowHandle, const std::string& title, data::JSERVER& spool,
                       JPRINTEXTRA&)>
        pdf;
    // Edits format `position` (0 new) of `scope`; answers the record to save,
    // nothing when cancelled.
    std::function<std::optional<FormatRecord>(platform::WindowHandle, class DocumentFormats&,
                                              int position, int scope)>
        editFormat;
};
DocumentOutput installDocumentOutput(DocumentOutput output);

// The installed operations, each missing one replaced by its default.
DocumentOutput documentOutput();

// The document formats of one kind for one owner, in their three scopes.
class DocumentFormats : public CLFORMATOS {
public:
    DocumentFormats(std::string kind, std::string title, platform::WindowHandle window,
                    FormatPrintOwner& owner);
    ~DocumentFormats() override;

    const std::string& CTIPO() const { return kind_; }
    FormatPrintOwner& OWNERFM() { return owner_; }
    platform::WindowHandle OWNERW() const { return window_; }
    // The window the menus and messages open over from now on.
    void OWNERW(platform::WindowHandle window) { window_ = window; }

    // Reads the formats of the kind: particular, common, standard, each by
    // name. Within a scope a number below 1, or one a later record already
    // has, is replaced by the first free number above it (up to 1000),
    // written to the table under the company write lock (refused, the next
    // free number is tried); when none is free or the lock is refused for
    // every one the format keeps its number.
    int LEEDOCS();
    void MIRADOCS();
    const std::vector<FormatEntry>& ADOCS();
    int NDOCS() { return static_cast<int>(ADOCS().size()); }
    // Formats outside the standard scope.
    int NBORRABLES();
    // Scope of a 1-based position; 0 outside the list.
    int POSICIONTIPO(int position);
    const FormatRecord& record(int position);

    // The owner's detail fields (an empty label becomes "Etiqueta %1
    // (vacía)") and variables.
    std::vector<CLAPUFORM> ACAPUNTES();
    std::vector<FormatVariable> ACMASVARIABLES();
    // The sheets of a format's list, from its scope; missing sheets are left
    // out with their lines (`kept` receives the lines kept).
    std::vector<std::unique_ptr<FORMATOHOJA>> POSICIONHOJAS(int position,
                                                            const std::vector<SheetLine>& lines,
                                                            std::vector<SheetLine>* kept = nullptr);

    // Writes format `position` (0: a new one in `scope`, numbered above every
    // listed format) under the company write lock; rereads; answers the
    // number of formats, nothing when refused.
    std::optional<int> GRABA(int position, int scope, FormatRecord format);
    // Deletes a format after asking, under the lock of its record; standard
    // formats are refused.
    void BORRA(int position);
    // Stores every sheet of format `position` again as a new sheet of
    // `scope` and answers the memo naming the copies.
    std::string COPIAHOJAS(int position, int scope);

    // The default format of the kind ("FormDef.txt" of the company folder),
    // compared by scope and number; 0 when none.
    int PORDEFECTOPOSICION();
    // Makes format `position` the default, or clears it when it already is.
    void PORDEFECTOGRABA(int position);

    // The print menu's items (with the editing branch when `edit`).
    runtime::Array menuItems(bool edit);
    void PORDEFECTOIMPRIME(const std::string& title) override;
    void MENULANZA(bool all) override;
    void chooseFromMenu(bool all, const std::function<void(int command)>& run) override;
    void MENUEJECUTA(int item, const std::string& title) override;
    // The format position a print entry of the menu stands for; 0 for the
    // other entries.
    int MENUEJECUTANUMIMPRESION(int item);
    // The editing branch's item `item`.
    void MENUEDITA(int item);
    void MENUEDCOPIADE(int scope, int position);
    void MENUEDITAUNO(int position, int scope);

    // One call of a print run: opens a spool when `newSpool`, appends the
    // document's pages, and with `finalCall` sends the spool to its
    // destination and closes it. A batch loads the format's sheets once.
    void IMPRIMEV(int position, bool testView, JPRINTEXTRA* printer, bool newSpool, bool finalCall,
                  const std::string& title);

    // The open spool of a batch (null between runs).
    data::JSERVER* OHOJAS() { return spool_.get(); }

private:
    std::string defaultsFile() const;

    std::string kind_;
    std::string title_;  // the document title of commands chosen in a pop-up
    platform::WindowHandle window_;
    FormatPrintOwner& owner_;
    bool read_ = false;
    std::vector<FormatEntry> docs_;
    std::unique_ptr<data::JSERVER> spool_;
    // The sheets of the batch in progress, loaded by its first call.
    int batchPosition_ = 0;
    std::vector<std::unique_ptr<FORMATOHOJA>> batchSheets_;
    std::vector<SheetLine> batchLines_;
};

// The factory the programs install for the windows that print documents.
void installDocumentFormats();

}  // namespace vyr::printing
