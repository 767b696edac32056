#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vyr::ui {

// The user name the reminders give the administrator (user number 0).
inline constexpr const char* kAdministratorName = "-\\-";

// One reminder's message: its text and the users it is for, and the
// encoding that joins them in the MENSAJE field. With recipients the field
// holds "}]", the names joined by "·", "[{" and the text; without, the text
// alone.
class CLMENSAVISOS {
public:
    CLMENSAVISOS() = default;
    explicit CLMENSAVISOS(const std::string& encoded) { LEE(encoded); }

    // Decodes a field: a text that begins with "}]" and holds "[{" carries
    // the names between them (split at "·", empty names kept; nothing
    // between them means no recipients); any other text is all message.
    void LEE(const std::string& encoded);
    std::string GRABA() const;
    // True when the message is for every user or names `user` exactly. A
    // missing user (nobody signed in) sees only messages for every user.
    bool SIUSUARIO(const std::optional<std::string>& user) const;
    // The recipients joined by ",", the administrator as the translated
    // "Administrador"; "" for none.
    std::string CLISTAUSUARIOS() const;

    std::string MENSAJE;
    std::vector<std::string> AUSUARIOS;
};

}  // namespace vyr::ui
