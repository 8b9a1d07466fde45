/*
 * Reads a file through a stream into a local string, which is swapped into the caller's only once
 * the stream reports no error.
 */
#include "files/whole_file.h"

#include <cerrno>
#include <iterator>

#include "files/input_file.h"

namespace {

int error_or_eio()
{
    // A 0 here would tell the caller that the read succeeded.
    return errno != 0 ? errno : EIO;
}

}  // namespace

int read_whole_file(const std::string& path, std::string& bytes)
{
    input_file in;
    if (const int error = in.open(path))
        return error;
    std::string read(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad())
        return error_or_eio();
    bytes.swap(read);
    return 0;
}
