#include "files/table_values.h"

#include <cstdio>
#include <istream>
#include <new>

#include "files/table_file.h"
#include "io/numtext.h"

namespace {

// How a table of integers words what is wrong with it.
struct int_wording {
    void (*fewer)(std::ostream& diag, const char* path, int read);
    void (*not_integer)(std::ostream& diag, const char* path, int n, const std::string& token);
    void (*negative)(std::ostream& diag, const char* path, int n, int value);
};

// Table 2: a friction of the soil on the pile's side resists the load; a
// value below 0 is a slip of the pen, not a soil.
const int_wording kTable2Wording = {
    [](std::ostream& diag, const char* path, int) {
        diag << "ERROR: in file " << path << ": fewer than 126 integers (14 rows of 9)."
             << std::endl;
    },
    [](std::ostream& diag, const char* path, int n, const std::string&) {
        diag << "ERROR: in file " << path << ": number " << n << " is not an integer."
             << std::endl;
    },
    [](std::ostream& diag, const char* path, int n, int value) {
        diag << "ERROR: in file " << path << ": number " << n << " (" << value
             << ") is negative; a side friction is never negative." << std::endl;
    },
};

// Table 1: the soil under the tip resists the load, and a value below 0
// would give a negative bearing resistance.
const int_wording kTable1Wording = {
    [](std::ostream& diag, const char* path, int read) {
        diag << "ERROR: in file " << path << ": only " << read
             << " of the 70 integers of the table (10 depths by 7 columns)." << std::endl;
    },
    [](std::ostream& diag, const char* path, int n, const std::string& token) {
        diag << "ERROR: in file " << path << ": value " << n << " of the 70 ('"
             << shown_table_token(token) << "') is not an integer." << std::endl;
    },
    [](std::ostream& diag, const char* path, int n, int value) {
        diag << "ERROR: in file " << path << ": value " << n << " of the 70 (" << value
             << ") is negative; a design resistance is never negative." << std::endl;
    },
};

int read_integers(const char* path, const int_wording& say, const std::string& text,
                  std::vector<double>& values, std::ostream& diag)
{
    table_tokens in(text);
    const int count = static_cast<int>(values.size());
    for (int i = 0; i < count; ++i) {
        std::string token;
        if (!in.next(token)) {
            say.fewer(diag, path, i);
            return 1;
        }
        int value = 0;
        if (!numtext_whole_int(token, value)) {
            say.not_integer(diag, path, i + 1, token);
            return 1;
        }
        if (value < 0) {
            say.negative(diag, path, i + 1, value);
            return 1;
        }
        values[static_cast<size_t>(i)] = value;
    }
    return 0;
}

// Table 6: the numbers as a stream reads them from the file.
int read_stream_reals(const char* path, const std::string& text, std::vector<double>& values,
                      std::ostream& diag)
{
    table_bytes_buffer bytes(text);
    std::istream in(&bytes);
    for (double& cell : values)
        if (!(in >> cell)) {
            diag << "ERROR: in file " << path
                 << " fewer than 126 numbers (14 rows of 9) could be read." << std::endl;
            return 1;
        }
    return 0;
}

// Bytes already read as a stream to scan, for the scanf conversions that the
// table's reading is defined by. It reads nothing from the system, so only a
// lack of memory can make it fail.
std::FILE* open_as_stream(const std::string& text)
{
    static char no_bytes[1];
    void* bytes = text.empty() ? no_bytes : const_cast<char*>(text.data());
    std::FILE* stream = fmemopen(bytes, text.size(), "r");
    if (stream == nullptr)
        throw std::bad_alloc();
    return stream;
}

// Table 7: a number that cannot be read leaves the one before it (0 before
// the first) in its cell. The carried-over cells are not the code's values:
// the engineer is told, and the calculation goes on with them.
int read_scanned_reals(const char* path, const std::string& text, std::vector<double>& values,
                       std::ostream& diag)
{
    std::FILE* file = open_as_stream(text);
    double value = 0;
    int read = 0;
    for (double& cell : values) {
        if (std::fscanf(file, "%lf", &value) == 1) {
            ++read;
            // A number read below 0 is no resistance of a soil: it would
            // give a negative bearing resistance.
            if (value < 0) {
                diag << "ERROR: in file " << path << ": number " << read << " (" << value
                     << ") is negative; a design resistance is never negative." << std::endl;
                std::fclose(file);
                return 1;
            }
        }
        cell = value;
    }
    std::fclose(file);
    const int count = static_cast<int>(values.size());
    if (read < count)
        diag << "WARNING: in file " << path << " only " << read << " of the " << count
             << " numbers could be read; "
             << (read == 0 ? "the cells are 0." : "the cells after them repeat the last number read.")
             << std::endl;
    return 0;
}

}  // namespace

int table_rows(code_table t)
{
    return t == code_table::tabl2_f || t == code_table::tabl6 ? 14 : 10;
}

int table_columns(code_table t)
{
    return t == code_table::tabl2_f || t == code_table::tabl6 ? 9 : 7;
}

int read_table_values(code_table t, const std::string& text, std::vector<double>& values,
                      std::ostream& diag)
{
    const char* const path = code_tables::path(t);
    values.assign(static_cast<size_t>(table_rows(t) * table_columns(t)), 0.0);
    switch (t) {
    case code_table::tabl2_f:
        return read_integers(path, kTable2Wording, text, values, diag);
    case code_table::tabl1svp:
    case code_table::tabl1svg:
        return read_integers(path, kTable1Wording, text, values, diag);
    case code_table::tabl6:
        return read_stream_reals(path, text, values, diag);
    default:
        return read_scanned_reals(path, text, values, diag);
    }
}
