/*
 * Checks new_site, which fills a directory with the example inputs and the code tables, or else
 * leaves everything as it was. Successful runs are compared file by file with their sources.
 * Refused and failed runs are checked by taking a snapshot of the tree before and after. An
 * interrupt is imitated by a flag that is already set when the work begins.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "init/new_site.h"
#include "init/site_files.h"
#include "init/table_source.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Every entry under the current directory with its bytes (links by target),
// to show that a refused or failed making left everything as it was.
std::map<std::string, std::string> snapshot()
{
    // A map sorts by path, so two snapshots compare equal whatever order the file system lists its
    // entries in.
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator("."); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& p = it->path();
        // Links are tested first and without following them, so a dangling link is recorded by its
        // target instead of being read as a file.
        if (fs::is_symlink(it->symlink_status()))
            entries[p.string()] = "link to " + fs::read_symlink(p).string();
        else if (fs::is_regular_file(it->symlink_status()))
            entries[p.string()] = read_file(p.string());
        else
            entries[p.string()] = "directory";
    }
    return entries;
}

// The macro must be a string literal for the compiler to join it to "/tables".
const std::string kTables = KESTROLAN_SOURCE_DIR "/tables";

void expect_working_directory(const std::string& dir)
{
    for (const init::site_file& f : init::example_inputs())
        EXPECT_EQ(read_file(dir + "/" + f.path), f.text) << f.path;
    for (const std::string& name : init::table_files())
        EXPECT_EQ(read_file(dir + "/tables/" + name), read_file(kTables + "/" + name)) << name;
    // Nothing else: no temporary file is left behind.
    int entries = 0;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it)
        ++entries;
    // The walk counts directories too: dan and tables are 2, then come 3 inputs and 5 tables, 10
    // in all.
    EXPECT_EQ(entries, 2 + 3 + 5);
}

TEST(NewSite, MakesAMissingDirectoryAndItsParentsOrTakesAnEmptyOne)
{
    // As given on the command line, and where the files are found.
    const std::pair<std::string, std::string> dirs[] = {
        {"projects/pier-12/", "projects/pier-12"}, {"sub/../site", "site"}, {".", "."}};
    for (const auto& d : dirs) {
        // A new work directory each time, since "." needs an empty one for the count of entries to
        // hold.
        ScopedWorkDir dir;
        init::new_site site(d.first);
        std::string message;
        ASSERT_EQ(site.make(kTables, message), 0) << d.first << ": " << message;
        expect_working_directory(d.second);
    }
}

TEST(NewSite, UsesADirectoryThatHoldsOtherFiles)
{
    ScopedWorkDir dir;
    write_file("site/drawing.pdf", "drawing");
    // A file of the user inside dan/ is no obstacle; what counts is whether one of the names to be
    // written is taken.
    write_file("site/dan/mysoil.txt", "survey");
    init::new_site site("site");
    std::string message;
    ASSERT_EQ(site.make(kTables, message), 0) << message;
    EXPECT_EQ(read_file("site/drawing.pdf"), "drawing");
    EXPECT_EQ(read_file("site/dan/mysoil.txt"), "survey");
    // Relies on dan/inpdata.txt being the first of the example inputs.
    EXPECT_EQ(read_file("site/dan/inpdata.txt"), init::example_inputs()[0].text);
}


// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The preparation is kept as a function because its relative paths make sense only
// once the test has its work directory.
struct RefusalCase {
    std::string name;
    std::function<void()> prepare;  // in the current directory, around site/
    std::string message;
};

class NewSiteRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(NewSiteRefused, NothingWritten)
{
    ScopedWorkDir dir;
    const RefusalCase& c = GetParam();
    c.prepare();
    // Taken after the preparation, so that the obstacle itself must survive as well.
    const auto before = snapshot();
    init::new_site site("site");
    std::string message;
    EXPECT_EQ(site.check(message), 1);
    EXPECT_EQ(message, c.message);
    // Cleared so that the second comparison cannot pass on the text left by check.
    message.clear();
    EXPECT_EQ(site.make(kTables, message), 1);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Held, NewSiteRefused,
    ::testing::Values(
        RefusalCase{"inpdata", [] { write_file("site/dan/inpdata.txt", "mine"); },
                    "site already holds dan/inpdata.txt"},
        RefusalCase{"geolch1", [] { write_file("site/dan/geolch1.txt", "mine"); },
                    "site already holds dan/geolch1.txt"},
        RefusalCase{"geolvert", [] { write_file("site/dan/geolvert.txt", "mine"); },
                    "site already holds dan/geolvert.txt"},
        RefusalCase{"empty_tables", [] { fs::create_directories("site/tables"); },
                    "site already holds a tables folder"},
        RefusalCase{"tables_file", [] { write_file("site/tables", "x"); },
                    "site already holds a file named tables"},
        RefusalCase{"dangling_tables_link",
                    [] {
                        fs::create_directories("site");
                        // Following this link finds nothing, so a plain test for existence would
                        // call the name free. The link itself has to be noticed.
                        fs::create_symlink("/nowhere", "site/tables");
                    },
                    "site already holds a file named tables"},
        RefusalCase{"dangling_input_link",
                    [] {
                        fs::create_directories("site/dan");
                        fs::create_symlink("/nowhere", "site/dan/geolch1.txt");
                    },
                    "site already holds dan/geolch1.txt"},
        RefusalCase{"dan_file", [] { write_file("site/dan", "x"); },
                    "site holds a file named dan where the input directory dan/ would go"},
        RefusalCase{"site_file", [] { write_file("site", "x"); },
                    "site exists and is not a directory"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(NewSite, AFailedCopyLeavesNothing)
{
    ScopedWorkDir dir;
    // Tables whose last file cannot be read: the making fails half way.
    fs::create_directories("broken");
    // Everything but the last table is readable, so some files may already have been copied when
    // the failure comes.
    for (const std::string& name : init::table_files())
        if (name != init::table_files().back())
            write_file("broken/" + name, "0\n");
    fs::create_directories("site");
    write_file("site/notes.txt", "mine");
    const auto before = snapshot();
    {
        // The directories a and b are both new and must go again, while site was there before and
        // stays with its notes. The block ends the object's life before the second snapshot.
        init::new_site site("site/a/b");
        std::string message;
        EXPECT_EQ(site.make("broken", message), 1);
        EXPECT_EQ(message, "cannot read broken/" + init::table_files().back());
    }
    EXPECT_EQ(snapshot(), before);
}

TEST(NewSite, AnInterruptLeavesNothing)
{
    ScopedWorkDir dir;
    // This is the type a signal handler may write. It holds SIGINT from the start, so no real
    // signal is needed and the result does not depend on timing.
    volatile std::sig_atomic_t stop = SIGINT;
    init::new_site site("site");
    std::string message;
    EXPECT_EQ(site.make(kTables, message, &stop), 1);
    EXPECT_EQ(message, "interrupted; nothing is left of the new working directory");
    // Checked while the object still exists, so make itself must have cleaned up before returning.
    EXPECT_FALSE(fs::exists("site"));
}

}  // namespace
