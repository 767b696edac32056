#include "platform/windows/qt_user_interface.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/running_instances.h"
#include "platform/special_folders.h"
#include "platform/system_text.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/top_windows.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace {

const QString kAccept = QStringLiteral("Aceptar");
const QString kYes = QStringLiteral("S\u00ED");
const QString kNo = QStringLiteral("No");
const QString kCancel = QStringLiteral("Cancelar");
const QString kRetry = QStringLiteral("Reintentar");

// The longest wait for the window manager to map the wait window.
constexpr int kWaitMappingMs = 500;

// Qt's file dialogs open too narrow for their own texts: the places list
// cuts "Equipo" and the list's columns cut their headings, sizes, kinds and
// dates. The dialog opens wide enough, the places list as wide as its
// names, and each column takes the width of its contents once the folder
// is read (and again for every folder entered).
void fitFileView(QFileDialog& dialog) {
    constexpr int kWidth = 880;
    constexpr int kHeight = 480;
    constexpr int kPlaces = 160;
    int width = kWidth;
    if (const QScreen* screen = dialog.screen())
        width = std::min(width, screen->availableGeometry().width());
    dialog.resize(std::max(dialog.width(), width), std::max(dialog.height(), kHeight));
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({kPlaces, dialog.width() - kPlaces});
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!list || !model) return;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
        // After the model has handed the rows to the view.
        QTimer::singleShot(
            0, list, [list] { list->header()->resizeSections(QHeaderView::ResizeToContents); });
    });
}

// Where the file dialogs keep the folder of the last file chosen through
// them, as the system's own dialogs keep theirs: also for the next run.
constexpr std::string_view kDialogsKey = "Software\\VYR\\Ficheros";
constexpr std::string_view kLastFolder = "UltimaCarpeta";

bool isFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The folder a file dialog opens in: the one asked for when it exists; else
// the folder of the last file chosen, else the user's documents folder (the
// home folder while there is none). Never the program's working folder,
// which is wherever it was started from.
std::filesystem::path dialogFolder(const std::string& asked) {
    if (!runtime::isBlankText(asked))
        if (const auto folder = findPath(asked); folder && isFolder(*folder)) return *folder;
    RegistryValue last;
    if (Registry().readValue(RegistryRoot::CurrentUser, kDialogsKey, kLastFolder, last) ==
            Registry::kSuccess &&
        !runtime::isBlankText(last.text))
        if (const auto folder = localPath(last.text); folder && isFolder(*folder)) return *folder;
    const std::filesystem::path documents = specialFolder(SpecialFolder::Documents);
    return isFolder(documents) ? documents : specialFolder(SpecialFolder::Home);
}

// The file dialogs: the name typed may be of a file that does not exist yet
// (the caller decides what a missing file means and whether to replace an
// existing one), but its folder must exist; otherwise the person is told and
// the dialog stays.
class FilePicker : public QFileDialog {
public:
    FilePicker(QWidget* owner, const QString& title) : QFileDialog(owner, title) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.front());
            if (!chosen.isDir() && !chosen.dir().exists()) {
                QMessageBox box(QMessageBox::Warning, windowTitle(),
                                chosen.absolutePath() +
                                    QStringLiteral("\nLa ruta de acceso no existe.\nCompruebe "
                                                   "que la ruta escrita es la correcta."),
                                QMessageBox::NoButton, this);
                box.setObjectName(QStringLiteral("missingFolder"));
                box.setDefaultButton(box.addButton(kAccept, QMessageBox::AcceptRole));
                box.exec();
                return;
            }
        }
        QFileDialog::accept();
    }
};

QMessageBox::Icon qtIcon(UserInterface::Icon icon) {
    switch (icon) {
        case UserInterface::Icon::Information:
            return QMessageBox::Information;
        case UserInterface::Icon::Warning:
            return QMessageBox::Warning;
        case UserInterface::Icon::Error:
            return QMessageBox::Critical;
        case UserInterface::Icon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box's text. A line that begins with tabs (the messages' "%t") is a
// paragraph indented as a whole, two letters a tab, its wrapped lines under
// its first; a text without tabs stays plain text.
QMessageBox& withText(QMessageBox& box, const std::string& text) {
    QString shown = toQString(text);
    if (!shown.contains(QLatin1Char('\t'))) {
        box.setTextFormat(Qt::PlainText);
        box.setText(shown);
        return box;
    }
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString html;
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        qsizetype tabs = 0;
        while (tabs < line.size() && line[tabs] == QLatin1Char('\t')) ++tabs;
        const QString rest = line.mid(tabs);
        html +=
            QStringLiteral("<p style=\"margin:0; margin-left:%1em; white-space:pre-wrap\">%2</p>")
                .arg(2 * tabs)
                .arg(rest.isEmpty() ? QStringLiteral("&nbsp;") : rest.toHtmlEscaped());
    }
    box.setTextFormat(Qt::RichText);
    box.setText(html);
    return box;
}

// Runs a message box with the ordinary pointer over it while the wait
// pointer is up elsewhere, as the window system does over a dialog.
void execBox(QMessageBox& box) {
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
}

QPushButton* addButton(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role,
                       const char* name) {
    QPushButton* b = box.addButton(text, role);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A picker dialog: a prompt, the input widget and the "Aceptar" / "Cancelar"
// buttons.
class PickerDialog : public QDialog {
public:
    PickerDialog(QWidget* owner, const std::string& title, const std::string& prompt)
        : QDialog(owner), layout_(new QVBoxLayout(this)) {
        setWindowTitle(toQString(title));
        if (!prompt.empty()) {
            auto* label = new QLabel(toQString(prompt), this);
            label->setObjectName(QStringLiteral("prompt"));
            label->setWordWrap(true);
            layout_->addWidget(label);
        }
    }

    void add(QWidget* input) {
        layout_->addWidget(input);
        auto* buttons = new QDialogButtonBox(this);
        QPushButton* ok = buttons->addButton(kAccept, QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(true);
        buttons->addButton(kCancel, QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancel"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout_->addWidget(buttons);
        input->setFocus();
    }

private:
    QVBoxLayout* layout_;
};

// The wait window ends only when its caller closes it. Escape and the
// window's close act as its Cancel button when it shows one (`cancel`), and
// do nothing otherwise: the work goes on until its caller sees the cancel.
class WaitDialog : public TemplateDialog {
public:
    using TemplateDialog::TemplateDialog;
    std::function<void()> cancel;
    void reject() override {
        if (cancel) cancel();
    }
};

// The wait window's control table.
DialogTemplate waitTable() {
    using K = ControlKind;
    DialogTemplate t;
    t.name = "vMensEspera";
    t.caption = "Trabajando...";
    t.width = 447;
    t.height = 73;
    t.captionBar = false;
    t.backgroundColor = 0x006A93;
    const ControlFont bold{"MS Sans Serif", 8, true};
    const ControlFont bold10{"MS Sans Serif", 10, true};
    const ControlFont boldItalic{"MS Sans Serif", 8, true, true};
    DialogControl panel(100, K::Panel, "FIXEDTEXT4", 3, 4, 440, 65);
    panel.backgroundColor = 0xF3F3F3;
    DialogControl heading(105, K::StaticText, "PRINCIPAL", 9, 11, 380, 12, "", 0, bold);
    heading.textColor = 0x001520;
    DialogControl text(101, K::StaticText, "TEXTO", 9, 30, 428, 13, "", ControlStyle::Centered,
                       bold10);
    text.textColor = 0x2A2A2A;
    t.controls = {
        panel,
        heading,
        {102, K::Button, "CANCELAR", 396, 9, 41, 16, "Cancelar", 0, boldItalic},
        text,
        {103, K::ProgressBar, "PB", 9, 54, 396, 6},
        {104, K::StaticText, "PORCENTAJE", 408, 51, 29, 13, "", ControlStyle::Centered, bold10},
        {106, K::ProgressBar, "PBSEC", 9, 62, 396, 6, "", ControlStyle::Hidden},
    };
    return t;
}

// position * 100 / total rounded half away from zero, within 0..100.
int percentOf(long long position, long long total) {
    if (total <= 0) return 0;
    const long double p = std::round(static_cast<long double>(position) * 100 / total);
    return static_cast<int>(std::clamp<long double>(p, 0, 100));
}

}  // namespace

QtUserInterface::QtUserInterface(QWidget* owner) : owner_(owner) {}

QtUserInterface::~QtUserInterface() = default;

void QtUserInterface::message(const std::string& text, const std::string& title, Icon icon) {
    QMessageBox box(qtIcon(icon), toQString(title), {}, QMessageBox::NoButton, owner_);
    withText(box, text);
    QPushButton* ok = addButton(box, kAccept, QMessageBox::AcceptRole, "ok");
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    execBox(box);
}

bool QtUserInterface::ask(const std::string& text, const std::string& title, bool defaultYes) {
    return askWithIcon(text, title, defaultYes, Icon::Question);
}

bool QtUserInterface::askWithIcon(const std::string& text, const std::string& title,
                                  bool defaultYes, Icon icon) {
    QMessageBox box(qtIcon(icon), toQString(title), {}, QMessageBox::NoButton, owner_);
    withText(box, text);
    QPushButton* yes = addButton(box, kYes, QMessageBox::YesRole, "yes");
    QPushButton* no = addButton(box, kNo, QMessageBox::NoRole, "no");
    box.setDefaultButton(defaultYes ? yes : no);
    box.setEscapeButton(no);
    execBox(box);
    return box.clickedButton() == yes;
}

void QtUserInterface::busyCursorOn() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUserInterface::busyCursorOff() { QApplication::restoreOverrideCursor(); }

bool QtUserInterface::askRetryCancel(const std::string& text, const std::string& title, Icon icon) {
    QMessageBox box(qtIcon(icon), toQString(title), {}, QMessageBox::NoButton, owner_);
    withText(box, text);
    QPushButton* retry = addButton(box, kRetry, QMessageBox::AcceptRole, "retry");
    QPushButton* cancel = addButton(box, kCancel, QMessageBox::RejectRole, "cancel");
    box.setDefaultButton(retry);
    box.setEscapeButton(cancel);
    execBox(box);
    return box.clickedButton() == retry;
}

UserInterface::Answer QtUserInterface::askYesNoCancel(const std::string& text,
                                                      const std::string& title) {
    QMessageBox box(QMessageBox::Warning, toQString(title), {}, QMessageBox::NoButton, owner_);
    withText(box, text);
    QPushButton* yes = addButton(box, kYes, QMessageBox::YesRole, "yes");
    QPushButton* no = addButton(box, kNo, QMessageBox::NoRole, "no");
    QPushButton* cancel = addButton(box, kCancel, QMessageBox::RejectRole, "cancel");
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    execBox(box);
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

void QtUserInterface::waitOpen(const std::string& title, const std::string& text,
                               bool cancellable) {
    waitClose();
    auto box = std::make_unique<WaitDialog>(waitTable(), owner_);
    if (cancellable) box->cancel = [this] { cancelPressed(); };
    wait_ = std::move(box);
    cancelled_ = false;
    wait_->control<QLabel>("PRINCIPAL")->setText(toQString(title));
    wait_->control<QLabel>("TEXTO")->setText(toQString(text));
    wait_->control<QLabel>("PORCENTAJE")->setText(QStringLiteral("0%"));
    auto* second = wait_->control<QProgressBar>("PBSEC");
    QPalette darkRed = second->palette();
    darkRed.setColor(QPalette::Highlight, QColor(128, 0, 0));
    second->setPalette(darkRed);
    auto* cancel = wait_->control<QPushButton>("CANCELAR");
    cancel->setVisible(cancellable);
    QObject::connect(cancel, &QPushButton::clicked, [this] { cancelPressed(); });
    // Shown without exec(), so the caller's loop goes on, yet the other
    // windows take no input while it is open.
    wait_->setWindowModality(Qt::ApplicationModal);
    wait_->show();
    // A window manager maps the window a little after show(), and nothing
    // paints before: the box must be on the screen before the work begins.
    QElapsedTimer shown;
    shown.start();
    while (!waitExposed() && shown.elapsed() < kWaitMappingMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    refreshWait();
}

bool QtUserInterface::waitExposed() const {
    return wait_ && wait_->windowHandle() && wait_->windowHandle()->isExposed();
}

void QtUserInterface::refreshWait() {
    if (!wait_) return;
    // Paints, exposures and moves run; clicks and keys wait, so the user
    // cannot act in the windows under the box while the work goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (wait_) wait_->repaint();
}

void QtUserInterface::waitHeading(const std::string& text) {
    if (!wait_) return;
    wait_->control<QLabel>("PRINCIPAL")->setText(toQString(text));
    refreshWait();
}

void QtUserInterface::waitText(const std::string& text) {
    if (!wait_) return;
    wait_->control<QLabel>("TEXTO")->setText(toQString(text));
    refreshWait();
}

void QtUserInterface::waitProgress(int bar, long long position, long long total) {
    if (!wait_ || (bar != 1 && bar != 2)) return;
    auto* progress = wait_->control<QProgressBar>(bar == 1 ? "PB" : "PBSEC");
    QLabel* percentage = bar == 1 ? wait_->control<QLabel>("PORCENTAJE") : nullptr;
    const bool visible = total != 0;
    const int before = progress->value();
    const bool shownBefore = progress->isVisibleTo(wait_.get());
    progress->setVisible(visible);
    if (percentage) percentage->setVisible(visible);
    if (total > 0) {
        const int percent = percentOf(position, total);
        progress->setValue(percent);
        if (percentage) percentage->setText(QString::number(percent) + QLatin1Char('%'));
    }
    // Every change of a bar is on the screen before the work goes on (the
    // work may not call again for a long while); a call that changes
    // nothing paints nothing.
    // A bar repaints itself only for steps it deems wide enough, and the
    // window's repaint leaves it as it was: it is marked to paint here.
    if (progress->value() != before || visible != shownBefore) {
        progress->update();
        refreshWait();
    }
}

bool QtUserInterface::waitCancelled() {
    if (!wait_) return false;
    // The Cancel button's click is user input: only here does it run, at
    // every poll.
    QCoreApplication::processEvents();
    return cancelled_;
}

void QtUserInterface::setWaitCancelQuestion(const std::string& question, const std::string& title) {
    cancelQuestion_ = question;
    cancelTitle_ = title;
}

void QtUserInterface::cancelPressed() {
    if (cancelled_) return;
    if (cancelQuestion_.empty()) {
        cancelled_ = true;
        return;
    }
    QPointer<QWidget> previous = owner_;
    owner_ = wait_.get();
    // Asked as every yes/no question is, Yes the default.
    const bool yes = ask(cancelQuestion_, cancelTitle_, true);
    owner_ = previous;
    if (yes) cancelled_ = true;
}

void QtUserInterface::waitClose() {
    if (!wait_) return;
    wait_->hide();
    // The window may be closed from inside its own Cancel handler.
    wait_.release()->deleteLater();
    cancelled_ = false;
}

QDialog* QtUserInterface::waitWindow() const { return wait_.get(); }

std::optional<std::string> QtUserInterface::askText(const std::string& prompt,
                                                    const std::string& title,
                                                    const std::string& initial) {
    PickerDialog d(owner_, title, prompt);
    auto* edit = new QLineEdit(toQString(initial), &d);
    edit->setObjectName(QStringLiteral("value"));
    d.add(edit);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return fromQString(edit->text());
}

std::optional<std::string> QtUserInterface::askSecret(const std::string& prompt,
                                                      const std::string& title) {
    PickerDialog d(owner_, title, prompt);
    auto* edit = new QLineEdit(&d);
    edit->setObjectName(QStringLiteral("value"));
    edit->setEchoMode(QLineEdit::Password);
    d.add(edit);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return fromQString(edit->text());
}

std::optional<double> QtUserInterface::askNumber(const std::string& prompt,
                                                 const std::string& title, double initial,
                                                 int decimals) {
    PickerDialog d(owner_, title, prompt);
    auto* spin = new QDoubleSpinBox(&d);
    spin->setObjectName(QStringLiteral("value"));
    // The program's own signs: "," for decimals, "." for thousands.
    spin->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    spin->setDecimals(std::max(0, decimals));
    spin->setRange(-1e15, 1e15);
    spin->setValue(initial);
    d.add(spin);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return spin->value();
}

std::optional<runtime::Date> QtUserInterface::askDate(const std::string& prompt,
                                                      const std::string& title,
                                                      runtime::Date initial) {
    PickerDialog d(owner_, title, prompt);
    auto* edit = new QDateEdit(&d);
    edit->setObjectName(QStringLiteral("value"));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    const runtime::Date start = initial.empty() ? runtime::Date::today() : initial;
    edit->setDate(QDate(start.year(), start.month(), start.day()));
    d.add(edit);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    const QDate chosen = edit->date();
    return runtime::Date::fromYmd(chosen.year(), chosen.month(), chosen.day());
}

std::optional<std::string> QtUserInterface::askFolder(const std::string& title,
                                                      const std::string& start) {
    QFileDialog d(owner_, toQString(title));
    d.setObjectName(QStringLiteral("folderDialog"));
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setLabelText(QFileDialog::Accept, kAccept);
    d.setLabelText(QFileDialog::Reject, kCancel);
    if (auto local = resolvePath(start)) d.setDirectory(QString::fromStdString(local->string()));
    fitFileView(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return fromQString(d.selectedFiles().front());
}

std::optional<int> QtUserInterface::askChoice(const std::string& prompt, const std::string& title,
                                              const std::vector<std::string>& items, int initial) {
    // The question shows inside the dialog too, not only in its title bar,
    // with the caller's prompt under it when that says something else.
    std::string question = title;
    if (!prompt.empty() && prompt != title) question += (question.empty() ? "" : "\n") + prompt;
    PickerDialog d(owner_, title, question);
    auto* list = new QListWidget(&d);
    list->setObjectName(QStringLiteral("items"));
    for (const std::string& item : items) list->addItem(toQString(item));
    if (initial >= 0 && initial < int(items.size())) list->setCurrentRow(initial);
    QObject::connect(list, &QListWidget::itemActivated, &d, &QDialog::accept);
    // As tall as its items (up to a dozen rows, then it scrolls), so a short
    // choice is not lost in an empty list.
    const int rows = std::clamp(int(items.size()), 1, 12);
    list->setFixedHeight(list->sizeHintForRow(0) * rows + 2 * list->frameWidth() + 4);
    d.add(list);
    if (d.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

std::optional<std::string> QtUserInterface::askFile(const FileRequest& request) {
    FilePicker dialog(owner_, toQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The type list shows each line's description alone; its patterns still
    // filter the files shown.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(QString::fromStdString(dialogFolder(request.folder).string()));
    QStringList lines;
    for (const std::string& line : request.typeLines) lines << toQString(line);
    dialog.setNameFilters(lines);
    dialog.selectNameFilter(lines.value(request.selectedType));
    if (!request.name.empty()) dialog.selectFile(toQString(request.name));
    fitFileView(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::filesystem::path chosen(dialog.selectedFiles().front().toStdString());
    // A folder that cannot be kept only means the next dialog opens in the
    // documents folder.
    Registry().writeString(RegistryRoot::CurrentUser, kDialogsKey, kLastFolder,
                           storedPath(chosen.parent_path()));
    return storedPath(chosen);
}

std::vector<std::string> QtUserInterface::windowTitles() {
    std::vector<std::string> titles;
    for (const WindowTitle& window : LISTWINDOWSTITLES()) titles.push_back(window.title);
    return titles;
}

void QtUserInterface::showWindowOnTop(std::size_t index) {
    const std::vector<WindowTitle> windows = LISTWINDOWSTITLES();
    if (index >= windows.size()) return;
    const WindowTitle& chosen = windows[index];
    // Another instance's window is shown by that instance, asked to; one
    // that ended meanwhile has no window left to show.
    if (!chosen.window) {
        static_cast<void>(askToShowWindow(chosen.process, chosen.title));
        return;
    }
    chosen.window->showMaximized();
    chosen.window->raise();
}

}  // namespace vyr::platform
