#include "common/cardinaleuskera.h"

#include <map>

#include "common/amount_words.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
const std::map<long long, std::string>& wordTable() {
    static const std::map<long long, std::string> words = {
        {1, "bat"},        {2, "bi"},          {3, "hiru"},         {4, "lau"},
        {5, "bost"},       {6, "sei"},         {7, "zazpi"},        {8, "zortzi"},
        {9, "bederatzi"},  {10, "hamar"},      {11, "hamaika"},     {12, "hamabi"},
        {13, "hamahiru"},  {14, "hamalau"},    {15, "hamabost"},    {16, "hamasei"},
        {17, "hamazazpi"}, {18, "hamazortzi"}, {19, "hemeretzi"},   {20, "hogei"},
        {40, "berrogei"},  {60, "hirurogei"},  {80, "laurogei"},    {100, "ehun"},
        {200, "berrehun"}, {300, "hirurehun"}, {400, "laurehun"},   {500, "bostehun"},
        {600, "seiehun"},  {700, "zazpiehun"}, {800, "zortziehun"}, {900, "bederatziehun"}};
    return words;
}
}  // namespace

std::string CARDINALEUSKERA::LI(long long n) const {
    const auto it = wordTable().find(n);
    return it == wordTable().end() ? "?" : it->second;
}

std::string CARDINALEUSKERA::E2(long long n) const {
    if (n % 20 == 0) return LI(n);
    const long long twenties = n / 20 * 20;
    const long long rest = n - twenties;
    std::string words;
    if (twenties > 0) words = LI(twenties) + (rest > 0 ? "ta " : "");
    if (rest > 0) words += LI(rest);
    return words;
}

std::string CARDINALEUSKERA::E3(long long n) const {
    if (n % 100 == 0) return LI(n);
    std::string words;
    if (n > 99) words = LI(n / 100 * 100) + " eta";
    const long long rest = n % 100;
    if (rest > 0) words += " " + E2(rest);
    return words;
}

std::string CARDINALEUSKERA::E6(long long n) const {
    std::string words;
    if (n >= 1000) {
        std::string thousands = E3(n / 1000);
        if (runtime::alltrim(thousands) == "bat") thousands.clear();
        words = thousands + " mila ";
        n %= 1000;
    }
    if (n > 0) words += " " + E3(n);
    return words;
}

std::string CARDINALEUSKERA::E12(long long n) const {
    std::string words;
    if (n >= 1000000) {
        words = E6(n / 1000000) + " milioi ";
        n %= 1000000;
    }
    if (n > 0) {
        const std::string below = E6(n);
        if (!words.empty() && below.find(" eta ") == std::string::npos) words += " eta ";
        words += below;
    }
    return words;
}

std::string CARDINALEUSKERA::CVALOR(double amount) const {
    const AmountParts parts = splitAmount(amount);
    if (!parts.writable) return {};
    std::string text;
    if (parts.whole > 0) text = E12(parts.whole) + " euro";
    if (parts.cents > 0) {
        if (!text.empty()) text += " eta ";
        text += " " + E2(parts.cents) + " zentimo";
    }
    return finishedAmountText(text);
}

}  // namespace vyr::common
