#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/rpargen.h"

namespace vyr::settings {

// What the program-wide settings dialog shows of RPARGEN on the pages whose
// controls the dialog itself fills: tick states and texts by control name
// ("ODCSIGLO"), and the decimal sign chosen in the currency page's list. The
// form moves values between RPARGEN and the controls; it knows no widgets.
struct ProgramSettingsForm {
    std::map<std::string, bool> ticks;
    std::map<std::string, std::string> texts;
    std::string separator;  // "," or "."

    bool tick(const std::string& control) const;
    const std::string& text(const std::string& control) const;
};

// One check box and the yes/no setting it carries.
struct TickSetting {
    const char* page;
    const char* control;
    bool RPARGEN::*ivar;
};
// Every check box the dialog moves, page by page in load and save order.
const std::vector<TickSetting>& tickSettings();

// The entries of the currency page's decimal-sign list: caption
// (untranslated) and value.
struct SeparatorChoice {
    const char* caption;
    const char* value;
};
const std::vector<SeparatorChoice>& separatorChoices();

// The form of the settings as they are.
ProgramSettingsForm loadProgramSettingsForm(const RPARGEN& settings);

// The first failed check before saving: the control to focus, the message
// (translated) and whether the currency page is to be shown. Nothing when
// the form may be saved. `readOnlyUser` is the connected user's mark.
struct FormError {
    std::string control;
    std::string message;
    bool currencyPage = true;
};
std::optional<FormError> checkProgramSettingsForm(const ProgramSettingsForm& form,
                                                  bool readOnlyUser);

// The rate typed in the currency page: every "," read as ".", leading blanks
// removed, then the leading number (0 without one).
double rateOfText(const std::string& text);

// Writes the form into the settings, page by page; the print engine's width
// and height adjustments take the new values at once.
void saveProgramSettingsForm(const ProgramSettingsForm& form, RPARGEN& settings);

// The period length of the VAT payment days (4 quarters, 6 two-month
// periods, 12 months) and the names of its periods: "Trimestre1"...,
// "Bimestre1"... or the month names.
std::vector<std::string> vatPeriodNames(long periods);
// The days of the first `periods` periods from the days loaded when the page
// opened (a period without one pays on day 25).
std::vector<long> vatPeriodDays(long periods, const std::vector<long>& loaded);

// The entries of the other-applications list from its rows {name, command},
// always 50: trailing blanks removed, a row missing either part empty as a
// whole, a name with every "·" made "." so that it never splits the stored
// pair. A name is never cut: one longer than its cell, as read from the
// settings, is saved as it came.
inline constexpr std::size_t kOtherApplications = 50;
std::vector<OtherApplication> otherApplicationsOfRows(
    const std::vector<std::pair<std::string, std::string>>& rows);

}  // namespace vyr::settings
