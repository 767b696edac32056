#pragma once

#include <QWidget>

#include "runtime/value.h"
#include "ui/windows/jddw.h"
#include "ui/windows/keldorsle.h"

namespace vyr::test {

// The masked number field `name` of a dialog, which must exist.
inline ui::KELDORSLE& maskedField(const QWidget& dialog, const char* name) {
    auto* field = dialog.findChild<ui::KELDORSLE*>(QString::fromLatin1(name));
    if (!field) throw std::runtime_error(std::string("no masked field ") + name);
    return *field;
}

inline void setNumber(const QWidget& dialog, const char* name, double value) {
    maskedField(dialog, name).VALUE__(runtime::Value(value));
}

inline double numberOf(const QWidget& dialog, const char* name) {
    return maskedField(dialog, name).VALUE().asNumber();
}

// The toolbar's "Aceptar" and "Cancelar" of a record-edit dialog.
inline void acceptDialog(ui::CommandDialog& dialog) { dialog.COMANDO(ui::Cmd::Accept); }
inline void cancelDialog(ui::CommandDialog& dialog) { dialog.COMANDO(ui::Cmd::Cancel); }

}  // namespace vyr::test
