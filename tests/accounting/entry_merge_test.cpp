/*
 * Checks how FUSION turns an entry into named merge values and how entryMergeKeys lists the names
 * on offer. The fixture shows a three-line invoice entry on a recorded page; FUSION combines its
 * lines with the heading read from that page and hands each value to a MergeTarget, followed by
 * the owner's own. PROCESOINICIO decides whether anything is written at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "accounting/entry_edit.h"
#include "accounting/entry_merge.h"
#include "accounting_company.h"
#include "entry_page_recorder.h"

namespace vyr::accounting {
namespace {

// Keeps what a merge writes and whether it was finished.
class MergeRecorder : public MergeTarget {
public:
    bool PROCESOINICIO() override { return starts; }
    void GRABA(const std::string& clase, const std::string& key, const std::string& type,
               const runtime::Value& value, int decimals) override {
        EXPECT_EQ(clase, "D");
        // The list keeps repeats while the maps keep only the last value of a key, so its size
        // also shows a key written twice.
        order.push_back(key);
        values[key] = value;
        types[key] = type;
        lastDecimals = decimals;
    }
    void PROCESOFINAL() override { ++finished; }

    bool starts = true;
    std::vector<std::string> order;
    std::map<std::string, runtime::Value> values;
    std::map<std::string, std::string> types;
    int lastDecimals = -1;
    int finished = 0;
};

class EntryMerge : public ::testing::Test {
protected:
    // The order matters: rows exist to be selected only after MUESTRA, and the answer must be
    // queued before CAMBIATEXTO asks for it.
    EntryMerge() {
        company.addAccount("43001", "CLIENTE UNO");
        company.addAccount("70000", "VENTAS");
        company.addAccount("47700", "IVA REPERCUTIDO");
        entry.MUESTRA({{"43001", 121}, {"70000", -100}, {"47700", -21}}, "Factura 7");
        page.select({2});
        company.ui.answerText("VENTA MARZO");
        entry.CAMBIATEXTO();
        page.notesValue = "primera\r\nsegunda";
    }

    test::AccountingCompany company;
    test::EntryPageRecorder page;
    test::EntryOwnerStub owner;
    // Declared last because members are built in declaration order: the entry needs the company
    // and page to exist, and it is destroyed before them.
    EDICIONASIENTOS entry{page, "E", 0};
};

TEST_F(EntryMerge, KeysOfHeadNotesAndEveryLineThenTheOwners) {
    owner.ownKeys = {"MOVBANCO_BANCO"};
    const std::vector<MergeKey> keys = entryMergeKeys(entry.NUMAPUNTES(), owner);
    ASSERT_EQ(keys.size(), 4u + 3u + 9u * 3u + 1u);
    EXPECT_EQ(keys[0].key, "ORIGEN");
    EXPECT_EQ(keys[3].key, "FECHAASIENTO");
    EXPECT_EQ(keys[4].key, "NOTAS.1");
    EXPECT_EQ(keys[7].key, "CUENTA.1");
    EXPECT_EQ(keys[7].description, "Cuenta del apunte 1");
    EXPECT_EQ(keys[13].key, "DEBE.1");
    EXPECT_EQ(keys[13].type, "N");
    EXPECT_EQ(keys[33].key, "IMPORTE.3");
    EXPECT_EQ(keys.back().key, "MOVBANCO_BANCO");
}

TEST_F(EntryMerge, ValuesOfTheEntryAndItsLines) {
    owner.ownKeys = {"MOVBANCO_BANCO"};
    MergeRecorder target;
    FUSION(entry, entryHeading(page, owner), owner, target);
    // at() throws for a key that was never written, where operator[] would quietly add an empty
    // value.
    auto text = [&](const std::string& key) { return target.values.at(key).asString(); };
    auto number = [&](const std::string& key) { return target.values.at(key).asNumber(); };

    EXPECT_EQ(text("ORIGEN"), "Factura 7");
    EXPECT_EQ(text("TITULO"), "Factura 7");  // no text of its own
    EXPECT_EQ(text("FECHAASIENTO"), "15/03/2024");
    EXPECT_EQ(text("CUENTA.1"), "43001");
    EXPECT_DOUBLE_EQ(number("DEBE.1"), 121);
    EXPECT_DOUBLE_EQ(number("HABER.2"), 100);
    EXPECT_DOUBLE_EQ(number("IMPORTE.3"), -21);
    EXPECT_EQ(text("TXTDEBE.2"), "");
    EXPECT_EQ(text("CUENTA.4"), "");
    EXPECT_DOUBLE_EQ(number("DEBE.100"), 0);
    EXPECT_EQ(text("CONCEPTO.1"), "CLIENTE UNO");  // no line text: the account's name
    EXPECT_EQ(text("CONCEPTO.2"), "VENTA MARZO");
    // Notes are split at the line breaks, one line per key; the unused third key is still written,
    // but empty.
    EXPECT_EQ(text("NOTAS.2"), "segunda");
    EXPECT_EQ(text("NOTAS.3"), "");
    EXPECT_EQ(target.types.at("IMPORTE.3"), "N");
    EXPECT_EQ(target.types.at("TXTDEBE.3"), "C");
    // Values are written for 100 lines whatever the entry holds, 908 keys in all, so CUENTA.4 and
    // DEBE.100 exist with blank or zero values.
    EXPECT_EQ(target.order.size(), 4u + 3u + 9u * 100u + 1u);  // the owner wrote its own key
    EXPECT_EQ(target.order.back(), "MOVBANCO_BANCO");
    EXPECT_EQ(owner.mergeCalls, 1);
    EXPECT_EQ(target.finished, 1);

    page.textValue = "TITULO PROPIO   ";
    MergeRecorder again;
    // The heading is read from the page anew, because the title was typed after the first one was
    // taken.
    FUSION(entry, entryHeading(page, owner), owner, again);
    EXPECT_EQ(again.values.at("TITULO").asString(), "TITULO PROPIO");
}

TEST_F(EntryMerge, ACancelledStartWritesNothing) {
    MergeRecorder target;
    target.starts = false;
    FUSION(entry, entryHeading(page, owner), owner, target);
    EXPECT_TRUE(target.order.empty());
    EXPECT_EQ(target.finished, 0);
    EXPECT_EQ(owner.mergeCalls, 0);
}

}  // namespace
}  // namespace vyr::accounting
