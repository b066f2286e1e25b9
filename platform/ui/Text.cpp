/*
 * Splits a label into lines of spans, each span having one weight. ParseRich collects characters
 * in a run and flushes it through AddRun at each tag, line break and the end of the text; plain
 * text is cut at line breaks only. Either way an empty line comes out as an empty span list.
 */
#include "platform/ui/Text.h"

namespace Engine {
namespace {

void AddRun(std::vector<TextSpan>& line, std::string& run, bool bold) {
    if (run.empty()) return;
    // Neighbours of equal weight are merged, so a tag that changes nothing does not split a span.
    if (!line.empty() && line.back().bold == bold) line.back().text += run;
    else line.push_back({run, bold});
    run.clear();
}

}  // namespace

std::vector<std::vector<TextSpan>> Text::ParseRich(const std::string& text, bool baseBold) {
    std::vector<std::vector<TextSpan>> lines(1);
    std::string run;
    // A depth rather than a flag, so in "<b>a<b>b</b>c</b>" the c is still bold. It carries over
    // line breaks.
    int boldDepth = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Taken before a tag changes the depth, because the pending run belongs to the old weight.
        const bool bold = baseBold || boldDepth > 0;
        if (text.compare(i, 3, "<b>") == 0) {
            AddRun(lines.back(), run, bold);
            ++boldDepth;
            i += 3;
        } else if (text.compare(i, 4, "</b>") == 0) {
            AddRun(lines.back(), run, bold);
            if (boldDepth > 0) --boldDepth;
            i += 4;
        } else if (text[i] == '\n') {
            AddRun(lines.back(), run, bold);
            lines.emplace_back();
            ++i;
        } else {
            run += text[i++];
        }
    }
    AddRun(lines.back(), run, baseBold || boldDepth > 0);
    return lines;
}

std::vector<std::vector<TextSpan>> Text::Lines() const {
    if (m_rich) return ParseRich(m_text, m_bold);
    std::vector<std::vector<TextSpan>> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = m_text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back({{m_text.substr(start, end - start), m_bold}});
    // The rest after the last break: "a\n" gives two lines, the second empty.
    lines.push_back({{m_text.substr(start), m_bold}});
    for (auto& line : lines)
        if (line.front().text.empty()) line.clear();
    return lines;
}

}  // namespace Engine
