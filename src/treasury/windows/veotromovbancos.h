#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/windows/jddw.h"

class QPlainTextEdit;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::accounting {
class ACTREF;
}

namespace vyr::treasury {

// VEOTROMOVBANCOS: the twin of a transfer as the origin's editor keeps it
// until the save: its concept (required), its notes (which "Copiar origen"
// replaces with the origin's observations and "-" empties) and its
// references. Enter in the notes starts a new line; once they lose the
// focus, Enter in a field moves on to the next.
class VEOTROMOVBANCOS : public ui::JDDW {
public:
    explicit VEOTROMOVBANCOS(QWidget* owner);
    ~VEOTROMOVBANCOS() override;

    // SETUP2: the origin's observations, the twin's concept, notes and
    // references.
    void SETUP2(const std::string& originNotes, const std::string& text, const std::string& notes,
                const std::vector<int>& references);
    void COPIARORIGEN();
    void INFORMACIONBORRAR();

    ui::KELDORSLE* text() const { return text_; }
    QPlainTextEdit* notes() const { return notes_; }
    // What the dialog was accepted with.
    std::string acceptedText;
    std::string acceptedNotes;
    std::vector<int> acceptedReferences;

protected:
    void POSTINIT() override;
    // EDITFOCUSCHANGE: Enter moves from field to field except while the
    // notes have the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    ui::KELDORSLE* text_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::string originNotes_;
    std::unique_ptr<accounting::ACTREF> references_;
};

}  // namespace vyr::treasury
