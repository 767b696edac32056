#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "printing/document_formats.h"
#include "treasury/movement_print_protocol.h"

class QLineEdit;

namespace vyr::accounting {
class VCONTABILIDAD;
}

namespace vyr::treasury {

// The "+ Datos" page of the movement editor: one field per label defined
// for the bank movements' additional information (movement_information.h),
// with the movement's value. Without labels it shows none.
class MovementInformationPage : public QWidget {
public:
    explicit MovementInformationPage(QWidget* parent);

    static std::string tabCaption();

    // SETUP: the values of movement `number` (none for 0, a new one).
    void SETUP(double number);
    // GRABA: writes under movement `number` the values that differ from
    // those read; the caller holds the company write lock. The values read
    // stay those of SETUP, so that a save taken back writes them all again.
    // False, the user told, at a value that could not be written.
    [[nodiscard]] bool GRABA(double number);

    // The print variables: {label, "IA_" + letter} per field.
    void FMLISTAVARIABLES(std::vector<printing::FormatVariable>& list) const;
    // The text of the field of `letter` as it stands; "" without one.
    std::string FMVARIABLE(const std::string& letter) const;

    // The field of label key `key` ("IA" + letter), null when not defined.
    QLineEdit* field(const std::string& key) const;

private:
    std::vector<std::pair<std::string, QLineEdit*>> fields_;
    std::vector<std::string> read_;
};

// The print families an editor's pages answer: IA_ from its "+ Datos" page
// (none without one), CTA_ from its entry page, which `showEntry` brings up
// to date before each answer.
MovementPrintProtocol::PageVariables editorPageVariables(const MovementInformationPage* information,
                                                         accounting::VCONTABILIDAD& entryPage,
                                                         std::function<void()> showEntry);

}  // namespace vyr::treasury
