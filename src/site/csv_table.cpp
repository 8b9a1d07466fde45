/*
 * Splits a CSV text into rows of fields in one forward pass and stops at the first character it
 * cannot accept. run skips empty lines and calls record for the others; record picks quoted_field
 * or plain_field by the first character, then consumes the comma or line end that follows. They
 * share the scanner's position, and whatever moves it must keep line and character in step,
 * because the fields' places and the messages are taken from them.
 */
#include "site/csv_table.h"

#include "io/json_text.h"
#include "io/numtext.h"

namespace site {

namespace {

// A carriage return is taken only as part of a CRLF line end, before this.
bool is_refused_control(unsigned char c)
{
    // Bytes from 0x80 up pass here and are left to the UTF-8 check in take. The line feed passes
    // because a quoted field may hold it.
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
}

// Walks the text character by character, keeping the place for the messages.
class csv_scanner {
public:
    explicit csv_scanner(const std::string& bytes) : bytes(bytes)
    {
        // Only the byte position skips the mark; character stays 1, so the places shown do not
        // count it.
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            at = 3;
    }

    int run(std::vector<csv_row>& rows, std::string& message);

private:
    bool at_end() const { return at >= bytes.size(); }
    char peek() const { return bytes[at]; }
    // Takes one character (a whole UTF-8 sequence) into field: false when the
    // bytes there are no character the file may hold.
    bool take(std::string& field);
    bool at_line_end() const;
    void skip_line_end();
    int fail(const std::string& what, std::string& message) const;
    std::string invalid_byte() const;
    int quoted_field(csv_field& f, std::string& message);
    int plain_field(csv_field& f, std::string& message);
    int record(csv_row& row, std::string& message);

    const std::string& bytes;
    std::size_t at = 0;
    int line = 1;
    int character = 1;
};

// Must not be called at the end of the text. A two-byte letter moves at by 2 but character by 1.
// On a refusal nothing has moved, so invalid_byte can look at the same byte.
bool csv_scanner::take(std::string& field)
{
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    std::size_t n = utf8_sequence_length(bytes, at);
    if (n == 0 || is_refused_control(c))
        return false;
    field.append(bytes, at, n);
    at += n;
    if (c == '\n') {
        ++line;
        character = 1;
    } else {
        ++character;
    }
    return true;
}

// Callers test at_end first, since peek does not. A carriage return without a line feed is no line
// end, so take refuses it as a control character.
bool csv_scanner::at_line_end() const
{
    return peek() == '\n' || (peek() == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n');
}

void csv_scanner::skip_line_end()
{
    at += peek() == '\r' ? 2 : 1;
    ++line;
    character = 1;
}

int csv_scanner::fail(const std::string& what, std::string& message) const
{
    message = "line " + std::to_string(line) + ", character " + std::to_string(character) + ": " +
              what;
    return 1;
}

std::string csv_scanner::invalid_byte() const
{
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    if (is_refused_control(c))
        return "the control character 0x" + numtext_hex(c) + " (a CSV field holds text)";
    return "the byte 0x" + numtext_hex(c) + " is not UTF-8 text (save the file as UTF-8)";
}

int csv_scanner::quoted_field(csv_field& f, std::string& message)
{
    // Kept because an unclosed quote is noticed only at the end of the text, while the useful
    // place is where it opened.
    const int open_line = line;
    const int open_character = character;
    ++at;
    ++character;
    for (;;) {
        if (at_end()) {
            message = "line " + std::to_string(open_line) + ", character " +
                      std::to_string(open_character) +
                      ": the quoted field is not closed before the end of the file";
            return 1;
        }
        if (peek() == '"') {
            // This quote closes the field unless another follows: "a ""b""" yields a "b". The end
            // of the text is tested first because the other two tests read a character.
            ++at;
            ++character;
            if (at_end() || peek() == ',' || at_line_end())
                return 0;
            if (peek() != '"')
                return fail("after the closing quote of a field comes a comma or the line end "
                            "(a quote inside a quoted field is written twice)",
                            message);
            f.text.push_back('"');
            ++at;
            ++character;
            continue;
        }
        // A line end inside quotes belongs to the field, CRLF as it is written.
        if (peek() == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
            // take would refuse the carriage return, so the pair is added here and skip_line_end
            // passes both bytes and counts the line.
            f.text += "\r\n";
            skip_line_end();
            continue;
        }
        if (!take(f.text))
            return fail(invalid_byte(), message);
    }
}

// Stops in front of the comma or line end and leaves it to record. A blank before an opening quote
// makes the field a plain one, so the quote is then refused.
int csv_scanner::plain_field(csv_field& f, std::string& message)
{
    while (!at_end() && peek() != ',' && !at_line_end()) {
        if (peek() == '"')
            return fail("a quote inside a field that does not begin with one (quote the whole "
                        "field and write the quote twice)",
                        message);
        if (!take(f.text))
            return fail(invalid_byte(), message);
    }
    return 0;
}

int csv_scanner::record(csv_row& row, std::string& message)
{
    for (;;) {
        csv_field f;
        f.line = line;
        f.character = character;
        // At the end of the text, as after a last comma, this takes the plain branch and adds an
        // empty field: "a," gives two fields.
        int failed = !at_end() && peek() == '"' ? quoted_field(f, message) : plain_field(f, message);
        if (failed)
            return 1;
        row.push_back(f);
        if (at_end())
            return 0;
        if (at_line_end()) {
            skip_line_end();
            return 0;
        }
        // Both field readers stop only at the end, a line end or a comma, and the first two are
        // handled above.
        ++at;  // the comma
        ++character;
    }
}

int csv_scanner::run(std::vector<csv_row>& rows, std::string& message)
{
    rows.clear();
    while (!at_end()) {
        // Only a truly empty line is skipped; one holding blanks becomes a row of one field.
        if (at_line_end()) {
            skip_line_end();
            continue;
        }
        csv_row row;
        if (record(row, message) != 0)
            return 1;
        rows.push_back(row);
    }
    return 0;
}

}  // namespace

int parse_csv(const std::string& bytes, std::vector<csv_row>& rows, std::string& message)
{
    csv_scanner scanner(bytes);
    return scanner.run(rows, message);
}

}  // namespace site
