#include "settings/program_settings_form.h"

#include <cstdlib>

#include "common/date_routines.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace {

// Number fields whose text is the integer setting.
struct CountSetting {
    const char* control;
    int RPARGEN::*ivar;
};
const CountSetting kCopyCounts[] = {
    {"ODCDIARIAS", &RPARGEN::CSDIARIAS},     {"ODCSEMANALES", &RPARGEN::CSSEMANALES},
    {"ODCMENSUALES", &RPARGEN::CSMENSUALES}, {"ODCANUALES", &RPARGEN::CSANUALES},
    {"ODCRESRAPIDOS", &RPARGEN::RESRAPIDOS},
};

const std::string kEmpty;

}  // namespace

bool ProgramSettingsForm::tick(const std::string& control) const {
    auto it = ticks.find(control);
    return it != ticks.end() && it->second;
}

const std::string& ProgramSettingsForm::text(const std::string& control) const {
    auto it = texts.find(control);
    return it == texts.end() ? kEmpty : it->second;
}

const std::vector<TickSetting>& tickSettings() {
    static const std::vector<TickSetting> table = {
        {"VPARGENBASE", "ODCSIGLO", &RPARGEN::SIGLO},
        {"VPARGENBASE", "ODCPREGENTSUCESIVAS", &RPARGEN::PREGENTSUCESIVAS},
        {"VPARGENBASE", "ODCBUSQRAPCLPR", &RPARGEN::BUSQRAPCLPR},
        {"VPARGENBASE", "ODCSITESPLANTINI", &RPARGEN::SITESPLANTINI},
        {"VPARGENBASE", "ODCSIEXTPLANTINI", &RPARGEN::SIEXTPLANTINI},
        {"VPARGENBASE", "ODCSIMINUSCULAS", &RPARGEN::SIMINUSCULAS},
        {"VPARGENBASE", "ODCSIMENSCANCELAR", &RPARGEN::SIMENSCANCELAR},
        {"VPARGENBASE", "ODCSINUMMOVBAN", &RPARGEN::SINUMMOVBAN},
        {"VPARGENBASE", "ODCSICONTROLCLPR", &RPARGEN::SICONTROLCLPR},
        {"VPARGENBASE", "ODCSICODPOSTAL", &RPARGEN::SICODPOSTAL},
        {"VPARGENMAS", "ODCIAEMITIDAS", &RPARGEN::SIIAEMITIDAS},
        {"VPARGENMAS", "ODCIARECIBIDAS", &RPARGEN::SIIARECIBIDAS},
        {"VPARGENMAS", "ODCIAEXTRAS", &RPARGEN::SIIAEXTRAS},
        {"VPARGENMAS", "ODCIATESORERIA", &RPARGEN::SIIATESORERIA},
        {"VPARGENMAS", "ODCIAALBEMI", &RPARGEN::SIIAALBEMI},
        {"VPARGENMAS", "ODCIAALBREC", &RPARGEN::SIIAALBREC},
        {"VPARGENMAS", "ODCIAALBPRE", &RPARGEN::SIIAALBPRE},
        {"VPARGENMAS", "ODCIAALBPED", &RPARGEN::SIIAALBPED},
        {"VPARGENMAS", "ODCIAALBPEDE", &RPARGEN::SIIAALBPEDE},
        {"VPARGENMAS", "ODCSIFACTURACION", &RPARGEN::SIFACTURACION},
        {"VPARGENMAS", "ODCSIANALITICA", &RPARGEN::SIANALITICA},
        {"VPARGENFACTURAS", "ODCFACTNUEAPARTE", &RPARGEN::FACTNUEAPARTE},
        {"VPARGENFACTURAS", "ODCFACTNUEPAGOS", &RPARGEN::FACTNUEPAGOS},
        {"VPARGENFACTURAS", "ODCRECNUEFECHA", &RPARGEN::RECNUEFECHA},
        {"VPARGENFACTURAS", "ODCERVENCIMIENTOS", &RPARGEN::ERVENCIMIENTOS},
        {"VPARGENADVIERTE", "ODCVTOSPAGADOS", &RPARGEN::ADVVTOSPAGADOS},
        {"VPARGENADVIERTE", "ODCBANCOSENEXTRAS", &RPARGEN::ADVBANCOSENEXTRAS},
        {"VPARGENADVIERTE", "ODCIVAENEXTRASBANCOS", &RPARGEN::ADVIVAENEXTRASBANCOS},
        {"VPARGENADVIERTE", "ODCSTOCKNEGATIVO", &RPARGEN::ADVSTOCKNEGATIVO},
        {"VPARGENADVIERTE", "ODCFECHAFACTURAS", &RPARGEN::ADVFECHAFACTURAS},
    };
    return table;
}

const std::vector<SeparatorChoice>& separatorChoices() {
    static const std::vector<SeparatorChoice> choices = {
        {"La coma : 1.000.000,00", ","},
        {"El punto : 1,000,000.00", "."},
    };
    return choices;
}

ProgramSettingsForm loadProgramSettingsForm(const RPARGEN& settings) {
    ProgramSettingsForm form;
    for (const TickSetting& t : tickSettings()) form.ticks[t.control] = settings.*t.ivar;
    form.texts["ODCAJIMPANCHO"] = std::to_string(settings.NAJUSTEIMPRESIONANCHO);
    form.texts["ODCAJIMPALTO"] = std::to_string(settings.NAJUSTEIMPRESIONALTO);
    form.texts["ODCMONEDA0"] = settings.MONEDA0;
    form.texts["ODCMONEDA2"] = settings.MONEDA2;
    form.texts["ODCSIMBOLO0"] = settings.SIMBOLO0;
    form.texts["ODCSIMBOLO2"] = settings.SIMBOLO2;
    form.texts["ODCCAMBIO02"] = common::NTRIMINTERNO(settings.CAMBIO02);
    for (const CountSetting& c : kCopyCounts)
        form.texts[c.control] = std::to_string(settings.*c.ivar);
    form.separator = settings.SIGNODECIMAL;
    return form;
}

double rateOfText(const std::string& text) {
    return runtime::val(runtime::ltrim(runtime::strtran(text, ",", ".")));
}

std::optional<FormError> checkProgramSettingsForm(const ProgramSettingsForm& form,
                                                  bool readOnlyUser) {
    // A name of blanks only is no name: the save would store it empty.
    if (runtime::alltrim(form.text("ODCMONEDA0")).empty())
        return FormError{"ODCMONEDA0",
                         core::TRADUCE_("No se ha indicado el nombre de la moneda sin decimales")};
    if (runtime::alltrim(form.text("ODCMONEDA2")).empty())
        return FormError{"ODCMONEDA2",
                         core::TRADUCE_("No se ha indicado el nombre de la moneda con dos "
                                        "decimales")};
    if (rateOfText(form.text("ODCCAMBIO02")) < 0.00001)
        return FormError{"ODCCAMBIO02",
                         core::TRADUCE_("La relación de cambio entre monedas ha de ser mayor de "
                                        "cero")};
    if (readOnlyUser)
        return FormError{{},
                         core::TRADUCE_("No tiene permiso para grabar datos.") + "\r\n" +
                             core::TRADUCE_("Pulse Cancelar para salir de esta ventana"),
                         false};
    return std::nullopt;
}

void saveProgramSettingsForm(const ProgramSettingsForm& form, RPARGEN& settings) {
    for (const TickSetting& t : tickSettings()) {
        if (auto it = form.ticks.find(t.control); it != form.ticks.end())
            settings.*t.ivar = it->second;
    }
    settings.NAJUSTEIMPRESIONANCHO = valueNumber(form.text("ODCAJIMPANCHO"));
    AJUSTEANCHOIMPRESION = settings.NAJUSTEIMPRESIONANCHO;
    settings.NAJUSTEIMPRESIONALTO = valueNumber(form.text("ODCAJIMPALTO"));
    AJUSTEALTOIMPRESION = settings.NAJUSTEIMPRESIONALTO;
    settings.MONEDA0 = std::string(runtime::alltrim(form.text("ODCMONEDA0")));
    settings.MONEDA2 = std::string(runtime::alltrim(form.text("ODCMONEDA2")));
    settings.SIMBOLO0 = std::string(runtime::rtrim(form.text("ODCSIMBOLO0")));
    settings.SIMBOLO2 = std::string(runtime::rtrim(form.text("ODCSIMBOLO2")));
    settings.CAMBIO02 = rateOfText(form.text("ODCCAMBIO02"));
    settings.SIGNODECIMAL = form.separator;
    for (const CountSetting& c : kCopyCounts)
        settings.*c.ivar = static_cast<short>(std::labs(valueNumber(form.text(c.control))));
    // Quick copies need at least one; none typed means the usual five.
    if (settings.RESRAPIDOS < 1) settings.RESRAPIDOS = 5;
}

std::vector<std::string> vatPeriodNames(long periods) {
    std::vector<std::string> names;
    for (long i = 1; i <= periods; ++i) {
        if (periods == 12) {
            names.push_back(common::CMES(static_cast<int>(i)));
        } else {
            names.push_back(core::TRADUCE_(periods == 6 ? "Bimestre" : "Trimestre") +
                            std::to_string(i));
        }
    }
    return names;
}

std::vector<long> vatPeriodDays(long periods, const std::vector<long>& loaded) {
    std::vector<long> days(static_cast<std::size_t>(periods), 25);
    for (std::size_t i = 0; i < days.size() && i < loaded.size(); ++i) days[i] = loaded[i];
    return days;
}

std::vector<OtherApplication> otherApplicationsOfRows(
    const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<OtherApplication> entries(kOtherApplications);
    for (std::size_t n = 0; n < kOtherApplications && n < rows.size(); ++n) {
        std::string name(runtime::rtrim(rows[n].first));
        std::string command(runtime::rtrim(rows[n].second));
        if (name.empty() || command.empty()) continue;
        entries[n] = {runtime::strtran(name, kSeparadorTexto, "."), command};
    }
    return entries;
}

}  // namespace vyr::settings
