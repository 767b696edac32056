#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_merge.h"
#include "accounting/entry_page.h"
#include "accounting/windows/entry_print_protocol.h"
#include "printing/document_formats.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::accounting {

// The accounting tab page "Contabilidad" of every document editor that posts
// to the journal: the entry's caption, its document-level text, document
// reference and notes, and the list of its lines, with buttons to give the
// selected lines a text or a document reference, clear them, show a line on
// the other side with a minus sign, open the ledger, a date-range statement
// or the chart-plan lookup of a line's account, merge the entry into a
// document, list the merge keys, and print it through the document formats
// of kind "CO".
//
// The page holds no accounting: the editor creates an entry object
// (EDICIONASIENTOS) over the page whenever it shows a document, the entry
// object links itself (CREAENLACE), and the page forwards its buttons and its
// print protocol to the entry object last linked. Before any entry object is
// linked, and after it is destroyed, the buttons do nothing.
//
// An editor adds the page as its tab tabCaption(); whenever it shows a
// document it creates EDICIONASIENTOS(page, kind, number) and hands it the
// document's posting lines (MUESTRA) after every recomputation; at save time,
// inside its write lock, it calls the entry object's ESCRIBE. The editor
// implements EntryOwner for the document's date and its own merge keys.
//
// Enter moves to the next field like Tab, except in the notes, where it
// starts a new line. Controls carry the labels of the page's resource as
// their object names ("TEXTO", "DOCUMENTO", "CAMBIATEXTO", "DOCU", "NEGATIVO",
// "BORRATEXTODOCU", "MAYOR", "EXTRACTO", "PGC", "LV", "NOTAS", "FUSION",
// "FUSIONCLAVES", "FORMIMPRESION", "FORMEDICION", "GB", "FT", "GB2",
// "FIXEDTEXT1", "FIXEDTEXT2").
class VCONTABILIDAD : public QWidget, public EntryPage {
public:
    // `editor` is the owning document editor's window; `owner` answers the
    // page's questions about the document (both outlive the page).
    VCONTABILIDAD(QWidget* editor, EntryOwner& owner);
    ~VCONTABILIDAD() override;

    // EntryPage.
    void CREAENLACE(EDICIONASIENTOS& entry) override;
    void QUITAENLACE(EDICIONASIENTOS& entry) override;
    void setCaption(const std::string& caption) override;
    std::string caption() const override;
    std::string text() const override;
    void setText(const std::string& text) override;
    std::string notes() const override;
    void setNotes(const std::string& notes) override;
    std::string document() const override;
    void setDocument(const std::string& document) override;
    void CABECERAS(const std::vector<EntryListColumn>& columns) override;
    void NUEVOREGISTRO(const std::vector<std::string>& cells, bool selected) override;
    std::vector<int> ASELECCIONADOS() const override;
    std::optional<ui::DateRange> askDateRange() override;
    void showPlanHelp(const std::string& account) override;

    // The buttons' operations.
    void CAMBIATEXTO();
    void DOCU();
    void NEGATIVO();
    void BORRATEXTODOCU();
    void MAYOR();
    void EXTRACTO();
    void PGC();
    // Merges the entry into a document the user chooses.
    void FUSION();
    // Shows the merge keys of the entry in a page of their own.
    void FUSIONCLAVES();
    // Prints with the default format of kind "CO" (or the only one, or asks).
    void FORMIMPRESION();
    // Opens the formats menu.
    void FORMEDICION();
    // An item of the formats menu.
    void MENUCOMMAND(int item);

    // The caption of the editor's tab that holds the page.
    static std::string tabCaption();
    // The entry object last linked (null before the first and once it is
    // gone).
    EDICIONASIENTOS* entry() const { return entry_; }
    // The answers of the print protocol.
    EntryPrintProtocol& printProtocol() { return protocol_; }
    // Enter moves to the next field (off while the notes have the focus).
    bool enterAsTab() const { return enterAsTab_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QPushButton* button(int id, const char* name, const char* caption, const char* tooltip, int x,
                        int y, int width, int height);
    // Runs `operation` on the entry with the page disabled meanwhile.
    void whileDisabled(const std::function<void()>& operation);

    QWidget* editor_;
    EntryOwner& owner_;
    EntryPrintProtocol protocol_;
    EDICIONASIENTOS* entry_ = nullptr;
    std::unique_ptr<printing::CLFORMATOS> formats_;
    bool enterAsTab_ = true;

    ui::KELDORSLE* text_ = nullptr;
    ui::KELDORSLE* document_ = nullptr;
    QTreeWidget* list_ = nullptr;
    ui::JLISTVIEW* listView_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* caption_ = nullptr;
};

}  // namespace vyr::accounting
