#include <string>
#include <vector>

#include "files/interrupts.h"
#include "init/init_app.h"
#include "init/table_source.h"

int main(int argc, char* argv[])
{
    // Where the build says the tables are: relative to the installed program,
    // or, for the program in its build tree, the source tables.
    const init::table_layout layout{KESTROLAN_TABLES_FROM_BIN, KESTROLAN_BUILD_DIR,
                                    KESTROLAN_SOURCE_TABLES};
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = init::run_init(args, init::table_dirs(init::program_directory(), layout));
    // A signal that stopped the run ends the process once it has cleaned up.
    return end_by_recorded_signal(status);
}
