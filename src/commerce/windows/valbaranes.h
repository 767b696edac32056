#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commerce/document_totals.h"
#include "data/marcaposicion.h"
#include "invoicing/windows/invoice_list_common.h"
#include "printing/report_provider.h"
#include "printing/windows/xdlv.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

// How a document list opens: for maintenance, or to choose documents: those
// ticked in the "Ele" column, in the order ticked, else the one accepted.
enum class DocumentListMode { Edit, Choose };

// VALBARANES: the list of the documents of one kind: number, date, party,
// lines, amount, the invoices of a delivery note, the ticked flag, notes,
// base, VAT and IRPF of each document (totalled once per row), the
// supplier's note number on received notes and the mark. New, edit and
// delete open the document editor and the deletion rules; "Otros": 1 show
// all, 2 renumbering, 3 and 4 the transfer between companies (an import
// recounts the stock when the lock was granted), 5 and 6 the display
// decimals of quantities and prices, 7 the maximum text width of lines, 8
// the number of lines of the editor's grid, 9 "Borrar todos los registros
// activos", then the marks. The search line finds an amount, a date, a
// number or a text in the party's name; the additional information of the
// kind, when shown, is edited in place.
class VALBARANES : public printing::XDLV, public printing::ReportProvider {
public:
    VALBARANES(ui::ListSource& source, data::JSERVER& documents, const std::string& kind,
               DocumentListMode mode = DocumentListMode::Edit);
    ~VALBARANES() override;

    // The grid's columns; `choosing` puts the "Ele" column first.
    static std::shared_ptr<ui::GridDefinitions> columns(const std::string& kind, bool choosing);
    static runtime::Array otrosMenu();
    // The toolbar command of "Marcar" when choosing; past the "Otros"
    // entries so that it runs none of them.
    static constexpr int kMarcarCommand = 5100;

    // AELEGIDOS: the numbers of the documents ticked, in the order ticked.
    const std::vector<double>& AELEGIDOS() const { return chosen_; }
    // MARCAR: "Marcar todos" ticks every document the list shows, in table
    // order; "Desmarcar todos" none; a closed list changes nothing.
    void MARCAR();

    unsigned declaredListHooks() const override {
        return XDLV::declaredListHooks() | Busca | Imprime;
    }
    // The list's own keys and clicks (Enter and a double click open the
    // note) and the cells it edits in place.
    unsigned declaredGridHooks() const override { return XDLV::declaredGridHooks() | SiEditamos; }
    runtime::Value COLUMNA(runtime::Symbol key) override;
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;
    bool BUSCA(const std::string& text) override;
    // IMPRIME: the listed documents through the report window, with the
    // kind's columns, the additional information and the mark.
    void IMPRIME() override;
    // The report's rows: the list's, in its order and filter; the base, VAT
    // and IRPF as numbers, every other computed column as on screen.
    runtime::Value IMPNUEVOREGISTRO(bool first) override { return nextSourceRow(first); }
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

private:
    void refresh();

    data::JSERVER& documents_;
    std::string kind_;
    int table_;
    DocumentListMode mode_;
    DocumentTotalsCache totals_;
    invoicing::InvoiceListInformation information_;
    std::vector<double> chosen_;
};

// The list window of one kind as EDICIONALBFACT shows it, over `documents`
// as given (its order and filter) or, without it, the registry's table in
// date order on its last document. The table's order, filter and record are
// put back when the list goes.
class DocumentList {
public:
    DocumentList(QWidget* owner, const std::string& kind,
                 DocumentListMode mode = DocumentListMode::Edit,
                 data::JSERVER* documents = nullptr);
    ~DocumentList();
    VALBARANES& logic() { return logic_; }
    ui::JDLV& window() { return window_; }

private:
    data::JSERVER& documents_;
    data::MARCAPOSICION position_;
    ui::TableListSource source_;
    VALBARANES logic_;
    ui::JDLV window_;
};

// The search help of the list of `kind`.
std::string documentSearchHelp(const std::string& kind);

// EDICIONALBFACT: the list of the documents of `kind` until it closes.
// Choosing, the result array holds the header records chosen ({record
// number, fields in table order} each, in the order ticked; without ticks,
// the one accepted); nothing when cancelled.
void EDICIONALBFACT(QWidget* owner, const std::string& kind,
                    DocumentListMode mode = DocumentListMode::Edit,
                    data::JSERVER* documents = nullptr);

// The record number of the first document a choosing list handed back in
// the result array; 0 when it handed back none.
std::uint32_t firstChosenDocument();

}  // namespace vyr::commerce
