#include "dbf/cdx_file.h"

#include "runtime/error.h"

namespace vyr::dbf {

namespace {

[[noreturn]] void notYet(const char* op) {
    runtime::Error::Fields f;
    f.genCode = runtime::GenCode::Open;
    f.subsystem = "DBFCDX";
    f.operation = op;
    f.description = "compound index support is not available yet";
    throw runtime::Error(f);
}

}  // namespace

class CdxPager {};
struct CdxLeaf {};

CdxTag::CdxTag(CdxFile& file, TagSpec spec, std::uint32_t headerOffset, std::uint32_t root)
    : file_(file), spec_(std::move(spec)), headerOffset_(headerOffset), root_(root) {}
CdxTag::~CdxTag() = default;
void CdxTag::insert(std::string_view, std::uint32_t) { notYet("insert"); }
void CdxTag::remove(std::string_view, std::uint32_t) { notYet("remove"); }
std::string_view CdxTag::Cursor::key() const { return {}; }
std::uint32_t CdxTag::Cursor::recno() const { return 0; }
bool CdxTag::Cursor::next() { return false; }
bool CdxTag::Cursor::prev() { return false; }
CdxTag::Cursor CdxTag::first() { notYet("first"); }
CdxTag::Cursor CdxTag::last() { notYet("last"); }
CdxTag::Cursor CdxTag::lowerBound(std::string_view) { notYet("lowerBound"); }
CdxTag::Cursor CdxTag::upperBound(std::string_view) { notYet("upperBound"); }
CdxTag::Cursor CdxTag::find(std::string_view, std::uint32_t) { notYet("find"); }
std::uint64_t CdxTag::keyCount() { notYet("keyCount"); }

CdxFile::CdxFile(std::filesystem::path path, bool readOnly, int)
    : path_(std::move(path)), readOnly_(readOnly) {}
CdxFile::~CdxFile() = default;
std::unique_ptr<CdxFile> CdxFile::open(const std::filesystem::path&, bool) { notYet("open"); }
std::unique_ptr<CdxFile> CdxFile::create(const std::filesystem::path&) { notYet("create"); }
CdxTag* CdxFile::findTag(std::string_view) { return nullptr; }
CdxTag& CdxFile::buildTag(const TagSpec&, std::vector<KeyEntry>) { notYet("buildTag"); }
void CdxFile::dropTag(std::string_view) { notYet("dropTag"); }
void CdxFile::beginRead() {}
void CdxFile::beginWrite() {}
void CdxFile::endWrite() {}
void CdxFile::flush() {}
void CdxFile::sync() {}

}  // namespace vyr::dbf
