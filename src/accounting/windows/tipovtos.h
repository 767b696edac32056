#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace vyr::data {
class FCUENTAS;
}

namespace vyr::accounting {

// TIPOVTOS: the collection and payment defaults of a dialog, over three of
// its controls: the drop-down list of due-date types ("Sin determinar",
// value "", then every type of company table 25 by its text, value its
// number), the label naming the paying entity (a bank or cash entity of
// company table 1, "Sin determinar" for none) and the immediate-payment
// check box. The terms are read from table 25 when it is made and again
// only by MASTIPOS: terms added elsewhere meanwhile appear after that.
class TIPOVTOS {
public:
    // `kind` "C" (customers) or "P" (suppliers) names whose default term a
    // new holder starts on (the first term marked for them, in table order);
    // any other kind has none.
    TIPOVTOS(QComboBox* types, QLabel* entity, QCheckBox* immediate, std::string_view kind = "X");

    // Shows the entity (its name, the remittance and compensation
    // pseudo-entities included; an entity that no longer exists becomes 0,
    // "Sin determinar"), the check box and the list with term number `type`
    // selected ("Sin determinar" for 0 or a number no term has).
    void PON(double entity, bool immediate, double type);
    // PON with the payment defaults stored on ledger account `account`
    // (PENTIDAD, PDIRECTO, PTIPO); none for an account the chart lacks.
    void PONSEGUNCUENTA(std::string_view account);
    // PON(0, false, the kind's default term): the data of a new customer,
    // supplier or account.
    void PONNUEVO();
    // PENTIDAD, PDIRECTO and PTIPO (the selected type's number, 0 for none)
    // into the accounts table's current record.
    void GRABA(data::FCUENTAS& accounts) const;
    // Lets the user pick a bank or cash entity from the banks (one is taken
    // without asking); a number above 0 becomes the entity.
    void BUSCAREP(QWidget* owner);
    // No entity.
    void BORRAREP();
    // Opens the chooser of due-date types; a type chosen becomes the
    // selection after the list is read again.
    void MASTIPOS(QWidget* owner);
    // Offers to store what the controls show as the payment defaults of
    // ledger account `account` (`payment` true: payments, false:
    // collections, none: either), through offerAccountPaymentTerms. True
    // when written.
    bool PORDEFECTO(const std::string& account, std::optional<bool> payment);

    // Whether the payment data may be saved with a due date typed as
    // `dueDate` (the program's date format) for `amount` (below 0 a payment,
    // else a collection): an immediate one needs an entity and a due date,
    // and a negative entity (remittances, compensations) is refused. The
    // first failure is shown to the user.
    bool CONTROLERRORES(const std::string& dueDate, double amount) const;

    double entity() const { return entity_; }
    bool immediate() const;
    double type() const;

private:
    // Reads the terms of table 25 (number as text, name) in table order and
    // the kind's default term ("0" for none), the table left on its record.
    void LEE();
    void fillTypes(const std::string& selected);
    void showEntity();

    QComboBox* types_;
    QLabel* entityLabel_;
    QCheckBox* immediate_;
    std::string kind_;
    std::vector<std::pair<std::string, std::string>> terms_;
    std::string defaultTerm_ = "0";
    double entity_ = 0;
};

}  // namespace vyr::accounting
