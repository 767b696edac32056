#pragma once

#include <memory>
#include <optional>

#include "accounting/entry_template.h"
#include "runtime/date.h"
#include "ui/windows/jddwumsle.h"

namespace vyr::accounting {
class CTAPLANTILLASCONTROL;
}
namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::treasury {

// What the treasury templates window hands the movement editor.
struct TreasuryTemplateChoice {
    runtime::Date date;
    // -2 only the date; 0 search due dates by `amount`; 1 to 13 an option
    // of the lines page (13 the direct entries); -1 the filled `entry`.
    int option = -2;
    double amount = 0;
    std::optional<accounting::CTAPLANTILLAS> entry;
};

// VPLANTTESORERIA ("Tesorería"): the date and amount of the movement being
// started, the buttons of what it pays or collects, the search by amount
// and the company's treasury templates ("PLA_BAN.DAT") to run or maintain.
// Template changes are written under the company write lock.
class VPLANTTESORERIA : public ui::JDDWUMSLE {
public:
    explicit VPLANTTESORERIA(QWidget* owner);
    ~VPLANTTESORERIA() override;

    // SETUP2: the date, the template store (the editor's), and whether the
    // transfer button is hidden (the compensation entity).
    void SETUP2(runtime::Date date, accounting::CTAPLANTILLASCONTROL& store, bool noTransfer);
    void FINAL(int option);
    void BUSCARIMPORTE();
    void EJECUTAPLANTILLA();
    void PLNUEVA();
    void PLEDITAR();
    void PLBORRAR();
    void PLIMPORTAR();
    void PLORDENAR();
    void PLDUPLICAR();
    void ESCRIBELV(long row);

    runtime::Date FECHA() const;
    const std::optional<TreasuryTemplateChoice>& choice() const { return choice_; }
    ui::KELDORSLE* date() const { return date_; }
    ui::KELDORSLE* amount() const { return amount_; }
    ui::JLISTVIEW& templates() const { return *list_; }

    void PULSADOENTER(QWidget* field, int key = 13) override;

protected:
    bool GRABADATOS_() override;

private:
    double typedAmount() const;
    long selectedRow() const;
    // Runs a change of the store under the company write lock.
    template <class Change>
    bool locked(Change change);

    ui::KELDORSLE* date_ = nullptr;
    ui::KELDORSLE* amount_ = nullptr;
    std::unique_ptr<ui::JLISTVIEW> list_;
    accounting::CTAPLANTILLASCONTROL* store_ = nullptr;
    std::optional<TreasuryTemplateChoice> choice_;
};

// The window over `owner` for a movement of `date`; the choice, nothing
// when cancelled.
std::optional<TreasuryTemplateChoice> treasuryTemplates(QWidget* owner, runtime::Date date,
                                                        accounting::CTAPLANTILLASCONTROL& store,
                                                        bool noTransfer);

}  // namespace vyr::treasury
