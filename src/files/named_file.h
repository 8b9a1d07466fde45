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
    // exists. Two existing files are the same when they are one file. Two
    // names of files not there yet are the same when they would be made under
    // one name in one directory (the directory known by its device and inode,
    // a link to the file not there yet followed, as a writer follows it), and
    // such a name is no existing file. Whatever is left (a link loop, a name
    // under a missing directory, two named pipes, devices or sockets)
    // compares by the resolved names. No comparison needs the working
    // directory's name, which the system cannot give when it is longer than
    // a path may be.
    bool same_file_as(named_file& other);

    // True when the file, or the file to be made, lies in the directory dir
    // (its stat) or in a directory below it, by the directories' device and
    // inode: the file's own directory and every directory above it up to the
    // root are compared. An existing file is taken where its links lead; a
    // name not there yet where it stands, under its nearest directory that
    // exists.
    bool lies_within(const struct stat& dir);

    // The path names a directory (links followed).
    bool is_directory();
    // The file's status, links followed, when it exists; nullptr otherwise.
    const struct stat* status();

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
    bool has_future();

    // A file not there yet: where it would be made.
    struct future {
        bool known = false;  // worked out
        bool found = false;  // its directory exists and its name is a plain one
        dev_t dev = 0;
        ino_t ino = 0;
        std::string name;
    };

    std::string m_path;
    bool m_looked = false;
    bool m_exists = false;     // the file was found (links followed)
    int m_error = 0;           // why it was not
    struct stat m_stat = {};
    bool m_resolved_known = false;
    std::filesystem::path m_resolved;
    future m_future;
};

#endif
