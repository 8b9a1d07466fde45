// The floor of the benchmark: a program that does all the input and output of
// one calculation run and none of the calculation.
//
//   bench-floor SAVED_REPORT SAVED_CONSOLE
//
// Run in a working directory laid out for kestrolan, it reads the input data
// file, the soil characteristics file, the geological column file that the
// input names, the side friction table and the two tip tables of the pile's
// kind, each once; then it replaces the report file named by the input with
// the bytes of SAVED_REPORT (a report that a real run wrote beforehand) and
// writes the bytes of SAVED_CONSOLE (that run's console output) to standard
// output. The time of kestrolan over the time of this program is then the cost
// of the calculation itself.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool read_whole(const std::string& path, std::string& text)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "bench-floor: cannot read " << path << "\n";
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    return true;
}

// The n-th value (from 1) of the input data file: a token that opens with '<',
// up to the next '>' in the same token.
std::string input_value(const std::string& input, int n)
{
    std::istringstream tokens(input);
    std::string token;
    int count = 0;
    while (tokens >> token) {
        if (token[0] != '<' || token.size() < 2)
            continue;
        if (++count != n)
            continue;
        std::string::size_type close = token.find('>', 2);
        return token.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return std::string();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " SAVED_REPORT SAVED_CONSOLE\n";
        return 2;
    }

    std::string input;
    if (!read_whole("dan/inpdata.txt", input))
        return 1;
    int pile_kind = std::atoi(input_value(input, 1).c_str());
    std::string column_file = input_value(input, 4);
    std::string report_file = input_value(input, 5);

    std::string text;
    size_t bytes_read = 0;
    const char* driven_tables[] = {"tables/tabl1svp.txt", "tables/tabl1svg.txt"};
    const char* bored_tables[] = {"tables/tabl6.txt", "tables/tabl7.txt"};
    const char* const* tip_tables = pile_kind == 1 ? driven_tables : bored_tables;
    const std::string files[] = {"dan/geolch1.txt", column_file, "tables/tabl2_f.txt",
                                 tip_tables[0], tip_tables[1]};
    for (const std::string& path : files) {
        if (!read_whole(path, text))
            return 1;
        bytes_read += text.size();
    }

    std::string report, console;
    if (!read_whole(argv[1], report) || !read_whole(argv[2], console))
        return 1;

    std::remove(report_file.c_str());
    std::ofstream out(report_file);
    out.write(report.data(), static_cast<std::streamsize>(report.size()));
    out.close();
    if (!out) {
        std::cerr << "bench-floor: cannot write " << report_file << "\n";
        return 1;
    }
    std::cout.write(console.data(), static_cast<std::streamsize>(console.size()));
    std::cout.flush();
    return bytes_read > 0 ? 0 : 1;
}
