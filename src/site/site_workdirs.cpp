#include "site/site_workdirs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "files/atomic_file.h"
#include "files/file_copy.h"
#include "files/open_error.h"
#include "files/whole_file.h"
#include "init/staged_write.h"
#include "site/input_rewrite.h"

namespace site {

namespace fs = std::filesystem;

namespace {

const char* const kInputFile = "dan/inpdata.txt";
const char* const kSoilFile = "dan/geolch1.txt";
const char* const kTables = "tables";


int write_bytes(const fs::path& path, const std::string& bytes, std::string& message)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (ec || !out) {
        message = "cannot write " + path.string() + ": " + std::strerror(errno ? errno : EIO);
        return 1;
    }
    return 0;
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
    workdir_writer(const fs::path& root, const volatile std::sig_atomic_t& stop)
        : root(root), stop(stop)
    {
    }
    int read_site(std::string& message);
    int write(const borehole_entry& e, std::string& message) const;

private:
    int copy_file(const std::string& from, const fs::path& to, std::string& message) const;

    fs::path root;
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

int workdir_writer::copy_file(const std::string& from, const fs::path& to,
                              std::string& message) const
{
    std::error_code ec;
    const fs::file_status st = fs::status(from, ec);
    // A file the site lacks is left out: kestrolan -c then says so, as the site did.
    if (!fs::exists(st))
        return 0;
    // A column that is one of the site's own files (the soil file, a table)
    // is copied once.
    if (fs::exists(fs::symlink_status(to, ec)))
        return 0;
    fs::create_directories(to.parent_path(), ec);
    // A device or a named pipe has no end to copy (/dev/zero) or gives its
    // bytes once: the folder links to it, so that kestrolan -c reads what the
    // site read.
    if (!fs::is_regular_file(st))
        fs::create_symlink(fs::absolute(from).lexically_normal(), to, ec);
    else if (const int error = copy_regular_file(from, to.string()))
        ec.assign(error, std::generic_category());
    if (ec) {
        message = "cannot write " + to.string() + ": " + ec.message();
        return 1;
    }
    return 0;
}

int workdir_writer::write(const borehole_entry& e, std::string& message) const
{
    const fs::path dir = root / e.name;
    if (copy_file(kSoilFile, dir / kSoilFile, message) != 0)
        return 1;
    if (is_inside(e.column) && copy_file(e.column, dir / e.column, message) != 0)
        return 1;
    for (const std::string& t : tables) {
        if (stop != 0 || copy_file(t, dir / t, message) != 0)
            return 1;
    }
    // The borehole's input last: a column that names the site's input data
    // file then reads in the folder the input it stands in, not the site's.
    return write_bytes(dir / kInputFile, input_of(input, e), message);
}

int write_into(const std::string& temp, const std::vector<std::unique_ptr<borehole>>& boreholes,
               std::string& message, const volatile std::sig_atomic_t& stop)
{
    workdir_writer writer(temp, stop);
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
    std::string temp;
    if (init::make_temp_dir_beside(dir, temp, message) != 0)
        return 1;
    int failed = 1;
    try {
        failed = write_into(temp, boreholes, message, stop);
    } catch (...) {
        // Out of memory: the half-written directory goes before the message.
        std::error_code ec;
        fs::remove_all(temp, ec);
        throw;
    }
    if (failed == 0)
        failed = init::rename_no_replace(temp, dir, message);
    if (failed != 0) {
        if (stop != 0)
            message = "interrupted while writing the working directories " + dir;
        std::error_code ec;
        fs::remove_all(temp, ec);
        return 1;
    }
    return 0;
}

}  // namespace site
