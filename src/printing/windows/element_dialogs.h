#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "printing/formatohoja.h"
#include "ui/windows/jddw.h"

class QWidget;

namespace vyr::printing {

// The colour swatch of an element dialog: a control whose background shows
// a Windows colour (red + green * 256 + blue * 65536).
class HOJACOLOR {
public:
    HOJACOLOR(QWidget* owner, QWidget* swatch, std::uint32_t colour);
    void PONCOLOR(std::uint32_t colour);
    // The colour dialog preset to the colour; cancelled, nothing changes.
    void CAMBIACOLOR();
    std::uint32_t NCOLOR() const { return colour_; }

private:
    QWidget* owner_;
    QWidget* swatch_;
    std::uint32_t colour_ = 0;
};

// What the dialogs of detail columns, texts and variables share: alignment,
// font with its "+" button, bold, italic, column, width, occupied rows,
// colour, print order and modifier. Record-edit dialogs on an element in
// memory: the accept sequence checks (CONTROLERRORES), writes the element
// and leaves {true} in the result array (GRABADATOS_); cancelling leaves
// the element as it was. A font added with "+" stays in the sheet.
// Positions and sizes are masked "99.99" fields, occupied rows "@Z 999".
class VFELEMENTO : public ui::JDDW {
public:
    struct Ids {
        int alignment, font, addFont, bold, italic, column, width, rows;
        int swatch, changeColour, clearColour, order, modifier;
    };

    void TIPOLETRAMAS();
    void CAMBIACOLOR() { colour_.CAMBIACOLOR(); }
    void BORRACOLOR() { colour_.PONCOLOR(0); }
    void MODIFICADOR();
    const HOJACOLOR& colour() const { return colour_; }

protected:
    VFELEMENTO(QWidget* owner, const platform::DialogTemplate& table, const Ids& ids,
               FORMATOHOJA& sheet, const ElementStyle& element);
    bool GRABADATOS_() override;
    // Writes the controls into the element.
    virtual void GRABADATOS() = 0;
    void writeStyle(ElementStyle& element) const;
    double number(int id) const;
    void setNumber(int id, double value);
    // An error message with the focus back on a control (none for id 0).
    bool refuse(const char* message, int id);
    bool checkRowColumnWidth(int row, int column, int width);

    FORMATOHOJA& sheet_;
    Ids ids_;

private:
    HOJACOLOR colour_;
    CLMODIFICADOR modifier_;
};

// "Columna de apuntes": a detail column.
class VFAPUNTES : public VFELEMENTO {
public:
    static constexpr int kDialogNumber = 109;
    static constexpr const char* kHelp = "FormatosHojaEApuntes";
    VFAPUNTES(QWidget* owner, FORMATOHOJA& sheet, CLFMAPUNTE& element);

private:
    std::optional<bool> CONTROLERRORES() override;
    void GRABADATOS() override;
    CLFMAPUNTE& element_;
};

// "Texto": a text of the sheet or of the detail area; a text of several
// lines or longer than 64 characters is edited with "Multi-Linea".
class VFTEXTOS : public VFELEMENTO {
public:
    static constexpr int kDialogNumber = 114;
    static constexpr const char* kHelp = "FormatosHojaETextos";
    VFTEXTOS(QWidget* owner, FORMATOHOJA& sheet, CLFMTEXTO& element);
    void MULTILINEA();
    void PONTEXTO(const std::string& text);

private:
    std::optional<bool> CONTROLERRORES() override;
    void GRABADATOS() override;
    CLFMTEXTO& element_;
    std::string text_;
    bool multiLine_ = false;
};

// "Variable": a variable of the owner ("V"), of the program's labels and the
// page and print values ("G") or of the company's labels and identity
// ("E"), one list shown at a time.
class VFVARIABLES : public VFELEMENTO {
public:
    static constexpr int kDialogNumber = 111;
    static constexpr const char* kHelp = "FormatosHojaEVariables";
    VFVARIABLES(QWidget* owner, FORMATOHOJA& sheet, CLFMVARIABLE& element);
    void HABILITA(char source);
    char source() const { return source_; }

private:
    std::optional<bool> CONTROLERRORES() override;
    void GRABADATOS() override;
    CLFMVARIABLE& element_;
    char source_ = 'V';
    std::string chosen_;
};

// "Forma": a line or shape of the sheet or of the detail area, a record-edit
// dialog on the element as the others.
class VFLINEAS : public ui::JDDW {
public:
    static constexpr int kDialogNumber = 110;
    static constexpr const char* kHelp = "FormatosHojaELineas";
    VFLINEAS(QWidget* owner, CLFMLINEA& element);
    void CAMBIACOLOR() { colour_.CAMBIACOLOR(); }
    void BORRACOLOR() { colour_.PONCOLOR(0); }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    double number(int id) const;
    CLFMLINEA& element_;
    HOJACOLOR colour_;
};

// "Imagen": a picture of the sheet, one of the files of the sheet pictures
// folder, which every company shares. "Buscar" copies a picture the user
// chooses into the folder; "Borrar" deletes a file of the folder at once,
// after naming the stored sheets that still print it. The two "Misma
// proporción que el original" buttons give the height or the width that
// keeps a bitmap's proportion, with `cellRatio` the width of a grid cell over
// its height as the canvas draws them (0: square cells). A record-edit
// dialog on the element as the others.
class VFGRAFICOS : public ui::JDDW {
public:
    static constexpr int kDialogNumber = 113;
    static constexpr const char* kHelp = "FormatosHojaEGraficos";
    VFGRAFICOS(QWidget* owner, double cellRatio, CLFMGRAFICO& element);
    // Refills the file list and selects `name` (the name selected before
    // when none is given); a name not in the folder leaves no selection.
    void MIRAFICHEROS(std::optional<std::string> name = std::nullopt);
    void BUSCAR();
    void BORRAR();
    void AJUSTAALTO();
    void AJUSTAANCHO();

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    double number(int id) const;
    void setNumber(int id, double value);
    std::string selectedFile() const;
    // Width over height of the selected file when it is a bitmap, else 0.
    double proportion() const;

    CLFMGRAFICO& element_;
    double cellRatio_;
};

// The element dialogs of the designer, on the element at `index` of its
// list or on a new one (index 0) proposed at the given grid position, each
// set up with its window number and help topic. Each answers the element's 1-based index in its
// list when accepted (a new one is appended), 0 when cancelled. Detail columns need detail fields
// from the owner: without them nothing opens. Texts of kind 6 are those of the detail area.
int EDITAAPUNTES(QWidget* owner, FORMATOHOJA& sheet, int index, double column, double width);
int EDITATEXTOS(QWidget* owner, FORMATOHOJA& sheet, int kind, int index, double row, double column,
                double width);
int EDITAVARIABLES(QWidget* owner, FORMATOHOJA& sheet, int index, double row, double column,
                   double width);
// Lines of kind 5 are those of the detail area.
int EDITALINEAS(QWidget* owner, FORMATOHOJA& sheet, int kind, int index, double row, double column,
                double width, double height);
int EDITAGRAFICOS(QWidget* owner, FORMATOHOJA& sheet, int index, double row, double column,
                  double width, double height, double cellRatio);

}  // namespace vyr::printing
