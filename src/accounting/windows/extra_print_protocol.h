#pragma once

#include <functional>
#include <string>
#include <vector>

#include "printing/document_formats.h"

namespace vyr::accounting {

class ExtraEditor;

// The answers of the extra movement editor to the print protocol of its
// document formats (kind "XT"). Every value is a text taken from what the
// editor shows, so an unsaved document prints as it is on screen.
//
// Header variables: FECHA, TEXTO, TASIENTO (the entry type's caption),
// NUMERO (the number field's text), TOTALDEBE and TOTALHABER, the values
// IA_ + letter of the "+ Datos" page while the extras' setting shows it, the
// notes NOTA_0 to NOTA_10 and the account variables CTA_ of the entries page;
// any other name prints 18 plus signs, and so does IA_ without the page. Detail fields: TEXTO,
// CUENTA, TCUENTA, IMPORTE (signed), DEBE, HABER and VENCIMIENTOS of each line.
class ExtraPrintProtocol : public printing::FormatPrintOwner {
public:
    // What the protocol reads of the window besides the editor's rules: the
    // entry type's caption, the number field's text and the entries page's
    // value of an account variable ("CTA_" + code); the "+ Datos" page's
    // value of a letter as edited, empty while the window has no such page.
    struct Window {
        std::function<std::string()> typeCaption;
        std::function<std::string()> numberText;
        std::function<std::string(const std::string& name)> accountVariable;
        std::function<std::string(const std::string& letter)> information;
    };

    ExtraPrintProtocol(ExtraEditor& editor, Window window)
        : editor_(editor), window_(std::move(window)) {}

    // Resets the detail cursor and answers the seven detail fields.
    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    int FMNUMAPUNTES() override;
    // The next detail line: each field shows the line the cursor reaches; a
    // field marked "S" first moves the cursor on; beyond the last line the
    // values are empty.
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    std::string FMVARIABLE(const std::string& name) override;
    // The debit (true) or credit total as amount text (empty when zero).
    std::string FMTOTAL(bool debit) const;

private:
    std::string detailValue(const std::string& field, int line) const;

    ExtraEditor& editor_;
    Window window_;
    int cursor_ = 0;
};

}  // namespace vyr::accounting
