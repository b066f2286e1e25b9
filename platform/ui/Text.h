#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// A run of text of one weight, as parsed from rich text.
struct TextSpan {
    std::string text;
    bool bold = false;
};

/// A text label inside its RectTransform (DejaVu Sans). Rich labels read "<b>...</b>"
/// as bold and "\n" as a line break; plain labels show the text as it is.
class Text : public Component {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Height of a line in canvas units.
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    bool Rich() const { return m_rich; }
    void SetRich(bool rich) { m_rich = rich; }
    bool HasOutline() const { return m_outline; }
    Color OutlineColor() const { return m_outlineColor; }
    void SetOutline(bool on, Color c = Color::Black()) {
        m_outline = on;
        m_outlineColor = c;
    }
    void SetOutlineColor(Color c) { m_outlineColor = c; }
    TextAlign Align() const { return m_align; }
    TextVAlign VAlign() const { return m_valign; }
    void SetAlign(TextAlign a, TextVAlign v = TextVAlign::Middle) {
        m_align = a;
        m_valign = v;
    }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }

    /// The lines of the label, each a list of spans (rich markup applied when on).
    std::vector<std::vector<TextSpan>> Lines() const;
    /// Parses "<b>" markup and line breaks.
    static std::vector<std::vector<TextSpan>> ParseRich(const std::string& text, bool baseBold);

private:
    std::string m_text;
    Color m_color{0, 0, 0, 1};
    float m_fontSize = 48;
    bool m_bold = false;
    bool m_rich = false;
    bool m_outline = false;
    Color m_outlineColor = Color::Black();
    TextAlign m_align = TextAlign::Center;
    TextVAlign m_valign = TextVAlign::Middle;
    bool m_wrap = true;
};

}  // namespace Engine
