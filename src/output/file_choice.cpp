#include "output/file_choice.h"

#include <utility>

namespace vyr::output {

namespace {

FilePicker& installed() {
    static FilePicker picker;
    return picker;
}

}  // namespace

FilePicker installFilePicker(FilePicker picker) {
    return std::exchange(installed(), std::move(picker));
}

std::string chooseFile(platform::WindowHandle, bool save, const std::string& title,
                       const std::string& folder, const common::FileFilters& filters,
                       const std::string& name) {
    if (installed()) return installed()(save, title, folder, filters, name);
    return common::CPIDEFICHERO(title, folder, filters, name, save);
}

}  // namespace vyr::output
