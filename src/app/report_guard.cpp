#include "app/report_guard.h"

#include <filesystem>
#include <system_error>

#include "io/report_file.h"

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& p)
{
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

bool same_file(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    return resolved(a) == resolved(b);
}

}  // namespace

bool report_names_an_input(const std::string& report, const std::string& column_file)
{
    if (report.empty())
        return false;
    const fs::path target(report);
    for (const char* input : {"dan/inpdata.txt", "dan/geolch1.txt"})
        if (same_file(target, input))
            return true;
    if (!column_file.empty() && same_file(target, column_file))
        return true;
    // Every file of the code tables, whatever its name.
    const fs::path tables = resolved("tables");
    const fs::path at = resolved(target);
    for (fs::path p = at.parent_path(); !p.empty(); p = p.parent_path()) {
        if (p == tables)
            return true;
        if (p == p.root_path())
            break;
    }
    return at == tables;
}

bool paths_name_same_file(const std::string& a, const std::string& b)
{
    return !a.empty() && !b.empty() && same_file(a, b);
}

std::string report_path_refusal(const std::string& report)
{
    const report_path p = inspect_report_path(report);
    if (report_path_usable(p))
        return "";
    std::string what = report_path_kind_text(p.kind);
    if (p.through_link && p.kind != report_path::link_loop)
        what = std::string("a symbolic link to ") + what + " (" + p.target + ")";
    return "ERROR: The report file " + report + " is " + what +
           "; the report can only be written to a regular file (value 5 of dan/inpdata.txt).";
}
