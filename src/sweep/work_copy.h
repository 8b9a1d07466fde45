#ifndef KESTROLAN_SWEEP_WORK_COPY_H
#define KESTROLAN_SWEEP_WORK_COPY_H

#include <string>

namespace sweep {

// A private temporary copy of the parts of a working directory that a
// calculation reads: dan/, tables/ and the geological column file when it lies
// elsewhere. The levels are calculated in the copy, so the user's working
// directory, its report included, is never touched. The copy is removed when
// the object goes.
class work_copy {
public:
    work_copy() = default;
    ~work_copy();
    work_copy(const work_copy&) = delete;
    work_copy& operator=(const work_copy&) = delete;

    // Copies from the current directory: 0 done, 1 failed (message says why).
    // column_file is the column path of the input data file; it must lie
    // inside the working directory (relative, without "..").
    int make(const std::string& column_file, std::string& message);

    const std::string& get_path() const { return path; }

private:
    std::string path;
};

// The column file path is one that a copy can hold: relative and without a
// ".." component. 0 it is, 1 it is not (message says why).
int check_inside_path(const std::string& file, std::string& message);

}  // namespace sweep

#endif
