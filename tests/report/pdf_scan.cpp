/*
 * Reads just enough of a PDF to tell, page by page, where the tagged figure lies and how large the
 * text is. scan_pdf finds the page objects by regular expression, object_stream cuts out and
 * inflates the content stream a page refers to, and content_reader runs its operators, writing
 * text runs and the figure's box into the pdf_page. Operands gather in numbers and names until the
 * next operator, which uses and clears them, while the matrices, font size and open tags live on
 * between operators. Built without zlib, scan_pdf only reports that and fails.
 */
#include "report/pdf_scan.h"

#ifdef KESTROLAN_HAVE_ZLIB
#include <zlib.h>
#endif

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace report_testing {

namespace {

// A 2-D affine matrix [a b c d e f] as PDF writes it.
struct matrix {
    // The defaults are the identity, which the reader relies on for its starting matrices and for
    // the reset at BT.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// m applied first, then n.
matrix times(const matrix& m, const matrix& n)
{
    // Order matters: scaling by 2 and then shifting by 10 gives e = 10, while shifting by 10 and
    // then scaling by 2 gives e = 20.
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d, m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
}

bool inflate_bytes(const std::string& in, std::string& out)
{
#ifndef KESTROLAN_HAVE_ZLIB
    (void)in, (void)out;
    return false;
#else
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char buf[65536];
    int rc = Z_OK;
    // Each round empties the buffer into out, so the result may be longer than buf. Input that is
    // cut short ends the loop with an error code instead of Z_STREAM_END and gives false, though
    // out then holds what was decoded so far.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
#endif
}

// The bytes of object num's stream, inflated.
bool object_stream(const std::string& pdf, int num, std::string& out)
{
    // The leading line feed keeps object 2 from being found inside "12 0 obj".
    std::string head = "\n" + std::to_string(num) + " 0 obj";
    std::size_t at = pdf.find(head);
    std::size_t start = at == std::string::npos ? at : pdf.find("stream", at);
    if (start == std::string::npos)
        return false;
    // The data begin after the line feed that ends the "stream" keyword's line, whether or not a
    // carriage return stands before it.
    start = pdf.find('\n', start) + 1;
    std::size_t end = pdf.find("endstream", start);
    if (end == std::string::npos)
        return false;
    while (end > start && (pdf[end - 1] == '\n' || pdf[end - 1] == '\r'))
        --end;
    return inflate_bytes(pdf.substr(start, end - start), out);
}

// The state of one content stream as its operators run.
class content_reader {
public:
    explicit content_reader(pdf_page& page) : page(page) {}

    void run(const std::string& s)
    {
        for (std::size_t i = 0; i < s.size();)
            i = token(s, i);
    }

private:
    // Takes the one token at i and returns where the next begins. The result is greater than i on
    // every path, which is what lets run() finish on malformed input too.
    std::size_t token(const std::string& s, std::size_t i)
    {
        char ch = s[i];
        if (std::isspace(static_cast<unsigned char>(ch)))
            return i + 1;
        // Strings are skipped whole, otherwise letters in the shown text would run as operators.
        if (ch == '(')
            return literal_end(s, i);
        // Must come before the hex string case, since a dictionary mark starts with the same
        // character.
        if (s.compare(i, 2, "<<") == 0 || s.compare(i, 2, ">>") == 0)
            return i + 2;
        if (ch == '<' && i + 1 < s.size() && s[i + 1] != '<') {
            std::size_t end = s.find('>', i);
            return end == std::string::npos ? s.size() : end + 1;
        }
        if (ch == '/') {
            std::size_t end = i + 1;
            while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end])) &&
                   std::string("/[]<>()").find(s[end]) == std::string::npos)
                ++end;
            names.push_back(s.substr(i, end - i));
            return end;
        }
        if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtod(s.c_str() + i, &end));
            // A lone sign or dot that strtod cannot read counts as 0 and is stepped over by one
            // character.
            return static_cast<std::size_t>(end - s.c_str()) > i ? end - s.c_str() : i + 1;
        }
        if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '\'' || ch == '"' || ch == '*') {
            std::size_t end = i;
            while (end < s.size() && (std::isalpha(static_cast<unsigned char>(s[end])) ||
                                      s[end] == '*' || s[end] == '\'' || s[end] == '"'))
                ++end;
            op(s.substr(i, end - i));
            return end;
        }
        return i + 1;  // brackets and dictionary marks carry no state here
    }

    // Finds the end of a string that may hold balanced or escaped parentheses: in (a\)b(c)) the
    // escaped one is skipped, the inner pair takes depth to 2 and back to 1, and the last one
    // closes the string. An unclosed string runs to the end of the stream.
    static std::size_t literal_end(const std::string& s, std::size_t i)
    {
        int depth = 0;
        for (; i < s.size(); ++i) {
            if (s[i] == '\\')
                ++i;
            else if (s[i] == '(')
                ++depth;
            else if (s[i] == ')' && --depth == 0)
                return i + 1;
        }
        return s.size();
    }

    // Takes the last six operands. With fewer it gives the identity, so such a cm leaves the
    // current matrix as it was.
    matrix last_matrix() const
    {
        std::size_t n = numbers.size();
        if (n < 6)
            return {};
        return {numbers[n - 6], numbers[n - 5], numbers[n - 4], numbers[n - 3], numbers[n - 2],
                numbers[n - 1]};
    }

    // For "/Figure <</MCID 3>> BDC" names holds /Figure and /MCID, and the first one is the tag. A
    // Q or EMC without its opening partner is ignored.
    void op(const std::string& o)
    {
        if (o == "q")
            saved.push_back(ctm);
        else if (o == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        } else if (o == "cm")
            ctm = times(last_matrix(), ctm);
        else if (o == "BT")
            tm = matrix();
        else if (o == "Tf" && !numbers.empty())
            size = numbers.back();
        else if (o == "Tm")
            tm = last_matrix();
        else if (o == "Tj" || o == "TJ" || o == "'" || o == "\"")
            show_text();
        else if (o == "BDC" || o == "BMC")
            tags.push_back(names.empty() ? "" : names.front());
        else if (o == "EMC" && !tags.empty())
            tags.pop_back();
        else if (o == "re")
            rectangle();
        // Cleared after unhandled operators as well, or their leftover names would be taken for
        // the tag of a later BDC.
        numbers.clear();
        names.clear();
    }

    // The printed size is the font size times the length of the transformed vertical unit: size 16
    // under a scale of 0.5 gives 8, also when the matrix flips the y axis.
    void show_text()
    {
        matrix m = times(tm, ctm);
        page.texts.push_back({std::hypot(m.c, m.d) * size, m.e, m.f});
    }

    // The first rectangle drawn while a /Figure tag is open, at any nesting depth, becomes the
    // page's figure box; later ones are ignored.
    void rectangle()
    {
        bool in_figure = false;
        for (const std::string& t : tags)
            in_figure = in_figure || t == "/Figure";
        std::size_t n = numbers.size();
        if (!in_figure || page.figure_found || n < 4)
            return;
        double x = numbers[n - 4], y = numbers[n - 3], w = numbers[n - 2], h = numbers[n - 1];
        matrix p = times({1, 0, 0, 1, x, y}, ctm);
        matrix q = times({1, 0, 0, 1, x + w, y + h}, ctm);
        page.figure_found = true;
        // A flipping matrix swaps the corners: with d = -1 and f = 600, y from 100 to 150 maps to
        // 500 and 450, so y0 must be the smaller, 450.
        page.x0 = std::min(p.e, q.e);
        page.x1 = std::max(p.e, q.e);
        page.y0 = std::min(p.f, q.f);
        page.y1 = std::max(p.f, q.f);
    }

    pdf_page& page;
    matrix ctm, tm;
    std::vector<matrix> saved;
    double size = 0;
    std::vector<double> numbers;
    std::vector<std::string> names;
    std::vector<std::string> tags;
};

}  // namespace

// True means that at least one page was found and each one found was read. On false message says
// why, and pages may still hold those read before the failure.
bool scan_pdf(const std::string& pdf, std::vector<pdf_page>& pages, std::string& message)
{
#ifndef KESTROLAN_HAVE_ZLIB
    (void)pdf, (void)pages;
    message = "built without zlib";
    return false;
#else
    pages.clear();
    // The whitespace after /Page keeps the /Pages tree nodes out.
    static const std::regex page_object("/Type /Page\\s([\\s\\S]*?)endobj");
    static const std::regex contents("/Contents (\\d+) 0 R");
    static const std::regex media("/MediaBox \\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), page_object);
         it != std::sregex_iterator(); ++it) {
        const std::string dict = (*it)[1].str();
        std::smatch c, mb;
        // Both entries must stand in the page object itself, after its /Type, with the contents as
        // a single reference.
        if (!std::regex_search(dict, c, contents) || !std::regex_search(dict, mb, media)) {
            message = "a page without contents or media box";
            return false;
        }
        pdf_page page;
        page.width = std::atof(mb[3].str().c_str()) - std::atof(mb[1].str().c_str());
        page.height = std::atof(mb[4].str().c_str()) - std::atof(mb[2].str().c_str());
        std::string stream;
        if (!object_stream(pdf, std::atoi(c[1].str().c_str()), stream)) {
            message = "a page's content stream could not be read";
            return false;
        }
        content_reader(page).run(stream);
        pages.push_back(page);
    }
    if (pages.empty())
        message = "no page";
    return !pages.empty();
#endif
}

}  // namespace report_testing
