#include "site/site_workdirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

#include "files/atomic_file.h"
#include "files/file_copy.h"
#include "files/open_error.h"
#include "files/staged_directory.h"
#include "files/whole_file.h"
#include "init/staged_write.h"
#include "site/input_rewrite.h"

namespace site {

namespace fs = std::filesystem;

namespace {

const char* const kInputFile = "dan/inpdata.txt";
const char* const kSoilFile = "dan/geolch1.txt";
const char* const kTables = "tables";

// A new file at path holding bytes, with the permissions of a new file under
// the umask; with over, the file made there before is written over instead (it
// is one of this staging's own): 0, or an errno value.
int write_bytes(const std::string& path, const std::string& bytes, bool over)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC |
                                          (over ? O_TRUNC : O_EXCL), 0666);
    if (fd < 0)
        return errno;
    int error = write_all(fd, bytes) != 0 ? errno : 0;
    if (close(fd) != 0 && error == 0)
        error = errno;
    // A new file that failed (a full disk, an interrupt) goes at once: the
    // staging forgets a making that failed, and would be left with it.
    if (error != 0 && !over)
        unlink(path.c_str());
    return error;
}

// A device or a named pipe has no end to copy (/dev/zero) or gives its bytes
// once: the folder links to it, so that kestrolan -c reads what the site read.
int link_to(const std::string& from, const std::string& path)
{
    std::error_code ec;
    const fs::path to = fs::absolute(from, ec).lexically_normal();
    if (!ec && symlink(to.c_str(), path.c_str()) != 0)
        ec.assign(errno, std::generic_category());
    return ec.value();
}

// A column file inside the site is copied to the same place in the folder; one
// outside it is named by its absolute path, which holds from any folder.
bool is_inside(const std::string& column)
{
    fs::path p = fs::path(column).lexically_normal();
    return p.is_relative() && !p.empty() && *p.begin() != "..";
}

std::string input_of(const std::string& site_input, const borehole_entry& e)
{
    std::map<int, std::string> values;
    values[4] = is_inside(e.column) ? e.column : fs::absolute(e.column).lexically_normal().string();
    values[12] = e.mouth_text;
    if (e.has_head)
        values[13] = e.head_text;
    std::string out;
    replace_input_values(site_input, values, out);
    return out;
}

class workdir_writer {
public:
    workdir_writer(staged_directory& stage, const volatile std::sig_atomic_t& stop)
        : stage(stage), stop(stop)
    {
    }
    int read_site(std::string& message);
    int write(const borehole_entry& e, std::string& message) const;

private:
    int copy_file(const std::string& from, const std::string& to, std::string& message) const;
    int write_input(const std::string& to, const std::string& bytes, std::string& message) const;
    int cannot_write(const std::string& to, int error, std::string& message) const;

    staged_directory& stage;
    const volatile std::sig_atomic_t& stop;
    std::string input;
    std::vector<std::string> tables;
};

int workdir_writer::read_site(std::string& message)
{
    if (const int error = read_whole_file(kInputFile, input)) {
        message = std::string("cannot read ") + kInputFile + open_reason_suffix(error);
        return 1;
    }
    std::error_code ec;
    for (fs::directory_iterator it(kTables, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            tables.push_back(std::string(kTables) + "/" + it->path().filename().string());
    return 0;
}

// The message names the file where the user will look for it, inside the
// directory asked for, not inside the staging.
int workdir_writer::cannot_write(const std::string& to, int error, std::string& message) const
{
    message = "cannot write " + stage.final_path(to) + ": " + system_reason(error);
    return 1;
}

// to: the copy's path inside the staged directory.
int workdir_writer::copy_file(const std::string& from, const std::string& to,
                              std::string& message) const
{
    std::error_code ec;
    const fs::file_status st = fs::status(from, ec);
    // A file the site lacks is left out: kestrolan -c then says so, as the site did.
    // A column that is one of the site's own files (the soil file, a table)
    // is copied once.
    if (!fs::exists(st) || stage.made(to))
        return 0;
    int error = stage.make_folders_for(to);
    if (error == 0)
        error = stage.make_file(to, [&](const std::string& path) {
            return fs::is_regular_file(st) ? copy_regular_file(from, path) : link_to(from, path);
        });
    return error == 0 ? 0 : cannot_write(to, error, message);
}

int workdir_writer::write_input(const std::string& to, const std::string& bytes,
                                std::string& message) const
{
    // A column that names the site's input data file was copied there: the
    // borehole's input takes its place.
    const bool over = stage.made(to);
    int error = over ? 0 : stage.make_folders_for(to);
    if (error == 0 && over)
        error = write_bytes(stage.staged(to), bytes, true);
    else if (error == 0)
        error = stage.make_file(
            to, [&](const std::string& path) { return write_bytes(path, bytes, false); });
    return error == 0 ? 0 : cannot_write(to, error, message);
}

int workdir_writer::write(const borehole_entry& e, std::string& message) const
{
    const std::string dir = e.name + "/";
    if (copy_file(kSoilFile, dir + kSoilFile, message) != 0)
        return 1;
    if (is_inside(e.column) &&
        copy_file(e.column, dir + fs::path(e.column).lexically_normal().string(), message) != 0)
        return 1;
    for (const std::string& t : tables) {
        if (stop != 0 || copy_file(t, dir + t, message) != 0)
            return 1;
    }
    // The borehole's input last: a column that names the site's input data
    // file then reads in the folder the input it stands in, not the site's.
    return write_input(dir + kInputFile, input_of(input, e), message);
}

int write_into(staged_directory& stage, const std::vector<std::unique_ptr<borehole>>& boreholes,
               std::string& message, const volatile std::sig_atomic_t& stop)
{
    workdir_writer writer(stage, stop);
    int failed = writer.read_site(message);
    for (std::size_t i = 0; failed == 0 && i < boreholes.size(); ++i)
        failed = stop != 0 ? 1 : writer.write(boreholes[i]->get_entry(), message);
    return failed;
}

}  // namespace

int check_workdirs(const std::string& dir, const std::string& given, std::string& message)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir, ec))) {
        message = "--workdirs " + given + ": exists; give a new directory (nothing is ever replaced)";
        return 1;
    }
    if (!fs::is_directory(directory_part(dir), ec)) {
        message = "--workdirs " + given + ": the directory " + directory_part(given) +
                  " does not exist";
        return 1;
    }
    return 0;
}

int write_workdirs(const std::string& dir, const std::vector<std::unique_ptr<borehole>>& boreholes,
                   std::string& message, const volatile std::sig_atomic_t& stop)
{
    // What is left unfinished (a failure, an interrupt, an exception for a
    // lack of memory) the staging removes as it goes.
    staged_directory stage(dir);
    if (init::create_staged(stage, message) != 0)
        return 1;
    if (write_into(stage, boreholes, message, stop) != 0 ||
        init::put_staged_in_place(stage, message) != 0) {
        if (stop != 0)
            message = "interrupted while writing the working directories " + dir;
        return 1;
    }
    stage.keep();
    return 0;
}

}  // namespace site
