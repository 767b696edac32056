#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "commerce/families.h"
#include "commerce/items.h"
#include "commerce/pictures.h"
#include "commerce/windows/picture_button.h"
#include "ui/windows/jddw.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace vyr::accounting {
class CLMARCAEX;
}

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::commerce {

// VEARTICULOS: the edit dialog of one item: code, name, bar code, kind,
// family (menu of the tree, alphabetical list, none, or the tree editor),
// supplier, place, sale and purchase prices with three discounts each and
// their combination, VAT and operation types (0: the default), minimum,
// notes, the 20 characteristics labelled by the family, the picture, and the
// stock figures with "Recalcular". Accepting checks the code and the name,
// then saves under the company write lock (the framework's).
class VEARTICULOS : public ui::JDDW {
public:
    explicit VEARTICULOS(QWidget* owner);
    ~VEARTICULOS() override;

    // _DBF2VARIABLES (record 0: a new item) and _COPIA.
    void DBF2VARIABLES_(std::uint32_t record);
    void COPIA_(std::uint32_t record);

    // PONFAMILIA: shows the family and its labels (the values stay in their
    // rows); with `ask`, a family with discounts offers to rebuild the sale
    // discounts from them.
    void PONFAMILIA(int family, bool ask = false);
    void RECALCULAR();
    // The sale discounts from the family's list ("Rehacer"): the first too
    // when the user says so.
    void REHACERDCTOS();
    // The item's stock card since the last total inventory ("Ver movim.").
    void VERMOVIMIENTOS();
    void FOTO();
    std::uint32_t record() const { return record_; }
    int family() const { return family_; }
    double supplier() const { return supplier_; }
    QTableWidget* characteristics() const { return grid_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    std::optional<bool> SIGUE_() override;
    // The dialog opens on the code.
    void LAPRIMERAVEZ() override;
    // Entering the notes turns the Enter-moves-to-the-next-control mode off
    // and leaving them turns it on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string text(int id) const;
    double number(int id) const;
    void setNumber(int id, double value);
    void setText(int id, const std::string& value);
    void setTabOrder();
    void setUpGrid();
    void showTotals();
    void showStock();
    // The VAT and operation types, in the order of the dialog's blocks:
    // sale operation, output VAT, purchase operation, input VAT. A ticked
    // "default" box stands for 0; unticking it names the default type.
    void setType(std::size_t i, double number);
    void showType(std::size_t i);
    void chooseType(std::size_t i);

    std::uint32_t record_ = 0;
    std::string loadedCode_;
    int family_ = 0;
    double supplier_ = 0;
    std::array<int, 4> types_{};
    CLFAMILIAS families_;
    std::unique_ptr<PictureAttachment> picture_;
    std::unique_ptr<PictureButton> pictureButton_;
    std::unique_ptr<accounting::CLMARCAEX> mark_;
    QTableWidget* grid_ = nullptr;
    // The typed fields by their control number.
    std::map<int, ui::KELDORSLE*> fields_;
};

// EDITA of the item list: the editor over `owner` for `record` (0: new),
// or a new item copied from it, opened again on the item as stored when the
// user chose to load what another user saved meanwhile; the record saved, 0
// when none.
std::uint32_t editItem(QWidget* owner, std::uint32_t record, bool copy);

}  // namespace vyr::commerce
