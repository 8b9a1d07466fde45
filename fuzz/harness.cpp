/*
 * Lays out a temporary working directory, runs the program's readers or its whole calculation in
 * this process, and tests what comes back against fixed properties. For a whole calculation a
 * target calls clear_workdir, put_files, run_calculation and check_calculation in that order;
 * run_reader does the layout and the checks for one reader by itself. The file_set links the
 * steps: run_calculation adds the column file it writes, and check_calculation then accepts only
 * files of that set and the report. Paths are relative, so the process's current directory is
 * state shared by all of these steps.
 */
#include "harness.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/mainclass.h"
#include "app/soil_file_warning.h"
#include "files/vectors.h"
#include "records/data.h"

namespace fs = std::filesystem;

namespace fuzz_support {

namespace {

// Empty until enter_workdir has made the directory; enter_workdir and remove_workdir both use that
// as their test.
fs::path g_workdir;

// Runs at exit. It steps out to the parent first, because the current directory is the one about
// to be removed, and uses the error_code overloads so that a file system error does not throw
// during exit.
void remove_workdir()
{
    if (g_workdir.empty())
        return;
    std::error_code ec;
    fs::current_path(g_workdir.parent_path(), ec);
    fs::remove_all(g_workdir, ec);
}

const char* const kTableNames[] = {"tabl2_f.txt", "tabl1svp.txt", "tabl1svg.txt", "tabl6.txt",
                                   "tabl7.txt"};

// Leaves bytes untouched when it returns false. The test for a regular file comes first because
// opening a directory as a stream can succeed on some systems.
bool read_whole(const fs::path& path, std::string& bytes)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Works on the text of the path alone: "dan/./a.txt" and "dan/x/../a.txt" both become "dan/a.txt".
// Names from the input data need this before they are compared with the keys of a file_set.
std::string normal(const std::string& path)
{
    return fs::path(path).lexically_normal().string();
}

bool contains(const std::string& text, const char* what)
{
    return text.find(what) != std::string::npos;
}

// The search resumes one character after each match, so overlapping copies count: "aa" occurs
// twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The column is compared separately because this is asked before run_calculation has added the
// column file to inputs.
bool names_an_input(const std::string& report, const file_set& inputs, const std::string& column)
{
    if (report.empty())
        return false;
    const std::string name = normal(report);
    return inputs.count(name) != 0 || (!column.empty() && name == normal(column));
}

const char* const kSummary = "Calculating complete successfully";

// Removes the first copy of line from text, if there is one.
void erase_line(std::string& text, const std::string& line)
{
    const std::size_t at = text.find(line);
    if (!line.empty() && at != std::string::npos)
        text.erase(at, line.size());
}

// The console without the two lines that echo names from the input data
// file: the success line (the report's name) and the warning that value 2
// names a soil file that is not read (that name). A report called
// "dan/Errors.txt" is no error message, and a soil file "dan/nan" no
// number; every other line is judged as it stands.
std::string without_echoed_names(const calc_outcome& run)
{
    std::string rest = run.console;
    if (!run.report_name.empty())
        erase_line(rest, std::string(kSummary) + ". Results in " + run.report_name + "\n");
    // The program's own function writes the expected warning, so the text removed is the text it
    // would print. When it writes nothing, erase_line has nothing to remove.
    std::ostringstream warning;
    warn_unread_soil_file(run.soil_file_name, warning);
    erase_line(rest, warning.str());
    return rest;
}

}  // namespace

// Does its work once per process; later calls return at the first test, so the directory and the
// exit handler are not set up twice.
void enter_workdir()
{
    if (!g_workdir.empty())
        return;
    std::string pattern = (fs::temp_directory_path() / "kestrolan-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so it needs a writable copy ending in a
    // null character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_workdir = fs::path(name.data());
    fs::current_path(g_workdir);
    std::atexit(remove_workdir);
}

// Empties the directory but keeps it, so one directory serves all runs. The current directory is
// set again first, since the relative paths used afterwards depend on it.
void clear_workdir()
{
    enter_workdir();
    std::error_code ec;
    fs::current_path(g_workdir, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(g_workdir, ec))
        fs::remove_all(entry.path(), ec);
}

// The path is taken from the current directory, so clear_workdir has to come first. Missing parent
// directories are made, and an existing file is replaced.
void put_file(const std::string& path, const std::string& bytes)
{
    fs::path p(path);
    std::error_code ec;
    if (p.has_parent_path())
        fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void put_files(const file_set& files)
{
    for (const auto& [path, bytes] : files)
        put_file(path, bytes);
}

bool get_file(const std::string& path, std::string& bytes)
{
    return read_whole(fs::path(path), bytes);
}

// Each file is read from disk once and then served from the cache. The reference stays valid as
// the cache grows, because std::map does not move its elements. An unreadable file aborts, since
// it is a fault of the setup and not a finding.
const std::string& repo_file(const std::string& relative)
{
    static std::map<std::string, std::string> cache;
    auto it = cache.find(relative);
    if (it != cache.end())
        return it->second;
    std::string bytes;
    fs::path path = fs::path(KESTROLAN_FUZZ_SOURCE_DIR) / relative;
    if (!read_whole(path, bytes)) {
        std::fprintf(stderr, "fuzz harness: cannot read %s\n", path.c_str());
        std::abort();
    }
    return cache.emplace(relative, bytes).first->second;
}

file_set shipped_tables()
{
    file_set files;
    for (const char* name : kTableNames)
        files["tables/" + std::string(name)] = repo_file("tables/" + std::string(name));
    return files;
}

// The result is a copy, so a target can replace one table in it, as the table target does, without
// changing the cache.
file_set base_workdir(const std::string& name)
{
    file_set files = shipped_tables();
    const std::string dir = "fuzz/workdirs/" + name + "/dan/";
    for (const char* file : {"inpdata.txt", "geolch1.txt", "geolvert.txt"})
        files["dan/" + std::string(file)] = repo_file(dir + file);
    return files;
}

// m_out and m_err have to be declared before the saved pointers, because their buffers are already
// used in these initialisers.
console_capture::console_capture()
    : m_old_out(std::cout.rdbuf(m_out.rdbuf())), m_old_err(std::cerr.rdbuf(m_err.rdbuf()))
{
}

console_capture::~console_capture()
{
    release();
}

// Can be called early, to restore the streams before the captured text is judged; the destructor's
// second call then does nothing.
void console_capture::release()
{
    if (m_released)
        return;
    std::cout.rdbuf(m_old_out);
    std::cerr.rdbuf(m_old_err);
    m_released = true;
}

// Writes through C stdio, which a console_capture does not redirect, so the message is seen even
// during a capture. At most 4000 bytes of the console are shown, though the full size is printed.
void fail(const std::string& property, const std::string& console)
{
    std::fprintf(stderr, "\n==== kestrolan fuzz: property broken: %s\n", property.c_str());
    std::fprintf(stderr, "==== console of the run (%zu bytes):\n", console.size());
    std::fwrite(console.data(), 1, console.size() > 4000 ? 4000 : console.size(), stderr);
    std::fprintf(stderr, "\n==== end of console\n");
    std::abort();
}

// Case matters: "ERROR" and "Error" count, "error" does not.
bool has_error_text(const std::string& text)
{
    return contains(text, "ERROR") || contains(text, "Error");
}

bool has_failure_text(const std::string& text)
{
    return has_error_text(text) || contains(text, " not found") || contains(text, "Can't open");
}

// Looks for nan or inf standing free of other letters. "-inf" and "= nan;" count; "info" does not,
// because a letter follows, nor does "finance", because a letter stands before its "nan".
bool has_non_finite_number(const std::string& text)
{
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // Written as i + 3 <= size because size() - 3 would wrap round to a huge number for a text
    // shorter than three characters.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 2])));
        const bool nan = a == 'n' && b == 'a' && c == 'n';
        const bool inf = a == 'i' && b == 'n' && c == 'f';
        if (!nan && !inf)
            continue;
        if (i > 0 && letter(text[i - 1]))
            continue;
        std::size_t end = i + 3;
        // Without this step the 'i' after "inf" in "infinity" would count as a following letter
        // and hide the number.
        if (inf && text.compare(end, 5, "inity") == 0)
            end += 5;
        if (end < text.size() && letter(text[end]))
            continue;
        return true;
    }
    return false;
}

bool path_inside_workdir(const std::string& path)
{
    if (path.empty())
        return true;  // the program refuses an empty name itself
    fs::path p(path);
    if (p.is_absolute() || path[0] == '~')
        return false;
    // Whole components are compared: "a/../b" is refused although it stays inside, while "a..b"
    // passes.
    for (const fs::path& part : p)
        if (part == "..")
            return false;
    return true;
}

// Reads the input data first to learn the file names, then writes the column file, then
// calculates. inputs is changed: a column file written here is added to it, so that
// check_calculation knows the file and checks that it is left alone.
calc_outcome run_calculation(file_set& inputs, const std::string* column_bytes)
{
    calc_outcome run;
    console_capture capture;
    mainclass* app = new mainclass;
    {
        run.input_status =
            read_input_data(*app->getrp_misc_data(), *app->getrp_pile(), std::cout);
    }
    if (run.input_status == 0) {
        misc_data* md = app->getrp_misc_data();
        const std::string column = md->getr_filename_geolvert();
        run.report_name = md->getr_filename_report();
        run.soil_file_name = md->getr_filename_geolchar1();
        // Has to come before the column file is written and the calculation started, since both
        // use these names as paths.
        if (!path_inside_workdir(column) || !path_inside_workdir(run.report_name)) {
            capture.release();
            delete app;
            run.skipped = true;
            return run;
        }
        // The program refuses such a report name; the file is then an input,
        // checked as one.
        run.report_is_input = names_an_input(run.report_name, inputs, column);
        // The column file goes where the input data says, unless that is one
        // of the files already laid out or a place that cannot hold a file.
        if (column_bytes && !column.empty() && inputs.count(normal(column)) == 0) {
            fs::path p(column);
            std::error_code ec;
            // The parent directory is not created: "dan/col.txt" is written when dan exists, but
            // for "new/col.txt" the calculation runs without its column file.
            const bool parent_ok = !p.has_parent_path() || fs::is_directory(p.parent_path(), ec);
            if (parent_ok && !fs::exists(p, ec)) {
                std::ofstream out(p, std::ios::binary);
                out.write(column_bytes->data(), static_cast<std::streamsize>(column_bytes->size()));
                out.close();
                // The file is recorded only once it is written and closed without error; otherwise
                // check_calculation would demand a file that is not there.
                if (out)
                    inputs[normal(column)] = *column_bytes;
            }
        }

        static char option_c[] = "-c";
        md->getr_vec_argv().push_back(option_c);
        app->init_cmdline_param();
        run.calc_status = app->calculate();

        // The results and the report text belong to app, so they are copied into run before app is
        // deleted.
        run.snip = app->getrp_results()->get_nes_spos_svai_snip();
        run.kylon = app->getrp_results()->get_nes_spos_svai_kylon();
        run.report_expected = report_bytes(app->getrp_vecs()->getr_text());
    }
    delete app;
    capture.release();
    run.console = capture.out();
    const std::string err = capture.err();
    expect(err.empty(), "nothing is written to the error stream (it held: " + err + ")",
           run.console);
    return run;
}

// The counterpart of run_calculation and check_calculation for a reader that takes one file. read
// is called once, with the file in place and the console captured; its status goes back to the
// target, which checks the records only for 0.
int run_reader(const std::string& path, const std::string& bytes,
               const std::function<int()>& read, const char* what, std::string& console)
{
    clear_workdir();
    put_file(path, bytes);
    // -1 lies outside the two results allowed below.
    int status = -1;
    {
        console_capture capture;
        status = read();
        capture.release();
        console = capture.out();
        expect(capture.err().empty(), "nothing is written to the error stream", console);
    }
    expect(status == 0 || status == 1, std::string(what) + " returns 0 or 1", console);
    // The two rules are not mirror images: a refusal may be worded "not found" without the word
    // "Error", and an accepted file may still print warnings.
    if (has_error_text(console))
        expect(status == 1, "an error message means the file is refused", console);
    if (status == 1)
        expect(has_failure_text(console), "a refused file comes with a message", console);
    std::string now;
    expect(get_file(path, now) && now == bytes, "the file " + path + " is left as it was",
           console);
    return status;
}

// Judges the files first, then the statuses, messages and report. The set must be the one
// run_calculation was given, with the column file it may have added.
void check_calculation(const calc_outcome& run, const file_set& inputs)
{
    const std::string& con = run.console;

    for (const auto& [path, bytes] : inputs) {
        std::string now;
        expect(get_file(path, now) && now == bytes,
               "the input file " + path + " is left as it was", con);
    }

    // Every file in the directory afterwards is an input or the report.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(".", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        // The iterator gives paths such as "./dan/a.txt"; they are brought to the form "dan/a.txt"
        // that the keys of inputs have.
        const std::string name = normal(it->path().lexically_relative(".").string());
        const bool known = inputs.count(name) != 0 ||
                           (!run.report_name.empty() && name == normal(run.report_name));
        expect(known, "nothing is left behind but the report (found " + name + ")", con);
    }

    expect(run.input_status == 0 || run.input_status == 1,
           "the input data reader returns 0 or 1 (it returned " +
               std::to_string(run.input_status) + ")",
           con);
    // After a refused input the calculation was not started, so the rest of run holds no result to
    // judge.
    if (run.input_status == 1) {
        expect(has_failure_text(con), "a refused input data file comes with a message", con);
        expect(!contains(con, kSummary), "no success summary after a refused input", con);
        return;
    }

    expect(run.calc_status == 0 || run.calc_status == 1,
           "calculate() returns 0 or 1 (it returned " + std::to_string(run.calc_status) + ")",
           con);
    // Error words and nan are sought in the text without the echoed names, but the summary is
    // sought in the full console, because its line is one of those taken out.
    const std::string judged = without_echoed_names(run);
    if (has_error_text(judged)) {
        expect(run.calc_status == 1, "an error message means a failed calculation (result 1)",
               con);
        expect(!contains(con, kSummary), "no success summary after an error message", con);
    }
    if (run.calc_status == 1) {
        expect(has_failure_text(con), "a failed calculation says what failed", con);
        expect(!contains(con, kSummary), "no success summary after a failed calculation", con);
    } else {
        expect(count_of(con, kSummary) == 1, "a completed calculation prints its summary once",
               con);
        expect(!has_non_finite_number(judged),
               "a completed calculation prints no nan or inf on the console", con);
    }

    // Zero is allowed. A nan compares false and passes here; it is looked for in the console and
    // report text instead.
    if (run.calc_status == 0)
        expect(!(run.snip < 0) && !(run.kylon < 0),
               "a completed calculation reports no negative bearing resistance", con);

    std::string report;
    // When the report's name is that of an input, the file found there is the input and does not
    // count as a report, so such a run cannot pass as completed.
    const bool report_exists =
        !run.report_is_input && !run.report_name.empty() && get_file(run.report_name, report);
    if (run.calc_status == 0)
        expect(report_exists, "a completed calculation leaves its report", con);
    // Holds for a failed calculation too: it may leave no report, but one that it leaves must be
    // whole.
    if (report_exists) {
        expect(report == run.report_expected,
               "the report is complete: every fragment of both lists, nothing else", con);
        expect(!has_non_finite_number(report),
               "the report shows no nan or inf as a number", con);
    }
}

}  // namespace fuzz_support
