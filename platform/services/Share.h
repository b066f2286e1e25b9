#pragma once
#include <string>

namespace Engine {

/// Hands a picture file over to the player, to keep or to send.
class Share {
public:
    /// The desktop copies `file` into the pictures folder as `name` and answers the copy's
    /// path (empty, with an error line, when it cannot). The browser opens the phone's
    /// share sheet with it, or downloads it where files cannot be shared, and answers empty.
    static std::string Picture(const std::string& file, const std::string& name, const std::string& title);
    /// Where the desktop keeps pictures: `xdg-user-dir PICTURES`, else $XDG_PICTURES_DIR,
    /// else ~/Pictures.
    static std::string PicturesFolder();
};

}  // namespace Engine
