/*
 * Offers the VEINFOADICIONAL widget to accounting editors through a factory: the installer stores
 * a function that wraps a new widget in an adapter, and the adapter forwards each call to it.
 */
#include "invoicing/windows/record_info_page.h"

#include <memory>
#include <string>
#include <utility>

#include "accounting/windows/info_page.h"
#include "invoicing/additional_information.h"
#include "invoicing/windows/veinfoadicional.h"

namespace vyr::invoicing {

namespace {

// The page of one editor: the widget lives among the editor's children, so
// this holds it without owning it.
class RecordInfoPage : public accounting::InfoPage {
public:
    RecordInfoPage(QWidget* owner, std::string kind)
        : page_(new VEINFOADICIONAL(owner)), kind_(std::move(kind)) {}

    QWidget* widget() override { return page_; }
    void SETUP(double number) override { page_->SETUP(kind_, number); }
    bool GRABA(double number) override { return page_->GRABA(number); }
    void ACTIVAGRID() override { page_->ACTIVAGRID(); }
    std::string FMVARIABLE(const std::string& letter) const override {
        return page_->FMVARIABLE(letter);
    }

private:
    VEINFOADICIONAL* page_;
    // Fixed at creation because callers of SETUP give only a number, while the widget also needs
    // the kind.
    std::string kind_;
};

}  // namespace

void installRecordInfoPage() {
    accounting::infoPageFactory() = [](QWidget* owner,
                                       int table) -> std::unique_ptr<accounting::InfoPage> {
        // A table without additional information gets a null page, so users of the factory must
        // test the pointer.
        if (!SIINFOADICIONAL(table)) return nullptr;
        return std::make_unique<RecordInfoPage>(owner, CTIPOINFOADICIONAL(table));
    };
}

}  // namespace vyr::invoicing
