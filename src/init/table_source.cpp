#include "init/table_source.h"

#include <filesystem>
#include <system_error>

#include "files/open_error.h"

namespace init {

namespace fs = std::filesystem;

namespace {

// Compares the directories themselves, not their spelling, so a path through a symbolic link
// matches too. An empty or nonexistent path matches nothing.
bool same_directory(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

// Whether dir holds every table as a regular file; where it does not because
// a table could not even be looked at (the directory may not be searched, a
// link loop), error takes the system's reason, else 0.
bool holds_every_table(const std::string& dir, int& error)
{
    error = 0;
    for (const std::string& name : table_files()) {
        std::error_code ec;
        if (!fs::is_regular_file(fs::path(dir) / name, ec)) {
            error = ec.value();
            return false;
        }
    }
    return true;
}

// A directory looked in, with the reason why its tables could not be looked
// at where that tells more than their absence: the tables may well be there.
std::string looked_in(const std::string& dir, int error)
{
    return open_error_tells_more(error) ? dir + " (" + system_reason(error) + ")" : dir;
}

}  // namespace

const std::vector<std::string>& table_files()
{
    // Table 1 (driven-pile tip, sand and silty clay), Table 2 (side friction),
    // Tables 6 and 7 (bored-pile tip, sand and silty clay).
    static const std::vector<std::string> names = {"tabl1svp.txt", "tabl1svg.txt", "tabl2_f.txt",
                                                   "tabl6.txt", "tabl7.txt"};
    return names;
}

std::vector<std::string> table_dirs(const std::string& program_dir, const table_layout& layout)
{
    std::vector<std::string> dirs;
    // The join is purely textual: /opt/k/bin with ../share/kestrolan/tables gives
    // /opt/k/share/kestrolan/tables, whether or not that exists. Existence is tested in
    // find_tables.
    if (!program_dir.empty() && !layout.from_program.empty())
        dirs.push_back((fs::path(program_dir) / layout.from_program).lexically_normal().string());
    if (same_directory(program_dir, layout.build_dir) && !layout.source_tables.empty())
        dirs.push_back(layout.source_tables);
    return dirs;
}

int find_tables(const std::vector<std::string>& dirs, std::string& found, std::string& message)
{
    std::vector<int> errors;
    for (const std::string& d : dirs) {
        int error = 0;
        if (holds_every_table(d, error)) {
            found = d;
            return 0;
        }
        errors.push_back(error);
    }
    std::string names;
    for (const std::string& n : table_files())
        names += (names.empty() ? "" : ", ") + n;
    message = "cannot find the code tables (" + names + ")";
    if (dirs.empty()) {
        message += ": the program's own directory cannot be told";
        return 1;
    }
    message += " in ";
    for (std::size_t i = 0; i < dirs.size(); ++i)
        message += (i == 0 ? "" : " or ") + looked_in(dirs[i], errors[i]);
    message += "; is kestrolan installed completely?";
    return 1;
}

std::string program_directory()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "";
    return self.parent_path().string();
}

}  // namespace init
