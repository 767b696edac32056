/*
 * Puts a document's mail recipient, subject and message into the shared information store and
 * takes them out again when the object is destroyed.
 */
#include "commerce/mail_data.h"

#include <vector>

#include "common/transforma.h"
#include "core/clinfo.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

// The destructor removes exactly these keys, so a key added in the constructor has to be added
// here too.
constexpr const char* kKeys[] = {"DESTINO", "ASUNTO", "MENSAJE"};

}  // namespace

MailData::MailData(const std::string& recipient, const std::string& prefix,
                   const std::string& number, const std::string& date) {
    core::CLINFO* store = core::clinfo();
    if (!store) return;
    store->MAS("DESTINO", recipient);
    const std::vector<std::string> names{"NUMERO", "FECHA"};
    // Names and values pair up by position, so both lists have to keep the same order.
    const std::vector<std::string> values{std::string(runtime::alltrim(number)), date};
    const settings::RPARAMETROS& company = settings::companySettings();
    for (const char* key : {"ASUNTO", "MENSAJE"}) {
        const std::string text = company.VALORCOMANDO(prefix + "_" + key);
        if (!runtime::alltrim(text).empty())
            store->MAS(key, common::TRANSFORMA(text, names, values));
    }
}

MailData::~MailData() {
    // The keys are shared, so when two of these objects overlap, the first one destroyed also
    // removes the other's data.
    if (core::CLINFO* store = core::clinfo())
        for (const char* key : kKeys) store->MENOS(key);
}

}  // namespace vyr::commerce
