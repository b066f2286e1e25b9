/*
 * Finds the pixel size an SVG declares by reading only its root tag, not the whole document.
 * RootTag cuts out the tag's attributes, Attribute picks one value from them, and TakeNumber reads
 * the numbers in it. ReadSvgSize prefers width and height and fills a missing side from the
 * viewBox. Whatever these helpers cannot read with certainty ends in no size rather than a guess.
 */
#include "platform/sdl/SvgSize.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

constexpr std::string_view kSpace = " \t\r\n";
// Bounds the copy TakeNumber makes, so that reading one number does not copy all the text that
// follows it.
constexpr std::size_t kLongestNumber = 64;

// The substr is cut at the end of the text, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Skips the XML declaration, comments, doctype and processing instructions before the root.
std::optional<std::string_view> RootTag(std::string_view text) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at);
        if (StartsWith(rest, "<!--")) {
            const std::size_t end = rest.find("-->");
            if (end == std::string_view::npos) return std::nullopt;
            // Moves to the comment's end, so that an svg tag written inside the comment is not
            // taken for the root.
            at += end;
            continue;
        }
        if (StartsWith(rest, "<?") || StartsWith(rest, "<!")) continue;
        // Some other root element ends the search. So does a tag without white space after its
        // name: a bare <svg> has no attributes to read, and a longer name is another element.
        if (!StartsWith(rest, "<svg") || rest.size() < 5 || kSpace.find(rest[4]) == std::string_view::npos)
            return std::nullopt;
        const std::size_t end = rest.find('>');
        if (end == std::string_view::npos) return std::nullopt;
        // Starts at the white space after the name, which Attribute needs in front of even the
        // first attribute.
        return rest.substr(4, end - 4);
    }
    return std::nullopt;
}

// The value of `name="..."` (or single quotes) in the tag; none when absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Without white space before it, the match is the tail of a longer name, such as the width
        // in stroke-width.
        if (at == 0 || kSpace.find(tag[at - 1]) == std::string_view::npos) continue;
        std::size_t i = tag.find_first_not_of(kSpace, at + name.size());
        if (i == std::string_view::npos || tag[i] != '=') continue;
        i = tag.find_first_not_of(kSpace, i + 1);
        if (i == std::string_view::npos || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        // Closed by the same kind of quote that opened it, so the other kind may stand inside the
        // value.
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// Parses a number at the front of `text`, moving past it and any separators after it.
// strtof on a bounded copy: the web build's libc++ has no from_chars for floats.
std::optional<float> TakeNumber(std::string_view& text) {
    // strtof would skip leading white space by itself; refusing it here leaves the trimming to the
    // callers.
    if (text.empty() || kSpace.find(text.front()) != std::string_view::npos) return std::nullopt;
    const std::string head(text.substr(0, kLongestNumber));
    char* end = nullptr;
    const float value = std::strtof(head.c_str(), &end);
    // strtof also accepts words such as inf and nan, which are no sizes.
    if (end == head.c_str() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(std::size_t(end - head.c_str()));
    const std::size_t next = text.find_first_not_of(" \t\r\n,");
    text.remove_prefix(next == std::string_view::npos ? text.size() : next);
    return value;
}

// A plain or "px" length; other units and percentages are the loader's business.
std::optional<float> Pixels(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kSpace);
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    const auto value = TakeNumber(text);
    // 24px leaves px after the number and passes; 50% leaves the percent sign and gives none, as
    // do zero and negative lengths.
    if (!value || *value <= 0 || !(text.empty() || text == "px")) return std::nullopt;
    return value;
}

std::optional<Vec2> ViewBoxSize(std::string_view tag) {
    auto box = Attribute(tag, "viewBox");
    if (!box) return std::nullopt;
    const std::size_t start = box->find_first_not_of(kSpace);
    if (start == std::string_view::npos) return std::nullopt;
    box->remove_prefix(start);
    float values[4];
    for (float& v : values) {
        const auto number = TakeNumber(*box);
        if (!number) return std::nullopt;
        v = *number;
    }
    // Exactly four numbers are accepted. In 0 0 24 32 the last two are the size; the first two are
    // the origin, which may be negative and is not used.
    if (!box->empty() || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return Vec2{values[2], values[3]};
}

}  // namespace

std::optional<Vec2> ReadSvgSize(std::string_view text) {
    const auto tag = RootTag(text);
    if (!tag) return std::nullopt;
    const auto widthText = Attribute(*tag, "width"), heightText = Attribute(*tag, "height");
    const auto width = widthText ? Pixels(*widthText) : std::nullopt;
    const auto height = heightText ? Pixels(*heightText) : std::nullopt;
    // An attribute that is there but unreadable, such as a width of 50%, gives no size at all:
    // falling back to the viewBox would pass over what the file asks for.
    if ((widthText && !width) || (heightText && !height)) return std::nullopt;
    std::optional<Vec2> box;
    // With a width of 24.2, no height and a viewBox of 0 0 24 32, the height comes from the box
    // and the result is 25 x 32. With both sides given, the viewBox is not looked at.
    if (!width || !height) {
        box = ViewBoxSize(*tag);
        if (!box) return std::nullopt;
    }
    // The loader rounds its natural size up to whole pixels.
    return Vec2{std::ceil(width ? *width : box->x), std::ceil(height ? *height : box->y)};
}

}  // namespace Engine
