#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_line_list.h"
#include "ui/windows/jddw.h"
#include "ui/windows/vjlee.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::reports {

// What the one-line editor reads of its owner, the line-tree editor: the
// list of lines it edits in place, and whether the report is read-only.
class LineListOwner {
public:
    virtual ~LineListOwner() = default;
    virtual LineList& ALISTA() = 0;
    virtual bool NOEDITAR() const = 0;
};

// The editor of one report line of kind group (2), account list (3),
// calculated line (4) or group total (8): its text and key, how and when it
// prints, margins, alignments, rules, and for lists and calculated lines
// its operations and the document kinds its accounts take. A record-edit
// dialog over the line list of its owner, which must be a LineListOwner:
// the owner sets it up as dialog 150 (with helpTopic(kind)), calls SETUP2
// and shows it. Accepting writes the controls into the line (a new line is
// appended to the list first) and leaves {true} in the result array; in a
// read-only report it writes nothing and leaves the array empty. Cancel
// leaves the line untouched.
class VUNAPUNTE : public ui::JDDW, public ui::JLeeSearchOwner {
public:
    explicit VUNAPUNTE(QWidget* owner);
    ~VUNAPUNTE() override;

    // The help topic of a kind's editor: "ContaInformesAT" and "Grupo",
    // "Total", "Apunte" or "Lista".
    static std::string helpTopic(int kind);

    // line: position in the owner's list, 0 for a new line; kind 2, 3, 4
    // or 8.
    void SETUP2(std::size_t line, int kind);

    // The operation commands, on the selected operation where they need
    // one (nothing without a selection).
    void MAS(bool repetition = false);
    void REPOPTIPO() { MAS(true); }
    void MENOS();
    void CAMBIAR();
    void SALDO();
    void CAMBIOOPERACION();
    void ARRIBA();
    void ABAJO();
    void BLOQUEMAS();
    void BLOQUEMENOS();
    void MULTI();
    void TIPOSASIENTOS();

    // Redraws the operation list with row `selected` (cut to the count)
    // selected.
    void ESCRIBELV(std::size_t selected);

    std::pair<bool, std::string> JLEEBUSCAR(ui::VJLEE& dialog) override;

    const std::vector<LineOperation>& operations() const { return operations_; }
    const std::string& documentKinds() const { return kinds_; }
    ui::JLISTVIEW& LV() { return *list_; }

protected:
    void POSTINIT() override;
    bool GRABADATOS_() override;
    // End in the key goes to the end of its text, before its field's blanks.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ARRAY2FORM_();
    void NUEVO_();
    void PONTIPOSASIENTOS();
    // 0 when cancelled.
    int LEEOPERACION();
    int LEECONCEPTO();
    std::pair<bool, std::string> LEECONTENIDO(int operand, const std::string& title,
                                              const std::string& content);
    std::string title(int operation, int operand) const;
    // The selected operation's index, or nothing.
    std::optional<std::size_t> selected() const;
    LineListOwner* owner() const;

    std::size_t line_ = 0;
    int kind_ = 0;
    std::vector<LineOperation> operations_;
    std::vector<std::string> operationTexts_;
    std::vector<std::string> conceptTexts_;
    int limit_ = 5;
    std::string kinds_;
    bool readOnly_ = false;

    std::unique_ptr<ui::JLISTVIEW> list_;
    QLineEdit* texto_ = nullptr;
    QLineEdit* clave_ = nullptr;
    QLineEdit* margenTexto_ = nullptr;
    QLineEdit* margenImporte_ = nullptr;
    QComboBox* modo_ = nullptr;
    QComboBox* condicion_ = nullptr;
    QComboBox* lineaSep_ = nullptr;
    QComboBox* lineaDeb_ = nullptr;
    QComboBox* lineaEnc_ = nullptr;
    QComboBox* alinTexto_ = nullptr;
    QComboBox* alinImporte_ = nullptr;
    QComboBox* decimales_ = nullptr;
    QComboBox* porcentajes_ = nullptr;
    QCheckBox* sumar_ = nullptr;
    QCheckBox* negrita_ = nullptr;
    QCheckBox* haber_ = nullptr;
    QPushButton* tipos_ = nullptr;
};

}  // namespace vyr::reports
