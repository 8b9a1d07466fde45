#ifndef KESTROLAN_APP_MAINCLASS_H
#define KESTROLAN_APP_MAINCLASS_H

#include "records/data.h"

// The application object: owns the four records of one invocation, decodes the
// command line and performs the actions in their fixed order.
class mainclass {
public:
    // Constructed with 1 it writes the abort message and waits for the user to
    // enter a number (or for the end of input); with anything else it is silent.
    class exError {
    public:
        explicit exError(int wait);
    };

    mainclass();
    ~mainclass();
    mainclass(const mainclass&) = delete;
    mainclass& operator=(const mainclass&) = delete;

    misc_data*& getrp_misc_data() { return m_misc; }
    pile*& getrp_pile() { return m_pile; }
    results*& getrp_results() { return m_results; }
    vecs*& getrp_vecs() { return m_vecs; }

    // Sets the option flags from vec_argv; returns 0.
    int init_cmdline_param();
    // One calculation: 0 when it completed and the report was written, 1 when it failed.
    int calculate();
    int version();
    int help();

private:
    misc_data* m_misc;
    pile* m_pile;
    results* m_results;
    vecs* m_vecs;
};

// The whole invocation, as the process entry point runs it; returns the exit status.
int run_kestrolan(int argc, char* argv[]);

#endif
