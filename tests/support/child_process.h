#ifndef KESTROLAN_TESTS_SUPPORT_CHILD_PROCESS_H
#define KESTROLAN_TESTS_SUPPORT_CHILD_PROCESS_H

// A piece of a test run in a child process of its own, for what changes the
// whole process: signal actions, limits, a signal raised.

#include <functional>

namespace testing_support {

// Runs body in a child process: its exit status, or 128 + the signal that
// ended it.
int in_child(const std::function<int()>& body);

}  // namespace testing_support

#endif
