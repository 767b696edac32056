#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::accounting {

class CLNUMERACION;

// The number field and the series label of a document editor's data page,
// as its numbering object drives them (the editor's window implements it).
class NumberingControls {
public:
    virtual ~NumberingControls() = default;
    // The field's text as typed.
    virtual std::string numberText() = 0;
    // Shows `text` in the field, editable (series "9") or read-only.
    virtual void showNumber(const std::string& text, bool editable) = 0;
    virtual void showSeriesName(const std::string& name) = 0;
    // A click on the field (button down, then up), so that it takes the
    // focus for typing.
    virtual void clickNumberField() = 0;
};

// The number chosen in the number dialog: series, number, free text.
struct NumberChoice {
    std::string series;
    std::uint32_t number = 0;
    std::string text;
};

// The windows a numbering object opens, installed by the windows library
// that builds them; each is optional. Without `popupList` the series are
// offered through the user interface's choice picker; without the number
// dialog or the series editor those report that they are not available in
// this build and change nothing.
struct NumberingWindows {
    // A pop-up list over `owner` with no item preselected: the index chosen
    // (items beginning with "%" have a separator before them, shown without
    // the mark), nothing when dismissed.
    std::function<std::optional<int>(platform::WindowHandle owner,
                                     const std::vector<std::string>& items)>
        popupList;
    // The number dialog (VENUMERACION) of table `table` for `numbering`.
    std::function<std::optional<NumberChoice>(platform::WindowHandle owner, int table,
                                              CLNUMERACION& numbering, runtime::Date date,
                                              runtime::Date registered)>
        numberDialog;
    // The series editor of table `table`.
    std::function<void(platform::WindowHandle owner, int table)> seriesEditor;
};
NumberingWindows& numberingWindows();

// The numbering object of one document (CLNUMERACION): proposes, shows,
// changes, checks and writes a document's series (TIPONUM), its number in
// the series and the year of its date (CNUMERO) and its free number text
// (CNUMALT, series "9"). Numbered tables: 4, 14, 7, 9, 30, 31, 33, 34, 40,
// 47, each with an order keyed STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)
// (table 9: the bank's STR(100+BANCO,3) first).
//
// The next number of a series in a year is the highest CNUMERO of its
// documents plus 1 (1 when none). The object searches the table once per
// series and year and keeps the answers in a cache, which several objects
// may share (PONULTIMOS); a series the company's list lacks is searched the
// same way. A proposal taken from the cache is checked against the table
// again when GRABA writes it (or just before its record is appended,
// checkProposal), inside the caller's company write lock, and
// moves past a number another writer stored meanwhile, so no number is
// given twice.
class CLNUMERACION {
public:
    // The cache: {year in 4 characters + series, next number}.
    using Cache = std::map<std::string, std::uint32_t>;

    std::uint32_t NCNUMERO = 0;
    std::string CTIPONUM;
    std::string CNUMALT;
    std::string C100BANCO;

    CLNUMERACION();

    // Owner window (may be null), table number, table (null: the
    // registry's table of that number, also when it was closed), order.
    void INIT(platform::WindowHandle owner, int table, data::JSERVER* server, int order);
    void CONTROLES(NumberingControls* controls);

    // The number dialog; true with the series, number and text it chose.
    bool BOTON(runtime::Date date, runtime::Date registered);
    // From the current record's CNUMERO, TIPONUM and CNUMALT.
    void ANTIGUO();
    // A new document in `series` (empty: the kind's default series).
    void NUEVO(std::string_view series, runtime::Date date);
    // Writes CNUMERO, TIPONUM and CNUMALT into the table's current record
    // (nothing in a read-only company); see the class comment for the check
    // of a proposal. Answers the number written.
    std::uint32_t GRABA();
    // GRABA's check of a proposal, made before the new document's record of
    // year `year` is appended: the table's index is then read before the
    // record is in it, so on a shared table the lookup does not first write
    // the half-filled record out. The next GRABA for that year writes the
    // number without looking again.
    void checkProposal(int year);
    std::string NOMBREPLANTILLA() const;
    void PONCONTROLES(runtime::Date date, runtime::Date registered);
    bool ELEGIRPLANTILLA(runtime::Date date);
    void BUSCAULTIMO(runtime::Date date);
    void NUEVOABONO(runtime::Date date);
    void NUEVAAUTOFACTURA(runtime::Date date);
    void BUSCAULTIMOSUNO(std::string_view series, int firstYear, int lastYear);
    void PONULTIMOS(std::shared_ptr<Cache> cache);
    std::shared_ptr<Cache> DAMEULTIMOS() const { return AULTIMOS; }
    std::string QUEMOSTRAR(runtime::Date date, runtime::Date registered) const;
    // False only when the user cancels the conflict question.
    bool COMPROBARNUEVO(runtime::Date date);
    void BUSCAULTIMOSTODOS();
    void PONLIBRE(std::string_view text);

    std::uint32_t propuesto() const { return NPROPUESTO; }
    bool nuevo() const { return LNUEVO; }

private:
    data::JSERVER& table();
    // The highest CNUMERO stored under `key` (year and series), 0 when none,
    // skipping record `skip`.
    std::uint32_t lastStored(const std::string& key, std::uint32_t skip = 0);
    // Moves a proposal of year `year` taken from the cache past the highest
    // number stored (record `skip` left out).
    void confirmProposal(int year, std::uint32_t skip);
    std::string cacheKey(int year, std::string_view series) const;
    void newIn(std::string_view series, runtime::Date date);

    platform::WindowHandle OVENTANA = nullptr;
    int NTABLA = 0;
    data::JSERVER* OSERVIDOR = nullptr;
    int NORDEN = 0;
    std::shared_ptr<Cache> AULTIMOS;
    bool LNUEVO = false;
    bool LBUSCADO = false;
    std::uint32_t NPROPUESTO = 0;
    std::optional<int> checkedYear_;  // checkProposal's year, until GRABA
    runtime::Date UFECHA;
    runtime::Date UFECHAREGISTRO;
    std::string CMOSTRADO;
    NumberingControls* controls_ = nullptr;
};

}  // namespace vyr::accounting
