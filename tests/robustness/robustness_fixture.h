#ifndef KESTROLAN_TESTS_ROBUSTNESS_FIXTURE_H
#define KESTROLAN_TESTS_ROBUSTNESS_FIXTURE_H

// Working directories for the process-level robustness tests: one of the good
// working directories under fuzz/workdirs (which calculate as they are), with
// the shipped tables, changed by one bad input; and the checks that every
// refused run, and every run that completes with a warning, must pass.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/workdir.h"

namespace robustness {

namespace fs = std::filesystem;

// driven-clay: driven pile, tip in silty clay; driven-sand: driven pile, tip
// in sand; bored-sand and bored-clay: bored piles with the tip in sand or clay.
inline void lay_out(const std::string& base)
{
    fs::copy(testing_support::repo_path("fuzz/workdirs/" + base + "/dan"), "dan",
             fs::copy_options::recursive);
    testing_support::copy_tables();
}

// Each code table with a working directory whose run reads it.
struct table_reader {
    const char* name;  // under tables/
    const char* base;  // the working directory (see lay_out)
};
const table_reader kTableReaders[] = {
    {"tabl2_f.txt", "driven-clay"}, {"tabl1svp.txt", "driven-sand"},
    {"tabl1svg.txt", "driven-clay"}, {"tabl6.txt", "bored-sand"},
    {"tabl7.txt", "bored-clay"},
};

using testing_support::set_input_value;

// Every file of the working directory with its bytes.
inline std::map<std::string, std::string> snapshot()
{
    std::map<std::string, std::string> files;
    std::error_code ec;  // a link that leads nowhere (a loop) is no file
    for (const fs::directory_entry& e : fs::recursive_directory_iterator("."))
        if (e.is_regular_file(ec))
            files[e.path().lexically_relative(".").string()] =
                testing_support::read_file(e.path().string());
    return files;
}

// A byte string with every byte value, in a scrambled but fixed order.
inline std::string binary_bytes(std::size_t n)
{
    std::string bytes;
    unsigned x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>((x >> 16) & 0xFF));
    }
    return bytes;
}

// The text holds a line that begins with start.
inline bool has_line_starting(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0 || text.find("\n" + start) != std::string::npos;
}

// What every refused calculation must show: status 1, the expected message at
// the start of a line, no success summary, nothing on the error stream, the
// input files as they were and nothing left behind but the report.
inline void expect_refused(const testing_support::CliResult& r, const std::string& message,
                           const std::map<std::string, std::string>& before,
                           const std::string& report = "dan/report.txt")
{
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(has_line_starting(r.out, message)) << "expected a line starting with:\n"
                                                   << message << "\nconsole:\n" << r.out;
    EXPECT_EQ(r.out.find("Calculating complete successfully"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    const std::map<std::string, std::string> after = snapshot();
    for (const auto& [path, bytes] : before) {
        auto it = after.find(path);
        EXPECT_TRUE(it != after.end() && it->second == bytes) << "input changed: " << path;
    }
    for (const auto& [path, bytes] : after)
        EXPECT_TRUE(before.count(path) || path == report) << "left behind: " << path;
}

// What every warning case must show: status 0, the warning at the start of a
// line and the success summary after it, nothing on the error stream, the
// input files as they were, and nothing new but the report, which is there.
inline void expect_completed(const testing_support::CliResult& r, const std::string& message,
                             const std::map<std::string, std::string>& before,
                             const std::string& report = "dan/report.txt")
{
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has_line_starting(r.out, message)) << "expected a line starting with:\n"
                                                   << message << "\nconsole:\n" << r.out;
    EXPECT_TRUE(has_line_starting(r.out, "Calculating complete successfully")) << r.out;
    EXPECT_EQ(r.err, "");
    const std::map<std::string, std::string> after = snapshot();
    for (const auto& [path, bytes] : before) {
        if (path == report)
            continue;
        EXPECT_TRUE(after.count(path) && after.at(path) == bytes) << "input changed: " << path;
    }
    for (const auto& [path, bytes] : after)
        EXPECT_TRUE(before.count(path) || path == report) << "left behind: " << path;
    EXPECT_TRUE(after.count(report)) << "no report";
}

// One case of a table: lays out `base` in a fresh working directory, makes the
// one bad change, runs "kestrolan -c" as the engineer does and checks the run
// as refused with `message` or, for a warning case, completed with it.
inline void check_spoiled_run(const std::string& base, const std::function<void()>& spoil,
                              const std::string& message, bool completes,
                              const std::string& report = "dan/report.txt")
{
    testing_support::ScopedWorkDir dir;
    lay_out(base);
    spoil();
    const std::map<std::string, std::string> before = snapshot();
    testing_support::CliResult r = testing_support::run_cli({"-c"});
    if (!completes)
        expect_refused(r, message, before, report);
    else
        expect_completed(r, message, before, report);
}

}  // namespace robustness

#endif
