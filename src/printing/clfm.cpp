/*
 * Turns the element records of a sheet into objects and back into text. Reading hands the split
 * fields to PONDATO, which keeps them for the 1-based getters that fill the members; writing
 * passes the members to RecordWriter, which puts in the separators and escapes text. A field has
 * no name in the record, just its place, so a reader and its writer must list the same fields in
 * the same order. A new field belongs at the end, where older and shorter records give the
 * getter's default.
 */
#include "printing/clfm.h"

#include <utility>

#include "printing/print_orders.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

// Must stay a single byte: escapeField and unescapeField compare and restore kSeparator[0].
constexpr std::string_view kSeparator = "\xB7";
constexpr std::uint32_t kLightGrey = 229 + 229 * 256 + 229 * 65536;

// Joins written fields with the separator.
class RecordWriter {
public:
    // Free text may hold a separator or "#", so it is escaped here; a direct caller of raw must
    // pass a value that holds neither.
    RecordWriter& text(std::string_view value) { return raw(CLFM::escapeField(value)); }
    RecordWriter& number(long long value) { return raw(std::to_string(value)); }
    RecordWriter& real(double value) { return raw(CLFM::floatField(value)); }
    RecordWriter& raw(std::string_view value) {
        // A flag and not a test for empty output: an empty first field followed by 5 must give
        // "·5", or the later fields would move one place down.
        if (!first_) out_ += kSeparator;
        first_ = false;
        out_ += value;
        return *this;
    }
    // Moves the text out, so a writer serves for one record.
    std::string str() { return std::move(out_); }

private:
    std::string out_;
    bool first_ = true;
};

}  // namespace

int CLFM::PONDATO(std::vector<std::string> fields) {
    ADATOS = std::move(fields);
    NDATOS = static_cast<int>(ADATOS.size());
    return NDATOS;
}

// The default covers absent fields; one that is present but empty reads 0. With the fields "5" and
// "", NUMFLOAT(2, 7) gives 0 and NUMFLOAT(3, 7) gives 7. n must be at least 1.
double CLFM::NUMFLOAT(int n, double missing) const {
    return NDATOS < n ? missing : memoValue(ADATOS[static_cast<std::size_t>(n - 1)]);
}

int CLFM::NUMINT(int n, int missing) const {
    return NDATOS < n ? missing
                      : static_cast<int>(memoValue(ADATOS[static_cast<std::size_t>(n - 1)]));
}

std::uint32_t CLFM::NUMDWORD(int n, std::uint32_t missing) const {
    if (NDATOS < n) return missing;
    const double v = memoValue(ADATOS[static_cast<std::size_t>(n - 1)]);
    // Converting a negative double straight to unsigned is undefined, so it goes through int32:
    // "-1" gives 4294967295.
    return v < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v))
                 : static_cast<std::uint32_t>(v);
}

int CLFM::NUMINT1(int n) const {
    const int v = NUMINT(n, 1);
    return v == 0 ? 1 : v;
}

std::string CLFM::CADENA(int n, std::string_view missing) const {
    return NDATOS < n ? std::string(missing)
                      : unescapeField(ADATOS[static_cast<std::size_t>(n - 1)]);
}

bool CLFM::LOGICO(int n) const {
    return NDATOS >= n && ADATOS[static_cast<std::size_t>(n - 1)] == "S";
}

runtime::Symbol CLFM::SIMBOLO(int n) const {
    return NDATOS < n ? runtime::Symbol() : runtime::Symbol(CADENA(n, ""));
}

std::string CLFM::escapeField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The "#" is doubled so that a text which itself holds "#:" is written "##:" and does not
        // read back as a separator.
        if (c == '#') {
            out += "##";
        } else if (c == kSeparator[0]) {
            out += "#:";
        } else {
            out += c;
        }
    }
    return out;
}

std::string CLFM::unescapeField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Pairs are taken from the left and skipped whole, so "##:" gives "#:". A "#" in last
        // place stands for itself.
        if (text[i] == '#' && i + 1 < text.size() && (text[i + 1] == '#' || text[i + 1] == ':')) {
            out += text[i + 1] == '#' ? '#' : kSeparator[0];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string CLFM::floatField(double value) { return memoNumber(value); }

runtime::Symbol CLFMAPUNTE::LEECAMPO(std::string_view text, const std::vector<CLAPUFORM>& owner) {
    if (owner.empty()) return {};
    // With two owner fields, "2" gives the second and "9" the first, while "0" or a plain name
    // falls through to the symbol of the text.
    const int k = static_cast<int>(memoValue(text));
    if (k > 0)
        return owner[static_cast<std::size_t>(k > static_cast<int>(owner.size()) ? 0 : k - 1)]
            .SCAMPO;
    return runtime::Symbol(text);
}

void CLFMAPUNTE::LEEAPUNTE(std::vector<std::string> fields, const std::vector<CLAPUFORM>& owner) {
    PONDATO(std::move(fields));
    SCAMPO = LEECAMPO(CADENA(1, "N"), owner);
    NALINEACION = NUMINT1(2);
    DCOLUMNA = NUMFLOAT(3, 0);
    DANCHO = NUMFLOAT(4, 0);
    NFONT = NUMINT(5, 0);
    NNEGRITA = NUMINT1(6);
    NCURSIVA = NUMINT1(7);
    DMASFILAS = NUMFLOAT(8, 0);
    CCAMBIOREGISTRO = CADENA(9, "N");
    NFILASOCUPADAS = NUMINT(10, 1);
    NCOLOR = NUMDWORD(11, 0);
    NORDEN = NUMINT(12, 0);
    OMODIFICADOR.LEE(CADENA(13, ""));
    NSUBRAYADO = NUMINT1(14);
}

// A column read by number is written by the name LEECAMPO found, so the record no longer depends
// on the order of the owner's fields.
std::string CLFMAPUNTE::ESCRIBE() const {
    return RecordWriter()
        .text(runtime::rtrim(SCAMPO.name()))
        .number(NALINEACION)
        .real(DCOLUMNA)
        .real(DANCHO)
        .number(NFONT)
        .number(NNEGRITA)
        .number(NCURSIVA)
        .real(DMASFILAS)
        .text(CCAMBIOREGISTRO)
        .number(NFILASOCUPADAS)
        .number(NCOLOR)
        .number(NORDEN)
        .text(OMODIFICADOR.CTEXTO())
        .number(NSUBRAYADO)
        .str();
}

// The first field goes to the string the caller passes, which lets texts and variables share one
// layout for the other thirteen.
void CLFMTEXTO::read(std::vector<std::string> fields, std::string& first) {
    PONDATO(std::move(fields));
    first = CADENA(1, "N");
    DFILA = NUMFLOAT(2, 0);
    DCOLUMNA = NUMFLOAT(3, 0);
    DANCHO = NUMFLOAT(4, 0);
    NALINEACION = NUMINT1(5);
    NFONT = NUMINT(6, 0);
    NNEGRITA = NUMINT1(7);
    NCURSIVA = NUMINT1(8);
    NFILASOCUPADAS = NUMINT(9, 0);
    NCOLOR = NUMDWORD(10, 0);
    NORDEN = NUMINT(11, 0);
    OMODIFICADOR.LEE(CADENA(12, ""));
    NSUBRAYADO = NUMINT1(13);
    NGRADOS = NUMINT(14, 0);
}

std::string CLFMTEXTO::record(std::string_view first) const {
    return RecordWriter()
        .text(runtime::rtrim(first))
        .real(DFILA)
        .real(DCOLUMNA)
        .real(DANCHO)
        .number(NALINEACION)
        .number(NFONT)
        .number(NNEGRITA)
        .number(NCURSIVA)
        .number(NFILASOCUPADAS)
        .number(NCOLOR)
        .number(NORDEN)
        .text(OMODIFICADOR.CTEXTO())
        .number(NSUBRAYADO)
        .number(NGRADOS)
        .str();
}

void CLFMTEXTO::LEE(std::vector<std::string> fields) { read(std::move(fields), CTEXTO); }
std::string CLFMTEXTO::ESCRIBE() const { return record(CTEXTO); }

// Fills CVARIABLE and leaves CTEXTO alone. The method is not virtual, so a call through a
// CLFMTEXTO reference reads into CTEXTO instead.
void CLFMVARIABLE::LEE(std::vector<std::string> fields) { read(std::move(fields), CVARIABLE); }
std::string CLFMVARIABLE::ESCRIBE() const { return record(CVARIABLE); }

void CLFMLINEA::LEE(std::vector<std::string> fields) {
    PONDATO(std::move(fields));
    NTIPOLINEA = NUMINT(1, 0);
    NGROSOR = NUMINT(2, 0);
    DDESDEFILA = NUMFLOAT(3, 0);
    DDESDECOLUMNA = NUMFLOAT(4, 0);
    DHASTAFILA = NUMFLOAT(5, 0);
    DHASTACOLUMNA = NUMFLOAT(6, 0);
    NFORMA = NUMINT1(7);
    NCOLOR = NUMDWORD(8, 0);
    NORDEN = NUMINT(9, 0);
}

std::string CLFMLINEA::ESCRIBE() const {
    return RecordWriter()
        .number(NTIPOLINEA)
        .number(NGROSOR)
        .real(DDESDEFILA)
        .real(DDESDECOLUMNA)
        .real(DHASTAFILA)
        .real(DHASTACOLUMNA)
        .number(NFORMA)
        .number(NCOLOR)
        .number(NORDEN)
        .str();
}

void CLFMGRAFICO::LEE(std::vector<std::string> fields) {
    PONDATO(std::move(fields));
    CFICHERO = CADENA(1, "N");
    DFILA = NUMFLOAT(2, 0);
    DCOLUMNA = NUMFLOAT(3, 0);
    DANCHO = NUMFLOAT(4, 0);
    DALTO = NUMFLOAT(5, 0);
    NORDEN = NUMINT(6, 0);
}

std::string CLFMGRAFICO::ESCRIBE() const {
    return RecordWriter()
        .text(CFICHERO)
        .real(DFILA)
        .real(DCOLUMNA)
        .real(DANCHO)
        .real(DALTO)
        .number(NORDEN)
        .str();
}

void CLFMPREFORMATO::LEE(std::vector<std::string> fields) {
    PONDATO(std::move(fields));
    NRECUADRO = NUMINT(1, 0);
    DSEPCOLUMNAS = NUMFLOAT(2, 0);
    NPOSICION = NUMINT(3, 0);
    DMARGENFIJO = NUMFLOAT(4, 0);
    int n = 5;
    // Each style takes four fields: CAB 5 to 8, APU 9 to 12, SS 13 to 16, TOT 17 to 20. ESCRIBE
    // must walk the styles in this same order.
    for (Style* s : {&CAB, &APU, &SS, &TOT}) {
        s->NFONT = NUMINT(n++, 0);
        s->NNEGRITA = NUMINT(n++, 0);
        s->NCURSIVA = NUMINT(n++, 0);
        s->NCOLOR = NUMINT(n++, 0);
    }
    NCOLORREC = static_cast<int>(NUMDWORD(21, kLightGrey));
}

std::string CLFMPREFORMATO::ESCRIBE() const {
    RecordWriter w;
    w.number(NRECUADRO).real(DSEPCOLUMNAS).number(NPOSICION).real(DMARGENFIJO);
    for (const Style* s : {&CAB, &APU, &SS, &TOT}) {
        w.number(s->NFONT).number(s->NNEGRITA).number(s->NCURSIVA).number(s->NCOLOR);
    }
    w.number(NCOLORREC);
    return w.str();
}

}  // namespace vyr::printing
