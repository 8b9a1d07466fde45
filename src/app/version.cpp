/*
 * Gives a pointer to constant text, which callers must not free.
 */
#include "app/version.h"

const char* kestrolan_version()
{
    return "4.01 beta";
}
