#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "accounting/entry_merge.h"
#include "accounting/windows/vanalitica.h"
#include "platform/windows/dialog_template.h"
#include "treasury/remittances.h"
#include "ui/windows/jddw.h"
#include "ui/windows/record_vouchers.h"

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui
namespace vyr::accounting {
class EDICIONASIENTOS;
class InfoPage;
class VCONTABILIDAD;
}  // namespace vyr::accounting
namespace vyr::printing {
class CLFORMATOS;
}

namespace vyr::treasury {

class RemittancePrintProtocol;

// VNREMESA: "Nueva remesa - datos básicos": description, accounting date
// (today), remittance account, bank and due date of a new remittance.
// Accepted, its data() is the quick-new result.
class VNREMESA : public ui::JDDWSINRED {
public:
    explicit VNREMESA(QWidget* owner);

    void BUSCARCUENTA();
    void BUSCARBANCO();
    NewRemittance data() const;
    bool accepted() const { return accepted_; }

    ui::KELDORSLE* text() const { return text_; }
    ui::KELDORSLE* date() const { return date_; }
    ui::KELDORSLE* dueDate() const { return dueDate_; }
    QLabel* accountText() const;
    QLabel* bankText() const;
    void setAccount(const std::string& code);
    void setBank(int number);
    // Enter in a field: the dialog's accept.
    void PULSADOENTER();

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ui::KELDORSLE* text_ = nullptr;
    ui::KELDORSLE* date_ = nullptr;
    ui::KELDORSLE* dueDate_ = nullptr;
    std::string account_;
    int bank_ = 0;
    bool accepted_ = false;
};

class VEREMESAS;

// TS_DATOS: the "Datos" page: date, description, remittance account, total,
// the lines from the second on, the remittance's own due dates with the
// warning that they do not add up, and the observations.
class TS_DATOS : public platform::TemplateDialog {
public:
    TS_DATOS(VEREMESAS& owner, Remittance& remittance);

    void BUSCARCUENTA();
    // NUEVO: 0 asks through the pop-up menu; 1 to 8 its items.
    void NUEVO(int choice = 0);
    void BORRAR();
    void IMPORTECAMBIAR();
    void INFORMACIONBORRAR();
    void VTOMAS();
    void VTOCAMBIAR();
    void VTOMENOS();
    void DIRECTOSUBCUENTA();
    // Chosen due dates (their numbers) as lines.
    void addDueDates(const std::vector<double>& numbers);
    void PONCUENTA(const std::string& account);
    // ESCRIBELV: the total, the line list (line `select` selected) and the
    // warning.
    void ESCRIBELV(int select);
    void MIRAVENCIMIENTOS();
    // EDICIONLV: the remittance's own due dates in the due-date list of
    // every document, row `selected` (from 1) selected; showDueDates keeps
    // the row that is selected.
    void EDICIONLV(int selected);
    void showDueDates();
    // The fields into the remittance.
    void read();

    ui::KELDORSLE* date() const { return date_; }
    ui::KELDORSLE* text() const { return text_; }
    QTreeWidget* lines() const;
    QTreeWidget* dueDates() const;
    QLabel* total() const;
    QLabel* warning() const;
    QLabel* account() const;
    QPlainTextEdit* notes() const;
    // Enter and the arrow keys move between the fields, except while the
    // observations have the focus, where they act inside the text.
    bool fieldMovement() const { return fieldMovement_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected line of the list as a line number (2 on), 0 for none.
    int selectedLine() const;

    VEREMESAS& owner_;
    Remittance& remittance_;
    ui::KELDORSLE* date_ = nullptr;
    ui::KELDORSLE* text_ = nullptr;
    ui::JLISTVIEW* ownDueDates_ = nullptr;
    bool fieldMovement_ = true;
};

// VEREMESAS: the editor of one remittance: "Datos", "Contabilidad" and,
// when the general settings show the additional information, "+ Datos"
// pages; toolbar buttons to print with the default format (kind "RM"), the
// formats menu, the attached vouchers and "Exportar".
class VEREMESAS : public ui::XDDW, public accounting::EntryOwner {
public:
    VEREMESAS(QWidget* owner, std::uint32_t record, const std::optional<NewRemittance>& data);
    ~VEREMESAS() override;

    Remittance& remittance() { return remittance_; }
    TS_DATOS* datos() const { return datos_; }
    QTabWidget* tabs() const;
    // The "+ Datos" page; null when the general settings leave it out.
    accounting::InfoPage* infoAdicional() const { return info_.get(); }
    // CONTABILIDAD: the entry as it will be posted, on its page.
    void CONTABILIDAD();
    void EXPORTARMENU();
    // The toolbar's tools after SETUP: print, formats, vouchers, export.
    void addTools();

    // EntryOwner.
    std::string CADFECHA() const override;

protected:
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    // Tells which remittance and entry the save wrote.
    std::optional<bool> SIGUE_() override;
    void OTROS(int item) override;
    void TOOLS(int command) override;

private:
    // Names the remittance's records before remittance_ reads them
    // (watchMovement); answers `record`.
    std::uint32_t watchedFirst(std::uint32_t record);

    Remittance remittance_;
    TS_DATOS* datos_ = nullptr;
    accounting::VCONTABILIDAD* contabilidad_ = nullptr;
    // "+ Datos", when the general settings show the additional information.
    std::unique_ptr<accounting::InfoPage> info_;
    std::unique_ptr<accounting::EDICIONASIENTOS> oconta_;
    // The entry object handed its rows to a save that was taken back.
    bool entryStale_ = false;
    std::unique_ptr<RemittancePrintProtocol> print_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
    ui::RecordVouchers vouchers_;
    // "Actividades", while analytic accounting shows it.
    accounting::VANALITICA* activities_ = nullptr;
};

// LEEINTROREMESANUEVA: the quick dialog; its data when accepted.
std::optional<NewRemittance> LEEINTROREMESANUEVA(QWidget* owner);
// REM1EDITA: a remittance (0: a new one, after the quick dialog); the
// record saved, 0 when nothing was. Opened again on the remittance as
// stored when the user chose to load what another user saved meanwhile.
std::uint32_t REM1EDITA(QWidget* owner, std::uint32_t record);

}  // namespace vyr::treasury
