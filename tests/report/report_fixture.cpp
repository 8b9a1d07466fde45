/*
 * Builds throwaway working directories out of the shipped examples, runs the programs on them and
 * picks their output apart for the checks. A test usually copies an example first, edits its
 * input, runs a program and then reads the files or console text left behind. Relative paths count
 * from the process's current directory, so a caller must know where it stands when it calls. The
 * text helpers keep no state and report an absent match through their result.
 */
#include "report/report_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace report_testing {

namespace fs = std::filesystem;
using namespace testing_support;

std::vector<std::string> shipped_dirs()
{
    return shipped_working_dirs();
}

std::string case_name(const std::string& shipped)
{
    // Without a slash find gives npos, and npos + 1 wraps to 0, so the whole string stays;
    // "examples/bored-clay" ends as "bored_clay".
    std::string name = shipped == "." ? "root" : shipped.substr(shipped.find('/') + 1);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

void copy_shipped(const std::string& shipped, const std::string& dir)
{
    fs::create_directories(dir);
    fs::path from = fs::path(KESTROLAN_SOURCE_DIR) / shipped;
    fs::copy(from / "dan", fs::path(dir) / "dan", fs::copy_options::recursive);
    fs::remove(fs::path(dir) / "dan" / "report.txt");
    fs::copy(repo_path("tables"), fs::path(dir) / "tables", fs::copy_options::recursive);
}

std::map<std::string, std::string> snapshot(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it) {
        std::string rel = fs::relative(it->path(), dir).string();
        // The link test must come first, because is_regular_file follows a link and would record
        // the target's bytes instead.
        if (it->is_symlink())
            files[rel] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            files[rel] = read_file(it->path().string());
        else
            files[rel] = "directory";
    }
    return files;
}

CliResult run_report_cli(const std::vector<std::string>& args)
{
    return run_program_cli(KESTROLAN_REPORT_BIN, args);
}

CliResult run_kestrolan_in(const std::string& dir)
{
    // The current directory belongs to the whole process, so it is put back before the caller uses
    // relative paths again.
    fs::path back = fs::current_path();
    fs::current_path(dir);
    CliResult r = run_cli({"-c"});
    fs::current_path(back);
    return r;
}

std::vector<std::vector<std::string>> side_rows(const std::string& report)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines_of(report)) {
        if (count_of(line, "\t") != 21 || line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])))
            continue;
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (;;) {
            std::size_t tab = line.find('\t', from);
            std::string cell = line.substr(from, tab == std::string::npos ? std::string::npos
                                                                          : tab - from);
            std::size_t a = cell.find_first_not_of(' ');
            // Only spaces are trimmed: "  12.5 " has its first character at 2 and its last at 5,
            // giving 4 characters.
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, cell.find_last_not_of(' ') - a + 1));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

double number_after(const std::string& text, const std::string& label)
{
    std::size_t at = text.find(label);
    if (at == std::string::npos)
        return NAN;
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

std::size_t count_of(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Matches do not overlap, so "aa" occurs once in "aaa"; an empty what would never move the
    // search on.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

json_value read_json_file(const std::string& path)
{
    json_value j;
    std::string message;
    EXPECT_TRUE(read_json(read_file(path), j, message)) << path << ": " << message;
    return j;
}

std::string replace_first(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace report_testing
