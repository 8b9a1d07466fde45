// The page's entry point into the programs: called from JavaScript with the
// program's name and its arguments, one a line.

#include <emscripten/emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "web/programs.h"

extern "C" EMSCRIPTEN_KEEPALIVE int kestrolan_web_run(const char* program, const char* arg_lines)
{
    std::vector<std::string> args;
    std::istringstream lines(arg_lines);
    for (std::string line; std::getline(lines, line);)
        args.push_back(line);
    return web::run_program(program, args);
}

int main()
{
    return 0;
}
