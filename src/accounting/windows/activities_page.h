#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace vyr::accounting {

// The "Actividades" page of a document's editor: the analytic allocation of
// the document of one kind ("B", "E", "R", "X", ...), kept by the analytic
// subsystem, which installs the maker. `page` goes to the editor's tab
// control; `setup` shows the allocation of the document numbered `number`
// (0 for a new one); `save` writes it under `number` (the caller holds the
// company write lock).
struct ActivitiesPage {
    QWidget* page = nullptr;
    std::function<void(double number)> setup;
    std::function<void(double number)> save;
};

using ActivitiesPageMaker =
    std::function<std::optional<ActivitiesPage>(QWidget* owner, std::string_view kind)>;
ActivitiesPageMaker& activitiesPageMaker();

// The page of documents of `kind` when analytic accounting is on
// (SIANALITICA) and its subsystem installed the maker; otherwise nothing,
// and the editor leaves the page out.
std::optional<ActivitiesPage> activitiesPage(QWidget* owner, std::string_view kind);

// The caption of the page's tab.
std::string activitiesCaption();

}  // namespace vyr::accounting
