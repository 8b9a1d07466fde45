#ifndef KESTROLAN_TESTS_SUPPORT_EXEC_ARGS_H
#define KESTROLAN_TESTS_SUPPORT_EXEC_ARGS_H

// A command line as execv takes it: the strings kept alive with the array of
// pointers to them, ended by a null pointer. Made before fork, so that the
// child only calls execv.

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class exec_args {
public:
    // strings[0] is the program's path.
    explicit exec_args(std::vector<std::string> strings) : m_strings(std::move(strings))
    {
        for (std::string& s : m_strings)
            m_pointers.push_back(s.data());
        m_pointers.push_back(nullptr);
    }
    exec_args(const exec_args&) = delete;
    exec_args& operator=(const exec_args&) = delete;

    const char* program() const { return m_pointers[0]; }
    char* const* argv() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
};

}  // namespace testing_support

#endif
