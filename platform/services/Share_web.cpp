/*
 * Offers a picture to the player through the browser. Picture passes the path to a JavaScript
 * function, which reads the file from Emscripten's file system and opens the share sheet or clicks
 * a temporary download link. How that ends is not reported back to C++.
 */
#include <emscripten.h>

#include "platform/engine/Log.h"
#include "platform/services/Share.h"

namespace Engine {
namespace {

// clang-format off
EM_JS(void, ShareFile, (const char* path, const char* name, const char* title), {
    const file = new File([FS.readFile(UTF8ToString(path))], UTF8ToString(name), {type: "image/png"});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
        navigator.share({files: [file], title: UTF8ToString(title)}).catch(function (e) {
            console.log("Share sheet closed: " + e);
        });
        // The sheet is still open here; a rejected share is only logged, with no download after
        // it.
        return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
});
// clang-format on

}  // namespace

std::string Share::PicturesFolder() { return ""; }

std::string Share::Picture(const std::string& file, const std::string& name, const std::string& title) {
    Log::Info("Sharing picture: " + name);
    ShareFile(file.c_str(), name.c_str(), title.c_str());
    return "";
}

}  // namespace Engine
