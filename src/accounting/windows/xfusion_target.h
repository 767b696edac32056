#pragma once

#include <string>

#include "accounting/entry_merge.h"
#include "output/xfusion.h"

namespace vyr::accounting {

// A merge written through the program's mail-merge service: the template
// and the document are asked for, the values go to its parameter table and
// the finish fills the template and opens the result.
class XFusionTarget : public MergeTarget {
public:
    explicit XFusionTarget(QWidget* owner) : merge_(owner) {}

    bool PROCESOINICIO() override { return merge_.PROCESOINICIO(); }
    void GRABA(const std::string& clase, const std::string& key, const std::string& type,
               const runtime::Value& value, int decimals) override {
        merge_.GRABA(clase, key, type, value, decimals);
    }
    void PROCESOFINAL() override { merge_.PROCESOFINAL(); }

    output::XFUSION& merge() { return merge_; }

private:
    output::XFUSION merge_;
};

}  // namespace vyr::accounting
