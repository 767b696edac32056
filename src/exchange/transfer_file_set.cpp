#include "exchange/transfer_file_set.h"

#include <algorithm>
#include <map>

#include "core/globals.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

namespace fs = std::filesystem;
using namespace data;

struct MainTable {
    const char* prefix;
    std::vector<int> dependants;  // before the additional information and texts
};

const std::map<int, MainTable>& mainTables() {
    static const std::map<int, MainTable> tables = [] {
        // The masters of a party and of an item, then the commercial
        // documents' masters with their line table.
        const std::vector<int> partyMasters = {kCuentas, kTiposOperacion, kTiposIva,
                                               kTiposReferencia, kReferenciasAsignadas};
        const std::vector<int> itemMasters = {kTiposOperacion,
                                              kTiposIva,
                                              kProveedores,
                                              kCaracteristicasArticulos,
                                              kFamilias,
                                              kCaracteristicasFamilias,
                                              kCuentas,
                                              kTiposReferencia,
                                              kReferenciasAsignadas};
        auto document = [&](const char* prefix, int lines) {
            std::vector<int> list = {kClientes, kArticulos};
            list.insert(list.end(), itemMasters.begin(), itemMasters.end());
            list.push_back(lines);
            return MainTable{prefix, list};
        };
        std::map<int, MainTable> t;
        t[kBancos] = {"B", {kCuentas}};
        t[kClientes] = {"C", partyMasters};
        t[kProveedores] = {"P", partyMasters};
        t[kEmitidas] = {"E",
                        {kTiposOperacion, kTiposIva, kClientes, kProveedores, kVencimientos,
                         kLineasIva, kCuentas, kTiposReferencia, kReferenciasAsignadas,
                         kTiposVencimiento, kAjustes, kAnalitica, kActividades}};
        t[kRecibidas] = {"R",
                         {kTiposOperacion, kTiposIva, kProveedores, kVencimientos, kLineasIva,
                          kCuentas, kTiposReferencia, kReferenciasAsignadas, kTiposVencimiento,
                          kAjustes, kAnalitica, kActividades}};
        t[kExtras] = {"X",
                      {kExapun, kVencimientos, kCuentas, kTiposReferencia, kReferenciasAsignadas,
                       kTiposVencimiento, kAnalitica, kActividades}};
        t[kMovBancos] = {"M", {kPagos, kCuentas, kVencimientos, kAnalitica, kActividades}};
        t[kDiario] = {"D",
                      {kDiarioTxt, kExtras, kExapun, kVencimientos, kCuentas, kTiposReferencia,
                       kReferenciasAsignadas, kTiposVencimiento}};
        t[kArticulos] = {"A", itemMasters};
        t[kAlbaranesEmitidos] = document("AE", kApuntesAlbaranes);
        t[kAlbaranesRecibidos] = document("AR", kApuntesAlbaranes);
        t[kPresupuestos] = document("AP", kApuntesPresupuestos);
        t[kPedidosProveedores] = document("AC", kApuntesPresupuestos);
        t[kPedidosClientes] = document("AF", kApuntesPresupuestos);
        t[kInventario] = document("AI", kApuntesAlbaranes);
        t[kBienesInversion] = {"L", {kCuentas}};
        return t;
    }();
    return tables;
}

}  // namespace

const std::vector<DocumentLink>& documentLinks() {
    static const std::vector<DocumentLink> all = {
        {kAlbaranesEmitidos, "FACTURA", kEmitidas},
        {kAlbaranesRecibidos, "FACTURA", kRecibidas},
        {kAlbaranesRecibidos, "PEDIDO", kPedidosProveedores},
    };
    return all;
}

const std::vector<LinkRowKind>& linkRowKinds() {
    static const std::vector<LinkRowKind> all = {
        {"P", kAlbaranesEmitidos, kPresupuestos},
        {"F", kAlbaranesEmitidos, kPedidosClientes},
        {"C", kAlbaranesRecibidos, kPedidosProveedores},
        {"Q", kPedidosClientes, kPresupuestos},
    };
    return all;
}

std::string transferPrefix(int mainTable) {
    const auto found = mainTables().find(mainTable);
    return found == mainTables().end() ? std::string() : found->second.prefix;
}

std::vector<int> transferTables(int mainTable) {
    const auto found = mainTables().find(mainTable);
    if (found == mainTables().end()) return {};
    std::vector<int> list = found->second.dependants;
    // An account names its payment term and the bank it is paid through:
    // the terms and the banks travel wherever accounts do, so that both are
    // re-keyed as the account arrives.
    if (std::find(list.begin(), list.end(), kCuentas) != list.end()) {
        for (int master : {kBancos, kTiposVencimiento}) {
            if (master == mainTable || std::find(list.begin(), list.end(), master) != list.end())
                continue;
            list.insert(std::find(list.begin(), list.end(), kCuentas) + 1, master);
        }
    }
    for (const DocumentLink& link : documentLinks()) {
        const int other = link.holder == mainTable  ? link.named
                          : link.named == mainTable ? link.holder
                                                    : 0;
        if (other != 0 && std::find(list.begin(), list.end(), other) == list.end())
            list.push_back(other);
    }
    bool linkRows = false;
    for (const LinkRowKind& link : linkRowKinds()) {
        const int other = link.holder == mainTable   ? link.origin
                          : link.origin == mainTable ? link.holder
                                                     : 0;
        if (other == 0) continue;
        linkRows = true;
        if (std::find(list.begin(), list.end(), other) == list.end()) list.push_back(other);
    }
    if (linkRows) list.push_back(kRepartoAlbaranes);
    if (carriesAdditionalInformation(mainTable)) {
        list.push_back(kDatosInformacion);
        list.push_back(kCodigosInformacion);
    }
    if (carriesJournalTexts(mainTable)) list.push_back(kDiarioTxt);
    list.push_back(mainTable);
    return list;
}

bool carriesAdditionalInformation(int mainTable) {
    static const int tables[] = {kEmitidas,           kRecibidas,         kExtras,
                                 kMovBancos,          kAlbaranesEmitidos, kPresupuestos,
                                 kPedidosProveedores, kPedidosClientes,   kAlbaranesRecibidos};
    return std::find(std::begin(tables), std::end(tables), mainTable) != std::end(tables);
}

bool carriesJournalTexts(int mainTable) {
    return mainTable == kEmitidas || mainTable == kRecibidas || mainTable == kExtras ||
           mainTable == kMovBancos;
}

std::string journalKind(int mainTable) {
    switch (mainTable) {
        case kEmitidas:
            return "E";
        case kRecibidas:
            return "R";
        case kExtras:
            return "X";
        case kMovBancos:
            return "B";
        default:
            return {};
    }
}

fs::path transferFolder() { return fs::path(core::CARPETARAIZ) / "exp"; }

fs::path transferFilePath(const std::string& prefix, int table) {
    const data::SERVIDORES* registry = data::OSERVIDORES();
    const std::string name = registry ? registry->NOMFICHERO(table) : std::string();
    return transferFolder() / (prefix + runtime::lower(name) + ".dbf");
}

fs::path currencyMarkerPath(const std::string& prefix) {
    return transferFolder() / (prefix + ".Mon");
}

void removeTransferSet(const std::string& prefix, const std::vector<int>& tables) {
    std::error_code error;
    fs::remove(currencyMarkerPath(prefix), error);
    for (int table : tables) {
        const fs::path file = transferFilePath(prefix, table);
        fs::remove(file, error);
        fs::remove(fs::path(file).replace_extension(".fpt"), error);
        fs::remove(fs::path(file).replace_extension(".cdx"), error);
    }
}

std::vector<dbf::DbfField> addedFields(int table) {
    if (table == kArticulos) return {{"ASOCIADO1", 'N', 8, 0}};
    if (table == kPagos) return {{"VTOPREVIO", 'C', 60, 0}, {"ASOCIADO", 'N', 8, 0}};
    return {{"ASOCIADO", 'N', 8, 0}};
}

const char* reKeyField(int table) { return table == kArticulos ? "ASOCIADO1" : "ASOCIADO"; }

std::optional<TransferTag> exportTag(int table) {
    switch (table) {
        case kCuentas:
            return TransferTag{"cuenta", "CUENTA"};
        case kTiposIva:
        case kTiposOperacion:
        case kTiposReferencia:
            return TransferTag{"numero", "TIPO+STR(NUMERO,3)"};
        case kClientes:
        case kProveedores:
        case kTiposVencimiento:
        case kFamilias:
        case kActividades:
            return TransferTag{"numero", "NUMERO"};
        case kCaracteristicasArticulos:
            return TransferTag{"articulo", "ARTICULO"};
        case kCaracteristicasFamilias:
            return TransferTag{"familia", "FAMILIA"};
        case kCodigosInformacion:
            return TransferTag{"codigo", "TIPO+CLAVE"};
        default:
            return std::nullopt;
    }
}

std::optional<TransferTag> importTag(int table) {
    switch (table) {
        case kTiposIva:
        case kTiposOperacion:
        case kTiposReferencia:
            return TransferTag{"numero", "TIPO+STR(NUMERO,3)"};
        case kBancos:
        case kClientes:
        case kProveedores:
        case kTiposVencimiento:
        case kEmitidas:
        case kExapun:
        case kExtras:
        case kMovBancos:
        case kRecibidas:
        case kArticulos:
        case kAlbaranesEmitidos:
        case kAlbaranesRecibidos:
        case kPresupuestos:
        case kInventario:
        case kPedidosProveedores:
        case kPedidosClientes:
            return TransferTag{"numero", "NUMERO"};
        case kCodigosInformacion:
            return TransferTag{"codigo", "TIPO+CLAVE"};
        default:
            return std::nullopt;
    }
}

}  // namespace vyr::exchange
