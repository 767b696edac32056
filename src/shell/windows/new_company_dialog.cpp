/*
 * Asks the user for the number and name of a new company and hands them back through the shared
 * result array core::GR_DATOS. askNewCompany drives the dialog in a fixed order, SETUP, SETUP2 and
 * SHOW, then reads the array and empties it. SETUP2 builds numbers_ from the company list and the
 * folders on disk, and the state text and the final check both get their answers from that table.
 */
#include "shell/windows/new_company_dialog.h"

#include <QApplication>
#include <QLabel>

#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/fempresas.h"
#include "data/field_formats.h"
#include "data/marcaposicion.h"
#include "platform/system_text.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/umsle.h"

namespace vyr::shell {

namespace {

constexpr int kLayout = 101;

// Holds only the static texts. The two entry fields are built in the constructor in the same
// dialog units, so a label moved here needs its field moved there.
platform::DialogTemplate dialogLayout() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.name = "vNEmpresas";
    t.caption = core::TRADUCE_("Nueva empresa");
    t.width = 270;
    t.height = 61;
    t.controls = {
        {102, ControlKind::StaticText, "TEXTONUMERO", 90, 10, 166, 12},
        {103, ControlKind::StaticText, "FIXEDTEXT1", 2, 38, 52, 10, core::TRADUCE_("Nombre :")},
        {104, ControlKind::StaticText, "FIXEDTEXT2", 2, 11, 52, 10, core::TRADUCE_("Número  :")},
    };
    return t;
}

}  // namespace

VNEMPRESAS::VNEMPRESAS(QWidget* owner) : ui::JDDWUMSLE(owner, dialogLayout()) {
    number_ = new ui::UMSLE(this);
    number_->setObjectName(QStringLiteral("NUMERO"));
    number_->setGeometry(units().toPixels(58, 10, 20, 12));
    number_->FIELDSPEC(data::FE3N());
    number_->PICTURE("999");
    name_ = new ui::UMSLE(this);
    name_->setObjectName(QStringLiteral("NOMBRE"));
    name_->setGeometry(units().toPixels(58, 36, 199, 13));
    name_->FIELDSPEC(data::C64());
    // The name must match the one in dialogLayout, where this label is declared.
    state_ = control<QLabel>("TEXTONUMERO");
    // EDITFOCUSCHANGE: the state follows every move of the focus while the
    // dialog is not busy with a command.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // focusChanged covers the whole application, so the ancestor test keeps out moves between
        // other windows.
        if (ACTIVA() && (isAncestorOf(old) || isAncestorOf(now))) PONTEXTONUMERO();
    });
    POSTINIT();
}

VNEMPRESAS::~VNEMPRESAS() = default;

void VNEMPRESAS::POSTINIT() { core::W_(this); }

void VNEMPRESAS::SETUP2(data::FEMPRESAS& list, const std::string& name) {
    setObjectName(QStringLiteral("EmpresaNueva"));
    // Taken before the pack and the cleared filter, so that RECUPERA at the end can put the
    // caller's view of the list back.
    data::MARCAPOSICION position(&list);
    // The pack needs the list alone: a list opened shared or read only is
    // refused by the table and read as it stands, its deleted records
    // skipped below.
    try {
        (void)list.PACK();
    } catch (const runtime::Error&) {
    }
    list.CLEARFILTER();
    std::vector<CompanyRecord> companies;
    for (list.GOTOP(); !list.EOF_(); list.SKIP(1))
        if (!list.DELETED())
            companies.push_back(
                {list.RECNO(), int(list.NUMERO()), list.NOMBRE(), list.MONEDA(), list.HISTORICO()});
    // A deleted company is missing from `companies`, but its folder still turns up in the scan,
    // which lets its number be told apart from a free one.
    numbers_ =
        std::make_unique<NewCompanyNumbers>(companies, scanCompanyFolders(core::CARPETARAIZ));
    number_->TEXTVALUE(std::to_string(numbers_->proposal()));
    if (!name.empty()) name_->TEXTVALUE(name);
    position.RECUPERA();
}

double VNEMPRESAS::typedNumber() const {
    return runtime::val(std::string(runtime::alltrim(number_->TEXTVALUE())));
}

void VNEMPRESAS::PONTEXTONUMERO() {
    if (!numbers_) return;
    state_->setText(platform::toQString(numbers_->stateText(typedNumber())));
}

// An empty message means accepted. Until SETUP2 has filled numbers_ nothing can be accepted; a
// refusal goes to the name field only when it names NOMBRE, otherwise to the number.
std::optional<bool> VNEMPRESAS::CONTROLERRORES() {
    if (!numbers_) return false;
    const NewCompanyNumbers::Refusal refusal = numbers_->check(typedNumber(), name_->TEXTVALUE());
    if (refusal.message.empty()) return true;
    ui::UMSLE* field = refusal.field == "NOMBRE" ? name_ : number_;
    core::MUESTRAERRORF(refusal.message, field);
    return false;
}

// askNewCompany reads these by position, number first and name second, so both places must change
// together.
bool VNEMPRESAS::GRABADATOS_() {
    core::GR_DATOS = runtime::Value::array(
        runtime::Array{runtime::Value(typedNumber()), runtime::Value(name_->TEXTVALUE())});
    return true;
}

// A sharing violation goes on to the caller; any other failure to open for writing falls back to
// opening for reading, whose own errors are not caught here.
std::unique_ptr<data::FEMPRESAS> openCompanyList() {
    try {
        return std::make_unique<data::FEMPRESAS>();
    } catch (const runtime::Error& error) {
        if (error.osCode() == runtime::kSharingViolation) throw;
    }
    return std::make_unique<data::FEMPRESAS>(data::FEMPRESAS::ForReading{});
}

std::optional<std::pair<int, std::string>> askNewCompany(QWidget* owner, const std::string& name,
                                                         data::FEMPRESAS* list) {
    std::unique_ptr<data::FEMPRESAS> opened;
    if (!list) {
        opened = openCompanyList();
        list = opened.get();
    }
    VNEMPRESAS dialog(owner);
    dialog.SETUP(kLayout);
    dialog.SETUP2(*list, name);
    dialog.SHOW();
    // Only a list opened here is closed; one passed in stays open for its caller.
    if (opened) opened->CLOSE();
    std::optional<std::pair<int, std::string>> answer;
    if (core::GR_CONDATOS()) {
        // `data` refers into the shared array, so the answer is built before GR_LIMPIA empties it.
        // A name typed as "Acme  " comes back as "Acme".
        const runtime::Array& data = *core::GR_DATOS.asArray();
        answer = std::make_pair(int(data[0].asNumber()),
                                std::string(runtime::rtrim(data[1].asString())));
    }
    core::GR_LIMPIA();
    return answer;
}

}  // namespace vyr::shell
