#pragma once

#include <functional>
#include <memory>
#include <string>

class QTabWidget;
class QWidget;

namespace vyr::accounting {

// The "+ Datos" page of the editor of a record that carries additional
// information (labelled values and external documents). The invoicing
// windows, which own that page, install the factory; until they do, and
// while the general setting of the record's table leaves the page out,
// editors have none.
class InfoPage {
public:
    virtual ~InfoPage() = default;

    // The page's widget, owned by the editor it was made for.
    virtual QWidget* widget() = 0;
    // Loads the values of record `number` (0: a new record, all empty).
    virtual void SETUP(double number) = 0;
    // Writes them under record `number`; the caller holds the company write
    // lock. False, the user told, when they could not be written.
    [[nodiscard]] virtual bool GRABA(double number) = 0;
    // The page came to the front: its grid takes the focus.
    virtual void ACTIVAGRID() = 0;
    // The value of a letter "A" to "Z" as edited (unsaved edits print), ""
    // for another text.
    virtual std::string FMVARIABLE(const std::string& letter) const = 0;
};

// Makes the page of the records of company table `table` over `owner`, or
// null when the table's setting leaves it out.
using InfoPageFactory = std::function<std::unique_ptr<InfoPage>(QWidget* owner, int table)>;
InfoPageFactory& infoPageFactory();

// The page for the editor over `owner` of table `table`'s records; null
// when the page is not installed or its setting is off.
std::unique_ptr<InfoPage> makeInfoPage(QWidget* owner, int table);

// Inserts `page` into the tab control `tabs` of `dialog` as "+ Datos",
// after the first tab. The dialog is drawn for its page `drawnFor`; a
// taller page would lose its foot, so the tab control and the dialog grow
// by the difference.
void insertInfoPage(QWidget& dialog, QTabWidget& tabs, InfoPage& page, const QWidget& drawnFor);

}  // namespace vyr::accounting
