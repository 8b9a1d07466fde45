#ifndef KESTROLAN_TESTS_REPORT_PDF_SCAN_H
#define KESTROLAN_TESTS_REPORT_PDF_SCAN_H

#include <string>
#include <vector>

namespace report_testing {

// What a printed page holds as far as the print tests need it, in points
// (1/72 inch) in the page's own coordinates.
struct pdf_page {
    double width = 0;   // of the media box
    double height = 0;
    struct text_run {
        double size;    // the font size as printed: Tf scaled by the text and graphics matrices
        double x, y;    // where the run starts
    };
    std::vector<text_run> texts;
    // The first rectangle painted inside the first tagged /Figure of the page
    // (a browser tags an SVG image so and paints its background first):
    // x0 < x1, y0 < y1; found false when the page has none.
    bool figure_found = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pages of a PDF as a browser prints it (plain objects, Flate-compressed
// content streams): true when every page's content could be read.
bool scan_pdf(const std::string& pdf, std::vector<pdf_page>& pages, std::string& message);

}  // namespace report_testing

#endif
