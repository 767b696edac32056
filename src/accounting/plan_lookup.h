#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::accounting {

// The lookup of an account's official text in a chart plan's "pgc.dbf"
// (fields CUENTA, NOMBRE and TEXTO), the table behind the dialog VPGC.
class PlanLookup {
public:
    // The table of the company's plan `plan` (an entry of the plan list;
    // any other name, "SINPLAN" or "" has none), else the first that exists
    // of the data root's "local/pgc.dbf", the program folder's "pgc.dbf" and
    // the plan "pgc1990"'s. "" when none exists.
    static std::string TABLA(std::string_view plan);

    // Opens the table (read-only, shared); nothing to search in when it
    // cannot be opened.
    explicit PlanLookup(const std::string& table);
    ~PlanLookup();
    PlanLookup(const PlanLookup&) = delete;
    PlanLookup& operator=(const PlanLookup&) = delete;

    // What a search shows: the name line and the explanatory text.
    struct Result {
        bool found = false;
        std::string nombre;
        std::string texto;
    };
    // The typed text, blanks removed at both ends: "" clears both; else the
    // first record (in record order) whose CUENTA begins with the text's
    // first n characters, n from the text's length down to 1; its line is
    // CUENTA + ". " + NOMBRE and its text TEXTO. Found at no length: the
    // typed text and the translated "No encontrada".
    Result BUSCAR(std::string_view typed);
    // True, the table on that record, when a record's CUENTA begins with the
    // first `length` characters of `text`.
    bool BUSCAUNA(std::string_view text, std::size_t length);

private:
    std::unique_ptr<dbf::DBSERVER> table_;
};

}  // namespace vyr::accounting
