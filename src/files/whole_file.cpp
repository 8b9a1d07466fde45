#include "files/whole_file.h"

#include <fstream>
#include <iterator>

int read_whole_file(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 1;
    std::string read(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad())
        return 1;
    bytes.swap(read);
    return 0;
}
