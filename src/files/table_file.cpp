#include "files/table_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "files/input_file.h"
#include "io/numtext.h"

namespace {

// Bytes asked for by the first read: a shipped table comes in one. Each
// further read asks for as much as was read before, so that a large file
// takes few reads and a small one touches little memory.
const std::size_t kFirstBlock = 4096;

// Both limits of a table file, checked on the bytes as they arrive, so that a
// refused file is read no further than the byte that breaks a limit.
class table_limits {
public:
    table_limits(const char* path, std::ostream& diag) : m_path(path), m_diag(diag) {}

    // The new bytes text[from..] of the text read so far: 0 within the limits,
    // 1 refused (the message is written).
    int take(const std::string& text, std::size_t from)
    {
        std::size_t length = m_length;
        std::size_t start = m_start;
        int ordinal = m_ordinal;
        for (std::size_t i = from; i < text.size(); ++i) {
            if (i >= kTableFileMax) {
                m_diag << "ERROR: in file " << m_path << ": the file is larger than 1 MiB ("
                       << kTableFileMax << " bytes), the limit of a table file." << std::endl;
                return 1;
            }
            if (is_table_space(text[i])) {
                length = 0;
                continue;
            }
            if (length == 0) {
                ++ordinal;
                start = i;
            }
            if (++length > kTableTokenMax) {
                m_diag << "ERROR: in file " << m_path << ": token " << ordinal << " ('"
                       << shown_table_token(text.substr(start, kTableTokenShown))
                       << "') is longer than " << kTableTokenMax
                       << " characters, the limit of a table token." << std::endl;
                return 1;
            }
        }
        m_length = length;
        m_start = start;
        m_ordinal = ordinal;
        return 0;
    }

    // What may still be read after `read` bytes: one byte beyond the file
    // limit shows a file larger than it.
    static std::size_t room(std::size_t read) { return kTableFileMax + 1 - read; }

private:
    const char* m_path;
    std::ostream& m_diag;
    std::size_t m_length = 0;  // of the token being read, 0 between tokens
    std::size_t m_start = 0;   // where it starts in the text
    int m_ordinal = 0;
};

std::size_t next_block(std::size_t read_so_far)
{
    const std::size_t wanted = read_so_far < kFirstBlock ? kFirstBlock : read_so_far;
    const std::size_t room = table_limits::room(read_so_far);
    return room < wanted ? room : wanted;
}

// Reads the whole text into text by read_some(buffer, room, ended), which
// gives the number of bytes it read and sets ended at the end (or when
// reading fails): 0 within both limits, 1 refused.
template <typename ReadSome>
int read_checked(const char* path, std::string& text, std::ostream& diag, ReadSome read_some)
{
    table_limits limits(path, diag);
    text.clear();
    for (bool ended = false; !ended;) {
        const std::size_t from = text.size();
        text.resize(from + next_block(from));
        const std::size_t n = read_some(&text[from], text.size() - from, ended);
        text.resize(from + n);
        if (limits.take(text, from) != 0)
            return 1;
    }
    return 0;
}

}  // namespace

table_file::table_file(const char* path, const char* shown) : m_path(shown ? shown : path)
{
    m_fd = open_for_reading(AT_FDCWD, path);
    if (m_fd < 0)
        m_open_error = errno != 0 ? errno : ENOENT;
}

table_file::table_file(int directory, const char* path) : m_path(path)
{
    m_fd = open_for_reading(directory, path);
    if (m_fd < 0)
        m_open_error = errno != 0 ? errno : ENOENT;
}

table_file::~table_file()
{
    if (m_fd >= 0)
        close(m_fd);
}

int table_file::read(std::ostream& diag)
{
    if (m_fd < 0) {
        m_text.clear();
        return 0;
    }
    // A pipe may give fewer bytes than asked for before its end: only a read
    // of none is the end.
    return read_checked(m_path, m_text, diag,
                        [this](char* to, std::size_t room, bool& ended) -> std::size_t {
                            const ssize_t n = read_unless_interrupted(m_fd, to, room);
                            ended = n <= 0;
                            return n > 0 ? static_cast<std::size_t>(n) : 0;
                        });
}

int table_file::read_stream(std::istream& in, const char* path, std::string& text,
                            std::ostream& diag)
{
    std::streambuf* buf = in ? in.rdbuf() : nullptr;
    if (buf == nullptr) {
        text.clear();
        return 0;
    }
    // A stream buffer gives fewer characters than asked for only at its end.
    return read_checked(path, text, diag,
                        [buf](char* to, std::size_t room, bool& ended) -> std::size_t {
                            const std::streamsize n =
                                buf->sgetn(to, static_cast<std::streamsize>(room));
                            const std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
                            ended = got < room;
                            return got;
                        });
}

bool table_tokens::next(std::string& token)
{
    const std::size_t size = m_text.size();
    while (m_at < size && is_table_space(m_text[m_at]))
        ++m_at;
    if (m_at == size)
        return false;
    const std::size_t start = m_at;
    while (m_at < size && !is_table_space(m_text[m_at]))
        ++m_at;
    token.assign(m_text, start, m_at - start);
    return true;
}

std::string shown_table_token(const std::string& token)
{
    return numtext_shown(token.substr(0, kTableTokenShown));
}
