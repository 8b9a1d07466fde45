#ifndef KESTROLAN_IO_OUTPUT_PIECES_H
#define KESTROLAN_IO_OUTPUT_PIECES_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// An output written as it is formed, in pieces of about a mebibyte: a page or
// a JSON text of hundreds of megabytes is then never held whole, and few
// writes carry it. The pieces go to a sink (a file being written, standard
// output); after a failed piece the rest is dropped, and the failure stays.
class output_pieces {
public:
    // The sink takes one piece: 0 written, 1 failed.
    using sink = std::function<int(std::string_view)>;

    explicit output_pieces(sink put) : m_put(std::move(put)) {}
    output_pieces(const output_pieces&) = delete;
    output_pieces& operator=(const output_pieces&) = delete;

    output_pieces& operator<<(std::string_view text);
    output_pieces& operator<<(const std::string& text) { return *this << std::string_view(text); }
    output_pieces& operator<<(const char* text) { return *this << std::string_view(text); }
    // Hands over what is held: 0, or 1 when a piece could not be written.
    int finish();
    // A piece could not be written (a full disk, an interrupt): a long output
    // need not be formed any further.
    bool failed() const { return m_failed; }

private:
    // Held until then: enough to make the writes few, little beside the output.
    static constexpr std::size_t kPiece = std::size_t{1} << 20;

    void hand_over(std::string_view piece);

    sink m_put;
    std::string m_held;
    bool m_failed = false;
};

// How an output is formed: all of it into the pieces.
using output_form = std::function<void(output_pieces&)>;

#endif
