#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/file_pickers.h"
#include "printing/jprint.h"
#include "printing/report_layout.h"
#include "printing/report_session.h"
#include "printing/windows/vvisordlg.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;

namespace vyr::data {
class FREPFORM;
}
namespace vyr::ui {
class JTOOLBAR;
}

namespace vyr::printing {

// The report window of a list: the columns to print, chosen and ordered by
// the user, the page orientation and the totals line, the report's saved
// formats, and the outputs (preview, printer, PDF, DBF and CSV). It moves
// values between its controls and a ReportSession and calls the print
// engine; it holds no report rules of its own.
class VFORMREPORT : public QDialog, public DeferredPageOwner {
public:
    // Toolbar commands.
    static constexpr int kTerminar = 1;
    static constexpr int kVistaPrevia = 2;
    static constexpr int kImprimir = 3;
    static constexpr int kVerTotales = 4;
    static constexpr int kExportar = 5;
    static constexpr int kFormatos = 6;
    static constexpr int kNuevaColumna = 7;
    static constexpr int kOtros = 8;

    // Export kinds, in the order "Exportar" offers them.
    enum class ExportKind { Pdf = 0, Dbf = 1, Csv = 2 };

    // The save dialog of the exports: title, filters, initial name; the chosen
    // stored path or "" when cancelled. Tests install their own.
    using FileChooser = std::function<std::string(
        const std::string& title, const common::FileFilters& filters, const std::string& name)>;
    static FileChooser installFileChooser(FileChooser chooser);
    // The printer choice of "Imprimir" (the printer set-up dialog by default):
    // false when the user cancels. Tests install their own.
    using PrinterSetup = std::function<bool(QWidget* owner, JPRINTEXTRA& destination)>;
    static PrinterSetup installPrinterSetup(PrinterSetup setup);

    explicit VFORMREPORT(const ReportRequest& request, QWidget* parent = nullptr);
    ~VFORMREPORT() override;

    ReportSession& session() { return session_; }
    ui::JTOOLBAR* toolbar() const { return toolbar_; }

    // Runs a toolbar command; false for "Terminar" (the window closes).
    bool COMANDO(int command);

    // The shared format table, created when missing.
    static std::unique_ptr<data::FREPFORM> ABREREPFORM();
    // Saves the present choice as `name`: over the saved format `record`, or
    // as a new one. Answers the record written.
    std::optional<std::uint32_t> FORMATOSGRABAR(const std::string& name,
                                                std::optional<std::uint32_t> record = {});
    // Applies the saved format at `index` of the formats list (0 is none).
    void chooseFormat(int index);

    void VISTAPREVIA();
    void IMPRIMIR();
    void VERTOTALES();
    void EXPORTAR();
    void FORMATOS();
    // Asks for the caption and the formula of a calculated column and adds
    // it, printed last; a formula that does not compile is shown and refused.
    void NUEVACOLUMNA();
    // Opens the list of the report page templates (sheets of kind "00" of
    // the common formats folder) to create, copy, edit or delete them.
    void OTROS();
    // Writes the export of `kind` into `file`; false after telling the user
    // why when it fails.
    bool exportTo(ExportKind kind, const std::string& file);

    // The memo of page `page` of the report being previewed: the preview's
    // pages are produced as it reaches them.
    std::string IMP_HOJADIFERIDA(VVISORDLG& preview, int page, bool forPrinting) override;

private:
    void buildControls();
    void fillColumns();
    void fillFormats(std::optional<std::uint32_t> select = {});
    // Reads the column choice, orientation and totals switch into the session.
    void readChoice();
    void moveCurrent(int step);
    // A new pass laid out with today's date, kept for the pending pages.
    const ReportLayout& newLayout();
    std::string exportPdf(const std::filesystem::path& file);

    ReportSession session_;
    ui::JTOOLBAR* toolbar_ = nullptr;
    QListWidget* columns_ = nullptr;
    QComboBox* formats_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QCheckBox* totals_ = nullptr;
    std::vector<SavedFormat> saved_;
    ReportLayout layout_;
};

// Installs the report window as the one JFORMREPORT opens (modally).
void installReportWindowForms();

}  // namespace vyr::printing
