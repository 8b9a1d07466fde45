#include "io/table_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <iostream>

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
    explicit table_limits(const char* path) : m_path(path) {}

    // The new bytes text[from..]: 0 within the limits, 1 refused (the message
    // is written).
    int take(const std::string& text, std::size_t from)
    {
        for (std::size_t i = from; i < text.size(); ++i) {
            if (++m_total > kTableFileMax) {
                std::cout << "ERROR: in file " << m_path << ": the file is larger than 1 MiB ("
                          << kTableFileMax << " bytes), the limit of a table file." << std::endl;
                return 1;
            }
            const char c = text[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                m_length = 0;
                continue;
            }
            if (m_length == 0) {
                ++m_ordinal;
                m_token.clear();
            }
            if (m_token.size() < kTableTokenShown)
                m_token.push_back(c);
            if (++m_length > kTableTokenMax) {
                std::cout << "ERROR: in file " << m_path << ": token " << m_ordinal << " ('"
                          << shown_table_token(m_token) << "') is longer than " << kTableTokenMax
                          << " characters, the limit of a table token." << std::endl;
                return 1;
            }
        }
        return 0;
    }

    // What may still be read: one byte beyond the file limit shows a file
    // larger than it.
    std::size_t room() const { return kTableFileMax + 1 - m_total; }

private:
    const char* m_path;
    std::size_t m_total = 0;
    std::size_t m_length = 0;  // of the token being read, 0 between tokens
    int m_ordinal = 0;
    std::string m_token;       // its first characters, for the message
};

std::size_t next_block(const table_limits& limits, std::size_t read_so_far)
{
    const std::size_t wanted = read_so_far < kFirstBlock ? kFirstBlock : read_so_far;
    return limits.room() < wanted ? limits.room() : wanted;
}

// Reads the whole text into text by read_some(buffer, room), which gives the
// number of bytes it read, 0 at the end (or when reading fails): 0 within both
// limits, 1 refused.
template <typename ReadSome>
int read_checked(const char* path, std::string& text, ReadSome read_some)
{
    table_limits limits(path);
    text.clear();
    for (;;) {
        const std::size_t from = text.size();
        text.resize(from + next_block(limits, from));
        const std::size_t n = read_some(&text[from], text.size() - from);
        text.resize(from + n);
        if (n == 0)
            return 0;
        if (limits.take(text, from) != 0)
            return 1;
    }
}

}  // namespace

table_file::table_file(const char* path) : m_path(path)
{
    m_fd = open(path, O_RDONLY | O_CLOEXEC);
}

table_file::~table_file()
{
    if (m_fd >= 0)
        close(m_fd);
}

int table_file::read()
{
    if (m_fd < 0) {
        m_text.clear();
        return 0;
    }
    return read_checked(m_path, m_text, [this](char* to, std::size_t room) -> std::size_t {
        ssize_t n;
        do
            n = ::read(m_fd, to, room);
        while (n < 0 && errno == EINTR);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    });
}

int table_file::read_stream(std::istream& in, const char* path, std::string& text)
{
    std::streambuf* buf = in ? in.rdbuf() : nullptr;
    if (buf == nullptr) {
        text.clear();
        return 0;
    }
    return read_checked(path, text, [buf](char* to, std::size_t room) -> std::size_t {
        const std::streamsize n = buf->sgetn(to, static_cast<std::streamsize>(room));
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    });
}

std::string shown_table_token(const std::string& token)
{
    return numtext_shown(token.substr(0, kTableTokenShown));
}
