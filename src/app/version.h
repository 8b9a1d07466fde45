#ifndef KESTROLAN_APP_VERSION_H
#define KESTROLAN_APP_VERSION_H

// The version text of Kestrolan ("4.01 beta"), shown by every program of it.
const char* kestrolan_version();

#endif
