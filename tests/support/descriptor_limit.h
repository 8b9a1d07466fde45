#ifndef KESTROLAN_TESTS_SUPPORT_DESCRIPTOR_LIMIT_H
#define KESTROLAN_TESTS_SUPPORT_DESCRIPTOR_LIMIT_H

#include <functional>
#include <string>

namespace testing_support {

// What a piece of the library says when the process may open no more files:
// prepare runs in a child process first (it may open files), then the limit
// of open files is lowered to the descriptors already open, so that every
// opening in body fails with EMFILE; body's text comes back through a pipe.
// A child that does not end normally gives "<the child failed>".
std::string said_without_descriptors(const std::function<void()>& prepare,
                                     const std::function<std::string()>& body);

}  // namespace testing_support

#endif
