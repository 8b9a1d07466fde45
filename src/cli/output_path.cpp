#include "cli/output_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/calculation_inputs.h"
#include "files/foreign_link.h"
#include "files/interrupts.h"
#include "files/named_file.h"
#include "files/output_file.h"
#include "files/report_file.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The directory of the path as the user wrote it, for the messages.
std::string given_directory(const std::string& given)
{
    const std::string dir = fs::path(given).parent_path().string();
    return dir.empty() ? "." : dir;
}

// A link found on the way to an output as the user would name it: a relative
// output given with -C is reached through a descriptor of the start directory
// (/proc/self/fd/N/NAME), a name that means nothing to the user.
std::string as_given(const output_path& out, const std::string& link)
{
    const std::string& path = out.get_path();
    const std::string& given = out.get_given();
    if (path.size() <= given.size() ||
        path.compare(path.size() - given.size(), given.size(), given) != 0)
        return link;
    const std::string anchor = path.substr(0, path.size() - given.size());
    return link.compare(0, anchor.size(), anchor) == 0 ? link.substr(anchor.size()) : link;
}

// Where the file would go: a directory that is there and may be written in,
// reached through no link that another user may have planted.
int check_place(const output_path& out, named_file& target, std::string& message)
{
    const std::string head = out.get_option() + " " + out.get_given() + ": ";
    const report_path p = inspect_report_path(out.get_path());
    if (p.kind == report_path::foreign_link) {
        // Named as the user wrote it where the link is the output itself.
        const bool itself = p.target == out.get_path();
        message = head + foreign_link_refusal(out.get_given(),
                                              itself ? out.get_given() : as_given(out, p.target));
        return 1;
    }
    if (target.is_directory()) {
        message = head + "is a directory";
        return 1;
    }
    const std::string dir = directory_part(out.get_path());
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        message = head + "the directory " + given_directory(out.get_given()) + " does not exist";
        return 1;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        message = head + "cannot write in the directory " + given_directory(out.get_given()) + " (" +
                  std::strerror(errno) + ")";
        return 1;
    }
    return 0;
}

}  // namespace

output_path::output_path(const std::string& option, const std::string& given,
                         const std::string& working_directory)
    : m_option(option), m_given(given), m_path(given)
{
    if (is_file() && !working_directory.empty() && given[0] != '/') {
        m_start = std::make_shared<const start_directory>();
        m_path = m_start->anchored(given);
    }
}

int check_outputs(const std::vector<output_path>& outputs, const std::string& column_file,
                  const std::string& report_file, const std::vector<std::string>& other_files,
                  std::string& message)
{
    // Each path is looked at once, however many others it is compared with.
    // A companion never writes the report: it is one of its inputs.
    std::vector<std::string> also = other_files;
    also.push_back(report_file);
    calculation_inputs inputs(column_file, also);
    std::vector<named_file> targets;
    targets.reserve(outputs.size());
    for (const output_path& o : outputs)
        targets.emplace_back(o.get_path());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const output_path& o = outputs[i];
        if (!o.is_file())
            continue;
        if (inputs.named_by(targets[i])) {
            message = o.get_option() + " " + o.get_given() +
                      ": names an input of the calculation; it is left as it is";
            return 1;
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (outputs[k].is_file() && targets[i].same_file_as(targets[k])) {
                message = outputs[k].get_option() + " " + outputs[k].get_given() + " and " + o.get_option() +
                          " " + o.get_given() + " name the same file";
                return 1;
            }
        }
        if (check_place(o, targets[i], message) != 0)
            return 1;
    }
    return 0;
}

int write_standard_output(const std::string& bytes, std::string& message)
{
    if (write_all(STDOUT_FILENO, bytes) == 0)
        return 0;
    message = std::string("cannot write to standard output: ") + std::strerror(errno);
    return 1;
}

int write_output(const output_path& out, const std::string& bytes, std::string& message)
{
    return write_output(out, [&bytes](output_pieces& pieces) { pieces << bytes; }, message);
}

int write_output(const output_path& out, const output_form& form, std::string& message)
{
    int error = 0;
    output_failure failed = output_failure::none;
    if (out.is_stdout()) {
        output_pieces pieces([&error](std::string_view piece) {
            const int failed_piece = write_all(STDOUT_FILENO, piece);
            error = errno;
            return failed_piece;
        });
        form(pieces);
        failed = pieces.finish() == 0 ? output_failure::none : output_failure::write;
    } else {
        failed = replace_file(out.get_path(), form, error);
    }
    if (failed == output_failure::none)
        return 0;
    const std::string name = out.is_stdout()
                                 ? out.get_option() + " output to standard output"
                                 : out.get_given();
    if (failed == output_failure::interrupted || interrupt_signal() != 0)
        message = "interrupted while writing " + name + "; it is left as it was";
    else
        message = "cannot write " + name + ": " + std::strerror(error);
    return 1;
}

}  // namespace cli
