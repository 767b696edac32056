#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_class.h"
#include "data/table_classes.h"

namespace vyr::data {

// Document print formats of one format scope (no order declared: readers walk the records from the
// last). File "Formdoc" behind the folder prefix GSITUACION.
class FFORMDOC : public KindNumberedText<FFORMDOC> {
public:
    FFORMDOC();
    // The table of the scope folder `file` names ("<folder>/Formdoc").
    explicit FFORMDOC(const std::filesystem::path& file);
    static const TableLayout& layout();

    bool ENBLANCO();
    void ENBLANCO(bool value);
    double COPIAS();
    void COPIAS(double value);
    std::string DATOS();
    void DATOS(std::string_view value);
};

// Sheet print formats of one format scope. File "Formhoja" behind the folder prefix GSITUACION.
class FFORMHOJA : public KindNumberedText<FFORMHOJA> {
public:
    FFORMHOJA();
    explicit FFORMHOJA(const std::filesystem::path& file);
    static const TableLayout& layout();

    std::string DATOS();
    void DATOS(std::string_view value);
};

// Saved column formats of the list reports, one shared file for the installation (no order
// declared). File "RepForm" in the shared folder CARPETACOMUN.
class FREPFORM : public TableClass<FREPFORM> {
public:
    FREPFORM();
    static const TableLayout& layout();

    double TRABAJO();
    void TRABAJO(double value);
    std::string NOMBRE();
    void NOMBRE(std::string_view value);
    bool PORDEFECTO();
    void PORDEFECTO(bool value);
    std::string DATOS();
    void DATOS(std::string_view value);
};

}  // namespace vyr::data
