#include "ui/windows/short_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <string>
#include <string_view>

#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::ui {

namespace {

enum class Picture { None, Mas, MasPq, Menos, Cambiar, Arriba, Abajo, Interrogante };

struct Known {
    std::string_view name;
    std::string_view tooltip;
    Picture picture;
};

// Buttons known by their whole name; the texts are those their windows'
// descriptions give, or say plainly what the button does.
constexpr std::array kByName{
    Known{"ELEGIRPLANTILLA", "Elegir una plantilla", Picture::None},
    Known{"ORDENARFECHAMAS", "Ordena por fecha primero los mas antiguos", Picture::None},
    Known{"ORDENARFECHAMENOS", "Ordena por fecha primero los mas nuevos", Picture::None},
    Known{"ORDENARLIBRE", "Ordena directamente en pantalla aparte", Picture::None},
    Known{"NUEVO", "Crea un nuevo albarán y lo asocia", Picture::None},
    Known{"FACTURAREPARTO", "Asigna una clave de reparto", Picture::None},
    Known{"BUSCARFAMILIAA", "Elige la familia en una lista alfabética", Picture::None},
    Known{"GUARDARCODPOSTAL", "Guarda esta localidad y provincia para asociarla a este cod.postal",
          Picture::None},
    Known{"TERMINAR", "Terminar", Picture::None},
    Known{"CONFIGBUSQUEDA", "Configura la búsqueda", Picture::MasPq},
    Known{"CAMBIARNUMERACION", "Cambio del número de factura", Picture::Interrogante},
    Known{"MASTIPOSVTO", "Añade formas de cobro/pago", Picture::None},
    Known{"BORRAREP", "Sin entidad de pago", Picture::Menos},
    Known{"BORRARVTO", "Quita la regla de vencimiento", Picture::Menos},
    Known{"BORRACOLOR", "Pone como color el negro", Picture::Menos},
};

// Then by how the name ends: what is added, removed, changed or moved.
constexpr std::array kByEnding{
    Known{"MAS", "Añadir", Picture::Mas},
    Known{"MENOS", "Elimina el seleccionado", Picture::Menos},
    Known{"BORRAR", "Borrar", Picture::Menos},
    Known{"CAMBIAR", "Modificar", Picture::Cambiar},
    Known{"MODIFICAR", "Modificar", Picture::Cambiar},
    Known{"ARRIBA", "Subir posición", Picture::Arriba},
    Known{"ABAJO", "Bajar posición", Picture::Abajo},
};

QIcon pictureOf(Picture picture) {
    switch (picture) {
        case Picture::Mas:
            return QIcon(common::BMPMAS{});
        case Picture::MasPq:
            return QIcon(common::BMPMASPQ{});
        case Picture::Menos:
            return QIcon(common::BMPMENOS{});
        case Picture::Cambiar:
            return QIcon(common::BMPCAMBIAR{});
        case Picture::Arriba:
            return QIcon(common::BMPARRIBA{});
        case Picture::Abajo:
            return QIcon(common::BMPABAJO{});
        case Picture::Interrogante:
            return QIcon(common::BMPINTERROGANTE{});
        case Picture::None:
            break;
    }
    return {};
}

// The caption as shown: without its mnemonic mark and blanks.
std::string shownCaption(const std::string& caption) {
    std::string shown;
    for (char c : caption)
        if (c != '&') shown += c;
    return std::string(runtime::alltrim(shown));
}

const Known* known(const std::string& objectName, const std::string& caption) {
    const std::size_t length = shownCaption(caption).size();
    if (length == 0 || length > 2) return nullptr;
    std::string_view name = objectName;
    if (name.starts_with("OCC") || name.starts_with("ODC")) name.remove_prefix(3);
    for (const Known& k : kByName)
        if (name == k.name) return &k;
    for (const Known& k : kByEnding)
        if (name.ends_with(k.name)) return &k;
    return nullptr;
}

class ShortButtonFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Polished as it is first laid out or shown; shown once its window
        // has named and captioned it whatever the order of its making.
        if ((event->type() == QEvent::Polish || event->type() == QEvent::Show) &&
            (qobject_cast<QPushButton*>(watched) || qobject_cast<QToolButton*>(watched)))
            explainShortButton(*static_cast<QAbstractButton*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void explainShortButton(QAbstractButton& button) {
    const Known* k =
        known(platform::fromQString(button.objectName()), platform::fromQString(button.text()));
    if (!k) return;
    if (button.toolTip().isEmpty())
        button.setToolTip(platform::toQString(core::TRADUCE_(k->tooltip)));
    if (k->picture == Picture::None || !button.icon().isNull()) return;
    const QIcon picture = pictureOf(k->picture);
    if (picture.isNull()) return;
    button.setIcon(picture);
    button.setText(QString());
}

namespace {

ShortButtonFilter*& installedFilter() {
    static ShortButtonFilter* filter = nullptr;
    return filter;
}

}  // namespace

void installShortButtonHelp() {
    ShortButtonFilter*& filter = installedFilter();
    if (filter || !qApp) return;
    filter = new ShortButtonFilter(qApp);
    qApp->installEventFilter(filter);
}

void removeShortButtonHelp() {
    ShortButtonFilter*& filter = installedFilter();
    delete filter;
    filter = nullptr;
}

}  // namespace vyr::ui
