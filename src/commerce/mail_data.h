#pragma once

#include <string>

namespace vyr::commerce {

// The e-mail data of one print of a document (DATOSCORREOPON, and
// DATOSCORREOQUITA when it goes): the recipient ("DESTINO") and the subject
// ("ASUNTO") and message ("MENSAJE") of the company settings `prefix` +
// "_ASUNTO" and "_MENSAJE" with {NUMERO} and {FECHA} filled in, held in the
// run-time information store while the print runs. An empty setting leaves
// its key out.
class MailData {
public:
    MailData(const std::string& recipient, const std::string& prefix, const std::string& number,
             const std::string& date);
    ~MailData();
    MailData(const MailData&) = delete;
    MailData& operator=(const MailData&) = delete;
};

}  // namespace vyr::commerce
