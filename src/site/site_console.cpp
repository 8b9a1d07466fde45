/*
 * Forms the text a run prints: a grid with a row for each borehole and section, then a summary in
 * sentences. Both read the finished view and calculate nothing themselves. Whether the plan has a
 * load decides the shape throughout: with one, the rows and sentences tell where the load is
 * reached; without one, they give the design pile's resistances. write_outputs joins the two parts
 * and sends them to standard output, or to standard error when a data output takes standard
 * output.
 */
#include "site/site_console.h"

#include "site/text_grid.h"
#include "sweep/sweep_text.h"

namespace site {

namespace {

using sweep::fixed_text;

// Gives three cells per variant in the order of kVariants, which has to match the fixed heads,
// SNiP before Coulomb.
std::vector<std::string> load_cells(const cell_result& c, int decimals)
{
    std::vector<std::string> cells;
    for (variant v : kVariants) {
        if (c.reach[v] < 0) {
            // The two blanks hold the places of length and N, so that the next variant stays under
            // its own heads.
            cells.insert(cells.end(), {"not reached", "", ""});
            continue;
        }
        const level_point& p = c.points[c.reach[v]];
        cells.push_back(fixed_text(p.level, decimals));
        cells.push_back(fixed_text(p.depth, decimals));
        cells.push_back(fixed_text(n_of(p, v), 2));
    }
    return cells;
}

std::vector<std::string> design_cells(const cell_result& c)
{
    return {fixed_text(c.design.get_fd_snip(), 2), fixed_text(c.design.get_n_snip(), 2),
            fixed_text(c.design.get_fd_kylon(), 2), fixed_text(c.design.get_n_kylon(), 2)};
}

// The column counts must agree with the rows: two names plus two variants of three cells make 8
// with a load, and two names plus the four design cells make 6 without one.
void heads(text_grid& g, bool load)
{
    if (load) {
        g.head({"Borehole", "Section", "SNiP: tip", "length", "N", "Coulomb: tip", "length", "N"});
        g.head({"", "", "m", "m", "kN", "m", "m", "kN"});
    } else {
        g.head({"Borehole", "Section", "Fd SNiP", "N SNiP", "Fd Coulomb", "N Coulomb"});
        g.head({"", "", "kN", "kN", "kN", "kN"});
    }
}

// The same count, when below the number of boreholes, makes calculate_and_write return a failed
// status.
std::string calculated_line(const site_view& v)
{
    std::string line = std::to_string(v.summary.calculated) + " of " +
                       std::to_string(v.boreholes.size()) + " boreholes calculated";
    if (v.plan.has_load())
        line += "; load " + kn_text(v.plan.get_load()) + ", " + range_text(v.plan, v.decimals);
    return line + ".\n";
}

// Used only without a load, where the governing borehole is the one whose N is quoted as the
// lowest. A negative governing index means there is none, and is tested before it indexes the
// results.
std::string lowest_line(const site_view& v, int s)
{
    std::string line = "Section " + v.label(s) + ":";
    for (variant var : kVariants) {
        const section_answer& a = v.summary.answers[s][var];
        line += std::string(var == by_snip ? " " : "; ") + "lowest N by " + variant_name(var);
        line += a.governing < 0 ? " none (no borehole calculated)"
                                : " " + kn_text(v.results[a.governing].cells[s].n(var)) + " at " +
                                      v.name(a.governing);
    }
    return line + ".\n";
}

// Used only with a load. The tests go from no governing borehole, to one that does not reach the
// load, to a full answer; each guards the indexing after it, as reach[var] is a usable index into
// points only once the load is reached.
std::string governing_line(const site_view& v, int s, variant var)
{
    const section_answer& a = v.summary.answers[s][var];
    std::string line = "Section " + v.label(s) + " by " + variant_name(var) + ": ";
    if (a.governing < 0)
        return line + "no borehole calculated.\n";
    if (!a.reaches)
        return line + v.name(a.governing) + " does not reach " + kn_text(v.plan.get_load()) +
               " within the range.\n";
    const cell_result& c = v.results[a.governing].cells[s];
    const level_point& p = c.points[c.reach[var]];
    return line + "governing borehole " + v.name(a.governing) + ", length " +
           m_text(p.depth, v.decimals) + " (upper tip level " + m_text(p.level, v.decimals) +
           "); one length for the site " + volume_text(a.site_volume) +
           ", a length per borehole " + volume_text(a.own_volume) + ".\n";
}

// Compares the sections with each other, once for a single length over the whole site and once for
// a length per borehole. The two may name different sections.
std::string least_lines(const site_view& v, variant var)
{
    const std::string head = std::string("Least concrete by ") + variant_name(var);
    const int site_best = v.summary.least_site[var];
    if (site_best < 0)
        return head + ": no section carries " + kn_text(v.plan.get_load()) +
               " at every borehole within the range.\n";
    const section_answer& a = v.summary.answers[site_best][var];
    // site_entry picks the level in the governing borehole's own list of points.
    const level_point& p = v.results[a.governing].cells[site_best].points[a.site_entry];
    // Only the quantity common to all boreholes is quoted. By lengths, heads at 100 and 98 with a
    // length of 10 put the tips at 90 and 88, so no single level would be true of both.
    std::string where = v.plan.by_lengths() ? "length " + m_text(p.depth, v.decimals)
                                            : "upper tip level " + m_text(p.level, v.decimals);
    // This index is used without a test of its own, so least_own has to name a section whenever
    // least_site does.
    const int own_best = v.summary.least_own[var];
    return head + ", one length for the site: section " + v.label(site_best) + ", " + where +
           " at every borehole, " + volume_text(a.site_volume) + ".\n" + head +
           ", a length per borehole: section " + v.label(own_best) + ", " +
           volume_text(v.summary.answers[own_best][var].own_volume) + ".\n";
}

// A borehole that failed gets one line with its message; otherwise each failed level gets a line.
// A range cell counts as calculated when at least one level succeeded, so the grid does not show
// its failed levels and they are told here. Design cells hold no points and add nothing to the
// inner loop.
std::string failure_lines(const site_view& v)
{
    std::string out;
    for (std::size_t b = 0; b < v.results.size(); ++b) {
        const borehole_result& r = v.results[b];
        if (!r.ok()) {
            out += "Borehole " + v.name(b) + " not calculated: " + r.message() + "\n";
            continue;
        }
        for (std::size_t s = 0; s < r.cells.size(); ++s)
            for (const level_point& p : r.cells[s].points)
                if (!p.ok)
                    out += "Borehole " + v.name(b) + ", section " + v.label(s) + ", level " +
                           m_text(p.level, v.decimals) + ": " + p.message + "\n";
    }
    return out;
}

}  // namespace

std::string format_matrix(const site_view& v)
{
    text_grid g(2);
    heads(g, v.plan.has_load());
    for (std::size_t b = 0; b < v.results.size(); ++b) {
        for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s) {
            // Indexing by section needs a cell for each one. calculate_borehole adds a cell even
            // for an unreadable borehole, and an interrupted run, whose results may be short,
            // returns before any output is formed.
            const cell_result& c = v.results[b].cells[s];
            std::vector<std::string> cells = {v.name(b), v.label(s)};
            if (!c.ok) {
                // A failed cell carries a message but no answer, so the note replaces the values.
                g.noted_row(cells, "not calculated: " + c.message);
                continue;
            }
            std::vector<std::string> more = v.plan.has_load() ? load_cells(c, v.decimals)
                                                              : design_cells(c);
            cells.insert(cells.end(), more.begin(), more.end());
            g.row(cells);
        }
    }
    return g.text();
}

// The order is the count, the lines per section, the least concrete if there is a load, and the
// failures last.
std::string format_summary(const site_view& v)
{
    std::string out = calculated_line(v);
    for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s) {
        if (!v.plan.has_load()) {
            out += lowest_line(v, s);
            continue;
        }
        for (variant var : kVariants)
            out += governing_line(v, s, var);
    }
    if (v.plan.has_load())
        for (variant var : kVariants)
            out += least_lines(v, var);
    return out + failure_lines(v);
}

}  // namespace site
