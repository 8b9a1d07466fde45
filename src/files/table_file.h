#ifndef KESTROLAN_FILES_TABLE_FILE_H
#define KESTROLAN_FILES_TABLE_FILE_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

// The code tables under tables/ are small files of plain numbers (about a
// kilobyte each). A file far beyond that, or a token longer than any number,
// is no table: a link to /dev/zero or a pasted blob must be refused before a
// reader spends its time on it or echoes it whole into a message.
const std::size_t kTableTokenMax = 64;          // characters of one token
const std::size_t kTableFileMax = 1024 * 1024;  // bytes of one table file
// A token quoted in a table's message is cut to this many characters.
const std::size_t kTableTokenShown = 40;

// One code table file, opened once and read whole once: its reader parses the
// bytes kept here instead of opening the file again.
class table_file {
public:
    // Opens the file for reading; is_open() tells whether that worked (the
    // reader words the message for a missing table itself). The messages name
    // the file by shown (the path itself when none is given).
    explicit table_file(const char* path, const char* shown = nullptr);
    // The file at path relative to the directory held by directory.
    table_file(int directory, const char* path);
    ~table_file();
    table_file(const table_file&) = delete;
    table_file& operator=(const table_file&) = delete;

    bool is_open() const { return m_fd >= 0; }
    // Why the file could not be opened: the system's error (0 when it is open).
    int open_error() const { return m_open_error; }
    const char* path() const { return m_path; }
    // Reads the open file to its end, at most kTableFileMax + 1 bytes, and
    // checks both limits as the bytes come in: 0 within them, 1 refused with
    // "ERROR: in file PATH: ..." naming the limit, written to diag. A read
    // that fails ends the text as the end of the file would (the reader then
    // finds too few numbers).
    int read(std::ostream& diag);
    const std::string& text() const { return m_text; }

    // The same reading and checks for a table that its caller opened as a
    // stream: the bytes go to text; PATH names the table in the messages.
    static int read_stream(std::istream& in, const char* path, std::string& text,
                           std::ostream& diag);

private:
    const char* m_path;
    int m_fd = -1;
    int m_open_error = 0;
    std::string m_text;
};

// The tokens of a table's text: runs of bytes between white space (space, tab,
// line feed, vertical tab, form feed, carriage return), as a stream in the
// classic locale gives them to >> into a std::string, a NUL byte included.
class table_tokens {
public:
    explicit table_tokens(const std::string& text) : m_text(text) {}
    // The next token into token: false when none is left.
    bool next(std::string& token);

private:
    const std::string& m_text;
    std::size_t m_at = 0;
};

// A table's bytes as the buffer of an input stream, for a reader defined by a
// stream's conversions (>> into a double): std::istream in(&buffer) reads
// them as it would read the file. The text must outlive the buffer.
class table_bytes_buffer : public std::streambuf {
public:
    explicit table_bytes_buffer(const std::string& text)
    {
        char* bytes = const_cast<char*>(text.data());
        setg(bytes, bytes, bytes + text.size());
    }
};

// White space between the tokens of a table.
inline bool is_table_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A token as a table's message quotes it: cut to kTableTokenShown characters,
// a control byte (a NUL, say) written as \xNN.
std::string shown_table_token(const std::string& token);

#endif
