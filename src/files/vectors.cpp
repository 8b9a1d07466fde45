#include "files/vectors.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>

#include "io/numtext.h"
#include "io/okryglenie.h"
#include "files/input_file.h"
#include "files/open_error.h"
#include "files/report_file.h"

namespace {

// A file found outside its format: its message is written, the reading ends.
struct refused {};

const char* const kInputPath = "dan/inpdata.txt";
// The reader's one message for a value token it cannot take apart; it is
// written exactly so, with its backslash and its spelling of the name.
const char* const kInputMalformed = "ERROR: in file dan\\inptdata.txt";
const int kInputValues = 17;
const std::size_t kInputTokenMax = 256;

const char* const kGeolcharPath = "dan/geolch1.txt";
const std::size_t kGeolcharTokenMax = 99;
const int kGeolcharTokens = 10;

const std::size_t kGeolvertTokenMax = 127;

// Soil values are held to the reading accuracy of the survey, 0.00001: five
// decimal places, i.e. five significant digits after rounding.
const int kSoilDigits = 5;

// Two bottoms closer than this are the same level.
const double kLevelTolerance = 0.00001;

// The input files are read as tokens: maximal runs of characters other than
// white space. The line layout carries no meaning.
class token_reader {
public:
    token_reader(std::istream& in, std::size_t max_length) : m_in(in), m_max(max_length) {}

    // The next token into tok; false when the file has no token left.
    bool next(std::string& tok)
    {
        tok.clear();
        m_too_long = false;
        std::streambuf* buf = m_in.rdbuf();
        const int eof = std::char_traits<char>::eof();
        int c = buf->sbumpc();
        while (c != eof && std::isspace(c))
            c = buf->sbumpc();
        if (c == eof) {
            m_at_end = true;
            return false;
        }
        while (c != eof && !std::isspace(c)) {
            if (tok.size() == m_max) {
                // Stop here: the token is outside the format, however long it is.
                m_too_long = true;
                return true;
            }
            tok.push_back(static_cast<char>(c));
            c = buf->sbumpc();
        }
        m_at_end = (c == eof);
        return true;
    }

    // The last read ran into the end of the file: no white space followed the
    // token, or no token was left.
    bool at_end() const { return m_at_end; }
    // The last token was longer than the format allows.
    bool too_long() const { return m_too_long; }

private:
    std::istream& m_in;
    std::size_t m_max;
    bool m_at_end = false;
    bool m_too_long = false;
};

// Opens the file: 0, or the system's error (ENOENT where it gave none). A
// directory opens as a stream on this platform but has nothing to read; it is
// a file that is not there.
int open_text_file(input_file& in, const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return ENOENT;
    return in.open(path);
}

bool is_control_byte(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// Names of the seventeen values of the input data file, for the messages.
const char* const kInputFieldNames[kInputValues] = {
    "vid_svai", "filename_geolchar1", "filename_geolchar2", "filename_geolvert",
    "filename_report", "razmer1", "razmer2", "diameter", "dz", "otm_podoshvi_verh",
    "otm_podoshvi_niz", "otm_prirodnaya", "otm_y_golovi_svai", "gamma_c", "gamma_cr",
    "gamma_k", "printflag"};

void input_value_message(std::ostream& diag, int n, const std::string& value,
                         const std::string& problem)
{
    diag << "ERROR: in file " << kInputPath << ": value " << n << " ("
         << kInputFieldNames[n - 1] << ") '" << numtext_shown(value) << "' " << problem << "."
         << std::endl;
}

int input_int(std::ostream& diag, int n, const std::string& value, int& out)
{
    numtext_status st = numtext_int(value, out);
    if (st == numtext_status::ok)
        return 0;
    input_value_message(diag, n, value, numtext_problem(st));
    return 1;
}

int input_real(std::ostream& diag, int n, const std::string& value, double& out)
{
    numtext_status st = numtext_real(value, out);
    if (st == numtext_status::ok)
        return 0;
    input_value_message(diag, n, value, numtext_problem(st));
    return 1;
}

// A file name with a control byte in it cannot be meant: the system would
// open or create a file other than the one the messages name (a NUL cuts the
// name short).
int input_file_name(std::ostream& diag, int n, const std::string& value)
{
    for (char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (is_control_byte(c)) {
            input_value_message(diag, n, value,
                                "holds the control byte 0x" + numtext_hex(c) +
                                    "; a file name must be printable text");
            return 1;
        }
    }
    return 0;
}

// Names of the ten tokens of a soil record, for the messages.
const char* const kGeolcharTokenNames[kGeolcharTokens] = {
    "nazv", "plotnost1", "fi1", "c1", "IL", "koef_bok_davl", "gamma_cf",
    "plotn_peska", "vid_grynta", "f"};

void geolchar_value_message(std::ostream& diag, const std::string (&tokens)[kGeolcharTokens],
                            int ordinal, int i, const std::string& problem)
{
    diag << "ERROR: in file " << kGeolcharPath << ": record " << ordinal << " (IGE '"
         << numtext_shown(tokens[0]) << "'), token " << i + 1 << " (" << kGeolcharTokenNames[i]
         << ") '" << numtext_shown(tokens[i]) << "' " << problem << "." << std::endl;
}

// What is wrong with soil value i (as it is held, after the rounding on load),
// or an empty text. A unit weight, a cohesion, the coefficient of lateral
// pressure, the coefficient gamma_cf and a given side friction are never
// negative; an angle of internal friction lies from 0 up to, not including,
// 90 degrees (tan 90 has no value). A negative IL is a hard clay, and every
// value may be 0.
std::string soil_value_problem(int i, double value)
{
    switch (i) {
    case 1:  // plotnost1
    case 3:  // c1
    case 5:  // koef_bok_davl
    case 6:  // gamma_cf
    case 9:  // f, when given as a number
        if (value < 0)
            return "must not be negative";
        return "";
    case 2:  // fi1
        if (value < 0 || value >= 90)
            return "must be at least 0 and less than 90 degrees";
        return "";
    default:
        return "";
    }
}

// The ten tokens of one soil record into rec: 0 converted, 1 refused
// (message on the console). Five values are held rounded to the survey's
// accuracy; gamma_cf and f are kept as written.
int convert_geolchar_record(std::ostream& diag, const std::string (&tokens)[kGeolcharTokens],
                            int ordinal, data_geolchar& rec)
{
    int ints[kGeolcharTokens] = {};
    double reals[kGeolcharTokens] = {};
    const bool is_int[kGeolcharTokens] = {true, false, false, false, false,
                                          false, false, true, true, false};
    const bool is_rounded[kGeolcharTokens] = {false, true, true, true, true,
                                              true, false, false, false, false};
    // The f token is either a word beginning with n/N (no friction given) or a
    // given friction: its leading number, 0 when it has none ('-').
    const char f0 = tokens[9].empty() ? '\0' : tokens[9][0];
    const bool f_given = !(f0 == 'n' || f0 == 'N');
    okryglenie rounding;
    for (int i = 0; i < kGeolcharTokens; ++i) {
        if (i == 9 && !f_given)
            continue;
        numtext_status st = is_int[i] ? numtext_int(tokens[i], ints[i])
                                      : numtext_real(tokens[i], reals[i]);
        if (i == 9 && st == numtext_status::not_a_number)
            st = numtext_status::ok;  // reads as 0
        if (st != numtext_status::ok) {
            geolchar_value_message(diag, tokens, ordinal, i, numtext_problem(st));
            return 1;
        }
        if (is_int[i])
            continue;
        // The range is that of the value the calculation gets: 89.999999
        // is held as 90.
        if (is_rounded[i])
            rounding.okr(reals[i], kSoilDigits);
        const std::string problem = soil_value_problem(i, reals[i]);
        if (!problem.empty()) {
            geolchar_value_message(diag, tokens, ordinal, i, problem);
            return 1;
        }
    }

    rec.set_nazv(ints[0]);
    rec.set_plotnost1(reals[1]);
    rec.set_fi1(reals[2]);
    rec.set_c1(reals[3]);
    rec.set_IL(reals[4]);
    rec.set_koef_bok_davl(reals[5]);
    rec.set_gamma_cf(reals[6]);
    rec.set_plotn_peska(ints[7]);
    rec.set_vid_grynta(ints[8]);
    rec.set_f(tokens[9].c_str());
    rec.set_f(f_given ? reals[9] : 0.0);
    return 0;
}

void geolvert_value_message(std::ostream& diag, const std::string& name, int layer,
                            const std::string& what, const std::string& token, numtext_status st)
{
    diag << "ERROR: in file " << name << ": layer " << layer << ", " << what << " '"
         << numtext_shown(token) << "' " << numtext_problem(st) << "." << std::endl;
}

// The fragments are held as the report's bytes: one write for the whole list.
int write_fragments(std::FILE* out, const fragment_list& fragments)
{
    const std::string_view bytes = fragments.bytes();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
        return 1;
    return 0;
}

// The tokens of a geology file: a token longer than the format allows
// refuses the file, naming it.
class checked_tokens {
public:
    checked_tokens(token_reader& tokens, const std::string& path, std::ostream& diag)
        : m_tokens(tokens), m_path(path), m_diag(diag)
    {
    }

    bool next(std::string& tok)
    {
        const bool got = m_tokens.next(tok);
        if (got && m_tokens.too_long())
            refuse();
        return got;
    }
    bool at_end() const { return m_tokens.at_end(); }
    // The file is not in its format: says so and ends the reading.
    [[noreturn]] void refuse() const
    {
        m_diag << "ERROR: in file " << m_path << std::endl;
        throw refused();
    }

private:
    token_reader& m_tokens;
    std::string m_path;
    std::ostream& m_diag;
};

// The ten tokens of the record that begins with first: a file that ends
// before the record does is refused.
void read_soil_tokens(checked_tokens& read, const std::string& first,
                      std::string (&record)[kGeolcharTokens])
{
    if (read.at_end())
        read.refuse();
    record[0] = first;
    for (int i = 1; i < kGeolcharTokens; ++i)
        if (!read.next(record[i]) || read.at_end())
            read.refuse();
}

// The records of the soil block after its opening brace, up to the closing
// one, into list; a record refused ends the reading (refused).
void read_soil_block(checked_tokens& read, std::vector<data_geolchar>& list, std::ostream& diag)
{
    std::set<int> seen;
    std::string token;
    bool after_brace = true;  // a file may end right after an opening brace
    int ordinal = 0;
    for (;;) {
        if (!read.next(token)) {
            if (after_brace)
                return;
            read.refuse();
        }
        if (token[0] == '{') {
            after_brace = true;
            continue;
        }
        after_brace = false;
        // The closing brace ends the reading, also as the very last byte
        // of a file that has no line end after it.
        if (token[0] == '}')
            return;
        std::string record[kGeolcharTokens];
        read_soil_tokens(read, token, record);
        data_geolchar rec;
        if (convert_geolchar_record(diag, record, ++ordinal, rec) != 0)
            throw refused();
        if (!seen.insert(rec.get_nazv()).second) {
            diag << "Error in file " << kGeolcharPath << " Repeating of ige number!" << std::endl;
            throw refused();
        }
        list.push_back(rec);
    }
}

// The layers go from the top down: each bottom at or below the one before. A
// bottom above it is a slip of the pen (-45 for -4.5) that would put the
// whole pile into one layer: 0 in order, 1 refused (message on diag).
int check_layer_order(const std::vector<data_geolvert>& list, const std::string& name,
                      int layer, int ige, double level, std::ostream& diag)
{
    if (list.empty())
        return 0;
    const double above = list.back().get_otm_podoshvi_ige();
    if (!(level > above + kLevelTolerance))
        return 0;
    diag << "ERROR: in file " << name << ": layer " << layer << " (IGE " << ige
         << ") has its bottom at " << level << ", higher than the bottom of the layer above it at "
         << above << "; list the layers from the top down." << std::endl;
    return 1;
}

// Values 14 to 16, the coefficients, each within its range.
int store_coefficient(misc_data& settings, std::ostream& diag, int n, const std::string& value,
                      double x)
{
    switch (n) {
    case 14:
        // gamma_c multiplies the whole bearing resistance: at 0 or below the
        // result would be 0 or negative, reported as if it were one.
        if (!(x > 0)) {
            input_value_message(diag, n, value, "must be greater than 0");
            return 1;
        }
        settings.set_gamma_c(x);
        break;
    case 15:
        // gamma_cr 0 leaves the side terms alone; a negative one is no coefficient.
        if (x < 0) {
            input_value_message(diag, n, value, "must not be negative");
            return 1;
        }
        settings.set_gamma_cr(x);
        break;
    case 16:
        // The design loads are the bearing resistances divided by gamma_k.
        if (!(x > 0)) {
            input_value_message(diag, n, value, "must be greater than 0");
            return 1;
        }
        settings.set_gamma_k(x);
        break;
    default: break;
    }
    return 0;
}

// One value of the input data file into its field (n counts from 1):
// 0 stored, 1 refused (message on diag).
int store_input_value(misc_data& settings, pile& pl, std::ostream& diag, int n,
                      const std::string& value)
{
    if (n >= 2 && n <= 5) {
        if (input_file_name(diag, n, value))
            return 1;
        switch (n) {
        case 2: settings.getr_filename_geolchar1() = value; break;
        case 3: settings.getr_filename_geolchar2() = value; break;
        case 4: settings.getr_filename_geolvert() = value; break;
        default: settings.getr_filename_report() = value; break;
        }
        return 0;
    }
    int i = 0;
    if (n == 1 || n == 17) {
        if (input_int(diag, n, value, i))
            return 1;
        if (n == 1)
            pl.set_vid_svai(i);
        else
            settings.set_printflag(i);
        return 0;
    }
    double x = 0;
    if (input_real(diag, n, value, x))
        return 1;
    switch (n) {
    case 6: pl.set_razmer1(x); break;
    case 7: pl.set_razmer2(x); break;
    case 8: pl.set_diameter(x); break;
    case 9: settings.set_dz(x); break;
    case 10: pl.set_otm_podoshvi_verh(x); break;
    case 11: pl.set_otm_podoshvi_niz(x); break;
    case 12: pl.set_otm_prirodnaya(x); break;
    case 13: pl.set_otm_y_golovi_svai(x); break;
    default: return store_coefficient(settings, diag, n, value, x);
    }
    return 0;
}

}  // namespace

int read_input_data(misc_data& settings, pile& pl, std::ostream& diag)
{
    input_file in;
    if (const int error = open_text_file(in, kInputPath)) {
        diag << "File dan/inpdata.txt not found or directory not created." << std::endl;
        write_open_reason(diag, error);
        return 1;
    }
    int result = 0;
    try {
        token_reader tokens(in, kInputTokenMax);
        std::string token;
        int count = 0;
        while (tokens.next(token)) {
            if (tokens.too_long()) {
                diag << kInputMalformed << std::endl;
                throw refused();
            }
            if (token[0] != '<')
                continue;
            // The character after '<' always belongs to the value, so the
            // closing '>' is looked for from the second character on.
            std::size_t close = token.find('>', 2);
            if (close == std::string::npos) {
                diag << kInputMalformed << std::endl;
                throw refused();
            }
            if (count == kInputValues)
                continue;  // values after the seventeenth are ignored
            ++count;
            if (store_input_value(settings, pl, diag, count, token.substr(1, close - 1)) != 0)
                throw refused();
        }
        // A missing value would leave its field at an arbitrary start value.
        if (count < kInputValues) {
            diag << "ERROR: in file " << kInputPath << ": only " << count << " of the "
                   << kInputValues << " values found." << std::endl;
            throw refused();
        }
    } catch (refused&) {
        result = 1;
    }
    return result;
}

int read_soil_file(soil_records& soil, std::ostream& diag)
{
    input_file in;
    if (const int error = open_text_file(in, kGeolcharPath)) {
        diag << "File " << kGeolcharPath << " not found or such directory not created."
               << std::endl;
        write_open_reason(diag, error);
        return 1;
    }
    std::vector<data_geolchar>& list = soil.getr_vec_geolchar();
    list.clear();
    token_reader tokens(in, kGeolcharTokenMax);
    checked_tokens read(tokens, kGeolcharPath, diag);
    try {
        // Title and comments before the block.
        std::string token;
        bool opened = false;
        while (!opened && read.next(token))
            opened = (token[0] == '{');
        // The ends of the reading that succeed are plain returns: this reader
        // runs at the start of every calculation.
        if (opened)
            read_soil_block(read, list, diag);
    } catch (refused&) {
        return 1;
    }
    return 0;
}

int read_column_file(const std::string& name, soil_records& soil, std::ostream& diag)
{
    input_file in;
    if (const int error = open_text_file(in, name)) {
        diag << "File " << name << " not found or such directory not created." << std::endl;
        write_open_reason(diag, error);
        return 1;
    }
    std::vector<data_geolvert>& list = soil.getr_vec_geolvert();
    list.clear();

    token_reader tokens(in, kGeolvertTokenMax);
    checked_tokens read(tokens, name, diag);
    std::string token;
    int block = 0;
    int ige = 0;
    double level = 0;
    try {
        while (read.next(token)) {
            if (token[0] == '{') {
                ++block;
                continue;
            }
            if (token[0] == '}')
                continue;
            const int layer = static_cast<int>(list.size()) + 1;
            numtext_status st = numtext_int(token, ige);
            if (st != numtext_status::ok) {
                geolvert_value_message(diag, name, layer, "IGE number", token, st);
                throw refused();
            }
            // The level token follows whatever it begins with; when the file
            // ends instead, the level of the layer before stands.
            if (read.next(token)) {
                st = numtext_real(token, level);
                if (st != numtext_status::ok) {
                    geolvert_value_message(diag, name, layer, "bottom level", token, st);
                    throw refused();
                }
            }
            if (check_layer_order(list, name, layer, ige, level, diag) != 0)
                throw refused();
            data_geolvert rec;
            rec.set_num_tip_str(block);
            rec.set_nazv_ige(ige);
            rec.set_otm_podoshvi_ige(level);
            list.push_back(rec);
        }
    } catch (refused&) {
        return 1;
    }
    return 0;
}

int input_value_texts(std::vector<std::string>& texts, int* open_error)
{
    texts.clear();
    if (open_error)
        *open_error = 0;
    // The file is read a second time here: a named pipe or a device would
    // give other bytes than the first reading, or none and wait for them.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kInputPath, ec))
        return 1;
    input_file in;
    if (const int error = open_text_file(in, kInputPath)) {
        if (open_error)
            *open_error = error;
        return 1;
    }
    token_reader tokens(in, kInputTokenMax);
    std::string token;
    // The same words make the values as in read_input_data: a word that
    // begins with '<', up to its first '>' after the second character.
    while (static_cast<int>(texts.size()) < kInputValues && tokens.next(token)) {
        if (tokens.too_long())
            return 1;
        if (token[0] != '<')
            continue;
        std::size_t close = token.find('>', 2);
        if (close == std::string::npos)
            return 1;
        texts.push_back(token.substr(1, close - 1));
    }
    return 0;
}

std::string report_bytes(const report_text& text)
{
    const std::string_view tip = text.tip.bytes();
    const std::string_view side = text.side.bytes();
    std::string bytes;
    bytes.reserve(tip.size() + side.size());
    bytes.append(tip);
    bytes.append(side);
    return bytes;
}

int read_geology(const std::string& column_file, soil_records& soil, std::ostream& diag)
{
    // Both run, in this order, so that each reports its own file.
    const int soil_failed = read_soil_file(soil, diag);
    const int column_failed = read_column_file(column_file, soil, diag);
    return soil_failed || column_failed ? 1 : 0;
}

int write_report_file(const std::string& name, const report_text& text, std::ostream& diag,
                      const std::optional<struct stat>& old_report)
{
    // The report is written whole into a new file beside its target and then
    // put in its place, so that a failure never leaves half a report.
    report_file file(name, old_report);
    int result = 0;
    try {
        if (file.create() != 0)
            throw refused();
        if (write_fragments(file.stream(), text.tip) != 0) {
            file.write_failed(errno);
            throw refused();
        }
        if (write_fragments(file.stream(), text.side) != 0) {
            file.write_failed(errno);
            throw refused();
        }
        if (file.commit() != 0)
            throw refused();
    } catch (refused&) {
        diag << "ERROR creating file " << name << std::endl;
        diag << "reason: " << file.reason() << std::endl;
        result = 1;
    }
    return result;
}
