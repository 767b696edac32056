#pragma once

#include <QDialog>
#include <string>

#include "platform/windows/dialog_template.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace vyr::ui {

// Lets the user pick a folder: the chosen folder's full path, or "" when the
// user cancels. A start folder that does not exist is dropped. The browser
// has a "Nueva carpeta" button that creates a subfolder of the selected folder
// and selects it.
std::string ELIGEDIRECTORIO(QWidget* owner, const std::string& title,
                            const std::string& startFolder);

// The path with a "/" appended unless it ends in a separator already.
std::string CHECKPATH(const std::string& path);

// Moves the window (size unchanged) to be centred on `reference`, or on the
// work area without one; halves of a pixel go away from zero.
bool CENTERWINDOW(QWidget* window, QWidget* reference);

// Whether `name` can name one new folder inside another: not empty, not "."
// or "..", without "/" or "\\" and without control characters. The refusal,
// translated, or "" when the name is good.
std::string folderNameProblem(const std::string& name);

// The folder browser: the title above a tree of the file system's folders,
// "Nueva carpeta" at the bottom left (enabled once a folder is selected),
// Aceptar and Cancelar. Its result is the selected folder (FOLDERNAME).
class WIKFOLDERDIALOG : public QDialog {
    Q_OBJECT

public:
    WIKFOLDERDIALOG(QWidget* owner, const std::string& title, const std::string& startFolder);

    void CAPTION(const std::string& caption);
    std::string CAPTION() const;
    // The folder selected last ("" before any selection).
    const std::string& LASTPATH__() const { return lastPath_; }
    void LASTPATH__(const std::string& path);
    // Runs the browser; true when a folder was chosen.
    bool SHOW();
    const std::string& FOLDERNAME() const { return folderName_; }

    // The "Nueva carpeta" button's work: asks for the name, then creates.
    void newFolder();
    // Creates `name` inside the selected folder and selects it; a refused
    // name or a failed creation is reported and changes nothing.
    bool createFolder(const std::string& name);

    QPushButton* newFolderButton() const { return newFolder_; }
    QTreeView* tree() const { return tree_; }

private:
    void selected();

    QLabel* title_;
    QTreeView* tree_;
    QFileSystemModel* model_;
    QPushButton* newFolder_;
    std::string lastPath_;
    std::string folderName_;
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
