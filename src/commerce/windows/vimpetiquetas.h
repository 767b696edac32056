#pragma once

class QWidget;

namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

// VIMPETIQUETAS: the list "Indica los etiquetas a imprimir por cada
// artículo" over a document's label table, its count column edited in
// place; true when the user accepted the counts.
bool VIMPETIQUETAS(QWidget* owner, ui::JTABLA& labels);

// Makes it the dialog of the label counts (labelCountsDialog).
void installLabelCountsDialog();

}  // namespace vyr::commerce
