#include "files/calculation_inputs.h"

#include "files/code_tables.h"

namespace fs = std::filesystem;

namespace {

const char* const kInputFile = "dan/inpdata.txt";
const char* const kSoilFile = "dan/geolch1.txt";

const code_table kTables[kCodeTableCount] = {code_table::tabl1svg, code_table::tabl1svp,
                                              code_table::tabl2_f, code_table::tabl6,
                                              code_table::tabl7};

}  // namespace

calculation_inputs::calculation_inputs(const std::string& column_file,
                                       const std::vector<std::string>& others)
{
    m_files.emplace_back(kInputFile);
    m_files.emplace_back(kSoilFile);
    if (!column_file.empty())
        m_files.emplace_back(column_file);
    // A table may be a link to a file outside tables/ (a table shared by
    // several working directories): it is compared as the file it is.
    for (code_table t : kTables)
        m_files.emplace_back(code_tables::path(t));
    for (const std::string& o : others)
        if (!o.empty())
            m_files.emplace_back(o);
}

bool calculation_inputs::named_by(named_file& target)
{
    for (named_file& f : m_files)
        if (target.same_file_as(f))
            return true;
    return in_tables(target);
}

// Every file under the tables directory, whatever its name and whether or not
// it exists yet, and the directory itself.
bool calculation_inputs::in_tables(named_file& target)
{
    if (target.same_file_as(m_tables))
        return true;
    const struct stat* dir = m_tables.status();
    if (dir != nullptr && S_ISDIR(dir->st_mode))
        return target.lies_within(*dir);
    // No tables directory: its name still counts.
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
