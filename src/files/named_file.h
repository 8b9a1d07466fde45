#ifndef KESTROLAN_FILES_NAMED_FILE_H
#define KESTROLAN_FILES_NAMED_FILE_H

#include <sys/stat.h>

#include <filesystem>
#include <string>

// A path and the file it names, looked at once. Checks that compare one path
// with several others (is the report one of the inputs?) would otherwise ask
// the system about the same path for every comparison: the file is looked up
// at the first comparison that needs it, and its resolved name is worked out
// at most once, and only when a comparison needs the name.
class named_file {
public:
    explicit named_file(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    // True when both paths name the same file as the file system resolves
    // them (by two spellings, through a link or a hard link), whether or not it
    // exists. Two existing files are the same when they are one file; a name
    // that names nothing yet, a link loop, or two named pipes, devices or
    // sockets compare by their resolved names.
    bool same_file_as(named_file& other);

    // The path names a directory (links followed).
    bool is_directory();

    // The name as the file system resolves it: absolute, every link followed,
    // for the part that exists; the rest appended and lexically normalised. A
    // path of which no part exists stays relative. Where it cannot be resolved
    // (a loop, no permission), the absolute, lexically normal path.
    const std::filesystem::path& resolved();

private:
    void look();
    std::filesystem::path resolve();
    bool resolve_existing(std::filesystem::path& into) const;
    bool resolve_below_parent(std::filesystem::path& into) const;

    std::string m_path;
    bool m_looked = false;
    bool m_exists = false;     // the file was found (links followed)
    int m_error = 0;           // why it was not
    struct stat m_stat = {};
    bool m_resolved_known = false;
    std::filesystem::path m_resolved;
};

#endif
