/*
 * Forms the report page from top to bottom out of one run_view, and write_html fixes the order of
 * the sections. Short sections come back as strings for write_html to send, while the figure, the
 * soils, the tip evaluations and the side table write to the output themselves as they are formed.
 * Sections whose data the run did not reach are left out or say so in words. The markup carries
 * data attributes, which the script at the end of the page uses to count rows and plotted points
 * against the number of elements.
 */
#include "report/html_page.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "app/version.h"
#include "report/flagged_inputs.h"
#include "report/input_fields.h"
#include "report/message_explanation.h"
#include "report/side_columns.h"
#include "report/soil_figure.h"
#include "report/text_escape.h"

namespace report {

namespace {

// The class names are those the sections put in their markup, so renaming one on either side loses
// the look without any error. The result grid has four columns for the four cards of result_box.
// The check class hides the paragraph the script adds, which stays in the document for a test to
// find. In print the side table starts on a new page, and its head, shown as a header group, is
// repeated on the pages it runs over.
const char* const kStyle = R"CSS(
:root { --ink: #1d232b; --muted: #5b6570; --rule: #c9d0d8; --warn: #fff4d6; --warn-edge: #d9a400;
        --err: #fde4e1; --err-edge: #c0392b; --snip: #1f5fa8; --coulomb: #c0501a; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: var(--ink);
       margin: 24px auto; max-width: 1200px; padding: 0 16px; font-size: 14px; line-height: 1.4; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 17px; margin: 28px 0 8px; border-bottom: 1px solid var(--rule); padding-bottom: 3px; }
.sub { color: var(--muted); margin: 0 0 16px; }
.messages { border-left: 5px solid; padding: 8px 14px; margin: 12px 0; }
.messages.warnings { background: var(--warn); border-color: var(--warn-edge); }
.messages.errors { background: var(--err); border-color: var(--err-edge); }
.messages h2 { border: 0; margin: 0 0 4px; font-size: 15px; }
.messages ul { margin: 0; padding: 0; list-style: none; }
.messages li { margin: 0 0 6px; }
.messages code { display: block; white-space: pre-wrap; font-size: 13px; }
.messages .explanation { display: block; color: var(--ink); }
.flag { background: var(--warn); border: 1px solid var(--warn-edge); padding: 0 4px; margin-left: 6px;
        font-size: 12px; white-space: nowrap; }
.result { display: grid; grid-template-columns: repeat(4, 1fr); gap: 10px; margin: 12px 0; }
.result div { border: 1px solid var(--rule); border-radius: 4px; padding: 8px 12px; }
.result .what { color: var(--muted); font-size: 12px; }
.result .value { font-size: 22px; font-weight: bold; }
.result .snip .value { color: var(--snip); }
.result .coulomb .value { color: var(--coulomb); }
.no-result { font-weight: bold; color: var(--err-edge); }
.facts { display: flex; flex-wrap: wrap; gap: 8px 48px; align-items: flex-start; }
.planning { margin: 6px 0; }
.planning span { color: var(--muted); margin-right: 12px; }
table { border-collapse: collapse; }
table.facts-table td, table.facts-table th { padding: 2px 10px 2px 0; text-align: left; vertical-align: top; }
table.facts-table th { font-weight: normal; color: var(--muted); }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
svg.figure { width: 100%; height: auto; border: 1px solid var(--rule); background: #fff; }
svg .frame { fill: none; stroke: #7d8791; stroke-width: 1; }
svg .grid { stroke: #e3e7eb; stroke-width: 1; }
svg .tick-mark { stroke: #7d8791; stroke-width: 1; }
svg .layer-boundary { stroke: #8c7a5c; stroke-width: 0.8; stroke-dasharray: 5 3; }
svg .tick, svg .axis { font-size: 11px; fill: var(--muted); }
svg .panel-title { font-size: 14px; font-weight: bold; fill: var(--ink); }
svg .legend, svg .note, svg .mark-label { font-size: 11px; fill: var(--ink); }
svg .layer { stroke: #8c7a5c; stroke-width: 0.8; }
svg .layer-label { font-size: 11px; fill: #2b2418; }
svg .planning { fill: #ffffff; fill-opacity: 0.55; stroke: none; }
svg .natural { stroke: #6b4f2a; stroke-width: 1.2; stroke-dasharray: 6 3; }
svg .head { stroke: #1d232b; stroke-width: 1.6; }
svg .pile { fill: #8a919b; stroke: #3c4249; stroke-width: 1; }
svg .tip-zone { fill: #c0392b; stroke: #7a1f15; stroke-width: 1; }
svg .tip { fill: #7a1f15; }
svg .tip-line { stroke: #c0392b; stroke-width: 0.8; stroke-dasharray: 4 3; }
svg .series { stroke-width: 1.4; }
.tips { display: flex; flex-wrap: wrap; gap: 14px; }
table.tip { font-size: 12px; border: 1px solid var(--rule); }
table.tip caption { text-align: left; font-weight: bold; padding: 2px 0; }
table.tip td { padding: 1px 8px; border-top: 1px solid #eef1f4; }
table.soils th, table.soils td { padding: 2px 8px; border-bottom: 1px solid #eef1f4; font-size: 13px; }
table.side { font-size: 11px; width: 100%; }
table.side th { background: #eef2f6; font-weight: normal; padding: 3px 4px; border: 1px solid var(--rule);
                vertical-align: bottom; }
table.side th .unit { display: block; color: var(--muted); }
table.side td { padding: 1px 4px; border: 1px solid #e4e8ec; text-align: right;
                font-variant-numeric: tabular-nums; white-space: nowrap; }
table.side tbody tr.tip-row td { background: #fbeeee; }
footer { margin-top: 28px; color: var(--muted); font-size: 12px; }
.check { display: none; }
@page { size: A4 landscape; margin: 10mm; }
@media print {
  body { margin: 0; max-width: none; padding: 0; font-size: 9pt; }
  h1 { font-size: 14pt; }
  h2 { margin: 6pt 0 4pt; font-size: 11pt; }
  .result { margin: 4pt 0; }
  .result div { padding: 2pt 8pt; }
  .result .value { font-size: 14pt; }
  /* The figure takes the printable width of the page (its text then prints at
     7 pt and more) and keeps to one page with its title. */
  svg.figure { width: 100%; height: auto; display: block; margin: 0; }
  h2 { break-after: avoid; }
  .figure-section, .result, .messages, table.tip { break-inside: avoid; }
  .side-section { break-before: page; }
  table.side { font-size: 6.5pt; }
  table.side thead { display: table-header-group; }
  table.side tr { break-inside: avoid; }
  svg.figure { border: 0; }
}
)CSS";

// The page checks itself once loaded: one table row and one point of every
// plotted series per element; the marker tells a browser test the outcome.
const char* const kCheck = R"JS(
(function () {
  var problems = [];
  var n = Number(document.body.getAttribute('data-elements'));
  var rows = document.querySelectorAll('table.side tbody tr').length;
  if (rows !== n) problems.push('side table rows ' + rows + ' of ' + n);
  ['f', 'tau', 'side_snip', 'side_coulomb'].forEach(function (s) {
    var points = document.querySelectorAll('[data-series="' + s + '"]').length;
    if (document.querySelector('svg.figure') && points !== n)
      problems.push(s + ' points ' + points + ' of ' + n);
  });
  var mark = document.createElement('p');
  mark.id = 'page-check';
  mark.className = 'check';
  mark.textContent = problems.length ? 'page-check: ' + problems.join('; ') : 'page-check: ok';
  document.body.appendChild(mark);
})();
)JS";

// Gives a set number of decimals, zeros included: 12.5 with 3 decimals becomes 12.500. The buffer
// holds 63 characters and the terminator, and snprintf cuts off what goes beyond.
std::string fixed(double x, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

// Both parts are put in as HTML, without escaping, so that a value can carry the spans of
// flags_html. Text that may hold markup characters has to pass through html_text before it comes
// here.
std::string row(const std::string& what, const std::string& value)
{
    return "<tr><th>" + what + "</th><td>" + value + "</td></tr>\n";
}

// A diameter above zero decides for a round section, whatever the two sides hold. With a diameter
// of 0 and sides of 0.3 and 0.4 the section is worded as rectangular. The result is plain text,
// which the callers escape.
std::string pile_section_words(const pile& p)
{
    if (p.get_diameter() > 0)
        return "round, diameter " + written_number(p.get_diameter()) + " m";
    return "rectangular, " + written_number(p.get_razmer1()) + " × " +
           written_number(p.get_razmer2()) + " m";
}

// The title stands on any page. The line under it needs the pile and the report name, so it is
// left out when the input was not read.
std::string heading(const run_view& v)
{
    std::string s = "<header>\n<h1>Bearing resistance of a pile by SNiP 2.02.03-85</h1>\n";
    if (v.input_read) {
        const misc_data& m = v.misc;
        s += "<p class=\"sub\">" + html_text(pile_type_words(v.input_pile.get_vid_svai())) + ", " +
             html_text(pile_section_words(v.input_pile)) + " · the calculation of kestrolan -c on "
             "this working directory (its report " + html_text(m.getr_filename_report()) +
             " is not written)</p>\n";
    }
    return s + "</header>\n";
}

std::string messages_box(const run_view& v)
{
    // One explanation for each message, under the same index. Summary lines are passed over in the
    // loop by index, so the two lists stay in step.
    std::vector<std::string> explained = explain_messages(v);
    std::string items;
    for (std::size_t i = 0; i < v.messages.size(); ++i) {
        if (is_summary_line(v.messages[i]))
            continue;
        items += "<li><code>" + html_text(v.messages[i]) + "</code>";
        if (!explained[i].empty())
            items += "<span class=\"explanation\">" + html_text(explained[i]) + "</span>";
        items += "</li>\n";
    }
    // A completed run with nothing to tell gets no box at all. The test is on items and not on
    // v.messages, because a run may have summary lines alone.
    if (v.ok && items.empty())
        return "";
    std::string cls = v.ok ? "warnings" : "errors";
    std::string title = v.ok ? "Warnings of the calculation" : "The calculation failed";
    // A failed run is given its box even without a message, so that the failure itself is seen.
    if (!v.ok && items.empty())
        items = "<li><code>(no message)</code></li>\n";
    return "<section class=\"messages " + cls + "\" id=\"messages\">\n<h2>" + title +
           "</h2>\n<ul>\n" + items + "</ul>\n</section>\n";
}

std::string result_box(const run_view& v)
{
    // This has to come before last_row, which is asked for only when there is a result. The
    // wording separates a run that completed with no element along the pile from one that stopped
    // early.
    if (!v.has_result())
        return "<p class=\"no-result\" id=\"result\">No result: " +
               std::string(v.ok ? "the calculation made no element along the pile."
                                : "the calculation did not complete; what it computed is shown "
                                  "below.") +
               "</p>\n";
    // The four figures are taken from the last row as text, so nothing is rounded again here.
    const side_row r = v.last_row();
    // The column numbers count from 1, while kSideColumns and the cells of a row count from 0.
    // Hence the column - 1 in both places below; the name found that way becomes the data-result
    // attribute of the card.
    struct card {
        const char* cls;
        const char* what;
        int column;
    } cards[] = {
        {"snip", "Fd by SNiP 2.02.03-85", col_fd_snip},
        {"coulomb", "Fd by Coulomb", col_fd_coulomb},
        {"snip", "N = Fd / γk by SNiP", col_n_snip},
        {"coulomb", "N = Fd / γk by Coulomb", col_n_coulomb},
    };
    std::string s = "<section class=\"result\" id=\"result\">\n";
    for (const card& c : cards)
        s += "<div class=\"" + std::string(c.cls) + "\" data-result=\"" +
             kSideColumns[c.column - 1].name + "\"><span class=\"what\">" + c.what +
             "</span><br><span class=\"value\">" + r.text_string(c.column - 1) +
             "</span> kN</div>\n";
    return s + "</section>\n";
}

// The values of the row that were written with text after their number,
// each as written beside the number read.
std::string flags_html(const std::vector<flagged_input>& flags, std::initializer_list<int> ns)
{
    // Stays empty when none of the numbers asked for is flagged, so callers can append it without
    // a test. For values 6, 7 and 8 with 7 alone flagged, one span is made. The written text comes
    // from the input file and is escaped; the number read was formed by the program.
    std::string s;
    for (int n : ns)
        if (const flagged_input* f = flag_of(flags, n))
            s += " <span class=\"flag\" data-flag=\"" + std::to_string(n) + "\">value " +
                 std::to_string(n) + " written &lt;" + html_text(f->written) + "&gt;, read as " +
                 f->read + "</span>";
    return s;
}

// Shows the input values with their flags beside them. The numbers in braces are positions in the
// input data file, counted from 1, and must match its order: a wrong one would put the flag of one
// value in the row of another, with no error to show it.
std::string facts(const run_view& v, const std::vector<flagged_input>& fl)
{
    if (!v.input_read)
        return "";
    const pile& p = v.input_pile;
    const misc_data& m = v.misc;
    // For a row that shows one length or level in metres. The flag goes after the unit, so the
    // number and its unit stay together.
    auto level = [&](double x, int n) { return written_number(x) + " m" + flags_html(fl, {n}); };
    std::string pile_rows;
    pile_rows += row("Pile", html_text(pile_type_words(p.get_vid_svai())) + flags_html(fl, {1}));
    pile_rows += row("Section", html_text(pile_section_words(p)) + flags_html(fl, {6, 7, 8}));
    pile_rows += row("Ground at the pile head", level(p.get_otm_y_golovi_svai(), 13));
    pile_rows += row("Natural ground", level(p.get_otm_prirodnaya(), 12));
    pile_rows += row("Upper tip level", level(p.get_otm_podoshvi_verh(), 10));
    pile_rows += row("Lower tip level", level(p.get_otm_podoshvi_niz(), 11));
    // Worked out from two values that carry their flags in their own rows, so it has none itself.
    // A head at 12.5 and an upper tip at 2.5 give 10.000 m; the fixed decimals keep the binary
    // remainder of the subtraction out of sight.
    pile_rows += row("Length, head to upper tip",
                     fixed(p.get_otm_y_golovi_svai() - p.get_otm_podoshvi_verh(), 3) + " m");
    pile_rows += row("Elementary layer dz", level(m.get_dz(), 9));
    std::string coef_rows;
    coef_rows += row("γc, working conditions", written_number(m.get_gamma_c()) + flags_html(fl, {14}));
    coef_rows += row("γcR, working conditions of the tip",
                     written_number(m.get_gamma_cr()) + flags_html(fl, {15}));
    coef_rows += row("γk, reliability", written_number(m.get_gamma_k()) + flags_html(fl, {16}));
    coef_rows += row("Tip blocks in full", std::to_string(m.get_printflag()) + flags_html(fl, {17}));
    // May be empty when the calculation stopped early. The line is then still shown, with words
    // saying so.
    std::string planning = v.planning_words();
    return "<section class=\"facts\">\n<table class=\"facts-table\" id=\"pile\">\n" + pile_rows +
           "</table>\n<table class=\"facts-table\" id=\"coefficients\">\n" + coef_rows +
           "</table>\n</section>\n<p class=\"planning\" id=\"planning\"><span>Planning</span> " +
           (planning.empty() ? "not stated (the calculation stopped before)" : html_text(planning)) +
           "</p>\n";
}

// Above the result, so that no flagged value goes unseen.
std::string flagged_box(const std::vector<flagged_input>& fl)
{
    if (fl.empty())
        return "";
    std::string items;
    // The field is used here without a test for null: flagged_inputs makes a flag only for a
    // number that input_field_at knows. A list of flags built in another way would have to keep to
    // that.
    for (const flagged_input& f : fl)
        items += "<li><code>value " + std::to_string(f.n) + " (" + input_field_at(f.n)->words +
                 ") written &lt;" + html_text(f.written) + "&gt; is read as " + f.read +
                 "</code><span class=\"explanation\">The text after the number is ignored, "
                 "units and fractions included: write the number alone, in the unit the file "
                 "asks for.</span></li>\n";
    return "<section class=\"messages warnings\" id=\"flagged-inputs\">\n<h2>Values of "
           "dan/inpdata.txt read by their leading number</h2>\n<ul>\n" + items +
           "</ul>\n</section>\n";
}

// When this section is left out the page has no svg.figure, and the script then does not count
// plotted points as missing.
void figure(const run_view& v, output_pieces& out)
{
    // The figure needs the pile, which only a read input data file gives.
    if (!v.input_read)
        return;
    out << "<section class=\"figure-section\">\n<h2>Soil column, pile and resistances</h2>\n";
    write_soil_figure(v, out);
    out << "</section>\n";
}

// Makes two tables in one section: the soils with their characteristics, and the layers of the
// column with their bottoms. The test is on the characteristics alone, so without any such record
// the layers are not shown either.
void soils_table(const run_view& v, output_pieces& out)
{
    const soil_records& all = v.soils();
    if (all.getr_vec_geolchar().empty())
        return;
    std::string s = "<section>\n<h2>Soils</h2>\n<div class=\"facts\">\n<table class=\"soils\">\n"
                    "<thead><tr><th>IGE</th><th class=\"num\">γ, kN/m³</th><th class=\"num\">φ, °"
                    "</th><th class=\"num\">c, kPa</th><th class=\"num\">IL</th><th class=\"num\">"
                    "ξ</th><th class=\"num\">γcf</th><th>soil</th><th class=\"num\">f given, kPa"
                    "</th></tr></thead>\n<tbody>\n";
    auto cell = [](double x) { return "<td class=\"num\">" + written_number(x) + "</td>"; };
    for (const data_geolchar& g : all.getr_vec_geolchar()) {
        // The density is added to the words for 1 only; with any other value the kind stands by
        // itself. The whole is escaped when it goes into the row.
        std::string kind = soil_kind_words(g.get_vid_grynta());
        if (g.get_plotn_peska() == 1)
            kind += ", dense";
        s += "<tr><td>" + std::to_string(g.get_nazv()) + "</td>" + cell(g.get_plotnost1()) +
             cell(g.get_fi1()) + cell(g.get_c1()) + cell(g.get_IL()) + cell(g.get_koef_bok_davl()) +
             cell(g.get_gamma_cf()) + "<td>" + html_text(kind) + "</td>" +
             (g.test_f() ? cell(g.get_f()) : std::string("<td class=\"num\">from Table 2</td>")) +
             "</tr>\n";
        // Sends each soil as soon as its row is ready and empties the string, so memory holds one
        // row and not the table. The first piece also carries the opening of the section, and the
        // string is empty again when the closing tags are added after the loop.
        out << s;
        s.clear();
    }
    s += "</tbody>\n</table>\n<table class=\"soils\" id=\"column\">\n<thead><tr><th>Layer</th>"
         "<th>IGE</th><th class=\"num\">bottom, m</th></tr></thead>\n<tbody>\n";
    // Numbers the layers from 1 in the order they are stored, apart from the IGE number, which
    // names the soil of the layer.
    int n = 0;
    out << s;
    for (const data_geolvert& l : all.getr_vec_geolvert())
        out << "<tr><td>" + std::to_string(++n) + "</td><td>" + std::to_string(l.get_nazv_ige()) +
                   "</td>" + cell(l.get_otm_podoshvi_ige()) + "</tr>\n";
    out << "</tbody>\n</table>\n</div>\n</section>\n";
}

// Makes one small table for each tip evaluation. A key the block does not hold gives no row, so
// the tables may differ in length. The loop ends once the output has failed, since further tables
// could not be written.
void tip_tables(const run_view& v, output_pieces& out)
{
    if (v.tips.empty())
        return;
    out << "<section>\n<h2>Tip evaluations</h2>\n<div class=\"tips\">\n";
    int n = 0;
    for (std::size_t i = 0; i < v.tips.size() && !out.failed(); ++i) {
        const tip_block b = v.tips[i];
        ++n;
        std::string s = "<table class=\"tip\" data-tip=\"" + std::to_string(n) + "\">\n<caption>Tip " +
             std::to_string(n) +
             (b.get_level().empty() ? std::string()
                                    : " at level " + std::string(b.get_level()) + " m") +
             "</caption>\n";
        for (const tip_key_words& k : tip_keys()) {
            std::string key = k.key;
            // The level is already in the caption, so it is treated as not found and gets no row
            // of its own.
            const std::optional<std::string_view> t =
                key == "level" ? std::nullopt : b.find(key);
            if (!t)
                continue;
            s += "<tr><td>" + html_text(k.words) + "</td><td class=\"num\">" + std::string(*t) +
                 "</td><td>" + k.unit + "</td></tr>\n";
        }
        // A formula number of 0 gives no row. It is added apart from the loop because it is a
        // number of the block and not one of the keyed texts.
        if (b.get_formula())
            s += "<tr><td>Formula of the code</td><td class=\"num\">(" +
                 std::to_string(b.get_formula()) + ")</td><td></td></tr>\n";
        if (b.get_deep_note())
            s += "<tr><td colspan=\"3\">Deeper than 35 m: the 35 m values of the code</td></tr>\n";
        // The note depends on the key RA alone: a block without it still shows whatever other
        // values it has.
        if (!b.find("RA"))
            s += "<tr><td colspan=\"3\">No resistance under the tip from this evaluation</td>"
                 "</tr>\n";
        s += "</table>\n";
        out << s;
    }
    out << "</div>\n</section>\n";
}

// Writes row by row, as a run may have many elements. The script compares the rows in the table
// body with data-elements, so a row added here for another purpose, such as a total, would make
// the check report a difference.
void side_table(const run_view& v, output_pieces& out)
{
    std::string s = "<section class=\"side-section\">\n<h2>Side table: one row per elementary "
                    "layer</h2>\n<table class=\"side\">\n<thead><tr>";
    // A column without a unit gets a non-breaking space in its place. The unit line then keeps its
    // height, and the headings, which are aligned at the bottom, stay level with each other.
    for (const side_column& c : kSideColumns)
        s += "<th>" + std::string(c.heading) + "<span class=\"unit\">" +
             (c.unit[0] ? c.unit : "&#160;") + "</span></th>";
    s += "</tr></thead>\n<tbody>\n";
    out << s;
    double upper = 0;
    // Rounds the level to three decimals by way of its text. A level of 2.4996 becomes 2.5, so a
    // row whose bottom is 2.5 is shaded, while the unrounded level would leave it out. The level
    // is that of used_pile, whereas facts shows input_pile.
    if (v.input_read)
        upper = std::atof(fixed(v.used_pile.get_otm_podoshvi_verh(), 3).c_str());
    for (std::size_t i = 0; i < v.elements.size() && !out.failed(); ++i) {
        const side_row r = v.elements[i];
        // Levels fall with depth, so a bottom equal to the upper tip level or less lies at the tip
        // or below it. The footer explains the shading to the reader.
        bool at_tip = r.value(col_bottom - 1) <= upper;
        // This string hides the function row inside the loop. The element number counts from 1,
        // one more than the index.
        std::string row = "<tr data-element=\"" + std::to_string(i + 1) + "\"" +
                          (at_tip ? " class=\"tip-row\"" : "") + ">";
        // Cells count from 0. The headings come from kSideColumns and the cells from this count,
        // so the two have to agree in number and order for the columns to line up.
        for (int c = 0; c < kSideTableCells; ++c) {
            row += "<td>";
            row += r.text(c);
            row += "</td>";
        }
        row += "</tr>\n";
        out << row;
    }
    out << "</tbody>\n</table>\n";
    // Tells the reader that the table is cut short: there are rows, but the sequence of elements
    // was not closed. With no rows at all the note is left out, as there is no last row for it to
    // refer to.
    if (!v.elements.empty() && !v.elements.closed())
        out << "<p class=\"no-result\">The table ends here: the calculation stopped at the next "
               "element.</p>\n";
    out << "</section>\n";
}

// The name of the layer file is held in the run's data, so it is listed only when the input was
// read. The other inputs have fixed names and are listed in any case.
std::string footer(const run_view& v)
{
    std::string s = "<footer>kestrolan-report (Kestrolan " + std::string(kestrolan_version()) +
                    ") · inputs: dan/inpdata.txt, dan/geolch1.txt";
    if (v.input_read) {
        const misc_data& m = v.misc;
        s += ", " + html_text(m.getr_filename_geolvert());
    }
    return s + ", tables/ · rows at and below the upper tip level are shaded.</footer>\n";
}

}  // namespace

void write_html(const run_view& v, output_pieces& out)
{
    std::string title = "Pile bearing resistance";
    // Puts the main result in the browser tab as well, from the same column as the first card. As
    // in result_box, last_row is reached only after has_result.
    if (v.has_result())
        title += ": Fd " + v.last_row().text_string(col_fd_snip - 1) + " kN by SNiP";
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" << title << "</title>\n<style>" << kStyle << "</style>\n</head>\n";
    // This count is what the script checks against: with 40 elements it expects 40 rows in the
    // side table and, if there is a figure, 40 points in each of the four series.
    out << "<body data-elements=\"" << std::to_string(v.elements.size()) << "\" data-ok=\""
        << (v.ok ? "true" : "false") << "\">\n";
    out << heading(v);
    out << messages_box(v);
    // Read once for the box above the result and the marks beside the values.
    const std::vector<flagged_input> flags = flagged_inputs(v);
    out << flagged_box(flags);
    out << result_box(v);
    out << facts(v, flags);
    // These four send their own text to the output, so the order of the calls is the order on the
    // page. Moving one moves its section.
    figure(v, out);
    soils_table(v, out);
    tip_tables(v, out);
    side_table(v, out);
    out << footer(v);
    // Stands last in the body because it runs as soon as the browser reaches it: the table rows
    // and the figure have to be in the document before they are counted.
    out << "<script>" << kCheck << "</script>\n</body>\n</html>\n";
}

}  // namespace report
