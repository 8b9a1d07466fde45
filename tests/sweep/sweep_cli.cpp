#include "sweep/sweep_cli.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "sweep/process.h"

namespace sweep_testing {

namespace {

using namespace sweep;

run_result run(const std::string& program, const std::vector<std::string>& args)
{
    namespace fs = std::filesystem;
    std::string base = (fs::temp_directory_path() / "kestrolan-sweep-cli-").string() +
                       std::to_string(getpid());
    std::string out_path = base + ".out";
    std::string err_path = base + ".err";
    run_result r;
    std::string message;
    if (run_program(program, args, fs::current_path().string(), out_path, err_path, r.status,
                    message) != 0)
        throw std::runtime_error(message);
    read_whole_file(out_path, r.out);
    read_whole_file(err_path, r.err);
    fs::remove(out_path);
    fs::remove(err_path);
    return r;
}

}  // namespace

run_result run_sweep_cli(const std::vector<std::string>& args)
{
    return run(KESTROLAN_SWEEP_BIN, args);
}

run_result run_kestrolan_cli(const std::vector<std::string>& args)
{
    return run(KESTROLAN_BIN, args);
}

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = line.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(line.substr(from));
            return parts;
        }
        parts.push_back(line.substr(from, at - from));
        from = at + 1;
    }
}

std::string trim(const std::string& s)
{
    std::size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos)
        return "";
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

}  // namespace sweep_testing
