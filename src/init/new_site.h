#ifndef KESTROLAN_INIT_NEW_SITE_H
#define KESTROLAN_INIT_NEW_SITE_H

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/staged_directory.h"
#include "init/site_files.h"

namespace init {

// Makes a directory a working directory of kestrolan: dan/ with the example
// input files and tables/ with a copy of the code tables. Either everything is
// made or nothing is left: what a failed or interrupted making wrote is
// removed again, and a directory that already holds an input file or a tables
// entry is refused before anything is written, so no file of the user's is
// ever replaced.
class new_site {
public:
    // files: the inputs to write (the example working directory's, or a whole
    // example site's with its borehole list).
    explicit new_site(const std::string& dir,
                      const std::vector<site_file>& files = example_inputs());
    // Removes what an unfinished making left.
    ~new_site();
    new_site(const new_site&) = delete;
    new_site& operator=(const new_site&) = delete;

    // Whether the directory can take a working directory: 0 it can, 1 it is
    // refused (message says why). Writes nothing.
    int check(std::string& message) const;
    // Makes it, with the tables copied from tables_from: 0 made, 1 failed or
    // stopped (message says why; everything written is removed). stop, when
    // given, is looked at between the files: nonzero stops the making.
    int make(const std::string& tables_from, std::string& message,
             const volatile std::sig_atomic_t* stop = nullptr);

private:
    int make_directories(std::string& message);
    int make_directory(const std::string& path, std::string& message);
    int write_inputs(std::string& message);
    int copy_tables(std::string& message);
    // One file through a temporary file beside it and a rename that never
    // replaces; the file is remembered for removal.
    int put_file(const std::string& target, const std::string& bytes, std::string& message);
    bool stopped(std::string& message) const;
    void remove_made();

    std::string dir;  // as given, for the messages
    const std::vector<site_file>& files;
    std::filesystem::path root;
    // The tables, gathered in a directory of their own and put in place whole.
    staged_directory tables;
    std::string tables_from;
    const volatile std::sig_atomic_t* stop_flag = nullptr;
    // Everything made so far, in order; removed from the last on if the
    // making does not complete.
    std::vector<std::string> made;
    bool complete = false;
};

}  // namespace init

#endif
