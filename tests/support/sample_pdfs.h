#pragma once

#include <QString>

#include <vector>

// Small PDFs made by the tests, so that every fixture says what it holds.

// One page of a sample PDF.
struct SamplePage {
    QString text;            // written in Helvetica 12 at (72, 300) of the media box, if not empty
    double width = 595;      // media box, in points
    double height = 842;
    int rotate = 0;          // the page's /Rotate
    bool greyTop = false;    // a mid-grey band over the top 200 points of the media box
};

// Writes a PDF of the given pages to path (deterministic bytes).
void writeSamplePdf(const QString& path, const std::vector<SamplePage>& pages);

// count pages of the default size, page k holding the text "body k".
std::vector<SamplePage> bodyPages(int count);
