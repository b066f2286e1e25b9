/*
 * Wraps a label's styled lines in a single left-to-right pass. WrapLines cuts each source line
 * into word and space tokens and feeds them to one LineBreaker, which appends finished lines to
 * the result. The breaker holds spaces back until the next word arrives, because only then is it
 * known whether they belong inside the line or at a break.
 */
#include "platform/sdl/TextWrap.h"

namespace Engine {
namespace {

// Words and the runs of spaces between them, each with its weight.
std::vector<TextSpan> Tokens(const std::vector<TextSpan>& line) {
    std::vector<TextSpan> tokens;
    for (const TextSpan& span : line)
        for (std::size_t i = 0; i < span.text.size();) {
            // The kind of the first character decides the whole run, so a token is never empty and
            // never mixes spaces with other characters; Add relies on both. An empty span gives no
            // token.
            const bool space = span.text[i] == ' ';
            std::size_t end = i;
            while (end < span.text.size() && (span.text[end] == ' ') == space) ++end;
            tokens.push_back({span.text.substr(i, end - i), span.bold});
            i = end;
        }
    return tokens;
}

void Append(std::vector<TextSpan>& line, const TextSpan& token) {
    if (!line.empty() && line.back().bold == token.bold) line.back().text += token.text;
    else line.push_back(token);
}

class LineBreaker {
public:
    LineBreaker(int maxWidth, const MeasureText& measure, std::vector<std::vector<TextSpan>>& out)
        : m_maxWidth(maxWidth), m_measure(measure), m_out(out) {}

    void Add(const TextSpan& token) {
        if (token.text.front() == ' ') {
            m_spaces.push_back(token);
            return;
        }
        int spaceWidth = 0;
        for (const TextSpan& s : m_spaces) spaceWidth += m_measure(s.text, s.bold);
        const int wordWidth = m_measure(token.text, token.bold);
        // With a limit of 100, a line of 60, spaces of 5 and a word of 40 make 105, so the word
        // starts a new line of width 40. An empty line takes its word whatever the width, which
        // also keeps leading spaces.
        if (m_maxWidth >= 0 && !m_line.empty() && m_width + spaceWidth + wordWidth > m_maxWidth) {
            Finish();
        } else {
            for (const TextSpan& s : m_spaces) Append(m_line, s);
            m_width += spaceWidth;
        }
        m_spaces.clear();
        Append(m_line, token);
        m_width += wordWidth;
    }

    void Finish() {
        m_out.push_back(std::move(m_line));
        m_line.clear();
        m_spaces.clear();
        m_width = 0;
    }

private:
    int m_maxWidth;
    const MeasureText& m_measure;
    std::vector<std::vector<TextSpan>>& m_out;
    std::vector<TextSpan> m_line;
    std::vector<TextSpan> m_spaces;  // waiting for the next word
    int m_width = 0;
};

}  // namespace

std::vector<std::vector<TextSpan>> WrapLines(const std::vector<std::vector<TextSpan>>& lines, int maxWidth,
                                             const MeasureText& measure) {
    std::vector<std::vector<TextSpan>> out;
    LineBreaker breaker(maxWidth, measure, out);
    for (const auto& line : lines) {
        for (const TextSpan& token : Tokens(line)) breaker.Add(token);
        // Ending every source line here keeps an empty one as an empty output line, and drops
        // trailing spaces.
        breaker.Finish();
    }
    return out;
}

}  // namespace Engine
