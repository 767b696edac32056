#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/master_import.h"
#include "ui/windows/jddw.h"

class QTreeWidget;

namespace vyr::exchange {

// "Importación de datos de otras empresas" (dialog "vImporta"): the records
// of one master table of another company, the model company, the standard
// models or the shared folder, listed with check boxes; accepting copies the
// ticked ones into the open company (MasterImport) inside the company write
// lock and tells what was copied and what was left out.
class VIMPORTA : public ui::JDDW {
public:
    explicit VIMPORTA(QWidget* owner);

    // The caption "Importación de %1" with `title`, the table `kind` and the
    // record kind `type`; no source yet and an empty list. For reports and
    // sheet formats kept in the company's own folder the source buttons are
    // "Base" and "Común", else "Empresa base".
    void SETUP2(const std::string& title, int kind, const std::string& type);

    // The source buttons.
    void EMPRESA();
    void BASE();
    void MODELOS();
    void MODCOMUN();
    // Ticks / unticks every entry.
    void TODO();
    void NADA();

    QTreeWidget* list() const;
    const std::vector<MasterImportEntry>& entries() const { return entries_; }
    // The report of the last copy.
    const MasterImportReport& report() const { return report_; }

protected:
    bool GRABADATOS_() override;
    void POSTINIT() override;

private:
    void choose(int source, const std::string& name);
    void ESCRIBELV();

    std::unique_ptr<MasterImport> import_;
    std::vector<MasterImportEntry> entries_;
    MasterImportReport report_;
};

// IMPORTATIPOS: the dialog over `owner` for table `kind` (a registry
// number) titled `title`, with the record kind `type` (empty where the
// table has none), shown modally.
void IMPORTATIPOS(QWidget* owner, const std::string& title, int kind, const std::string& type);

// Gives the lists of the chart, templates, VAT, operation and reference
// types and reports their "Otros" import from another company.
void installMasterImport();

}  // namespace vyr::exchange
