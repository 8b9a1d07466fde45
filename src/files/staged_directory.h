#ifndef KESTROLAN_FILES_STAGED_DIRECTORY_H
#define KESTROLAN_FILES_STAGED_DIRECTORY_H

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

// A new directory that appears whole or not at all. Its files and folders are
// made inside a uniquely named temporary directory beside the target
// (.kst-XXXXXX.tmp, the one scheme of every output), which a rename that never
// replaces anything then puts in place.
//
// Every entry is recorded before it is made, so that removing the staging
// takes exactly what it made, the last first, with unlink and rmdir alone.
// That needs no file descriptor: a making that failed because the process ran
// out of descriptors still leaves nothing behind, where a walk over the tree
// (which opens each directory) would leave all of it. Nor does it touch an
// entry that someone else put into the directory meanwhile: a folder that is
// not empty then stays.
//
// Entries are named relative to the directory ("BH-1/dan/geolch1.txt").
class staged_directory {
public:
    // target: the directory to make, which must not exist yet.
    explicit staged_directory(const std::string& target);
    // Removes what was made unless the directory was kept.
    ~staged_directory();
    staged_directory(const staged_directory&) = delete;
    staged_directory& operator=(const staged_directory&) = delete;

    // Makes the temporary directory, with the permissions of a new directory
    // under the umask: 0, or an errno value.
    int create();

    // Where an entry is made: inside the temporary directory, after
    // put_in_place() inside the target.
    std::string staged(const std::string& relative) const;
    // Where the user will look for an entry: inside the target, for messages.
    std::string final_path(const std::string& relative) const;
    const std::string& target() const { return m_target; }

    // Records the file (or link) at relative, then has make create it at the
    // path it is given (staged(relative)); a making that fails (nonzero: an
    // errno value, or a status of the caller's) is forgotten again, as nothing
    // was made, so make removes what it made before it fails (a file half
    // written). The result is make's, or EEXIST for an entry made already.
    int make_file(const std::string& relative, const std::function<int(const std::string&)>& make);
    // Makes the folders on the way to relative that are not there yet, the
    // outermost first, each recorded: 0, or an errno value.
    int make_folders_for(const std::string& relative);
    // Whether an entry at relative was made by this staging.
    bool made(const std::string& relative) const;

    // Puts the directory in place of the target, never over anything already
    // there: 0, or an errno value (EEXIST: something appeared there
    // meanwhile, and it is left alone). What was made stays recorded, under
    // the target now, until keep().
    int put_in_place();
    // The directory is finished: nothing is removed any more.
    void keep();
    // Removes what was made, the last first, and the directory itself.
    void remove();

private:
    struct entry {
        std::string relative;
        bool folder;
    };
    int make_folder(const std::string& relative);
    void record(const std::string& relative, bool folder);
    void forget_last();
    const std::string& base() const { return m_in_place ? m_target : m_temp; }
    const char* path_of(const std::string& relative);

    std::string m_target;
    std::string m_temp;  // "" until created
    std::vector<entry> m_made;
    std::unordered_set<std::string> m_names;
    // Room for the path of an entry to remove, taken when the directory is
    // made: the removal, which may come while an exception for a lack of
    // memory passes, takes no memory.
    std::string m_path;
    bool m_in_place = false;
    bool m_kept = false;
};

#endif
