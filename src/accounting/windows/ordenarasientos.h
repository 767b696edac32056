#pragma once

class QWidget;

namespace vyr::accounting {

// ORDENARASIENTOS: the reordering of one day of the journal. Asks the date
// ("Fecha a ordenar", proposing the date given last in this run), shows the
// day's entries in the reorder dialog "Reordenación de los asientos del día"
// and, when the user changed their order, writes it (applyDayOrder: day
// order and numbers, under the company write lock). "No hay ningún asiento
// en esta fecha" for an empty day.
void ORDENARASIENTOS(QWidget* owner);

}  // namespace vyr::accounting
