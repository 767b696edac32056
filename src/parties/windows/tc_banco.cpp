#include "parties/windows/tc_banco.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

#include "core/windows/window_texts.h"
#include "data/fterceros.h"
#include "data/field_formats.h"
#include "parties/party_lookups.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

namespace {

using platform::ControlKind;
using platform::ControlStyle::Right;

// The entry fields: control id, field name, place in dialog units.
struct BankField {
    int id;
    const char* name;
    int x, y, width;
};
constexpr BankField kFields[] = {
    {100, "BANCO_TIT", 78, 14, 200},  {101, "BANCO_NOM", 78, 30, 200},
    {102, "BANCO_SUC", 78, 46, 200},  {103, "BANCO_DIG", 78, 62, 120},
    {111, "MANDATO", 110, 100, 150},  {114, "F_MANDATO", 110, 116, 50},
    {116, "BIC", 110, 132, 60},
};
constexpr int kAccountField = 103;
constexpr int kGroupedAccount = 110;
constexpr int kBankTool = 109;

platform::DialogControl label(int id, const char* name, const char* text, int x, int y, int w) {
    return {id, ControlKind::StaticText, name, x, y + 2, w, 10, runtime::w1252(text), Right};
}

}  // namespace

platform::DialogTemplate bankPageResource() {
    platform::DialogTemplate t;
    t.name = "TC_BANCO";
    t.width = 300;
    t.height = 150;
    t.captionBar = false;
    t.controls = {
        {104, ControlKind::GroupBox, "GB104", 4, 2, 292, 92, runtime::w1252("Datos Bancarios")},
        label(108, "ST108", "Titular :", 8, 14, 66),
        label(105, "ST105", "Entidad :", 8, 30, 66),
        label(106, "ST106", "Sucursal :", 8, 46, 66),
        label(107, "ST107", "Número de cuenta:", 8, 62, 66),
        {kBankTool, ControlKind::Button, "PB109", 204, 61, 40, 14, runtime::w1252("Ayuda")},
        {kGroupedAccount, ControlKind::StaticText, "ST110", 78, 78, 200, 10, "",
         platform::ControlStyle::Centered, platform::ControlFont{"Microsoft Sans Serif", 8, true}},
        label(112, "ST112", "SEPA-Referencia mandato :", 4, 100, 102),
        label(113, "ST113", "SEPA-Fecha del mandato :", 4, 116, 102),
        label(115, "ST115", "Codigo BIC :", 4, 132, 102),
    };
    return t;
}

TC_BANCO::TC_BANCO(QWidget* owner, int id, data::FCLIENTES* customers)
    : TemplateDialog(bankPageResource(), owner), customers_(customers) {
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("TC_BANCO%1").arg(id));
    setWindowTitle({});
    ui::KELDORSLE* previous = nullptr;
    for (const BankField& f : kFields) {
        auto* edit = new ui::KELDORSLE(this);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setGeometry(units().toPixels(f.x, f.y, f.width, 12));
        switch (f.id) {
            case 103: edit->FIELDSPEC(data::C24()); break;
            case 111: edit->FIELDSPEC(data::C30()); break;
            case 114: edit->FIELDSPEC(data::D8()); break;
            case 116: edit->FIELDSPEC(data::C11M()); break;
            default: edit->FIELDSPEC(data::C64M()); break;
        }
        edit->setProperty("controlId", f.id);
        edit->installEventFilter(this);
        if (previous) setTabOrder(previous, edit);
        previous = edit;
    }
    connect(field(kAccountField), &QLineEdit::editingFinished, this, [this] { PON24DIGITOS(); });
    if (customers_) LEE(*customers_);
    core::W_(this);
    POSTINIT();
}

ui::KELDORSLE* TC_BANCO::field(int id) const {
    for (const BankField& f : kFields)
        if (f.id == id) return findChild<ui::KELDORSLE*>(QString::fromLatin1(f.name));
    return nullptr;
}

void TC_BANCO::POSTINIT() {
    control(kBankTool)->hide();
    PON24DIGITOS();
}

void TC_BANCO::PON24DIGITOS() {
    auto* shown = control<QLabel>(kGroupedAccount);
    shown->setText(platform::toQString(FORM24DIGITOS(field(kAccountField)->TEXTVALUE())));
}

void TC_BANCO::LEE(data::FCLIENTES& customers) {
    customers_ = &customers;
    for (const BankField& f : kFields) field(f.id)->VALUE__(customers.FIELDGET(f.name));
    PON24DIGITOS();
}

void TC_BANCO::GRABA(data::FCLIENTES& customers) {
    customers.BANCO_TIT(field(100)->TEXTVALUE());
    customers.BANCO_NOM(field(101)->TEXTVALUE());
    customers.BANCO_SUC(field(102)->TEXTVALUE());
    customers.BANCO_DIG(field(103)->TEXTVALUE());
    customers.MANDATO(field(111)->TEXTVALUE());
    const runtime::Value date = field(114)->VALUE();
    customers.F_MANDATO(date.isDate() ? date.asDate() : runtime::Date());
    customers.BIC(field(116)->TEXTVALUE());
}

bool TC_BANCO::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        if (forward || key == Qt::Key_Up) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->property("controlId").isValid()) {
                if (widget == field(kAccountField)) PON24DIGITOS();
                focusNextPrevChild(forward);
                return true;
            }
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

}  // namespace vyr::parties
