#pragma once
#include <map>
#include <string>
#include <vector>

/// The countries' outfit frames, made at load time from the default character frames by
/// swapping the kit's colours (the table "Images/Outfits/kits") and put among the
/// resources where the outfit sets are looked for ("Images/Outfits/" + name key +
/// "_tavik_head", "_tavik_foot", "_tavik_knee").
class Outfits {
public:
    /// Makes the outfit sets of the country with this name key. A table that cannot be
    /// read, or lacks the country, is logged and makes none.
    static void Make(const std::string& country);

    /// The kit's colours of the country with this name key, as the table writes them, in
    /// the order of its slots (shirt, shorts, socks, trim); empty when the table lacks them.
    static std::vector<std::string> KitColours(const std::string& country);

    /// `svg` with each quoted colour that `swaps` names replaced by its pair, in one pass
    /// (so a colour swapped in is never swapped again).
    static std::string Recolour(const std::string& svg, const std::map<std::string, std::string>& swaps);
};
