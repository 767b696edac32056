#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/clmodificador.h"
#include "printing/document_formats.h"
#include "runtime/symbol.h"

namespace vyr::printing {

// The elements of a sheet: each one is one memo line, a key, "=" and its
// fields joined by "·" (0xB7). Missing trailing fields read their defaults;
// numbers read the leading number of their text ("." decimal point, 0 when
// there is none). Text fields escape the separator when written ("·" as "#:",
// "#" as "##"), so a text holding "·" reads back as written; a "#" followed
// by anything else reads as it stands, so records written without escaping
// read as before.

// Positions, sizes: floats in grid units. Style switches: 1 "<Por defecto>",
// 2 "SI", 3 "NO" (only 2 switches the style on). Alignment: 1 right, 2 left,
// 3 centre, 4 justified. Colours: Windows RGB. NORDEN: drawing order -9..9.

// The field getters every element record reads with.
class CLFM {
public:
    virtual ~CLFM() = default;

    // Keeps the fields of the record being read; answers their count.
    int PONDATO(std::vector<std::string> fields);
    // Field n (1-based): the default when missing, else its number.
    double NUMFLOAT(int n, double missing) const;
    int NUMINT(int n, int missing) const;
    std::uint32_t NUMDWORD(int n, std::uint32_t missing) const;
    // The number of field n; 1 when missing or 0.
    int NUMINT1(int n) const;
    // Field n as text (unescaped), or the default when missing.
    std::string CADENA(int n, std::string_view missing) const;
    // True exactly when field n is "S".
    bool LOGICO(int n) const;
    // The symbol of field n; the empty symbol when missing.
    runtime::Symbol SIMBOLO(int n) const;

    // A text field as written: trailing blanks kept or cut by the caller,
    // the separator and the escape character escaped.
    static std::string escapeField(std::string_view text);
    static std::string unescapeField(std::string_view text);
    // A float field as written: plain decimal, "." as decimal point.
    static std::string floatField(double value);

protected:
    std::vector<std::string> ADATOS;
    int NDATOS = 0;
};

// The fields a text, a variable and a detail column share for printing.
struct ElementStyle {
    int NALINEACION = 1;
    double DCOLUMNA = 0;
    double DANCHO = 0;
    int NFONT = 0;
    int NNEGRITA = 1;
    int NCURSIVA = 1;
    int NSUBRAYADO = 1;
    int NFILASOCUPADAS = 1;
    std::uint32_t NCOLOR = 0;
    int NORDEN = 0;
    CLMODIFICADOR OMODIFICADOR;
};

// Detail column (key "APUNTE"): one field of the owner's detail lines.
class CLFMAPUNTE : public CLFM, public ElementStyle {
public:
    runtime::Symbol SCAMPO;
    double DMASFILAS = 0;
    std::string CCAMBIOREGISTRO = "N";  // "S": the column takes the next record

    // Reads a record; the first field is a field name or a 1-based number
    // into `fields` (LEECAMPO).
    void LEEAPUNTE(std::vector<std::string> fields, const std::vector<CLAPUFORM>& owner);
    // The field of a record's first field: the empty symbol without owner
    // fields; a number k > 0 is entry k (the first entry when k is past the
    // end); otherwise the symbol of the text.
    static runtime::Symbol LEECAMPO(std::string_view text, const std::vector<CLAPUFORM>& owner);
    std::string ESCRIBE() const;
};

// Fixed text (keys "TEXTO", "APTEXTO"); ">|>" in CTEXTO marks a line break.
class CLFMTEXTO : public CLFM, public ElementStyle {
public:
    CLFMTEXTO() { NFILASOCUPADAS = 1; }
    std::string CTEXTO;
    double DFILA = 0;
    int NGRADOS = 0;

    void LEE(std::vector<std::string> fields);
    std::string ESCRIBE() const;

protected:
    // The record with `first` as its first field.
    std::string record(std::string_view first) const;
    void read(std::vector<std::string> fields, std::string& first);
};

// Variable (key "VARIABLE"): a text whose value comes from its name.
class CLFMVARIABLE : public CLFMTEXTO {
public:
    std::string CVARIABLE;

    void LEE(std::vector<std::string> fields);
    std::string ESCRIBE() const;
};

// Line or shape (keys "LINEA", "APLINEA").
class CLFMLINEA : public CLFM {
public:
    int NTIPOLINEA = 0;  // 1-based line style
    int NGROSOR = 0;
    double DDESDEFILA = 0, DDESDECOLUMNA = 0, DHASTAFILA = 0, DHASTACOLUMNA = 0;
    int NFORMA = 1;  // 1 line, 2 box, 3 solid box, 4 solid circle, 5 circle, 6-7 rounded
    std::uint32_t NCOLOR = 0;
    int NORDEN = 0;

    void LEE(std::vector<std::string> fields);
    std::string ESCRIBE() const;
};

// Picture (key "GRAFICO") and signature box (key "FIRMA"): DFILA is the
// bottom edge; CFICHERO a name in the sheet pictures folder.
class CLFMGRAFICO : public CLFM {
public:
    std::string CFICHERO;
    double DFILA = 0, DCOLUMNA = 0, DANCHO = 0, DALTO = 0;
    int NORDEN = 0;

    void LEE(std::vector<std::string> fields);
    std::string ESCRIBE() const;
};

// Report block of a report page template (key "PREFORMATO"), read by the
// report window.
class CLFMPREFORMATO : public CLFM {
public:
    int NRECUADRO = 1;
    double DSEPCOLUMNAS = 1.0;
    int NPOSICION = 3;
    double DMARGENFIJO = 0;
    // Font, bold, italic and colour of the headers, detail lines, carried
    // lines and totals, in that order.
    struct Style {
        int NFONT = 1;
        int NNEGRITA = 1;
        int NCURSIVA = 1;
        int NCOLOR = 0;
    };
    Style CAB, APU, SS, TOT;
    int NCOLORREC = 0;

    void LEE(std::vector<std::string> fields);
    std::string ESCRIBE() const;
};

}  // namespace vyr::printing
