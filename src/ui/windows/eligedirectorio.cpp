/*
 * Lets the user choose a folder in a modal tree dialog and create subfolders on the way. A start
 * path is first resolved to a folder that exists and then made the tree's current row. From then
 * on that row decides the result: lastPath_ is refreshed from it, and SHOW copies lastPath_ into
 * folderName_ only when the dialog is accepted, so a cancelled run yields an empty string.
 * Creating a folder goes back through the same path selection, which makes the new folder the
 * current choice.
 */
#include "ui/windows/eligedirectorio.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/paths.h"
#include "platform/special_folders.h"
#include "platform/system_text.h"

namespace vyr::ui {

using platform::fromQString;
using platform::toQString;

// An empty path comes back as "/". A final backslash also counts as a separator, so "C:\" stays as
// it is.
std::string CHECKPATH(const std::string& path) {
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path;
    return path + "/";
}

// Answers false, with nothing moved, when there is no window or when neither a reference nor a
// primary screen gives an area to centre on.
bool CENTERWINDOW(QWidget* window, QWidget* reference) {
    if (!window) return false;
    QRect ref;
    if (reference)
        ref = reference->frameGeometry();
    else if (QGuiApplication::primaryScreen())
        ref = QGuiApplication::primaryScreen()->availableGeometry();
    else
        return false;
    // The frame is measured rather than the client area because move() places a window by the
    // corner of its frame.
    const QRect own = window->frameGeometry();
    // A reference 800 wide at x = 100 and a window 301 wide leave 499, whose half 249.5 becomes
    // 250, so the window goes to x = 350. A window 5 wider than its reference gets -3 and starts
    // to the left of it.
    const auto half = [](int n) { return int(std::lround(n / 2.0)); };
    window->move(ref.x() + half(ref.width() - own.width()),
                 ref.y() + half(ref.height() - own.height()));
    return true;
}

namespace {

// The folders of the file system, each with its full path as its tooltip
// (a deep folder's name may be cut at the tree's edge).
class FolderModel : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ToolTipRole) return filePath(index);
        return QFileSystemModel::data(index, role);
    }
};

std::string homeFolder() {
    return platform::storedPath(platform::specialFolder(platform::SpecialFolder::Home));
}

// The existing folder that a stored path names, in the stored form of the
// chooser ("/" separators, none at the end but for the root): either
// separator, any case, a final separator or none. Nothing when no folder is
// there.
std::optional<std::string> existingFolder(const std::string& path) {
    // With an error_code is_directory does not throw: an entry that cannot be queried counts as no
    // folder.
    std::error_code ec;
    const std::optional<std::filesystem::path> found =
        path.empty() ? std::nullopt : platform::findPath(path);
    if (!found || !std::filesystem::is_directory(*found, ec)) return std::nullopt;
    // lexically_normal folds "." and ".." by text alone, so a/b/../c becomes a/c before it is
    // stored.
    return platform::storedPath(found->lexically_normal());
}

}  // namespace

WIKFOLDERDIALOG::WIKFOLDERDIALOG(QWidget* owner, const std::string& title,
                                 const std::string& startFolder)
    : QDialog(owner),
      title_(new QLabel(toQString(title), this)),
      tree_(new QTreeView(this)),
      model_(new FolderModel(this)),
      newFolder_(new QPushButton(toQString(core::TRADUCE_("Nueva carpeta")), this)) {
    setObjectName(QStringLiteral("WIKFOLDERDIALOG"));
    title_->setObjectName(QStringLiteral("TITLE"));
    title_->setWordWrap(true);
    title_->setMinimumHeight(30);
    // Files never enter the tree, so whatever row is current is a folder or a drive.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // setRootPath makes the model start reading the disk. The tree gets no root index of its own,
    // so it shows the model from the top.
    model_->setRootPath(QDir::rootPath());
    tree_->setObjectName(QStringLiteral("TREE"));
    tree_->setModel(model_);
    // Only the name column stays; the others hold size, type and date.
    for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
    tree_->header()->hide();
    // Names are shown whole: a scroll bar rather than a cut at the edge.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    newFolder_->setObjectName(QStringLiteral("HPBNEWFOLDER"));
    newFolder_->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise. With that off, Enter goes
    // to Aceptar even while this button has the focus.
    newFolder_->setAutoDefault(false);
    auto* ok = new QPushButton(toQString(core::TRADUCE_("Aceptar")), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(toQString(core::TRADUCE_("Cancelar")), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newFolder_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(title_);
    box->addWidget(tree_, 1);
    box->addLayout(buttons);
    resize(480, 480);

    // Has to come after setModel, which gives the tree a new selection model; a connection to the
    // earlier one would hear nothing.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { selected(); });
    // The tree fills in as its folders are read: the rows above the
    // selection may still move it out of view.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (followSelection_) scrollToSelection();
    });
    // actionTriggered reports the user's own scrolling. scrollTo sets the bar's value without an
    // action, so scrollToSelection does not end the following by itself.
    connect(tree_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { followSelection_ = false; });
    connect(tree_, &QAbstractItemView::pressed, this, [this] { followSelection_ = false; });
    connect(newFolder_, &QPushButton::clicked, this, [this] { newFolder(); });
    connect(ok, &QPushButton::clicked, this, [this] { accepted(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because the selection needs the model on the tree and the connections in place.
    if (!startFolder.empty()) LASTPATH__(startFolder);
}

void WIKFOLDERDIALOG::CAPTION(const std::string& caption) { setWindowTitle(toQString(caption)); }
std::string WIKFOLDERDIALOG::CAPTION() const { return fromQString(windowTitle()); }

void WIKFOLDERDIALOG::LASTPATH__(const std::string& path) {
    const std::optional<std::string> folder = existingFolder(path);
    if (!folder) return;
    const QModelIndex index = model_->index(toQString(*folder));
    if (!index.isValid()) return;
    // Walks from the nearest parent up to the top; the invalid index above the top row ends the
    // loop.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree_->expand(parent);
    tree_->setCurrentIndex(index);
    // The rows may still be loading, so from here on each directoryLoaded scrolls again.
    followSelection_ = true;
    scrollToSelection();
    // setCurrentIndex signals nothing when the row was current already; this call brings lastPath_
    // and the button up to date in that case too.
    selected();
}

void WIKFOLDERDIALOG::scrollToSelection() {
    const QModelIndex index = tree_->currentIndex();
    if (index.isValid()) tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// Keeps lastPath_ and the button in step: without a current row the path is empty and the button
// is off.
void WIKFOLDERDIALOG::selected() {
    const QModelIndex index = tree_->currentIndex();
    lastPath_ = index.isValid() ? fromQString(model_->filePath(index)) : std::string();
    newFolder_->setEnabled(!lastPath_.empty());
}

// Without a selection Aceptar does nothing and the browser stays open.
void WIKFOLDERDIALOG::accepted() {
    if (!lastPath_.empty()) accept();
}

bool WIKFOLDERDIALOG::SHOW() {
    // Clears the result of an earlier run, so cancelling this one cannot leave the old folder
    // behind.
    folderName_.clear();
    if (!icon_.isNull()) setWindowIcon(icon_);
    if (exec() != QDialog::Accepted || lastPath_.empty()) return false;
    folderName_ = lastPath_;
    return true;
}

void WIKFOLDERDIALOG::newFolder() {
    DLGNEWFOLDER dialog(this);
    dialog.setWindowIcon(windowIcon());
    CENTERWINDOW(&dialog, this);
    // 1 is the value that the Aceptar button of the name dialog passes to done; 0, from Cancelar,
    // creates nothing.
    if (dialog.exec() == 1) createFolder(dialog.FOLDERNAME());
    newFolder_->setFocus(Qt::OtherFocusReason);
}

bool WIKFOLDERDIALOG::createFolder(const std::string& name) {
    if (lastPath_.empty()) return false;
    // The name is not checked: the file system decides, with a backslash a
    // separator as in every path of the program.
    std::string path = CHECKPATH(lastPath_) + name;
    // With "C:/datos" selected, the name "a\b" gives "C:/datos/a/b". mkdir makes one level only,
    // so "a" has to exist already; it also answers false for a folder that is there, and both
    // cases end in the message below.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!QDir().mkdir(toQString(path))) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No se ha podido crear la carpeta %1"), path));
        return false;
    }
    // Selecting the new folder also moves lastPath_ to it, so the next new folder is created
    // inside this one.
    LASTPATH__(path);
    return true;
}

namespace {

// DLGNEWFOLDER finds the controls by these numbers, and their texts are the keys it passes to
// TRADUCE_, so a change here must be matched there.
platform::DialogTemplate newFolderTemplate() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.name = "dlgNewFolder";
    t.caption = "Nueva carpeta";
    t.width = 181;
    t.height = 52;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {103, ControlKind::StaticText, "FT", 6, 6, 167, 11, "Nombre de la carpeta :"},
        {100, ControlKind::Edit, "SLENEWFOLDER", 6, 18, 167, 12},
        {101, ControlKind::DefaultButton, "PBOK", 33, 36, 53, 15, "Aceptar"},
        {102, ControlKind::Button, "PBCANCEL", 93, 36, 53, 15, "Cancelar"},
    };
    return t;
}

}  // namespace

DLGNEWFOLDER::DLGNEWFOLDER(QWidget* owner) : platform::TemplateDialog(newFolderTemplate(), owner) {
    // The edit, 100, is left out because it has no text to translate.
    for (int id : {103, 101, 102})
        if (auto* w = control(id)) {
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(toQString(core::TRADUCE_(fromQString(label->text()))));
            else if (auto* button = qobject_cast<QPushButton*>(w))
                button->setText(toQString(core::TRADUCE_(fromQString(button->text()))));
        }
    setWindowTitle(toQString(core::TRADUCE_("Nueva carpeta")));
    auto* edit = control<QLineEdit>(100);
    edit->setMaxLength(255);
    // The text is stored before done ends the dialog, so FOLDERNAME is ready when exec returns;
    // after Cancelar it stays empty.
    connect(control<QPushButton>(101), &QPushButton::clicked, this, [this, edit] {
        folderName_ = fromQString(edit->text());
        done(1);
    });
    connect(control<QPushButton>(102), &QPushButton::clicked, this, [this] { done(0); });
}

std::string ELIGEDIRECTORIO(QWidget* owner, const std::string& title,
                            const std::string& startFolder) {
    // The fallback to the home folder is made here, since the browser itself would just select
    // nothing for a start that does not exist.
    const std::string start = existingFolder(startFolder).value_or(homeFolder());
    WIKFOLDERDIALOG dialog(owner, title, start);
    dialog.CAPTION(core::TRADUCE_("Elija una carpeta"));
    return dialog.SHOW() ? dialog.FOLDERNAME() : std::string();
}

}  // namespace vyr::ui
