#include "init/new_site.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "files/foreign_link.h"
#include "files/open_error.h"
#include "files/whole_file.h"
#include "init/site_files.h"
#include "init/staged_write.h"
#include "init/table_source.h"

namespace init {

namespace fs = std::filesystem;

namespace {

const char* const kTables = "tables";
const char* const kDan = "dan";

// The directory as the file system names it, without a closing separator
// ("site/" is "site").
fs::path directory_path(const std::string& dir)
{
    fs::path p = fs::path(dir).lexically_normal();
    // Normalising keeps a closing separator, and "site/" has the parent "site": make_directories()
    // would then list the same directory twice and fail on the second. The root "/" has no
    // relative part and stays as it is.
    if (p.has_relative_path() && p.filename().empty())
        p = p.parent_path();
    return p;
}

// Looks at the entry itself and does not follow a link, so a link that leads nowhere still counts
// as taking the name.
bool exists_entry(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

new_site::new_site(const std::string& dir, const std::vector<site_file>& files)
    : dir(dir), files(files), root(directory_path(dir)), tables((root / kTables).string())
{
}

new_site::~new_site()
{
    if (!complete)
        remove_made();
}

int new_site::check(std::string& message) const
{
    // Not through a link another user may have planted on the way (the
    // directory itself, or one above it): the example would be made where
    // that user chose.
    std::string planted;
    if (foreign_link_on_the_way((root / kDan).string(), planted)) {
        message = dir + " " + foreign_link_refusal(dir, planted);
        return 1;
    }
    std::error_code ec;
    fs::file_status st = fs::status(root, ec);
    if (!fs::exists(st))
        return 0;  // made from scratch
    if (!fs::is_directory(st)) {
        message = dir + " exists and is not a directory";
        return 1;
    }
    const fs::path dan = root / kDan;
    if (exists_entry(dan) && !fs::is_directory(dan, ec)) {
        message = dir + " holds a file named dan where the input directory dan/ would go";
        return 1;
    }
    for (const site_file& f : files) {
        if (exists_entry(root / f.path)) {
            message = dir + " already holds " + f.path;
            return 1;
        }
    }
    if (exists_entry(root / kTables)) {
        message = dir + " already holds " +
                  (fs::is_directory(root / kTables, ec) ? "a tables folder" : "a file named tables");
        return 1;
    }
    return 0;
}

int new_site::make(const std::string& from, std::string& message,
                   const volatile std::sig_atomic_t* stop)
{
    tables_from = from;
    stop_flag = stop;
    if (check(message) != 0)
        return 1;
    if (make_directories(message) != 0 || stopped(message) || copy_tables(message) != 0 ||
        stopped(message) || write_inputs(message) != 0 || stopped(message)) {
        remove_made();
        return 1;
    }
    complete = true;
    tables.keep();
    return 0;
}

bool new_site::stopped(std::string& message) const
{
    if (stop_flag && *stop_flag) {
        message = "interrupted; nothing is left of the new working directory";
        return true;
    }
    return false;
}

int new_site::make_directories(std::string& message)
{
    // The missing directories from the outermost in, so that all of them can
    // be removed again.
    std::vector<fs::path> missing;
    // With x present and x/y/z wanted, this collects x/y and then x/y/z. A relative path ends at
    // the empty path; the inner test ends the walk at a root, which is its own parent.
    for (fs::path p = root; !p.empty() && !exists_entry(p); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        if (p == p.parent_path())
            break;
    }
    for (const fs::path& p : missing)
        if (make_directory(p.string(), message) != 0)
            return 1;
    const fs::path dan = root / kDan;
    if (!exists_entry(dan))
        return make_directory(dan.string(), message);
    return 0;
}

int new_site::make_directory(const std::string& path, std::string& message)
{
    std::error_code ec;
    // When the directory already exists, the call returns false without an error. That counts as a
    // failure too, so that only directories created here are remembered for removal.
    if (!fs::create_directory(path, ec) || ec) {
        message = "cannot create the directory " + path + ": " +
                  (ec ? ec.message() : std::string("it is in the way"));
        return 1;
    }
    made.push_back(path);
    return 0;
}

int new_site::copy_tables(std::string& message)
{
    // The tables are gathered in a directory of their own and put in place
    // whole, so that no half-copied tables/ is ever seen. Its place in the
    // order of removal is taken first, so that it is known before anything is
    // made in it.
    made.push_back(tables.target());
    if (create_staged(tables, message) != 0)
        return 1;
    for (const std::string& name : table_files()) {
        std::string bytes;
        const std::string from = (fs::path(tables_from) / name).string();
        if (const int error = read_whole_file(from, bytes)) {
            message = "cannot read " + from + open_reason_suffix(error);
            return 1;
        }
        if (tables.make_file(name, [&](const std::string& path) {
                return put_new_file(path, bytes, message);
            }) != 0) {
            // The message names the file where the user will look for it.
            const std::string staged = tables.staged(name);
            const std::size_t at = message.find(staged);
            if (at != std::string::npos)
                message.replace(at, staged.size(), tables.final_path(name));
            return 1;
        }
        if (stopped(message))
            return 1;
    }
    return put_staged_in_place(tables, message);
}

int new_site::write_inputs(std::string& message)
{
    for (const site_file& f : files) {
        // A site's column files lie in a folder of their own.
        const fs::path folder = (root / f.path).parent_path();
        if (!exists_entry(folder) && make_directory(folder.string(), message) != 0)
            return 1;
        if (put_file((root / f.path).string(), f.text, message) != 0 || stopped(message))
            return 1;
    }
    return 0;
}

int new_site::put_file(const std::string& target, const std::string& bytes, std::string& message)
{
    if (put_new_file(target, bytes, message) != 0)
        return 1;
    made.push_back(target);
    return 0;
}

void new_site::remove_made()
{
    std::error_code ec;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        // The tables are removed as they were made, wherever they are by
        // now; anything else is one file, or a directory that is removed only
        // when nothing else came into it. Neither needs a file descriptor.
        if (*it == tables.target())
            tables.remove();
        else
            fs::remove(*it, ec);
    }
    made.clear();
}

}  // namespace init
