#ifndef KESTROLAN_FILES_INPUT_FILE_H
#define KESTROLAN_FILES_INPUT_FILE_H

#include <sys/types.h>

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

// Reads from fd into to, as read(2) does, but for a wait: a read that would wait
// (a named pipe whose writer says nothing, a terminal) ends with EINTR once
// an ending signal has been recorded (files/interrupts.h), before the wait or
// during it, instead of waiting again for bytes that may never come, so that
// a companion stopped by Ctrl-C while it waits for an input ends as asked.
// Otherwise a read interrupted by a signal is made again.
ssize_t read_unless_interrupted(int fd, char* to, std::size_t room);

// Opens path (relative to the directory directory, or AT_FDCWD) for reading:
// the descriptor, or -1 with errno set. The opening itself never waits (a
// named pipe opened without a writer would wait for one, past any signal):
// read_unless_interrupted does the waiting.
int open_for_reading(int directory, const char* path);

// The bytes of a file read through its own descriptor with
// read_unless_interrupted. The end of the file, or an interrupt recorded,
// is the end of the stream; another failure of a read throws
// std::ios_base::failure, as the standard file stream does.
class input_buffer : public std::streambuf {
public:
    input_buffer() = default;
    ~input_buffer() override;
    input_buffer(const input_buffer&) = delete;
    input_buffer& operator=(const input_buffer&) = delete;

    // 0, or the system's reason why the file cannot be opened.
    int open(const std::string& path);
    bool is_open() const { return m_fd >= 0; }

protected:
    int_type underflow() override;

private:
    int m_fd = -1;
    std::vector<char> m_bytes;
};

// What std::ifstream is to the programs' input files, read through an
// input_buffer. open() sets failbit when the file cannot be opened.
class input_file : public std::istream {
public:
    input_file();
    explicit input_file(const std::string& path);

    // 0, or the system's reason why the file cannot be opened.
    int open(const std::string& path);
    bool is_open() const { return m_buffer.is_open(); }

private:
    input_buffer m_buffer;
};

#endif
