/*
 * Builds an in-memory table with one row per item line and its label count, then finds the line of
 * the n-th label by adding up those counts. The constructor fills the table, lets the installed
 * dialog change it and stands on label 1; SIGUIENTE goes on from there. Counting and searching
 * move the current row of the label table, so no caller can rely on its position afterwards.
 */
#include "commerce/document_labels.h"

#include <cmath>

#include "commerce/document_amounts.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

using runtime::Value;

// Returned by reference so that the dialog is installed by assigning to the result.
LabelCountsDialog& labelCountsDialog() {
    static LabelCountsDialog dialog;
    return dialog;
}

namespace {

runtime::ArrayRef labelStructure() {
    return std::make_shared<runtime::Array>(runtime::Array{ui::JTABLACAMPO("REGISTRO", "N", 4, 0),
                                                           ui::JTABLACAMPO("ARTICULO", "C", 64, 0),
                                                           ui::JTABLACAMPO("NUMERO", "N", 6, 0)});
}

}  // namespace

IMPETIQUETAS::IMPETIQUETAS(platform::WindowHandle owner, ui::JTABLA& lines)
    : lines_(lines), labels_(std::make_unique<ui::JTABLA>(labelStructure(), nullptr)) {
    for (long row = 1; row <= lines_.RECCOUNT(); ++row) {
        lines_.GOTO(row);
        if (storedText(lines_.FIELDGET(Value("TIPO"))) != "0") continue;
        const Value quantity = lines_.FIELDGET(Value("CANTIDAD"));
        labels_->APPEND();
        labels_->FIELDPUT(Value("REGISTRO"), Value(double(row)));
        labels_->FIELDPUT(Value("ARTICULO"), Value(storedText(lines_.FIELDGET(Value("TEXTO")))));
        // The fraction is cut, not rounded: 2.7 gives 2 labels. A quantity that is not a number
        // gives 0.
        labels_->FIELDPUT(Value("NUMERO"),
                          Value(std::trunc(quantity.isNumber() ? quantity.asNumber() : 0)));
    }
    lines_.GOTO(1);
    labels_->GOTOP();
    const LabelCountsDialog& dialog = labelCountsDialog();
    if (dialog && !dialog(owner, *labels_)) {
        // With all counts at zero the total is 0 and standOn finds no label 1, so the lines table
        // stays on row 1, where it was put above.
        for (long row = 1; row <= labels_->RECCOUNT(); ++row) {
            labels_->GOTO(row);
            labels_->FIELDPUT(Value("NUMERO"), Value(0.0));
        }
    }
    standOn(label_);
}

IMPETIQUETAS::~IMPETIQUETAS() = default;

long IMPETIQUETAS::NUMETIQUETAS() const {
    long total = 0;
    for (long row = 1; row <= labels_->RECCOUNT(); ++row) {
        labels_->GOTO(row);
        total += static_cast<long>(labels_->FIELDGET(Value("NUMERO")).asNumber());
    }
    return total;
}

bool IMPETIQUETAS::standOn(long label) {
    long sum = 0;
    for (long row = 1; row <= labels_->RECCOUNT(); ++row) {
        labels_->GOTO(row);
        sum += static_cast<long>(labels_->FIELDGET(Value("NUMERO")).asNumber());
        // With counts 2, 0, 3 the sums are 2, 2, 5: label 2 falls on the first row and label 3 on
        // the third. A row with count 0 does not raise the sum, so it is passed over.
        if (sum >= label) {
            lines_.GOTO(static_cast<long>(labels_->FIELDGET(Value("REGISTRO")).asNumber()));
            return true;
        }
    }
    return false;
}

bool IMPETIQUETAS::SIGUIENTE() {
    ++label_;
    return standOn(label_);
}

}  // namespace vyr::commerce
