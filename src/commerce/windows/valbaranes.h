#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commerce/document_totals.h"
#include "printing/windows/xdlv.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

// VALBARANES: the list of the documents of one kind: number, date, party,
// lines, amount, the invoices of a delivery note, the ticked flag, notes,
// base, VAT and IRPF of each document (totalled once per row), the
// supplier's note number on received notes and the mark. New, edit and
// delete open the document editor and the deletion rules; "Otros": 1 show
// all, 2 renumbering, 3 and 4 the transfer between companies (an import
// recounts the stock when the lock was granted), 5 and 6 the display
// decimals of quantities and prices, 7 the maximum text width of lines, 8
// the number of lines of the editor's grid, 9 "Borrar todos los registros
// activos", then the marks.
class VALBARANES : public printing::XDLV {
public:
    VALBARANES(ui::ListSource& source, data::JSERVER& documents, const std::string& kind);
    ~VALBARANES() override;

    static std::shared_ptr<ui::GridDefinitions> columns(const std::string& kind);
    static runtime::Array otrosMenu();

    unsigned declaredGridHooks() const override { return SiEditamos; }
    runtime::Value COLUMNA(runtime::Symbol key) override;
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;

private:
    void refresh();

    data::JSERVER& documents_;
    std::string kind_;
    int table_;
    DocumentTotalsCache totals_;
};

// The list window of one kind as EDICIONALBFACT shows it.
class DocumentList {
public:
    DocumentList(QWidget* owner, const std::string& kind);
    VALBARANES& logic() { return logic_; }
    ui::JDLV& window() { return window_; }

private:
    data::JSERVER& documents_;
    ui::TableListSource source_;
    VALBARANES logic_;
    ui::JDLV window_;
};

// EDICIONALBFACT: the list of the documents of `kind` until it closes.
void EDICIONALBFACT(QWidget* owner, const std::string& kind);

}  // namespace vyr::commerce
