/*
 * Builds a temporary directory with the input a calculation reads and deletes it again with the
 * object. Source paths are relative, so make must run while the process is in the user's working
 * directory. It checks the column path before it creates anything, then copies dan and tables
 * where they exist, and last the column file. An object holds one path, so make is meant to be
 * called once on it.
 */
#include "sweep/work_copy.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace sweep {

namespace fs = std::filesystem;

namespace {

// Links are followed (the shipped examples link their tables); this bounds a
// directory link that leads back into itself.
const int kMaxDepth = 16;

int copy_tree(const fs::path& from, const fs::path& to, int depth, std::string& message)
{
    std::error_code ec;
    // The top directory has depth 0, so entries down to depth 16 are copied and one at 17 makes
    // the whole copy fail.
    if (depth > kMaxDepth) {
        message = "directories nested too deeply (a link loop?) at " + from.string();
        return 1;
    }
    if (fs::is_directory(from, ec)) {
        fs::create_directories(to, ec);
        if (ec) {
            message = "cannot create " + to.string() + ": " + ec.message();
            return 1;
        }
        fs::directory_iterator it(from, ec);
        if (ec) {
            message = "cannot read " + from.string() + ": " + ec.message();
            return 1;
        }
        for (const fs::directory_entry& e : it)
            if (copy_tree(e.path(), to / e.path().filename(), depth + 1, message) != 0)
                return 1;
        return 0;
    }
    if (!fs::is_regular_file(from, ec))
        return 0;  // a dangling link or a special file: nothing a calculation reads
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        message = "cannot copy " + from.string() + ": " + ec.message();
        return 1;
    }
    return 0;
}

}  // namespace

int check_inside_path(const std::string& file, std::string& message)
{
    fs::path p(file);
    bool outside = p.is_absolute() || p.has_root_name() || p.has_root_directory();
    // The comparison is by path component: a name like a..b passes, while dan/../x is refused
    // although it would end up inside.
    for (const fs::path& part : p)
        outside = outside || part == "..";
    if (outside) {
        message = "the geological column file '" + file +
                  "' of dan/inpdata.txt lies outside the working directory; kestrolan-sweep "
                  "calculates in a copy of the working directory and needs a path inside it "
                  "(relative, without '..')";
        return 1;
    }
    return 0;
}

work_copy::~work_copy()
{
    if (path.empty())
        return;
    // With an error code remove_all does not throw on a file system error, which must not leave a
    // destructor; a failed removal goes unreported.
    std::error_code ec;
    fs::remove_all(path, ec);
}

int work_copy::make(const std::string& column_file, std::string& message)
{
    if (check_inside_path(column_file, message) != 0)
        return 1;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string tmpl = (base / "kestrolan-sweep-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer with its own terminating
    // null.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        message = "cannot create a temporary directory under " + base.string();
        return 1;
    }
    // Set before the copying starts, so the destructor also removes a copy that failed halfway.
    path = buf.data();

    const fs::path root(path);
    for (const char* dir : {"dan", "tables"})
        if (fs::exists(dir, ec) && copy_tree(dir, root / dir, 0, message) != 0)
            return 1;
    // A column file outside dan/ comes along at the same relative path.
    fs::path column = fs::path(column_file).lexically_normal();
    // A column file under dan/ has arrived with that directory and is not copied twice. One that
    // does not exist is skipped, and make still returns 0.
    if (fs::is_regular_file(column, ec) && !fs::exists(root / column, ec)) {
        if (column.has_parent_path())
            fs::create_directories(root / column.parent_path(), ec);
        if (copy_tree(column, root / column, 0, message) != 0)
            return 1;
    }
    return 0;
}

}  // namespace sweep
