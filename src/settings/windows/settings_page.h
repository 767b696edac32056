#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/windows/dialog_template.h"
#include "ui/windows/jddw.h"

class QColor;
class QPixmap;
class QTabWidget;
class QTreeWidget;

namespace vyr::dbf {
class FIELDSPEC;
}

namespace vyr::settings {

// The look shared by the pages of the settings dialogs: the page brush
// (red 216, green 216, blue 191), bold "MS Sans Serif" 8 on labels and
// check boxes, bold "Microsoft Sans Serif" 8 on group boxes and tab captions.
inline constexpr std::uint32_t kPageBrush = 0xD8D8BF;
platform::ControlFont pageFont();
// The colour of a colour number (red + green * 256 + blue * 65536).
QColor colourOfNumber(std::uint32_t colour);
platform::ControlFont groupFont();

// Controls of a page resource in that look. Captions are source literals
// (UTF-8), stored converted and untranslated; the page translates them when
// it is built (POSTINIT).
platform::DialogControl pageCheck(int id, std::string name, std::string caption, int x, int y,
                                  int width, int height);
platform::DialogControl pageText(int id, std::string name, std::string caption, int x, int y,
                                 int width, int height, std::uint32_t style = 0);
// A group box, its caption in the colour value 1.
platform::DialogControl pageGroup(int id, std::string name, std::string caption, int x, int y,
                                  int width, int height);
platform::DialogControl pageButton(int id, std::string name, std::string caption, int x, int y,
                                   int width, int height);
platform::DialogControl pageEdit(int id, std::string name, int x, int y, int width, int height);

// A page resource: `name` ("vParGenBase"), size in dialog units, the page
// brush as background.
platform::DialogTemplate pageResource(std::string name, int width, int height,
                                      std::vector<platform::DialogControl> controls);

// How an in-place edited list of a page is laid out, as its grid settings
// give it: header and row heights in pixels, whether the columns may be
// resized and moved, and the one column typed into (-1 for none) with the
// most characters it takes, digits only when `digits`. Such a list marks its
// current cell, never the whole row.
struct PageGrid {
    int headerHeight = 18;
    int rowHeight = 18;
    bool resizable = false;
    bool movable = false;
    int editable = -1;
    int maxLength = 0;
    bool digits = false;
};
// Sets `list` up with the columns (caption and width in characters of the
// list's font) and the look and editor of `grid`.
void setUpPageGrid(QTreeWidget* list, const std::vector<std::pair<std::string, int>>& columns,
                   const PageGrid& grid);

// One page of a settings dialog: a data window built from its resource,
// living inside the dialog's tab control. It only shows and edits; the
// dialog moves values between the settings object and its controls by
// control name. A subclass's constructor ends with POSTINIT.
class SettingsPage : public platform::TemplateDialog {
public:
    // `className` becomes the page's name (its hyperlabel).
    SettingsPage(QWidget* owner, const platform::DialogTemplate& resource,
                 const std::string& className);

    bool tick(std::string_view control) const;
    void setTick(std::string_view control, bool on);
    // Windows-1252 texts of edits (and of any captioned control).
    std::string text(std::string_view control) const;
    void setText(std::string_view control, const std::string& text);

    // Translates the page's captions.
    virtual void POSTINIT();

protected:
    // Runs `run` when the push button of that name is clicked.
    void operation(std::string_view button, std::function<void()> run);
    // Shows the picture on the push button of that name in place of its
    // resource letter; the letter stays where the picture cannot be drawn.
    void showPicture(std::string_view button, const QPixmap& picture);
    // Makes the edit of that name a masked field of the whole-number format
    // `spec` (FE3N, FE2N).
    void numberField(std::string_view edit, const dbf::FIELDSPEC& spec);
};

// A settings dialog: a record-edit dialog without a table whose resource
// holds one tab control (id 100); each tab is a page named like its class.
class SettingsDialog : public ui::JDDW {
public:
    SettingsDialog(QWidget* owner, const platform::DialogTemplate& resource);

    // Appends the page as a tab named `name` with the (translated) caption.
    void appendPage(const std::string& name, const std::string& caption, SettingsPage* page);
    void selectPage(const std::string& name);
    SettingsPage* page(const std::string& name) const;
    // The name of the tab shown.
    std::string selectedPage() const;
    QTabWidget* tabs() const;
};

// The resource of a settings dialog: caption, size, and the tab control
// (id 100) at 3,2 filling it.
platform::DialogTemplate settingsDialogResource(std::string name, std::string caption, int width,
                                                int height);

}  // namespace vyr::settings
