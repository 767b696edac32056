#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "accounting/entry_writer.h"

namespace vyr::accounting {

// Part `part` of the entry of the document an editor holds, as it stands in
// the editor now (CONTABILIDAD): part 1 for every document, and for invoices
// 2, 3 ... (an empty or all-zero part ends them).
using DocumentEntry = std::function<std::vector<EntryLine>(int part)>;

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
    // company write lock. False, the user told, when they could not be
    // written.
    [[nodiscard]] virtual bool GRABA(double number) = 0;
    // The page came to the front: its grid takes the focus.
    virtual void ACTIVAGRID() = 0;

    // The editor's entry, which the page allocates.
    DocumentEntry CONTABILIDAD;
};

// Makes the page, owned by `owner`.
using AnalyticPageFactory = std::function<VANALITICA*(QWidget* owner)>;
AnalyticPageFactory& analyticPageFactory();

// The page for an editor over `owner` whose entry `entry` answers, when
// analytic accounting is on (the program setting SIANALITICA) and
// installed; null otherwise.
VANALITICA* makeAnalyticPage(QWidget* owner, DocumentEntry entry);

}  // namespace vyr::accounting
