#pragma once

#include <QMainWindow>

namespace vyr::trasvase {

// The transfer window of the program, titled "Trasvase VYR - CONTAPLUS -
// Versión 3 (rev.13)". It stands in for the exchange window until that one
// exists: it shows the open company and closes the program when closed.
class TransferWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TransferWindow(int company, QWidget* parent = nullptr);
};

}  // namespace vyr::trasvase
