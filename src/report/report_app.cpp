#include "report/report_app.h"

#include <unistd.h>

#include <iostream>

#include "app/in_memory.h"
#include "cli/conventions.h"
#include "cli/output_path.h"
#include "files/interrupts.h"
#include "report/html_page.h"
#include "report/json_output.h"
#include "report/report_options.h"
#include "report/run_view.h"
#include "report/text_escape.h"
#include "report/text_output.h"

namespace report {

namespace {

const char* const kName = "kestrolan-report";
const int kStatusFailed = cli::kStatusFailed;
const int kStatusArguments = cli::kStatusRefused;

// A message may quote a path or a word of an input: cleaned for the terminal.
void say(const std::string& message)
{
    cli::say(kName, valid_utf8(message));
}

int refuse_command_line(const std::string& message)
{
    return cli::refuse_command_line(kName, valid_utf8(message));
}

// Well-formed arguments that name what cannot be used: the reason alone.
int refuse(const std::string& message)
{
    say(message);
    return kStatusArguments;
}

int interrupted()
{
    say("interrupted; the outputs not yet written are left as they were");
    return 128 + interrupt_signal();
}

// Output paths are the user's, relative to where the program was started:
// taken before the program changes into the working directory.
std::vector<cli::output_path> output_paths(const std::vector<output_request>& outputs,
                                           const std::string& workdir)
{
    std::vector<cli::output_path> paths;
    for (const output_request& o : outputs)
        paths.emplace_back(output_option(o.kind), o.path, workdir);
    return paths;
}

// No output may overwrite a file of the run (the inputs, the tables, the
// report the input names) nor another output; checked in the working
// directory, where the input's names are relative.
int check_outputs(const std::vector<cli::output_path>& paths, const workdir_input& input,
                  std::string& message)
{
    const misc_data& m = input.get_misc();
    return cli::check_outputs(paths, m.getr_filename_geolvert(), m.getr_filename_report(),
                              {m.getr_filename_geolchar1(), m.getr_filename_geolchar2()}, message);
}

// Each output is formed as it is written, so that none is held whole.
output_form document(output_kind kind, const run_view& v)
{
    switch (kind) {
    case output_html: return [&v](output_pieces& out) { write_html(v, out); };
    case output_json: return [&v](output_pieces& out) { write_json(v, out); };
    default: return [&v](output_pieces& out) { write_text(v, out); };
    }
}

// What the calculation said besides its summary goes to the error stream,
// where a companion's messages go.
void pass_on_messages(const run_view& v)
{
    for (const std::string& m : v.messages)
        if (!is_summary_line(m))
            std::cerr << m << "\n";
    const std::string unread = unread_texts_message(v);
    if (!unread.empty())
        say(unread);
    if (!v.ok)
        say("the calculation failed; the outputs show its messages and what it computed");
    std::cerr.flush();
}

// Only the text holds the tip part of the report as it is: without a text
// output the tip blocks are read as the calculation forms them, and the tip
// part (most of the report of a long pile) is never held whole.
void take_tip_blocks_as_formed(const std::vector<output_request>& outputs,
                               const workdir_input& input, report_text& text, tip_blocks& tips)
{
    for (const output_request& o : outputs)
        if (o.kind != output_html && o.kind != output_json)
            return;
    const bool in_full = input.get_misc().get_printflag() != 0;
    text.tip_sink = [&tips, in_full](std::string_view piece) { tips.read(piece, in_full); };
}

// --help and --version: 0 printed, 1 standard output failed.
int print_information(const report_options& opts)
{
    return cli::print_information(kName,
                                  opts.get_help() ? report_usage() : cli::version_line(kName));
}

// Every output in the order asked for: 1 when one could not be written (the
// others are still written).
int write_outputs(const std::vector<output_request>& outputs,
                  const std::vector<cli::output_path>& paths, const run_view& view)
{
    int status = 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const output_request& o = outputs[i];
        // An interrupt stops before the next output; what is written stays whole.
        if (interrupt_signal())
            break;
        std::string message;
        if (cli::write_output(paths[i], document(o.kind, view), message) != 0) {
            say(message);
            status = kStatusFailed;
        }
    }
    return status;
}

int run(const std::vector<std::string>& args)
{
    report_options opts;
    std::string message;
    if (opts.parse(args, message) != 0)
        return refuse_command_line(message);
    if (opts.get_help() || opts.get_version())
        return print_information(opts);
    const std::vector<output_request>& outputs = opts.get_outputs();
    const std::vector<cli::output_path> paths = output_paths(outputs, opts.get_directory());
    if (cli::enter_directory(opts.get_directory(), message) != 0)
        return refuse(message);

    workdir_input input;
    int read_status = input.read();
    if (check_outputs(paths, input, message) != 0)
        return refuse(message);
    calculation_outcome outcome;
    report_text text;
    tip_blocks tips;
    if (read_status == 0) {
        take_tip_blocks_as_formed(outputs, input, text, tips);
        outcome = calculate_in_memory(input, input.get_pile(), text);
    }
    run_view view = make_run_view(input, read_status, outcome, std::move(text), std::move(tips));
    pass_on_messages(view);
    int written = write_outputs(outputs, paths, view);
    if (interrupt_signal())
        return interrupted();
    return (view.ok && written == 0) ? 0 : kStatusFailed;
}

}  // namespace

int run_report(const std::vector<std::string>& args)
{
    cli::take_over_signals();
    // The outputs written before stay whole.
    return cli::run_within_memory(kName,
                                  "not enough memory for the calculation and its outputs; "
                                  "the outputs not yet written are left as they were",
                                  [&] { return run(args); });
}

}  // namespace report
