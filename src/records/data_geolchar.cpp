/*
 * Stores the friction token, null as empty text, and reads its first letter.
 */
#include "records/data_geolchar.h"

void data_geolchar::set_f(const char* text)
{
    f_text = text ? text : "";
}

int data_geolchar::test_f() const
{
    if (!f_text.empty() && (f_text[0] == 'n' || f_text[0] == 'N'))
        return 0;
    return 1;
}
