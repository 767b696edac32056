#pragma once

#include <functional>
#include <string>

#include <QWidget>

namespace vyr::accounting {

// VANALITICA, the "Actividades" page of a document editor: how the
// document's entry is allocated to the analytic activities. Analytic
// accounting installs the factory that makes it; until it does, editors
// have no such page.
class VANALITICA : public QWidget {
public:
    using QWidget::QWidget;

    // The allocations of document `kind` and `number` (0: a new one).
    virtual void SETUP(const std::string& kind, double number) = 0;
    // Writes them under document number `number`; the caller holds the
    // company write lock.
    virtual void GRABA(double number) = 0;
    // The page came to the front: its grid takes the focus.
    virtual void ACTIVAGRID() = 0;
};

// Makes the page, owned by `owner`.
using AnalyticPageFactory = std::function<VANALITICA*(QWidget* owner)>;
AnalyticPageFactory& analyticPageFactory();

// The page for an editor over `owner` when analytic accounting is on (the
// program setting SIANALITICA) and installed; null otherwise.
VANALITICA* makeAnalyticPage(QWidget* owner);

}  // namespace vyr::accounting
