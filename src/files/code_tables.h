#ifndef KESTROLAN_FILES_CODE_TABLES_H
#define KESTROLAN_FILES_CODE_TABLES_H

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

class table_file;

// The five tables of the code that the calculators read, under tables/.
enum class code_table {
    tabl2_f,   // Table 2, side friction: 14 depths by 9 columns of integers
    tabl1svp,  // Table 1, driven tip in sand: 10 depths by 7 columns of integers
    tabl1svg,  // Table 1, driven tip in silty clay: the same shape
    tabl6,     // Table 6, bored tip in sand: 14 rows by 9 columns of reals
    tabl7,     // Table 7, bored tip in silty clay: 10 rows by 7 columns of reals
};
const int kCodeTableCount = 5;

// One table as its first reading left it.
struct table_reading {
    // The file could be opened (a table given in memory: it was given).
    bool opened = false;
    // Why it could not: the system's error (0 for a table not given in memory).
    int open_error = 0;
    // Refused: too large, too few numbers, a value that is no table value.
    // A calculation that needs such a table fails.
    bool failed = true;
    // The cells row by row (integers held exactly).
    std::vector<double> values;
    // What the reading said, in order, as it said it: every calculation that
    // reads the table says it again, as it would reading the file itself.
    std::string messages;

    bool clean() const { return opened && !failed && messages.empty(); }
};

// The code tables of one working directory, each opened and read on its
// first use and then kept: a run holds one, and a series of calculations of
// one working directory shares one. Safe to share between threads: each
// table is opened and read under its own lock, and a reading once made is
// never changed, so that a table already read is handed out without the lock
// (every element of every calculation looks a table up).
class code_tables {
public:
    // The tables under tables/ of the working directory workdir ("" for the
    // current directory as it is when a table is opened; a directory named,
    // "." included, is held from now on). The messages name them tables/...,
    // wherever the working directory lies.
    explicit code_tables(std::string workdir = std::string());
    // Tables given as bytes in memory, keyed by the path that names them
    // ("tables/tabl2_f.txt"); a table not given cannot be opened.
    explicit code_tables(std::map<std::string, std::string> given);
    ~code_tables();
    code_tables(const code_tables&) = delete;
    code_tables& operator=(const code_tables&) = delete;

    // The path that names the table in messages, relative to the working directory.
    static const char* path(code_table t);

    // Whether the table can be opened (asked of the file system once).
    bool can_open(code_table t) const;
    // Why it cannot: the system's error of that one opening (0 when it can,
    // or when a table in memory was not given).
    int open_error(code_table t) const;
    // The table as read (read once, on the first call).
    const table_reading& reading(code_table t) const;
    // Every table read so far read cleanly (opened, taken, nothing said).
    bool clean() const;

private:
    struct slot {
        std::mutex lock;
        // Set, once and for good, when the reading is made: from then on the
        // slot is only read.
        std::atomic<bool> settled{false};
        bool open_tried = false;
        bool read_done = false;
        std::unique_ptr<table_file> file;  // open from the first ask until the reading
        table_reading reading;
    };

    void open_locked(code_table t, slot& s) const;
    void read_locked(code_table t, slot& s) const;
    std::string bytes_of(code_table t, slot& s, int& status, std::ostream& diag) const;

    std::string m_workdir;
    // The working directory held open when one was named: the tables are
    // found in it whatever the process does meanwhile, and their paths stay
    // short however deep it lies. -1 when none was named, or it could not
    // be opened (the path is then taken as it is).
    int m_dir = -1;
    bool m_in_memory = false;
    std::map<std::string, std::string> m_given;
    mutable std::array<slot, kCodeTableCount> m_slots;
};

// One calculation's use of the shared code tables: the first time the
// calculation takes a table, what the table's reading said is said again on
// the calculation's diagnostics, so that each calculation shows what a run of
// its own would show; a table that only warned is quiet when taken again (the
// next tip level), one that was refused says so again.
class run_tables {
public:
    explicit run_tables(const code_tables& tables) : m_tables(tables) {}

    bool can_open(code_table t) const { return m_tables.can_open(t); }
    int open_error(code_table t) const { return m_tables.open_error(t); }
    // 0 the table can be opened; 1 not, said on diag as "File tables/...
    // not found or directory not created.", followed by the system's reason
    // where the file may be there (files/open_error).
    int check_opens(code_table t, std::ostream& diag) const;
    const table_reading& take(code_table t, std::ostream& diag);

private:
    const code_tables& m_tables;
    std::array<bool, kCodeTableCount> m_taken{};
};

#endif
