/*
 * Builds a page of sixteen buttons from one table and the modal list window in which labels are
 * edited. A press arrives in pulsado with the button's name, which decides between table marks,
 * customer or supplier captions and the labels of formats. On each route the values are copied out
 * of the settings object, an editor changes the copy, and the copy is written back only when the
 * editor answers true. A cancelled editor therefore leaves the settings as they were. Captions and
 * marks go through editor_, which setEditor can replace; the labels of formats use the document
 * editors instead.
 */
#include "settings/windows/vpargenetimar.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/company_routines.h"
#include "common/windows/window_utilities.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "settings/document_editors.h"

namespace vyr::settings {

namespace {

// `name` lacks the "OCC" that the control's name carries. It is also the text pulsado compares and
// markTable looks up, so renaming a row here means changing those places too.
struct Button {
    int id;
    const char* name;
    const char* caption;
    int x, y, height;
};
// The ids 101 and 104 are missing because etimarResource gives them to the two group boxes. The
// constructor walks this same table, so a new row gets both its control and its operation.
const Button kButtons[] = {
    {100, "ECCLIENTES", "De Clientes", 30, 25, 13},
    {102, "ECPROVEEDORES", "De Proveedores", 30, 44, 12},
    {103, "ECFORMATOS", "De Formatos - Informes (fusión)", 30, 62, 13},
    {105, "MEMITIDAS", "Facturas emitidas", 29, 103, 12},
    {106, "MRECIBIDAS", "Facturas recibidas", 29, 119, 12},
    {107, "MEXTRAS", "Movimientos extras", 29, 135, 12},
    {108, "MCLIENTES", "Clientes", 29, 167, 12},
    {109, "MPROVEEDORES", "Proveedores", 29, 183, 12},
    {110, "MALBEMI", "Albaranes emitidos", 223, 103, 12},
    {111, "MALBREC", "Albaranes recibidos", 223, 119, 12},
    {112, "MPRESUPUESTOS", "Presupuestos", 223, 135, 12},
    {113, "MPEDPROV", "Pedidos a proveedores", 223, 151, 12},
    {114, "MPEDCLI", "Pedidos de clientes", 223, 167, 12},
    {115, "MARTICULOS", "Artículos", 223, 183, 12},
    {116, "MTESORERIA", "Tesorería", 29, 151, 12},
    {117, "MCUENTAS", "Cuentas", 29, 199, 12},
};

// The buttons must fit inside the frames added after them: the first frame covers y 8 to 81, and
// its lowest button, "ECFORMATOS", ends at 62 + 13 = 75.
platform::DialogTemplate etimarResource() {
    std::vector<platform::DialogControl> controls;
    for (const Button& b : kButtons) {
        controls.push_back(
            pageButton(b.id, std::string("OCC") + b.name, b.caption, b.x, b.y, 157, b.height));
    }
    for (auto group : {pageGroup(101, "ODCGROUPBOX1", "Etiquetas comunes", 12, 8, 193, 73),
                       pageGroup(104, "ODCGROUPBOX2", "Marcas", 12, 87, 394, 129)}) {
        // `group` is a copy on purpose: the elements of an initializer list are const, so neither
        // could the font be set on them nor the control be moved out.
        group.font = pageFont();
        controls.push_back(std::move(group));
    }
    return pageResource("vParGenEtiMar", 422, 223, std::move(controls));
}

// Only the label column is typed.
class LabelOnly : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editable flag of a tree item covers its whole row, so the columns are told apart here.
    // With a null editor Qt opens nothing, which keeps the key and the colour from being typed
    // over.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        return index.column() == 1 ? QStyledItemDelegate::createEditor(parent, option, index)
                                   : nullptr;
    }
};

// The number under UserRole is the value that is read back later; the background just displays it.
// Zero stands for no colour and gets an empty brush.
void showColour(QTreeWidgetItem* item, std::uint32_t colour) {
    item->setData(2, Qt::UserRole, colour);
    item->setBackground(2, colour ? QBrush(colourOfNumber(colour)) : QBrush());
}

}  // namespace

// Works on the list's items while the window is open, and touches `rows` only after OK. On false
// the caller's rows are exactly as passed in.
bool editLabels(QWidget* owner, const std::string& title, std::vector<LabelRow>& rows,
                bool colours) {
    QDialog dialog(owner);
    dialog.setWindowTitle(platform::toQString(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QTreeWidget(&dialog);
    list->setRootIsDecorated(false);
    list->setColumnCount(colours ? 3 : 2);
    list->setHeaderLabels({{},
                           platform::toQString(core::TRADUCE_("Etiqueta")),
                           platform::toQString(core::TRADUCE_("Color"))});
    // A view does not own its delegate, so the list is made its parent and deletes it.
    list->setItemDelegate(new LabelOnly(list));
    // A double click on the colour column is an edit trigger too. LabelOnly refuses the editor
    // there, which leaves the click to the colour handler below.
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    for (const LabelRow& row : rows) {
        auto* item = new QTreeWidgetItem(
            list, {platform::toQString(row.key), platform::toQString(row.label)});
        // Tree items are not editable by default; without this flag the delegate would not be
        // asked for an editor.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (colours) showColour(item, row.colour);
    }
    if (colours) {
        QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog,
                         [&dialog](QTreeWidgetItem* item, int column) {
                             if (column != 2) return;
                             // The dialog starts from the number kept in the item, so a second
                             // double click continues from the colour picked before, not from the
                             // one in `rows`.
                             const auto now = item->data(2, Qt::UserRole).toUInt();
                             showColour(item, common::CAMBIACOLOR(&dialog, now));
                         });
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(420, 480);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Item i belongs to rows[i], because the items were added in that order and nothing here sorts
    // the list. Sorting it would put labels on the wrong keys. The key itself is not read back.
    for (int i = 0; i < list->topLevelItemCount() && i < static_cast<int>(rows.size()); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows[static_cast<std::size_t>(i)].label = platform::fromQString(item->text(1));
        // Without colours the items hold no number and would read as 0, wiping the colour the row
        // came with.
        if (colours)
            rows[static_cast<std::size_t>(i)].colour = item->data(2, Qt::UserRole).toUInt();
    }
    return true;
}

VPARGENETIMAR::VPARGENETIMAR(QWidget* owner, RPARGEN& settings)
    : SettingsPage(owner, etimarResource(), "VPARGENETIMAR"), settings_(settings) {
    // labelListEditor() is asked at the moment of editing, so an editor registered after the page
    // was built is still used. Without one, the list window of this file opens.
    editor_ = [this](const std::string& title, std::vector<LabelRow>& rows, bool colours) {
        if (const LabelListEditor& editor = labelListEditor())
            return editor(this, title, rows, colours);
        return editLabels(window(), title, rows, colours);
    };
    for (const Button& b : kButtons) {
        const std::string name = b.name;
        operation(std::string("OCC") + name, [this, name] { pulsado(name); });
    }
    ENTERMUEVE(true);
    POSTINIT();
}

// Marks are tested first, by a table number other than 0. Their title takes the caption shown on
// the button, so "MEMITIDAS" gives "Marcas de Facturas emitidas" when untranslated. A name that
// fits no branch does nothing.
void VPARGENETIMAR::pulsado(const std::string& button) {
    if (markTable(button) != 0) {
        MARCA(button, text("OCC" + button));
    } else if (button == "ECCLIENTES") {
        ETICLIPROV("EXTRA_CLI_", "CLIENTES");
    } else if (button == "ECPROVEEDORES") {
        ETICLIPROV("EXTRA_PROV_", "PROVEEDORES");
    } else if (button == "ECFORMATOS") {
        std::vector<std::string> values = formatValues(settings_, "_G");
        if (documentEditors().ETIFORMATOS(this, values, true))
            setFormatValues(settings_, "_G", values);
    }
}

// `prefix` selects the captions and must be the same for reading and writing; `name` serves the
// title alone and goes in untranslated.
void VPARGENETIMAR::ETICLIPROV(const std::string& prefix, const std::string& name) {
    std::vector<LabelRow> rows = captionRows(settings_, prefix);
    if (editor_(core::_1(core::TRADUCE_("Etiquetas comunes de %1"), name), rows, false))
        setCaptionRows(settings_, prefix, rows);
}

// The rows are read and stored under one key, made from the button's table number. Passing true
// asks the editor for the colour column as well.
void VPARGENETIMAR::MARCA(const std::string& button, const std::string& caption) {
    const std::string key = common::CLAVESEGUNDBF(markTable(button));
    std::vector<LabelRow> rows = markRows(settings_, key);
    if (editor_(core::_1(core::TRADUCE_("Marcas de %1"), caption), rows, true))
        setMarkRows(settings_, key, rows);
}

}  // namespace vyr::settings
