#pragma once

#include <gtest/gtest.h>

#include <string>

#include "assets/lbi_schedule.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/flbi.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"

namespace vyr::test {

// The journal test company with the accounts an asset moves (seven digits):
// 2130000 machinery, 6810000 depreciation charge, 2813000 accumulated
// depreciation.
class AssetFixture : public JournalFixture {
public:
    AssetFixture() {
        addAccount("2130000", "MAQUINARIA");
        addAccount("6810000", "AMORTIZACION INMOVILIZADO MATERIAL");
        addAccount("2813000", "AMORTIZACION ACUMULADA MAQUINARIA");
    }

    data::FLBI& assets() { return *registry.N<data::FLBI>(data::kBienesInversion); }
    data::FEXTRAS& extras() { return *registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& extraLines() { return *registry.N<data::FEXAPUNTES>(data::kExapun); }

    // Appends an asset with its accounts and schedule memo.
    std::uint32_t addAsset(const std::string& name, const std::string& memo,
                           const std::string& charge = "6810000",
                           const std::string& accumulated = "2813000") {
        data::FLBI& t = assets();
        EXPECT_TRUE(t.APPEND());
        t.NOMBRE(name);
        t.CUENBIEN("2130000");
        t.CUENDOTA(charge);
        t.CUENAMORT(accumulated);
        t.CUADRO(memo);
        return t.RECNO();
    }

    // Appends one line of extra movement `extra`.
    void addExtraLine(double extra, const std::string& account, const std::string& dh,
                      double amount) {
        data::FEXAPUNTES& l = extraLines();
        EXPECT_TRUE(l.APPEND());
        l.NUMERO(double(l.RECNO()));
        l.EXTRA(extra);
        l.CUENTA(account);
        l.DH(dh);
        l.IMPORTE(amount);
    }
};

}  // namespace vyr::test
