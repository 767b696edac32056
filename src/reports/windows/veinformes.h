#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/clpgc.h"
#include "reports/report_definition.h"
#include "reports/report_header.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::reports {

// What the report editor's tools ask of the window that opened it (the
// report list): the run and the merges of the report the editor has just
// saved, with the editor as the window that owns their dialogs. The
// defaults run the report engine directly and tell the user that merging
// is not part of this build; the report list overrides them.
class ReportEditorOwner {
public:
    virtual ~ReportEditorOwner() = default;
    // Calculates and prints the current report of table 19 (mode 1) or
    // merges it (mode 2).
    virtual void IMPRIME(int mode, QWidget* window);
    virtual void FUSIONAR(bool several, QWidget* window);
    virtual void FUSIONARABRIRMODELO(QWidget* window);
    virtual void FUSIONARVERCLAVES(QWidget* window);
};

// VEINFORMES: the editor of one report definition of table 19: its name,
// title, text column, origins of the entries it reads, multi-period flag,
// chart plan, accounts to check, tied script and its list of columns
// (ACOL, changed through the column editor and the buttons beside the
// list). Tools: 1000 the report's lines, 1001 print, 1002 the merge menu
// (1030 to 1032), 1004 the definition check; 1000, 1001, 1004 and 1030
// check and save the report first, under the company write lock as the
// accept does. A new report is appended by its first save and
// later saves update it. In read-only mode (NOEDITAR) the caption says so,
// the buttons that change the columns or the script are hidden, and
// nothing is ever written.
class VEINFORMES : public ui::JDDW {
public:
    VEINFORMES(QWidget* owner, ReportEditorOwner& services, bool noEditar);
    ~VEINFORMES() override;

    // _DBF2VARIABLES: loads record `record` of table 19, or a new report
    // for 0.
    void DBF2VARIABLES_(std::uint32_t record);
    // _NUEVO: the values of a new report.
    void NUEVO_();

    // The column list (rebuilt from ACOL, row n selected; none outside 1 to
    // NCOL) and its buttons.
    void ESCRIBELV(std::size_t selected);
    void MAS();
    void CAMBIAR();
    void MENOS();
    void ARRIBA();
    void ABAJO();
    void DIVIDIR();
    void LISTVIEWMOUSEBUTTONDOUBLECLICK() { CAMBIAR(); }

    void CAMBIAPGC();
    void PONPGC(const std::string& code);
    void COMPROBAR();
    void PONCUENTAS(const std::string& text);
    void PROGRAMA();

    // What the column editor reads and writes.
    std::vector<ColumnRow> ACOL;
    std::size_t NCOL() const { return ACOL.size(); }
    std::array<std::string, 5> ATIPOLC;
    bool NOEDITAR = false;

    // The record edited: 0 until a new report is first saved.
    std::uint32_t record() const { return record_; }
    // A save has written the report (a tool's or the accept's).
    bool saved() const { return saved_; }
    // The header as the controls hold it.
    ReportHeader header() const;
    const std::string& planCode() const { return plan_; }
    const std::string& accountsText() const { return accounts_; }
    const std::string& scriptText() const { return script_; }
    ui::JLISTVIEW& list() const { return *list_; }
    // The selected column (from 1), 0 when none.
    std::size_t selected() const;

    void TOOLS(int command) override;

    static constexpr int kApuntes = 1000;
    static constexpr int kImprimir = 1001;
    static constexpr int kFusionar = 1002;
    static constexpr int kControlErrores = 1004;
    static constexpr int kRealizarFusion = 1030;
    static constexpr int kAbrirModelo = 1031;
    static constexpr int kVerClaves = 1032;

protected:
    void POSTINIT() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void openColumnEditor(std::size_t column, const std::string& caption);
    void showHeader(const ReportHeader& header);

    ReportEditorOwner& services_;
    ui::KELDORSLE* name_ = nullptr;
    ui::KELDORSLE* title_ = nullptr;
    ui::KELDORSLE* width_ = nullptr;
    ui::KELDORSLE* heading_ = nullptr;
    QCheckBox* multi_ = nullptr;
    QCheckBox* received_ = nullptr;
    QCheckBox* issued_ = nullptr;
    QCheckBox* treasury_ = nullptr;
    QCheckBox* extras_ = nullptr;
    QLabel* planLabel_ = nullptr;
    QLabel* accountsLabel_ = nullptr;
    QPushButton* scriptButton_ = nullptr;
    ui::JLISTVIEW* list_ = nullptr;
    accounting::CLPGC plans_;
    std::uint32_t record_ = 0;
    bool saved_ = false;
    std::string plan_;
    std::string accounts_;
    std::string script_;
};

// The report list's "Editar" and new-report commands: the editor of record
// `record` of table 19 (0: a new report) over `owner`, read-only with
// `noEditar`, set up as window 19 with its four tools and shown modally.
// True when the report was saved (the list then refreshes).
bool EDITAINFORME(QWidget* owner, std::uint32_t record, bool noEditar);

}  // namespace vyr::reports
