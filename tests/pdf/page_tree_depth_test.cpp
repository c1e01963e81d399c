#include "engine/pdf/page_tree_depth.h"

#include "support/hostile_pdfs.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <gtest/gtest.h>

namespace {

// A document read from bytes, which qpdf reads as it goes: they live as long as it does.
struct LoadedPdf {
    explicit LoadedPdf(const QByteArray& source)
        : bytes(source)
    {
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("tree.pdf", bytes.constData(), std::size_t(bytes.size()));
    }

    QByteArray bytes;
    QPDF pdf;
};

// Guards against a depth that misses the nodes qpdf recurses through, and against counting
// past the limit (a deep tree costs no more to refuse than a shallow one).
TEST(PageTreeDepthTest, CountsTheNestedNodesUpToTheLimit)
{
    LoadedPdf loaded(pdfWithDeepPageTree(30));
    QPDF& pdf = loaded.pdf;
    EXPECT_EQ(pageTreeDepth(pdf), 30);
    EXPECT_EQ(pageTreeDepth(pdf, 10), 11);
}

// Guards against the walk never ending on a tree that loops back to an ancestor, and against
// it starting below the root that qpdf takes when the catalog points into the tree.
TEST(PageTreeDepthTest, EndsOnLoopsAndStartsAtTheTopmostAncestor)
{
    LoadedPdf loaded(pdfWithDeepPageTree(5));
    QPDF& pdf = loaded.pdf;
    QPDFObjectHandle top = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle second = top.getKey("/Kids").getArrayItem(0);
    second.getKey("/Kids").appendItem(top);
    pdf.getRoot().replaceKey("/Pages", second);
    EXPECT_EQ(pageTreeDepth(pdf), 5);
}

} // namespace
