#pragma once

#include <filesystem>
#include <string>

namespace vyr::output {

// Signs a PDF with a certificate: a detached CMS (PKCS #7) signature of the
// whole document, in an invisible signature field added as an incremental
// update, so the signed file keeps the original bytes before the update.
struct SignRequest {
    std::filesystem::path input;
    std::filesystem::path output;       // may be the input itself
    std::filesystem::path certificate;  // PKCS #12 file (.p12 / .pfx) with key and chain
    std::string password;               // of the certificate file (Windows-1252)
    std::string reason;
    std::string location;
};

// Writes the signed document beside `output` and renames it into place, so
// a failure leaves no half file and an input signed in place untouched.
// Answers "" when signed, else why not (Windows-1252, translated).
std::string signPdf(const SignRequest& request);

}  // namespace vyr::output
