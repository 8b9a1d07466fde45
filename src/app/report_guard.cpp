#include "app/report_guard.h"

#include <filesystem>

#include "files/report_file.h"

namespace fs = std::filesystem;

calculation_inputs::calculation_inputs(const std::string& column_file) : m_column(column_file) {}

bool calculation_inputs::named_by(named_file& target)
{
    if (target.same_file_as(m_input) || target.same_file_as(m_soil))
        return true;
    if (!m_column.path().empty() && target.same_file_as(m_column))
        return true;
    return in_tables(target);
}

// Every file of the code tables, whatever its name, and the directory itself.
bool calculation_inputs::in_tables(named_file& target)
{
    const fs::path& tables = m_tables.resolved();
    const fs::path& at = target.resolved();
    for (fs::path p = at.parent_path(); !p.empty(); p = p.parent_path()) {
        if (p == tables)
            return true;
        if (p == p.root_path())
            break;
    }
    return at == tables;
}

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
    std::string what = report_path_kind_text(p.kind);
    if (p.through_link && p.kind != report_path::link_loop)
        what = std::string("a symbolic link to ") + what + " (" + p.target + ")";
    return "ERROR: The report file " + report + " is " + what +
           "; the report can only be written to a regular file (value 5 of dan/inpdata.txt).";
}
