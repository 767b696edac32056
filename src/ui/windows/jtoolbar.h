#pragma once

#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

#include "ui/windows/toolbar_images.h"

namespace vyr::ui {

// One button added with NUEVO.
struct ToolEntry {
    int image = 0;
    int command = 0;
    std::string caption;  // Windows-1252
    std::string tooltip;
    bool separator = false;  // a separator follows the button
};

// The toolbar of list windows, edit dialogs and input dialogs: flat buttons
// with a 16 x 16 image of one strip and a caption beside it. It keeps the
// buttons added with NUEVO in ATOOLS so that they can be removed and rebuilt;
// buttons and separators added otherwise are not in that list. A click on a
// button reaches the command target as the button's command number.
//
// Captions are shown without "&": the toolbar has no mnemonics of its own
// (the keys of a window are its accelerator table's), and "&&" shows one "&".
// A button given an empty tooltip shows no tooltip.
class JTOOLBAR : public QToolBar {
public:
    explicit JTOOLBAR(QWidget* owner = nullptr, Strip strip = Strip::Main);

    // Where clicks go.
    void setCommandTarget(std::function<void(int)> target) { target_ = std::move(target); }

    void NUEVO(int image, int command, const std::string& caption, const std::string& tooltip,
               bool separator);
    // REINICIA, then NUEVO for each entry.
    void ANUEVO(const std::vector<ToolEntry>& tools);
    // NUEVO for each entry, after the buttons already there.
    void PONTOOLS(const std::vector<ToolEntry>& tools);
    // Removes the buttons of ATOOLS and their separators.
    void REINICIA();
    // Removes the ATOOLS button of the command and one separator; nothing
    // when no button of ATOOLS has it.
    void BORRA(int command);
    void NUEVOSEPARADOR();
    // A button that is not entered in ATOOLS (a dialog's NUEVATOOL).
    QAction* addCommandButton(int image, int command, const std::string& caption,
                              const std::string& tooltip);
    // The right edge, in pixels, of the last item with every item in the
    // bar, however narrow the bar is now.
    int ANCHO();

    const std::vector<ToolEntry>& ATOOLS() const { return tools_; }
    Strip strip() const { return strip_; }

    // The first button of a command, or nullptr.
    QAction* commandAction(int command) const;
    // The items in order: the command of each button, 0 for a separator.
    std::vector<int> itemCommands() const;
    // A caption as shown on a button.
    static QString shownCaption(const std::string& caption);

protected:
    // Keeps the buttons given no tooltip from showing one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeOneSeparator(QAction* preferred, int position);

    Strip strip_;
    std::vector<ToolEntry> tools_;
    std::vector<QAction*> buttons_;     // parallel to tools_
    std::vector<QAction*> separators_;  // parallel to tools_; nullptr without one
    std::function<void(int)> target_;
};

// The toolbar of the print preview and the sheet designer, on the second
// strip.
class JITOOLBAR : public JTOOLBAR {
public:
    explicit JITOOLBAR(QWidget* owner = nullptr) : JTOOLBAR(owner, Strip::Preview) {}
};

}  // namespace vyr::ui
