#include "io/output_pieces.h"

output_pieces& output_pieces::operator<<(std::string_view text)
{
    if (m_failed)
        return *this;
    if (m_held.size() + text.size() < kPiece) {
        m_held.append(text);
        return *this;
    }
    // A piece is full: what is held goes, and a long text after it goes as it
    // is, without a copy.
    hand_over(m_held);
    m_held.clear();
    if (text.size() >= kPiece)
        hand_over(text);
    else
        m_held.append(text);
    return *this;
}

int output_pieces::finish()
{
    hand_over(m_held);
    m_held.clear();
    m_held.shrink_to_fit();
    return m_failed ? 1 : 0;
}

void output_pieces::hand_over(std::string_view piece)
{
    if (!m_failed && !piece.empty() && m_put(piece) != 0)
        m_failed = true;
}
