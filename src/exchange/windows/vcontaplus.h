#pragma once

#include <functional>
#include <string>

#include "platform/windows/dialog_template.h"

class QTabWidget;

namespace vyr::exchange {

class VCONTAPLUS;

// The export page ("TC_Exportar"): the export folder's button, whose caption
// shows the folder, and the button that exports the journal.
class TC_EXPORTAR : public platform::TemplateDialog {
public:
    explicit TC_EXPORTAR(VCONTAPLUS* owner);

    void DIREXPORTAR();
    void ASIENTOSEXPORTAR();

private:
    VCONTAPLUS* owner_;
};

// The import page ("TC_Importar"): the import folder's button, the four
// imports (customers, suppliers, entries, accounts) and, below them, the
// code page of the files whose header names none (the company setting
// CONTAPLUS_CODIGOS, stored as soon as it is chosen).
class TC_IMPORTAR : public platform::TemplateDialog {
public:
    explicit TC_IMPORTAR(VCONTAPLUS* owner);

    void DIRIMPORTAR();
    // Shows the company's code-page setting in its list.
    void CODIGOS();
    void CLIENTES();
    void PROVEEDORES();
    void ASIENTOSIMPORTAR();
    void CUENTAS();

private:
    VCONTAPLUS* owner_;
};

// The transfer program's one window ("vContaplus"), titled "Trasvase VYR -
// CONTAPLUS - Versión 3 (rev.13)": the pages "Importar" (shown first) and
// "Exportar", below them the ContaPlus digit count (at most two digits,
// filled with the company's count) and "Terminar". Every transfer button
// first runs MIRADIGITOS. Closing the window, by "Terminar", the close box
// or Escape, runs `whenClosed` (the program ends its event loop there).
class VCONTAPLUS : public platform::TemplateDialog {
public:
    explicit VCONTAPLUS(std::function<void()> whenClosed = {}, QWidget* parent = nullptr);

    // Writes the company's digit count into the field and shows the folders.
    void POSTINIT();
    // Shows the two stored folders in the captions of the folder buttons.
    void DIRECTORIOS();
    // The digit check of every transfer button, asking for a conversion
    // template when the counts differ: true when it may go on (a cancelled
    // template stops the operation without a word).
    bool MIRADIGITOS(bool isImport);
    void TERMINAR();

    QTabWidget* tabs() const;
    TC_IMPORTAR* importPage() const { return import_; }
    TC_EXPORTAR* exportPage() const { return export_; }

protected:
    void done(int result) override;

private:
    std::function<void()> whenClosed_;
    TC_IMPORTAR* import_ = nullptr;
    TC_EXPORTAR* export_ = nullptr;
};

}  // namespace vyr::exchange
