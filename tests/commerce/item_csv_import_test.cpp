/*
 * Writes small CSV files, imports them for supplier 7 and compares the whole item table with the
 * expected rows. import() queues the dialog answers and calls CSVIMPORTARARTICULOS, while items()
 * turns each record into one line of text, so an unwanted change in any listed column shows up.
 * The refusal tests also read the last message told.
 */
#include "commerce/item_csv_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "commerce_company.h"
#include "core/clred.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::commerce {
namespace {

using What = test::ScriptedUserInterface::What;

class ItemCsvImport : public ::testing::Test {
protected:
    // Both items belong to supplier 7, the one the imports are run for; an item of another
    // supplier would be refused. Item 1 alone has a bar code, for the lines that carry no code.
    void SetUp() override {
        core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
        shop.addItem(1, "TORNILLO", "T-1");
        shop.items().PROVEEDOR(7);
        shop.items().EAN13("8410000000011");
        shop.addItem(2, "TUERCA", "T-2");
        shop.items().PROVEEDOR(7);
        shop.addFamily(4, 0, "Ferreteria");
    }
    void TearDown() override { core::endNetwork(); }

    // Writes the CSV text and imports it for supplier 7, answering the
    // explanation and the dangerous-operation warning.
    bool import(const std::string& text) {
        const std::string path = (shop.company.root.path() / "precios.csv").string();
        // Binary mode keeps the \r\n as written. The stream is a temporary that closes at the end
        // of the statement, so the file is complete before the import opens it.
        std::ofstream(path, std::ios::binary) << text;
        shop.company.ui.answerYes().answerNo().answerYes();
        return CSVIMPORTARARTICULOS(
            [] {
                return parties::ChosenType{7, "FERRETERIAS SA  "};
            },
            path);
    }
    // NUMERO|CODIGO|NOMBRE|PCOMPRA|DCTO2|DCTO3|FAMILIA|PROVEEDOR of every item.
    std::vector<std::string> items() {
        std::vector<std::string> rows;
        data::FARTICULOS& t = shop.items();
        t.SETORDER(1);
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
            rows.push_back(
                common_number(t.NUMERO()) + "|" + std::string(runtime::rtrim(t.CODIGO())) + "|" +
                std::string(runtime::rtrim(t.NOMBRE())) + "|" + common_number(t.PCOMPRA()) + "|" +
                common_number(t.DCTO2()) + "|" + common_number(t.DCTO3()) + "|" +
                common_number(t.FAMILIA()) + "|" + common_number(t.PROVEEDOR()));
        }
        return rows;
    }
    // to_string gives six decimals: 1234.500000 becomes 1234.5, and 10.000000 becomes "10." and
    // then "10". The point stops the trimming, so zeros of the whole part stay.
    static std::string common_number(double n) {
        std::string s = std::to_string(n);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    std::string lastMessage() { return shop.company.ui.texts(What::Message).back(); }

    test::CommerceCompany shop;
};

TEST_F(ItemCsvImport, UpdatesByCodeOrBarCodeAndCreatesTheRest) {
    // Numbers are read with a point for thousands and a comma for decimals, so 1.234,5 is 1234.5.
    // "ferre teria" finds family 4, so case and blanks do not count in the name. An empty family
    // cell gives 0, and the new item takes the next number, 3, and the chosen supplier.
    ASSERT_TRUE(
        import("Codigo;EAN13;Nombre;precio de compra;Descuento2 Venta;Familia\r\n"
               "T-2;;TUERCA M6;1.234,5;5;ferre teria\r\n"
               ";8410000000011;TORNILLO M4;0,25;;\r\n"
               "N-1;;ARANDELA;0,1;2,5;FERRETERIA\r\n"));
    EXPECT_EQ(items(), (std::vector<std::string>{"1|T-1|TORNILLO M4|0.25|0|0|0|7",
                                                 "2|T-2|TUERCA M6|1234.5|5|0|4|7",
                                                 "3|N-1|ARANDELA|0.1|2.5|0|4|7"}));
}

// Every column present is written, an empty bar code too; only an empty
// code leaves the item's own.
TEST_F(ItemCsvImport, AnEmptyBarCodeCellClearsTheBarCode) {
    ASSERT_TRUE(import("Codigo;EAN13;Nombre\r\nT-1;;TORNILLO M4\r\n"));
    data::FARTICULOS& t = shop.items();
    t.SETORDER(1);
    t.GOTOP();
    // Guards the checks below, which read whatever record is current.
    ASSERT_EQ(t.NUMERO(), 1);
    EXPECT_EQ(runtime::rtrim(t.EAN13()), "");
    EXPECT_EQ(runtime::rtrim(t.NOMBRE()), "TORNILLO M4");
}

// A company of several users opens the items shared: the write pass keeps
// them in a batch at every line, ended when the import is over; new items
// still take numbers one after another, and the list reads back what the
// import wrote.
TEST_F(ItemCsvImport, ASharedImportWritesTheItemsInABatch) {
    data::FARTICULOS& t = shop.items();
    int batched = 0;
    shop.company.ui.onWaitProgress([&](int, long long) { batched += t.inBatch(); });
    ASSERT_TRUE(
        import("Codigo;Nombre;Precio\r\n"
               "T-1;TORNILLO;1\r\n"
               "N-1;ARANDELA;2\r\n"
               "N-2;BROCA;3\r\n"));
    EXPECT_GE(batched, 3) << "every line written in the batch";
    EXPECT_FALSE(t.inBatch());
    EXPECT_FALSE(shop.company.ui.waitIsOpen());
    // T-2 is not in the file and keeps its row. The two new items get 3 and 4, so the second
    // number must already take the first new item into account.
    EXPECT_EQ(items(),
              (std::vector<std::string>{"1|T-1|TORNILLO|1|0|0|0|7", "2|T-2|TUERCA|0|0|0|0|7",
                                        "3|N-1|ARANDELA|2|0|0|0|7", "4|N-2|BROCA|3|0|0|0|7"}));
}

TEST_F(ItemCsvImport, OneBadLineWritesNothing) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // An item with supplier 0 is refused like one of another supplier.
    shop.addItem(3, "BROCA", "B-1");
    shop.items().PROVEEDOR(0);
    const std::vector<Case> cases{
        {"ItemOfAnotherSupplier", "Codigo;Nombre;Precio\r\nT-1;X;9\r\nB-1;Y;9\r\n",
         "Error en la linea 3, el artículo ya está asignado a otro proveedor : "},
        {"NewItemWithoutCode", "Codigo;EAN13;Nombre\r\nT-1;;X\r\n;;Y\r\n",
         "Error en la linea 3, falta el código."},
        {"NewItemWithoutNameColumn", "Codigo;Precio\r\nT-1;9\r\nN-9;9\r\n",
         "Error en la linea 3, falta el nombre para el nuevo artículo."},
        {"UnknownFamily", "Codigo;Nombre;Familia\r\nT-1;X;\r\nN-9;Y;Pinturas\r\n",
         "Error en la linea 3, no existe la familia : Pinturas"},
        {"TwoLinesForOneNewCode", "Codigo;Nombre\r\nT-1;X\r\nN-9;Y\r\nN-9;Z\r\n",
         "Error en la linea 4, el código N-9 ya está en otra línea del fichero"},
        {"DiscountBeyondItsField", "Codigo;Nombre;Descuento\r\nT-1;X;5\r\nT-2;Y;150\r\n",
         "Error en la linea 3, el descuento 150 no está entre -9,99 y 99,99"},
    };
    // One snapshot serves all the cases, since none of them may change the table.
    const std::vector<std::string> before = items();
    for (const Case& c : cases) {
        EXPECT_FALSE(import(c.text)) << c.name;
        EXPECT_EQ(lastMessage(), runtime::w1252(c.message)) << c.name;
        EXPECT_EQ(items(), before) << c.name;
    }
}

TEST_F(ItemCsvImport, AFileThatCannotIdentifyItemsIsRefused) {
    EXPECT_FALSE(import("Nombre;Precio\r\nX;1\r\n"));
    EXPECT_EQ(lastMessage(), runtime::w1252("Falta el campo de código o ean13, necesarios al "
                                            "menos uno para identificar el producto."));
}

}  // namespace
}  // namespace vyr::commerce
