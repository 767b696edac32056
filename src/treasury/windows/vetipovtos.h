#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::treasury {

// VETIPOVTOS: the dialog of one payment term of company table 25: its name
// (TEXTO), its due-date rule (shown in TEXTOVTO, edited with VTOBUSCAR in the
// rule editor and cleared with VTOBORRAR) and whether it is the default for
// new customers (CLIENTES) and suppliers (PROVEEDORES). Accepting writes it
// through the payment-term rules, which take the company write lock;
// NUEVORECNO is the record written.
class VETIPOVTOS : public ui::JDDWSINRED {
public:
    explicit VETIPOVTOS(QWidget* owner);

    // _DBF2VARIABLES: the term at `record` of table 25, or a new one for 0.
    void DBF2VARIABLES_(std::uint32_t record);
    void VTOBUSCAR();
    void VTOBORRAR();

    ui::KELDORSLE* name() const { return name_; }
    QLabel* rule() const { return rule_; }
    QCheckBox* customers() const { return customers_; }
    QCheckBox* suppliers() const { return suppliers_; }

protected:
    void POSTINIT() override;
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    ui::KELDORSLE* name_ = nullptr;
    QLabel* rule_ = nullptr;
    QCheckBox* customers_ = nullptr;
    QCheckBox* suppliers_ = nullptr;
    std::uint32_t record_ = 0;
};

// VTIPOVTOS:EDITA's editor over `owner`: "Nuevo tipo de Vencimiento" or
// "Modificación de un tipo de Vencimiento". The record written, 0 when none.
// Opened again on the term as stored when the user chose to load what
// another user saved meanwhile.
std::uint32_t editPaymentTerm(QWidget* owner, std::uint32_t record);

}  // namespace vyr::treasury
