/*
 * Collects a resource dictionary's per-kind dictionaries once, then tries stem plus rising numbers
 * against them and against the names already handed out.
 */
#include "engine/pdf/drawing/resource_names.h"

#include <algorithm>

std::vector<QPDFObjectHandle> resourceKinds(QPDFObjectHandle resources)
{
    std::vector<QPDFObjectHandle> kinds;
    if (!resources.isDictionary())
        return kinds;
    for (auto [kind, names] : resources.ditems()) {
        if (names.isDictionary())
            kinds.push_back(names);
    }
    return kinds;
}

std::string newResourceName(const std::string& stem, const std::vector<QPDFObjectHandle>& kinds,
    std::set<std::string>& taken, int& number)
{
    // number stays on the name taken, so a later call first retries it, finds it in taken and
    // moves on; with S0 held by a kind, S1 is returned.
    for (;; ++number) {
        std::string name = stem + std::to_string(number);
        const bool used = taken.count(name) != 0
            || std::any_of(kinds.begin(), kinds.end(), [&name](QPDFObjectHandle kind) { return kind.hasKey(name); });
        if (!used) {
            taken.insert(name);
            return name;
        }
    }
}
