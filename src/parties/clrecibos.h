#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "parties/contactos.h"
#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::parties {

// One line of a party's schedule of recurring receipts: a row "A" of the
// company table 43 "Recibos" (FRECIBOS), in the record array's order, its
// texts without trailing blanks.
struct ReceiptLine {
    std::uint32_t record = 0;  // 0 for a line not stored yet
    std::string TIPO;          // party kind
    double AGENTE = 0;         // party number
    std::string TIPOAP = "A";
    double DIA = 0;
    double MES = 0;          // 1 to 12; 0 every month
    double EJERCICIO = 0;    // four-digit year; 0 every year
    std::string IMPORTE;     // amount text, may hold "{NAME}" variables; "" the run's default
    std::string CONCEPTO;    // description text, likewise
    bool RSEPARADO = false;  // opens a new receipt
    std::string VTO;
};

class CLRECIBOS;

// The receipt line dialog (VERECIBOS) that the party editors' windows
// install: edits line `n` of the schedule's working list in place, or
// appends a new one when `n` is 0; true when the user accepted.
using ReceiptLineDialog =
    std::function<bool(platform::WindowHandle owner, CLRECIBOS& schedule, int n)>;
ReceiptLineDialog& receiptLineDialog();

// The schedule of recurring receipts of one customer ("C") or supplier
// ("P") (CLRECIBOS): its start date ALTA ("Fecha de alta"), its end date
// BAJA ("Fecha de baja", empty for open-ended) and its lines, kept in table
// 43 as one dates row "F" (CONCEPTO: start date, "·", end date) and the line
// rows "A", in the order of the table's key TIPO+STR(AGENTE,5) (record order
// among equal keys).
//
// The party editor creates one per loaded party, edits the working list
// ANUEVOS through it and writes it back (GRABAR) inside its save, which
// holds the company write lock. Receipt generation reads every party in
// turn (LEER) and expands it for a month (AGREGACLAVES).
class CLRECIBOS {
public:
    // With a number above 0 the party's schedule is read at once.
    explicit CLRECIBOS(std::string_view kind, double number = 0);

    void LEER(double number);
    // Writes ANUEVOS and the two dates as the party's schedule: with no line
    // and no date the dates row goes; otherwise the dates row is written
    // (dates as dd/mm/yyyy) and the lines go, in list order, into the
    // party's line records position by position, new records appended for
    // the extra lines and the records left over deleted. The object then
    // reads the party again, so a second GRABAR rewrites the same records.
    // False, the user told, at a row that could not be written or deleted:
    // the party's save then fails and is taken back.
    [[nodiscard]] bool GRABAR(double number, runtime::Date start, runtime::Date end);

    // Element 6 to 10 of line n (from 1); 0, "" or false for a line that
    // does not exist.
    double MES(int n) const;
    double EJE(int n) const;
    std::string IMPORTE(int n) const;
    std::string CONCEPTO(int n) const;
    bool RSEPARADO(int n) const;

    // The list that shows the working list (not owned; null for none).
    void PONLV(ContactsList* list) { list_ = list; }
    void MUESTRALV(int selected);
    void ARRIBA();
    void ABAJO();
    void BORRAACTUAL();
    void COPIAACTUAL();
    void EDITAACTUAL();
    void EDITANUEVO();
    // The line dialog over line n (0: a new line), owned by `owner`.
    void EDITA(int n);
    void setOwner(platform::WindowHandle owner) { owner_ = owner; }

    // Appends to the work table one row per line of the working list that
    // applies to `month` of `year`, for the party at record `partyRecord`,
    // and answers the last receipt number used: `last` plus one for every
    // party whose schedule reaches the month, plus one before every
    // applicable line past the first of the list flagged RSEPARADO. Nothing
    // without a start date or when the schedule does not reach the month.
    double AGREGACLAVES(dbf::DBSERVER& work, double partyRecord, int month, int year,
                        double last) const;

    std::vector<ReceiptLine> ANUEVOS;
    runtime::Date ALTA;
    runtime::Date BAJA;

    const std::string& kind() const { return kind_; }
    // The dates row's record, 0 when the party has none.
    std::uint32_t datesRecord() const { return datesRecord_; }

private:
    int selected() const;

    std::string kind_;
    std::vector<ReceiptLine> read_;
    ContactsList* list_ = nullptr;
    platform::WindowHandle owner_ = nullptr;
    std::uint32_t datesRecord_ = 0;
};

// The dates row's CONCEPTO for a start and an end date, and back: the dates
// are written dd/mm/yyyy; reading also takes two-digit years and blanks.
std::string receiptDatesText(runtime::Date start, runtime::Date end);
std::pair<runtime::Date, runtime::Date> readReceiptDates(std::string_view text);

}  // namespace vyr::parties
