#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commerce/document_editor.h"
#include "commerce/document_labels.h"
#include "printing/document_formats.h"
#include "ui/grid_definition.h"

namespace vyr::commerce {

// The document editor's answers to its document formats (kinds "A" + the
// document kind): the header variables FECHA, NUMERO, TOTAL, BASE, IVA,
// SUMAYSIGUE, TOTALFINAL and TOTALMENOSIRPF as the window shows them, the
// party's (CL_, PR_), the totals engine's (IVA_n_, DCTOCOM_n_, DCTOPP_n_,
// AUMENTO_n_, RETENCION_n_, SUPLIDO_n_, IRPF_) and the notes (NOTA_n); any
// other name prints 18 plus signs. The detail lines are the document's lines
// up to the last one holding anything, leaving out the rows not to be
// invoiced ("X") and the line types the format prints as totals: rounding
// always, commercial and prompt-payment discounts and IRPF when the format
// prints their amounts. A document prints as it is on screen, saved or not.
class DocumentPrintProtocol : public printing::FormatPrintOwner {
public:
    // What the protocol reads of the window: the texts of its date, number,
    // totals and notes, and a computed cell of the current line.
    struct Window {
        std::function<std::string()> dateText;
        std::function<std::string()> numberText;
        std::function<std::string()> sumText;
        std::function<std::string()> vatText;
        std::function<std::string()> totalText;
        std::function<std::string()> finalText;
        std::function<std::string()> notes;
        std::function<std::string(const std::string& field)> cell;
        // The kind of the formats in use ("AR" received notes, ...).
        std::function<std::string()> formatKind;
        // The "IA_" variables of the additional information and the value of
        // one letter as edited; unset when the kind keeps none.
        std::function<void(std::vector<printing::FormatVariable>&)> additionalVariables;
        std::function<std::string(const std::string& letter)> additional;
        // The owner of the label counts' dialog.
        platform::WindowHandle owner = nullptr;
    };

    DocumentPrintProtocol(CommercialDocument& document, ui::GridDefinitions columns, Window window);

    // Labels mode (SIETIQUETAS, the "ER" formats): the detail records are
    // the labels of the item lines (IMPETIQUETAS, made when a print counts
    // its records), each printing its line, the bar code as "*" + code +
    // "*".
    void setLabels(bool on) { labelMode_ = on; }
    bool labels() const { return labelMode_; }

    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    void FMCONTROL(const std::vector<std::string>& names) override;
    int FMNUMAPUNTES() override;
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    std::string FMVARIABLE(const std::string& name) override;

private:
    bool leftOut();
    std::string value(const std::string& name);

    CommercialDocument& document_;
    ui::GridDefinitions columns_;
    Window window_;
    std::string leftOutTypes_ = "H";
    bool labelMode_ = false;
    std::unique_ptr<IMPETIQUETAS> labelPrinter_;
};

// The {field, title} pairs of line columns, as the print catalogues take
// them.
std::vector<std::pair<std::string, std::string>> lineColumnTitles(
    const ui::GridDefinitions& columns);

// Gives the invoice formats the columns of delivery-note lines. Called once
// at a program's start, after the parties installed their variables.
void installDocumentFormatVariables();

}  // namespace vyr::commerce
