/*
 * Sends file questions to the installed picker when there is one, otherwise to the user
 * interface's dialog.
 */
#include "output/file_choice.h"

#include <utility>

#include "runtime/service_hook.h"

namespace vyr::output {

namespace {

runtime::ServiceHook<FilePicker> installed;

}  // namespace

FilePicker installFilePicker(FilePicker picker) { return installed.install(std::move(picker)); }

std::string chooseFile(platform::WindowHandle, bool save, const std::string& title,
                       const std::string& folder, const common::FileFilters& filters,
                       const std::string& name) {
    // The picker takes `save` first and CPIDEFICHERO takes it last, so the two calls must not be
    // aligned by copying.
    if (installed.get()) return installed.get()(save, title, folder, filters, name);
    return common::CPIDEFICHERO(title, folder, filters, name, save);
}

}  // namespace vyr::output
