#include "files/whole_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace {

int error_or_eio()
{
    return errno != 0 ? errno : EIO;
}

}  // namespace

int read_whole_file(const std::string& path, std::string& bytes)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return error_or_eio();
    std::string read(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad())
        return error_or_eio();
    bytes.swap(read);
    return 0;
}
