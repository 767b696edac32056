/*
 * Signs a PDF by appending an update with a signature field, computing a CMS signature over the
 * written bytes and putting it into the gap reserved for it. The order is fixed: the gap is sized
 * before writing, the byte range is set before the bytes are read, and the signature goes in last.
 * The work is done on a temporary file that replaces the output only at the end. OpenSSL objects
 * are held by owning pointers, so early returns release them.
 */
#include "output/pdf_signer.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <podofo/podofo.h>

#include <memory>
#include <system_error>
#include <vector>

#include "core/traduce.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "runtime/codepage.h"

namespace vyr::output {

namespace fs = std::filesystem;

namespace {

// Room kept in the document for the signature, in bytes (the field holds
// twice as many hex digits): a certificate chain of a few certificates.
constexpr std::size_t kSignatureRoom = 16384;

// The release function is a template argument, so the deleter holds no state and the owning
// pointer needs no function pointer of its own.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, Freer<CMS_ContentInfo, CMS_ContentInfo_free>>;
using P12Ptr = std::unique_ptr<PKCS12, Freer<PKCS12, PKCS12_free>>;

// sk_X509_pop_free takes two arguments and Freer calls with one, hence this wrapper. It frees the
// certificates along with the stack.
void freeChain(STACK_OF(X509) * chain) { sk_X509_pop_free(chain, X509_free); }
using ChainPtr = std::unique_ptr<STACK_OF(X509), Freer<STACK_OF(X509), freeChain>>;

struct Identity {
    KeyPtr key;
    CertPtr certificate;
    ChainPtr chain;
};

// The key and certificates of a PKCS #12 file; nothing in `key` when it
// cannot be read with the password.
Identity readIdentity(const fs::path& file, const std::string& password) {
    Identity id;
    BioPtr in(BIO_new_file(file.c_str(), "rb"));
    if (!in) return id;
    P12Ptr p12(d2i_PKCS12_bio(in.get(), nullptr));
    if (!p12) return id;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // PKCS12_parse expects the password in UTF-8. The raw pointers pass to their owners only after
    // it succeeds, and the chain may remain null when the file holds no further certificates.
    if (PKCS12_parse(p12.get(), runtime::toUtf8(password).c_str(), &key, &cert, &chain) != 1) {
        return id;
    }
    id.key.reset(key);
    id.certificate.reset(cert);
    id.chain.reset(chain);
    return id;
}

std::string failed(const std::string& why, const fs::path& file) {
    return core::_2(core::TRADUCE_("No se puede firmar el fichero %1: %2"),
                    platform::storedPath(file), why);
}

}  // namespace

std::string signPdf(const SignRequest& request) {
    const Identity id = readIdentity(request.certificate, request.password);
    // Reading the identity may leave entries in OpenSSL's error queue of this thread. They are
    // dropped so that later calls don't find them.
    ERR_clear_error();
    if (!id.key || !id.certificate) {
        return failed(
            core::TRADUCE_("no se puede leer el certificado o la contraseña no es válida"),
            request.input);
    }
    fs::path made;
    try {
        // A bare file name has no parent path, so "." stands for it. The temporary file must lie
        // in the output's folder, because a rename cannot cross file systems.
        const fs::path folder =
            request.output.parent_path().empty() ? fs::path(".") : request.output.parent_path();
        made = platform::createTempFile(folder, "." + request.output.stem().string() + "-", "pdf",
                                        false);
    } catch (const std::exception&) {
        return failed(core::TRADUCE_("no se puede escribir el fichero"), request.output);
    }
    // Removes the temporary file on the failure returns below, and also if an exception leaves the
    // function. `keep` is set only once the rename has succeeded.
    struct Scrap {
        fs::path path;
        bool keep = false;
        ~Scrap() {
            std::error_code ec;
            if (!keep) fs::remove(path, ec);
        }
    } scrap{made};

    try {
        PoDoFo::PdfMemDocument document;
        // The second argument loads the document for updating, which WriteUpdate needs in order to
        // append to it.
        document.Load(request.input.c_str(), true);
        if (document.GetPageCount() < 1) {
            return failed(core::TRADUCE_("el documento no tiene hojas"), request.input);
        }
        PoDoFo::PdfAcroForm* form = document.GetAcroForm();
        // Signatures exist, and the file is changed only by appending.
        form->GetObject()->GetDictionary().AddKey(
            PoDoFo::PdfName("SigFlags"), PoDoFo::PdfObject(static_cast<PoDoFo::pdf_int64>(3)));
        PoDoFo::PdfPage* page = document.GetPage(0);
        PoDoFo::PdfAnnotation* widget =
            page->CreateAnnotation(PoDoFo::ePdfAnnotation_Widget, PoDoFo::PdfRect(0, 0, 0, 0));
        // A signature field needs a widget on a page. The empty rectangle and these flags keep it
        // from showing on the first one.
        widget->SetFlags(PoDoFo::ePdfAnnotationFlags_Hidden |
                         PoDoFo::ePdfAnnotationFlags_Invisible);
        PoDoFo::PdfSignatureField field(widget, form, &document);
        field.SetFieldName(PoDoFo::PdfString("Firma"));
        if (!request.reason.empty()) {
            field.SetSignatureReason(PoDoFo::PdfString(runtime::toUtf8(request.reason).c_str()));
        }
        if (!request.location.empty()) {
            field.SetSignatureLocation(
                PoDoFo::PdfString(runtime::toUtf8(request.location).c_str()));
        }
        field.SetSignatureDate(PoDoFo::PdfDate());

        PoDoFo::PdfOutputDevice file(made.c_str());
        PoDoFo::PdfSignOutputDevice signer(&file);
        signer.SetSignatureSize(kSignatureRoom);
        // The beacon is a marker written in place of the signature. The signing device looks for
        // it in the output to learn where the gap lies, so it must be set before WriteUpdate.
        field.SetSignature(*signer.GetSignatureBeacon());
        document.WriteUpdate(&signer, true);
        if (!signer.HasSignaturePosition()) {
            return failed(core::TRADUCE_("no se encuentra el lugar de la firma"), request.input);
        }
        // The offsets around the gap are known only after writing. They are part of the signed
        // bytes, so they must be final before anything is read for the signature.
        signer.AdjustByteRange();
        signer.Seek(0);
        BioPtr signedBytes(BIO_new(BIO_s_mem()));
        std::vector<char> buffer(65536);
        // ReadForSignature leaves out the gap itself, since a signature cannot cover its own
        // value.
        for (std::size_t got; (got = signer.ReadForSignature(buffer.data(), buffer.size())) > 0;) {
            BIO_write(signedBytes.get(), buffer.data(), static_cast<int>(got));
        }
        // CMS_DETACHED keeps the document's bytes out of the signature, and CMS_BINARY prevents
        // line ends from being translated, which would change what is signed.
        CmsPtr cms(CMS_sign(id.certificate.get(), id.key.get(), id.chain.get(), signedBytes.get(),
                            CMS_DETACHED | CMS_BINARY));
        if (!cms) {
            ERR_clear_error();
            return failed(core::TRADUCE_("no se puede calcular la firma"), request.input);
        }
        BioPtr der(BIO_new(BIO_s_mem()));
        i2d_CMS_bio(der.get(), cms.get());
        char* bytes = nullptr;
        const long length = BIO_get_mem_data(der.get(), &bytes);
        // The DER bytes must fit the gap, whose size was fixed before writing: 16384 bytes pass,
        // 16385 are refused.
        if (length <= 0 || static_cast<std::size_t>(length) > kSignatureRoom) {
            return failed(core::TRADUCE_("la firma no cabe en el documento"), request.input);
        }
        signer.SetSignature(PoDoFo::PdfData(bytes, static_cast<std::size_t>(length)));
        signer.Flush();
    } catch (const PoDoFo::PdfError& e) {
        return failed(core::TRADUCE_("el fichero no es un PDF válido"), request.input);
    }
    std::error_code ec;
    // The devices went out of scope with the block above, so the file is closed by now. Until this
    // rename an input that is also the output keeps its old content.
    fs::rename(made, request.output, ec);
    if (ec) return failed(core::TRADUCE_("no se puede escribir el fichero"), request.output);
    scrap.keep = true;
    return {};
}

}  // namespace vyr::output
