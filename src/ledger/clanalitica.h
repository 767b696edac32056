#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/journal_print_services.h"
#include "printing/clcolreport.h"

namespace vyr::data {
class FANALITICA;
}

namespace vyr::ledger {

// One allocation row of table 46 as read: the part of a document's account
// given to one activity. `cuenta` is the stored text, 12 wide.
struct Allocation {
    std::uint32_t record = 0;
    std::string tipo;
    double numero = 0;
    std::string cuenta;
    double actividad = 0;
    double importe = 0;
};

// One activity of table 45 as read.
struct Activity {
    std::uint32_t record = 0;
    double numero = 0;
    std::string nombre;
    std::string etiqueta;
    std::string activa;
};

// The column symbol of activity n, "ACT_" and n without blanks; "ACT_0" is
// the unallocated part.
std::string activityColumnKey(double number);
// The activity number of an "ACT_" column: the value of its text from the
// fifth character on.
double activityOfColumn(std::string_view symbol);
// The seek key of a document's rows: kind and number right-aligned in 10.
std::string allocationKey(std::string_view kind, double number);

// LEEACTIVIDADES: the activities of company `company` (0 the open one) that
// columns and readers offer, in record order: a name, and a number from 1 to
// 99. Another company's "Actividad" file is opened directly and closed
// afterwards; the open company's registry table keeps its position.
std::vector<Activity> LEEACTIVIDADES(int company = 0);
// LEEDATOSACTIVIDAD: the allocation rows of document kind + number of
// company `company` (the open one when it is the settings' NUMEMPRESA, or 0),
// in key order. A missing file of another company throws the table layer's
// open error.
std::vector<Allocation> LEEDATOSACTIVIDAD(int company, const std::string& kind, double number);
// ANALITICA_MASCOL: while SIANALITICA is on, appends one printed column per
// activity (header the name) and, with `unallocated`, "ACT_0" "Sin
// repartir"; totalled when `summed`.
void ANALITICA_MASCOL(std::vector<printing::CLCOLREPORT>& columns, bool unallocated, bool summed);
// ANALITICA_LEE: while SIANALITICA is on, the rows of document kind + number
// of the open company become the current allocation list (otherwise the
// list stays).
void ANALITICA_LEE(const std::string& kind, double number);
// ANALITICA_SUMA: while SIANALITICA is on, the sum of the current list's
// amounts of the column's activity; 0.0 otherwise.
double ANALITICA_SUMA(std::string_view symbol);
// ANALITICACAMBIACUENTA: every row of document kind + number whose account
// is `from` (both normalised) takes `to`.
void ANALITICACAMBIACUENTA(const std::string& kind, double number, const std::string& from,
                           const std::string& to);

// CLANALITICA: the allocations of one document at a time, for the list
// windows and prints that show them. Reads table 46 only when asked for
// another document (or after RESET).
class CLANALITICA {
public:
    explicit CLANALITICA(std::string kind, double number = 0);

    // Takes table 46 from the registry in its document order.
    void PONDB();
    // The next reading operation reads again.
    void RESET() { number_ = 0; }
    // Reads the rows of the stored kind and number; answers their count.
    int LEE();
    // Appends one list column per activity (header the label, else the name)
    // and, with `unallocated`, "ACT_0" "Sin repartir".
    void PONETIQUETASDLV(std::vector<accounting::ActivityColumn>& columns, bool unallocated) const;
    // The amount of document `number` given to the activity of `symbol`; for
    // "ACT_0" `total` minus everything allocated. A non-empty `kind` switches
    // the object to that kind.
    double LEEDLV(double number, std::string_view symbol, const std::string& kind, double total);
    // The same restricted to the rows of `account`; `kind` always switches,
    // also when empty.
    double LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                     std::string_view symbol, double total);
    // Reads document `number` and answers whether any row's activity is one
    // of `activities`.
    bool FILMIRA(double number, const std::vector<double>& activities);

    const std::vector<Allocation>& rows() const { return rows_; }

private:
    void readIfOther(double number);
    static double sumFor(const std::vector<Allocation>& rows, std::string_view symbol,
                         double total);

    std::string kind_;
    double number_ = 0;
    data::FANALITICA* table_ = nullptr;
    std::vector<Allocation> rows_;
};

// Installs the routines above into the journal windows' services.
void installAnalyticServices();

}  // namespace vyr::ledger
