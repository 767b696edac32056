/*
 * Builds plain DialogTemplate tables, one holding a single tab control and one for a page, leaving
 * font, caption and background colour at the struct's defaults.
 */
#include "platform/windows/page_templates.h"

#include <utility>

namespace vyr::platform {

DialogTemplate tabbedDialog(std::string name, int width, int height,
                            const std::array<int, 4>& tabs) {
    DialogTemplate t;
    t.name = std::move(name);
    t.width = width;
    t.height = height;
    // The array follows DialogControl's constructor order, in dialog units like width and height.
    t.controls = {{100, ControlKind::TabControl, "PESTANAS", tabs[0], tabs[1], tabs[2], tabs[3]}};
    return t;
}

DialogTemplate pageTemplate(std::string name, int width, int height,
                            std::vector<DialogControl> controls) {
    DialogTemplate t;
    t.name = std::move(name);
    t.width = width;
    t.height = height;
    // The default is true, so a page must clear it.
    t.captionBar = false;
    t.controls = std::move(controls);
    return t;
}

}  // namespace vyr::platform
