#include "files/code_tables.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <utility>

#include "files/open_error.h"
#include "files/table_file.h"
#include "files/table_values.h"

namespace {

const char* const kPaths[kCodeTableCount] = {
    "tables/tabl2_f.txt", "tables/tabl1svp.txt", "tables/tabl1svg.txt",
    "tables/tabl6.txt",   "tables/tabl7.txt",
};

#ifdef O_PATH
const int kHoldDirectory = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
const int kHoldDirectory = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

size_t index_of(code_table t)
{
    return static_cast<size_t>(t);
}

}  // namespace

code_tables::code_tables(std::string workdir) : m_workdir(std::move(workdir))
{
    if (!m_workdir.empty())
        m_dir = open(m_workdir.c_str(), kHoldDirectory);
}

code_tables::code_tables(std::map<std::string, std::string> given)
    : m_in_memory(true), m_given(std::move(given))
{
}

code_tables::~code_tables()
{
    if (m_dir >= 0)
        close(m_dir);
}

const char* code_tables::path(code_table t)
{
    return kPaths[index_of(t)];
}

bool code_tables::can_open(code_table t) const
{
    slot& s = m_slots[index_of(t)];
    if (s.settled.load(std::memory_order_acquire))
        return s.reading.opened;
    std::lock_guard<std::mutex> hold(s.lock);
    open_locked(t, s);
    return s.reading.opened;
}

int code_tables::open_error(code_table t) const
{
    slot& s = m_slots[index_of(t)];
    if (s.settled.load(std::memory_order_acquire))
        return s.reading.open_error;
    std::lock_guard<std::mutex> hold(s.lock);
    open_locked(t, s);
    return s.reading.open_error;
}

const table_reading& code_tables::reading(code_table t) const
{
    slot& s = m_slots[index_of(t)];
    if (s.settled.load(std::memory_order_acquire))
        return s.reading;
    std::lock_guard<std::mutex> hold(s.lock);
    read_locked(t, s);
    return s.reading;
}

bool code_tables::clean() const
{
    for (slot& s : m_slots) {
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.read_done && !s.reading.clean())
            return false;
    }
    return true;
}

// The file is opened once and kept open for its reading: a named pipe gives
// its bytes to the one opening that its writer met.
void code_tables::open_locked(code_table t, slot& s) const
{
    if (s.open_tried)
        return;
    s.open_tried = true;
    if (m_in_memory) {
        s.reading.opened = m_given.count(path(t)) != 0;
        return;
    }
    if (m_dir >= 0) {
        s.file = std::make_unique<table_file>(m_dir, path(t));
    } else {
        const std::string at = m_workdir.empty() ? std::string(path(t)) : m_workdir + "/" + path(t);
        s.file = std::make_unique<table_file>(at.c_str(), path(t));
    }
    s.reading.opened = s.file->is_open();
    s.reading.open_error = s.file->open_error();
}

// A reading cut short by a lack of memory is no reading: the table is opened
// and read again by the next use, as if it had never been asked for.
void code_tables::read_locked(code_table t, slot& s) const
{
    if (s.read_done)
        return;
    open_locked(t, s);
    if (!s.reading.opened) {
        s.read_done = true;
        s.settled.store(true, std::memory_order_release);
        return;
    }
    try {
        std::ostringstream said;
        int status = 0;
        const std::string bytes = bytes_of(t, s, status, said);
        if (status == 0)
            status = read_table_values(t, bytes, s.reading.values, said);
        s.reading.failed = status != 0;
        s.reading.messages = said.str();
    } catch (...) {
        s.file.reset();
        s.open_tried = false;
        s.reading = table_reading();
        throw;
    }
    s.file.reset();
    s.read_done = true;
    s.settled.store(true, std::memory_order_release);
}

// The whole text of the table, within the limits of a table file (status 1
// and the message when beyond them).
std::string code_tables::bytes_of(code_table t, slot& s, int& status, std::ostream& diag) const
{
    if (m_in_memory) {
        std::istringstream in(m_given.at(path(t)));
        std::string text;
        status = table_file::read_stream(in, path(t), text, diag);
        return text;
    }
    status = s.file->read(diag);
    return s.file->text();
}

int run_tables::check_opens(code_table t, std::ostream& diag) const
{
    if (m_tables.can_open(t))
        return 0;
    diag << "File " << code_tables::path(t) << " not found or directory not created."
         << std::endl;
    write_open_reason(diag, m_tables.open_error(t));
    return 1;
}

const table_reading& run_tables::take(code_table t, std::ostream& diag)
{
    const table_reading& r = m_tables.reading(t);
    bool& taken = m_taken[static_cast<size_t>(t)];
    // A table that warned is taken quietly from then on; one that was refused
    // says so every time, as a reading of the file again would.
    if (!r.messages.empty() && (!taken || r.failed))
        diag << r.messages << std::flush;
    taken = true;
    return r;
}
