/*
 * Makes a country's outfit frames by replacing colour strings in SVG text and adding the results
 * as resource files. The JSON table has three parts: "template" and "kits" give a colour per slot,
 * and "sets" lists the frame names of each outfit set. Make joins template and kit through their
 * slots into a colour map, then passes each frame through Recolour. Malformed table data leads to
 * a log line or a skipped item, not an exception.
 */
#include "countries/Outfits.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/services/Resources.h"

namespace {

using nlohmann::json;

const char* const kTable = "Images/Outfits/kits";

/// `object`'s member `key`, or null.
const json& Member(const json& object, const std::string& key) {
    // Static because a reference is returned; nested calls thus reach null at a missing step and
    // go on without throwing.
    static const json none;
    const auto it = object.is_object() ? object.find(key) : object.end();
    return object.is_object() && it != object.end() ? *it : none;
}

bool IsColourTable(const json& value) {
    if (!value.is_object() || value.empty()) return false;
    for (const auto& [slot, colour] : value.items())
        if (!colour.is_string()) return false;
    return true;
}

/// The template colour of each slot mapped to the country's; none when the table is unusable.
std::optional<std::map<std::string, std::string>> Swaps(const json& table, const std::string& country) {
    const json& kit = Member(Member(table, "kits"), country);
    const json& model = Member(table, "template");
    // Equal sizes plus the slot check below mean both have the same slots: a kit with shirt and
    // socks fails against a template with shirt and shorts.
    if (!IsColourTable(model) || !IsColourTable(kit) || kit.size() != model.size()) return std::nullopt;
    std::map<std::string, std::string> swaps;
    for (const auto& [slot, colour] : model.items()) {
        if (!kit.contains(slot)) return std::nullopt;
        swaps[colour.get<std::string>()] = Member(kit, slot).get<std::string>();
    }
    return swaps;
}

json LoadTable() {
    const std::optional<std::string> text = Engine::Resources::LoadText(kTable);
    // With exceptions off, bad JSON gives a discarded value, which is no object, so Member finds
    // nothing in it.
    return text ? json::parse(*text, nullptr, false) : json();
}

}  // namespace

void Outfits::Make(const std::string& country) {
    const json table = LoadTable();
    const std::optional<std::map<std::string, std::string>> swaps = Swaps(table, country);
    const json& sets = Member(table, "sets");
    if (!swaps || !sets.is_object()) {
        Engine::Log::Error(std::string("No outfit colours for ") + country + " in " + kTable);
        return;
    }
    for (const auto& [set, frames] : sets.items()) {
        if (!frames.is_array()) continue;
        for (const json& frame : frames) {
            if (!frame.is_string()) continue;
            const std::string name = frame.get<std::string>();
            const std::optional<std::string> base = Engine::Resources::LoadText("images/character/" + name + ".svg");
            if (!base) {
                Engine::Log::Error("No character frame " + name + " to make outfits of");
                continue;
            }
            Engine::Resources::AddFile("Images/Outfits/" + country + "_tavik_" + set + "/" + name + ".svg",
                                       Recolour(*base, *swaps));
        }
    }
}

std::vector<std::string> Outfits::KitColours(const std::string& country) {
    const json table = LoadTable();
    const json& kit = Member(Member(table, "kits"), country);
    std::vector<std::string> colours;
    if (!IsColourTable(kit)) return colours;
    for (const auto& [slot, colour] : kit.items()) colours.push_back(colour.get<std::string>());
    return colours;
}

std::string Outfits::Recolour(const std::string& svg, const std::map<std::string, std::string>& swaps) {
    std::string out;
    out.reserve(svg.size());
    std::size_t at = 0;
    for (std::size_t open; (open = svg.find("\"#", at)) != std::string::npos;) {
        const std::size_t close = svg.find('"', open + 1);
        if (close == std::string::npos) break;
        const std::string colour = svg.substr(open + 1, close - open - 1);
        const auto swap = swaps.find(colour);
        // Copies up to and including the opening quote. For fill="#fff" with #fff paired to #0a0,
        // the new colour follows and `at` moves to the closing quote, which the next append
        // copies.
        out.append(svg, at, open + 1 - at);
        out += swap == swaps.end() ? colour : swap->second;
        at = close;
    }
    out.append(svg, at);
    return out;
}
