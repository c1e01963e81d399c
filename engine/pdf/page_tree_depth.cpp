#include "engine/pdf/page_tree_depth.h"

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

bool isTreeNode(QPDFObjectHandle& node)
{
    return node.isDictionary() && node.hasKey("/Kids");
}

// The topmost ancestor of node, as qpdf takes it for the root of the tree.
QPDFObjectHandle topmostAncestor(QPDFObjectHandle node)
{
    std::set<QPDFObjGen> seen;
    while (node.isDictionary() && node.hasKey("/Parent") && seen.insert(node.getObjGen()).second)
        node = node.getKey("/Parent");
    return node;
}

} // namespace

int pageTreeDepth(QPDF& pdf, int limit)
{
    QPDFObjectHandle root = topmostAncestor(pdf.getRoot().getKey("/Pages"));
    if (!isTreeNode(root))
        return 0;
    int deepest = 0;
    std::set<QPDFObjGen> visited;
    std::vector<std::pair<QPDFObjectHandle, int>> toVisit {{root, 1}};
    while (!toVisit.empty()) {
        auto [node, depth] = std::move(toVisit.back());
        toVisit.pop_back();
        // Direct nodes cannot be reached twice; indirect ones are walked once.
        if (node.isIndirect() && !visited.insert(node.getObjGen()).second)
            continue;
        deepest = std::max(deepest, depth);
        if (deepest > limit)
            return limit + 1;
        // The first kid is walked first, as qpdf walks them, so that the depth is the one its
        // recursion reaches (it stops at the first node reached twice).
        QPDFObjectHandle kids = node.getKey("/Kids");
        for (int i = kids.isArray() ? kids.getArrayNItems() : 0; i-- > 0;) {
            QPDFObjectHandle kid = kids.getArrayItem(i);
            if (isTreeNode(kid))
                toVisit.emplace_back(kid, depth + 1);
        }
    }
    return deepest;
}
