#pragma once

#include <QDialog>
#include <QIcon>
#include <string>

#include "platform/windows/dialog_template.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace vyr::ui {

// Lets the user pick a folder: the chosen folder's full path ("/"
// separators, no final separator but for the root), or "" when the user
// cancels. The start folder is a stored path ("\" or "/", any case, with or
// without its final separator); one that does not exist is dropped, and
// without one the browser opens at the user's home folder. The browser has a
// "Nueva carpeta" button that creates a subfolder of the selected folder and
// selects it.
std::string ELIGEDIRECTORIO(QWidget* owner, const std::string& title,
                            const std::string& startFolder);

// The path with a "/" appended unless it ends in a separator already.
std::string CHECKPATH(const std::string& path);

// Moves the window (size unchanged) to be centred on `reference`, or on the
// work area without one; halves of a pixel go away from zero.
bool CENTERWINDOW(QWidget* window, QWidget* reference);

// The folder browser: the title; the tree of the file system's folders
// (each one's full path as its tooltip), which shows the selected folder
// with its parents open; "Nueva carpeta" at the bottom left (enabled once a
// folder is selected), Aceptar and Cancelar. Its result is the selected
// folder (FOLDERNAME).
class WIKFOLDERDIALOG : public QDialog {
    Q_OBJECT

public:
    WIKFOLDERDIALOG(QWidget* owner, const std::string& title, const std::string& startFolder);

    void CAPTION(const std::string& caption);
    std::string CAPTION() const;
    // The browser's small icon, none at first (the program's shows). Set, it
    // becomes the window's icon when the browser opens; the name dialog of a
    // new folder shows the browser's icon.
    const QIcon& ICON() const { return icon_; }
    void ICON(const QIcon& icon) { icon_ = icon; }
    // The folder selected last ("" before any selection).
    const std::string& LASTPATH__() const { return lastPath_; }
    // Selects the folder a stored path names ("\" or "/", any case, a final
    // separator or none) and scrolls it into view; nothing changes when it
    // names no folder.
    void LASTPATH__(const std::string& path);
    // Runs the browser; true when a folder was chosen.
    bool SHOW();
    const std::string& FOLDERNAME() const { return folderName_; }

    // The "Nueva carpeta" button's work: asks for the name, then creates.
    void newFolder();
    // Creates `name` inside the selected folder and selects it. The name is
    // not checked beforehand: a folder that cannot be created is reported
    // with its path and nothing changes.
    bool createFolder(const std::string& name);

    QPushButton* newFolderButton() const { return newFolder_; }
    QTreeView* tree() const { return tree_; }

private:
    void selected();
    void accepted();
    void scrollToSelection();

    QLabel* title_;
    QTreeView* tree_;
    QFileSystemModel* model_;
    QPushButton* newFolder_;
    QIcon icon_;
    std::string lastPath_;
    std::string folderName_;
    // The selection is kept in view while the tree loads, until the user
    // scrolls or clicks.
    bool followSelection_ = false;
};

// The folder name dialog: "Nombre de la carpeta :", an edit and Aceptar /
// Cancelar. FOLDERNAME holds the accepted text.
class DLGNEWFOLDER : public platform::TemplateDialog {
    Q_OBJECT

public:
    explicit DLGNEWFOLDER(QWidget* owner);
    const std::string& FOLDERNAME() const { return folderName_; }

private:
    std::string folderName_;
};

}  // namespace vyr::ui
