/*
 * Hands the command line to run_kestrolan and returns its status.
 */
#include "app/mainclass.h"

int main(int argc, char* argv[])
{
    return run_kestrolan(argc, argv);
}
