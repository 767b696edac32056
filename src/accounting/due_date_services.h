#pragma once

#include <functional>
#include <string>

#include "accounting/due_date_set.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::accounting {

// The full description of a due date that VTOS_DESCRIPCION leaves beside its
// short text: {short text, number text, long text, date, account}, and for a
// due date found, the first line of its document's notes and whether the
// document was found.
struct DueDateDescription {
    std::string shortText;
    std::string numberText;
    std::string longText;
    runtime::Date date;
    std::string account;
    std::string notes;
    bool found = false;
};

// What the chart of accounts and the journal use of the due dates and
// remittances, a later subsystem that installs its operations as it is
// built. Until then the calls below answer as this build can: a description
// made from the direct account alone, no pending amounts, no submenu, and
// "not available in this build" where a window of theirs would open.
struct DueDateServices {
    // The description of due date `number` (0: of the direct account).
    std::function<DueDateDescription(double number, const std::string& directAccount)>
        VTOS_DESCRIPCION;
    // LISTAVTOS: the pending amount of an account, its submenu of pending due
    // dates ({"Pendiente", items...} or empty), the list of them, a new
    // reading of the company's pending due dates (made when none is held) and
    // the end of its use (CERRAR: the reading is let go; the next question
    // reads the company again). `reversed` changes the sign of the amounts.
    std::function<double(const std::string& account, bool reversed)> PENDIENTE;
    std::function<runtime::Array(const std::string& account, bool reversed)> MENU;
    std::function<void(platform::WindowHandle owner, const std::string& account, bool reversed)>
        MUESTRA;
    std::function<void()> RELEER;
    std::function<void()> CERRAR;
    // EDICIONTIPOVTOS as a chooser: the chosen collection or payment type
    // number, 0 when none was chosen.
    std::function<double(platform::WindowHandle owner)> EDICIONTIPOVTOS;
    // The editor of one due date of a document on the debit (`debit`) or
    // credit side: edits it in place (date, signed amount, accrual account,
    // payment data, settlement asked for); true when accepted.
    // `documentDate` is the date the document's payment terms count from
    // (empty when it has none yet), `defaultAccount` the document's accrual
    // account and `kind` its due-date kind ("E", "R", "X").
    std::function<bool(platform::WindowHandle owner, DueDate& dueDate, bool debit,
                       runtime::Date documentDate, const std::string& defaultAccount,
                       const std::string& kind)>
        EDITAVENCIMIENTO;
    // Settles a due date just written that asks for it (an immediate
    // payment or a compensation), inside the document's save.
    std::function<void(const DueDate& dueDate)> LIQUIDAVENCIMIENTO;
    // Posts bank movement `number` again from its payment lines, after a due
    // date they pay changed account or lost them.
    std::function<void(double number)> UNMOVBANCO;
    // VTOAUTOMATICO2FECHA: the due date an automatic due-date rule gives for
    // a base date.
    std::function<runtime::Date(const std::string& rule, runtime::Date base)> VTOAUTOMATICO2FECHA;
    // LEETIPOVTOCTA: the due-date rule of the payment terms of ledger account
    // `account` (its PTIPO); "" when it has none.
    std::function<std::string(const std::string& account)> LEETIPOVTOCTA;
};

DueDateServices& dueDateServices();

// The calls through the installed operations, or what this build answers
// without them. VTOS_DESCRIPCION without the subsystem: for number 0 the
// direct account's code and title, for any other "Pendiente" (as for a due
// date not found), without date or number.
DueDateDescription VTOS_DESCRIPCION(double number, const std::string& directAccount);
double LISTAVTOS_PENDIENTE(const std::string& account, bool reversed);
runtime::Array LISTAVTOS_MENU(const std::string& account, bool reversed);
void LISTAVTOS_MUESTRA(platform::WindowHandle owner, const std::string& account, bool reversed);
void LISTAVTOS_RELEER();
void LISTAVTOS_CERRAR();
double EDICIONTIPOVTOS(platform::WindowHandle owner);
// The installed due-date editor; without one, the date (proposing the
// document's for a due date without one) and then the amount are asked
// through the user interface's pickers.
bool EDITAVENCIMIENTO(platform::WindowHandle owner, DueDate& dueDate, bool debit,
                      runtime::Date documentDate, const std::string& defaultAccount = {},
                      const std::string& kind = {});
// The installed settlement; without one nothing is settled.
void LIQUIDAVENCIMIENTO(const DueDate& dueDate);
// The installed re-posting of a bank movement; without the banks there are
// no movements to post.
void UNMOVBANCO(double number);
// Without the rule evaluator installed a rule gives the base date itself.
runtime::Date VTOAUTOMATICO2FECHA(const std::string& rule, runtime::Date base);
// Without the payment terms installed no account has a rule.
std::string LEETIPOVTOCTA(const std::string& account);

}  // namespace vyr::accounting
