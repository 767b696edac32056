#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "settings/labels_and_marks.h"

namespace vyr::settings {

// The editors of document services and due dates that the settings pages
// open: the numbering series of a document kind, the format labels and the
// due-date rules. Those subsystems install their own implementation; until
// then every editor tells the user it is not in this build and changes
// nothing.
class DocumentEditors {
public:
    virtual ~DocumentEditors() = default;
    // The series list of the numbering kind of table `tabla` (4 issued
    // invoices, 14 received, 30 issued delivery notes...); the editor stores
    // the list itself when the user saves it.
    virtual void EDICIONPLANTILLAS(int tabla);
    // The 99 format labels, stored values "label·concept" (keys 01 to 99 in
    // that order), edited in place in a window over `owner`: the program-wide
    // ones when `comun`, the company's otherwise. True when the user accepted.
    virtual bool ETIFORMATOS(platform::WindowHandle owner, std::vector<std::string>& valores,
                             bool comun);
    // The due-date rule built from `regla` (an empty rule for a new one), with
    // the window caption `titulo` (empty for the default); an empty text when
    // the user cancels.
    virtual std::string EDICIONVTOAUT(const std::string& regla, const std::string& titulo);
};

// Editors that take some kinds over and hand every other kind to the editors
// installed before them (the defaults when there were none): a subclass
// overrides its own kinds only.
class ChainedDocumentEditors : public DocumentEditors {
public:
    explicit ChainedDocumentEditors(DocumentEditors* previous) : previous_(previous) {}
    void EDICIONPLANTILLAS(int tabla) override { previous().EDICIONPLANTILLAS(tabla); }
    bool ETIFORMATOS(platform::WindowHandle owner, std::vector<std::string>& valores,
                     bool comun) override {
        return previous().ETIFORMATOS(owner, valores, comun);
    }
    std::string EDICIONVTOAUT(const std::string& regla, const std::string& titulo) override {
        return previous().EDICIONVTOAUT(regla, titulo);
    }

protected:
    DocumentEditors& previous();

private:
    DocumentEditors* previous_;
};

// The installed editors (the defaults when none is installed).
DocumentEditors& documentEditors();
// Installs `editors` (not owned; null restores the defaults) and returns the
// previous one (null for the defaults).
DocumentEditors* installDocumentEditors(DocumentEditors* editors);

// The label-list editor the settings pages edit the marks and the contact
// kinds' labels with: `filas` (a colour per row when `colores`) under the
// caption `titulo`, in a window over `owner`; true when accepted, the rows
// then edited. The document services install it; without one the pages use
// a plain list of their own.
using LabelListEditor = std::function<bool(platform::WindowHandle owner, const std::string& titulo,
                                           std::vector<LabelRow>& filas, bool colores)>;
const LabelListEditor& labelListEditor();
// Installs `editor` (empty removes it); answers the previous one.
LabelListEditor installLabelListEditor(LabelListEditor editor);

}  // namespace vyr::settings
