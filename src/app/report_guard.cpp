/*
 * Answers three questions about paths, looking at them anew on each call: whether a report path
 * meets an input, whether two paths meet in one file, and why a path cannot hold a report. Nothing
 * is kept between calls. The files themselves are not changed here.
 */
#include "app/report_guard.h"

#include "files/foreign_link.h"
#include "files/report_file.h"

bool report_names_an_input(const std::string& report, const std::string& column_file)
{
    if (report.empty())
        return false;
    named_file target(report);
    return calculation_inputs(column_file).named_by(target);
}

bool paths_name_same_file(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    named_file first(a);
    named_file second(b);
    return first.same_file_as(second);
}

std::string report_path_refusal(const std::string& report)
{
    const report_path p = inspect_report_path(report);
    if (report_path_usable(p))
        return "";
    if (p.kind == report_path::foreign_link)
        return "ERROR: The report file " + report + " " + foreign_link_refusal(report, p.target) +
               " (value 5 of dan/inpdata.txt).";
    std::string what = report_path_kind_text(p.kind);
    // A loop has no end to name, so it keeps the plain kind text; another link is described by
    // both its kind and p.target.
    if (p.through_link && p.kind != report_path::link_loop)
        what = std::string("a symbolic link to ") + what + " (" + p.target + ")";
    return "ERROR: The report file " + report + " is " + what +
           "; the report can only be written to a regular file (value 5 of dan/inpdata.txt).";
}
