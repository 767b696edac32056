/*
 * Builds the settings dialogs from templates and gives their pages access to controls by name. The
 * page helpers describe single controls, pageResource joins them into a template, and SettingsPage
 * is constructed from that template. SettingsDialog holds the pages as tabs and finds them again
 * by object name, so appendPage must come before a page can be selected. Reading or setting a
 * control that doesn't exist is harmless: reads give false or an empty text, and writes do
 * nothing.
 */
#include "settings/windows/settings_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::settings {

using platform::ControlKind;
using platform::DialogControl;

platform::ControlFont pageFont() { return {"MS Sans Serif", 8, true}; }
platform::ControlFont groupFont() { return {"Microsoft Sans Serif", 8, true}; }

// Red is the lowest byte, as in the platform's RGB: 0x534322 gives red 34, green 67 and blue 83.
QColor colourOfNumber(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

namespace {

DialogControl onBrush(DialogControl c) {
    c.backgroundColor = kPageBrush;
    return c;
}

// A header of a fixed height.
class GridHeader : public QHeaderView {
public:
    GridHeader(int height, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), height_(height) {}
    void setHeight(int height) {
        height_ = height;
        // Makes the layout ask for sizeHint again; without it a header already shown would keep
        // its old height.
        updateGeometry();
    }
    QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), height_}; }

private:
    int height_;
};

// Rows of a fixed height; a typed editor in the one editable column only.
class GridDelegate : public QStyledItemDelegate {
public:
    // Keeps its own copy of the grid description, so the caller's may be a temporary.
    GridDelegate(const PageGrid& grid, QObject* parent)
        : QStyledItemDelegate(parent), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // A null editor tells the view not to open one, which is what makes the other columns
        // read-only.
        if (index.column() != grid_.editable) return nullptr;
        auto* edit = new QLineEdit(parent);
        if (grid_.maxLength > 0) edit->setMaxLength(grid_.maxLength);
        if (grid_.digits) {
            // Computes ten to the power of maxLength: 4 gives 10000 and so a range of 0 to 9999.
            // With `digits` set, maxLength must be 1 to 9: 0 would allow nothing but 0, and 10
            // would overflow an int.
            int top = 1;
            for (int i = 0; i < grid_.maxLength; ++i) top *= 10;
            edit->setValidator(new QIntValidator(0, top - 1, edit));
        }
        return edit;
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), grid_.rowHeight};
    }

private:
    PageGrid grid_;
};

}  // namespace

void setUpPageGrid(QTreeWidget* list, const std::vector<std::pair<std::string, int>>& columns,
                   const PageGrid& grid) {
    // A second set-up of the same list keeps its header and changes just the height, so pointers
    // and connections to that header remain valid.
    if (auto* header = dynamic_cast<GridHeader*>(list->header()))
        header->setHeight(grid.headerHeight);
    else
        list->setHeader(new GridHeader(grid.headerHeight, list));
    QStringList captions;
    for (const auto& column : columns) captions << platform::toQString(column.first);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    // The view then measures one row and uses its height throughout, which fits the delegate's
    // fixed row height.
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Stretching would widen the last column beyond the width set below.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(grid.movable);
    list->header()->setSectionResizeMode(grid.resizable ? QHeaderView::Interactive
                                                        : QHeaderView::Fixed);
    // Column widths are given in characters: 20 at an average of 6 pixels makes a column of 120
    // pixels. The list's font must be set before this call.
    const int character = list->fontMetrics().averageCharWidth();
    for (std::size_t i = 0; i < columns.size(); ++i)
        list->setColumnWidth(static_cast<int>(i), columns[i].second * character);
    // A view doesn't own its delegate, so the old one would pile up with each set-up. It's removed
    // only when it is a child of this list, after the new one is in place, and by deleteLater
    // because the view may still be using it.
    QAbstractItemDelegate* before = list->itemDelegate();
    list->setItemDelegate(new GridDelegate(grid, list));
    if (before && before->parent() == list) before->deleteLater();
    // These triggers apply to the whole list; createEditor narrows them to one column, and an item
    // must also carry the editable flag.
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}

DialogControl pageCheck(int id, std::string name, std::string caption, int x, int y, int width,
                        int height) {
    return onBrush({id, ControlKind::CheckBox, std::move(name), x, y, width, height,
                    runtime::w1252(caption), 0, pageFont()});
}

DialogControl pageText(int id, std::string name, std::string caption, int x, int y, int width,
                       int height, std::uint32_t style) {
    return onBrush({id, ControlKind::StaticText, std::move(name), x, y, width, height,
                    runtime::w1252(caption), style, pageFont()});
}

DialogControl pageGroup(int id, std::string name, std::string caption, int x, int y, int width,
                        int height) {
    DialogControl c{id,
                    ControlKind::GroupBox,
                    std::move(name),
                    x,
                    y,
                    width,
                    height,
                    runtime::w1252(caption),
                    0,
                    groupFont()};
    // Blue 1 with no red or green, which looks black but isn't the number 0.
    c.textColor = 0x010000;
    return onBrush(std::move(c));
}

DialogControl pageButton(int id, std::string name, std::string caption, int x, int y, int width,
                         int height) {
    // Unlike checks, texts and groups, buttons and edits get neither the page brush nor a page
    // font and keep the defaults of DialogControl.
    return {id, ControlKind::Button, std::move(name), x, y, width, height, runtime::w1252(caption)};
}

DialogControl pageEdit(int id, std::string name, int x, int y, int width, int height) {
    return {id, ControlKind::Edit, std::move(name), x, y, width, height};
}

platform::DialogTemplate pageResource(std::string name, int width, int height,
                                      std::vector<DialogControl> controls) {
    platform::DialogTemplate t =
        platform::pageTemplate(std::move(name), width, height, std::move(controls));
    // The brush that onBrush gives the controls, so that checks and labels blend into the page.
    t.backgroundColor = kPageBrush;
    return t;
}

SettingsPage::SettingsPage(QWidget* owner, const platform::DialogTemplate& resource,
                           const std::string& className)
    : TemplateDialog(resource, owner) {
    // Qt::Widget takes away the window role of a dialog, so the page can be embedded in a tab.
    setWindowFlags(Qt::Widget);
    // A provisional name: appendPage replaces it with the one the dialog searches by.
    setObjectName(QString::fromLatin1(className));
    setWindowTitle({});
}

bool SettingsPage::tick(std::string_view name) const {
    auto* box = control<QAbstractButton>(name);
    return box && box->isChecked();
}

void SettingsPage::setTick(std::string_view name, bool on) {
    // Changing the state emits `toggled`, so handlers connected to the box also run when the code
    // sets it.
    if (auto* box = control<QAbstractButton>(name)) box->setChecked(on);
}

std::string SettingsPage::text(std::string_view name) const {
    QWidget* w = control(name);
    // A masked edit holds its text padded to its width.
    if (auto* masked = qobject_cast<ui::KELDORSLE*>(w)) {
        masked->VALUE();
        return std::string(runtime::rtrim(masked->TEXTVALUE()));
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return platform::fromQString(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w)) return platform::fromQString(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return platform::fromQString(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) return platform::fromQString(group->title());
    return {};
}

void SettingsPage::setText(std::string_view name, const std::string& value) {
    QWidget* w = control(name);
    const QString shown = platform::toQString(value);
    if (auto* masked = qobject_cast<ui::KELDORSLE*>(w)) {
        masked->TEXTVALUE(value);
        return;
    }
    // No `else` is needed: these Qt classes don't derive from each other, so at most one cast
    // succeeds, and for a null control none does.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(shown);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(shown);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(shown);
    if (auto* group = qobject_cast<QGroupBox*>(w)) group->setTitle(shown);
}

void SettingsPage::POSTINIT() { core::W_(this); }

void SettingsPage::operation(std::string_view button, std::function<void()> run) {
    // With the page as context, the connection ends when the page is destroyed, so `run` may refer
    // to it. Calls add up: a second operation on the same button runs after the first instead of
    // replacing it.
    if (auto* b = control<QPushButton>(button))
        QObject::connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
}

void SettingsPage::showPicture(std::string_view button, const QPixmap& picture) {
    auto* b = control<QPushButton>(button);
    // Without a usable picture the button keeps its caption and isn't left blank.
    if (!b || picture.isNull()) return;
    b->setIcon(picture);
    b->setText({});
}

void SettingsPage::numberField(std::string_view edit, const dbf::FIELDSPEC& spec) {
    auto* field = new ui::KELDORSLE;
    field->FIELDSPEC(spec);
    // The new field has no parent, so when replaceControl refuses it, it still belongs to this
    // method and must be deleted here.
    if (!replaceControl(edit, field)) delete field;
}

platform::DialogTemplate settingsDialogResource(std::string name, std::string caption, int width,
                                                int height) {
    platform::DialogTemplate t;
    t.name = std::move(name);
    t.caption = std::move(caption);
    t.width = width;
    t.height = height;
    t.backgroundColor = kPageBrush;
    // SettingsDialog::tabs looks for this id, 100. The tab control nearly fills the dialog: at 300
    // by 200 it measures 296 by 197 from (3, 2), which leaves 1 unit free at the right and at the
    // bottom.
    t.controls = {{100, ControlKind::TabControl, "TABCONTROL", 3, 2, width - 4, height - 3}};
    return t;
}

SettingsDialog::SettingsDialog(QWidget* owner, const platform::DialogTemplate& resource)
    : JDDW(owner, resource) {
    // Runs after the base class has been given the template, which must contain the tab control
    // 100, since tabs() is used without a null test. Starting from the current font keeps its
    // other attributes.
    QFont bold = tabs()->tabBar()->font();
    bold.setFamily(QStringLiteral("Microsoft Sans Serif"));
    bold.setPointSize(8);
    bold.setBold(true);
    tabs()->tabBar()->setFont(bold);
}

QTabWidget* SettingsDialog::tabs() const { return control<QTabWidget>(100); }

void SettingsDialog::appendPage(const std::string& name, const std::string& caption,
                                SettingsPage* page) {
    // The name is the page's key, so it should be unique: page() returns the first match.
    page->setObjectName(QString::fromLatin1(name));
    page->growWithFrame();
    // addTab makes the page a child of the tab widget, which from then on deletes it.
    tabs()->addTab(page, platform::toQString(caption));
}

void SettingsDialog::selectPage(const std::string& name) {
    // An unknown name leaves the current tab as it is.
    if (SettingsPage* p = page(name)) tabs()->setCurrentWidget(p);
}

SettingsPage* SettingsDialog::page(const std::string& name) const {
    for (int i = 0; i < tabs()->count(); ++i) {
        // The cast is unchecked and relies on tabs being added through appendPage, which takes
        // nothing but a SettingsPage.
        if (tabs()->widget(i)->objectName() == QString::fromLatin1(name))
            return static_cast<SettingsPage*>(tabs()->widget(i));
    }
    return nullptr;
}

std::string SettingsDialog::selectedPage() const {
    QWidget* w = tabs()->currentWidget();
    // Names go in as Latin-1 and come out as UTF-8, so only an ASCII name returns unchanged. With
    // no tab the answer is empty.
    return w ? w->objectName().toStdString() : std::string();
}

}  // namespace vyr::settings
