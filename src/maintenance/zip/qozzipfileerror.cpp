/*
 * Turns numbered codes of the archive service into Spanish texts, fills in their placeholders and
 * packs the result into throwable errors. A code is looked up in one constant table, the row's
 * text goes through the translation, and describe() then either formats it with an argument or
 * turns its line breaks back into backslash and n. The QOZZIPFILEERROR constructors call
 * describe() among their arguments, so the description is finished before the base class is built.
 * FORMATMSG_ scans the template and leaves each conversion to convert(); both rely on STRTOINT_ to
 * read numbers out of text.
 */
#include "maintenance/zip/qozzipfileerror.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::maintenance {

namespace {

// One row of the table below. The texts are string literals, so the pointers stay valid for the
// whole run. The array size is written out and has to grow with the rows: too many rows do not
// compile, while a size above the row count leaves zeroed rows that code 0 would match with a null
// text.
struct ZipText {
    int code;
    const char* text;
};

// "\n" in these texts is the two characters backslash and n.
constexpr std::array<ZipText, 76> kTexts{{
    {10101, "Error Fatal en ZipDLL.DLL: excepción abortar"},
    {10102, "Error - archivo zip no especificado!"},
    {10103, "Memoria solicitada no disponible"},
    {10104, "Error - las claves de acceso no concuerdan\\nClave de Acceso ignorada"},
    {10105, "Copiando:"},
    {10150, "Error - no se ha dado clave de acceso para agregar"},
    {10151, "Error - no se ha dado clave de acceso para extraer"},
    {10201, "Error de búsqueda leyendo archivo Zip!"},
    {10202, "Error desconocido en función List()"},
    {10203, "Precaución - Error en la estructura del zip!"},
    {10204, "Precaución - Basura al final del archivo zip!"},
    {10301, "Error - no hay archivos en el zip!"},
    {10302, "Acción sin atención no es posible sin clave de acceso"},
    {10303, "Agregar/Refrescar o Agregar/Actualizar no es posible en un archivo particionado"},
    {10401, "Error - no se seleccionaron archivos para borrar"},
    {10501, "Error Fatal en UnzDLL.DLL: excepción abortar"},
    {10502,
     "Precaución - Extracción sin atención: posiblemente no todos los archivos se "
     "hayan extraído"},
    {10601, "ZIP DLL Cargado"},
    {10602, "función ZipDllExec no encontrada en ZIPDLL.DLL!"},
    {10603, "función GetZipDllVersion no encontrada en ZIPDLL.DLL!"},
    {10604, "ZIPDLL.DLL no encontrado!"},
    {10701, "UNZDLL Cargado!"},
    {10702, "función UnzDllExec no encontrado en UNZDLL.DLL!"},
    {10703, "función GetUnzDllVersion no encontrado en UNZDLL.DLL!"},
    {10704, "UNZDLL.DLL no encontrado!"},
    {10801, "Error - El tamaño total las 3 propiedades de texto sobrepasan 245!"},
    {10802, "Error - ZIPSFX.BIN no encontrado!"},
    {10803, "Error: el archivo de entrada no es un archivo zip"},
    {10901, "Error - no se expecifico archivo .EXE"},
    {10902, "Error: el archivo de entrada no es un archivo .EXE"},
    {10903, "Error determinando el tipo de archivo SFX (autoextractable)"},
    {11001, "El archivo de entrada no existe"},
    {11002, "El archivo zip no puede aer abierto"},
    {11003, "No es una unidad válida: %s"},
    {11004, "La unidad NO esta definida: %s"},
    {11005, "No se puede escribir la etiqueta de volumen"},
    {11006, "No hay suficiente memoria para mostrar MsgBox"},
    {11007, "Operación cancelada por el Usuario"},
    {11008, "Error de búsqueda en el archivo de entrada"},
    {11009, "Falló la creación del archivo de salida"},
    {11010, "Error de escritura en el archivo de salida"},
    {11011, "Error leyendo el Final del Directorio Central"},
    {11012, "Error leyendo cabecera local"},
    {11013, "Error leyendo cabecera central"},
    {11014, "Una signatura de la cabecera local es errónea"},
    {11015, "Una signatura de la cabecera central es errónea"},
    {11016, "Error leyendo nombre de archivo local"},
    {11017, "Error leyendo nombre de archivo central"},
    {11018, "Error leyendo campo local extra"},
    {11019, "Error leyendo campo central extra"},
    {11020, "Error leyendo/escribiendo área de descriptor de datos"},
    {11021, "Error leyendo datos zipeados"},
    {11022, "Error leyendo un comentario de fichero"},
    {11023, "Error leyendo el comentario de archivo"},
    {11024, "Error desconocido en la función ReadSpan() o WriteSpan()"},
    {11025, "Partición en varios discos sin atención, no implementada"},
    {11026, "No se encontró cabecera local en estructura interna"},
    {11027, "No pudo ser creado el archivo temporal"},
    {11028, "Error escribiendo la cabecera local"},
    {11029, "Error escribiendo la cabecera central"},
    {11030, "Error escribiendo el Fin del Directorio Central"},
    {11031, "Error leyendo signatura local Extendida"},
    {11032, "Este disco no tiene suficiente espacio libre disponible"},
    {11033, "Por favor inserte el último disco"},
    {11034, "Por favor inserte el disco %.1d de %.1d"},
    {11035, "\\nen unidad: %s"},
    {11036, "Este no es un archivo Zip válido"},
    {11037,
     "Este es el primero de un juego de discos,\\npor favor inserte el último disco de "
     "este juego"},
    {11038,
     "Este es el disco %d de un juego de discos,\\npor favor inserte el últimmco de "
     "este juego"},
    {11039, "Ya existe un archivo %s\\n¿Desea sobreescribir este archivo?"},
    {11040,
     "ATENCIÓN: Este es le previo disco Nro. %d!!!\\n¿Está seguro que desea "
     "sobreescribir su contenido?"},
    {11041, "Error - Archivos autodescomprimibles (.exe) no pueden ser particionados"},
    {11042, "Error copiando nombre de archivo de una estructura CEH"},
    {11043, "Error de búsqueda salteando una estructura EOC"},
    {11044, "Error copiando el comentario del archivo zip"},
    {11045,
     "Este es el primer archivo en un juego de discos,\\npor favor elija el último de "
     "este juego"},
}};

// Numbers become decimal text, so "%s" accepts either kind of argument: the number 25 gives "25".
std::string argText(const ZipArg& arg) {
    if (const auto* n = std::get_if<long long>(&arg)) return std::to_string(*n);
    return std::get<std::string>(arg);
}

// A text argument is read with STRTOINT_, so "%ld" given "12 MB" formats 12 and given "abc"
// formats 0.
long long argNumber(const ZipArg& arg) {
    if (const auto* n = std::get_if<long long>(&arg)) return *n;
    return STRTOINT_(std::get<std::string>(arg));
}

std::string hex(unsigned long long n, bool upper) {
    // A 64-bit value needs at most 16 hex digits and the closing null, so 32 bytes hold any
    // result.
    char text[32];
    std::snprintf(text, sizeof text, upper ? "%llX" : "%llx", n);
    return text;
}

// The text of one conversion letter.
std::string convert(char letter, const ZipArg& arg, bool isLong, bool prefix) {
    switch (letter) {
        case 'c': {
            const std::string text = argText(arg);
            // An empty argument gives an empty text here; substr(0, 1) does not throw on it.
            return text.substr(0, 1);
        }
        case 's':
            return argText(arg);
        case 'd':
        case 'i': {
            const long long n = argNumber(arg);
            // Without "l" only the low 16 bits count, read as signed: 40000 becomes 40000 - 65536
            // = -25536, while "%ld" gives 40000.
            return std::to_string(isLong ? n : (long long)std::int16_t(std::uint16_t(n)));
        }
        case 'u':
            return std::to_string(argNumber(arg));
        case 'x':
        case 'X': {
            // Cut to the low 32 bits with or without "l", so -1 comes out as ffffffff. Widening
            // again only suits the parameter of hex().
            const auto n = (unsigned long long)std::uint32_t(argNumber(arg));
            const std::string digits = hex(n, letter == 'X');
            if (!prefix) return digits;
            return (letter == 'X' ? "0X" : "0x") + digits;
        }
        default:
            // The empty text still goes through the width in FORMATMSG_, and the argument is used
            // up, so later conversions keep their places.
            return {};
    }
}

}  // namespace

std::string ZIPERRORTEXT_(int code) {
    // A plain scan, so the rows need no order; if a code were entered twice, the first row would
    // win.
    const auto found = std::find_if(kTexts.begin(), kTexts.end(),
                                    [code](const ZipText& row) { return row.code == code; });
    // The empty text is the mark of an unknown code; describe() tests for it to build its
    // fallback.
    if (found == kTexts.end()) return {};
    return core::TRADUCE_(found->text);
}

long long STRTOINT_(const std::string& text) {
    const std::string trimmed(runtime::alltrim(text));
    // The accepted characters are gathered first and valued afterwards, because the sign may
    // follow digits: "12-3" is taken whole and gives -123. A second sign ends the number like any
    // other character, so "1-2-3" stops at "1-2" and gives -12.
    std::string taken;
    bool sign = false;
    for (char c : trimmed) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            taken += c;
        } else if ((c == '-' || c == '+') && !sign) {
            sign = true;
            taken += c;
        } else {
            break;
        }
    }
    long long value = 0;
    bool negative = false;
    for (char c : taken) {
        if (c == '-')
            negative = true;
        else if (c != '+')
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::string FORMATMSG_(const std::string& text, const std::vector<ZipArg>& args) {
    if (args.empty()) return text;
    std::string out;
    // Index of the argument for the coming conversion. It grows by one per conversion, even past
    // the end of args, which is why the size is checked at each use.
    std::size_t next = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        // A backslash that ends the template fails this test and is copied as it stands further
        // down.
        if (c == '\\' && i + 1 < n) {
            const char e = text[++i];
            switch (e) {
                case 'a':
                    // The bell adds nothing: both characters of the sequence vanish.
                    break;
                case 'b':
                    out += char(8);
                    break;
                case 'f':
                    out += char(12);
                    break;
                case 'n':
                    // The same carriage return and line feed pair that describe() looks for in
                    // texts it leaves unformatted.
                    out += "\r\n";
                    break;
                case 'r':
                    out += char(13);
                    break;
                case 't':
                    out += char(9);
                    break;
                case 'v':
                    out += char(11);
                    break;
                case '\\':
                case '\'':
                case '"':
                case '?':
                    out += e;
                    break;
                default:
                    // An unknown sequence keeps both characters, so "\d" in a template survives
                    // while "\t" turns into a tab. Argument texts are appended without this scan,
                    // so a path passed as an argument keeps its backslashes.
                    out += '\\';
                    out += e;
            }
            continue;
        }
        if (c != '%') {
            out += c;
            continue;
        }
        // Tested ahead of the flags, so "100%%" gives "100%" and uses up no argument.
        if (i + 1 < n && text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        if (i + 1 >= n) break;  // a "%" at the very end disappears
        // The flags are read in one fixed order: "-", "#", "0". In "%0-5d" the "-" comes too late
        // and is taken as the conversion letter, which yields nothing, and "5d" is then copied as
        // ordinary text.
        std::size_t k = i + 1;
        bool left = false, prefix = false, isLong = false;
        char fill = ' ';
        if (k < n && text[k] == '-') left = true, ++k;
        if (k < n && text[k] == '#') prefix = true, ++k;
        if (k < n && text[k] == '0') fill = '0', ++k;
        std::string digits;
        while (k < n && std::isdigit(static_cast<unsigned char>(text[k]))) digits += text[k++];
        // With no digits STRTOINT_ gets an empty text and returns 0, which means no padding.
        const long long width = STRTOINT_(digits);
        // 0 stands for no limit, so a missing precision cuts nothing.
        long long precision = 0;
        if (k < n && text[k] == '.') {
            ++k;
            std::string places;
            while (k < n && std::isdigit(static_cast<unsigned char>(text[k]))) places += text[k++];
            precision = STRTOINT_(places);
        }
        if (k < n && text[k] == 'l') isLong = true, ++k;
        // The template ended inside a conversion: the unfinished part is dropped and the output so
        // far is returned.
        if (k >= n) break;
        const char letter = text[k];
        // Moving to the letter lets the loop's own ++i go on right behind the conversion.
        i = k;
        std::string piece =
            next < args.size() ? convert(letter, args[next], isLong, prefix) : std::string();
        ++next;
        // The cut comes before the padding: "%6.3s" with "abcdef" is first cut to "abc" and then
        // gets three blanks in front.
        if (precision > 0 && precision < (long long)piece.size()) piece.resize(precision);
        if ((long long)piece.size() < width) {
            const std::string pad(std::size_t(width) - piece.size(), fill);
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

// The base takes a single Fields value, so a lambda fills one on the spot and moves both texts
// into it; the parameters must not be read after that. The origin is kept as a bare pointer and
// not owned, so METHODSELF() may be followed only while that archive object lives.
QOZERROR::QOZERROR(std::string description, std::string operation, const QOZZIPFILE* origin)
    : runtime::Error([&] {
          runtime::Error::Fields f;
          f.subsystem = "QOZZIP";
          f.description = std::move(description);
          f.operation = std::move(operation);
          return f;
      }()),
      origin_(origin) {}

// A null argument means an unformatted text. The lookup comes first, so a code without text gives
// the fallback whether or not there is an argument: 999 ends in "(999)".
std::string QOZZIPFILEERROR::describe(int code, const ZipArg* argument) {
    std::string text = ZIPERRORTEXT_(code);
    if (text.empty())
        return "QozZipFileError: Unknown Error category. (" + std::to_string(code) + ")";
    if (argument) return FORMATMSG_(text, {*argument});
    // Unformatted, a text keeps its "\n" as the two characters; whoever
    // shows it makes the line break.
    return runtime::strtran(text, "\r\n", "\\n");
}

// Target of both public constructors. It takes the finished description, so the choice between
// formatted and unformatted text is made before it runs.
QOZZIPFILEERROR::QOZZIPFILEERROR(const QOZZIPFILE* origin, int code, bool display,
                                 std::string description, std::string operation)
    : QOZERROR(std::move(description), std::move(operation), origin),
      display_(display),
      code_(code) {}

// An empty operation is replaced by the class name, so OPERATION() has something to show even when
// the caller names none.
QOZZIPFILEERROR::QOZZIPFILEERROR(const QOZZIPFILE* origin, int code, bool display,
                                 std::string operation)
    : QOZZIPFILEERROR(origin, code, display, describe(code, nullptr),
                      operation.empty() ? "QOZZIPFILEERROR" : std::move(operation)) {}

// Callers must hand over a real ZipArg or std::string. A plain int or a string literal converts to
// bool by a built-in conversion, which C++ prefers to building a ZipArg, and would select the
// constructor with the display choice.
QOZZIPFILEERROR::QOZZIPFILEERROR(const QOZZIPFILE* origin, int code, const ZipArg& argument,
                                 std::string operation)
    : QOZZIPFILEERROR(origin, code, true, describe(code, &argument),
                      operation.empty() ? "QOZZIPFILEERROR" : std::move(operation)) {}

}  // namespace vyr::maintenance
